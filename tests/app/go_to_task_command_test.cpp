/*
 * Runs the go-to-task command on a plan of three tasks in a bar chart, from the id remembered in
 * the profile to the row that becomes current. One test sends the command through the router and
 * answers the real modal picker from a timer; the other calls GoToTask() with a picker function
 * that chooses nothing. OpenGoToTaskPlan() must come before GoToTaskBarchart(), which takes the
 * active pane of the first plan's first window.
 */
#include "app/go_to_task_command.h"

#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/commands/accelerator_table.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/menu_definitions.h"
#include "platform/profile/profile.h"
#include "tests/app/app_test_support.h"
#include "tests/app/started_program_test.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

// A started program with a plan window of a summary "S" over "B", and "C".
class GoToTaskCommandTest : public StartedProgramTest {
 protected:
  GoToTaskCommandTest() {
    // The templates folder and its plan are prepared here because kFileNewFromTemplate, run later
    // by OpenGoToTaskPlan(), starts from a template.
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    std::filesystem::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }

  CBrenmoDoc& OpenGoToTaskPlan() {
    app->Router().Execute(commands::kFileNewFromTemplate);
    QMdiArea& area = *app->MainFrame()->PlanArea();
    area.setActiveSubWindow(area.subWindowList().front());
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    for (const char* id : {"S", "B", "C"}) {
      CTask task;
      task.ID = id;
      // EXPECT is used because an ASSERT returns without a value, which does not compile in a
      // method that returns a reference.
      EXPECT_TRUE(plan.AppendTask(task, false));
    }
    // S, B and C have the indexes 0, 1 and 2, so this puts B under S. The views are told after the
    // type and outline levels are set, so that they see the finished tree.
    EXPECT_TRUE(plan.AttachChildTask(0, 1));
    plan.GetTask(0)->TaskType = kTaskSummary;
    plan.RecalcOutlineLevels();
    plan.UpdateViewBases(nullptr, kHintGeneral);
    return plan;
  }
  CViewBarchart& GoToTaskBarchart() {
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    // The cast to a reference throws std::bad_cast when the active pane is another kind of view,
    // so no null has to be checked.
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(plan)->Window(0)->GetActivePaneView());
  }
};

TEST_F(GoToTaskCommandTest, F5PicksFromTheLastIdAndRevealsATaskUnderACollapsedSummary) {
  ASSERT_TRUE(started);
  EXPECT_EQ(PlanWindowAccelerators().Find("F5"), std::optional<int>(kGoToTaskCommand));
  CBrenmoDoc& plan = OpenGoToTaskPlan();
  CViewBarchart& view = GoToTaskBarchart();
  view.GetTaskList()->CollapseTask(0, true);
  view.RebuildRows();
  ASSERT_LT(view.FindRowOfTask("B", false), 0);
  const int column = view.CurrentColumn();
  // The remembered id differs from the task picked below: the picker must open on C, and finding B
  // in the profile afterwards proves that the choice was written.
  app->GetProfile().WriteProfileString("Edit", "GotoTask", "C");

  bool shown = false;
  // Execute() does not return while the modal picker is open, so the answer is queued first and
  // runs in the picker's event loop. A failed ASSERT leaves just the lambda, which is why shown
  // carries the outcome to the test.
  QTimer::singleShot(0, [&] {
    auto* picker = dynamic_cast<CTaskPickerDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    shown = true;
    EXPECT_EQ(picker->Selector().GetCurrentTaskId(), "C");
    picker->Selector().SelectTask("B");
    picker->accept();
  });
  app->Router().Execute(kGoToTaskCommand);
  ASSERT_TRUE(shown);
  EXPECT_EQ(app->GetProfile().GetProfileString("Edit", "GotoTask"), "B");
  ASSERT_GE(view.FindRowOfTask("B", false), 0);
  // The current row is compared by its task, not by a fixed number, because row numbers change
  // when the collapsed summary opens.
  EXPECT_EQ(view.GetTaskAtRow(view.CurrentRow()), plan.GetTaskIndexById("B"));
  EXPECT_EQ(view.CurrentColumn(), column);
  // The picker keeps its layout in the plan.
  EXPECT_NE(plan.GetPlanTexts().GetPlanData("TASKSELECTORS").find("<GotoTask>"), std::string::npos);
}

TEST_F(GoToTaskCommandTest, CancelLeavesTheViewAndTheProfileAlone) {
  ASSERT_TRUE(started);
  OpenGoToTaskPlan();
  CViewBarchart& view = GoToTaskBarchart();
  const int row = view.CurrentRow();
  // An empty optional is the picker's cancel; GoToTask() then reports false.
  EXPECT_FALSE(GoToTask(view, &app->GetProfile(), [](const std::string&) { return std::nullopt; }));
  EXPECT_EQ(view.CurrentRow(), row);
  EXPECT_EQ(app->GetProfile().GetProfileString("Edit", "GotoTask"), "");
}

}  // namespace
}  // namespace quel
