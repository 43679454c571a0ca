// Changing the plan's periods per day or its axis start.
#include <gtest/gtest.h>

#include <vector>

#include "scheduling/calendars/exception_work_time.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/scheduling/calendars/chrono_oracle.h"
#include "tests/scheduling/calendars/test_axis.h"
#include "tests/support/case_names.h"

namespace quel {

namespace {

namespace co = chrono_oracle;

// Checks how calendars come through a change in the number of periods per day or in the first date
// of the axis. A table drives ConvertExceptionWorkTime on its own, with small builders supplying
// source and expected vectors of 0 and 1, one entry per period. The later tests fill a
// PlanCalendars, convert it in place with FakeConvert doing the date arithmetic, and read back the
// work week, the bitmap and the exceptions in the new units.
std::vector<int> Repeat(int value, int count) { return std::vector<int>(static_cast<std::size_t>(count), value); }

// --- Working time of an exception ----------------------------------------------

struct WorkTimeCase {
  const char* what;
  int oldU;
  int newU;
  // May hold fewer than oldU entries: the row with three ones for 24 hours expects the rest to
  // count as non-working.
  std::vector<int> source;
  int periodMinutes;
  std::vector<int> expected;
};

class ConvertWorkTimeTest : public ::testing::TestWithParam<WorkTimeCase> {};

TEST_P(ConvertWorkTimeTest, Converts) {
  const WorkTimeCase& c = GetParam();
  // The day starts at 480 minutes, 08:00. This matters for a plan such as the 8-period one, where
  // entry i lands on hour 8 + i; the 24- and 96-period sources count from midnight.
  EXPECT_EQ(ConvertExceptionWorkTime(c.oldU, c.newU, c.source, c.periodMinutes, 480), c.expected) << c.what;
}

// `zeros` non-working periods spread over the day, the rest working.
std::vector<int> HalfZeros(int u, int zeros) {
  std::vector<int> v = Repeat(1, u);
  for (int i = 0; i < zeros; ++i) v[static_cast<std::size_t>(u - 1 - i)] = 0;
  return v;
}

// Expected for Source24: hour 9 becomes quarters 36 to 39 and hour 23 becomes quarters 92 to 95.
std::vector<int> Hours24To96() {
  std::vector<int> out = Repeat(0, 96);
  for (int q = 36; q < 40; ++q) out[static_cast<std::size_t>(q)] = 1;
  for (int q = 92; q < 96; ++q) out[static_cast<std::size_t>(q)] = 1;
  return out;
}

std::vector<int> Quarters(std::initializer_list<int> working) {
  std::vector<int> v = Repeat(0, 96);
  for (int q : working) v[static_cast<std::size_t>(q)] = 1;
  return v;
}

std::vector<int> Hours(std::initializer_list<int> working) {
  std::vector<int> v = Repeat(0, 24);
  for (int h : working) v[static_cast<std::size_t>(h)] = 1;
  return v;
}

std::vector<int> Source24() {
  std::vector<int> v = Repeat(0, 24);
  v[9] = 1;
  v[23] = 1;
  return v;
}

std::vector<int> HalfHourPlanTo96() {
  // 48 periods of 30 minutes counted from 08:00: period i covers quarters
  // 32 + 2i and 33 + 2i; those past the day are dropped.
  std::vector<int> out = Repeat(0, 96);
  out[32] = 1;
  out[33] = 1;
  out[94] = 1;
  out[95] = 1;
  return out;
}

std::vector<int> HalfHourSource() {
  std::vector<int> v = Repeat(0, 48);
  v[0] = 1;
  v[31] = 1;  // quarters 94 and 95
  v[32] = 1;  // would be quarter 96: past the day
  return v;
}

// Down to one period per day the majority decides and a tie is non-working: 12 of 24 hours give 0,
// 13 give 1. From 96 to 24 one working quarter is enough, so quarter 37 marks hour 9. The
// 10-period plan has 48-minute periods that fit neither hours nor quarters, so one value fills its
// whole day: 5 of 10 gives 0, 6 of 10 gives 96 ones.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertWorkTimeTest,
    ::testing::Values(
        WorkTimeCase{"day to hours", 1, 24, {1}, 1440, Repeat(1, 24)},
        WorkTimeCase{"day off to quarters", 1, 96, {0}, 1440, Repeat(0, 96)},
        WorkTimeCase{"hours, 12 off", 24, 1, HalfZeros(24, 12), 60, {0}},
        WorkTimeCase{"hours, 11 off", 24, 1, HalfZeros(24, 11), 60, {1}},
        WorkTimeCase{"quarters, 48 off", 96, 1, HalfZeros(96, 48), 15, {0}},
        WorkTimeCase{"quarters, 47 off", 96, 1, HalfZeros(96, 47), 15, {1}},
        WorkTimeCase{"hours to quarters", 24, 96, Source24(), 60, Hours24To96()},
        WorkTimeCase{"quarters to hours", 96, 24, Quarters({37, 95}), 15, Hours({9, 23})},
        WorkTimeCase{"hour plan to hours", 8, 24, {1, 0, 1, 1, 0, 0, 0, 1}, 60, Hours({8, 10, 11, 15})},
        WorkTimeCase{"half-hour plan to quarters", 48, 96, HalfHourSource(), 30, HalfHourPlanTo96()},
        WorkTimeCase{"half-hour plan to hours, majority", 48, 24, Repeat(1, 48), 30, Repeat(1, 24)},
        WorkTimeCase{"odd plan to day, majority", 10, 1, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 48, {0}},
        WorkTimeCase{"odd plan to quarters, majority", 10, 96, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 48, Repeat(1, 96)},
        WorkTimeCase{"missing entries are non-working", 24, 1, {1, 1, 1}, 60, {0}},
        WorkTimeCase{"same size is a copy", 24, 24, Hours({3, 4}), 60, Hours({3, 4})}),
    [](const auto& param) { return CaseName(param.param.what); });

// --- Calendars ------------------------------------------------------------------------

CalendarAxis Axis(int u, int year = 1995, int month = 3) { return TestAxis(u, year, month); }

// Start sense: the day's first period; finish sense: its last. The day moves
// by the shift.
int FakeConvert(int date, int newU, int oldU, int dayShift, bool finish) {
  // 0 stands for no date and has to stay 0; without this line a finish of 0 would turn into a real
  // period.
  if (date == 0) return 0;
  // Integer division drops the period within the day. The shift is subtracted, so a shift of -59
  // turns day 100 into day 159.
  const int day = date / oldU - dayShift;
  return finish ? day * newU + newU - 1 : day * newU;
}

TEST(ConvertCalendarsTest, DaysBecomeHoursOfTheWorkingDay) {
  PlanCalendars calendars(Axis(1));
  calendars.CreateDefaultCalendars();
  const CalendarAxis newAxis = Axis(24);
  ASSERT_TRUE(calendars.ConvertCalendarsToSubUnits(1995, 3, 1, 24, 0, FakeConvert));
  EXPECT_EQ(calendars.GetAxis().subUnitsPerDay, 24);
  EXPECT_EQ(calendars.GetAxis().periodMinutes, 60);
  EXPECT_EQ(calendars.GetTimeAxisLength(), GetTimeAxisLength(24));
  const CalendarRecord& standard = *calendars.GetCalendar(0);
  // Bits 5 and 6 are Saturday and Sunday, counting Monday as bit 0.
  EXPECT_EQ(standard.NonWorkingDays, 0x60);
  for (int w = 0; w < 7; ++w) {
    for (int h = 0; h < 24; ++h)
      EXPECT_EQ(calendars.IsWorkWeekPeriod(0, w, h), w < 5 && h >= 8 && h < 17) << w << ' ' << h;
  }
  const CalendarBitmap& bitmap = *calendars.GetBitmap(0);
  ASSERT_EQ(bitmap.Length(), GetTimeAxisLength(24));
  // A step of 13 days moves the weekday back by one each time (13 = 14 - 1), so the sample meets
  // all seven weekdays without walking the whole axis.
  for (int day = 0; day < kTimeAxisDays; day += 13) {
    const int weekday = co::Weekday(co::DateOfAxisDay(newAxis, day));
    for (int h = 0; h < 24; ++h)
      ASSERT_EQ(calendars.IsWorkingPeriod(0, day * 24 + h), weekday < 5 && h >= 8 && h < 17) << day << ' ' << h;
  }
}

TEST(ConvertCalendarsTest, HalfPastStartIsExactInQuarters) {
  CalendarAxis axis = Axis(1);
  // 07:30 falls inside an hour but exactly on quarter 30 (450 / 15). Quarter 68 is 17:00, the same
  // end of day as in the hourly test.
  axis.dayStartMinutes = 450;
  PlanCalendars calendars(axis);
  ASSERT_TRUE(calendars.AddCalendar("C"));
  ASSERT_TRUE(calendars.ConvertCalendarsToSubUnits(1995, 3, 1, 96, 0, FakeConvert));
  for (int q = 0; q < 96; ++q) EXPECT_EQ(calendars.IsWorkWeekPeriod(0, 2, q), q >= 30 && q < 68) << q;
}

TEST(ConvertCalendarsTest, HoursAndQuartersConvertBothWays) {
  PlanCalendars calendars(Axis(24));
  ASSERT_TRUE(calendars.AddCalendar("C"));
  // Tuesday gets two separate hours, so merged or displaced periods would show. Monday stays as
  // AddCalendar made it, working in all 24 hours.
  for (int h = 0; h < 24; ++h) ASSERT_TRUE(calendars.SetWorkWeekPeriod(0, 1, h, h == 6 || h == 20));
  ASSERT_TRUE(calendars.SetWorkWeekDay(0, 6, false, true));
  ASSERT_TRUE(calendars.ConvertCalendarsToSubUnits(1995, 3, 24, 96, 0, FakeConvert));
  for (int q = 0; q < 96; ++q) {
    EXPECT_EQ(calendars.IsWorkWeekPeriod(0, 1, q), q / 4 == 6 || q / 4 == 20) << q;
    EXPECT_FALSE(calendars.IsWorkWeekPeriod(0, 6, q));
    EXPECT_TRUE(calendars.IsWorkWeekPeriod(0, 0, q));
  }
  // Hour 6 keeps three working quarters, 25 to 27, so it must still come back as a working hour.
  ASSERT_TRUE(calendars.SetWorkWeekPeriod(0, 1, 24, false));  // 06:00 quarter off, 06:15 still on
  ASSERT_TRUE(calendars.ConvertCalendarsToSubUnits(1995, 3, 96, 24, 0, FakeConvert));
  for (int h = 0; h < 24; ++h) EXPECT_EQ(calendars.IsWorkWeekPeriod(0, 1, h), h == 6 || h == 20) << h;
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(0, 6));
}

TEST(ConvertCalendarsTest, ExceptionsMoveAndTakeTheNewPeriods) {
  const CalendarAxis axis = Axis(1);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  const int saturday = co::AxisDay(axis, 2024, 3, 16);
  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("", saturday, saturday, {1}), true));
  ASSERT_EQ(calendars.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), 999);

  ASSERT_TRUE(calendars.ConvertCalendarsToSubUnits(1995, 3, 1, 24, 0, FakeConvert));
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 0);
  const CalendarExceptionRecord& e = calendars.GetCalendar(0)->Exceptions[0];
  EXPECT_EQ(e.StartDate, saturday * 24);
  EXPECT_EQ(e.FinishDate, saturday * 24 + 23);
  EXPECT_EQ(e.WorkTime, Repeat(1, 24));
  for (int h = 0; h < 24; ++h) EXPECT_TRUE(calendars.IsWorkingPeriod(0, saturday * 24 + h)) << h;
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, (saturday + 1) * 24 + 10));
  // The index is keyed by period number, so its keys have to be rewritten to the new units
  // together with the dates of the record.
  EXPECT_EQ(calendars.GetCalendar(0)->OccurrenceIndex.count(saturday * 24), 1u);
}

TEST(ConvertCalendarsTest, MovingOnlyTheAxisStartKeepsExceptionsOnTheirDates) {
  const CalendarAxis axis = Axis(1, 1995, 3);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  const int holiday = co::AxisDay(axis, 2024, 12, 25);
  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("", holiday, holiday, {0}), true));

  const CalendarAxis moved = Axis(1, 1995, 1);
  // Both dates are measured on the new axis, where 1 January lies 59 days (31 + 28) before 1
  // March.
  const int shift = co::AxisDay(moved, 1995, 1, 1) - co::AxisDay(moved, 1995, 3, 1);  // -59 days
  ASSERT_TRUE(calendars.ConvertCalendarsToSubUnits(1995, 1, 1, 1, shift, FakeConvert));
  const int movedHoliday = co::AxisDay(moved, 2024, 12, 25);
  EXPECT_EQ(calendars.GetCalendar(0)->Exceptions[0].StartDate, movedHoliday);
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, movedHoliday));
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, movedHoliday - 1));
  // Days 0 to 58 lie before the old start. The new axis also begins on a Sunday instead of a
  // Wednesday, so the old bits cannot simply be kept.
  for (int day = 0; day < 60; ++day)
    EXPECT_EQ(calendars.IsWorkingPeriod(0, day), co::Weekday(co::DateOfAxisDay(moved, day)) < 5) << day;
}

TEST(ConvertCalendarsTest, BadArgumentsChangeNothing) {
  PlanCalendars calendars(Axis(1));
  calendars.CreateDefaultCalendars();
  // A full copy, so that a refused call which had already changed part of a calendar or bitmap
  // would be noticed.
  const PlanCalendars before = calendars;
  EXPECT_FALSE(calendars.ConvertCalendarsToSubUnits(1995, 3, 1, 0, 0, FakeConvert));
  EXPECT_FALSE(calendars.ConvertCalendarsToSubUnits(1995, 3, 0, 24, 0, FakeConvert));
  EXPECT_FALSE(calendars.ConvertCalendarsToSubUnits(1995, 3, 1, 2000, 0, FakeConvert));
  EXPECT_FALSE(calendars.ConvertCalendarsToSubUnits(1995, 13, 1, 24, 0, FakeConvert));
  EXPECT_EQ(calendars.GetAxis().subUnitsPerDay, 1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(*calendars.GetCalendar(c), *before.GetCalendar(c));
    EXPECT_EQ(*calendars.GetBitmap(c), *before.GetBitmap(c));
  }
}

}  // namespace

}  // namespace quel
