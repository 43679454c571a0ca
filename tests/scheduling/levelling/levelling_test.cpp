// Resource levelling: what moves and what never moves, tasks that can never
// fit, summaries, repeated runs and the split settings of a task.
#include "scheduling/levelling/resource_levelling.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/scheduling/levelling_split_settings_cases.h"
#include "tests/scheduling/levelling/levelling_test_plan.h"
#include "tests/scheduling/constraint_case_name.h"

namespace quel {

namespace {

// Two tasks on one resource, unlinked and on the seven-day calendar: both
// start on the data date until levelling moves the second in priority order
// where the resource has room for it.
struct TwoTaskCase {
  const char* name;
  double supply;                                // constant supply
  std::vector<std::pair<int, double>> profile;  // or a profile: (day offset, supply)
  int durationA;
  int durationB;
  double amountA;
  double amountB;
  int loadingA;
  int loadingB;
  int startB;  // day offset after levelling; the first task stays on day 0
  // No period asks more of the resource than its supply afterwards, as
  // counted for Normal loads.
  bool withinSupply;
  // The leveller's count of placed tasks at the end, where a case looks at it.
  std::optional<int> placedCount;
};

std::string TwoTaskCaseName(const ::testing::TestParamInfo<TwoTaskCase>& value) { return value.param.name; }
void PrintTo(const TwoTaskCase& value, std::ostream* out) { *out << value.name; }

class TwoTasksOnOneResourceTest : public ::testing::TestWithParam<TwoTaskCase> {};

TEST_P(TwoTasksOnOneResourceTest, SecondTaskMovesOnlyAsFarAsTheResourceNeeds) {
  const TwoTaskCase& c = GetParam();
  LevellingTestPlan p;
  std::vector<std::pair<int, double>> profile;
  for (const auto& [offset, supply] : c.profile) profile.emplace_back(p.Day(offset), supply);
  const int crew = profile.empty() ? p.AddResource(c.supply) : p.AddProfiledResource(profile);
  const int a = p.AddTask(c.durationA);
  const int b = p.AddTask(c.durationB);
  p.Assign(a, crew, c.amountA, c.loadingA);
  p.Assign(b, crew, c.amountB, c.loadingB);
  p.Build();
  ASSERT_EQ(p.Result(a).Start, p.Day(0));
  ASSERT_EQ(p.Result(b).Start, p.Day(0));

  p.Level();

  EXPECT_EQ(p.Result(a).Start, p.Day(0));
  EXPECT_EQ(p.Result(a).NudgeDate, 0);
  EXPECT_EQ(p.Result(b).Start, p.Day(c.startB));
  EXPECT_EQ(p.Result(b).Finish, p.Day(c.startB + c.durationB - 1));
  // A moved task keeps where it was moved to.
  EXPECT_EQ(p.Result(b).NudgeDate, c.startB == 0 ? 0 : p.Day(c.startB));
  EXPECT_TRUE(p.Result(a).ResourceScheduled);
  EXPECT_TRUE(p.Result(b).ResourceScheduled);
  if (c.placedCount) {
    EXPECT_EQ(p.leveller.GetPlacedCount(), *c.placedCount);
  }
  if (c.withinSupply) {
    EXPECT_EQ(p.FirstOverload(crew, p.Day(20)), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoTasksOnOneResourceTest,
    ::testing::Values(
        // Supply 1: the second waits for the first.
        TwoTaskCase{"SecondWaitsForTheFirst", 1.0, {}, 3, 3, 1.0, 1.0, kLoadingNormal, kLoadingNormal, 3, true,
                    std::nullopt},
        // Within the supply both fit side by side.
        TwoTaskCase{"BothWithinTheSupply", 2.0, {}, 3, 5, 1.0, 1.0, kLoadingNormal, kLoadingNormal, 0, true,
                    std::nullopt},
        // Asking for more than the supply ever is: still placed, at the
        // first date where nothing placed overlaps it.
        TwoTaskCase{"AskingMoreThanTheSupply", 2.0, {}, 3, 2, 1.0, 3.0, kLoadingNormal, kLoadingNormal, 3, false, 2},
        // Front and Back loads sit on a task's first and last period: day 0
        // and day 2 are different periods, no conflict.
        TwoTaskCase{"FrontAndBackLoads", 1.0, {}, 3, 3, 1.0, 1.0, kLoadingFront, kLoadingBack, 0, false,
                    std::nullopt},
        // Two Front loads meet on the first day only.
        TwoTaskCase{"TwoFrontLoads", 1.0, {}, 3, 3, 1.0, 1.0, kLoadingFront, kLoadingFront, 1, false,
                    std::nullopt},
        // A profiled supply takes one more task once it rises.
        TwoTaskCase{"ProfiledSupplyRises", 0.0, {{0, 1.0}, {4, 2.0}}, 6, 2, 1.0, 1.0, kLoadingNormal, kLoadingNormal,
                    4, true, std::nullopt}),
    TwoTaskCaseName);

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
                         ::testing::Values(kConstraintMustStartOn, kConstraintMustFinishOn),
                         [](const auto& param) { return ConstraintCaseName(param.param); });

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

// Split settings: never, own settings, plan defaults.
TEST(LevellingTest, SplitSettingsOfATask) {
  LevellingOptions options;
  CTask task;
  ExpectSplitSettingsFollowTheMode(options, task, [&](const CTask& t) {
    return SplitSettings{IsSplitAllowed(options, t), GetMaxSplitsAllowed(options, t),
                         GetMinDurationPerWorkPeriod(options, t), GetMaxDurationPerNonWorkPeriod(options, t)};
  });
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

}  // namespace

}  // namespace quel
