// The Existence Risk, Resource Uncertainty, Probabilistic Branch and
// Probabilistic Links tabs of the task details box offscreen, driven with
// real keys and clicks: percentages typed into the grid (the totals row
// follows each key), Delete, the assignment boxes, the links options, the
// pages a task type supports and the layout of a small pane.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/task_box_pages.h"
#include "document/task_edit/ui/risk_existence_widget.h"
#include "document/task_edit/ui/risk_percent_widget.h"
#include "document/task_edit/ui/risk_resources_widget.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "platform/ui/widgets/grid_widget.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// A and B precede T; T precedes C, its only predecessor, and D, which A
// precedes too. T is assigned 8 units of R; M is a monitor task and K a
// milestone.
class RiskPagesWidgetsTest : public ::testing::Test {
 protected:
  // Tasks come first because the links and the assignment find them by ID. The order of the links
  // matters too, since tests address percentages by grid row and by position in the risk's list.
  // EXPECT stands in for ASSERT, which GoogleTest does not allow in a constructor.
  RiskPagesWidgetsTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    for (const char* id : {"A", "B", "T", "C", "D", "M", "K"}) {
      CTask task;
      task.ID = id;
      task.Description = std::string("Job ") + id;
      task.RemainingDuration = 5;
      if (id[0] == 'M') task.TaskType = kTaskMonitor;
      if (id[0] == 'K') {
        task.TaskType = kTaskStartMilestone;
        task.RemainingDuration = 0;
      }
      plan_->AppendTask(task, false);
    }
    EXPECT_TRUE(plan_->AddLink(TaskAt("A"), TaskAt("T"), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(plan_->AddLink(TaskAt("B"), TaskAt("T"), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(plan_->AddLink(TaskAt("T"), TaskAt("C"), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(plan_->AddLink(TaskAt("T"), TaskAt("D"), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(plan_->AddLink(TaskAt("A"), TaskAt("D"), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(plan_->AddResource("R", "Riggers", kLoadingNormal, 1.0, 0, false, true, false));
    CAssignment assignment;
    plan_->NewAssignmentFromDefaults(assignment, plan_->FindResourceById("R"));
    // The amount of 8 is the base for the quick risk whose minimum the assignment test expects to
    // be 6.
    assignment.Amount = 8.0;
    EXPECT_TRUE(plan_->InsertAssignment(TaskAt("T"), assignment, kAssignmentGroupResources));
    plan_->RunTimeAnalysis(0, 0);
    // Building the plan may leave steps and a modified flag behind; both are reset so that the
    // tests count only their own changes.
    plan_->ClearUndoList();
    plan_->SetModifiedFlag(false);
    context_.Context().events.SetStartupComplete(true);
    box_ = std::make_unique<TaskBoxWidget>(context_.Context(), nullptr);
    box_->resize(1100, 320);
    box_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
    ShowTask("T");
  }
  int TaskAt(const std::string& id) const { return plan_->GetTaskIndexById(id); }
  // Points the box at another task the way a view does, then runs the event loop so that queued
  // updates are done before the caller looks.
  void ShowTask(const std::string& id) {
    box_->Follow({true, 0, plan_.get(), true, TaskAt(id)});
    QCoreApplication::processEvents();
  }
  void ShowPage(int page) {
    box_->GoToPage(page);
    QCoreApplication::processEvents();
  }
  // Clicks near the left edge, where check boxes and radio buttons have their indicator. The
  // centre of a wide button may lie beyond its label, and Qt would ignore a click there.
  void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QCoreApplication::processEvents();
  }
  int Steps() const { return plan_->GetUndoHistory().GetUndoCount(); }
  // Reads the risk of T, whichever task the box is showing at the time.
  CRisk* LinksRisk() { return plan_->GetRisk(plan_->GetTask(TaskAt("T"))->LinksRisk); }
  // Types into the cell as a user does: the first key opens the editor.
  QWidget* TypeIntoCell(GridWidget& grid, int row, int column, const QString& first) {
    grid.setFocus();
    grid.setCurrentIndex(grid.ItemModel().index(row, column));
    QCoreApplication::processEvents();
    QTest::keyClicks(&grid, first);
    QCoreApplication::processEvents();
    // This is the in-place editor if the key opened one, and otherwise still the grid. Callers
    // therefore compare the result with the grid before typing on.
    return QApplication::focusWidget();
  }
  // Relies on the totals being in the last row, column 1, so it works for any number of entries
  // above them.
  std::string TotalText(GridWidget& grid) {
    const int last = grid.ItemModel().rowCount() - 1;
    return grid.ItemModel().index(last, 1).data(Qt::DisplayRole).toString().toStdString();
  }

  // The box is declared last so that it is destroyed before the plan it shows and the context it
  // uses.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<TaskBoxWidget> box_;
};

TEST_F(RiskPagesWidgetsTest, TypedPercentagesApplyKeyByKeyAndEndAsOneStep) {
  ShowPage(task_pages::kProbabilisticLinks);
  RiskPercentWidget& page = *box_->RiskLinks();
  ASSERT_TRUE(page.isVisible());
  EXPECT_FALSE(page.Grid()->isEnabled());
  Click(page.On());
  ASSERT_NE(LinksRisk(), nullptr);
  ASSERT_TRUE(page.Grid()->isEnabled());
  EXPECT_EQ(Steps(), 1);
  // Removes the step that "On" recorded, which was checked just above, so that the typing is
  // counted from zero.
  plan_->ClearUndoList();
  plan_->SetModifiedFlag(false);
  GridWidget& grid = *page.Grid();
  // Row 1 is the first entry, number 0 in the risk's list.
  QWidget* editor = TypeIntoCell(grid, 1, 1, QStringLiteral("4"));
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, &grid) << "the key opened the in-place editor";
  EXPECT_EQ(LinksRisk()->m_lstLinkExist[0].m_dProbability, 4);
  // The totals row reads 100 less the typed entry here: 100 - 4 = 96, and after the next key 100 -
  // 40 = 60.
  EXPECT_EQ(TotalText(grid), "96% (OK)");
  QTest::keyClicks(editor, QStringLiteral("0"));
  QCoreApplication::processEvents();
  EXPECT_EQ(LinksRisk()->m_lstLinkExist[0].m_dProbability, 40);
  EXPECT_EQ(TotalText(grid), "60% (OK)");
  EXPECT_EQ(Steps(), 0) << "no step per keystroke";
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // Closing the editor with Return records the whole entry as one step, although the risk had
  // already changed twice.
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_EQ(grid.ItemModel().index(1, 1).data().toString(), QStringLiteral("40%"));
}

TEST_F(RiskPagesWidgetsTest, DeleteAndEscapeLeaveTheEntryAsItWas) {
  ShowPage(task_pages::kProbabilisticLinks);
  RiskPercentWidget& page = *box_->RiskLinks();
  Click(page.On());
  plan_->ClearUndoList();
  GridWidget& grid = *page.Grid();
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(1, 1));
  // Sent to the grid with no editor open. The entry keeps its 100%.
  QTest::keyClick(&grid, Qt::Key_Delete);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.ItemModel().index(1, 1).data().toString(), QStringLiteral("100%"));
  QWidget* editor = TypeIntoCell(grid, 1, 1, QStringLiteral("3"));
  ASSERT_NE(editor, &grid);
  // The key has already changed the risk to 3, so Escape has to put the old 100 back as well as
  // close the editor.
  EXPECT_EQ(LinksRisk()->m_lstLinkExist[0].m_dProbability, 3);
  QTest::keyClick(editor, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(LinksRisk()->m_lstLinkExist[0].m_dProbability, 100);
  // Neither Delete nor the cancelled entry leaves a step behind.
  EXPECT_EQ(Steps(), 0);
}

TEST_F(RiskPagesWidgetsTest, BranchPageListsTheSuccessorAndTurnsOff) {
  ShowPage(task_pages::kProbabilisticBranch);
  RiskPercentWidget& page = *box_->Branch();
  ASSERT_TRUE(page.isVisible());
  Click(page.On());
  const CTask* task = plan_->GetTask(TaskAt("T"));
  ASSERT_GE(task->BranchRisk, 0);
  // T precedes both C and D, but only C can branch: D has A as another predecessor, so it is
  // listed in the grid without an entry in the risk.
  EXPECT_EQ(plan_->GetRisk(task->BranchRisk)->m_lstTaskExist.size(), 1u);
  GridWidget& grid = *page.Grid();
  ASSERT_EQ(grid.ItemModel().rowCount(), 4);
  // The fixed target's tip shows where the pointer rests on its text.
  const QRect fixed = grid.visualRect(grid.ItemModel().index(2, 0));
  // The tip event is built by hand and sent straight to the viewport, which avoids waiting for the
  // hover delay. It carries the same point twice, in viewport and in screen coordinates.
  QHelpEvent help(QEvent::ToolTip, fixed.center(), grid.viewport()->mapToGlobal(fixed.center()));
  QApplication::sendEvent(grid.viewport(), &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Note - This task is fixed at 100% because it has other predecessors"));
  // The tool tip is shared by the whole application and would otherwise stay up for the checks and
  // tests that follow.
  QToolTip::hideText();
  // The second click turns the branch off: the grid is disabled, the notes stay open for editing,
  // and each of the two clicks counts as a step.
  Click(page.On());
  EXPECT_FALSE(page.On()->isChecked());
  EXPECT_FALSE(page.Grid()->isEnabled());
  EXPECT_TRUE(page.Notes()->isEnabled());
  EXPECT_EQ(Steps(), 2);
}

TEST_F(RiskPagesWidgetsTest, ExistenceProbabilityTypedAndTheLinksOptions) {
  ShowPage(task_pages::kExistenceRisk);
  RiskExistenceWidget& page = *box_->Existence();
  ASSERT_TRUE(page.isVisible());
  EXPECT_FALSE(page.Probability()->isEnabled());
  Click(page.On());
  const CTask* task = plan_->GetTask(TaskAt("T"));
  ASSERT_GE(task->ExistenceRisk, 0);
  EXPECT_EQ(page.Probability()->text(), QStringLiteral("100"));
  EXPECT_TRUE(page.KeepLinks()->isChecked());
  plan_->ClearUndoList();
  page.Probability()->setFocus();
  // Selecting the "100" first makes the typed text replace it instead of adding to it.
  page.Probability()->selectAll();
  QTest::keyClicks(page.Probability(), QStringLiteral("75"));
  QCoreApplication::processEvents();
  EXPECT_EQ(plan_->GetRisk(task->ExistenceRisk)->m_lstTaskExist.front().m_dProbability, 75);
  // One step for "7" and one for "75": unlike the percentage grid, this edit records each key.
  EXPECT_EQ(Steps(), 2);
  Click(page.KeepLinks());
  EXPECT_EQ(Steps(), 3) << "leaving the edit records the last change once more; the ticked option nothing";
  // This option was not yet ticked, so the click changes the risk and adds exactly one step.
  Click(page.RemoveLinks());
  EXPECT_EQ(Steps(), 4);
  EXPECT_EQ(plan_->GetRisk(task->ExistenceRisk)->m_nProbabilityType, kRiskRemoveLinksToOtherTasks);
  EXPECT_TRUE(page.RemoveLinks()->isChecked());
  // The spin button stops at 100; a typed value stays as typed.
  page.Probability()->setText(QStringLiteral("120"));
  QCoreApplication::processEvents();
  EXPECT_EQ(plan_->GetRisk(task->ExistenceRisk)->m_lstTaskExist.front().m_dProbability, 120);
  ASSERT_FALSE(page.SpinButtons().empty());
  // From 120 the button goes to the limit of 100 in a single click.
  page.SpinButtons().front()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(page.Probability()->text(), QStringLiteral("100"));
}

TEST_F(RiskPagesWidgetsTest, TickingAnAssignmentGivesItsQuickRiskAndShowsItsGrid) {
  ShowPage(task_pages::kResourceUncertainty);
  RiskResourcesWidget& page = *box_->RiskResources();
  ASSERT_TRUE(page.isVisible());
  GridWidget& list = *page.List();
  // One row above the list's single assignment, which is therefore at row 1.
  ASSERT_EQ(list.ItemModel().rowCount(), 2);
  EXPECT_FALSE(page.Grid()->isVisible());
  const QRect box = list.visualRect(list.ItemModel().index(1, 0));
  // Aims 4 pixels inside the cell's top left corner to hit the tick box; the centre of the cell
  // could miss it.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.topLeft() + QPoint(4, 4));
  QCoreApplication::processEvents();
  // A second round catches work that was queued while the first was running.
  QCoreApplication::processEvents();
  // FirstAssignment is the index of T's assignment record, the one made in the constructor.
  const CAssignment* assignment = plan_->GetRecords().TryGetAssignment(plan_->GetTask(TaskAt("T"))->FirstAssignment);
  ASSERT_NE(assignment, nullptr);
  ASSERT_GE(assignment->Risk, 0);
  double minimum = 0;
  ASSERT_TRUE(plan_->GetRisk(assignment->Risk)->GetMinimum(minimum));
  // The quick risk puts the minimum at three quarters of the assigned amount: 8 x 0.75 = 6.
  EXPECT_EQ(minimum, 6);
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(page.Grid()->isVisible());
  EXPECT_GT(page.Grid()->geometry().left(), list.geometry().right());
  // With the risk in place, the row's text starts with an asterisk.
  EXPECT_EQ(list.ItemModel().index(1, 1).data().toString(), QStringLiteral("* R, Riggers"));
}

TEST_F(RiskPagesWidgetsTest, AMonitorTaskHasNoRiskPagesAndAMilestoneOnlyLosesTheDuration) {
  const int pages[] = {task_pages::kDurationUncertainty, task_pages::kExistenceRisk, task_pages::kResourceUncertainty,
                       task_pages::kProbabilisticBranch, task_pages::kProbabilisticLinks};
  ShowTask("M");
  ShowPage(task_pages::kExistenceRisk);
  for (int page : pages) EXPECT_TRUE(box_->ShowsNotice(page)) << page;
  ShowTask("K");
  // The expected value is itself a comparison: for the milestone it is true for the duration page
  // and false for the other four.
  for (int page : pages) EXPECT_EQ(box_->ShowsNotice(page), page == task_pages::kDurationUncertainty) << page;
}

TEST_F(RiskPagesWidgetsTest, DuringARiskAnalysisOnChangesNothingAndTheGridIsDisabled) {
  ShowPage(task_pages::kProbabilisticLinks);
  RiskPercentWidget& page = *box_->RiskLinks();
  Click(page.On());
  plan_->ClearUndoList();
  plan_->SetRiskRunning(true);
  // Setting the flag on the plan is followed by an explicit update, which makes the page read it
  // and disable the grid.
  box_->RiskLinksPage().UpdatePage();
  EXPECT_FALSE(page.Grid()->isEnabled());
  Click(page.On());
  // The click would normally untick the box and turn the risk off. During the analysis both the
  // box and the risk stay on, and no step is recorded.
  EXPECT_TRUE(page.On()->isChecked());
  EXPECT_EQ(LinksRisk()->m_bRiskOn, 1);
  EXPECT_EQ(Steps(), 0);
  plan_->SetRiskRunning(false);
}

TEST_F(RiskPagesWidgetsTest, ASmallPaneKeepsItsLayoutAndALargerOneSpreadsIt) {
  ShowPage(task_pages::kProbabilisticLinks);
  RiskPercentWidget& page = *box_->RiskLinks();
  // Remembers the layout before the page shrinks, to compare it with the one at 90 pixels.
  const QRect notes = page.Notes()->geometry();
  page.resize(90, page.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(page.Notes()->geometry(), notes) << "below 100 pixels nothing moves";
  page.resize(900, 300);
  QCoreApplication::processEvents();
  // QRect::right() is the last pixel inside, hence the 1: with a width of 900 and a margin of 5,
  // the notes end at pixel 894.
  EXPECT_EQ(page.Notes()->geometry().right(), 900 - 1 - 5);
  EXPECT_GT(page.Notes()->geometry().left(), page.Grid()->geometry().right());
  GridWidget& grid = *page.Grid();
  EXPECT_GT(grid.columnWidth(0), grid.columnWidth(1));
  // The two columns together fill the grid, with one pixel allowed for rounding.
  EXPECT_GE(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width() - 1);
}

}  // namespace
}  // namespace quel
