/*
 * Sorts small plans through CSortSpec and CSortEngine and compares the resulting task order with
 * one written out by hand. A test adds tasks, links children to summaries, puts keys into a spec
 * and asks the plan for the sorted ids; the last test calls the engine directly on task indexes.
 * Keys apply in the order they were added, and tasks that tie on all of them stay in source order.
 * Unless a spec turns it off, children are listed under their summary.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "tests/model/sorting/sort_test_plan.h"

namespace quel {
namespace {

using Ids = std::vector<std::string>;

class SortEngineTest : public ::testing::Test {
 protected:
  // Without the summary structure the keys compare all tasks with each other, so a test of key
  // values is not affected by parent links.
  CSortSpec Flat() {
    CSortSpec spec(&plan.fields);
    spec.SetKeepSummaryStructure(false);
    return spec;
  }
  SortTestPlan plan;
};

TEST_F(SortEngineTest, WithoutKeysTheSourceOrderStandsWhateverTheOptions) {
  plan.AddTask("S").TaskType = kTaskSummary;
  plan.AddTask("B").OriginalDuration = 1;
  plan.AddTask("A").OriginalDuration = 2;
  plan.Child("S", "A");
  CSortSpec spec(&plan.fields);
  spec.SetOrderByGroupCode(true);
  spec.SetTraceOrder(true);
  spec.SetCaseSensitive(true);
  // A is a child of S, yet B stays between them: without a key not even the summary structure
  // moves a task.
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"S", "B", "A"}));
}

TEST_F(SortEngineTest, KeepSummaryStructureListsEachSummaryBeforeItsChildrenLongestFirst) {
  for (const auto& [id, duration] : std::vector<std::pair<std::string, int>>{
           {"T1", 3}, {"S1", 10}, {"A", 2}, {"S2", 1}, {"B", 9}, {"C", 5}, {"D", 7}, {"T2", 20}})
    plan.AddTask(id).OriginalDuration = duration;
  plan.Child("S1", "A");
  plan.Child("S1", "S2");
  plan.Child("S2", "B");
  plan.Child("S2", "C");
  plan.Child("S1", "D");
  CSortSpec spec(&plan.fields);
  plan.AddKey(spec, task_field::kOriginalDuration, true);
  // Durations compare only among siblings: T2 20, S1 10, T1 3 at the top, D 7, A 2, S2 1 under S1,
  // and B 9, C 5 under S2. B therefore follows S2 although it is longer than D.
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"T2", "S1", "D", "A", "S2", "B", "C", "T1"}));
  spec.SetKeepSummaryStructure(false);
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"T2", "S1", "B", "D", "C", "T1", "A", "S2"}));
}

TEST_F(SortEngineTest, GroupingWithoutGroupCodesKeepsTheSummaryStructure) {
  plan.AddTask("S").OriginalDuration = 1;
  plan.AddTask("X").OriginalDuration = 5;
  plan.AddTask("A").OriginalDuration = 9;
  plan.Child("S", "A");
  CSortSpec spec(&plan.fields);
  plan.AddKey(spec, task_field::kOriginalDuration, true);
  const Ids outline = plan.SortedIds(spec);
  spec.SetOrderByGroupCode(true);
  EXPECT_EQ(plan.SortedIds(spec), outline);
  // With a group code in the plan the tasks are ordered by group code first.
  plan.Task("A").GroupCode = "a";
  plan.Task("S").GroupCode = "b";
  plan.Task("X").GroupCode = "b";
  // A leaves its summary S because "a" precedes "b"; within "b" the duration key puts X with 5
  // before S with 1.
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"A", "X", "S"}));
}

TEST_F(SortEngineTest, TextKeysFollowCaseModeAndPosition) {
  plan.AddTask("1", "xxBeta");
  plan.AddTask("2", "zzalpha");
  plan.AddTask("3", "yyAlpha");
  plan.AddTask("4", "x");
  CSortSpec spec = Flat();
  plan.AddKey(spec, task_field::kDescription, false, 3);
  // From the third character; "x" has nothing there and sorts first.
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"4", "2", "3", "1"}));
  spec.SetCaseSensitive(true);
  // By character code the compared parts run "", "Alpha", "Beta", "alpha", so task 2 moves from
  // second to last.
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"4", "3", "1", "2"}));
}

TEST_F(SortEngineTest, KeysWithoutValuesLeaveTheOrderToTheOthers) {
  const int trade = plan.AddUserField("Trade", kFieldTypeText);
  plan.AddTask("A").OriginalDuration = 3;
  plan.AddTask("B").OriginalDuration = 1;
  plan.AddTask("C").OriginalDuration = 2;
  plan.SetValue("A", trade, "a");
  plan.SetValue("B", trade, "c");
  plan.SetValue("C", trade, "b");
  CSortSpec spec = Flat();
  plan.AddKey(spec, trade);
  // No task is given a value for this field, so the key ties everywhere and must not disturb its
  // neighbours.
  plan.AddKey(spec, task_field::kDurationMostLikely);
  plan.AddKey(spec, task_field::kOriginalDuration);
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"A", "C", "B"}));
  // The spec still holds the key of the removed field. That key no longer decides anything, and
  // the durations 1, 2, 3 give B, C, A.
  plan.fields.RemoveField(trade);
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"B", "C", "A"}));
}

TEST_F(SortEngineTest, UserFieldsSortByTheirType) {
  const int code = plan.AddUserField("Phase", kFieldTypeCode, {"DESIGN", "BUILD", "TEST"});
  const int number = plan.AddUserField("Weight", kFieldTypeNumber);
  const int integer = plan.AddUserField("Crew", kFieldTypeInteger);
  plan.AddTask("A");
  plan.AddTask("B");
  plan.AddTask("C");
  for (const auto& [id, phase, weight, crew] : std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
           {"A", "TEST", "10.5", "12 men"}, {"B", "DESIGN", "9.75", "x"}, {"C", "BUILD", "-1", "3"}}) {
    plan.SetValue(id, code, phase);
    plan.SetValue(id, number, weight);
    plan.SetValue(id, integer, crew);
  }
  // Each expected order differs from plain text order. Codes follow their list, so DESIGN precedes
  // BUILD; 9.75 is below 10.5 although "1" precedes "9"; "12 men" counts as 12 and follows 3,
  // while "x", which has no number, comes first.
  const std::vector<std::pair<int, Ids>> cases{
      {code, {"B", "C", "A"}}, {number, {"C", "B", "A"}}, {integer, {"B", "C", "A"}}};
  for (const auto& [field, expected] : cases) {
    CSortSpec spec = Flat();
    plan.AddKey(spec, field);
    EXPECT_EQ(plan.SortedIds(spec), expected) << plan.fields.GetField(field).LongName;
  }
}

TEST_F(SortEngineTest, RemainingDurationOfSummariesIsTheirCalculatedDuration) {
  plan.AddTask("S").CalculatedDuration = 1;
  plan.AddTask("A").RemainingDuration = 5;
  plan.Child("S", "A");
  // The 100 must be ignored. S counts with its calculated 1 and precedes A with 5; the flat spec
  // matters, since the summary structure would put S first in any case.
  plan.Task("S").RemainingDuration = 100;
  CSortSpec spec = Flat();
  plan.AddKey(spec, task_field::kRemainingDuration);
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"S", "A"}));
}

TEST_F(SortEngineTest, RealAndIntegerKeysTakeTheirDirection) {
  plan.AddTask("A").BudgetCost = -2.5;
  plan.AddTask("B").BudgetCost = 7.0;
  plan.AddTask("C").BudgetCost = 0.0;
  plan.Task("A").Priority = 2147483647;
  plan.Task("B").Priority = -3;
  plan.Task("C").Priority = 0;
  CSortSpec spec = Flat();
  plan.AddKey(spec, task_field::kBudgetCost, true);
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"B", "C", "A"}));
  CSortSpec byPriority = Flat();
  plan.AddKey(byPriority, 30);
  EXPECT_EQ(plan.SortedIds(byPriority), (Ids{"B", "C", "A"}));
}

TEST_F(SortEngineTest, TraceOrderPutsPredecessorsTracedTaskAndSuccessors) {
  plan.AddTask("A").TraceRole = kTraceSuccessorSide;
  plan.AddTask("B").TraceRole = kTraceTracedTask;
  plan.AddTask("C").TraceRole = kTracePredecessorSide;
  plan.Task("C").OriginalDuration = 1;
  CSortSpec spec(&plan.fields);
  spec.SetTraceOrder(true);
  plan.AddKey(spec, task_field::kOriginalDuration, true);
  // A and B are given no duration, so it is the trace role that puts B before A, against their
  // source order.
  EXPECT_EQ(plan.SortedIds(spec), (Ids{"C", "B", "A"}));
}

TEST_F(SortEngineTest, OutlineLevelsBeyondAnyTableStillKeepTheStructure) {
  plan.AddTask("S").OriginalDuration = 1;
  plan.AddTask("A").OriginalDuration = 2;
  plan.AddTask("B").OriginalDuration = 3;
  plan.Child("S", "A");
  RecalcOutlineLevels(plan.store);
  // Levels as a damaged file may carry them; sorting reads them as they are.
  std::vector<int> source{0, 1, 2};
  // Set after the recalculation so that Sort meets these values. A is still one level below S, and
  // that difference is what marks it as a child.
  plan.Task("S").SummaryLevel = 5000;
  plan.Task("A").SummaryLevel = 5001;
  plan.Task("B").SummaryLevel = 5000;
  CSortSpec spec(&plan.fields);
  plan.AddKey(spec, task_field::kOriginalDuration, true);
  // Filled with -1, which is no task index, so a position left unwritten would fail the
  // comparison.
  std::vector<int> sorted(3, -1);
  CSortEngine::Sort(plan.SortAccess(), spec, sorted, source);
  // B with 3 precedes S with 1, and A stays under S although its 2 is larger.
  EXPECT_EQ(sorted, (std::vector<int>{2, 0, 1}));
}

}  // namespace
}  // namespace quel
