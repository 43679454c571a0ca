/*
 * Drives a task list through filtering, collapsing, tracing, change notices and storage over a
 * plan of five tasks, four of them nested in one chain. Filter and collapse calls change what the
 * list holds about each task, and the visible rows are then rebuilt from that, so most tests call
 * BuildVisibleRows before reading them. Rows hold task indexes, not IDs; the helpers turn them
 * back into IDs so that expectations stay readable when indexes move.
 */
#include "model/fields/task_field_ids.h"
#include "model/sorting/task_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/model/sorting/sort_test_plan.h"
#include "tests/support/archive_test_support.h"

namespace quel {
namespace {

using Ids = std::vector<std::string>;

// S0 (level 0) > S1 (level 1) > S2 (level 2) > T3 (level 3), and a plain task X.
class TaskListTest : public ::testing::Test {
 protected:
  TaskListTest() {
    for (const char* id : {"S0", "S1", "S2", "T3", "X"}) plan.AddTask(id);
    plan.Child("S0", "S1");
    plan.Child("S1", "S2");
    plan.Child("S2", "T3");
    // The levels follow from the parent links, so they are worked out after the last Child call.
    RecalcOutlineLevels(plan.store);
    list.GetSortSpec().SetKeepSummaryStructure(true);
  }
  int Index(const std::string& id) { return plan.store.GetTaskIndexById(id); }
  Ids Visible() {
    Ids ids;
    for (int r = 0; r < list.GetVisibleCount(); ++r) ids.push_back(plan.store.GetTask(list.GetVisibleTaskAt(r))->ID);
    return ids;
  }
  Ids Listed() {
    Ids ids;
    for (int r = 0; r < list.GetCount(); ++r) ids.push_back(plan.store.GetTask(list.GetTaskAt(r))->ID);
    return ids;
  }

  SortTestPlan plan;
  CTaskList list{plan.Access(), &plan.fields, plan.store};
};

TEST_F(TaskListTest, AFilterRejectingEveryTaskLeavesNothing) {
  list.GetFilter() = plan.One(task_field::kId, 0, "NOSUCH");
  list.ApplyFilter(true);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetVisibleCount(), 0);
}

TEST_F(TaskListTest, ShowParentsBringsInTheWholeChainOtherwiseFlagsAreDropped) {
  list.ApplyFilter(true);
  list.CollapseTask(Index("S2"), true);
  // T3 is hidden here because S2 above it is collapsed. The next filter leaves S2 out, and T3 must
  // not stay hidden under a summary that is no longer listed.
  ASSERT_FALSE(list.IsTaskShown(Index("T3")));
  list.GetFilter() = plan.One(task_field::kId, 0, "T3");
  list.ApplyFilter(true);
  EXPECT_EQ(Listed(), (Ids{"T3"}));
  EXPECT_TRUE(list.IsTaskShown(Index("T3")));
  // T3 alone still matches; S0, S1 and S2 come in as its parents, through all three levels.
  list.GetFilter().SetShowParentTasks(true);
  list.ApplyFilter(true);
  EXPECT_EQ(Listed(), (Ids{"S0", "S1", "S2", "T3"}));
}

TEST_F(TaskListTest, ExpandingAnOuterSummaryKeepsACollapsedInnerOnesChildrenHidden) {
  list.ApplyFilter(true);
  list.CollapseTask(Index("S1"), true);
  list.CollapseTask(Index("S0"), true);
  // S1 was collapsed before S0 and keeps that state, so opening S0 reveals S1 but not S2 or T3.
  list.ExpandTask(Index("S0"), true);
  list.BuildVisibleRows();
  EXPECT_EQ(Visible(), (Ids{"S0", "S1", "X"}));
}

TEST_F(TaskListTest, ExpandOneLevelRevealsOneLevelAtATime) {
  list.ApplyFilter(true);
  list.CollapseAll();
  list.BuildVisibleRows();
  EXPECT_EQ(Visible(), (Ids{"S0", "X"}));
  const std::vector<Ids> steps{{"S0", "S1", "X"}, {"S0", "S1", "S2", "X"}, {"S0", "S1", "S2", "T3", "X"}};
  for (const Ids& expected : steps) {
    list.ExpandOneLevel();
    list.BuildVisibleRows();
    EXPECT_EQ(Visible(), expected);
  }
}

TEST_F(TaskListTest, InsertionBelowACollapsedSummaryGoesToTheEnd) {
  // T3 filtered out: the collapsed S2 stands right above X.
  const std::vector<int> rows{Index("S0"), Index("S1"), Index("S2"), Index("X")};
  list.SetRows(rows, 4, {}, rows);
  list.CollapseTask(Index("S2"), true);
  list.BuildVisibleRows();
  ASSERT_EQ(Visible(), (Ids{"S0", "S1", "S2", "X"}));
  plan.AddTask("N");
  // Row 3 lies directly below the collapsed S2, where a new row could be taken for one of its
  // hidden children. N therefore goes behind X. Row 1, used for M below, follows the open S0 and
  // is taken as given.
  list.UpdateForTaskChange(true, Index("N"), 3, kTaskListInserted);
  EXPECT_EQ(Listed(), (Ids{"S0", "S1", "S2", "X", "N"}));
  plan.AddTask("M");
  list.UpdateForTaskChange(true, Index("M"), 1, kTaskListInserted);
  EXPECT_EQ(Listed(), (Ids{"S0", "M", "S1", "S2", "X", "N"}));
}

TEST_F(TaskListTest, DeletingATaskLowersTheIndexesAboveIt) {
  for (int i = 0; i < 6; ++i) plan.AddTask("K" + std::to_string(i));
  const int k = Index("K0");
  list.SetRows(std::vector<int>{k + 1, k + 5}, 2, {}, std::vector<int>{k + 1, k + 5});
  // K0 is not in the list, so both rows stay, but the tasks behind it each move down by one: k + 1
  // becomes k and k + 5 becomes k + 4.
  list.UpdateForTaskChange(true, k, -1, kTaskListDeleted);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetTaskAt(0), k);
  EXPECT_EQ(list.GetTaskAt(1), k + 4);
}

TEST_F(TaskListTest, ATraceWithoutDepthListsTheTracedTaskOnly) {
  plan.Link("X", "T3");
  list.TraceLogic(Index("T3"), false, 0, 0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(list.IsTaskPassingFilter(Index("T3")));
  // The role is written to the task in the plan, not kept in the list.
  EXPECT_EQ(plan.Task("T3").TraceRole, kTraceTracedTask);
  list.TraceLogic(Index("T3"), true, 1, 0);
  EXPECT_TRUE(list.IsTaskPassingFilter(Index("X")));
  EXPECT_TRUE(list.IsTaskPassingFilter(Index("S0")));
  EXPECT_EQ(plan.Task("X").TraceRole, kTracePredecessorSide);
}

TEST_F(TaskListTest, SizeCountsRowsAndVisibleRows) {
  std::vector<int> rows(100, 0);
  // The count of 40 is passed apart from the vectors, which hold 100 entries each.
  list.SetRows(rows, 40, {}, rows);
  EXPECT_EQ(list.GetSize(), 660);
}

TEST_F(TaskListTest, RenumberingDropsTheTasksRemovedInPlace) {
  list.ApplyFilter(true);
  list.UpdateForTaskChange(true, Index("S2"), -1, kTaskListRemovedInPlace);
  // The map gives the new index for each old one, with -1 for a task that is gone: S2 at 2 drops
  // out, T3 goes from 3 to 2 and X from 4 to 3.
  std::vector<int> map{0, 1, -1, 2, 3};
  list.RenumberTasks(map, 5);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetTaskFlags(2), 0);
  EXPECT_EQ(list.GetTaskAt(3), 3);
}

TEST_F(TaskListTest, AStoredListRoundTripsAndABadOneLoadsEmpty) {
  list.ApplyFilter(true);
  list.CollapseTask(Index("S1"), true);
  list.BuildVisibleRows();
  CArchive out = CArchive::ForStoring();
  CValueArchive values;
  values.Attach(out);
  list.Serialize(values);
  const std::string bytes = out.TakeBuffer();

  PromptedContext prompted;
  const auto load = [&](const std::string& stored) {
    CTaskList loaded(plan.Access(), &plan.fields, plan.store);
    CArchive in = CArchive::ForLoading(stored);
    in.SetContext(&prompted.Context());
    CValueArchive reader;
    reader.Attach(in);
    loaded.Serialize(reader);
    return loaded;
  };
  const CTaskList loaded = load(bytes);
  EXPECT_EQ(loaded.GetCount(), 5);
  // With S1 collapsed, S0, S1 and X are visible, three of the five rows.
  EXPECT_EQ(loaded.GetVisibleCount(), 3);
  EXPECT_TRUE(loaded.IsTaskCollapsed(Index("S1")));
  EXPECT_FALSE(loaded.IsTaskShown(Index("T3")));
  EXPECT_TRUE(prompted.ShownTexts().empty());

  // A count beyond the task count it claims.
  std::vector<std::string> texts;
  CArchive header = CArchive::ForLoading(bytes);
  // Four leading texts are read one by one so that the second can be changed; what remains is
  // copied as raw bytes, which leaves the count as the sole difference.
  for (int i = 0; i < 4; ++i) texts.push_back(header.ReadString());
  texts[1] = "6";
  CArchive bad = CArchive::ForStoring();
  for (const std::string& text : texts) bad.WriteString(text);
  bad.WriteBytes(header.ReadBytes(header.Remaining()));
  const CTaskList refused = load(bad.TakeBuffer());
  EXPECT_EQ(refused.GetCount(), 0);
  // The good load left no message, so this one comes from the refused list.
  EXPECT_EQ(prompted.ShownTexts().size(), 1u);
}

}  // namespace
}  // namespace quel
