// Working time of tasks: calendar sets of a task and its resources, split
// gaps, walks by working periods and durations in the four date senses,
// checked against a period-by-period count.
#include "scheduling/calendars/task_working_time.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scheduling/calendars/test_axis.h"

namespace quel {

namespace {

// One period per day; the axis starts on Wednesday 1 March 1995.
int Weekday(int t) { return (t + 2) % 7; }  // 0 Monday .. 6 Sunday
// Weekday(5) is (5 + 2) % 7 = 0, so kMonday plus any multiple of 7 is a Monday again.
constexpr int kMonday = 5;                   // the first Monday of the axis

// Two overlapping five-day weeks on one axis: a task on c with a resource on r can work only from
// Tuesday to Friday, so a result that ignores either calendar shows up as a wrong count.
struct WorkingTimePlan {
  PlanRecords records;
  PlanCalendars calendars{TestAxis(1)};
  TaskSplitTable splits;
  int c = -1;  // Monday to Friday
  int r = -1;  // Tuesday to Saturday
  TaskWorkingTimeSources Sources() const { return {records, calendars, splits}; }

  WorkingTimePlan() {
    c = AddWeek("Mon-Fri", 0);
    r = AddWeek("Tue-Sat", 1);
    for (int w = 0; w < 3; ++w) {
      CResource resource;
      resource.WorkCalendar = w == 2 ? -1 : r;  // two on R, one without calendar
      records.AppendResource(resource);
    }
  }
  // The new calendar is taken to be the last one, hence count - 1. Five days from firstDay work
  // and the next two do not; adding 7 keeps the offset from going negative. For firstDay 1, Sunday
  // gives 5 and Monday gives (0 - 1 + 7) % 7 = 6, so both are off.
  int AddWeek(const char* name, int firstDay) {
    calendars.AddCalendar(name);
    const int index = calendars.GetCalendarCount() - 1;
    CalendarBitmap* bitmap = calendars.GetBitmap(index);
    for (int t = 0; t < bitmap->Length(); ++t) {
      const int offset = (Weekday(t) - firstDay + 7) % 7;
      bitmap->Set(t, offset >= 5);
    }
    return index;
  }
  // Assigns resources 0 to resources - 1, so the count may not exceed the three made by the
  // constructor. The task itself is not put into records; only its assignments are, as one
  // contiguous range that starts at the count read before appending.
  CTask Task(int calendar, int resources) {
    CTask task;
    task.Calendar = calendar;
    task.FirstAssignment = records.GetAssignmentCount();
    task.AssignmentCount = resources;
    for (int i = 0; i < resources; ++i) {
      CAssignment assignment;
      assignment.Resource = i;
      records.AppendAssignment(assignment);
    }
    return task;
  }
  // FirstSplit is fixed by the first call, and later ones only raise SplitCount. All splits of one
  // task must therefore be added before another task gets any, or the range would take in foreign
  // pairs.
  void Split(CTask& task, int pause, int resume) {
    if (task.SplitCount == 0) task.FirstSplit = splits.GetSplitCount();
    splits.AppendSplit(pause, resume);
    ++task.SplitCount;
  }
  // The period-by-period oracle.
  bool NonWorking(const CTask& task, int t, bool gaps) const {
    // A negative slot means no calendar and marks nothing.
    const auto marks = [&](int slot) { return slot >= 0 && calendars.GetBitmap(slot)->IsNonWorking(t); };
    if (marks(task.Calendar)) return true;
    for (int i = 0; i < task.AssignmentCount; ++i) {
      if (marks(records.GetResource(records.GetAssignment(task.FirstAssignment + i)->Resource)->WorkCalendar))
        return true;
    }
    if (gaps) {
      for (int i = 0; i < task.SplitCount; ++i) {
        const SplitPair& p = splits.Pairs()[static_cast<std::size_t>(task.FirstSplit + i)];
        // Both ends are strict: the pause and resume periods still work. A split of 10 and 15
        // blocks 11 to 14.
        if (p.PauseDate < t && t < p.ResumeDate) return true;
      }
    }
    return false;
  }
  // Modes 2 and 3 leave out the start period, modes 0 and 2 the end period. Reversed dates are
  // swapped and the result negated; modes 1 and 2 change places, so 20 to 10 in mode 1 is minus
  // the count of 11 to 19.
  int NaiveDuration(const CTask& task, int a, int b, int mode) const {
    int sign = 1;
    if (a > b) {
      std::swap(a, b);
      sign = -1;
      if (mode == 1 || mode == 2) mode = 3 - mode;
    }
    const int low = (mode >= 2) ? a + 1 : a;
    const int high = (mode % 2 == 0) ? b - 1 : b;
    int count = 0;
    for (int t = low; t <= high; ++t) count += NonWorking(task, t, true) ? 0 : 1;
    // Only equal dates in mode 2 get here: low is a + 1 and high is a - 1. The result is -1 if
    // that period works, otherwise 0.
    if (high == low - 2) count = NonWorking(task, low - 1, true) ? 0 : -1;
    return sign * count;
  }
};

TEST(TaskWorkingTimeTest, TaskAndResourceCalendarsCombine) {
  WorkingTimePlan plan;
  const CTask task = plan.Task(plan.c, 3);
  TaskWorkingTime time;
  const struct {
    int offset;  // days after a Monday
    bool nonWorking;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}, {5, true}, {6, true}, {7, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(time.IsTaskNonWorkingSubUnit(plan.Sources(), task, kMonday + 70 + c.offset), c.nonWorking) << c.offset;
  }
  // The two resources on R count once: four working days a week.
  EXPECT_EQ(time.CountTaskWorkingSubUnits(plan.Sources(), task, kMonday + 7 * 20 - 1, kMonday, false), 80);
  // Resource 0 is off on Mondays, resource 2 has no calendar and so works even on a Sunday, and an
  // index outside the table counts as working.
  EXPECT_TRUE(IsResourceNonWorkingSubUnit(plan.Sources(), 0, kMonday));
  EXPECT_FALSE(IsResourceNonWorkingSubUnit(plan.Sources(), 2, kMonday + 6));
  EXPECT_FALSE(IsResourceNonWorkingSubUnit(plan.Sources(), 99, kMonday));
  EXPECT_FALSE(time.IsTaskNonWorkingSubUnit(plan.Sources(), 99, kMonday));
}

TEST(TaskWorkingTimeTest, SplitGapIsNonWorkingInside) {
  WorkingTimePlan plan;
  CTask task = plan.Task(-1, 0);
  plan.Split(task, 10, 15);
  TaskWorkingTime time;
  for (int t = 9; t <= 16; ++t) {
    EXPECT_EQ(time.IsTaskNonWorkingSubUnit(plan.Sources(), task, t), t > 10 && t < 15) << t;
  }
  // Without gaps all of 0 to 20 counts, 21 periods; with them 11 to 14 drop out, leaving 17, and
  // reversed ends do not change the sign.
  EXPECT_EQ(time.CountTaskWorkingSubUnits(plan.Sources(), task, 0, 20, false), 21);
  EXPECT_EQ(time.CountTaskWorkingSubUnits(plan.Sources(), task, 20, 0, true), 17);
  EXPECT_EQ(time.AddWorkingSubUnits(plan.Sources(), task, 10, 1), 15);
  // Zero steps from inside the gap still move forward to the first working period.
  EXPECT_EQ(time.AddWorkingSubUnits(plan.Sources(), task, 12, 0), 15);
  EXPECT_EQ(time.AddWorkingSubUnits(plan.Sources(), task, 15, -1), 10);
}

TEST(TaskWorkingTimeTest, DurationCases) {
  WorkingTimePlan plan;
  CTask task = plan.Task(plan.c, 1);
  plan.Split(task, kMonday + 15, kMonday + 23);
  TaskWorkingTime time;
  const auto s = plan.Sources();
  EXPECT_EQ(time.GetTaskWorkingDuration(s, task, 20, 10, 1), -time.GetTaskWorkingDuration(s, task, 10, 20, 2));
  EXPECT_EQ(time.GetTaskWorkingDuration(s, task, 0, 0, 0), 0);
  const int length = plan.calendars.GetTimeAxisLength();
  // A date beyond the axis is treated as period 0, not as the last period, and so is a negative
  // one.
  EXPECT_EQ(time.GetTaskWorkingDuration(s, task, length + 1, 0, 1), time.GetTaskWorkingDuration(s, task, 0, 0, 1));
  EXPECT_EQ(time.GetTaskWorkingDuration(s, task, -5, 30, 1), time.GetTaskWorkingDuration(s, task, 0, 30, 1));
  const int elapsed[4] = {0, 1, -1, 0};
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_EQ(GetElapsedDuration(length, 40, 40, mode), elapsed[mode]);
    // The steps of 3 and 2 give ascending, descending and equal pairs, on both sides of the gap
    // from 21 to 27.
    for (int a = 0; a < 60; a += 3) {
      for (int b = 0; b < 60; b += 2) {
        EXPECT_EQ(time.GetTaskWorkingDuration(s, task, a, b, mode), plan.NaiveDuration(task, a, b, mode))
            << a << " " << b << " " << mode;
        EXPECT_EQ(time.GetCalendarWorkingDuration(plan.calendars, -1, std::min(a, b), std::max(a, b), mode),
                  GetElapsedDuration(length, std::min(a, b), std::max(a, b), mode));
      }
    }
  }
}

TEST(TaskWorkingTimeTest, WalksMatchNaiveSteps) {
  WorkingTimePlan plan;
  CTask task = plan.Task(plan.c, 2);
  plan.Split(task, kMonday + 8, kMonday + 30);
  TaskWorkingTime time;
  const auto s = plan.Sources();
  EXPECT_EQ(time.AddWorkingSubUnits(s, task, kMonday + 1, 0), kMonday + 1);
  for (int date = 0; date < 60; date += 5) {
    for (int n = -6; n <= 6; ++n) {
      int expected = date;
      if (n == 0) {
        while (plan.NonWorking(task, expected, true)) ++expected;
      }
      // Each step moves at least one period and then on past non-working ones. The test for
      // expected > 0 ends a backward walk before the bitmap is read at a negative period; the
      // clamp below turns such a result into 0.
      for (int k = 0; k < std::abs(n); ++k) {
        do {
          expected += n > 0 ? 1 : -1;
        } while (expected > 0 && plan.NonWorking(task, expected, true));
      }
      expected = std::max(expected, 0);
      EXPECT_EQ(time.AddWorkingSubUnits(s, task, date, n), expected) << date << " " << n;
    }
  }
  // No working time before the axis start: the walk stops at period 0; none
  // after its end: at the last period.
  EXPECT_EQ(time.AddCalendarWorkingSubUnits(plan.calendars, plan.c, 3, -100), 0);
  const int length = plan.calendars.GetTimeAxisLength();
  EXPECT_EQ(time.AddCalendarWorkingSubUnits(plan.calendars, -1, length - 3, 10), length - 1);
  // One working period after Friday is the following Monday.
  EXPECT_EQ(time.AddCalendarWorkingSubUnits(plan.calendars, plan.c, kMonday + 4, 1), kMonday + 7);
}

TEST(TaskWorkingTimeTest, EditedCalendarIsReadAfterCalendarsChanged) {
  WorkingTimePlan plan;
  const CTask task = plan.Task(plan.c, 0);
  TaskWorkingTime time;
  EXPECT_EQ(time.CountTaskWorkingSubUnits(plan.Sources(), task, kMonday, kMonday + 6, false), 5);
  // Wednesday is taken out directly in the bitmap, after a first count has already used the
  // calendar. CalendarsChanged has to come before the next count, which then finds 4 days instead
  // of 5.
  plan.calendars.GetBitmap(plan.c)->Set(kMonday + 2, true);
  time.CalendarsChanged();
  EXPECT_EQ(time.CountTaskWorkingSubUnits(plan.Sources(), task, kMonday, kMonday + 6, false), 4);
}

}  // namespace

}  // namespace quel
