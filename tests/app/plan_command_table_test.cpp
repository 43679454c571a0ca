// Every plan window's commands through the document's command table: they
// act on the active window's plan, and their states follow the document's
// rules during a risk analysis and while the top edit bar edits.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_session.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_router.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"
#include "tests/support/program_folder.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"

namespace quel {
namespace {

namespace cmd = quel::commands;

// Running it copies a task's Start into its SavedNudgeDate and marks the plan modified. The tests
// compare those two fields to tell whether the command ran, and on which plan.
constexpr int kSaveScenario = 33055;
// Enabled by import texts stored in the plan: either "XmlImportWarnings" or "ImportWarnings" is
// enough by itself.
constexpr int kImportLog = 33647;
constexpr int kShowCustomData = 36001;

// Tests send commands through the router of a started program and read the effect from the plan
// records, so most open a plan with OpenPlanWithOneTask first.
class PlanCommandTableTest : public StartedProgramTest {
 protected:
  // File > New needs a template on disk, so the folder is created and "New Plan.plan" written
  // before a test can run the command. `scripted` is declared further down but has its
  // initializer, so it already exists when this body hands it to the context.
  PlanCommandTableTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    std::filesystem::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
    app->Context().SetPrompt(scripted);
  }

  // A new plan from the template with one task, its window made active.
  CBrenmoDoc& OpenPlanWithOneTask() {
    app->Router().Execute(cmd::kFileNewFromTemplate);
    // The newest plan is the last in the list, which lets a test call this twice and get two
    // different plans.
    CBrenmoDoc& plan = *app->Plans()->Plans().back();
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "A";
    task.RemainingDuration = 3;
    EXPECT_TRUE(plan.AppendTask(task, false));
    // The appended task gets its dates from this analysis. The modified flag is cleared after it,
    // so that a later IsModified() tells of the command under test and not of this setup.
    plan.RunTimeAnalysis(0, 0);
    plan.SetModifiedFlag(false);
    Activate(plan);
    return plan;
  }
  void Activate(CBrenmoDoc& plan) { Area().setActiveSubWindow(app->GetPlanWindows()->WindowOf(plan)); }
  bool Enabled(int id) { return app->Router().QueryState(id).enabled; }
  // `popup` is a position in the menu bar, 0 being the File menu. It must name an existing entry
  // that has a menu, as neither is checked here.
  QStringList MenuTexts(int popup) {
    QStringList texts;
    for (QAction* action : app->MainFrame()->menuBar()->actions().at(popup)->menu()->actions()) texts << action->text();
    return texts;
  }

  std::shared_ptr<ScriptedChoicePrompt> scripted = std::make_shared<ScriptedChoicePrompt>();
};

TEST_F(PlanCommandTableTest, WithTwoPlansOpenACommandActsOnTheActiveWindowsPlanOnly) {
  ASSERT_TRUE(started);
  CBrenmoDoc& first = OpenPlanWithOneTask();
  CBrenmoDoc& second = OpenPlanWithOneTask();
  ASSERT_NE(&first, &second);
  // Written straight into the record, past the plan's editing calls, so the modified flag checked
  // below has to come from the command. The saved date must then match this moved Start and not
  // the analysed one.
  second.GetTask(0)->Start += 2;
  Activate(second);
  ASSERT_EQ(app->GetPlanWindows()->ActivePlan(), &second);
  ASSERT_TRUE(app->Router().Execute(kSaveScenario));
  EXPECT_TRUE(second.IsModified());
  EXPECT_EQ(second.GetTask(0)->SavedNudgeDate, second.GetTask(0)->Start);
  EXPECT_FALSE(first.IsModified());
  EXPECT_NE(first.GetTask(0)->SavedNudgeDate, first.GetTask(0)->Start);

  // The import log follows each plan's own texts.
  second.GetPlanTexts().SetPlanData("XmlImportWarnings", "<ImportLog/>");
  // The second plan has the text and the first has none, so the same command changes state with
  // nothing but a change of active window.
  EXPECT_TRUE(Enabled(kImportLog));
  Activate(first);
  EXPECT_FALSE(Enabled(kImportLog));
}

TEST_F(PlanCommandTableTest, DuringARiskAnalysisTheRunAndInputCommandsAreGreyedAndTheGraphsStay) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlanWithOneTask();
  // Checked before the analysis flag is set, so that the greying below can be put down to the
  // flag.
  for (const int id : {cmd::kFileClose, 33215, 33285, 33130, 33268, 33269, 33282, 33283, 33320, 33556})
    EXPECT_TRUE(Enabled(id)) << id;
  plan.SetRiskRunning(true);
  for (const int id : {cmd::kFileClose, 33215, 33285, 33130, 33268, 33269, 33282, 33283, 33573})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(33320));
  EXPECT_TRUE(Enabled(33556));
  // The flag belongs to the plan and keeps kFileClose disabled, so it is taken back before the
  // test ends.
  plan.SetRiskRunning(false);
}

TEST_F(PlanCommandTableTest, WhileTheEditBarEditsTheDocumentsRulesDisableTheirCommands) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlanWithOneTask();
  // Without an import text kImportLog would be disabled from the start, and the check under the
  // edit bar would prove nothing.
  plan.GetPlanTexts().SetPlanData("ImportWarnings", "a warning");
  for (const int id : {kSaveScenario, 33060, 33215, 33320, kImportLog, 33285}) EXPECT_TRUE(Enabled(id)) << id;
  app->Router().SetEditBarQuery([] { return true; });
  for (const int id : {kSaveScenario, 33060, 33215, 33320, kImportLog, 33285, cmd::kFileClose})
    EXPECT_FALSE(Enabled(id)) << id;
  // An empty function removes the query, so the router no longer takes the edit bar to be editing.
  app->Router().SetEditBarQuery({});
}

TEST_F(PlanCommandTableTest, WhileARunHoldsThePlanItNeitherClosesNorRunsItsCommands) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlanWithOneTask();
  // With the plan's own commands, the Gantt view's (Staggered Data Date).
  const int held[] = {cmd::kFileClose, cmd::kFileSaveAs, kSaveScenario, kShowCustomData, 33215, 33285, 33060,
                      CViewBarchart::kStaggerDataDateCommand};
  auto* gantt = dynamic_cast<CViewBarchart*>(GetActivePlanView(plan));
  ASSERT_NE(gantt, nullptr);
  // Read before the hold as the value to compare with: unchanged while the plan is held, different
  // once the command has run.
  const int progressLine = gantt->ProgressLineStyle();
  for (const int id : held) EXPECT_TRUE(Enabled(id)) << id;
  {
    // The hold lasts as long as this object. The closing brace releases it, and the checks after
    // the block rely on that.
    const PlanSessionHold hold(plan.GetSession());
    for (const int id : held) EXPECT_FALSE(Enabled(id)) << id;
    // Moves Start away from any date saved earlier; had the command run, the two fields would be
    // equal again.
    plan.GetTask(0)->Start += 2;
    app->Router().Execute(kSaveScenario);
    EXPECT_NE(plan.GetTask(0)->SavedNudgeDate, plan.GetTask(0)->Start) << "the command did not run";
    EXPECT_FALSE(app->Router().Execute(CViewBarchart::kStaggerDataDateCommand));
    EXPECT_EQ(gantt->ProgressLineStyle(), progressLine) << "the view's command did not run";
    // Three ways to close are tried: the window itself, the command and the plan list. The count
    // is asserted afterwards because `plan` is a reference, and the lines below may use it only if
    // the plan is still open.
    app->GetPlanWindows()->WindowOf(plan)->close();
    app->Router().Execute(cmd::kFileClose);
    EXPECT_FALSE(app->Plans()->Close(plan));
    ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  }
  for (const int id : held) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_TRUE(app->Router().Execute(CViewBarchart::kStaggerDataDateCommand));
  EXPECT_NE(gantt->ProgressLineStyle(), progressLine);
  // With the flag cleared the plan has no changes to save, so closing it depends on the released
  // hold alone.
  plan.SetModifiedFlag(false);
  EXPECT_TRUE(app->Plans()->Close(plan));
}

TEST_F(PlanCommandTableTest, CommandsWhoseHandlersAreNotBuiltWaitDisabled) {
  ASSERT_TRUE(started);
  OpenPlanWithOneTask();
  // A plan is open and active here, so these are not disabled merely for want of one.
  for (const int id : {33308, 33315, 33287, 33437})
    EXPECT_FALSE(Enabled(id)) << id;
  // Built: the plan's own, and those other parts of the program answer.
  for (const int id : {kSaveScenario, kShowCustomData, 33057, 33058, 33112, 33070, 33693, 33279, 33332, 33321, 33457, 36000,
                       33028, 33573, 35804, 33458, 36017, 36024, 36025, 36026, 36029, 35977, 33456})
    EXPECT_TRUE(Enabled(id)) << id;
}

// Under "Manual Schedule Analysis" an edit waits unscheduled; Plan >
// Analyse (F9) schedules it.
TEST_F(PlanCommandTableTest, ManualAnalysisLeavesEditsForPlanAnalyseOnF9) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlanWithOneTask();
  // The plan has just been analysed in OpenPlanWithOneTask, so nothing is waiting to be scheduled.
  EXPECT_FALSE(Enabled(33051));
  app->Context().options.analysis = true;
  const int finish = plan.GetTask(0)->Finish;
  // The remaining duration goes from 3 to 8. Finish keeps its old value through OnPlanDataChanged,
  // which is told that analysis is suspended, and moves later when 33051 runs.
  plan.GetTask(0)->RemainingDuration += 5;
  EXPECT_EQ(plan.OnPlanDataChanged(0, app->Context().IsTimeAnalysisSuspended()), 0);
  EXPECT_EQ(plan.GetTask(0)->Finish, finish);
  EXPECT_TRUE(Enabled(33051));
  ASSERT_TRUE(app->Router().Execute(33051));
  EXPECT_GT(plan.GetTask(0)->Finish, finish);
  EXPECT_FALSE(Enabled(33051));
  app->Context().options.analysis = false;
  bool listed = false;
  for (QAction* popup : app->MainFrame()->menuBar()->actions()) {
    if (popup->text() == "&Plan" && popup->menu() != nullptr)
      for (QAction* action : popup->menu()->actions())
        listed = listed || action->text() == "&Analyse\tF9";
  }
  EXPECT_TRUE(listed);
}

TEST_F(PlanCommandTableTest, TheFileAndPlanMenusOfferTheImportLogAndCustomData) {
  ASSERT_TRUE(started);
  OpenPlanWithOneTask();
  // Looks at the entry's text alone: this plan has no import texts, so the entry is listed
  // whatever its state.
  EXPECT_TRUE(MenuTexts(0).contains("&Import Log..."));
  bool found = false;
  for (QAction* popup : app->MainFrame()->menuBar()->actions()) {
    if (popup->text() == "&Plan" && popup->menu() != nullptr)
      for (QAction* action : popup->menu()->actions()) found = found || action->text() == "Show Custom Data...";
  }
  EXPECT_TRUE(found);
}

// On a plan from an older planner's project, File > Mallor > Update Mallor
// Project... and File > Update open "Varendel Mappings" on that project.
TEST_F(PlanCommandTableTest, APlanFromTheOlderPlannerOpensItsMappingsFromItsEntryAndFileUpdate) {
  ASSERT_TRUE(started);
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Update");
  project.AddCalendar({1, 5, "Five day", {68, 68, 68, 68, 68, 0, 0}});
  project.Title(1, "RESP", "Responsible");
  project.CodeLengths({4});
  project.Items(true, {{"NOTE", 'C', 4, "Note"}});
  // The files have to be in the folder before the commands run, since the plan refers to the
  // project by that folder.
  project.Write(folder.path());
  CBrenmoDoc& plan = OpenPlanWithOneTask();
  EXPECT_TRUE(MenuTexts(0).contains("&Update\tF12"));
  // Both stay disabled until the plan's companion values name a source project.
  for (const int id : {33303, 57610}) EXPECT_FALSE(Enabled(id)) << id;
  plan.GetFileCompanion().values.olderPlannerSource = folder.path().string();
  // A recognisable text: finding it in one of the dialog's edit boxes shows that the dialog was
  // filled from this plan.
  plan.GetFileCompanion().values.olderPlannerText = "ABCD";

  for (const int id : {33303, 57610}) {
    ASSERT_TRUE(Enabled(id)) << id;
    // Declared inside the loop, so each command starts with an empty string. If the dialog does
    // not open, the string stays empty and the comparison fails.
    QString shownProject;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shownProject] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->windowTitle() != "Varendel Mappings") return;
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->text() == "ABCD") shownProject = edit->text();
      // Queued, so the dialog is rejected after this handler has returned. Execute waits in the
      // modal dialog until then.
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    // Started before Execute, which does not return while the dialog is open; the ticks arrive
    // through the dialog's own event loop.
    answer.start(20);
    app->Router().Execute(id);
    answer.stop();
    EXPECT_EQ(shownProject, "ABCD") << id;
  }
  // The project read without a message.
  for (const PromptRequest& message : scripted->Messages()) ADD_FAILURE() << message.text;
}

// The cost loading matrix as a user meets it: Plan > "Create Cost Loading
// Matrix" enabled with a plan, and the module's menu action file adding
// "Cost Loading Matrix Help" and "About Cost Loading Matrix" at the bottom of
// the Help menu, bound to 36025 and 36026.
TEST_F(PlanCommandTableTest, ThePlanAndHelpMenusOfferTheCostLoadingMatrixItsHelpAndItsAboutBox) {
  ASSERT_TRUE(started);
  const std::filesystem::path modules = programFolder.path() / "Modules";
  std::filesystem::create_directories(modules);
  std::filesystem::copy_file(BuildProgramFolder() / "Modules" / "CostLoader.menu", modules / "CostLoader.menu");
  // The reload has to follow the copy, or the entries of the menu file would not be picked up.
  app->Router().Execute(cmd::kReloadMenuActions);
  OpenPlanWithOneTask();
  // Each opening lays out the menu anew: what a user sees once it is open.
  const auto open = [this](const QString& menuTitle) {
    QList<QAction*> shown;
    for (QAction* top : app->MainFrame()->menuBar()->actions()) {
      if (top->text() != menuTitle || top->menu() == nullptr) continue;
      // Emitted by hand, so the menu is laid out as for a user without being shown on screen. A
      // title that is not in the menu bar yields an empty list, and the searches below then give
      // -1.
      emit top->menu()->aboutToShow();
      for (QAction* action : top->menu()->actions())
        if (action->isVisible()) shown << action;
    }
    return shown;
  };
  const auto find = [](const QList<QAction*>& shown, const QString& text) {
    for (int i = 0; i < shown.size(); ++i)
      if (shown[i]->text() == text) return i;
    return -1;
  };
  const QList<QAction*> plan = open("&Plan");
  const int create = find(plan, "Create Cost Loading Matrix");
  // Asserted, not merely expected, because the index is used on the next line and -1 would be out
  // of range.
  ASSERT_GE(create, 0);
  EXPECT_TRUE(plan[create]->isEnabled());
  const QList<QAction*> help = open("&Help");
  const int helpPage = find(help, "Cost Loading Matrix Help");
  const int about = find(help, "About Cost Loading Matrix");
  ASSERT_GE(helpPage, 0);
  // Positions count visible actions, separators included, so consecutive numbers mean that nothing
  // visible stands between the two entries.
  EXPECT_EQ(about, helpPage + 1) << "in the file's order";
  EXPECT_EQ(about, help.size() - 1) << "at the bottom";
  EXPECT_TRUE(help[helpPage]->isEnabled());
  EXPECT_TRUE(help[about]->isEnabled());
  // The router is asked as well as the menu actions, which ties the two entries' command numbers
  // to an enabled state of their own.
  EXPECT_TRUE(Enabled(36025));
  EXPECT_TRUE(Enabled(36026));
}

}  // namespace
}  // namespace quel
