// The selector's outline: the icon rule, searches and filters that hide
// summaries, ticks kept across searches, and the expand and collapse
// commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/task_select/task_image_rule.h"
#include "document/task_select/task_tree_model.h"
#include "model/filters/filter_criterion.h"
#include "tests/document/task_select/task_select_fixture.h"

namespace quel {
namespace {

// One row of the icon table: a task's type and progress flags, and the image index expected for
// them.
struct TaskImageCase {
  int type;
  bool critical;
  bool started;
  bool finished;
  int image;
};

TEST(TaskImageRule, TypeAndProgressGiveTheIcon) {
  // The rows fit 1 + type + 7 for each step of progress. Type 2 with no flag gives 3, and type 5
  // when finished gives 1 + 5 + 28 = 34. A normal task under way goes from 15 to 22 when critical.
  // Finished outranks the other flags: the last row gives 29 although the task is critical and not
  // marked as started.
  for (const TaskImageCase c : {TaskImageCase{kTaskNormal, true, true, false, 22},
                                TaskImageCase{5, false, true, true, 34},
                                TaskImageCase{2, false, false, false, 3},
                                TaskImageCase{kTaskSummary, true, false, false, 9},
                                TaskImageCase{kTaskNormal, false, true, false, 15},
                                TaskImageCase{kTaskNormal, true, false, true, 29}})
    EXPECT_EQ(TaskImageIndex(c.type, c.critical, c.started, c.finished), c.image) << c.type;
}

using TaskTreeModelTest = TaskSelectFixture;

TEST_F(TaskTreeModelTest, EntirePlanItemHoldsTheTopLevelInTextOrder) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  tree.Populate(true, true, "", nullptr);
  ASSERT_EQ(tree.TopItems().size(), 1u);
  const int plan = tree.TopItems().front();
  // The entire-plan item stands for no task, so its node is -1 and code that looks up a task from
  // an item must check for that.
  EXPECT_EQ(tree.Item(plan).node, -1);
  EXPECT_EQ(tree.ItemImage(plan), kTaskImageEntirePlan);
  EXPECT_TRUE(tree.IsItemBold(plan));
  // Siblings are sorted by item text and not by plan order, in which S1 comes first and A1 last.
  EXPECT_EQ(SelectorChildTexts(tree, plan),
            (std::vector<std::string>{"A1 - One", "A100 - Found it", "S1 - Alpha", "S2 - Second"}));
  EXPECT_EQ(SelectorChildTexts(tree, tree.ItemOfTask(s1)), (std::vector<std::string>{"A11 - Other", "S1A - Middle"}));
  // Populate leaves the plan item current. The index is -1 just as for no task, so only the key
  // tells which of the two it is.
  EXPECT_EQ(tree.GetCurrentKey(), "<EntirePlan>");
  EXPECT_EQ(tree.GetCurrentIndex(), -1);
}

TEST_F(TaskTreeModelTest, SearchPutsAChildUnderTheNearestShownAncestor) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  // "ALPHA" matches S1 and A10, not S1A between them.
  tree.Populate(false, true, "alpha", nullptr);
  EXPECT_EQ(SelectorChildTexts(tree, -1), (std::vector<std::string>{"S1 - Alpha"}));
  // A10's parent S1A is not shown, so A10 moves up to S1 instead of disappearing with its parent.
  EXPECT_EQ(SelectorChildTexts(tree, tree.ItemOfTask(s1)), (std::vector<std::string>{"A10 - Alpha ten"}));
  EXPECT_EQ(tree.ItemOfTask(s1a), -1);
  // No shown ancestor: at the top.
  tree.Populate(false, true, "ten", nullptr);
  EXPECT_EQ(SelectorChildTexts(tree, -1), (std::vector<std::string>{"A10 - Alpha ten"}));
  EXPECT_TRUE(tree.SelectTaskById("A10"));
  EXPECT_EQ(tree.GetCurrentIndex(), a10);
  // Selection finds shown items only. S1 is still in the plan, but the search for "ten" has hidden
  // it.
  EXPECT_FALSE(tree.SelectTaskById("S1"));
}

TEST_F(TaskTreeModelTest, AFilterThatRemovesASummaryKeepsItsChildren) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  const CFilter noS2 = Filter(0, kFilterNotEqual, "S2");
  tree.Populate(false, true, "", &noS2);
  EXPECT_EQ(tree.ItemOfTask(s2), -1);
  ASSERT_GE(tree.ItemOfTask(b1), 0);
  // B1 passes the filter while its only ancestor does not, so it becomes a top item, with parent
  // -1.
  EXPECT_EQ(tree.Item(tree.ItemOfTask(b1)).parent, -1);
}

TEST_F(TaskTreeModelTest, TicksSurviveASearchThatHidesTheItem) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  tree.Populate(false, true, "", nullptr);
  tree.SetCheckById("A10", true);
  // An ID no task has is ignored and must not turn up among the checked IDs later.
  tree.SetCheckById("NOPE", true);
  tree.Populate(false, true, "Bee", nullptr);
  EXPECT_EQ(tree.ItemOfTask(a10), -1);
  tree.Populate(false, true, "", nullptr);
  // Populate builds the items anew, so the item index has to be asked for again. The tick lasts
  // because it belongs to the task and not to the item.
  EXPECT_TRUE(tree.IsItemTicked(tree.ItemOfTask(a10)));
  EXPECT_EQ(tree.GetCheckedIds(), std::vector<std::string>{"A10"});
  tree.ClearChecks();
  EXPECT_TRUE(tree.GetCheckedIds().empty());
}

TEST_F(TaskTreeModelTest, ExpandOneLevelOpensOnlyTheShallowestCollapsedLevel) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  tree.Populate(false, true, "", nullptr);
  // Fully expanded: nothing changes.
  tree.ExpandOneLevel();
  EXPECT_TRUE(tree.GetCollapsedIds().empty());
  tree.CollapseAll();
  // Only items with children count as collapsed, so tasks such as A11 are not listed.
  EXPECT_EQ(tree.GetCollapsedIds(), (std::vector<std::string>{"S1", "S1A", "S2"}));
  // S1 and S2 are the shallowest collapsed items and open together. S1A, one level below, waits
  // for the next call.
  tree.ExpandOneLevel();
  EXPECT_EQ(tree.GetCollapsedIds(), std::vector<std::string>{"S1A"});
  tree.ExpandOneLevel();
  EXPECT_TRUE(tree.GetCollapsedIds().empty());
  // Depth counts from 0 at the top: S1 is 0, S1A is 1 and A10 is 2.
  EXPECT_EQ(tree.GetMaxDepth(), 2);
}

TEST_F(TaskTreeModelTest, CollapsedIdsRoundTripWithTheEntirePlanItem) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  tree.Populate(true, true, "", nullptr);
  tree.SetItemExpanded(tree.TopItems().front(), false);
  tree.SetItemExpanded(tree.ItemOfTask(s2), false);
  const std::vector<std::string> stored = tree.GetCollapsedIds();
  EXPECT_EQ(stored, (std::vector<std::string>{"S2", ""}));
  TaskTreeModel again;
  again.LoadTasks(document.get());
  // Applied before there are any items: the tree keeps the IDs and uses them when Populate builds
  // the items. "GONE" matches no task and has no effect, and S1, which is not listed, stays open.
  again.ApplyCollapsedIds({"S2", "", "GONE"});
  again.Populate(true, true, "", nullptr);
  EXPECT_FALSE(again.IsItemExpanded(again.TopItems().front()));
  EXPECT_FALSE(again.IsItemExpanded(again.ItemOfTask(s2)));
  EXPECT_TRUE(again.IsItemExpanded(again.ItemOfTask(s1)));
}

TEST_F(TaskTreeModelTest, ReloadFollowsARemovedTaskWithoutStaleIndexes) {
  TaskTreeModel tree;
  tree.LoadTasks(document.get());
  // Ticks can be set as soon as the tasks are loaded, before any Populate.
  tree.SetCheckById("A1", true);
  tree.SetCheckById("B1", true);
  // B1 stands before A1 in the plan, so A1's index can change. A tick kept by index across the
  // reload could end up on the wrong task or past the end.
  ASSERT_TRUE(document->DeleteTask(nullptr, b1, false, false, false));
  tree.Reload();
  tree.Populate(false, true, "", nullptr);
  EXPECT_EQ(tree.GetCheckedIds(), std::vector<std::string>{"A1"});
  EXPECT_EQ(tree.TaskCount(), document->GetTaskCount());
  // The task count is one past the last valid index, and Node answers null there instead of
  // reading beyond the end.
  EXPECT_EQ(tree.Node(document->GetTaskCount()), nullptr);
}

}  // namespace
}  // namespace quel
