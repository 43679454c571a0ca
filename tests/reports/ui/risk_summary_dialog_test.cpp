// The "Summary Risk Report" dialog driven through its tabs, boxes, radios,
// grids and buttons.
#include "reports/ui/risk_summary_dialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "reports/string_ids.h"
#include "reports/summary/risk_summary_dlg.h"
#include "reports/summary/risk_summary_task_list.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Runs the real dialog over its rules object and a plan of three tasks. Tests open it with current
// or outdated results, operate it by mouse and keyboard, and then look at the widgets, the prompt,
// the profile or the texts stored in the plan.
class RiskSummaryDialogTest : public ::testing::Test {
 protected:
  // The plan is made from test, which is declared first. No widget exists yet when TestApp is
  // called, as Qt needs its application object before any of them.
  RiskSummaryDialogTest() : plan(test.MakeNewPlan()) {
    TestApp();
    for (const char* id : {"A", "B", "C"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.Description = std::string("Task ") + id;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
  }

  // The flag says whether the plan's risk results are up to date, which decides if the outputs
  // page may open. The rules are initialised before the dialog is built, because the dialog shows
  // their state. Data that a test puts into the plan should be there before this call.
  CRiskSummaryDialog& Open(bool resultsCurrent) {
    std::vector<std::string> ids;
    for (int i = 0; i < plan->GetRecords().GetTaskCount(); ++i) ids.push_back(plan->GetRecords().GetTask(i)->ID);
    rules.emplace(RiskSummaryDlgPlan{plan->GetPlanTexts(), resultsCurrent, ids}, *test.Context().GetProfile(),
                  test.Prompt());
    rules->OnInitDialog();
    dialog = std::make_unique<CRiskSummaryDialog>(*plan, *rules, outputTasks, nullptr);
    dialog->show();
    return *dialog;
  }

  // Clicks the tab itself instead of setting the index, so that the dialog can refuse the change
  // as it would for a user.
  void ClickTab(int tab) {
    QTabBar* bar = dialog->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
  }
  static void ClickBox(QAbstractButton* box) {
    // Aims at the left edge, where the box or radio mark is. The widget can be wider than its
    // label, and a click in the middle would then miss the part that reacts.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  }
  static std::vector<std::string> GridIds(const QTableWidget* grid) {
    std::vector<std::string> ids;
    for (int row = 0; row < grid->rowCount(); ++row) ids.push_back(grid->item(row, 0)->text().toStdString());
    return ids;
  }
  // Returns -1 when nothing is stored, which differs from both 0 for off and 1 for on.
  int StoredCheck(const char* name) {
    return test.Context().GetProfile()->GetProfileInt(kRiskSummarySection, name, -1);
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan;
  std::optional<CRiskSummaryDlg> rules;
  RiskSummaryTaskList outputTasks{true};
  // Declared last and so destroyed first, while the plan, the rules and the task list it refers to
  // still exist.
  std::unique_ptr<CRiskSummaryDialog> dialog;
};

TEST_F(RiskSummaryDialogTest, FirstUseShowsTheDefaultsOnTheRiskInputsPage) {
  CRiskSummaryDialog& d = Open(true);
  ASSERT_EQ(d.Tabs()->count(), 3);
  EXPECT_EQ(d.Tabs()->tabText(0).toStdString(), "Risk Inputs");
  EXPECT_EQ(d.Tabs()->tabText(1).toStdString(), "Risk Outputs");
  EXPECT_EQ(d.Tabs()->tabText(2).toStdString(), "Risk Register");
  EXPECT_EQ(d.windowTitle().toStdString(), "Summary Risk Report");
  EXPECT_EQ(d.BuildButton()->text().toStdString(), "Build Report");
  EXPECT_EQ(d.Box(kChkRiTqr)->text().toStdString(), "Templated Quick Risk");
  EXPECT_EQ(d.Box(kChkRrIt)->text().toStdString(), "Include impacts upon tasks");
  EXPECT_EQ(d.Box(kChkRrRtCs)->text().toStdString(), "Cost Sensitivity");
  // At first use everything is ticked except the NPV and IRR graphs.
  for (int check = 0; check < kRiskSummaryCheckCount; ++check)
    EXPECT_EQ(d.Box(check)->isChecked(), check != kChkDgNpv && check != kChkDgIrr) << check;
  EXPECT_TRUE(d.TaskRadio(kRiskSummaryAllTasks)->isChecked());
  EXPECT_EQ(d.TaskRadio(kRiskSummaryAllTasks)->text().toStdString(), "All Tasks");
  // With all tasks chosen there is nothing to pick, so the button and the grid are disabled.
  EXPECT_FALSE(d.SelectInputButton()->isEnabled());
  EXPECT_FALSE(d.InputGrid()->isEnabled());
  EXPECT_EQ(d.Tabs()->currentIndex(), 0);
  EXPECT_TRUE(d.Box(kChkRiTu)->isEnabled());
  // Boxes on a page that is not showing are disabled, so this one stays off until the outputs page
  // opens.
  EXPECT_FALSE(d.Box(kChkDgFinish)->isEnabled());
  // Not built from a register: the register tornado boxes stay off limits.
  EXPECT_FALSE(d.Box(kChkRrRt)->isEnabled());
}

struct RefusedTabCase {
  const char* name;
  int tab;
  // A string resource ID; the expected text is loaded from it.
  unsigned int message;
};

class RiskSummaryDialogRefusal : public RiskSummaryDialogTest, public ::testing::WithParamInterface<RefusedTabCase> {};

// Both cases open with outdated results and no register in the plan. The tab must return to page
// 0, with exactly one message shown.
TEST_P(RiskSummaryDialogRefusal, ARefusedPageShowsItsMessageAndThePreviousPageStays) {
  Open(false);
  ClickTab(GetParam().tab);
  EXPECT_EQ(dialog->Tabs()->currentIndex(), 0);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, LoadResString(GetParam().message));
  // The boxes must also match the page that stayed: inputs enabled, outputs not.
  EXPECT_TRUE(dialog->Box(kChkRiTu)->isEnabled());
  EXPECT_FALSE(dialog->Box(kChkDgFinish)->isEnabled());
}

// The outputs page is refused because of the outdated results, the register page because the plan
// has no register data.
INSTANTIATE_TEST_SUITE_P(Pages, RiskSummaryDialogRefusal,
                         ::testing::Values(RefusedTabCase{"StaleResults", 1, kStrRiskOutputsOutOfDate},
                                           RefusedTabCase{"NoRegister", 2, kStrNoRegisterDataToReport}),
                         [](const ::testing::TestParamInfo<RefusedTabCase>& tab) { return std::string(tab.param.name); });

TEST_F(RiskSummaryDialogTest, TheRegisterPageOpensWithRegisterDataAndDetailedInfoGovernsItsIncludes) {
  // An empty register element is enough to open the page.
  plan->GetPlanTexts().SetPlanData("RR2-XML", "<RiskRegister/>");
  // The results are outdated here as well, which shows that they do not hold back the register
  // page.
  CRiskSummaryDialog& d = Open(false);
  ClickTab(2);
  EXPECT_EQ(d.Tabs()->currentIndex(), 2);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_TRUE(d.Box(kChkRrRs)->isEnabled());
  EXPECT_FALSE(d.Box(kChkRiTu)->isEnabled());
  EXPECT_FALSE(d.TaskRadio(kRiskSummarySelectedTasks)->isEnabled());
  ClickBox(d.Box(kChkRrDri));
  EXPECT_FALSE(d.Box(kChkRrDri)->isChecked());
  // The four includes depend on the box just cleared. They are disabled but keep their ticks, so
  // ticking that box again restores the earlier choice.
  for (const int include : {kChkRrEri, kChkRrRa, kChkRrMa, kChkRrIt}) {
    EXPECT_FALSE(d.Box(include)->isEnabled()) << include;
    EXPECT_TRUE(d.Box(include)->isChecked()) << include;
  }
  ClickBox(d.Box(kChkRrDri));
  EXPECT_TRUE(d.Box(kChkRrEri)->isEnabled());
}

TEST_F(RiskSummaryDialogTest, SelectedTasksEnablesPickingAndBuildStoresTheReverseOfThePick) {
  CRiskSummaryDialog& d = Open(true);
  ClickBox(d.TaskRadio(kRiskSummarySelectedTasks));
  EXPECT_TRUE(d.TaskRadio(kRiskSummarySelectedTasks)->isChecked());
  EXPECT_FALSE(d.TaskRadio(kRiskSummaryAllTasks)->isChecked());
  EXPECT_TRUE(d.SelectInputButton()->isEnabled());
  EXPECT_TRUE(d.InputGrid()->isEnabled());
  // The ID "gone" belongs to no task and is dropped. The rest is taken in reverse order, so A and
  // B become B and A.
  d.TakeInputPick({"A", "gone", "B"});
  EXPECT_EQ(GridIds(d.InputGrid()), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(d.InputGrid()->item(0, 1)->text().toStdString(), "Task B");
  // Going to all tasks and back must not lose the pick, which the stored text confirms after the
  // build.
  ClickBox(d.TaskRadio(kRiskSummaryAllTasks));
  EXPECT_FALSE(d.SelectInputButton()->isEnabled());
  ClickBox(d.TaskRadio(kRiskSummarySelectedTasks));
  QTest::mouseClick(d.BuildButton(), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Each ID is followed by a semicolon, the last one too, in the order of the grid.
  EXPECT_EQ(plan->GetPlanTexts().GetPlanDataValue("SUMMARYRISKREPORTSETUP", "RiskInput", "TasksSelected", ""), "B;A;");
  EXPECT_EQ(StoredCheck("RDO_RI_Tasks"), kRiskSummarySelectedTasks);
}

TEST_F(RiskSummaryDialogTest, OutputGridChecksReachTheStoredTaskList) {
  CRiskSummaryDialog& d = Open(true);
  ClickTab(1);
  ASSERT_EQ(d.Tabs()->currentIndex(), 1);
  EXPECT_TRUE(d.Box(kChkDgFinish)->isEnabled());
  EXPECT_TRUE(d.SelectOutputButton()->isEnabled());
  EXPECT_FALSE(d.Box(kChkRiTu)->isEnabled());
  d.TakeOutputPick({"A", "B", "C"});
  // As with the input grid, the pick appears in reverse order.
  ASSERT_EQ(GridIds(d.OutputGrid()), (std::vector<std::string>{"C", "B", "A"}));
  // Every heading can be read in full.
  for (int column = 0; column < d.OutputGrid()->columnCount(); ++column) {
    // Measured in the header's own font, so the check holds for whatever font the test machine
    // uses.
    const QString heading = d.OutputGrid()->horizontalHeaderItem(column)->text();
    EXPECT_GE(d.OutputGrid()->columnWidth(column),
              d.OutputGrid()->horizontalHeader()->fontMetrics().horizontalAdvance(heading))
        << heading.toStdString();
  }
  EXPECT_EQ(d.OutputGrid()->horizontalHeaderItem(4)->text().toStdString(), "Duration Sensitivity");
  EXPECT_EQ(d.OutputGrid()->horizontalHeaderItem(4)->toolTip().toStdString(), "Tornado Graph");
  // The user ticks the Cost cell of the first row off with the keyboard.
  d.OutputGrid()->setFocus();
  // Row 0 is task C and column 3 its Cost cell. The space key toggles the current cell.
  d.OutputGrid()->setCurrentCell(0, 3);
  QTest::keyClick(d.OutputGrid(), Qt::Key_Space);
  EXPECT_EQ(d.OutputGrid()->item(0, 3)->checkState(), Qt::Unchecked);
  // Picking the same tasks again, in another order, must not reset the rows: C stays first and its
  // Cost tick stays off. A grid built afresh would put A first with its ticks set.
  d.TakeOutputPick({"C", "B", "A"});
  EXPECT_EQ(d.OutputGrid()->item(0, 3)->checkState(), Qt::Unchecked);
  // This box is off at first use, so one click turns it on and the stored value below must be 1.
  ClickBox(d.Box(kChkDgNpv));
  QTest::mouseClick(d.BuildButton(), Qt::LeftButton);
  // Reads the stored text back into a second list, so the check covers what was saved and not just
  // what the grid shows.
  RiskSummaryTaskList stored(true);
  stored.FillFromDocument(plan->GetPlanTexts().GetPlanData("SUMMARYRISKREPORTOUPUT"), {"A", "B", "C"});
  ASSERT_EQ(stored.Rows().size(), 3u);
  EXPECT_EQ(stored.Rows()[0].id, "C");
  EXPECT_FALSE(stored.Rows()[0].graphs[kSummaryGraphCost]);
  EXPECT_TRUE(stored.Rows()[0].graphs[kSummaryGraphFinish]);
  // Only C's Cost tick was removed; the row after it keeps its own.
  EXPECT_TRUE(stored.Rows()[1].graphs[kSummaryGraphCost]);
  EXPECT_EQ(StoredCheck("CHK_DG_NPV"), 1);
  EXPECT_TRUE(rules->ReportOptions().On(kChkDgNpv));
}

TEST_F(RiskSummaryDialogTest, CancelStoresNothing) {
  CRiskSummaryDialog& d = Open(true);
  // Changes a box, a radio and a pick first, so that Cancel has something to discard in both the
  // profile and the plan.
  ClickBox(d.Box(kChkRiCor));
  ClickBox(d.TaskRadio(kRiskSummarySelectedTasks));
  d.TakeInputPick({"A"});
  QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(StoredCheck("CHK_RI_COR"), -1);
  EXPECT_EQ(StoredCheck("RDO_RI_Tasks"), -1);
  // An index below zero means that the plan holds no such entry. The lookup must not create one,
  // or the check would spoil its own result.
  EXPECT_LT(plan->GetPlanTexts().FindPlanDataIndex("SUMMARYRISKREPORTSETUP", false), 0);
  EXPECT_LT(plan->GetPlanTexts().FindPlanDataIndex("SUMMARYRISKREPORTOUPUT", false), 0);
}

}  // namespace
}  // namespace quel
