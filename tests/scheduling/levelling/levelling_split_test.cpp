// The split search of levelling: suspensions where the resource is taken,
// the limits on splits, gap length and work-run length, started tasks, and
// a search that runs off the end of the axis.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scheduling/levelling/levelling_test_plan.h"

namespace quel {

namespace {

struct SplitCase {
  const char* name;
  int maxSplits;
  int minWork;
  int maxNonWork;
  int start;   // day offsets
  int finish;
  std::vector<std::pair<int, int>> splits;
};

std::string SplitCaseName(const ::testing::TestParamInfo<SplitCase>& value) { return value.param.name; }

class SplitSearchTest : public ::testing::TestWithParam<SplitCase> {};

// Supply 1, taken on days 2-3 and 6-7 by fixed tasks; a six-day task that
// may be split works around them as its limits allow.
TEST_P(SplitSearchTest, TaskWorksAroundTheFixedTasks) {
  const SplitCase& c = GetParam();
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int task = p.AddTask(6);
  const int fixed1 = p.AddTask(2);
  const int fixed2 = p.AddTask(2);
  for (const int f : {fixed1, fixed2}) {
    p.Assign(f, crew, 1.0);
    p.Task(f).ConstraintType = kConstraintMustStartOn;
  }
  p.Task(fixed1).ConstraintDate = p.Day(2);
  p.Task(fixed2).ConstraintDate = p.Day(6);
  p.Assign(task, crew, 1.0);
  p.Task(task).SplitMode = kSplitTaskSettings;
  p.Task(task).MaxSplitAllowed = c.maxSplits;
  p.Task(task).MinDurationPerWorkPeriod = c.minWork;
  p.Task(task).MaxDurationPerNonWorkPeriod = c.maxNonWork;
  p.Build();

  p.Level();

  EXPECT_EQ(p.Result(task).Start, p.Day(c.start));
  EXPECT_EQ(p.Result(task).Finish, p.Day(c.finish));
  std::vector<SplitPair> expected;
  for (const auto& [pause, resume] : c.splits) expected.push_back(SplitPair{p.Day(pause), p.Day(resume)});
  EXPECT_EQ(p.Splits(task), expected);
  EXPECT_EQ(p.Result(fixed1).Start, p.Day(2));
  EXPECT_EQ(p.Result(fixed2).Start, p.Day(6));
  EXPECT_EQ(p.FirstOverload(crew, p.Day(30)), -1);
  EXPECT_TRUE(p.Result(task).ResourceScheduled);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SplitSearchTest,
    ::testing::Values(
        // 0 means unlimited, for splits and for gap periods alike.
        SplitCase{"Unlimited", 0, 0, 0, 0, 9, {{1, 4}, {5, 8}}},
        SplitCase{"TwoSplitsAllowed", 2, 0, 0, 0, 9, {{1, 4}, {5, 8}}},
        // One split: the search starts again at the first gap.
        SplitCase{"OneSplitAllowed", 1, 0, 0, 4, 11, {{5, 8}}},
        // Gap periods are counted over the whole attempt: three allowed.
        SplitCase{"ThreeGapPeriods", 0, 0, 3, 4, 11, {{5, 8}}},
        // Runs of two days are too short: given up, the task waits.
        SplitCase{"MinimumWorkThree", 0, 3, 0, 8, 13, {}}),
    SplitCaseName);

// A started task is suspended from the data date until its resource is
// free again.
TEST(LevellingSplitTest, StartedTaskIsSuspendedFromTheDataDate) {
  LevellingTestPlan p;
  const int crew = p.AddResource(1.0);
  const int task = p.AddTask(3);
  const int fixed = p.AddTask(2);
  p.Assign(task, crew, 1.0);
  p.Assign(fixed, crew, 1.0);
  p.Task(fixed).ConstraintType = kConstraintMustStartOn;
  p.Task(fixed).ConstraintDate = p.Day(0);
  p.Task(task).ActualStart = p.Day(-2);
  p.Task(task).SplitMode = kSplitTaskSettings;
  p.Build();
  ASSERT_EQ(p.Result(task).Finish, p.Day(2));

  p.Level();

  EXPECT_EQ(p.Splits(task), (std::vector<SplitPair>{{p.Day(-1), p.Day(2)}}));
  EXPECT_EQ(p.Result(task).Finish, p.Day(4));
  EXPECT_EQ(p.Result(task).NudgeDate, 0);
  EXPECT_EQ(p.FirstOverload(crew, p.Day(30)), -1);
}

// The resource is gone for good from day 2: the search reaches the end of
// the axis and the task stays at its dates, overloading the resource.
TEST(LevellingSplitTest, SearchRunningOffTheAxisLeavesTheTaskOverloaded) {
  LevellingTestPlan p;
  const int crew = p.AddProfiledResource({{p.Day(0), 1.0}, {p.Day(2), 0.0}});
  const int anchor = p.AddTask(1);
  const int task = p.AddTask(5);
  p.Task(anchor).ConstraintType = kConstraintMustStartOn;
  p.Task(anchor).ConstraintDate = p.Day(0);
  p.Assign(task, crew, 1.0);
  p.Task(task).SplitMode = kSplitTaskSettings;
  p.Build();

  p.Level();

  EXPECT_EQ(p.Result(task).Start, p.Day(0));
  EXPECT_EQ(p.Result(task).NudgeDate, 0);
  EXPECT_TRUE(p.Splits(task).empty());
  EXPECT_TRUE(p.Result(task).ResourceScheduled);
  EXPECT_EQ(p.FirstOverload(crew, p.Day(10)), p.Day(2));
}

}  // namespace

}  // namespace quel
