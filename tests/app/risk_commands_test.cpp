// A risk analysis run from the program: a saved plan with risks opened in
// its window, Run Risk Analysis through the command with the real dialog
// and progress window, cancelled from the window half-way.
#include "app/risk_commands.h"
#include "app/shell/status_pane_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/brenmo_app.h"
#include "app/distribution_graph_command.h"
#include "app/main_frame.h"
#include "app/plan_windows.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_services.h"
#include "document/risk/ui/risk_errors_window.h"
#include "document/risk/ui/risk_percentiles_dialog.h"
#include "document/risk/ui/risk_progress_window.h"
#include "document/risk/ui/risk_run_dialog.h"
#include "document/risk/ui/risk_warnings_dialog.h"
#include "document/task_select/task_selector.h"
#include "model/plan_texts.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/highlighter_collection.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "outputs/distribution_graph/ui/histogram_dialog.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/commands/command_ids.h"
#include "platform/profile/profile.h"
#include "platform/ui/widgets/grid_widget.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"
#include "tests/app/app_test_support.h"
#include "tests/app/risk_run_dialog_answer.h"
#include "tests/app/started_program_test.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// Sends risk commands through the started program's router and checks what they leave in the plan,
// the results file, the status bar and the dialogs. Apart from the warnings test without a plan,
// the tests begin with a plan built in code, saved to the temporary folder and reopened in a
// window. A command that shows a modal dialog holds up the test inside Execute, so the timer that
// answers the dialog has to be started before the command. Handlers on the progress bar look at
// the program in mid-run and copy what they see into locals, which are checked once the command
// has returned.
class RiskCommandsTest : public StartedProgramTest {
 protected:

  // A plan of tasks in series, each with a Uniform duration risk, saved and
  // opened in its window.
  CBrenmoDoc* OpenPlanWithRisks(int iterations) {
    const fs::path file = folder.path() / "Risky.plan";
    {
      // This document is gone at the end of the block, before the file is opened, so the plan
      // under test holds what was saved and nothing of this object.
      CBrenmoDoc plan(app->Context());
      plan.OnNewDocument();
      for (int i = 0; i < 20; ++i) {
        const int task = AppendTestTask(plan, "S" + std::to_string(i), 15);
        AddDurationRisk(plan, task, kRiskTypeUniform, 10, 15, 20);
        // The first task has no predecessor. The link relies on appended tasks getting consecutive
        // numbers, so that task - 1 is the one from the previous pass.
        if (i > 0) {
          EXPECT_TRUE(plan.AddLink(task - 1, task, 0, kLinkFinishToStart, false));
        }
      }
      // The options are set before OnSaveDocument so that they travel in the file; the reopened
      // plan is the one that runs with them.
      plan.Settings().risk.m_nRiskIterations = iterations;
      plan.Settings().risk.m_bRiskRedrawEachIter = false;
      plan.Settings().risk.m_bShowRiskViewAfterAnalysis = false;
      plan.RunTimeAnalysis(0, 0);
      EXPECT_TRUE(plan.OnSaveDocument(file));
    }
    if (!app->OpenPlanFile(file.string(), "Risky.plan")) return nullptr;
    QMdiArea& area = *app->MainFrame()->PlanArea();
    // Commands and ActivePlan go by the active window, so the plan's window is made active
    // explicitly. Taking the front of the list suits a program with no other plan window open.
    area.setActiveSubWindow(area.subWindowList().front());
    return app->GetPlanWindows()->ActivePlan();
  }

  void AnalyzeWhenAsked() { PressAnalyzeWhenAsked(app->MainFrame()); }

  // Counts through a new CRiskFile over the plan's own services, so the number comes from the
  // stored results and not from the progress window or the test's own counters.
  int StoredIterations(CBrenmoDoc& plan) {
    DocumentRiskRunServices services(plan);
    CRiskFile file(&services);
    file.CheckStatus();
    return file.GetIterationCount();
  }

};

TEST_F(RiskCommandsTest, ARunCancelledFromItsWindowKeepsTheIterationsDoneAndThePlan) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(200);
  ASSERT_NE(plan, nullptr);
  plan->SetModifiedFlag(false);
  const std::vector<TaskScheduleSnapshot> before = SnapshotSchedule(*plan);
  CRiskCancelDlg& window = app->RiskRunCommands()->ProgressWindow();
  // The click on Cancel is queued and takes effect when the run dispatches events. An interval of
  // 0 keeps the window from putting that off, which the exact count of 50 below depends on.
  window.SetDispatchInterval(0);

  // Each flag starts at the opposite of the value expected below, so a handler that never ran
  // fails the checks instead of passing them by default.
  struct DuringRun {
    bool run = true;
    bool testRun = true;
    bool warnings = true;
    bool close = true;
    bool distributionGraph = false;
    bool options = false;
  } during;
  int cancelledAt = -1;
  QObject::connect(window.Bar(), &QProgressBar::valueChanged, [&](int value) {
    // Lets the handler act once, at the first value of 50 or more: 49 returns early, 50 is
    // recorded, and 51 would return because cancelledAt is already set.
    if (value < 50 || cancelledAt >= 0) return;
    cancelledAt = value;
    const CommandRouter& router = app->Router();
    during.run = router.QueryState(kRunRiskAnalysisCommand).enabled;
    during.testRun = router.QueryState(kRiskTestRunCommand).enabled;
    during.warnings = router.QueryState(kRiskWarningsCommand).enabled;
    during.close = router.QueryState(commands::kFileClose).enabled;
    during.distributionGraph = router.QueryState(kDistributionGraphCommand).enabled;
    during.options = router.QueryState(kRiskOptionsCommand).enabled;
    // Closing the main window during the run does nothing.
    app->MainFrame()->close();
    // Queued, so the click arrives from the event loop after this handler has returned, not from
    // inside the bar's own valueChanged signal.
    QMetaObject::invokeMethod(
        window.CancelButton(), [&window] { QTest::mouseClick(window.CancelButton(), Qt::LeftButton); },
        Qt::QueuedConnection);
  });
  // The command is enabled before the run and again after it, which ties the disabled state seen
  // in between to the run itself.
  EXPECT_TRUE(app->Router().QueryState(kRunRiskAnalysisCommand).enabled);
  AnalyzeWhenAsked();
  app->Router().Execute(kRunRiskAnalysisCommand);

  ASSERT_EQ(cancelledAt, 50);
  EXPECT_FALSE(during.run);
  EXPECT_FALSE(during.testRun);
  EXPECT_FALSE(during.warnings);
  EXPECT_FALSE(during.close);
  EXPECT_TRUE(during.distributionGraph);
  EXPECT_TRUE(during.options);
  EXPECT_TRUE(app->MainFrame()->isVisible());
  // The bar stands at 50 during the 51st iteration, which the Cancel ends
  // unrecorded: the 50 before it stay.
  EXPECT_EQ(StoredIterations(*plan), 50);
  // Iterations sample durations from 10 to 20 for tasks planned at 15. Equal snapshots show that
  // no sampled schedule is left behind when the run is cut short.
  EXPECT_EQ(SnapshotSchedule(*plan), before);
  EXPECT_FALSE(plan->IsRiskRunning());
  EXPECT_TRUE(app->Router().QueryState(kRunRiskAnalysisCommand).enabled);
  EXPECT_FALSE(window.isVisible());
}

// A script's percentiles written into every task in the program: the run's
// progress window shows them with the main window disabled, and Stop keeps
// the tasks written before it.
TEST_F(RiskCommandsTest, AScriptsPercentilesShowTheProgressWindowAndStopKeepsTheFieldsWritten) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(20);
  ASSERT_NE(plan, nullptr);
  RiskCommands& commands = *app->RiskRunCommands();
  // Gives the plan results to take percentiles from. This call brings up no run dialog, so no
  // answer is scheduled for it.
  ASSERT_TRUE(commands.RunForScript(*plan));
  int field = -1;
  plan->GetTaskFields().FindOrAddUserField("P50 Text", kFieldTypeText);
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, "P50 Text"));
  CRiskCancelDlg& window = commands.ProgressWindow();
  window.SetDispatchInterval(0);
  bool shown = false;
  bool mainEnabled = true;
  bool stopEnabled = false;
  QString caption;
  const auto connection = QObject::connect(window.Bar(), &QProgressBar::valueChanged, [&](int value) {
    // Stops at the fifth step of the loop. Once the window has been seen visible, shown also keeps
    // later values from queuing another click.
    if (value != 5 || shown) return;
    shown = window.isVisible();
    mainEnabled = app->MainFrame()->isEnabled();
    stopEnabled = window.CancelButton()->isEnabled();
    caption = window.windowTitle();
    QMetaObject::invokeMethod(
        window.CancelButton(), [&window] { QTest::mouseClick(window.CancelButton(), Qt::LeftButton); },
        Qt::QueuedConnection);
  });
  int done = 0;
  // The loop is passed in as a callback so that the progress window can be up around it; its
  // return value comes out through done.
  commands.WriteResultsForScript(*plan, [&] { done = plan->SetTaskPercentiles(kResultDuration, field, 50, true); });
  // Ends the handler's use of the locals it captured by reference before the rest of the test goes
  // on.
  QObject::disconnect(connection);
  EXPECT_EQ(done, 1) << "a stopped loop still succeeds";
  EXPECT_TRUE(shown);
  EXPECT_FALSE(mainEnabled);
  EXPECT_TRUE(stopEnabled);
  EXPECT_EQ(caption, "50% -> P50 Text");
  EXPECT_TRUE(app->MainFrame()->isEnabled());
  EXPECT_FALSE(window.isVisible());
  // Counts the tasks whose field has text. With 20 tasks, the result must lie between 1 and 19:
  // some were written before Stop and some were not reached.
  int written = 0;
  for (int t = 0; t < plan->GetTaskCount(); ++t) written += plan->GetTaskFieldText(field, *plan->GetTask(t)).empty() ? 0 : 1;
  EXPECT_GT(written, 0);
  EXPECT_LT(written, plan->GetTaskCount());
}

TEST_F(RiskCommandsTest, RunErrorsOpenAWindowThePlanKeepsUntilItsNextRun) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(10);
  ASSERT_NE(plan, nullptr);
  RiskCommands& commands = *app->RiskRunCommands();
  // The messages are handed over directly, so the window can be tested without a run that fails.
  commands.ShowRunErrors(*plan, {"one", "two"});
  ASSERT_EQ(commands.ErrorWindows(*plan).size(), 1u);
  EXPECT_TRUE(commands.ErrorWindows(*plan).front()->isVisible());
  // An empty list opens nothing and also leaves the earlier window in place, hence still one.
  commands.ShowRunErrors(*plan, {});
  EXPECT_EQ(commands.ErrorWindows(*plan).size(), 1u) << "no window for no errors";
  AnalyzeWhenAsked();
  app->Router().Execute(kRunRiskAnalysisCommand);
  EXPECT_TRUE(commands.ErrorWindows(*plan).empty());
  EXPECT_EQ(StoredIterations(*plan), 10);
}

// After a run the status bar shows the plan's own finish again, not one
// left from the run.
TEST_F(RiskCommandsTest, AfterARunTheStatusBarShowsThePlansFinish) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(10);
  ASSERT_NE(plan, nullptr);
  app->MainFrame()->SetFinishText("left from the run");
  // Reads the marker back from the pane, so the later comparison is between two texts as the pane
  // gives them.
  const QString left = app->MainFrame()->StatusPaneText(kFinishPane);
  AnalyzeWhenAsked();
  app->Router().Execute(kRunRiskAnalysisCommand);
  ASSERT_EQ(StoredIterations(*plan), 10);
  const QString shown = app->MainFrame()->StatusPaneText(kFinishPane);
  EXPECT_NE(shown, left);
  // Has the plan write its finish again and expects the same text, which checks the pane without
  // spelling out a date that depends on the schedule.
  plan->ShowPlanFinishInStatusBar(true);
  EXPECT_EQ(app->MainFrame()->StatusPaneText(kFinishPane), shown);
}

// A run of a plan whose window is not the active one leaves the status
// bar's message to the active plan: no progress texts of its own.
TEST_F(RiskCommandsTest, ARunOfAPlanBehindTheActiveWindowLeavesTheStatusBarAlone) {
  ASSERT_TRUE(started);
  CBrenmoDoc* risky = OpenPlanWithRisks(10);
  ASSERT_NE(risky, nullptr);
  const fs::path other = folder.path() / "Other.plan";
  {
    CBrenmoDoc plan(app->Context());
    plan.OnNewDocument();
    AppendTestTask(plan, "Other", 5);
    plan.RunTimeAnalysis(0, 0);
    ASSERT_TRUE(plan.OnSaveDocument(other));
  }
  ASSERT_TRUE(app->OpenPlanFile(other.string(), "Other.plan"));
  QMdiArea& area = *app->MainFrame()->PlanArea();
  // Activates windows in turn until the active plan is another one, so the test doesn't depend on
  // the order of the list. The assertion after the loop catches the case where none was found.
  for (QMdiSubWindow* window : area.subWindowList()) {
    area.setActiveSubWindow(window);
    if (app->GetPlanWindows()->ActivePlan() != risky) break;
  }
  ASSERT_NE(app->GetPlanWindows()->ActivePlan(), risky);
  app->MainFrame()->SetStatusPaneText("the active plan's text", 0);
  const QString message = app->MainFrame()->StatusPaneText(0);
  // Takes the plan as an argument, so it can run one that isn't active, and with the plan's stored
  // options there is no dialog to answer.
  ASSERT_TRUE(app->RiskRunCommands()->RunWithPlanOptions(*risky));
  // Proves that the run took place; without this, an unchanged message could simply mean that
  // nothing ran.
  EXPECT_EQ(StoredIterations(*risky), 10);
  EXPECT_EQ(app->MainFrame()->StatusPaneText(0), message);
}

// Ctrl+F10: the graph's task pane is the plan's task selector, with the
// entire plan on top; its view comes back the next time the graph opens.
TEST_F(RiskCommandsTest, TheDistributionGraphsTaskPaneKeepsItsViewInThePlan) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(10);
  ASSERT_NE(plan, nullptr);
  AnalyzeWhenAsked();
  app->Router().Execute(kRunRiskAnalysisCommand);
  ASSERT_EQ(StoredIterations(*plan), 10);
  std::vector<bool> listShown;
  // The first opening finds the list hidden, switches it on and closes with OK; the second must
  // find it shown. That gives false, then true.
  for (int opening = 0; opening < 2; ++opening) {
    // Fires inside the dialog's modal loop, while Execute below is still waiting for the dialog to
    // close.
    QTimer::singleShot(50, [&listShown] {
      auto* dialog = dynamic_cast<HistogramDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      CTaskCollectionDlg* selector = dialog->TaskSelector();
      ASSERT_NE(selector, nullptr);
      listShown.push_back(selector->Selector().IsListShown());
      EXPECT_EQ(selector->Selector().Tree().GetCurrentKey(), "<EntirePlan>");
      selector->ListAction().trigger();
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      ASSERT_NE(buttons, nullptr);
      buttons->button(QDialogButtonBox::Ok)->click();
    });
    app->Router().Execute(kDistributionGraphCommand);
  }
  EXPECT_EQ(listShown, (std::vector<bool>{false, true}));
}

// Risk > Show Risk Distribution... on the Gantt chart opens the graph on the
// task of the current row; on the empty row below the tasks it opens nothing.
TEST_F(RiskCommandsTest, ShowRiskDistributionOpensTheGraphOnTheChartsCurrentTask) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(10);
  ASSERT_NE(plan, nullptr);
  AnalyzeWhenAsked();
  app->Router().Execute(kRunRiskAnalysisCommand);
  ASSERT_EQ(StoredIterations(*plan), 10);
  auto* chart = dynamic_cast<CViewBarchart*>(GetActivePlanView(*plan));
  ASSERT_NE(chart, nullptr);
  constexpr int kShowRiskDistribution = 33398;
  chart->Selection().Select(0, chart->FindRowOfTask("S3", false));
  ASSERT_TRUE(app->Router().QueryState(kShowRiskDistribution).enabled);
  // Takes the window title first and then the selector's current key if there is a selector, so a
  // failed comparison still prints something that identifies the dialog.
  std::string header;
  QTimer::singleShot(50, [&header] {
    auto* dialog = dynamic_cast<HistogramDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    header = dialog->windowTitle().toStdString();
    if (CTaskCollectionDlg* selector = dialog->TaskSelector()) header = selector->Selector().Tree().GetCurrentKey();
    dialog->reject();
  });
  app->Router().Execute(kShowRiskDistribution);
  EXPECT_EQ(header, "S3");

  // Rows count from 0, so the row count used as an index is the row just below the last one.
  chart->Selection().Select(0, chart->Rows().RowCount());
  bool opened = false;
  // No dialog is expected here, so its absence isn't a failure. If one does open it is rejected,
  // because Execute would otherwise never return.
  QTimer::singleShot(50, [&opened] {
    if (auto* dialog = dynamic_cast<HistogramDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->reject();
    }
  });
  app->Router().Execute(kShowRiskDistribution);
  // With no dialog, Execute returns at once, before the 50 ms timer has fired. Waiting 100 ms lets
  // the timer look, and lets it finish while opened still exists.
  QTest::qWait(100);
  EXPECT_FALSE(opened);
}

// Answers the first modal dialog of the type once it is up.
template <typename Dialog, typename Answer>
void AnswerDialog(QObject* owner, Answer answer) {
  auto* timer = new QTimer(owner);
  timer->setInterval(5);
  // Copies answer into the handler, but whatever answer itself captured by reference must stay
  // alive until the dialog has been answered.
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
      // Stopped before answering because the answer may run the event loop: TypePercentile waits
      // 20 ms, and a 5 ms timer still running would answer the same dialog again.
      timer->stop();
      answer(*dialog);
      timer->deleteLater();
    }
  });
  timer->start();
}

// Types the text into a plain cell of the percentile grid.
void TypePercentile(CRiskOptionsPercentilesDlg& dialog, int row, const QString& text) {
  GridWidget& grid = dialog.GridView();
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(row, CRiskOptionsPercentilesGrid::kPercentile));
  QTest::keyClick(&grid, Qt::Key_F2);
  QLineEdit* edit = nullptr;
  // The grid may hold line edits that aren't on screen, so the visible one is taken as the open
  // cell editor.
  for (QLineEdit* open : grid.findChildren<QLineEdit*>()) {
    if (open->isVisible()) edit = open;
  }
  ASSERT_NE(edit, nullptr);
  edit->setText(text);
  QTest::keyClick(edit, Qt::Key_Return);
  // Gives the event loop time to finish closing the editor and storing its text before the caller
  // presses a button.
  QTest::qWait(20);
}

TEST_F(RiskCommandsTest, RiskPercentilesStoresATypedPercentileOnOkAndNothingOnCancel) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(10);
  ASSERT_NE(plan, nullptr);
  plan->SetModifiedFlag(false);
  const std::vector<CRiskPercentileEntry> before = plan->RiskPercentiles().entries;
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(app->Router().QueryState(kRiskPercentilesCommand).enabled);
  // The entry's former field is left in the plan: the offer to delete it is
  // answered No without showing.
  app->GetProfile().WriteProfileInt("dont_tell_me", "RiskPercentileTaskField", static_cast<int>(PromptResult::No));

  bool calculateNowShown = false;
  AnswerDialog<CRiskOptionsPercentilesDlg>(app->MainFrame(), [&](CRiskOptionsPercentilesDlg& dialog) {
    calculateNowShown = dialog.CalculateNowButton()->isVisible();
    // Row 1 of the grid is the first entry, entries[0], as the check for 65 after OK shows. The
    // value is committed to the grid before the reject, so Cancel has a real edit to discard.
    TypePercentile(dialog, 1, "65");
    dialog.reject();
  });
  app->Router().Execute(kRiskPercentilesCommand);
  EXPECT_TRUE(calculateNowShown);
  EXPECT_EQ(plan->RiskPercentiles().entries, before);
  EXPECT_FALSE(plan->IsModified());

  AnswerDialog<CRiskOptionsPercentilesDlg>(app->MainFrame(), [](CRiskOptionsPercentilesDlg& dialog) {
    TypePercentile(dialog, 1, "65");
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  app->Router().Execute(kRiskPercentilesCommand);
  // The same size as before means that the typed value changed the existing entry and added none.
  ASSERT_EQ(plan->RiskPercentiles().entries.size(), before.size());
  EXPECT_EQ(plan->RiskPercentiles().entries[0].percentile, 65.0);
  EXPECT_TRUE(plan->IsModified());
  int field = -1;
  EXPECT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, plan->RiskPercentiles().entries[0].GetFieldName()));
  // The distribution graph gets the entry's highlighter, marked for its measure.
  CHighlighterCollection highlighters;
  // Loaded from the text stored in the plan, so this checks what was saved for the graph and not
  // what a window holds.
  highlighters.LoadXml(plan->GetPlanTexts().GetPlanData(kHistogramPlanData));
  bool marked = false;
  for (int i = 0; i < highlighters.GetCount(); ++i) {
    const CHighlighter& shown = highlighters.GetAt(i);
    if (shown.GetInt(CHighlighter::kEHLValue) == HL_PERCENTILE && shown.GetDouble(CHighlighter::kDPercentile) == 65.0)
      marked = shown.IsShownInTab(plan->RiskPercentiles().entries[0].kind);
  }
  // Holds both ways: an entry with its highlighter switched on must have a marked one at 65, and
  // an entry without must have none.
  EXPECT_EQ(marked, plan->RiskPercentiles().entries[0].distributionHighlighter != 0);
}

TEST_F(RiskCommandsTest, RiskWarningsWithoutAPlanWriteTheWarningsOfNewPlans) {
  ASSERT_TRUE(started);
  ASSERT_EQ(app->GetPlanWindows()->ActivePlan(), nullptr);
  ASSERT_TRUE(app->Router().QueryState(kRiskWarningsCommand).enabled);
  bool allNewPlansFixed = false;
  AnswerDialog<CRiskWarningList>(app->MainFrame(), [&](CRiskWarningList& dialog) {
    // Without a plan, new plans are the one place the warnings can go, so the box must be ticked
    // and locked.
    allNewPlansFixed = dialog.AllNewPlansBox()->isChecked() && !dialog.AllNewPlansBox()->isEnabled();
    dialog.WarningBox(1)->setChecked(false);
    dialog.accept();
  });
  app->Router().Execute(kRiskWarningsCommand);
  EXPECT_TRUE(allNewPlansFixed);
  const Profile& profile = app->GetProfile();
  // The fallback passed in is the opposite of the expected value, here 1 against 0 and below 0
  // against 1, so a key that was never written fails the check.
  EXPECT_EQ(profile.GetProfileInt(kRiskWarningsProfileSection, kRiskWarningSwitches[1].profileKey, 1), 0);
  EXPECT_EQ(profile.GetProfileInt(kRiskWarningsProfileSection, kRiskWarningSwitches[0].profileKey, 0), 1);
}

TEST_F(RiskCommandsTest, RiskWarningsOfAPlanMarkItModifiedOnlyWhenTheyChange) {
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = OpenPlanWithRisks(10);
  ASSERT_NE(plan, nullptr);
  plan->SetModifiedFlag(false);
  // Accepted without a change, so the flag cleared above must stay clear. This also means that the
  // later IsModified can be put down to the second dialog.
  AnswerDialog<CRiskWarningList>(app->MainFrame(), [](CRiskWarningList& dialog) { dialog.accept(); });
  app->Router().Execute(kRiskWarningsCommand);
  EXPECT_FALSE(plan->IsModified());

  const int before = plan->Settings().risk.m_nRiskWarnings;
  AnswerDialog<CRiskWarningList>(app->MainFrame(), [](CRiskWarningList& dialog) {
    // Inverts whatever state the box has, so the setting changes whichever way the plan started.
    dialog.WarningBox(1)->setChecked(!dialog.WarningBox(1)->isChecked());
    dialog.accept();
  });
  app->Router().Execute(kRiskWarningsCommand);
  EXPECT_NE(plan->Settings().risk.m_nRiskWarnings, before);
  EXPECT_TRUE(plan->IsModified());
}

}  // namespace
}  // namespace quel
