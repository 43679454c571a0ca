// Resource levelling: what moves and what never moves, tasks that can never
// fit, summaries, repeated runs and the split settings of a task.
#include "scheduling/resource_levelling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scheduling/levelling_test_plan.h"

namespace {

// Two tasks of 3 days on one resource of supply 1: the second in priority
// order waits for the first.
TEST(LevellingTest, SecondTaskWaitsForTheFirst) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int a = p.AddTask(3);
  const int b = p.AddTask(3);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Build();
  ASSERT_EQ(p.Result(a).Start, p.Day(0));
  ASSERT_EQ(p.Result(b).Start, p.Day(0));

  p.Level();

  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).Start, p.Day(3));
  EXPECT_EQ(p.Result(b).Finish, p.Day(5));
  EXPECT_EQ(p.Result(b).NudgeDate, p.Day(3));
  EXPECT_EQ(p.Result(a).NudgeDate, 0);
  EXPECT_TRUE(p.Result(a).ResourceScheduled);
  EXPECT_TRUE(p.Result(b).ResourceScheduled);
  EXPECT_EQ(p.FirstOverload(crew, p.Day(20)), -1);
}

// Without a levelled resource nothing moves, and every task is marked.
struct UnlevelledCase {
  const char* name;
  int supplyType;
  bool level;
};

std::string UnlevelledCaseName(const ::testing::TestParamInfo<UnlevelledCase>& value) { return value.param.name; }

class UnlevelledResourceTest : public ::testing::TestWithParam<UnlevelledCase> {};

TEST_P(UnlevelledResourceTest, NothingMovesAndEveryTaskIsMarked) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0, GetParam().level);
  const int a = p.AddTask(3);
  const int b = p.AddTask(2);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Build();
  p.Resource(crew).SupplyType = GetParam().supplyType;

  p.Level();

  for (const int t : {a, b}) {
    EXPECT_EQ(p.Result(t).Start, p.Day(0));
    EXPECT_EQ(p.Result(t).NudgeDate, 0);
    EXPECT_TRUE(p.Result(t).ResourceScheduled);
  }
  EXPECT_EQ(p.leveller.GetCycleCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlevelledResourceTest,
                         ::testing::Values(UnlevelledCase{"InfiniteButLevelled", kSupplyInfinite, true},
                                           UnlevelledCase{"ConstantNotLevelled", kSupplyConstant, false}),
                         UnlevelledCaseName);

// A plan without resources: the run returns at once and marks nothing.
TEST(LevellingTest, PlanWithoutResourcesReturnsAtOnce) {
  LevellingTestPlan p;
  const int a = p.AddTask(3);
  const int b = p.AddTask(3);
  p.Build();
  p.leveller.BeginLevelling();
  EXPECT_FALSE(p.leveller.IsLevellingPrepared());
  EXPECT_EQ(p.leveller.LevelResources(nullptr), 0);
  p.leveller.EndLevelling();
  EXPECT_EQ(p.leveller.GetCycleCount(), 0);
  EXPECT_FALSE(p.Result(a).ResourceScheduled);
  EXPECT_FALSE(p.Result(b).ResourceScheduled);
}

// "Must start on" and "Must finish on" tasks are placed first and never
// delayed, even when they come last in priority: the other task gives way.
class FixedConstraintTest : public ::testing::TestWithParam<int> {};

TEST_P(FixedConstraintTest, ConstrainedTaskIsNeverDelayed) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int free = p.AddTask(4);
  const int fixed = p.AddTask(2);
  p.Assign(free, crew, 1.0);
  p.Assign(fixed, crew, 1.0);
  p.Task(fixed).ConstraintType = GetParam();
  p.Task(fixed).ConstraintDate = GetParam() == kConstraintMustStartOn ? p.Day(1) : p.Day(2);
  // The free task comes first in priority.
  p.Task(fixed).TotalStartFloat = 100;
  p.Build();
  ASSERT_EQ(p.Result(fixed).Start, p.Day(1));

  p.Level();

  EXPECT_EQ(p.Result(fixed).Start, p.Day(1));
  EXPECT_EQ(p.Result(fixed).Finish, p.Day(2));
  EXPECT_EQ(p.Result(fixed).NudgeDate, 0);
  EXPECT_EQ(p.Result(free).Start, p.Day(3));
  EXPECT_EQ(p.FirstOverload(crew, p.Day(20)), -1);
}

INSTANTIATE_TEST_SUITE_P(Constraints, FixedConstraintTest,
                         ::testing::Values(kConstraintMustStartOn, kConstraintMustFinishOn));

// A started task that may not be split stays where it is, and so does the
// task it hangs on; the unstarted task gives way.
TEST(LevellingTest, StartedTaskAndItsPredecessorsStayPut) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int other = p.AddTask(3);
  const int before = p.AddTask(2);
  const int started = p.AddTask(4);
  p.plan.Link(before, started);
  p.Assign(other, crew, 1.0);
  p.Assign(before, crew, 1.0);
  p.Assign(started, crew, 1.0);
  p.Task(started).ActualStart = p.Day(-2);
  p.Task(started).SplitMode = kSplitNever;
  p.Task(before).ActualStart = 0;
  p.Build();
  const int startedFinish = p.Result(started).Finish;
  const int beforeStart = p.Result(before).Start;

  p.Level();

  EXPECT_EQ(p.Result(started).Finish, startedFinish);
  EXPECT_EQ(p.Result(before).Start, beforeStart);
  EXPECT_EQ(p.Result(before).NudgeDate, 0);
  EXPECT_GT(p.Result(other).Start, startedFinish);
}

// A task asking for more than the constant supply ever is gets placed (at
// the first date where nothing placed overlaps it); the run ends.
TEST(LevellingTest, TaskAskingMoreThanTheSupplyIsStillPlaced) {
  LevellingTestPlan p;
  const int crew = p.AddResource(2.0);
  const int small = p.AddTask(3);
  const int big = p.AddTask(2);
  p.Assign(small, crew, 1.0);
  p.Assign(big, crew, 3.0);
  p.Build();

  p.Level();

  EXPECT_TRUE(p.Result(big).ResourceScheduled);
  EXPECT_EQ(p.Result(small).Start, p.Day(0));
  EXPECT_EQ(p.Result(big).Start, p.Day(3));
  EXPECT_EQ(p.leveller.GetPlacedCount(), 2);
}

// Within the supply, both fit side by side and nothing moves.
TEST(LevellingTest, TasksWithinTheSupplyDoNotMove) {
  LevellingTestPlan p;
  const int crew = p.AddResource(2.0);
  const int a = p.AddTask(3);
  const int b = p.AddTask(5);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Build();
  p.Level();
  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).NudgeDate, 0);
}

// Children of a summary are levelled; the summary follows and is marked.
TEST(LevellingTest, SummaryChildrenAreLevelledAndTheSummaryMarked) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int summary = p.AddTask(0, ScheduleTestPlan::kSevenDay, kTaskSummary);
  const int a = p.AddTask(2);
  const int b = p.AddTask(2);
  p.Task(a).SummaryLevel = 1;
  p.Task(b).SummaryLevel = 1;
  p.plan.Parent(summary, a);
  p.plan.Parent(summary, b);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Build();

  p.Level();

  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).Start, p.Day(2));
  EXPECT_EQ(p.Result(summary).Start, p.Day(0));
  EXPECT_EQ(p.Result(summary).Finish, p.Day(3));
  EXPECT_TRUE(p.Result(summary).ResourceScheduled);
}

// Loads reach sub-resources: a crew of two needing a levelled tool each.
TEST(LevellingTest, SubResourcesCarryTheLoad) {
  LevellingTestPlan p;
  const int tool = p.AddResource(2.0);
  const int crew = p.AddResource(0.0, false);
  const int a = p.AddTask(2);
  const int b = p.AddTask(2);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Build();
  // Each unit of the crew needs two tools.
  p.Resource(crew).SupplyType = kSupplyInfinite;
  p.Resource(crew).SubResources.push_back(CSubResourceEntry{p.ResourceIndex(tool), 0, 2.0, kSubResourceConstant, 0});

  p.Level();

  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).Start, p.Day(2));
}

// A run resets its work data: levelling again gives the same plan.
TEST(LevellingTest, RepeatedRunsGiveTheSameResult) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  std::vector<int> tasks;
  for (int i = 0; i < 5; ++i) {
    tasks.push_back(p.AddTask(2 + i % 2));
    p.Assign(tasks.back(), crew, 1.0);
  }
  p.Build();
  p.leveller.BeginLevelling();
  p.leveller.LevelResources(nullptr);
  std::vector<int> first;
  for (const int t : tasks) first.push_back(p.Result(t).Start);
  p.leveller.LevelResources(nullptr);
  p.leveller.EndLevelling();
  for (std::size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(p.Result(tasks[i]).Start, first[i]) << i;
  EXPECT_EQ(p.FirstOverload(crew, p.Day(30)), -1);
}

// Front and Back loads sit on a task's first and last period.
TEST(LevellingTest, FrontAndBackLoadsMeetOnlyWhereTheyLand) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int front = p.AddTask(3);
  const int back = p.AddTask(3);
  p.Assign(front, crew, 1.0, kLoadingFront);
  p.Assign(back, crew, 1.0, kLoadingBack);
  p.Build();
  p.Level();
  // Day 0 and day 2 are different periods: no conflict.
  EXPECT_EQ(p.Result(back).Start, p.Day(0));

  LevellingTestPlan q;
  const int crew2 = q.AddResource(1.0);
  const int f1 = q.AddTask(3);
  const int f2 = q.AddTask(3);
  q.Assign(f1, crew2, 1.0, kLoadingFront);
  q.Assign(f2, crew2, 1.0, kLoadingFront);
  q.Build();
  q.Level();
  EXPECT_EQ(q.Result(f1).Start, q.Day(0));
  EXPECT_EQ(q.Result(f2).Start, q.Day(1));
}

// Split settings: never, own settings, plan defaults.
TEST(LevellingTest, SplitSettingsOfATask) {
  LevellingOptions options;
  options.SplitDefaultAllowed = true;
  options.SplitDefaultMaxSplits = 3;
  options.SplitDefaultMinWork = 4;
  options.SplitDefaultMaxNonWork = 5;
  CTask task;
  task.MaxSplitAllowed = 7;
  task.MinDurationPerWorkPeriod = 8;
  task.MaxDurationPerNonWorkPeriod = 9;
  struct Case {
    int mode;
    bool allowed;
    int maxSplits;
    int minWork;
    int maxNonWork;
  };
  for (const Case& c : {Case{kSplitNever, false, 3, 4, 5}, Case{kSplitTaskSettings, true, 7, 8, 9},
                        Case{kSplitPlanDefault, true, 3, 4, 5}, Case{2, true, 3, 4, 5}}) {
    task.SplitMode = c.mode;
    EXPECT_EQ(IsSplitAllowed(options, task), c.allowed) << c.mode;
    EXPECT_EQ(GetMaxSplitsAllowed(options, task), c.maxSplits) << c.mode;
    EXPECT_EQ(GetMinDurationPerWorkPeriod(options, task), c.minWork) << c.mode;
    EXPECT_EQ(GetMaxDurationPerNonWorkPeriod(options, task), c.maxNonWork) << c.mode;
  }
  options.SplitDefaultAllowed = false;
  task.SplitMode = kSplitPlanDefault;
  EXPECT_FALSE(IsSplitAllowed(options, task));
}

// Splits from the date on go; one spanning it is cut there.
TEST(LevellingTest, RemoveSplitsAfterTrimsEveryTask) {
  LevellingTestPlan p;
  const int a = p.AddTask(10);
  const int b = p.AddTask(10);
  p.plan.AddSplit(a, p.Day(1), p.Day(3));
  p.plan.AddSplit(a, p.Day(5), p.Day(9));
  p.plan.AddSplit(b, p.Day(8), p.Day(10));
  p.Build();
  p.leveller.RemoveSplitsAfter(p.Day(7));
  EXPECT_EQ(p.Splits(a), (std::vector<SplitPair>{{p.Day(1), p.Day(3)}, {p.Day(5), p.Day(7)}}));
  EXPECT_TRUE(p.Splits(b).empty());
}

// Damaged resource data: sub-resources naming each other, a sub-resource
// and an assignment naming no resource. The run ends, levels what it can
// and changes no resource or assignment.
TEST(LevellingTest, DamagedResourceDataIsPassedOver) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int tool = p.AddResource(1.0);
  const int a = p.AddTask(2);
  const int b = p.AddTask(2);
  const int c = p.AddTask(2);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Assign(c, crew, 1.0);
  p.Build();
  p.Resource(crew).SubResources.push_back(CSubResourceEntry{p.ResourceIndex(tool), 0, 1.0, kSubResourceConstant, 0});
  p.Resource(tool).SubResources.push_back(CSubResourceEntry{p.ResourceIndex(crew), 0, 1.0, kSubResourceConstant, 0});
  p.Resource(tool).SubResources.push_back(CSubResourceEntry{999, 0, 1.0, kSubResourceConstant, 0});
  p.plan.records.GetAssignment(p.Result(c).FirstAssignment)->Resource = 999;
  const CResource crewBefore = p.Resource(crew);
  const CResource toolBefore = p.Resource(tool);

  p.Level();

  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).Start, p.Day(2));
  EXPECT_EQ(p.Result(c).Start, p.Day(0));
  EXPECT_TRUE(p.Result(c).ResourceScheduled);
  EXPECT_EQ(p.Resource(crew), crewBefore);
  EXPECT_EQ(p.Resource(tool), toolBefore);
  EXPECT_EQ(p.plan.records.GetAssignment(p.Result(c).FirstAssignment)->Resource, 999);
}

// A profiled supply: the resource takes one more task once its supply
// rises.
TEST(LevellingTest, ProfiledSupplyLetsMoreWorkInWhenItRises) {
  LevellingTestPlan p;
  const int crew = p.AddProfiledResource({{p.Day(0), 1.0}, {p.Day(4), 2.0}});
  const int a = p.AddTask(6);
  const int b = p.AddTask(2);
  p.Assign(a, crew, 1.0);
  p.Assign(b, crew, 1.0);
  p.Build();
  p.Level();
  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(b).Start, p.Day(4));
  EXPECT_EQ(p.FirstOverload(crew, p.Day(20)), -1);
}

}  // namespace
