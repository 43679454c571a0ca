// Total and free floats, "As late as possible", critical marks by float
// thresholds and by the longest path. Data date Monday 3 June 2024.
#include <gtest/gtest.h>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

class FloatTest : public ::testing::Test {
 protected:
  void SetUp() override { plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3); }
  int D(int month, int day) const { return plan.Date(2024, month, day); }
  Plan plan;
};

// A (5 days) then B (3 days); C (2 days) beside them.
TEST_F(FloatTest, ChainAndParallelTask) {
  const int a = plan.AddTask(5);
  const int b = plan.AddTask(3);
  const int c = plan.AddTask(2);
  plan.Link(a, b);
  plan.Run();
  // A finishes on its late finish: no float, critical.
  EXPECT_EQ(plan.Result(a).LateFinish, plan.Result(a).Finish);
  EXPECT_EQ(plan.Result(a).TotalFloat, 0);
  EXPECT_EQ(plan.Result(a).TotalStartFloat, 0);
  EXPECT_EQ(plan.Work(a).Critical, 1);
  EXPECT_TRUE(plan.Result(b).Critical);
  // C: Wednesday 5 to Wednesday 12 June is six working days; with no
  // successors its free floats equal its total floats.
  EXPECT_EQ(plan.Result(c).TotalFloat, 6);
  EXPECT_EQ(plan.Result(c).TotalStartFloat, 6);
  EXPECT_EQ(plan.Result(c).FreeFloat, 6);
  EXPECT_EQ(plan.Result(c).FreeStartFloat, 6);
  EXPECT_FALSE(plan.Result(c).Critical);
  EXPECT_EQ(plan.Result(c).LateStart, D(6, 11));
  EXPECT_EQ(plan.Result(a).CalculatedDuration, 5);
  EXPECT_EQ(plan.analysis.GetPlanFinish(), D(6, 12));
}

// Free float: what a task can slip without moving its successors.
TEST_F(FloatTest, FreeFloatLimitedBySuccessor) {
  const int a = plan.AddTask(3);  // Monday to Wednesday
  const int b = plan.AddTask(5);  // Monday to Friday
  const int c = plan.AddTask(1);
  const int d = plan.AddTask(10);  // runs to Friday 14 June
  plan.Link(a, c);
  plan.Link(b, c);
  plan.Run();
  EXPECT_EQ(plan.Result(a).FreeFloat, 2);  // Thursday, Friday
  // C can slip to Friday 14 June, and A with it.
  EXPECT_EQ(plan.Result(a).TotalFloat, 6);
  EXPECT_EQ(plan.Result(c).FreeFloat, 4);
  EXPECT_EQ(plan.Result(b).FreeFloat, 0);
  EXPECT_EQ(plan.Result(b).TotalFloat, 4);
  EXPECT_EQ(plan.Result(d).TotalFloat, 0);
}

// A successor link bounds the free floats at the successor's scheduled
// date less the lag: a lag without calendar counts every day, the weekend
// too, one on a calendar its working days. X works Monday 3 and Tuesday 4
// June; its successor is held to Monday 17 to Wednesday 19 June, and a
// task on Friday 28 June leaves X more total float than free float.
struct LagFreeFloatCase {
  const char* name;
  int kind;
  int lag;
  int lagCalendar;  // record code: -1 none, -2 successor, -3 predecessor
  int freeFloat;
  int freeStartFloat;
};

class LagFreeFloatTest : public ::testing::TestWithParam<LagFreeFloatCase> {};

TEST_P(LagFreeFloatTest, SuccessorDateLessTheLag) {
  const LagFreeFloatCase c = GetParam();
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int x = plan.AddTask(2);
  const int s = plan.AddTask(3);
  plan.Task(s).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(s).ConstraintDate = plan.Date(2024, 6, 17);
  const int end = plan.AddTask(1);
  plan.Task(end).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(end).ConstraintDate = plan.Date(2024, 6, 28);
  plan.Link(x, s, c.kind, c.lag, c.lagCalendar);
  ASSERT_EQ(plan.Run(), 0);
  ASSERT_EQ(plan.Result(s).Start, plan.Date(2024, 6, 17));
  EXPECT_EQ(plan.Result(x).FreeFloat, c.freeFloat);
  EXPECT_EQ(plan.Result(x).FreeStartFloat, c.freeStartFloat);
}

INSTANTIATE_TEST_SUITE_P(
    Types, LagFreeFloatTest,
    ::testing::Values(
        // Up to Wednesday 12: six days after Tuesday 4 (without the lag,
        // eight); on the calendar up to Monday 10: four.
        LagFreeFloatCase{"FsLagNoCalendar", kLinkFinishToStart, 4, -1, 6, 6},
        LagFreeFloatCase{"FsLagOnCalendar", kLinkFinishToStart, 4, -2, 4, 4},
        // Start links bound the free start float alone: from Monday 3 up to
        // Saturday 15, nine; up to Thursday 13, eight. The free float stays
        // the total float, to the plan's finish on Friday 28.
        LagFreeFloatCase{"SsLagNoCalendar", kLinkStartToStart, 2, -1, 18, 9},
        LagFreeFloatCase{"SsLagOnCalendar", kLinkStartToStart, 2, -3, 18, 8},
        // Back from Wednesday 19: to Saturday 15, eight; on the calendar to
        // Thursday 13, seven.
        LagFreeFloatCase{"FfLagNoCalendar", kLinkFinishToFinish, 4, -1, 8, 8},
        LagFreeFloatCase{"FfLagOnCalendar", kLinkFinishToFinish, 4, -2, 7, 7}),
    [](const ::testing::TestParamInfo<LagFreeFloatCase>& param) { return std::string(param.param.name); });

// A negative float makes a task very critical.
TEST_F(FloatTest, NegativeFloatIsVeryCritical) {
  const int a = plan.AddTask(5);
  const int b = plan.AddTask(3);  // Monday 10 to Wednesday 12 June
  plan.Link(a, b);
  plan.Task(b).ConstraintType = kConstraintFinishOnOrBefore;
  plan.Task(b).ConstraintDate = D(6, 11);
  plan.Run();
  EXPECT_EQ(plan.Result(b).TotalFloat, -1);
  EXPECT_EQ(plan.Result(a).TotalFloat, -1);
  EXPECT_EQ(plan.Work(b).Critical, 2);
  EXPECT_EQ(plan.Work(a).Critical, 2);
  EXPECT_TRUE(plan.Result(b).Critical);
}

// Thresholds: critical at or below CriticalFloat, very critical strictly
// below VeryCriticalFloat.
TEST_F(FloatTest, CriticalityThresholds) {
  plan.analysis.Settings().CriticalFloat = 6;
  plan.analysis.Settings().VeryCriticalFloat = 1;
  const int a = plan.AddTask(5);
  const int b = plan.AddTask(3);
  const int c = plan.AddTask(2);  // float 6
  const int e = plan.AddTask(1);  // float 7
  plan.Link(a, b);
  plan.Run();
  EXPECT_EQ(plan.Work(a).Critical, 2);
  EXPECT_EQ(plan.Work(c).Critical, 1);
  EXPECT_EQ(plan.Work(e).Critical, 0);
}

// Method 0 judges a started task by its finish float (its start float is
// 0) and a task not yet started by its start float; method 1 always by the
// finish float.
TEST_F(FloatTest, CriticalityMethodStartFloatOrFinishFloat) {
  for (const int method : {0, 1}) {
    SCOPED_TRACE(method);
    Plan p2;
    p2.analysis.Settings().DataDate = p2.Date(2024, 6, 3);
    p2.analysis.Settings().CriticalityMethod = method;
    const int longTask = p2.AddTask(10);
    const int started = p2.AddTask(2);
    p2.Task(started).ActualStart = p2.Date(2024, 5, 30);
    // Start-to-start into the long task: no start float, but its finish
    // may slip to the plan's end.
    const int leading = p2.AddTask(2);
    p2.Link(leading, longTask, kLinkStartToStart);
    p2.Run();
    EXPECT_EQ(p2.Result(started).TotalStartFloat, 0);
    EXPECT_EQ(p2.Result(started).TotalFloat, 8);
    EXPECT_FALSE(p2.Result(started).Critical);
    EXPECT_EQ(p2.Result(leading).TotalStartFloat, 0);
    EXPECT_EQ(p2.Result(leading).TotalFloat, 8);
    EXPECT_EQ(p2.Result(leading).Critical, method == 0);
    EXPECT_TRUE(p2.Result(longTask).Critical);
  }
}

// "As late as possible": a task with three periods of free float moves three
// working periods later, and the passes run again from there.
TEST_F(FloatTest, AsLateAsPossibleUsesItsFreeFloat) {
  const int a = plan.AddTask(5);
  const int b = plan.AddTask(2);
  const int c = plan.AddTask(1);
  plan.Link(a, c);
  plan.Link(b, c);
  plan.Task(b).ConstraintType = kConstraintAsLateAsPossible;
  plan.Run();
  EXPECT_EQ(plan.Result(b).Start, D(6, 6));
  EXPECT_EQ(plan.Result(b).Finish, D(6, 7));
  // Its early dates are those of the plan without the delay.
  EXPECT_EQ(plan.Result(b).EarlyStart, D(6, 3));
  // Delayed, it has used its free float and drives its successor.
  EXPECT_EQ(plan.Result(b).FreeFloat, 0);
  EXPECT_EQ(plan.PredecessorHalf(c, b)->RelativeFloat, 0);
  EXPECT_EQ(plan.Work(b).NudgeBound, D(6, 6));
}

// Successors are delayed first, so a chain of "As late as possible" tasks
// moves as a whole.
TEST_F(FloatTest, AsLateAsPossibleChain) {
  const int a = plan.AddTask(5);
  const int b1 = plan.AddTask(1);
  const int b2 = plan.AddTask(1);
  const int c = plan.AddTask(1);
  plan.Link(a, c);
  plan.Link(b1, b2);
  plan.Link(b2, c);
  plan.Task(b1).ConstraintType = kConstraintAsLateAsPossible;
  plan.Task(b2).ConstraintType = kConstraintAsLateAsPossible;
  plan.Run();
  EXPECT_EQ(plan.Result(b2).Start, D(6, 7));
  EXPECT_EQ(plan.Result(b1).Start, D(6, 6));
}

// Longest path: the tasks whose driving links lead back from the plan's
// finish. Under retained logic the finished F passes G's logic on to A; the
// walk goes through F without marking it.
TEST_F(FloatTest, LongestPathWalksThroughFinishedTasks) {
  plan.analysis.Settings().CriticalityMethod = 2;
  plan.analysis.Settings().RetainedLogic = true;
  const int g = plan.AddTask(8);  // 3 to 12 June
  const int f = plan.AddTask(2);  // finished before the data date
  plan.Task(f).ActualStart = D(5, 28);
  plan.Task(f).ActualFinish = D(5, 29);
  const int a = plan.AddTask(3);
  const int side = plan.AddTask(2);
  const int b = plan.AddTask(2);
  plan.Link(g, f);
  plan.Link(f, a);
  plan.Link(a, b);
  plan.Link(side, b);
  plan.Run();
  ASSERT_EQ(plan.Result(a).Start, D(6, 13));
  ASSERT_EQ(plan.analysis.GetPlanFinish(), D(6, 19));
  EXPECT_EQ(plan.Work(b).Critical, 1);
  EXPECT_EQ(plan.Work(a).Critical, 1);
  EXPECT_EQ(plan.Work(f).Critical, 0);
  EXPECT_EQ(plan.Work(g).Critical, 1);
  EXPECT_EQ(plan.Work(side).Critical, 0);
}

// Under the longest path a child on the path marks its summaries.
TEST_F(FloatTest, LongestPathMarksTheSummaryChain) {
  plan.analysis.Settings().CriticalityMethod = 2;
  const int outer = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int inner = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(3);
  const int b = plan.AddTask(2);
  const int other = plan.AddTask(1);
  plan.Parent(outer, inner);
  plan.Parent(inner, a);
  plan.Parent(outer, other);
  plan.Link(a, b);
  plan.Run();
  EXPECT_EQ(plan.Work(b).Critical, 1);
  EXPECT_EQ(plan.Work(a).Critical, 1);
  EXPECT_EQ(plan.Work(inner).Critical, 1);
  EXPECT_EQ(plan.Work(outer).Critical, 1);
  EXPECT_EQ(plan.Work(other).Critical, 0);
}

// A child's free float is limited by its summary's when the summary has
// successors of its own.
TEST_F(FloatTest, SummaryFreeFloatLimitsItsChildren) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(4);
  plan.Parent(s, a);
  plan.Parent(s, b);
  const int after = plan.AddTask(1);
  plan.Link(s, after);
  const int longTask = plan.AddTask(10);
  plan.Run();
  // The summary runs Monday to Thursday, its successor on Friday.
  EXPECT_EQ(plan.Result(s).Finish, D(6, 6));
  EXPECT_EQ(plan.Result(after).Start, D(6, 7));
  EXPECT_EQ(plan.Result(s).FreeFloat, 0);
  // A could slip two days inside the summary, but not without moving the
  // summary's successor... as far as the summary's free float says.
  EXPECT_EQ(plan.Result(a).FreeFloat, 0);
  EXPECT_GT(plan.Result(a).TotalFloat, 0);
  EXPECT_TRUE(plan.Result(longTask).Critical);
}

// An always-critical task has no positive float.
TEST_F(FloatTest, AlwaysCriticalTaskHasNoPositiveFloat) {
  const int a = plan.AddTask(10);
  const int x = plan.AddTask(2);
  plan.Task(x).AlwaysCritical = true;
  plan.Run();
  EXPECT_EQ(plan.Result(x).TotalFloat, 0);
  EXPECT_EQ(plan.Result(x).LateFinish, plan.Result(x).Finish);
  EXPECT_TRUE(plan.Result(x).Critical);
  EXPECT_TRUE(plan.Result(a).Critical);
}

}  // namespace

}  // namespace quel
