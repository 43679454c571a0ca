// A script's style puts in the running program: the plan's views are
// redrawn once the turn of the event loop that served the puts ends, not
// once per put.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/automation/qt_automation_host.h"
#include "automation/binding/ghost_task.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/styles/ccom_individual_task_style.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/app/started_program_test.h"

namespace quel {
namespace {

// Counts the updates a plan view is told of.
class CountingView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override { ++updates; }
  int updates = 0;
};

using AutomationStyleRefreshTest = StartedProgramTest;

TEST_F(AutomationStyleRefreshTest, ManyPutsRedrawThePlanOnceWhenTheTurnEnds) {
  ASSERT_TRUE(started);
  const std::filesystem::path path = folder.path() / "styled.plan";
  WritePlan(path);
  CBrenmoDoc* plan = app->OpenDocumentFile(path);
  ASSERT_NE(plan, nullptr);
  CTask task = plan->GetRecords().GetDefaultTask();
  task.ID = "A100";
  ASSERT_TRUE(plan->AppendTask(task, false));
  AutomationHost& host = *app->AutomationHostPort();
  CGhostTask ghost;
  ghost.Init(plan->GetTaskIndexById("A100"), PlanAutomationLink::Of(host, *plan).DocumentRef());
  const Ref<Dispatch> style = CCOMIndividualTaskStyle::Create(host, ghost);
  const Ref<Dispatch> bar(CallMember(*style, "BarStyle", InvokeKind::PropertyGet, {}).value.ObjectValue());
  CountingView view;
  plan->AddView(&view);
  QCoreApplication::processEvents();
  const int before = view.updates;
  for (int colour = 1; colour <= 50; ++colour)
    ASSERT_EQ(CallMember(*bar, "Color", InvokeKind::PropertyPut, {Variant::I4(colour)}).hr, S_OK);
  EXPECT_EQ(CallMember(*bar, "BarStyle", InvokeKind::PropertyPut, {Variant::I4(12)}).hr, MakeInterfaceError(5001));
  const int during = view.updates;
  // Only the first put's modified mark updated the views.
  EXPECT_LE(during - before, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.updates, during + 1) << "one redraw for the turn";
  QCoreApplication::processEvents();
  EXPECT_EQ(view.updates, during + 1);
  plan->RemoveView(&view);
  EXPECT_EQ(CallMember(*bar, "Color", InvokeKind::PropertyGet, {}).value, Variant::I4(50));
}

}  // namespace
}  // namespace quel
