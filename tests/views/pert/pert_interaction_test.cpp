/*
 * Drives the PERT view's mouse handling with scripted presses, moves, releases, double clicks,
 * scrolls and menus on small plans. The fixture feeds canvas points to the interaction, which
 * works on the plan and on one shared view state; each test then reads that state, the plan, its
 * undo history and the calls the view recorded. Boxes must be placed in the layout before the
 * mouse is used, since hits are found from the layout. The plan sees the same view object that the
 * mouse reports to, so undo and redo can be checked against the boxes on screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "model/records/plan_records.h"
#include "platform/commands/command_ids.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/recording_view_host.h"
#include "views/pert/pert_interaction.h"

namespace quel {
namespace {

// The view as the mouse sees it: a plan view with the box counters that
// undo replays, and a host that records what the window was asked.
class ScriptedPertView final : public IDocumentView, public IPertBoxCounters, public RecordingViewHost {
 public:
  explicit ScriptedPertView(PertViewState& state) : state_(state) { clientWidth = 800; }
  void OnUpdate(IDocumentView* /*sender*/, int /*hint*/, const CUpdateHintObject* /*object*/) override {}

  // The counters keep no copy: they read and write the shared state, so a value set through this
  // interface shows up at once in the layout the tests inspect.
  int GetFreeBoxCount() const override { return state_.layout.FreeBoxCount(); }
  void SetFreeBoxCount(int count) override { state_.layout.SetFreeBoxCount(count); }
  int GetLastPlacedTask() const override { return state_.lastPlacedTask; }
  void SetLastPlacedTask(int task) override { state_.lastPlacedTask = task; }

 private:
  PertViewState& state_;
};

// Boxes of 140 x 48 with gaps 66 and 22: the box of cell (c, r) spans
// x 66 + 206c .. 206 + 206c and y 22 + 70r .. 70 + 70r.
class PertInteractionTest : public PertTestPlan {
 protected:
  // The initialisers rely on the order of the members below: the state comes first, then the view
  // that refers to it, then the mouse that takes both. One view object fills two of the mouse's
  // parameters.
  PertInteractionTest() : view(state), mouse(*plan, state, view, view) {
    plan->AddView(&view);
    state.geometry.boxWidth = 140;
    state.geometry.boxHeight = 48;
    state.geometry.gapX = 66;
    state.geometry.gapY = 22;
    state.geometry.unitX = 6;
    state.geometry.unitY = 2;
  }
  // The view is a member here while the plan belongs to the base class, so the plan outlives it.
  // Taking the view off the plan in this body happens while both still exist.
  ~PertInteractionTest() override { plan->RemoveView(&view); }

  // Makes an empty grid for the tasks added so far, so call it after the last Add and before
  // Place.
  void Lay(int columns, int rows) {
    state.layout.Reset(columns, rows, plan->GetTaskCount());
    state.layout.listTaskCount = plan->GetTaskCount();
  }
  // A point 20 units inside the box's left edge at half its height, in the half that stands for
  // the start: cell (1, 0) gives (292, 46).
  static CanvasPoint Left(int column, int row) { return {66 + 206 * column + 20, 22 + 70 * row + 24}; }
  // 120 units into a box 140 wide is past its middle at 70, so this point lies in the half that
  // stands for the finish.
  static CanvasPoint Right(int column, int row) { return {66 + 206 * column + 120, 22 + 70 * row + 24}; }
  void Drag(CanvasPoint from, CanvasPoint to) {
    mouse.OnLButtonDown(from);
    // A small first move, so that the drag is already under way when the pointer reaches its
    // target. From Right(0, 0) at (186, 46) it leads to (216, 51), just outside the source box.
    mouse.OnMouseMove({from.x + 30, from.y + 5});
    mouse.OnMouseMove(to);
    mouse.OnLButtonUp(to);
  }
  // Reads a task's links from its block in the link table, where predecessors come first and
  // successors follow. With FirstLink 4, two predecessors and one successor, only entry 6 is read.
  // Links between parent and child share the block and are left out.
  std::vector<std::pair<std::string, int>> SuccessorsOf(int task) {
    std::vector<std::pair<std::string, int>> links;
    const CTask& record = Task(task);
    for (int i = record.FirstLink + record.PredecessorCount;
         i < record.FirstLink + record.PredecessorCount + record.SuccessorCount; ++i) {
      const CLink& link = *plan->GetLink(i);
      if (!IsHierarchyLinkKind(link.Kind)) links.emplace_back(Task(link.Task).ID, link.Kind);
    }
    return links;
  }
  int UndoCount() const { return plan->GetUndoHistory().GetUndoCount(); }

  PertViewState state;
  ScriptedPertView view;
  PertInteraction mouse;
};

TEST_F(PertInteractionTest, HitsBoxesWithTheirEdgesAndMissesTheGaps) {
  const int a = Add("A");
  const int b = Add("B");
  PlaceInARow(state.layout, {a, b});
  EXPECT_EQ(HitTestPertView(state, {300, 30}).task, b);
  // The second box spans x 272 to 412, and the first ends at 206, so 250 is in the gap between
  // them.
  EXPECT_EQ(HitTestPertView(state, {250, 30}).task, -1);
  // The top left corner, and on the next line the bottom right one at (412, 70): both edges belong
  // to the box.
  EXPECT_EQ(HitTestPertView(state, {272, 22}).task, b);
  EXPECT_EQ(HitTestPertView(state, {412, 70}).task, b);
  state.horizontalPosition = 1;  // half a cell: B's box moves 103 left
  EXPECT_EQ(HitTestPertView(state, {300 - 103, 30}).task, b);
}

// Each flag picks the half of a box: left is the start, right is the finish. The half pressed
// gives the first part of the link kind and the half released on gives the second.
struct DragCase {
  const char* name;
  bool fromRight;
  bool toRight;
  int kind;
};

class PertDragTest : public PertInteractionTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PertDragTest, TheHalvesOfTheTwoBoxesGiveTheKind) {
  const DragCase& c = GetParam();
  const int a = Add("A");
  const int b = Add("B");
  PlaceInARow(state.layout, {a, b});
  Drag(c.fromRight ? Right(0, 0) : Left(0, 0), c.toRight ? Right(1, 0) : Left(1, 0));
  EXPECT_EQ(SuccessorsOf(a), (std::vector<std::pair<std::string, int>>{{"B", c.kind}}));
  // The drop also moves the selection, from the box that was pressed to the one that received the
  // link.
  EXPECT_EQ(state.currentTask, b);
  EXPECT_FALSE(view.captured);
}

INSTANTIATE_TEST_SUITE_P(Cases, PertDragTest,
                         ::testing::Values(DragCase{"RightToLeftIsFinishToStart", true, false, kLinkFinishToStart},
                                           DragCase{"LeftToRightIsStartToFinish", false, true, kLinkStartToFinish},
                                           DragCase{"LeftToLeftIsStartToStart", false, false, kLinkStartToStart},
                                           DragCase{"RightToRightIsFinishToFinish", true, true,
                                                    kLinkFinishToFinish}),
                         [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

TEST_F(PertInteractionTest, ADraggedLinkIsOneUndoStepThatUndoRemoves) {
  const int a = Add("A");
  const int b = Add("B");
  PlaceInARow(state.layout, {a, b});
  const int before = UndoCount();
  Drag(Right(0, 0), Left(1, 0));
  ASSERT_EQ(UndoCount(), before + 1);
  EXPECT_EQ(plan->GetUndoHistory().GetNewestUndo()->GetDescription(), "add link");
  EXPECT_TRUE(plan->IsModified());
  plan->OnUndo();
  EXPECT_TRUE(SuccessorsOf(a).empty());
}

TEST_F(PertInteractionTest, AReleaseOnTheSourceOrOnAMonitorAddsNothing) {
  const int a = Add("A");
  const int monitor = Add("M", kTaskMonitor);
  PlaceInARow(state.layout, {a, monitor});
  const int before = UndoCount();
  // Three drops that must be refused in turn: back on the source box, from a task onto the
  // monitor, and from the monitor onto a task.
  Drag(Right(0, 0), Left(0, 0));
  Drag(Right(0, 0), Left(1, 0));
  Drag(Right(1, 0), Left(0, 0));
  EXPECT_TRUE(SuccessorsOf(a).empty());
  EXPECT_TRUE(SuccessorsOf(monitor).empty());
  EXPECT_EQ(UndoCount(), before);
  EXPECT_EQ(plan->GetTaskCount(), 2);
}

TEST_F(PertInteractionTest, APressAndReleaseWithoutMovingOnlySelects) {
  const int a = Add("A");
  PlaceInARow(state.layout, {a});
  mouse.OnLButtonDown(Right(0, 0));
  // The mouse is captured from the press on, before any move, so a plain release has to give it
  // back as well.
  EXPECT_TRUE(view.captured);
  mouse.OnLButtonUp(Right(0, 0));
  EXPECT_EQ(state.currentTask, a);
  EXPECT_FALSE(view.captured);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(PertInteractionTest, ALoopShowsItsMessageAndTheRestRuns) {
  const int a = Add("A");
  const int b = Add("B");
  // The existing link from A to B makes the drag from B to A close a circle.
  Link(a, b);
  PlaceInARow(state.layout, {a, b});
  // Counted before the drag, so messages shown earlier do not disturb the check for exactly one
  // new message.
  const std::size_t shown = context.Prompt().Shown().size();
  Drag(Right(1, 0), Left(0, 0));
  ASSERT_EQ(context.Prompt().Shown().size(), shown + 1);
  EXPECT_NE(context.Prompt().Shown().back().text.find("will cause a loop"), std::string::npos);
  EXPECT_TRUE(SuccessorsOf(b).empty());
  // The refused link does not stop the handling of the release: the target is still selected and
  // the capture still ends.
  EXPECT_EQ(state.currentTask, a);
  EXPECT_FALSE(view.captured);
}

TEST_F(PertInteractionTest, ADropOnEmptySpaceAddsATaskAndTheLinkIntoIt) {
  const int a = Add("A");
  Lay(3, 2);
  state.layout.Place(a, 0, 0);
  // The point is (508, 132). The box of cell (2, 1) would start at (478, 92), so the drop lies 30
  // to the right and 40 down in a cell that holds no task.
  const CanvasPoint drop{66 + 206 * 2 + 30, 22 + 70 + 40};
  Drag(Right(0, 0), drop);
  ASSERT_EQ(plan->GetTaskCount(), 2);
  const int added = 1;
  EXPECT_EQ(SuccessorsOf(a), (std::vector<std::pair<std::string, int>>{{Task(added).ID, kLinkFinishToStart}}));
  EXPECT_EQ(state.currentTask, added);
  ASSERT_EQ(state.layout.FreeBoxes().size(), 1U);
  // Centred on the drop: half a box higher, in its cell's frame.
  EXPECT_EQ(state.layout.PlaceOf(added).column, 2);
  EXPECT_EQ(state.layout.PlaceOf(added).row, 1);
  EXPECT_EQ(state.layout.FreeBoxes()[0].offsetX, 30);
  // The box top is half of 48 above the drop: 132 - 24 = 108, which is 16 below the cell's own box
  // top at 92.
  EXPECT_EQ(state.layout.FreeBoxes()[0].offsetY, 40 - 24);
  // One step undoes both.
  ASSERT_EQ(UndoCount(), 1);
  plan->OnUndo();
  EXPECT_EQ(plan->GetTaskCount(), 1);
  EXPECT_TRUE(SuccessorsOf(a).empty());
  // Undo has to take the free box away with the task, or the layout would keep a box for a task
  // that is gone.
  EXPECT_TRUE(state.layout.FreeBoxes().empty());
  // Redo brings the task, its link and its box back where it was dropped.
  plan->OnRedo();
  ASSERT_EQ(plan->GetTaskCount(), 2);
  EXPECT_EQ(SuccessorsOf(a), (std::vector<std::pair<std::string, int>>{{Task(added).ID, kLinkFinishToStart}}));
  ASSERT_EQ(state.layout.FreeBoxes().size(), 1U);
  EXPECT_EQ(state.layout.FreeBoxes()[0].offsetX, 30);
}

TEST_F(PertInteractionTest, ADoubleClickOnEmptySpaceAddsAFreelyPlacedTask) {
  const int a = Add("A");
  Lay(2, 1);
  state.layout.Place(a, 0, 0);
  // The point (282, 30) falls where a box in cell (1, 0) would be, but nothing is placed there.
  // The call returns the index of the new task, here 1.
  const int added = mouse.OnLButtonDblClk({66 + 206 + 10, 30});
  ASSERT_EQ(added, 1);
  EXPECT_TRUE(state.layout.IsFreePlaced(added));
  EXPECT_EQ(Task(added).SummaryLevel, 0);
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(state.lastPlacedTask, added);

  EXPECT_EQ(mouse.OnLButtonDblClk(Left(0, 0)), -1);  // a box: its details
  EXPECT_EQ(view.detailsShown, 1);
}

TEST_F(PertInteractionTest, ADoubleClickInsideASummaryFrameAddsAChild) {
  const int summary = Add("S", kTaskSummary);
  const int child = Add("C");
  ASSERT_TRUE(plan->AddParentChildLinks(summary, child));
  Task(child).SummaryLevel = 1;
  Task(summary).SummaryLevel = 0;
  Lay(3, 2);
  // The frame covers columns 0 and 1 and rows 0 and 1. The child fills only cell (1, 1), which
  // leaves cell (0, 1) empty but enclosed.
  state.layout.Place(summary, 0, 0, 2, 2);
  state.layout.Place(child, 1, 1);
  // Empty cell (0, 1) lies inside the frame; (2, 1) outside.
  const int inside = mouse.OnLButtonDblClk({66 + 40, 22 + 70 + 20});
  ASSERT_GE(inside, 0);
  int parent = -1;
  EXPECT_TRUE(Task(inside).GetParentIndex(parent));
  EXPECT_EQ(parent, summary);
  // One level below the summary, whose level was set to 0 above.
  EXPECT_EQ(Task(inside).SummaryLevel, 1);

  const int outside = mouse.OnLButtonDblClk({66 + 412 + 40, 22 + 70 + 20});
  ASSERT_GE(outside, 0);
  EXPECT_FALSE(Task(outside).GetParentIndex(parent));
}

TEST_F(PertInteractionTest, WithNinetyNineFreeBoxesADoubleClickAddsNothing) {
  Lay(1, 1);
  // Fills the free boxes up to their limit. The refusal must come before a task is appended, as
  // the checks below find neither a task nor an undo step.
  for (int i = 0; i < kPertMaxFreeBoxes; ++i) state.layout.AddFreeBox({0, 5000, 5000});
  EXPECT_EQ(mouse.OnLButtonDblClk({300, 30}), -1);
  EXPECT_EQ(plan->GetTaskCount(), 0);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(PertInteractionTest, AFullTaskTableAddsNeitherTaskNorUndoStep) {
  CTask task = plan->GetRecords().GetDefaultTask();
  // Each copy of the default task gets its own ID, and the table is filled to its last entry.
  for (int i = 0; i < PlanRecords::kMaxTasks; ++i) {
    task.ID = "T" + std::to_string(i);
    ASSERT_TRUE(plan->AppendTask(task, false));
  }
  Lay(2, 1);
  state.layout.Place(0, 0, 0);
  EXPECT_EQ(mouse.OnLButtonDblClk({66 + 206 + 10, 30}), -1);
  // The second way to add a task, a drop on empty space, must fail as a whole: without the task
  // there is no link, no box and no undo step either.
  Drag(Right(0, 0), {66 + 206 + 10, 30});
  EXPECT_EQ(plan->GetTaskCount(), PlanRecords::kMaxTasks);
  EXPECT_TRUE(state.layout.FreeBoxes().empty());
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_TRUE(SuccessorsOf(0).empty());
}

TEST_F(PertInteractionTest, PageDownStopsAtTwiceTheRowsAndPageRightHasNoBound) {
  Lay(2, 3);
  for (int i = 0; i < 4; ++i) mouse.OnScroll(true, PertScroll::pageForward, 0);
  // The grid has 3 rows, so the vertical position stops at 6 however many pages follow.
  EXPECT_EQ(state.verticalPosition, 6);
  for (int i = 0; i < 4; ++i) mouse.OnScroll(false, PertScroll::pageForward, 0);
  // Four pages end at 20, or 5 positions a page, far past a grid of only 2 columns.
  EXPECT_EQ(state.horizontalPosition, 20);
  EXPECT_EQ(view.scrolls.back(), (std::pair<bool, int>{false, 20}));
}

TEST_F(PertInteractionTest, TheBoxMenuMarksThePlanChangedOnlyAfterACommandChangedIt) {
  const int a = Add("A");
  PlaceInARow(state.layout, {a});
  // Clears the flag after the plan is built, so that a later change can only come from the menu.
  plan->SetModifiedFlag(false);
  std::vector<int> ran;
  bool changes = false;
  // Stands in for the command handler: it notes the command and returns whether the plan was
  // changed. That result, not the mere run of a command, decides if the plan is marked.
  const auto run = [&](int command) {
    ran.push_back(command);
    return changes;
  };
  mouse.OnBoxContextMenu(Left(0, 0), run);  // closed without a command
  ASSERT_EQ(view.menus.size(), 1U);
  EXPECT_EQ(view.menus[0], (std::array<int, 4>{kPertBoxMenu, 1, Left(0, 0).x, Left(0, 0).y}));
  EXPECT_EQ(state.currentTask, a);
  EXPECT_TRUE(ran.empty());
  view.menuCommand = commands::kEditTaskDetails;  // a command that changes nothing
  mouse.OnBoxContextMenu(Left(0, 0), run);
  EXPECT_EQ(ran, std::vector<int>{commands::kEditTaskDetails});
  EXPECT_FALSE(plan->IsModified());
  changes = true;
  mouse.OnBoxContextMenu(Left(0, 0), run);
  EXPECT_TRUE(plan->IsModified());
  mouse.OnBoxContextMenu({5, 5}, run);  // no box: no menu
  // Three right clicks hit the box; the one at (5, 5) lies above and left of the first box at (66,
  // 22) and adds no menu.
  EXPECT_EQ(view.menus.size(), 3U);
}

TEST_F(PertInteractionTest, TheDragCursorShowsTheLinkADropWouldMake) {
  const int a = Add("A");
  const int b = Add("B");
  PlaceInARow(state.layout, {a, b});
  mouse.OnLButtonDown(Right(0, 0));
  mouse.OnMouseMove({Right(0, 0).x + 10, Right(0, 0).y});  // starts the drag
  mouse.OnMouseMove({250, 30});
  mouse.OnMouseMove(Left(1, 0));
  mouse.OnMouseMove(Right(1, 0));
  // One cursor for each of the four moves: still inside A, over the gap, over B's left half and
  // over B's right half. The source half stays the finish throughout, as the press was on A's
  // right.
  EXPECT_EQ(view.cursors, (std::vector<ViewCursor>{ViewCursor::Arrow, ViewCursor::LinkFromFinish,
                                                   ViewCursor::LinkFinishToStart, ViewCursor::LinkFinishToFinish}));
  ASSERT_TRUE(view.rubberLine.has_value());
  // The line starts at the middle of A's right edge, x 66 + 140 and y 22 + 24, not at the point
  // that was pressed.
  EXPECT_EQ(view.rubberLine->first, (CanvasPoint{206, 46}));
  mouse.OnLButtonUp(Right(1, 0));  // a drop that links the boxes ends the line too
  EXPECT_FALSE(view.rubberLine.has_value());
}

}  // namespace
}  // namespace quel
