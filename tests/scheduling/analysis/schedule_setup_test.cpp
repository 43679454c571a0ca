// Constraints, ignored tasks, calendar sets (task and resource calendars,
// splits), summaries, and walks that leave the time axis. Data date Monday
// 3 June 2024.
#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "model/string_ids.h"
#include "tests/scheduling/schedule_test_plan.h"
#include "tests/scheduling/constraint_case_name.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

class SetUpTest : public ::testing::Test {
 protected:
  void SetUp() override { plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3); }
  int D(int month, int day) const { return plan.Date(2024, month, day); }
  // A task that keeps the plan running to the end of June.
  void AddLongTask() {
    const int t = plan.AddTask(1);
    plan.Task(t).ConstraintType = kConstraintStartOnOrAfter;
    plan.Task(t).ConstraintDate = D(6, 28);
  }
  Plan plan;
};

struct ConstraintCase {
  int type;
  int month, day;                                    // constraint date
  int startMonth, startDay, finishMonth, finishDay;  // scheduled
  int lateFinishMonth, lateFinishDay;                // late finish
};

class ConstraintTest : public ::testing::TestWithParam<ConstraintCase> {};

// A three-day task with each constraint, pushed by a predecessor finishing
// Tuesday 4 June, in a plan running to 28 June.
TEST_P(ConstraintTest, BoundsFromTheConstraint) {
  const ConstraintCase c = GetParam();
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int p = plan.AddTask(2);
  const int x = plan.AddTask(3);
  plan.Task(x).ConstraintType = c.type;
  plan.Task(x).ConstraintDate = plan.Date(2024, c.month, c.day);
  plan.Link(p, x);
  const int last = plan.AddTask(1);
  plan.Task(last).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(last).ConstraintDate = plan.Date(2024, 6, 28);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, c.startMonth, c.startDay));
  EXPECT_EQ(plan.Result(x).Finish, plan.Date(2024, c.finishMonth, c.finishDay));
  EXPECT_EQ(plan.Result(x).LateFinish, plan.Date(2024, c.lateFinishMonth, c.lateFinishDay));
}

INSTANTIATE_TEST_SUITE_P(Types, ConstraintTest,
                         ::testing::Values(
                             // None: after the predecessor, late to the plan's end.
                             ConstraintCase{kConstraintNone, 6, 12, 6, 5, 6, 7, 6, 28},
                             // Start on: an earliest start and a latest finish.
                             ConstraintCase{kConstraintStartOn, 6, 12, 6, 12, 6, 14, 6, 14},
                             ConstraintCase{kConstraintStartOnOrBefore, 6, 12, 6, 5, 6, 7, 6, 14},
                             ConstraintCase{kConstraintStartOnOrAfter, 6, 12, 6, 12, 6, 14, 6, 28},
                             // Must start on: there, whatever the predecessor says.
                             ConstraintCase{kConstraintMustStartOn, 6, 4, 6, 4, 6, 6, 6, 28},
                             ConstraintCase{kConstraintFinishOn, 6, 14, 6, 12, 6, 14, 6, 14},
                             ConstraintCase{kConstraintFinishOnOrBefore, 6, 14, 6, 5, 6, 7, 6, 14},
                             ConstraintCase{kConstraintFinishOnOrAfter, 6, 14, 6, 12, 6, 14, 6, 28},
                             ConstraintCase{kConstraintMustFinishOn, 6, 6, 6, 4, 6, 6, 6, 6}),
                         [](const auto& param) { return ConstraintCaseName(param.param.type); });

TEST_F(SetUpTest, ConstraintWithoutDateIsIgnored) {
  const int x = plan.AddTask(3);
  plan.Task(x).ConstraintType = kConstraintMustStartOn;
  plan.Task(x).ConstraintDate = 0;
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, D(6, 3));
}

// An ignored task keeps no constraint and, when nothing drives it, takes no
// time.
TEST_F(SetUpTest, IgnoredTask) {
  const int x = plan.AddTask(3);
  plan.Task(x).IgnoreTask = true;
  plan.Task(x).ConstraintType = kConstraintMustStartOn;
  plan.Task(x).ConstraintDate = D(6, 12);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, D(6, 3));
  EXPECT_EQ(plan.Result(x).Finish, D(6, 2));
}

// A summary with "Start on" gets an earliest start but no latest finish.
TEST_F(SetUpTest, SummaryStartOnGivesNoLatestFinish) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int c = plan.AddTask(3);
  plan.Parent(s, c);
  plan.Task(s).ConstraintType = kConstraintStartOn;
  plan.Task(s).ConstraintDate = D(6, 5);
  AddLongTask();
  plan.Run();
  EXPECT_EQ(plan.Bounds(s).LatestFinish, 0);
  EXPECT_EQ(plan.Bounds(s).EarliestStart, D(6, 5));
  // The child starts with its summary.
  EXPECT_EQ(plan.Result(c).Start, D(6, 5));
  EXPECT_EQ(plan.Result(s).Start, D(6, 5));
  EXPECT_EQ(plan.Result(s).Finish, D(6, 7));
  EXPECT_EQ(plan.Result(s).LateFinish, D(6, 28));
}

// A summary spans its children: its start is the earliest start of its
// children (hammocks left out), its finish the latest finish.
TEST_F(SetUpTest, SummarySpansItsChildren) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(4);
  plan.Parent(s, a);
  plan.Parent(s, b);
  plan.Task(a).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(a).ConstraintDate = D(6, 10);
  plan.Task(b).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(b).ConstraintDate = D(6, 5);
  plan.Run();
  EXPECT_EQ(plan.Result(s).Start, D(6, 5));
  EXPECT_EQ(plan.Result(s).Finish, D(6, 11));
  EXPECT_EQ(plan.Result(s).EarlyStart, D(6, 5));
}

// A summary whose only children are hammocks starts at the data date.
TEST_F(SetUpTest, SummaryWithoutCountingChildrenStartsAtTheDataDate) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int h = plan.AddTask(3, Plan::kStandard, kTaskHammock);
  plan.Parent(s, h);
  const int later = plan.AddTask(1);
  plan.Task(later).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(later).ConstraintDate = D(6, 12);
  plan.Link(later, s, kLinkStartToStart, 0, -1);
  plan.Run();
  EXPECT_EQ(plan.Result(s).EarlyStart, D(6, 3));
}

// Links into a summary reach its children through the hierarchy.
TEST_F(SetUpTest, SummaryPredecessorMovesItsChildren) {
  const int p = plan.AddTask(5);
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(1);
  plan.Parent(s, a);
  plan.Parent(s, b);
  plan.Link(a, b);
  plan.Link(p, s);
  plan.Run();
  EXPECT_EQ(plan.Result(a).Start, D(6, 10));
  EXPECT_EQ(plan.Result(b).Start, D(6, 12));
  EXPECT_EQ(plan.Result(s).Start, D(6, 10));
  EXPECT_EQ(plan.Result(s).Finish, D(6, 12));
}

// A resource whose calendar does not work on a day that the task's calendar
// works keeps the task off that day.
TEST_F(SetUpTest, ResourceCalendarJoinsTheTaskCalendar) {
  const int alone = plan.AddTask(3, Plan::kSevenDay);
  const int crewed = plan.AddTask(3, Plan::kSevenDay);
  plan.AssignResource(crewed, Plan::kStandard);
  for (const int t : {alone, crewed}) {
    plan.Task(t).ConstraintType = kConstraintStartOnOrAfter;
    plan.Task(t).ConstraintDate = D(6, 7);
  }
  plan.Run();
  EXPECT_EQ(plan.Result(alone).Finish, D(6, 9));    // Friday, Saturday, Sunday
  EXPECT_EQ(plan.Result(crewed).Finish, D(6, 11));  // Friday, Monday, Tuesday
  EXPECT_EQ(plan.Result(crewed).CalculatedDuration, 3);
}

// The periods strictly between a split's pause and resume are not worked;
// the pause and resume periods are.
TEST_F(SetUpTest, SplitGapIsNotWorked) {
  const int x = plan.AddTask(4);
  plan.AddSplit(x, D(6, 4), D(6, 7));
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, D(6, 3));
  // Monday, Tuesday (pause), Friday (resume), Monday.
  EXPECT_EQ(plan.Result(x).Finish, D(6, 10));
  EXPECT_EQ(plan.Result(x).CalculatedDuration, 4);
}

// A task without calendar works every period.
TEST_F(SetUpTest, TaskWithoutCalendarWorksEveryPeriod) {
  const int x = plan.AddTask(7, -1);
  plan.Task(x).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(x).ConstraintDate = D(6, 5);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Finish, D(6, 11));
}

// A walk past the end of the time axis puts the task at the end, marks it
// and makes the analysis return 1 with kStrCalendarRangeWarning as the last
// error; the message box appears only when warnings are shown.
TEST_F(SetUpTest, WalkingPastTheAxisEnd) {
  for (const int show : {0, 1}) {
    SCOPED_TRACE(show);
    Plan p2;
    p2.analysis.Settings().DataDate = p2.Date(2024, 6, 3);
    const int end = p2.calendars.GetTimeAxisLength();
    const int ok = p2.AddTask(2);
    const int x = p2.AddTask(100, -1);
    p2.Task(x).ConstraintType = kConstraintStartOnOrAfter;
    p2.Task(x).ConstraintDate = end - 10;
    EXPECT_EQ(p2.Run(show), 1);
    EXPECT_EQ(p2.Result(x).Finish, end);
    EXPECT_EQ(p2.Result(x).SchedulingWarnings & kSchedulingWarning1, kSchedulingWarning1);
    EXPECT_EQ(p2.Result(ok).SchedulingWarnings, 0);
    EXPECT_EQ(p2.context.m_strLastError, LoadResString(kStrCalendarRangeWarning));
    EXPECT_EQ(p2.prompt->Shown().size(), static_cast<std::size_t>(show));
    if (show == 1) {
      EXPECT_EQ(p2.prompt->Shown()[0].text, LoadResString(kStrCalendarRangeWarning));
    }
    // The next analysis without the overflow clears the mark and returns 0.
    p2.Task(x).ConstraintType = kConstraintNone;
    EXPECT_EQ(p2.Run(), 0);
    EXPECT_EQ(p2.Result(x).SchedulingWarnings, 0);
  }
}

// A backward walk that runs past the start of the axis marks bit 2.
TEST_F(SetUpTest, WalkingBeforeTheAxisStart) {
  const int x = plan.AddTask(10, -1);
  plan.Task(x).ConstraintType = kConstraintFinishOn;
  plan.Task(x).ConstraintDate = 5;
  EXPECT_EQ(plan.Run(), 1);
  EXPECT_EQ(plan.Result(x).SchedulingWarnings & kSchedulingWarning2, kSchedulingWarning2);
  EXPECT_EQ(plan.Bounds(x).EarliestStart, 1);
}

// Hourly periods: "Standard" works every hour of Monday to Friday, so 48
// working hours from Friday 00:00 end on Monday at 23:00.
TEST(SetUpHourlyTest, HourlyPlanWalksHours) {
  Plan plan(24);
  const int monday = plan.Date(2024, 6, 3);
  plan.analysis.Settings().DataDate = monday;
  const int elapsed = plan.AddTask(48, -1);
  const int standard = plan.AddTask(48);
  plan.Task(standard).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(standard).ConstraintDate = plan.Date(2024, 6, 7);
  plan.Run();
  EXPECT_EQ(plan.Result(elapsed).Start, monday);
  EXPECT_EQ(plan.Result(elapsed).Finish, monday + 47);
  EXPECT_EQ(plan.Result(standard).Start, plan.Date(2024, 6, 7));
  EXPECT_EQ(plan.Result(standard).Finish, plan.Date(2024, 6, 10) + 23);
}

}  // namespace

}  // namespace quel
