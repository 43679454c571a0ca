// The PERT chart's automatic layout on small plans of real shape: the link
// kinds, chains of equal float, summary frames, collapsed and hidden tasks
// and the grid limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "tests/views/pert/pert_test_plan.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_network_layout.h"

namespace quel {
namespace {

// Lays a plan out and looks at the resulting cells. A test adds its tasks and links, fills the
// list of shown tasks, calls Lay and only then reads columns and rows, because the layout object
// does not exist before that.
class PertNetworkLayoutTest : public PertTestPlan {
 protected:
  // Every task of the plan in the list, none hidden.
  void ShowAll() {
    // The lists have one entry for each task, so this must run after the last task is added. Tests
    // that hide tasks clear single entries afterwards.
    const auto count = static_cast<std::size_t>(plan->GetTaskCount());
    listed.shown.assign(count, 1);
    listed.passes.assign(count, 1);
    listed.shiftForHiddenTasks = false;
  }
  int Lay() {
    // Each run gets a new layout object but works with the same grid, so a test may replace the
    // plan and lay out again. The result is 0 on success.
    network = std::make_unique<PertNetworkLayout>(plan->GetRecords(), listed, grid);
    return network->Run();
  }
  int ShowAllAndLay() {
    ShowAll();
    return Lay();
  }
  int Column(int task) const { return network->Task(task).start; }
  int Row(int task) const { return network->Task(task).row; }
  // The children must exist already, so a summary gets a higher index than its children. EXPECT is
  // used because the ASSERT macros return without a value, which a function returning int does not
  // allow.
  int Summary(const std::string& id, std::initializer_list<int> children) {
    const int summary = Add(id, kTaskSummary);
    for (const int child : children) EXPECT_TRUE(plan->AddParentChildLinks(summary, child));
    return summary;
  }

  PertNetworkTasks listed;
  PertNetworkGrid grid;
  std::unique_ptr<PertNetworkLayout> network;
};

TEST_F(PertNetworkLayoutTest, WithoutLinksEveryTaskStandsInColumnZeroInIndexOrder) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  ASSERT_EQ(ShowAllAndLay(), 0);
  EXPECT_EQ(network->ColumnCount(), 1);
  EXPECT_EQ(network->RowCount(), 3);
  EXPECT_EQ(network->CellAt(0, 0), a);
  EXPECT_EQ(network->CellAt(0, 1), b);
  EXPECT_EQ(network->CellAt(0, 2), c);
}

TEST_F(PertNetworkLayoutTest, HiddenTasksWithTheirLinksShownShiftTheShownOnesToColumnOne) {
  Add("A");
  const int b = Add("B");
  const int c = Add("C");
  ShowAll();
  // Index 0 is A. It is neither shown nor counted among the tasks that pass, and together with the
  // shift flag this leaves column 0 empty: B and C stand in column 1.
  listed.shown[0] = listed.passes[0] = 0;
  listed.shiftForHiddenTasks = true;
  ASSERT_EQ(Lay(), 0);
  EXPECT_EQ(network->ColumnCount(), 2);
  EXPECT_EQ(network->CellAt(1, 0), b);
  EXPECT_EQ(network->CellAt(1, 1), c);
  EXPECT_EQ(network->Task(0).height, kPertHiddenTask);
  EXPECT_EQ(network->CellAt(0, 0), kPertCellEmpty);
}

// The expected cell of the successor for one link kind and lag. A row of 1 means that it shares
// column 0 with its predecessor and has to stand below it.
struct LinkCase {
  const char* name;
  int kind;
  int lag;
  int column;  // of the successor; the predecessor stays at (0, 0)
  int row;
};

class PertLinkKindTest : public PertNetworkLayoutTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PertLinkKindTest, TheSuccessorSitsWhereTheLinkPutsIt) {
  const LinkCase& c = GetParam();
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b, c.kind, c.lag);
  ASSERT_EQ(ShowAllAndLay(), 0);
  EXPECT_EQ(network->CellAt(0, 0), a);
  EXPECT_EQ(network->CellAt(c.column, c.row), b);
  EXPECT_EQ(Column(b), c.column);
}

// Only two of these move the successor a column to the right: finish to start, and start to start
// with a lag. A lag on a finish to finish link leaves the start column at 0.
INSTANTIATE_TEST_SUITE_P(Kinds, PertLinkKindTest,
                         ::testing::Values(LinkCase{"FinishToStart", kLinkFinishToStart, 0, 1, 0},
                                           LinkCase{"StartToStart", kLinkStartToStart, 0, 0, 1},
                                           LinkCase{"StartToStartWithLag", kLinkStartToStart, 480, 1, 0},
                                           LinkCase{"FinishToFinish", kLinkFinishToFinish, 0, 0, 1},
                                           LinkCase{"FinishToFinishWithLag", kLinkFinishToFinish, 480, 0, 1},
                                           LinkCase{"StartToFinish", kLinkStartToFinish, 0, 0, 1}),
                         [](const ::testing::TestParamInfo<LinkCase>& param) { return param.param.name; });

TEST_F(PertNetworkLayoutTest, AFinishToFinishLinkMovesOnlyTheSuccessorsFinishColumn) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  Link(a, b);
  Link(b, c, kLinkFinishToFinish, 480);
  ASSERT_EQ(ShowAllAndLay(), 0);
  // B stands in column 1 and the lag adds one more, so C's finish is in column 2 while its start
  // stays in column 0.
  EXPECT_EQ(network->Task(c).earlyFinish, 2);
  EXPECT_EQ(Column(c), 0);
  // Columns are counted up to the last finish, so there are three, although no box starts in
  // column 2.
  EXPECT_EQ(network->ColumnCount(), 3);
}

TEST_F(PertNetworkLayoutTest, TheLongestPathFormsOneRowAndAShorterBranchItsOwnChain) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  const int d = Add("D");
  const int e = Add("E");
  Link(a, b);
  Link(b, c);
  Link(c, d);
  Link(a, e);
  Link(e, d);
  ASSERT_EQ(ShowAllAndLay(), 0);
  // A, B, C and D need four columns, and the way through E only three. The longer way keeps row 0.
  for (const int task : {a, b, c, d}) EXPECT_EQ(Row(task), 0) << task;
  EXPECT_EQ(network->CellAt(3, 0), d);
  // E may stand in column 1 or 2 without moving D, hence a float of one column. It is placed in
  // the earlier one.
  EXPECT_EQ(network->Task(e).columnFloat, 1);
  EXPECT_EQ(network->CellAt(1, 1), e);
  EXPECT_EQ(network->RowCount(), 2);
}

TEST_F(PertNetworkLayoutTest, ASummaryWithShownChildrenIsAFrameAroundThem) {
  const int before = Add("X");
  const int c1 = Add("C1");
  const int c2 = Add("C2");
  const int summary = Summary("S", {c1, c2});
  const int after = Add("Y");
  Link(c1, c2);
  Link(before, summary);
  Link(summary, after);
  ASSERT_EQ(ShowAllAndLay(), 0);
  // X takes column 0, so the frame starts in column 1. It is two wide for the chain C1, C2, and
  // two high: its own row and one row of children.
  const PertNetworkTask& s = network->Task(summary);
  EXPECT_EQ(s.start, 1);
  EXPECT_EQ(s.width, 2);
  EXPECT_EQ(s.height, 2);
  EXPECT_EQ(network->CellAt(s.start, s.row), summary);
  // Only the frame's first cell holds its index. The rest of its top row is marked as covered, so
  // the summary is not met twice when cells are scanned.
  EXPECT_EQ(network->CellAt(2, s.row), kPertCellCovered);
  EXPECT_EQ(network->CellAt(1, s.row + 1), c1);
  EXPECT_EQ(network->CellAt(2, s.row + 1), c2);
  EXPECT_EQ(network->CellAt(0, 0), before);
  // The successor of a summary stands past the whole frame: start 1 plus width 2 gives column 3.
  EXPECT_EQ(Column(after), 3);

  network->CopyTo(layout);
  EXPECT_EQ(layout.PlaceOf(summary).columnSpan, 2);
  EXPECT_EQ(layout.PlaceOf(summary).rowSpan, 2);
  // A cell inside a frame answers with the child that stands there, not with the frame around it.
  EXPECT_EQ(layout.TaskAt(2, s.row + 1), c2);
  EXPECT_EQ(layout.FramedTasks(), std::vector<int>{summary});
}

// Each frame's sub-layout starts on the frame's own first row, whatever
// the frames before it placed in the same columns; the frames then stack.
TEST_F(PertNetworkLayoutTest, SiblingFramesEachLayTheirSubTasksOutFromTheirTopRow) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  const int first = Summary("S1", {a});
  const int second = Summary("S2", {b, c});
  ASSERT_EQ(ShowAllAndLay(), 0);
  // A frame is one row higher than its content: A needs one row, while B and C have no link and
  // need two. The second frame then starts at row 0 + 2, and both together fill 2 + 3 rows.
  EXPECT_EQ(network->Task(first).height, 2);
  EXPECT_EQ(network->Task(second).height, 3);
  EXPECT_EQ(Row(first), 0);
  EXPECT_EQ(Row(a), 1);
  EXPECT_EQ(Row(second), 2);
  EXPECT_EQ(Row(b), 3);
  EXPECT_EQ(Row(c), 4);
  EXPECT_EQ(network->RowCount(), 5);
}

TEST_F(PertNetworkLayoutTest, NestedFramesStackTheirSubLayouts) {
  const int a = Add("A");
  const int b = Add("B");
  const int inner = Summary("Inner", {a, b});
  const int c = Add("C");
  const int outer = Summary("Outer", {inner, c});
  Link(a, b);
  ASSERT_EQ(ShowAllAndLay(), 0);
  const PertNetworkTask& o = network->Task(outer);
  const PertNetworkTask& i = network->Task(inner);
  EXPECT_EQ(network->CellAt(o.start, o.row), outer);
  // The bounds are loose on purpose of the rule: the inner frame must lie below the outer one's
  // top row and end within it, whichever row C takes.
  EXPECT_GT(i.row, o.row);
  EXPECT_LE(i.row + i.height, o.row + o.height);
  EXPECT_EQ(network->CellAt(i.start, i.row), inner);
  EXPECT_EQ(Row(a), i.row + 1);
  EXPECT_EQ(Row(b), i.row + 1);
  EXPECT_EQ(network->CellAt(Column(c), Row(c)), c);
}

TEST_F(PertNetworkLayoutTest, ACollapsedSummaryIsOneBox) {
  const int c1 = Add("C1");
  const int c2 = Add("C2");
  const int summary = Summary("S", {c1, c2});
  const int after = Add("Y");
  Link(summary, after);
  ShowAll();
  // Only the shown entries are cleared. The summary itself stays in the list and, with no shown
  // child, shrinks to a single box that its successor follows directly.
  listed.shown[static_cast<std::size_t>(c1)] = listed.shown[static_cast<std::size_t>(c2)] = 0;
  ASSERT_EQ(Lay(), 0);
  EXPECT_EQ(network->Task(summary).height, 1);
  EXPECT_EQ(network->Task(summary).width, 1);
  EXPECT_EQ(network->CellAt(0, 0), summary);
  EXPECT_EQ(network->CellAt(1, 0), after);
  EXPECT_EQ(network->Task(c1).height, kPertHiddenTask);
  EXPECT_EQ(network->RowCount(), 1);
}

// The children rule alone would start it in column 32000, past any grid.
TEST_F(PertNetworkLayoutTest, ASummaryWithoutChildrenKeepsItsOwnColumn) {
  const int a = Add("A");
  const int empty = Add("S", kTaskSummary);
  Link(a, empty);
  ASSERT_EQ(ShowAllAndLay(), 0);
  // The link from A puts it in column 1, as it would any other task.
  EXPECT_EQ(Column(empty), 1);
  EXPECT_EQ(network->CellAt(1, 0), empty);
}

TEST_F(PertNetworkLayoutTest, AnEmptyListLeavesNoCellsAndNeedsNoGrid) {
  Add("A");
  ShowAll();
  // With no shown task the run still succeeds, and it returns before any cells are allocated.
  listed.shown[0] = 0;
  ASSERT_EQ(Lay(), 0);
  EXPECT_EQ(network->ColumnCount(), 0);
  EXPECT_EQ(network->RowCount(), 0);
  EXPECT_FALSE(grid.IsAllocated());
}

TEST_F(PertNetworkLayoutTest, ALinkBlockOutsideTheLinkTableCountsAsNoLinks) {
  const int a = Add("A");
  const int b = Add("B");
  Link(a, b);
  // Moves A's link block to entry 1048576. A must then be laid out as a task without links, and
  // nothing may be read at that position.
  Task(a).FirstLink = 1 << 20;
  ASSERT_EQ(ShowAllAndLay(), 0);
  EXPECT_EQ(network->CellAt(0, 0), a);
}

// Damaged plans (a logic loop, a hierarchy that loops) still end their
// layout: the loop stops the descent, frames stop nesting within the plan.
TEST_F(PertNetworkLayoutTest, LoopsInADamagedPlanEndTheLayout) {
  const int a = Add("A");
  const int b = Add("B");
  // A link is stored as two halves, one at each end, and this adds both of them directly. A failed
  // ASSERT in here leaves only the lambda, not the test.
  const auto both = [this](int from, int to, int kind) {
    ASSERT_TRUE(plan->AddImportedLinkHalf(from, to, 0, kind, true, 0.0));
    ASSERT_TRUE(plan->AddImportedLinkHalf(to, from, 0, kind, false, 0.0));
  };
  both(a, b, kLinkFinishToStart);
  both(b, a, kLinkFinishToStart);
  ASSERT_TRUE(plan->FinishImportedLinks(false));
  ASSERT_EQ(ShowAllAndLay(), 0);
  EXPECT_GE(network->ColumnCount(), 1);
  EXPECT_EQ(network->CellAt(Column(a), Row(a)), a);
  EXPECT_EQ(network->CellAt(Column(b), Row(b)), b);

  // A new plan starts again with index 0, so the tasks above are gone. S and T are then made
  // parent and child of each other in both directions.
  plan = context.MakeNewPlan();
  const int s = Add("S", kTaskSummary);
  const int t = Add("T", kTaskSummary);
  both(s, t, kLinkParentEntry);
  both(t, s, kLinkChildEntry);
  both(t, s, kLinkParentEntry);
  both(s, t, kLinkChildEntry);
  plan->FinishImportedLinks(false);
  ShowAll();
  listed.passes[static_cast<std::size_t>(s)] = 0;  // S counts as top level
  // Either result will do here; what is tested is that the run comes to an end.
  const int result = Lay();
  EXPECT_TRUE(result == 0 || result == kPertLayoutFailed) << result;
}

// 600 chained columns: (rows + 1) x 601 cells must stay within 327000, so
// 543 rows fit and 544 do not.
TEST_F(PertNetworkLayoutTest, ANetworkPastTheCellLimitFails) {
  struct Case {
    int loose;
    int result;
  };
  // The chain fills row 0 and each loose task adds a row in column 0. With 542 of them there are
  // 543 rows and 544 x 601 = 326944 cells, which fits; one more gives 545 x 601 = 327545, which
  // does not.
  for (const Case c : {Case{542, 0}, Case{543, kPertLayoutFailed}}) {
    plan = context.MakeNewPlan();
    int previous = -1;
    for (int i = 0; i < 600; ++i) {
      const int task = plan->AppendNewTask(false);
      if (previous >= 0) Link(previous, task);
      previous = task;
    }
    for (int i = 0; i < c.loose; ++i) plan->AppendNewTask(false);
    EXPECT_EQ(ShowAllAndLay(), c.result) << c.loose;
    // Holds for the failing case too: the columns are known even when the grid is refused.
    EXPECT_EQ(network->ColumnCount(), 600);
  }
}

}  // namespace
}  // namespace quel
