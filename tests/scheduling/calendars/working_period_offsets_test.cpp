// Moving a date by working periods of a task: its calendar, forwards and
// backwards, and its split gaps.
#include "scheduling/calendars/working_period_offsets.h"

#include <gtest/gtest.h>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

TEST(AddWorkingPeriodsTest, OnTheTaskCalendarAndSplits) {
  Plan plan;
  const auto d = [&plan](int day) { return plan.Date(2024, 6, day); };  // Monday 3 June 2024
  const int task = plan.AddTask(5);
  const int split = plan.AddTask(5);
  plan.AddSplit(split, d(4), d(6));  // Wednesday 5 not worked
  plan.Build();
  const TaskWorkingTimeSources sources{plan.records, plan.calendars, plan.splits};
  TaskWorkingTime time;
  struct Case {
    int task;
    int from;
    int n;
    bool backwards;
    int expected;
  };
  const Case cases[] = {
      {task, d(3), 0, false, d(3)},   // a working period is its own answer
      {task, d(8), 0, false, d(10)},  // Saturday: the next working period
      {task, d(9), 0, true, d(10)},   // n = 0 looks forward either way
      {task, d(7), 1, false, d(10)},
      {task, d(10), -1, false, d(7)},
      {task, d(10), 1, true, d(7)},
      {task, d(7), -2, true, d(11)},
      {task, d(3), 5, false, d(10)},
      {split, d(5), 0, false, d(6)},
      {split, d(4), 1, false, d(6)},
      {split, d(6), 1, true, d(4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddWorkingPeriods(time, sources, plan.Result(c.task), c.from, c.n, c.backwards), c.expected)
        << c.task << " " << c.from << " " << c.n << " " << c.backwards;
  }
  // Far beyond the axis the walk stops at its edge.
  const int end = plan.calendars.GetTimeAxisLength();
  EXPECT_EQ(AddWorkingPeriods(time, sources, plan.Result(task), d(3), 10000000, false), end - 1);
  EXPECT_EQ(AddWorkingPeriods(time, sources, plan.Result(task), d(3), INT_MIN, false), 0);
  EXPECT_EQ(AddWorkingPeriods(time, sources, plan.Result(task), d(3), INT_MIN, true), end - 1);
}

}  // namespace

}  // namespace quel
