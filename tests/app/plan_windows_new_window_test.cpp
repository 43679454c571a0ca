// Several windows on one plan: Window > New Window, the numbered captions,
// a sheet renamed in any window, and closing one window or the last.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/brenmo_app.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "views/common/view_base.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

namespace cmd = quel::commands;

class NewWindowTest : public StartedProgramTest {
 protected:
  NewWindowTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    std::filesystem::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
    app->Context().SetPrompt(prompt);
  }
  // A new plan in one window, made active, unmodified.
  CBrenmoDoc& NewPlan() {
    app->Router().Execute(cmd::kFileNewFromTemplate);
    EXPECT_NE(ActivateOnlyPlanWindow(), nullptr);
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    plan.SetModifiedFlag(false);
    plan.UpdateFrameTitle();
    return plan;
  }
  QStringList Captions() {
    QStringList captions;
    for (QMdiSubWindow* window : Area().subWindowList()) captions << window->windowTitle();
    return captions;
  }

  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
};

TEST_F(NewWindowTest, NewWindowOpensASecondWindowOnThePlanWithNumberedCaptions) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlan();
  EXPECT_EQ(Captions(), QStringList{"Untitled Plan 1 - Default Gantt"});
  EXPECT_TRUE(app->Router().QueryState(cmd::kWindowNew).enabled);
  app->Router().Execute(cmd::kWindowNew);

  ASSERT_EQ(Area().subWindowList().size(), 2);
  EXPECT_EQ(app->Plans()->Plans().size(), 1u);
  EXPECT_TRUE(plan.IsModified());
  EXPECT_EQ(Captions(), (QStringList{"Untitled Plan 1:1 - Default Gantt*", "Untitled Plan 1:2 - Default Gantt*"}));
  // The new window is the active one, with its own sheets and views.
  QMdiSubWindow* second = Area().subWindowList().back();
  EXPECT_EQ(Area().activeSubWindow(), second);
  auto* tabs = qobject_cast<QTabWidget*>(second->widget());
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Default Gantt 2");
  PlanWorkspaces& windows = *GetPlanWorkspaces(plan);
  ASSERT_EQ(windows.CountWindows(), 2);
  EXPECT_EQ(windows.ActiveWindow(), windows.Window(1));
  EXPECT_EQ(GetActivePlanView(plan), windows.Window(1)->GetFrameActiveView());
  EXPECT_NE(tabs->widget(0)->findChild<BarchartWidget*>(), nullptr);

  // Each caption follows its own window's sheet.
  tabs->setCurrentIndex(1);
  EXPECT_EQ(Captions(), (QStringList{"Untitled Plan 1:1 - Default Gantt*", "Untitled Plan 1:2 - Default Gantt 2*"}));
  // Activating the first window makes it the one the plan's commands use.
  Area().setActiveSubWindow(Area().subWindowList().front());
  EXPECT_EQ(windows.ActiveWindow(), windows.Window(0));
}

TEST_F(NewWindowTest, RenamingASheetInEitherWindowRefreshesThatWindowsCaption) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlan();
  app->Router().Execute(cmd::kWindowNew);
  PlanWorkspaces& windows = *GetPlanWorkspaces(plan);
  for (int index : {1, 0}) {
    const std::string title = "Renamed " + std::to_string(index);
    windows.Window(index)->GetActiveSheet()->SetSheetTitle(title);
    EXPECT_EQ(Area().subWindowList()[index]->windowTitle(),
              QString::fromStdString("Untitled Plan 1:" + std::to_string(index + 1) + " - " + title + "*"));
  }
}

// Both windows show the one plan: a task added shows in the Gantt chart of
// each.
TEST_F(NewWindowTest, AnEditShowsInTheGanttChartsOfBothWindows) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlan();
  app->Router().Execute(cmd::kWindowNew);
  PlanWorkspaces& windows = *GetPlanWorkspaces(plan);
  ASSERT_EQ(windows.CountWindows(), 2);
  std::vector<CViewBase*> charts;
  for (int index = 0; index < 2; ++index) charts.push_back(windows.Window(index)->GetTabWnd(0)->GetPane(0));
  const int rowsBefore = charts[0]->GetTaskList()->GetCount();
  CTask task = plan.GetRecords().GetDefaultTask();
  task.ID = "NEW";
  ASSERT_TRUE(plan.AppendTask(task, false));
  plan.UpdateViewBases(nullptr, kHintGeneral);
  for (CViewBase* chart : charts) EXPECT_EQ(chart->GetTaskList()->GetCount(), rowsBefore + 1);
  EXPECT_EQ(Area().subWindowList().size(), 2);
}

TEST_F(NewWindowTest, ClosingOneOfTwoWindowsKeepsThePlanAndClosingTheLastAsksToSave) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlan();
  app->Router().Execute(cmd::kWindowNew);
  ASSERT_EQ(Area().subWindowList().size(), 2);
  const std::size_t asked = prompt->Messages().size();
  Area().subWindowList().front()->close();
  QApplication::processEvents();
  ASSERT_EQ(Area().subWindowList().size(), 1);
  EXPECT_EQ(prompt->Messages().size(), asked) << "no save question for one of two windows";
  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  EXPECT_EQ(GetPlanWorkspaces(plan)->CountWindows(), 1);
  // The one left is numbered no more; an edit shows in it.
  EXPECT_EQ(Captions(), QStringList{"Untitled Plan 1 - Default Gantt*"});
  EXPECT_EQ(plan.GetViews().size(), 3u);

  // The last window asks; Cancel keeps the plan and its window.
  prompt->Script(PromptResult::Cancel);
  Area().subWindowList().front()->close();
  QApplication::processEvents();
  EXPECT_GT(prompt->Messages().size(), asked);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  // No: the plan closes without being saved.
  prompt->Script(PromptResult::No);
  Area().subWindowList().front()->close();
  QApplication::processEvents();
  EXPECT_TRUE(Area().subWindowList().isEmpty());
  EXPECT_TRUE(app->Plans()->Plans().empty());
}

}  // namespace
}  // namespace quel
