// The templated quick risk page offscreen on a real plan: the frame it
// opens in, rules typed into its grid, the row buttons, Apply Template and
// Save and Exit, and template files.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "document/definitions/definition_files.h"
#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/quick_risk_grid.h"
#include "document/risk/quick/ui/risk_quick_dialog.h"
#include "document/risk/quick/ui/risk_quick_template_page.h"
#include "model/plan_texts.h"
#include "platform/ui/widgets/grid_widget.h"
#include "risk/risk.h"
#include "tests/document/risk/quick/ui/quick_risk_ui_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Exercises the templated quick risk page inside its real frame, on a plan with a summary task S
// over two five-day tasks, A and B. Rules enter through the grid, are counted against those tasks,
// and then reach the plan through Apply Template or a file through SaveTemplateFile. Later frames
// are built to show what was kept, so a rule must be applied or saved before the frame that made
// it is gone. Prompts are answered from a script, which has to be set before the click that asks.
class TemplatedPageTest : public QuickRiskDialogFixture {
 protected:
  void SetUp() override {
    summary = AppendTestTask(*plan, "S", 0, kTaskSummary, "Site");
    for (const char* id : {"A", "B"}) {
      const int t = AddTask(id, 5);
      // Both tasks hang under the summary, which is why a rule for S counts two tasks.
      ASSERT_TRUE(plan->AddParentChildLinks(summary, t));
      tasks.push_back(t);
    }
  }
  // The cast is unchecked, so it holds only for frames built with TemplatedQuickRiskPageFactory().
  CRiskQuickDlgAdv& Page(CRiskQuickDlg& frame) { return *static_cast<CRiskQuickDlgAdv*>(frame.TemplatedPage()); }
  // The summary rule in row 1, as a user picks it.
  void AddSummaryRule(CRiskQuickDlgAdv& page) {
    CGridQuickRisk& rules = page.Rules();
    // The field is picked before the value, because "S - Site" names a summary only in a row whose
    // field is Summary Task. The text joins the ID and the description given in SetUp.
    rules.FocusCell(1, kQuickRiskFieldColumn);
    rules.PickChoice(1, kQuickRiskFieldColumn, "Summary Task");
    rules.FocusCell(1, kQuickRiskValueColumn);
    rules.PickChoice(1, kQuickRiskValueColumn, "S - Site");
  }
  const CRisk* RiskOf(int task) { return plan->GetRisk(plan->GetTask(task)->DurationRisk); }

  int summary = -1;
  std::vector<int> tasks;
};

TEST_F(TemplatedPageTest, OpensResizableOnTheTemplatedPage) {
  CRiskQuickDlg frame(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
  frame.show();
  EXPECT_EQ(frame.windowTitle(), "Templated Quick Risk");
  EXPECT_TRUE(frame.IsTemplatedMode());
  EXPECT_GE(frame.minimumWidth(), 550);
  frame.resize(900, 600);
  // Lets the pending resize and layout events run, as the grid's width is read right after.
  QApplication::processEvents();
  EXPECT_GT(Page(frame).Grid()->width(), 700);
  // No rule has been entered or changed yet, so there is nothing to save.
  EXPECT_FALSE(Page(frame).SaveButton()->isEnabled());
}

TEST_F(TemplatedPageTest, ApplyTemplateRisksTheTasksWithOneUndoStepAndMarksThePlan) {
  CRiskQuickDlg frame(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
  frame.show();
  CRiskQuickDlgAdv& page = Page(frame);
  AddSummaryRule(page);
  // A and B; the summary task itself is not counted.
  EXPECT_EQ(page.Rules().Cells().GetItemText(1, kQuickRiskTasksColumn), "2");
  EXPECT_TRUE(page.SaveButton()->isEnabled());
  // Cleared after the rule is entered, so that only the Apply click can mark the plan.
  plan->SetModifiedFlag(false);
  // Taken as a baseline, so the test asks for one more step rather than a fixed total.
  const int undo = plan->GetUndoHistory().GetUndoCount();
  QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(Messages().back(), "The template has been applied to 2 tasks.");
  EXPECT_NE(RiskOf(tasks[0]), nullptr);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), undo + 1);
  EXPECT_TRUE(plan->IsModified());
  EXPECT_NE(plan->GetPlanTexts().GetPlanData("QUICKRISK").find("S - Site"), std::string::npos);
  // Apply has already stored the template, so leaving with reject does not take it back.
  frame.reject();
  // The next opening shows the plan's template again.
  CRiskQuickDlg again(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
  EXPECT_EQ(Page(again).Rules().Cells().GetItemText(1, kQuickRiskValueColumn), "S - Site");
  EXPECT_EQ(Page(again).Rules().Cells().GetItemText(1, kQuickRiskTasksColumn), "2");
}

TEST_F(TemplatedPageTest, RowButtonsMoveAndDeleteRows) {
  CRiskQuickDlg frame(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
  frame.show();
  CRiskQuickDlgAdv& page = Page(frame);
  AddSummaryRule(page);
  // Writes the cell directly instead of picking a choice; the row needs no value for the move.
  page.Rules().Cells().CommitText(2, kQuickRiskFieldColumn, "Advanced Filter");
  GridWidget* grid = page.Grid();
  // The row buttons act on the grid's current cell, so row 2 is made current first.
  grid->setCurrentIndex(grid->model()->index(2, kQuickRiskFieldColumn));
  EXPECT_TRUE(page.UpButton()->isEnabled());
  QTest::mouseClick(page.UpButton(), Qt::LeftButton);
  EXPECT_EQ(page.Rules().Cells().GetItemText(1, kQuickRiskFieldColumn), "Advanced Filter");
  EXPECT_EQ(page.Rules().Cells().GetItemText(2, kQuickRiskFieldColumn), "Summary Task");
  // Deleting asks first. No row is chosen again after the move, so the current cell has followed
  // the moved rule to row 1, and Delete removes that one and leaves the summary rule.
  test.Prompt().Script(PromptResult::Yes);
  QTest::mouseClick(page.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(page.Rules().RuleRowCount(), 1);
  EXPECT_EQ(page.Rules().Cells().GetItemText(1, kQuickRiskFieldColumn), "Summary Task");
}

TEST_F(TemplatedPageTest, FailedChecksWithCancelStoreNothing) {
  CRiskQuickDlg frame(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
  frame.show();
  CRiskQuickDlgAdv& page = Page(frame);
  AddSummaryRule(page);
  // An empty likely value makes the checks on OK fail; the scripted Cancel then answers the
  // prompt.
  page.Rules().Cells().SetItemText(1, kQuickRiskLikelyColumn, "");
  test.Prompt().Script(PromptResult::Cancel);
  page.OnOK();
  // The empty text means that the plan holds no template.
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("QUICKRISK"), "");
  EXPECT_TRUE(frame.isVisible());
}

TEST_F(TemplatedPageTest, ATemplateFileComesBackAndAFileThatIsNoTemplateIsRefused) {
  const TempDir folder;
  const std::string path = (folder.path() / "Site.qrt").string();
  {
    // The first frame lives only in this block and never applies its rule, so the plan has no
    // template and the second frame can get the rule only from the file.
    CRiskQuickDlg frame(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
    AddSummaryRule(Page(frame));
    ASSERT_TRUE(Page(frame).SaveTemplateFile(path));
    EXPECT_FALSE(Page(frame).SaveButton()->isEnabled());
  }
  CRiskQuickDlg frame(*plan, {}, true, path, TemplatedQuickRiskPageFactory());
  EXPECT_EQ(Page(frame).Rules().Cells().GetItemText(1, kQuickRiskValueColumn), "S - Site");
  const std::string junk = (folder.path() / "junk.qrt").string();
  { std::ofstream(junk) << "not a template\n"; }
  // The stream above was a temporary, closed at the end of its statement, so the text is on disk
  // before this load.
  EXPECT_FALSE(Page(frame).LoadTemplateFile(junk));
  EXPECT_EQ(Messages().back(), "This file does not contain the correct information and will not be used.");
  // A refused file must not clear or replace the rules already in the grid.
  EXPECT_EQ(Page(frame).Rules().Cells().GetItemText(1, kQuickRiskValueColumn), "S - Site");
}

TEST_F(TemplatedPageTest, TheUserFoldersFiltersAreOffered) {
  const TempDir folder;
  // Set before the frame is built, so that the page finds the folder's filters when it opens.
  plan->Context().options.otherPath = folder.path().string();
  CFilter filter(&plan->GetTaskFields());
  filter.SetDescription("Site works");
  filter.GetCriterion(filter.AppendCriterion()).Selection = "A";
  CFileException error;
  ASSERT_TRUE(WriteFilterFile(folder.path() / "site.flt", filter, error));
  CRiskQuickDlg frame(*plan, {}, true, {}, TemplatedQuickRiskPageFactory());
  const QuickRiskFilterEntry* entry = Page(frame).Rules().FindFilter("Site works");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->filter.GetCriteriaCount(), 1);
  // The filter selects by "A", so of the three tasks in the plan just one counts.
  EXPECT_EQ(Page(frame).Rules().CountRowTasks(1, "Advanced Filter", "Site works"), 1);
}

}  // namespace
}  // namespace quel
