// The working-time answers that summary floats and monitor tasks ask: split
// gaps never count, calendars do.
#include "scheduling/calendars/task_working_sub_units.h"

#include <gtest/gtest.h>

#include "tests/scheduling/calendars/test_axis.h"

namespace quel {

namespace {

struct SubUnitPlan {
  PlanRecords records;
  PlanCalendars calendars{TestAxis(1)};
  TaskSplitTable splits;
  TaskWorkingSubUnits working{{records, calendars, splits}};
};

TEST(TaskWorkingSubUnitsTest, CountsBothEndsAndSkipsSplitGaps) {
  SubUnitPlan plan;
  CTask task;
  EXPECT_EQ(plan.working.Count(task, 10, 19), 10);
  EXPECT_EQ(plan.working.Count(task, 19, 10), 10);  // either order
  task.FirstSplit = plan.splits.GetSplitCount();
  plan.splits.AppendSplit(12, 16);  // 13, 14 and 15 do not work
  task.SplitCount = 1;
  EXPECT_EQ(plan.working.Count(task, 10, 19), 7);
  EXPECT_EQ(plan.working.Add(task, 10, 3), 16);
  EXPECT_EQ(plan.working.Add(task, 16, -1), 12);
}

TEST(TaskWorkingSubUnitsTest, FollowsTheTaskCalendar) {
  SubUnitPlan plan;
  plan.calendars.AddCalendar("Odd days off");
  CalendarBitmap* bitmap = plan.calendars.GetBitmap(0);
  for (int t = 0; t < bitmap->Length(); ++t) bitmap->Set(t, t % 2 == 1);
  plan.working.CalendarsChanged();
  CTask task;
  task.Calendar = 0;
  EXPECT_EQ(plan.working.Count(task, 10, 19), 5);
  EXPECT_EQ(plan.working.Add(task, 10, 2), 14);
}

}  // namespace

}  // namespace quel
