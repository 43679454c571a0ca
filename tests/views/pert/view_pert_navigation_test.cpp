// The PERT view's current box: arrow keys, the box chosen at paint, Go To,
// bookmarks, deletion, its command table and the layout error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/recording_view_host.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

// Boxes of 140 x 48 on a pitch of 206 x 70; the 800 x 600 area shows three
// whole columns and eight whole rows.
class PertViewNavigationTest : public PertTestPlan {
 protected:
  // The list is not filled here. Tests that work through list positions call List once their tasks
  // exist.
  PertViewNavigationTest() : view(plan.get()) { view.SetHost(&host); }
  ~PertViewNavigationTest() override { view.SetHost(nullptr); }

  void Draw() {
    canvas.Clear();
    view.DrawView(canvas);
  }
  // A hand-made grid after a first paint has measured the boxes.
  void Cells(int columns, int rows, std::initializer_list<std::array<int, 3>> placed) {
    Draw();
    PertLayout& cells = view.MutableState().layout;
    // The places are sized by the plan's task count, so tasks have to be added before this call. A
    // task missing from the braces gets no cell, as H in the tie test below, which receives its
    // place by hand.
    cells.Reset(columns, rows, plan->GetTaskCount());
    for (const auto& [task, column, row] : placed) cells.Place(task, column, row);
  }
  // Links each task to the one before it, so the automatic layout puts T0, T1, T2 and so on in one
  // row, with task i in column i. The expected scroll positions below rest on that.
  std::vector<int> Chain(int length) {
    std::vector<int> tasks;
    for (int i = 0; i < length; ++i) {
      tasks.push_back(Add("T" + std::to_string(i)));
      if (i > 0) Link(tasks[tasks.size() - 2], tasks.back());
    }
    return tasks;
  }
  // The tests build their plans without telling the views: the list
  // takes the plan's tasks as a loaded view does.
  void List() { view.RecalcLayout(); }
  // A reference into the view's state: assigning through it selects a box without scrolling or
  // repainting, which leaves those effects to the call under test.
  int& Current() { return view.MutableState().currentTask; }
  // Gathers the texts of the prompts shown since the test began. The count grows through a test,
  // so a second message is found at index 1.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  CommandState StateOf(int command) {
    CommandState state(command);
    EXPECT_TRUE(view.Commands().RunUpdate(state)) << command;
    return state;
  }

  RecordingViewHost host;
  CViewPERT view;
};

// Both numbers index the array of A, B, C and D built in the test, not the plan's tasks. A case
// whose two numbers are equal expects the key to do nothing.
struct KeyCase {
  const char* name;
  int from;  // index into the tasks A, B, C, D
  PertKey key;
  int to;
};

class PertArrowKeyTest : public PertViewNavigationTest, public ::testing::WithParamInterface<KeyCase> {};

// A (0,0) . B (2,0) / . C (1,1) . / . D (1,2) .
TEST_P(PertArrowKeyTest, MovesToTheNeighbourInTheBandElseTheNearestOnThatSide) {
  const KeyCase& c = GetParam();
  const int a = Add("A");
  const int b = Add("B");
  const int cc = Add("C");
  const int d = Add("D");
  Cells(3, 3, {{a, 0, 0}, {b, 2, 0}, {cc, 1, 1}, {d, 1, 2}});
  const int tasks[] = {a, b, cc, d};
  Current() = tasks[c.from];
  view.OnKeyDown(c.key, false);
  EXPECT_EQ(view.State().currentTask, tasks[c.to]);
}

// Two cases show that the band comes before distance. From A, Right skips the empty cell (1,0) and
// reaches B in its own row, although C is a column nearer. From B, Left passes C in row 1 and
// takes A. Down from A finds column 0 empty below and falls back to C, which is nearer than D.
INSTANTIATE_TEST_SUITE_P(
    Keys, PertArrowKeyTest,
    ::testing::Values(KeyCase{"UpInTheColumn", 3, PertKey::Up, 2},
                      // Nothing in C's band above: A and B are equally near;
                      // the search meets A first.
                      KeyCase{"UpFromTheTopOfAColumnTakesTheNearestAbove", 2, PertKey::Up, 0},
                      KeyCase{"UpWithNothingAboveStays", 0, PertKey::Up, 0},
                      KeyCase{"RightAlongTheRow", 0, PertKey::Right, 1},
                      KeyCase{"DownOutOfTheBandTakesTheNearestBelow", 0, PertKey::Down, 2},
                      KeyCase{"LeftWithNothingLeftStays", 0, PertKey::Left, 0},
                      KeyCase{"LeftAlongTheRowPastTheBandOfTheRowBelow", 1, PertKey::Left, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST_F(PertViewNavigationTest, ABoxPlacedByHandWinsATieWithAGridBox) {
  const int grid = Add("G");
  const int byHand = Add("H");
  const int below = Add("B");
  Cells(2, 2, {{grid, 1, 0}, {below, 1, 1}});
  PertLayout& cells = view.MutableState().layout;
  // H is not put in the grid. Its place holds cell (1,0) with the mark of a free box, and the free
  // box carries zero offsets, so H lies exactly over G. Up from B then finds two boxes at the same
  // distance.
  cells.MutablePlaceOf(byHand) = {1, 0, kPertFreePlaced, 1};
  cells.AddFreeBox({byHand, 0, 0});
  Current() = below;
  view.OnKeyDown(PertKey::Up, false);
  EXPECT_EQ(view.State().currentTask, byHand);
}

TEST_F(PertViewNavigationTest, TheScrollFollowsTheCurrentBoxInStepsOfTwoHalfCells) {
  const std::vector<int> tasks = Chain(8);
  Draw();
  Current() = tasks[0];
  std::vector<int> positions;
  for (int i = 0; i < 5; ++i) {
    view.OnKeyDown(PertKey::Right, false);
    positions.push_back(view.State().horizontalPosition);
  }
  EXPECT_EQ(view.State().currentTask, tasks[5]);
  // Three whole columns fit. T1 and T2 are in view at position 0, so the first two presses do not
  // scroll. T3 needs one column more, which is two half cells, and T4 and T5 add two each. At 6
  // the columns 3 to 5 are shown, with T5 as the last.
  EXPECT_EQ(positions, (std::vector<int>{0, 0, 2, 4, 6}));
  EXPECT_EQ(host.positions[0], 6);
  for (int i = 0; i < 5; ++i) view.OnKeyDown(PertKey::Left, false);
  EXPECT_EQ(view.State().currentTask, tasks[0]);
  EXPECT_EQ(view.State().horizontalPosition, 0);
}

TEST_F(PertViewNavigationTest, APaintWithoutACurrentBoxTakesTheNearestAboveTheMiddle) {
  Add("A");
  Add("B");
  const int c = Add("C");
  Draw();
  // Without links the three boxes stand in column 0, rows 0 to 2, all above the middle of the 600
  // pixel area, so the lowest one, C, is taken.
  EXPECT_EQ(view.State().currentTask, c);
  // An index past the three tasks makes GetCurrentTask return false, yet the same call puts the
  // current task back to the first one.
  Current() = 99;
  int task = -1;
  EXPECT_FALSE(view.GetCurrentTask(&task));
  EXPECT_EQ(view.State().currentTask, 0);
}

TEST_F(PertViewNavigationTest, GoToTaskByIdPutsTheBoxFirstOnTheScreen) {
  const std::vector<int> tasks = Chain(6);
  Add("Loose");
  Draw();
  view.GoToTaskById("T4");
  EXPECT_EQ(view.State().currentTask, tasks[4]);
  // The position is two half cells per column less one, which leaves half a cell in front of the
  // box: 2 * 4 - 1 = 7 for T4. It stops at 0, as for row 0 here. Loose, in column 0 and row 1,
  // gives 0 and 2 * 1 - 1 = 1.
  EXPECT_EQ(view.State().horizontalPosition, 7);
  EXPECT_EQ(view.State().verticalPosition, 0);
  view.GoToTaskById("Loose");
  EXPECT_EQ(view.State().horizontalPosition, 0);
  EXPECT_EQ(view.State().verticalPosition, 1);
  const int before = view.State().currentTask;
  view.GoToTaskById("nothing");
  EXPECT_EQ(view.State().currentTask, before);
}

TEST_F(PertViewNavigationTest, AFilteredOutTaskIsReportedOnlyWhenTheCallerAsks) {
  Add("A");
  Add("B");
  // An appended criterion compares the ID for equality, so setting the selection is enough to
  // leave B alone in the list.
  const int index = view.Filter().AppendCriterion();
  view.Filter().GetCriterion(index).Selection = "B";
  view.RecalcLayout();
  EXPECT_EQ(view.FindVisiblePosition("A", false), -1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(view.FindVisiblePosition("A", true), -1);
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_NE(Messages()[0].find("You cannot go to this task"), std::string::npos);
  EXPECT_EQ(view.FindVisiblePosition("Z", true), -1);
  ASSERT_EQ(Messages().size(), 2U);
  EXPECT_EQ(Messages()[1], "Task does not exist.");
  // The result is a position in the filtered list and not a task index: B is task 1 of the plan
  // but stands at 0.
  EXPECT_EQ(view.FindVisiblePosition("B", true), 0);
}

TEST_F(PertViewNavigationTest, GoToShowsATaskUnderACollapsedSummary) {
  const int child = Add("C");
  const int summary = Add("S", kTaskSummary);
  ASSERT_TRUE(plan->AddParentChildLinks(summary, child));
  List();
  Draw();
  Current() = summary;
  // Collapses the summary. The paint after it is needed, because the command leaves the layout
  // dirty and the child counts as hidden once the chart is laid out.
  view.OnCommand(33041);
  Draw();
  ASSERT_EQ(view.State().layout.PlaceOf(child).rowSpan, kPertHiddenTask);
  ASSERT_TRUE(view.GoToPickedTask("C"));
  EXPECT_EQ(view.State().currentTask, child);
  // No paint stands between the call and this check: GoToPickedTask has already expanded the
  // summary and laid the chart out, as it needs the child's box to scroll to.
  EXPECT_EQ(view.State().layout.PlaceOf(child).rowSpan, 1);
  EXPECT_FALSE(view.GoToPickedTask("missing"));
}

TEST_F(PertViewNavigationTest, BookmarksAreVisitedInListOrderRoundTheEnd) {
  const std::vector<int> tasks = Chain(5);
  List();
  Draw();
  Current() = tasks[1];
  view.OnCommand(33589);
  EXPECT_TRUE(Task(tasks[1]).Bookmark);
  EXPECT_TRUE(plan->IsModified());
  Task(tasks[3]).Bookmark = true;
  // The walk starts at T1 and goes to T3. The next step runs past the end of the list and comes
  // round to T1, and 33586 then leads from T1 to T3 again. T3 in column 3 scrolls to 2 * 3 - 1 =
  // 5.
  view.OnCommand(33587);
  EXPECT_EQ(view.State().currentTask, tasks[3]);
  EXPECT_EQ(view.State().horizontalPosition, 5);
  view.OnCommand(33587);
  EXPECT_EQ(view.State().currentTask, tasks[1]);
  view.OnCommand(33586);
  EXPECT_EQ(view.State().currentTask, tasks[3]);
  view.OnCommand(33585);
  EXPECT_FALSE(Task(tasks[1]).Bookmark);
  EXPECT_FALSE(Task(tasks[3]).Bookmark);
}

TEST_F(PertViewNavigationTest, NextBookmarkWithNoneSetOnlyRepaints) {
  const std::vector<int> tasks = Chain(3);
  Draw();
  Current() = tasks[1];
  const int painted = host.invalidated;
  view.OnCommand(33587);
  EXPECT_EQ(view.State().currentTask, tasks[1]);
  // The search ends where it began, so the current box stays, but one repaint is still asked for.
  EXPECT_EQ(host.invalidated, painted + 1);
}

// The analysis after a deletion lays the chart out at once: the gap of a
// box of the automatic layout closes, boxes placed by hand stay put.
TEST_F(PertViewNavigationTest, DeletingABoxKeepsTheBoxesPlacedByHand) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  List();
  Draw();
  ASSERT_EQ(view.State().layout.TaskAt(0, 2), c);
  // Column 2 is empty, so the two double clicks, in rows 2 and 4, add tasks 3 and 4 as free boxes.
  view.OnLButtonDblClk({66 + 206 * 2 + 70, 22 + 70 * 2 + 24});
  view.OnLButtonDblClk({66 + 206 * 2 + 70, 22 + 70 * 4 + 24});
  ASSERT_EQ(view.State().layout.FreeBoxCount(), 2);
  // Copied by value, because the deletion below changes the list of free boxes. This is the second
  // box, task 4. Once task 3 is gone it must be found as task 3 with the same offset.
  const PertFreeBox kept = view.State().layout.FreeBoxes()[1];

  Current() = kept.task - 1;  // the first box placed by hand
  view.OnKeyDown(PertKey::Delete, true);  // Shift+Del is not Delete
  EXPECT_EQ(plan->GetTaskCount(), 5);
  view.OnKeyDown(PertKey::Delete, false);
  ASSERT_EQ(view.State().layout.FreeBoxCount(), 1);
  EXPECT_EQ(view.State().layout.FreeBoxes()[0].task, kept.task - 1);
  EXPECT_EQ(view.State().layout.FreeBoxes()[0].offsetX, kept.offsetX);
  EXPECT_EQ(view.State().currentTask, kPertNoCurrentTask);

  Current() = b;
  // B is task 1, so C drops from index 2 to 1 and also moves from row 2 to row 1.
  view.OnKeyDown(PertKey::Delete, false);
  EXPECT_EQ(view.State().layout.TaskAt(0, 0), a);
  EXPECT_EQ(view.State().layout.TaskAt(0, 1), c - 1);  // C moved up into the gap
  EXPECT_EQ(view.State().layout.FreeBoxCount(), 1);
}

TEST_F(PertViewNavigationTest, ContractAndExpandLayTheChartOutWithoutModifyingThePlan) {
  const int child = Add("C");
  const int summary = Add("S", kTaskSummary);
  ASSERT_TRUE(plan->AddParentChildLinks(summary, child));
  List();
  Draw();
  // An expanded summary spans its own row and the child's, hence 2. Collapsed it takes one row,
  // and the child keeps a place that is only marked as hidden.
  EXPECT_EQ(view.State().layout.PlaceOf(summary).rowSpan, 2);
  // Building the plan may have set the flag, so it is cleared for the checks below to speak of the
  // commands alone.
  plan->SetModifiedFlag(false);
  Current() = summary;
  view.Commands().RunCommand(33041);
  EXPECT_TRUE(view.IsLayoutDirty());
  EXPECT_FALSE(plan->IsModified());
  Draw();
  EXPECT_EQ(view.State().layout.PlaceOf(summary).rowSpan, 1);
  EXPECT_EQ(view.State().layout.PlaceOf(child).rowSpan, kPertHiddenTask);
  view.Commands().RunCommand(33006);  // collapsed: expands
  Draw();
  EXPECT_EQ(view.State().layout.PlaceOf(summary).rowSpan, 2);
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(PertViewNavigationTest, LayoutNowEmptiesTheUndoListAndForgetsBoxesPlacedByHand) {
  const int a = Add("A");
  Draw();
  // A double click on empty space adds a box placed by hand, with undo.
  view.OnLButtonDblClk({66 + 206 * 2 + 70, 22 + 70 * 2 + 24});
  const int b = plan->GetTaskCount() - 1;
  ASSERT_EQ(view.State().layout.FreeBoxCount(), 1);
  ASSERT_GT(plan->GetUndoHistory().GetUndoCount(), 0);
  // The link gives the automatic layout a place of its own for the new task: column 1, row 0,
  // right after A. Finding it there shows that the free position has been dropped.
  Link(a, b);
  view.Commands().RunCommand(33091);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), 0);
  Draw();
  EXPECT_EQ(view.State().layout.FreeBoxCount(), 0);
  EXPECT_EQ(view.State().layout.TaskAt(1, 0), b);
}

TEST_F(PertViewNavigationTest, TheCommandTableGivesEachCommandItsRule) {
  for (const int always : {33003, 33007, 33008, 33009, 33010, 33001, 33032, 33006})
    EXPECT_TRUE(StateOf(always).enabled) << always;
  for (const int later : {33064, 33023, 57696}) EXPECT_FALSE(StateOf(later).enabled) << later;
  // The logic view's switches wait for the view to be a logic view.
  for (const int logic : {35770, 35805}) EXPECT_FALSE(StateOf(logic).enabled) << logic;
  // The second argument says that an edit is going on, in which state the layout command must be
  // disabled.
  CommandState editing(33091, true);
  ASSERT_TRUE(view.Commands().RunUpdate(editing));
  EXPECT_FALSE(editing.enabled);
  // The kind starts at 1 and runs round 0, 1 and 2, so four presses give 2, 0, 1 and 2 again.
  for (const int expected : {2, 0, 1, 2}) {
    view.Commands().RunCommand(33003);
    EXPECT_EQ(view.Settings().contentsKind, expected);
  }
}

// (rows + 1) x (columns + 1) past 327000 cells: one message, not one a paint.
TEST_F(PertViewNavigationTest, ALayoutPastTheGridShowsItsErrorOnce) {
  // The 600 linked tasks need 600 columns in one row, and the 600 loose ones add a row each, 601
  // in all. That makes 601 x 602 = 361802 cells, past the limit.
  int previous = -1;
  for (int i = 0; i < 600; ++i) {
    const int task = plan->AppendNewTask(false);
    if (previous >= 0) Link(previous, task);
    previous = task;
  }
  for (int i = 0; i < 600; ++i) plan->AppendNewTask(false);
  Draw();
  Draw();
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Precedence Network layout error.");
  // The failed layout also clears the dirty flag. If it stayed set, the second paint would try
  // again and show a second message.
  EXPECT_FALSE(view.IsLayoutDirty());
}

// A link drawn with the mouse in one PERT chart lays out the others.
TEST_F(PertViewNavigationTest, ALinkDrawnInAnotherChartLaysThisOneOutAgain) {
  const int a = Add("A");
  const int b = Add("B");
  RecordingViewHost otherHost;
  otherHost.focused = true;
  CViewPERT other(plan.get());
  other.SetHost(&otherHost);
  Draw();
  canvas.Clear();
  other.DrawView(canvas);
  ASSERT_FALSE(view.IsLayoutDirty());
  Link(a, b);
  // Names the other view as the one the change comes from, so that view keeps its layout while
  // this one is marked dirty.
  plan->UpdateViewTaskLists(&other, a, -1, 7);
  EXPECT_TRUE(view.IsLayoutDirty());
  EXPECT_FALSE(other.IsLayoutDirty());
  Draw();
  EXPECT_EQ(view.State().layout.TaskAt(1, 0), b);
  // Both the view and its host are locals, so the view lets go of the host before they are
  // destroyed.
  other.SetHost(nullptr);
}

// The details box asks the view for its current task while it opens.
class DetailsReadingHost final : public RecordingViewHost {
 public:
  // Runs inside the double click, while the view has the clicked box as its current task. Without
  // a view, or without a current task, seen keeps -1.
  void ShowTaskDetails() override {
    int task = -1;
    if (view != nullptr && view->GetCurrentTask(&task)) seen = task;
  }
  CViewPERT* view = nullptr;
  int seen = -1;
};

TEST_F(PertViewNavigationTest, TheDetailsOfADoubleClickedBoxShowThatBox) {
  const int a = Add("A");
  const int b = Add("B");
  Draw();
  DetailsReadingHost details;
  details.view = &view;
  view.SetHost(&details);
  Current() = a;
  view.OnLButtonDblClk({66 + 70, 22 + 70 + 24});  // B's box in (0, 1)
  EXPECT_EQ(details.seen, b);
  int task = -1;
  EXPECT_TRUE(view.GetCurrentTask(&task));
  // B is current just while the details are open. Afterwards A, the box selected before the double
  // click, is current again.
  EXPECT_EQ(task, a);
  // The details host is a local and the view outlives it, so the fixture's host has to be put back
  // before the test ends.
  view.SetHost(&host);
}

// A link dragged with the mouse in one chart: the other chart lays itself
// out again, the one where it was drawn keeps its boxes.
TEST_F(PertViewNavigationTest, ALinkDraggedInOneChartLaysTheOtherOut) {
  const int a = Add("A");
  const int b = Add("B");
  List();
  RecordingViewHost drawingHost;
  drawingHost.focused = true;
  CViewPERT drawing(plan.get());
  drawing.SetHost(&drawingHost);
  drawing.RecalcLayout();
  canvas.Clear();
  drawing.DrawView(canvas);
  Draw();
  // A's finish side in (0, 0) to B's start side in (0, 1).
  drawing.OnLButtonDown({66 + 120, 22 + 24});
  // The press is 120 pixels into A's 140 pixel box, on its finish side. This move goes below the
  // 48 pixel box and so out of A, and the next one enters B 20 pixels from its left edge, the
  // start side.
  drawing.OnMouseMove({66 + 120, 22 + 50});
  drawing.OnMouseMove({66 + 20, 22 + 70 + 24});
  drawing.OnLButtonUp({66 + 20, 22 + 70 + 24});
  // Guards the checks below: without a stored link neither chart would have a reason to change.
  ASSERT_EQ(Task(a).SuccessorCount, 1);
  EXPECT_TRUE(view.IsLayoutDirty());
  EXPECT_FALSE(drawing.IsLayoutDirty());
  Draw();
  EXPECT_EQ(view.State().layout.TaskAt(1, 0), b);
  drawing.SetHost(nullptr);
}

}  // namespace
}  // namespace quel
