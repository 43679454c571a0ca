// A script's style puts in the running program: the plan's views are
// redrawn once the turn of the event loop that served the puts ends, not
// once per put.
#include <QComboBox>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/automation/qt_automation_host.h"
#include "automation/binding/ghost_task.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/styles/ccom_individual_task_style.h"
#include "document/view_notification.h"
#include "views/barchart/ui/individual_styles_dialog.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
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

// The puts go through the bar part of one task's style object. They must all take effect, yet cost
// the views one redraw in the next turn of the event loop.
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
  // The ghost names the task by its index and the document by reference, so the task must be in
  // the plan before its index is looked up.
  ghost.Init(plan->GetTaskIndexById("A100"), PlanAutomationLink::Of(host, *plan).DocumentRef());
  const Ref<Dispatch> style = CCOMIndividualTaskStyle::Create(host, ghost);
  const Ref<Dispatch> bar(CallMember(*style, "BarStyle", InvokeKind::PropertyGet, {}).value.ObjectValue());
  CountingView view;
  plan->AddView(&view);
  // Events left over from the set-up are handled first, so the count taken next belongs to the
  // puts alone.
  QCoreApplication::processEvents();
  const int before = view.updates;
  // The colours run from 1 to 50, so each put differs from the one before and none can be passed
  // over as unchanged.
  for (int colour = 1; colour <= 50; ++colour)
    ASSERT_EQ(CallMember(*bar, "Color", InvokeKind::PropertyPut, {Variant::I4(colour)}).hr, S_OK);
  // A bar style of 12 is refused with interface error 5001. The refused put falls inside the
  // counted span, so it must not cause an update of its own either.
  EXPECT_EQ(CallMember(*bar, "BarStyle", InvokeKind::PropertyPut, {Variant::I4(12)}).hr, MakeInterfaceError(5001));
  const int during = view.updates;
  // Only the first put's modified mark updated the views.
  EXPECT_LE(during - before, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.updates, during + 1) << "one redraw for the turn";
  // A second turn must add nothing, which shows that the redraw was asked for once and does not
  // repeat itself.
  QCoreApplication::processEvents();
  EXPECT_EQ(view.updates, during + 1);
  // The plan was given the address of this local view, so it is removed before the view ends.
  plan->RemoveView(&view);
  // Delaying the redraw must not delay the values: the last colour put, 50, is the one read back.
  EXPECT_EQ(CallMember(*bar, "Color", InvokeKind::PropertyGet, {}).value, Variant::I4(50));
}


// The Individual Task Style dialog of the program's Gantt chart shows what
// a script set.
TEST_F(AutomationStyleRefreshTest, TheDialogShowsTheScriptsChoices) {
  ASSERT_TRUE(started);
  const std::filesystem::path path = folder.path() / "dialog.plan";
  WritePlan(path);
  CBrenmoDoc* plan = app->OpenDocumentFile(path);
  ASSERT_NE(plan, nullptr);
  CTask task = plan->GetRecords().GetDefaultTask();
  task.ID = "A100";
  ASSERT_TRUE(plan->AppendTask(task, false));
  plan->UpdateViewBases(nullptr, kHintGeneral);
  AutomationHost& host = *app->AutomationHostPort();
  CGhostTask ghost;
  // The index is kept because both the style object and the dialog need it for the same task.
  const int index = plan->GetTaskIndexById("A100");
  ghost.Init(index, PlanAutomationLink::Of(host, *plan).DocumentRef());
  const Ref<Dispatch> style = CCOMIndividualTaskStyle::Create(host, ghost);
  // Each call fetches the part anew. The two puts on TextAttributes thus go through separately
  // fetched objects, and the dialog must still show both.
  const auto part = [&](const char* name) {
    return Ref<Dispatch>(CallMember(*style, name, InvokeKind::PropertyGet, {}).value.ObjectValue());
  };
  const auto put = [](const Ref<Dispatch>& object, const char* member, int value) {
    return CallMember(*object, member, InvokeKind::PropertyPut, {Variant::I4(value)}).hr;
  };
  // Each put sets one choice of a group and leaves its neighbours alone, so the dialog can be
  // checked for the changed choice and for an untouched one beside it.
  ASSERT_EQ(put(style, "Symbol1Field", 16), S_OK);
  ASSERT_EQ(put(part("BarText"), "Right", 2), S_OK);
  ASSERT_EQ(put(part("AboveLine"), "Style", 8), S_OK);
  ASSERT_EQ(put(part("TextAttributes"), "Bold", 1), S_OK);
  ASSERT_EQ(put(part("TextAttributes"), "Show", 3), S_OK);
  QCoreApplication::processEvents();
  PlanWorkspaces* workspaces = GetPlanWorkspaces(*plan);
  ASSERT_NE(workspaces, nullptr);
  // The chart is the first pane of the first tab in the plan's first window. The cast gives null
  // for another kind of view, which the next check catches.
  auto* gantt = dynamic_cast<CViewBarchart*>(workspaces->Window(0)->GetTabWnd(0)->GetPane(0));
  ASSERT_NE(gantt, nullptr);
  // The dialog is built after the puts, since it has to show what the script has already set.
  CIndividualStylesDlg dialog(*gantt, {index});
  dialog.show();
  EXPECT_EQ(dialog.SymbolAt(0)->currentData().toInt(), 16 + 1) << "the symbols' lists hold the id + 1";
  EXPECT_EQ(dialog.BarText(2)->currentData().toInt(), 2);
  // A bar text that no script has set shows -1, while the one set above holds its field number 2.
  EXPECT_EQ(dialog.BarText(0)->currentData().toInt(), -1);
  EXPECT_EQ(dialog.FontChoice(0)->currentIndex(), 1);
  EXPECT_EQ(dialog.FontChoice(1)->currentIndex(), 0);
  EXPECT_EQ(dialog.Show()->currentIndex(), 3);
  EXPECT_EQ(dialog.LineStyle(0)->currentIndex(), 8);
  EXPECT_EQ(dialog.LineStyle(1)->currentIndex(), 0);
  dialog.reject();
}

}  // namespace
}  // namespace quel
