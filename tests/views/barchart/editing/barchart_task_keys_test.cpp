// The Gantt view's keys that act on the plan: Ctrl+arrows nudge the current
// task, the keypad's + and - stretch it, each one undo step; the clipboard
// keys, Delete and Ctrl+I go to their menu commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

// A window that records the commands the view posts.
class TaskKeyHost final : public QuietViewHost {
 public:
  void PostCommand(int id) override { posted.push_back(id); }

  std::vector<int> posted;
};

class BarchartTaskKeys : public ::testing::Test {
 protected:
  // The plan is filled and analysed before the view is made; the tests then take row n to show
  // task n. Filling it must leave no undo step, as the first key press is expected to bring the
  // count to 1.
  BarchartTaskKeys() : plan(context.MakeNewPlan()) {
    context.Context().options.alignTaskBars = false;
    for (int i = 0; i < 3; ++i) {
      const int index = plan->AppendNewTask(false);
      plan->GetTask(index)->RemainingDuration = 5;
    }
    plan->RunTimeAnalysis(0, 0);
    view = std::make_unique<CViewBarchart>(plan.get());
    view->SetHost(&host);
    view->SetTextMeasurer(&measurer);
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
  }
  // Runs before the members are destroyed, so the view lets go of the measurer and the host while
  // both still exist.
  ~BarchartTaskKeys() override {
    view->SetTextMeasurer(nullptr);
    view->SetHost(nullptr);
  }
  CTask& Task(int index) { return *plan->GetTask(index); }
  int UndoCount() const { return plan->GetUndoHistory().GetUndoCount(); }
  // The newest step stands first. front() needs a non-empty list, so the tests check UndoCount()
  // before their first call.
  std::string LastUndo() const { return plan->GetUndoHistory().GetUndoDescriptions().front(); }
  void MakeCurrent(int row) { view->MoveToCell(0, 0, 0, row, false, CellMove::New); }

  // Members are destroyed in reverse order, so the view, declared last, goes before the host, the
  // measurer and the plan it was given pointers to.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  FixedTextMeasurer measurer;
  TaskKeyHost host;
  std::unique_ptr<CViewBarchart> view;
};

// A step is one sub-unit at zoom 1, a day at 2, a week at 3 and four weeks at 4 and 5. With 24
// sub-units a day, zoom 3 gives 7 x 24 = 168 and zoom 4 gives 28 x 24 = 672.
TEST(KeyboardNudgeStep, FollowsTheZoomLevelAndShiftGivesOneSubUnit) {
  struct Case {
    int zoom;
    int perDay;
    bool fine;
    int step;
  };
  for (const Case& c : std::vector<Case>{{1, 24, false, 1},
                                          {2, 24, false, 24},
                                          {3, 24, false, 168},
                                          {3, 24, true, 1},
                                          {4, 24, false, 672},
                                          {5, 1, false, 28},
                                          {2, 1, true, 1}})
    EXPECT_EQ(KeyboardNudgeStep(c.zoom, c.perDay, c.fine), c.step) << c.zoom << " " << c.perDay;
}

TEST_F(BarchartTaskKeys, CtrlRightNudgesTheCurrentTaskAWeekAtZoomThreeAsOneUndoStep) {
  view->Settings().m_zoomLevel = 3;
  MakeCurrent(1);
  const int start = Task(1).Start;
  const int week = 7 * plan->GetSubUnitsPerDay();
  view->OnKeyDown(BarchartKey::Right, false, true);
  EXPECT_EQ(Task(1).Start, start + week);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo(), "nudge right");
  // The current cell stays where it was.
  EXPECT_EQ(view->CurrentRow(), 1);
  EXPECT_EQ(view->CurrentColumn(), 0);

  view->OnKeyDown(BarchartKey::Left, false, true);
  EXPECT_EQ(Task(1).Start, start);
  EXPECT_EQ(LastUndo(), "nudge left");
  // Opposite nudges neither merge nor cancel out: the first undo takes back the left one, giving
  // start + week, and the second the right one.
  plan->OnUndo();
  EXPECT_EQ(Task(1).Start, start + week);
  plan->OnUndo();
  EXPECT_EQ(Task(1).Start, start);
}

TEST_F(BarchartTaskKeys, KeypadPlusAndMinusStretchTheTaskByOneSubUnit) {
  MakeCurrent(0);
  view->OnKeyDown(BarchartKey::KeypadPlus, false, false);
  EXPECT_EQ(Task(0).RemainingDuration, 6);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastUndo(), "increase duration");
  view->OnKeyDown(BarchartKey::KeypadMinus, false, false);
  view->OnKeyDown(BarchartKey::KeypadMinus, false, false);
  EXPECT_EQ(Task(0).RemainingDuration, 4);
  EXPECT_EQ(LastUndo(), "decrease duration");
  // The two minus presses, 6 to 5 to 4, are two steps, so two undos lead back to 6 and leave the
  // earlier plus in place.
  plan->OnUndo();
  plan->OnUndo();
  EXPECT_EQ(Task(0).RemainingDuration, 6);
  // With Shift held the keypad keys do not stretch.
  view->OnKeyDown(BarchartKey::KeypadPlus, true, false);
  EXPECT_EQ(Task(0).RemainingDuration, 6);
}

TEST_F(BarchartTaskKeys, ARefusedStretchOrAKeyOnTheEmptyRowAddsNoUndoStep) {
  // A hammock task refuses both the stretch and the nudge, and a refused key must not leave an
  // empty step behind.
  Task(2).TaskType = kTaskHammock;
  MakeCurrent(2);
  view->OnKeyDown(BarchartKey::KeypadPlus, false, false);
  view->OnKeyDown(BarchartKey::Right, false, true);
  MakeCurrent(3);
  // Row 3 is the empty row below the three tasks. If the move there were not accepted, the keys
  // would act on the hammock again and show nothing about the empty row.
  ASSERT_EQ(view->CurrentRow(), 3);
  view->OnKeyDown(BarchartKey::KeypadPlus, false, false);
  view->OnKeyDown(BarchartKey::Right, false, true);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(view->CurrentRow(), 3);
}

TEST_F(BarchartTaskKeys, TheClipboardKeysDeleteInsertAndCtrlIPostTheirCommands) {
  struct Case {
    BarchartKey key;
    bool shift;
    bool control;
    std::vector<int> posted;
  };
  // Some commands have two keys: Shift+Insert posts the same id as Ctrl+V, Ctrl+Insert as Ctrl+C,
  // Shift+Delete as Ctrl+X and plain Insert as Ctrl+I. C without Ctrl posts nothing.
  const std::vector<Case> cases = {
      {BarchartKey::Insert, true, false, {57637}}, {BarchartKey::Insert, false, true, {57634}},
      {BarchartKey::C, false, true, {57634}},      {BarchartKey::X, false, true, {57635}},
      {BarchartKey::V, false, true, {57637}},      {BarchartKey::Delete, false, false, {33034}},
      {BarchartKey::Delete, true, false, {57635}}, {BarchartKey::I, false, true, {33035}},
      {BarchartKey::C, false, false, {}},          {BarchartKey::Insert, false, false, {33035}},
  };
  for (const Case& c : cases) {
    // The cases share one host, so ids left from an earlier case would spoil the comparison.
    host.posted.clear();
    view->OnKeyDown(c.key, c.shift, c.control);
    EXPECT_EQ(host.posted, c.posted) << static_cast<int>(c.key) << c.shift << c.control;
  }
  EXPECT_EQ(UndoCount(), 0);
}

// Shift itself is passed as false; the repeat argument alone marks it as held. The current cell
// stays in row 0 as the anchor while the selection grows to row 1.
TEST_F(BarchartTaskKeys, TheRepeatValueForAHeldShiftExtendsTheSelection) {
  MakeCurrent(0);
  view->OnKeyDown(BarchartKey::Down, false, false, kKeyRepeatAsShift);
  EXPECT_EQ(view->CurrentRow(), 0);
  EXPECT_EQ(view->Selection().GetSelectedRows(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace quel
