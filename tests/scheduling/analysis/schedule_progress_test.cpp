// Progress under retained logic and under progress override. The data date
// is Monday 3 June 2024; "Standard" works Monday to Friday.
#include <gtest/gtest.h>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3); }
  int D(int month, int day) const { return plan.Date(2024, month, day); }
  Plan plan;
};

// The predecessor finished on Tuesday 28 May: Wednesday, Thursday and Friday
// before the data date already count towards a lag of 5, so 2 are left
// after the data date (Monday and Tuesday) and the successor starts on
// Wednesday.
TEST_F(ProgressTest, RetainedLogicCountsLagElapsedBeforeTheDataDate) {
  plan.analysis.Settings().RetainedLogic = true;
  const int p = plan.AddTask(3);
  plan.Task(p).ActualStart = D(5, 24);
  plan.Task(p).ActualFinish = D(5, 28);
  const int x = plan.AddTask(1);
  plan.Link(p, x, kLinkFinishToStart, 5, -2);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, D(6, 5));
  EXPECT_EQ(plan.Result(x).EarlyStart, D(6, 5));
  // The finished predecessor is a zero-length point at the data date.
  EXPECT_EQ(plan.Result(p).EarlyStart, D(6, 3));
  EXPECT_EQ(plan.Result(p).Finish, D(6, 2));
}

TEST_F(ProgressTest, RetainedLogicLagSpentBeforeTheDataDateLeavesNone) {
  plan.analysis.Settings().RetainedLogic = true;
  const int p = plan.AddTask(3);
  plan.Task(p).ActualStart = D(5, 24);
  plan.Task(p).ActualFinish = D(5, 28);
  const int x = plan.AddTask(1);
  plan.Link(p, x, kLinkFinishToStart, 2, -2);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, D(6, 3));
}

// A started task whose predecessor has not finished: under progress
// override its remaining work starts at the data date; under retained logic
// after the predecessor.
TEST_F(ProgressTest, StartedTaskWithUnfinishedPredecessor) {
  for (const bool retained : {false, true}) {
    SCOPED_TRACE(retained);
    Plan p2;
    p2.analysis.Settings().DataDate = p2.Date(2024, 6, 3);
    p2.analysis.Settings().RetainedLogic = retained;
    const int p = p2.AddTask(5);
    const int x = p2.AddTask(3);
    p2.Task(x).ActualStart = p2.Date(2024, 5, 29);
    p2.Link(p, x, kLinkFinishToStart);
    p2.Run();
    if (retained) {
      EXPECT_EQ(p2.Result(x).Start, p2.Date(2024, 6, 10));
      EXPECT_EQ(p2.Result(x).Finish, p2.Date(2024, 6, 12));
    } else {
      EXPECT_EQ(p2.Result(x).Start, p2.Date(2024, 6, 3));
      EXPECT_EQ(p2.Result(x).Finish, p2.Date(2024, 6, 5));
      EXPECT_EQ(p2.Result(x).EarlyStart, p2.Date(2024, 5, 29));
    }
    // Wednesday to Friday before the data date are done.
    EXPECT_EQ(p2.WorkDeferred(x).ElapsedDuration, 3);
    EXPECT_EQ(p2.Result(x).CalculatedDuration, 3);
    EXPECT_EQ(p2.Result(x).TotalStartFloat, 0);  // started
  }
}

// A finished task under progress override keeps its actual dates and no
// early start; it has no float and is never critical.
TEST_F(ProgressTest, FinishedTaskUnderProgressOverride) {
  const int p = plan.AddTask(0);
  plan.Task(p).ActualStart = D(5, 27);
  plan.Task(p).ActualFinish = D(5, 29);
  const int x = plan.AddTask(2);
  plan.Link(p, x);
  plan.Run();
  EXPECT_EQ(plan.Result(p).EarlyStart, 0);
  EXPECT_EQ(plan.Result(p).EarlyFinish, D(5, 29));
  EXPECT_EQ(plan.Result(p).Finish, D(5, 29));
  EXPECT_EQ(plan.Result(p).TotalFloat, 0);
  EXPECT_FALSE(plan.Result(p).Critical);
  EXPECT_EQ(plan.WorkDeferred(p).ElapsedDuration, 3);
  EXPECT_EQ(plan.Result(x).Start, D(6, 3));
  EXPECT_TRUE(plan.Result(x).Critical);
}

// Under retained logic a start-to-start lag from a started predecessor runs
// from what is left of it, unless UseActualStartForSS measures it from the
// predecessor's actual start. The predecessor's remaining work waits for an
// unfinished task, so the two differ.
TEST_F(ProgressTest, UseActualStartForStartToStart) {
  for (const bool useActual : {false, true}) {
    SCOPED_TRACE(useActual);
    Plan p2;
    p2.analysis.Settings().DataDate = p2.Date(2024, 6, 3);
    p2.analysis.Settings().RetainedLogic = true;
    p2.analysis.Settings().UseActualStartForSS = useActual;
    const int q = p2.AddTask(5);
    const int p = p2.AddTask(4);
    p2.Task(p).ActualStart = p2.Date(2024, 5, 29);
    const int x = p2.AddTask(1);
    p2.Link(q, p);
    p2.Link(p, x, kLinkStartToStart, 2, -3);
    p2.Run();
    ASSERT_EQ(p2.Result(p).Start, p2.Date(2024, 6, 10));
    // From the actual start: Wednesday 29 and Thursday 30 May are the lag,
    // so nothing holds the task after the data date. Otherwise the lag is
    // spent already and the task follows the remaining work.
    EXPECT_EQ(p2.Result(x).Start, useActual ? p2.Date(2024, 6, 3) : p2.Date(2024, 6, 10));
  }
}

// Under progress override an SS link from a started predecessor runs from
// its actual start.
TEST_F(ProgressTest, ProgressOverrideStartToStartFromActualStart) {
  const int p = plan.AddTask(10);
  plan.Task(p).ActualStart = D(5, 29);
  const int x = plan.AddTask(1);
  plan.Link(p, x, kLinkStartToStart, 5, -3);
  plan.Run();
  // Wednesday 29 May plus five working periods: Wednesday 5 June.
  EXPECT_EQ(plan.Result(x).Start, D(6, 5));
}

}  // namespace

}  // namespace quel
