// Exception recurrences against dates computed with <chrono>, and the
// bookkeeping of a calendar's exception list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduling/calendars/exception_recurrence.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/scheduling/calendars/chrono_oracle.h"
#include "tests/scheduling/calendars/test_axis.h"
#include "tests/support/case_names.h"

namespace quel {

namespace {

namespace co = chrono_oracle;

// Checks exception recurrences in two stages: first the walk that turns a record into occurrence
// days, then the effect of applied records on a calendar. In the first stage Record builds a
// record for a date range, the test sets the fields its recurrence type needs, and Occurrences
// collects what ForEachExceptionOccurrence reports, for comparison with dates worked out through
// <chrono>. In the second stage the fixture's PlanCalendars takes records in, and the tests read
// back the bitmap, the exception list and the two indexes, which have to stay in step with one
// another. Dates are period numbers throughout: the axis day times the periods per day.
CalendarAxis ExceptionAxis(int u, int year = 1995, int month = 3) { return TestAxis(u, year, month); }

// The occurrence days (first periods) the walk produces.
std::vector<int> Occurrences(const CalendarExceptionRecord& record, const CalendarAxis& axis) {
  // Kept in the order of the walk and not sorted, so the comparisons in the tests check the order
  // of the occurrences as well as the days.
  std::vector<int> out;
  ForEachExceptionOccurrence(record, AxisDates(axis), [&out](int t) { out.push_back(t); });
  return out;
}

// Builds a record with an interval of 1 and non-working time for a whole day. The fields that
// belong to one recurrence type, such as MonthDay or Week, are left for the caller to set.
CalendarExceptionRecord Record(ExceptionRecurrence type, const CalendarAxis& axis, co::sys_days start,
                               co::sys_days finish) {
  CalendarExceptionRecord r;
  r.Key = "{K}";
  r.Type = static_cast<int>(type);
  r.StartDate = co::AxisDay(axis, start) * axis.subUnitsPerDay;
  // The finish is the last period of its day, not the first: with 24 periods per day, day 10 as
  // start is 240 and as finish 263.
  r.FinishDate = co::AxisDay(axis, finish) * axis.subUnitsPerDay + axis.subUnitsPerDay - 1;
  r.Period = 1;
  r.WorkTime.assign(static_cast<std::size_t>(axis.subUnitsPerDay), 0);
  return r;
}

// First period of the date, which is the value the walk reports for an occurrence: day 10 gives
// 240 with 24 periods per day.
int T(const CalendarAxis& axis, co::sys_days date) { return co::AxisDay(axis, date) * axis.subUnitsPerDay; }

// --- ClampMonthDay ------------------------------------------------------------

TEST(ClampMonthDayTest, GivesTheLastDayOfShorterMonths) {
  // The span holds both kinds of century year: 2000 is a leap year, so 31 February becomes 29,
  // while 2100 is not, so it becomes 28.
  for (int y = 1996; y <= 2104; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d)
        ASSERT_EQ(ClampMonthDay(y, m, d), std::min(d, co::LastDayOfMonth(y, m))) << y << '-' << m << '-' << d;
    }
  }
}

// --- Monthly by position ----------------------------------------------------------

class MonthPositionTest : public ::testing::TestWithParam<int> {};  // U

// Every position (First .. Fourth, Last) of every weekday, every month of
// eight years, against <chrono>'s indexed and last weekdays.
TEST_P(MonthPositionTest, EveryPositionOfEveryWeekdayMatchesChrono) {
  const CalendarAxis axis = ExceptionAxis(GetParam());
  for (int weekday = 0; weekday < 7; ++weekday) {
    for (int position = 0; position <= kMonthPositionLast; ++position) {
      // The range covers 96 whole months, so no occurrence is cut off at either end and each month
      // has to give exactly one day.
      CalendarExceptionRecord r = Record(ExceptionRecurrence::MonthlyPosition, axis, co::Civil(2019, 11, 1),
                                         co::Civil(2027, 10, 31));
      r.MonthWeekDay = weekday;
      r.MonthPosition = position;
      std::vector<int> expected;
      for (int y = 2019; y <= 2027; ++y) {
        for (int m = 1; m <= 12; ++m) {
          // Leaves out January to October 2019 and November and December 2027, which lie outside
          // the range of the record.
          if ((y == 2019 && m < 11) || (y == 2027 && m > 10)) continue;
          // MonthPosition counts from 0 but NthWeekday counts from 1, hence position + 1. A first
          // to fourth weekday exists in every month, so no ok() check is needed here.
          const co::sys_days day = position == kMonthPositionLast
                                       ? co::LastWeekday(y, m, weekday)
                                       : co::sys_days{co::NthWeekday(y, m, weekday, position + 1)};
          expected.push_back(T(axis, day));
        }
      }
      ASSERT_EQ(Occurrences(r, axis), expected) << "weekday " << weekday << " position " << position;
    }
  }
}

// With 24 and 96 periods the expected values are multiples of those counts, so a walk that
// confused days with periods would pass for 1 and fail here.
INSTANTIATE_TEST_SUITE_P(PeriodsPerDay, MonthPositionTest, ::testing::Values(1, 24, 96),
                         [](const auto& param) { return "PerDay" + std::to_string(param.param); });

// The instantiated suite carries the prefix PeriodsPerDay, so the plain tests under this name form
// a separate suite and take no parameter.
TEST(MonthPositionTest, LastFridayIsTheFifthWhenTheMonthHasOne) {
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::MonthlyPosition, axis, co::Civil(2024, 1, 1), co::Civil(2024, 12, 31));
  r.MonthWeekDay = 4;
  r.MonthPosition = kMonthPositionLast;
  const std::vector<int> got = Occurrences(r, axis);
  ASSERT_EQ(got.size(), 12u);
  int fifths = 0;
  for (int m = 1; m <= 12; ++m) {
    // A month without a fifth Friday gives a date that is not ok(), so this is tested before the
    // conversion to a day and the fourth Friday is used instead.
    const co::year_month_day fifth = co::NthWeekday(2024, m, 4, 5);
    const co::sys_days expected = fifth.ok() ? co::sys_days{fifth} : co::sys_days{co::NthWeekday(2024, m, 4, 4)};
    fifths += fifth.ok() ? 1 : 0;
    EXPECT_EQ(got[static_cast<std::size_t>(m - 1)], T(axis, expected)) << m;
  }
  // Makes sure that both branches above were taken: four months with a fifth Friday and eight
  // without.
  EXPECT_EQ(fifths, 4);  // March, May, August, November 2024
}

TEST(MonthPositionTest, IntervalSkipsMonthsAndTheRangeCutsBothEnds) {
  const CalendarAxis axis = ExceptionAxis(1);
  // Second Tuesday every third month, from 20 January 2021 (after January's
  // second Tuesday) to 10 October 2022 (before October's).
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::MonthlyPosition, axis, co::Civil(2021, 1, 20), co::Civil(2022, 10, 10));
  r.MonthWeekDay = 1;
  r.MonthPosition = 1;
  // The interval counts from the start month even though January's own Tuesday, the 12th, is
  // before the start. The next month is therefore April and not February. October 2022 would be
  // next after July, but its second Tuesday is the 11th, one day past the finish.
  r.Period = 3;
  std::vector<int> expected;
  for (int months : {3, 6, 9, 12, 15, 18}) {  // April 2021 .. July 2022
    // Offsets count from January 2021: 15 gives year 2021 + 1 and month 3 + 1, April 2022.
    const int y = 2021 + months / 12;
    const int m = months % 12 + 1;
    expected.push_back(T(axis, co::sys_days{co::NthWeekday(y, m, 1, 2)}));
  }
  EXPECT_EQ(Occurrences(r, axis), expected);
}

TEST(MonthPositionTest, YearlyPositionTakesTheNamedMonthOfEveryYear) {
  const CalendarAxis axis = ExceptionAxis(24);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::YearlyMonthPosition, axis, co::Civil(2015, 6, 1), co::Civil(2030, 5, 20));
  r.MonthName = 5;
  r.MonthWeekDay = 0;  // last Monday of May
  r.MonthPosition = kMonthPositionLast;
  std::vector<int> expected;
  // Begins in 2016 because May 2015 is before the start in June.
  for (int y = 2016; y <= 2030; ++y) {
    const co::sys_days last = co::LastWeekday(y, 5, 0);
    // Drops 2030, whose last Monday of May is the 27th, a week after the finish. That leaves 14
    // dates, 2016 to 2029.
    if (last <= co::Civil(2030, 5, 20)) expected.push_back(T(axis, last));
  }
  EXPECT_EQ(Occurrences(r, axis), expected);
}

// --- Monthly and yearly by day ------------------------------------------------------

class MonthDayTest : public ::testing::TestWithParam<int> {};  // MonthDay

TEST_P(MonthDayTest, EveryMonthGivesTheDayOrTheMonthsLastDay) {
  const int monthDay = GetParam();
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::MonthlyMonthDay, axis, co::Civil(2019, 1, 1), co::Civil(2025, 12, 31));
  r.MonthDay = monthDay;
  std::vector<int> expected;
  for (int y = 2019; y <= 2025; ++y) {
    // The day is clamped before the date is built, so Civil gets a valid date: 30 in February
    // gives 29 for 2020 and 2024 and 28 for the other years.
    for (int m = 1; m <= 12; ++m) expected.push_back(T(axis, co::Civil(y, m, std::min(monthDay, co::LastDayOfMonth(y, m)))));
  }
  EXPECT_EQ(Occurrences(r, axis), expected);
}

INSTANTIATE_TEST_SUITE_P(Days, MonthDayTest, ::testing::Values(1, 15, 28, 29, 30, 31),
                         [](const auto& param) { return "Day" + std::to_string(param.param); });

TEST(MonthDayTest, DayThirtyOneRunsThroughTheShortMonths) {
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::MonthlyMonthDay, axis, co::Civil(2024, 1, 1), co::Civil(2024, 4, 30));
  r.MonthDay = 31;
  // March is back at 31 after February's 29. The clamp has to be worked out from MonthDay for each
  // month; stepping on from the clamped day would stay at 29.
  EXPECT_EQ(Occurrences(r, axis), (std::vector<int>{T(axis, co::Civil(2024, 1, 31)), T(axis, co::Civil(2024, 2, 29)),
                                                    T(axis, co::Civil(2024, 3, 31)), T(axis, co::Civil(2024, 4, 30))}));
  // The same record moved to February of a common year. The clamped day is the finish day itself,
  // so this also shows that the finish is included.
  r.StartDate = T(axis, co::Civil(2023, 2, 1));
  r.FinishDate = T(axis, co::Civil(2023, 2, 28));
  EXPECT_EQ(Occurrences(r, axis), (std::vector<int>{T(axis, co::Civil(2023, 2, 28))}));
}

TEST(MonthDayTest, EveryOtherMonthFromTheStartMonth) {
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::MonthlyMonthDay, axis, co::Civil(2022, 11, 20), co::Civil(2023, 7, 31));
  r.MonthDay = 10;  // November's 10th is before the start
  r.Period = 2;
  // November still fixes which months count, although it gives no occurrence: two months on is
  // January, and so on to July.
  EXPECT_EQ(Occurrences(r, axis), (std::vector<int>{T(axis, co::Civil(2023, 1, 10)), T(axis, co::Civil(2023, 3, 10)),
                                                    T(axis, co::Civil(2023, 5, 10)), T(axis, co::Civil(2023, 7, 10))}));
}

TEST(MonthDayTest, TwentyNinthOfFebruaryIsTheTwentyEighthInOtherYears) {
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::YearlyMonthDay, axis, co::Civil(2019, 1, 1), co::Civil(2034, 12, 31));
  r.MonthName = 2;
  r.MonthDay = 29;
  std::vector<int> expected;
  // Sixteen dates, one a year: the 29th in 2020, 2024, 2028 and 2032 and the 28th in the others. A
  // year without a 29th must not be skipped.
  for (int y = 2019; y <= 2034; ++y) expected.push_back(T(axis, co::Civil(y, 2, co::LastDayOfMonth(y, 2))));
  EXPECT_EQ(Occurrences(r, axis), expected);
}

// --- Weekly, daily, day count ----------------------------------------------------------

TEST(WeeklyTest, SecondWeekMondayFromAWednesdaySkipsTheFirstMonday) {
  const CalendarAxis axis = ExceptionAxis(1);
  const co::sys_days wednesday = co::Civil(2024, 3, 13);
  // Guards the premise of the test, and shows the numbering used for weekdays: Monday is 0, so
  // Wednesday is 2.
  ASSERT_EQ(co::Weekday(wednesday), 2);
  CalendarExceptionRecord r = Record(ExceptionRecurrence::Weekly, axis, wednesday, co::Civil(2024, 5, 31));
  r.Week[0] = 1;
  // With an interval of 2 the weeks beginning 10 and 24 March count and the one beginning 17 March
  // is passed over, so Monday 18 March is no occurrence although it is the first Monday after the
  // start.
  r.Period = 2;
  // The cycle counts from Sunday 10 March: Monday 11 is before the start,
  // so the first occurrence is Monday 25 March, then every second Monday.
  std::vector<int> expected;
  for (co::sys_days d = co::Civil(2024, 3, 25); d <= co::Civil(2024, 5, 31); d += co::days{14})
    expected.push_back(T(axis, d));
  EXPECT_EQ(Occurrences(r, axis), expected);
}

class WeeklyIntervalTest : public ::testing::TestWithParam<int> {};  // Period

// Several weekdays: weekday by weekday, each every n-th week counted from
// the Sunday on or before the start, never before the start.
TEST_P(WeeklyIntervalTest, MarkedWeekdaysEveryNthWeekFromTheAnchorSunday) {
  const int period = GetParam();
  const CalendarAxis axis = ExceptionAxis(24);
  // Seven starts in a row, from Tuesday 1 to Monday 7 August 2023, so the anchor is tried from
  // each weekday.
  for (co::sys_days start = co::Civil(2023, 8, 1); start < co::Civil(2023, 8, 8); start += co::days{1}) {
    CalendarExceptionRecord r = Record(ExceptionRecurrence::Weekly, axis, start, co::Civil(2024, 2, 29));
    r.Period = period;
    r.Week = {0, 1, 0, 1, 0, 0, 1};  // Tuesday, Thursday, Sunday
    // Days back to Sunday with Monday as 0: Wednesday gives (2 + 1) % 7 = 3, and Sunday gives (6 +
    // 1) % 7 = 0, so a Sunday start is its own anchor.
    const co::sys_days anchor = start - co::days{(co::Weekday(start) + 1) % 7};
    ASSERT_EQ(co::Weekday(anchor), 6);
    std::vector<int> expected;
    // The outer loop runs over weekdays, so the expected list holds all Tuesdays, then all
    // Thursdays, then all Sundays. It is not in date order, and the walk has to report the days in
    // this same order.
    for (int w = 0; w < 7; ++w) {
      if (r.Week[static_cast<std::size_t>(w)] == 0) continue;
      // Offset of weekday w from the anchor Sunday: Tuesday is 2 days on, Thursday 4, Sunday 0.
      // The step of 7 * period keeps the weekday.
      for (co::sys_days d = anchor + co::days{(w + 1) % 7}; d <= co::Civil(2024, 2, 29); d += co::days{7 * period}) {
        // A day before the start is left out but still takes its turn in the count. For a start on
        // Friday 4 August with an interval of 2, Tuesday 1 August is dropped and the next Tuesday
        // is the 15th, not the 8th.
        if (d >= start) expected.push_back(T(axis, d));
      }
    }
    ASSERT_EQ(Occurrences(r, axis), expected) << "start weekday " << co::Weekday(start);
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, WeeklyIntervalTest, ::testing::Values(1, 2, 3, 5),
                         [](const auto& param) { return "Every" + std::to_string(param.param) + "Weeks"; });

TEST(DayCountTest, EveryThirdDayFromTheFirst) {
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r =
      Record(ExceptionRecurrence::DayCount, axis, co::Civil(2024, 5, 1), co::Civil(2024, 5, 11));
  r.Period = 3;
  // The 11th is the finish; the 10th is applied because the stepping lands on it.
  EXPECT_EQ(Occurrences(r, axis), (std::vector<int>{T(axis, co::Civil(2024, 5, 1)), T(axis, co::Civil(2024, 5, 4)),
                                                    T(axis, co::Civil(2024, 5, 7)), T(axis, co::Civil(2024, 5, 10))}));
  // With the finish on the 9th the step from the 7th to the 10th goes past the range, which leaves
  // the 1st, 4th and 7th.
  r.FinishDate = T(axis, co::Civil(2024, 5, 9));
  EXPECT_EQ(Occurrences(r, axis).size(), 3u);
}

TEST(DailyTest, EveryDayOfTheRange) {
  const CalendarAxis axis = ExceptionAxis(96);
  const CalendarExceptionRecord r =
      Record(ExceptionRecurrence::Daily, axis, co::Civil(2024, 2, 27), co::Civil(2024, 3, 2));
  // Five days, 27 February to 2 March through the leap day. One value per day is expected, not one
  // for each of its 96 periods.
  std::vector<int> expected;
  for (co::sys_days d = co::Civil(2024, 2, 27); d <= co::Civil(2024, 3, 2); d += co::days{1})
    expected.push_back(T(axis, d));
  EXPECT_EQ(Occurrences(r, axis), expected);
}

// --- Bad input: clear results, never a hang -----------------------------------------------

struct BadCase {
  const char* what;
  ExceptionRecurrence type;
  // A plain function pointer; the lambdas in the table convert to it because they capture nothing.
  void (*change)(CalendarExceptionRecord&);
  std::size_t count;  // occurrences expected in 2024
};

class BadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, GivesADefinedResult) {
  const BadCase c = GetParam();
  const CalendarAxis axis = ExceptionAxis(1);
  CalendarExceptionRecord r = Record(c.type, axis, co::Civil(2024, 1, 1), co::Civil(2024, 12, 31));
  // Gives the fields usable values first, so that the change made afterwards is the one thing
  // wrong with the record.
  r.MonthDay = 15;
  r.MonthName = 6;
  r.Week[0] = 1;
  // Has to come after the settings above, or they would overwrite the bad value.
  c.change(r);
  EXPECT_EQ(Occurrences(r, axis).size(), c.count) << c.what;
}

// The counts are for the leap year 2024. An interval treated as 1 gives 366 days, 12 months, or 53
// Mondays, because the year begins on a Monday and its last one is 30 December. The row without a
// start gives nothing because a date of 0 means no date.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        // An interval below 1 counts as 1.
        BadCase{"day count 0", ExceptionRecurrence::DayCount, [](CalendarExceptionRecord& r) { r.Period = 0; }, 366},
        BadCase{"day count -4", ExceptionRecurrence::DayCount, [](CalendarExceptionRecord& r) { r.Period = -4; }, 366},
        BadCase{"weekly 0", ExceptionRecurrence::Weekly, [](CalendarExceptionRecord& r) { r.Period = 0; }, 53},
        BadCase{"monthly position 0", ExceptionRecurrence::MonthlyPosition,
                [](CalendarExceptionRecord& r) { r.Period = 0; }, 12},
        BadCase{"monthly day 0", ExceptionRecurrence::MonthlyMonthDay,
                [](CalendarExceptionRecord& r) { r.Period = 0; }, 12},
        // Fields out of range give nothing.
        BadCase{"month day 0", ExceptionRecurrence::MonthlyMonthDay,
                [](CalendarExceptionRecord& r) { r.MonthDay = 0; }, 0},
        BadCase{"month day 32", ExceptionRecurrence::YearlyMonthDay,
                [](CalendarExceptionRecord& r) { r.MonthDay = 32; }, 0},
        BadCase{"month 13", ExceptionRecurrence::YearlyMonthDay, [](CalendarExceptionRecord& r) { r.MonthName = 13; },
                0},
        BadCase{"month 0", ExceptionRecurrence::YearlyMonthPosition,
                [](CalendarExceptionRecord& r) { r.MonthName = 0; }, 0},
        BadCase{"weekday 7", ExceptionRecurrence::MonthlyPosition,
                [](CalendarExceptionRecord& r) { r.MonthWeekDay = 7; }, 0},
        BadCase{"position 5", ExceptionRecurrence::MonthlyPosition,
                [](CalendarExceptionRecord& r) { r.MonthPosition = 5; }, 0},
        BadCase{"type 7", ExceptionRecurrence::Daily, [](CalendarExceptionRecord& r) { r.Type = 7; }, 0},
        BadCase{"type -1", ExceptionRecurrence::Daily, [](CalendarExceptionRecord& r) { r.Type = -1; }, 0},
        BadCase{"no start", ExceptionRecurrence::MonthlyMonthDay,
                [](CalendarExceptionRecord& r) { r.StartDate = 0; }, 0},
        BadCase{"finish before start", ExceptionRecurrence::Daily,
                [](CalendarExceptionRecord& r) { r.FinishDate = r.StartDate - 1; }, 0},
        BadCase{"no weekday marked", ExceptionRecurrence::Weekly, [](CalendarExceptionRecord& r) { r.Week = {}; },
                0}),
    [](const auto& param) { return CaseName(param.param.what); });

TEST(BadInputTest, RangesReachingPastTheAxisStopAtItsEnd) {
  const CalendarAxis axis = ExceptionAxis(24);
  PlanCalendars calendars(axis);
  ASSERT_TRUE(calendars.AddCalendar("C"));
  const int length = GetTimeAxisLength(24);
  for (ExceptionRecurrence type :
       {ExceptionRecurrence::Daily, ExceptionRecurrence::DayCount, ExceptionRecurrence::Weekly,
        ExceptionRecurrence::MonthlyPosition, ExceptionRecurrence::MonthlyMonthDay,
        ExceptionRecurrence::YearlyMonthPosition, ExceptionRecurrence::YearlyMonthDay}) {
    // Starts 40 days before the end of the axis and finishes at the largest int. The walk must
    // neither report a period past the end nor overflow while stepping towards such a finish.
    CalendarExceptionRecord r = calendars.AddCalendarException("", length - 24 * 40, 2147483647,
                                                                std::vector<int>(24, 0));
    r.Type = static_cast<int>(type);
    r.Period = 1;
    r.MonthDay = 31;
    r.MonthName = 12;
    r.Week = {1, 1, 1, 1, 1, 1, 1};
    // Runs on the record before it is applied, so an occurrence off the axis is caught here and
    // not first as a write to the bitmap.
    for (int t : Occurrences(r, axis)) {
      ASSERT_GT(t, 0);
      ASSERT_LT(t, length);
    }
    ASSERT_TRUE(calendars.ApplyCalendarException(0, r, true));
  }
  const CalendarBitmap& bitmap = *calendars.GetBitmap(0);
  // Occurrences have to reach right up to the end: the very last period of the axis is non-working
  // too.
  EXPECT_TRUE(bitmap.IsNonWorking(length - 1));
  EXPECT_EQ(bitmap.GetByte(bitmap.ByteCount() - 1), 0);  // spare bits untouched
}

TEST(BadInputTest, OccurrencesInTheFirstMonthOfTheAxisAreNotLost) {
  // Day 0 of the axis is "no date", but the rest of its first month and its
  // first year are ordinary days.
  const CalendarAxis axis = ExceptionAxis(1, 1995, 3);
  CalendarExceptionRecord monthly =
      Record(ExceptionRecurrence::MonthlyMonthDay, axis, co::Civil(1995, 3, 2), co::Civil(1995, 6, 30));
  // 1 March is day 0 and also before the start, so April gives the first occurrence.
  monthly.MonthDay = 1;
  EXPECT_EQ(Occurrences(monthly, axis), (std::vector<int>{T(axis, co::Civil(1995, 4, 1)), T(axis, co::Civil(1995, 5, 1)),
                                                          T(axis, co::Civil(1995, 6, 1))}));
  CalendarExceptionRecord yearly =
      Record(ExceptionRecurrence::YearlyMonthDay, axis, co::Civil(1995, 3, 10), co::Civil(1997, 12, 31));
  // 15 January 1995 is before the axis begins, so the first occurrence is in 1996.
  yearly.MonthName = 1;
  yearly.MonthDay = 15;
  EXPECT_EQ(Occurrences(yearly, axis),
            (std::vector<int>{T(axis, co::Civil(1996, 1, 15)), T(axis, co::Civil(1997, 1, 15))}));
  CalendarExceptionRecord weekly =
      Record(ExceptionRecurrence::Weekly, axis, co::Civil(1995, 3, 2), co::Civil(1995, 3, 31));
  // The weeks count from Sunday 26 February, which lies before the axis. The walk must still find
  // Thursday 2 March, the start day itself.
  weekly.Week[3] = 1;  // Thursdays; 1 March 1995 was a Wednesday
  EXPECT_EQ(Occurrences(weekly, axis).front(), T(axis, co::Civil(1995, 3, 2)));
}

// --- Applying to a calendar ---------------------------------------------------------------------

class ExceptionTableTest : public ::testing::Test {
 protected:
  // One period per day keeps period numbers and day numbers equal in these tests. The default
  // calendars are numbered 0 to 2.
  ExceptionTableTest() : axis_(ExceptionAxis(1)), calendars_(axis_) { calendars_.CreateDefaultCalendars(); }

  int Day(int y, int m, int d) const { return T(axis_, co::Civil(y, m, d)); }

  // Declared before calendars_ because members are initialised in this order and calendars_ is
  // built from axis_.
  CalendarAxis axis_;
  PlanCalendars calendars_;
};

TEST_F(ExceptionTableTest, NewRecordHasDefaults) {
  const CalendarExceptionRecord r = calendars_.AddCalendarException("", Day(2024, 3, 1), Day(2024, 3, 5), {0});
  EXPECT_EQ(r.Name, "Exception - 2024-03-01");
  EXPECT_EQ(r.Key.size(), 38u);
  EXPECT_EQ(r.Type, 0);
  EXPECT_EQ(r.MonthName, 1);
  EXPECT_EQ(r.MonthDay, 0);
  EXPECT_EQ(r.Period, 0);
  // -1 means that no occurrence is known yet; applying the record to a calendar fills this in on
  // the stored copy.
  EXPECT_EQ(r.FirstOccurrence, -1);
  EXPECT_EQ(r.Week, (std::array<std::int16_t, 7>{}));
  EXPECT_EQ(r.WorkTime, std::vector<int>{0});
  EXPECT_NE(calendars_.AddCalendarException("", 1, 1, {}).Key, r.Key);
  EXPECT_EQ(calendars_.GetCalendar(0)->GetExceptionCount(), 0);  // no calendar touched

  // The function supplies the date text when a name has to be made up. A name given by the caller
  // is kept and does not use it.
  calendars_.SetDateTextFunction([](int date) { return "day " + std::to_string(date); });
  EXPECT_EQ(calendars_.AddCalendarException("", 42, 42, {}).Name, "Exception - day 42");
  EXPECT_EQ(calendars_.AddCalendarException("Xmas", 42, 42, {}).Name, "Xmas");
}

TEST_F(ExceptionTableTest, WeekOfHolidaysIsNonWorkingByException) {
  CalendarExceptionRecord r = calendars_.AddCalendarException("Works", Day(2024, 8, 5), Day(2024, 8, 9), {0});
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  for (int d = 5; d <= 9; ++d) EXPECT_EQ(calendars_.GetPeriodExceptionState(Day(2024, 8, d), 0), kNonWorkingByException);
  EXPECT_EQ(calendars_.GetPeriodExceptionState(Day(2024, 8, 12), 0), kWorkingAsWorkWeek);
  // Read from the calendar's list, because the applied range and first occurrence are kept in the
  // stored record and not in r. They tell which days the exception has changed.
  const CalendarExceptionRecord& stored = calendars_.GetCalendar(0)->Exceptions[0];
  EXPECT_EQ(stored.AppliedStart, Day(2024, 8, 5));
  EXPECT_EQ(stored.AppliedFinish, Day(2024, 8, 9));
  EXPECT_EQ(stored.FirstOccurrence, Day(2024, 8, 5));
}

TEST_F(ExceptionTableTest, PartOfADayAtHourlyPeriods) {
  const CalendarAxis axis = ExceptionAxis(24);
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  const int saturday = T(axis, co::Civil(2024, 3, 16));
  std::vector<int> hours(24, 0);
  for (int h = 9; h < 17; ++h) hours[static_cast<std::size_t>(h)] = 1;
  ASSERT_TRUE(calendars.ApplyCalendarException(0, calendars.AddCalendarException("", saturday, saturday + 23, hours), true));
  for (int h = 0; h < 24; ++h) {
    // Hours outside 9 to 17 are 0 in the exception, yet they read as work week: Saturday is off
    // anyway, so the exception changes nothing there. Hour 9 differs from the work week and reads
    // as an exception.
    EXPECT_EQ(calendars.GetPeriodExceptionState(saturday + h, 0), h >= 9 && h < 17 ? kWorkingByException
                                                                                    : kNonWorkingAsWorkWeek)
        << h;
  }
}

TEST_F(ExceptionTableTest, ApplyingTwiceKeepsOneEntryAndOneRecordPerDay) {
  CalendarExceptionRecord r = calendars_.AddCalendarException("", Day(2024, 1, 1), Day(2024, 1, 31), {0});
  r.Type = static_cast<int>(ExceptionRecurrence::Weekly);
  r.Period = 1;
  r.Week[2] = 1;  // Wednesdays
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  // The key is already in the list, so the second call replaces the entry instead of adding one.
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  const CalendarRecord& calendar = *calendars_.GetCalendar(0);
  EXPECT_EQ(calendar.GetExceptionCount(), 1);
  EXPECT_EQ(calendar.ExceptionIndex.at(r.Key), 0);
  ASSERT_EQ(calendar.OccurrenceIndex.size(), 5u);  // 3, 10, 17, 24, 31 January
  for (const auto& [date, keys] : calendar.OccurrenceIndex) {
    EXPECT_EQ(co::Weekday(co::DateOfAxisDay(axis_, date)), 2);
    // One key per day after two calls: the second call must not add the same key again to a day
    // that already has it.
    EXPECT_EQ(keys, std::vector<std::string>{r.Key});
  }
}

TEST_F(ExceptionTableTest, OccurrencesAreRecordedOnlyWhenAsked) {
  const CalendarExceptionRecord r = calendars_.AddCalendarException("", Day(2024, 1, 1), Day(2024, 1, 3), {0});
  // The last argument decides only about the occurrence index. The record is still listed and the
  // bitmap still changed.
  ASSERT_TRUE(calendars_.ApplyCalendarException(1, r, false));
  EXPECT_TRUE(calendars_.GetCalendar(1)->OccurrenceIndex.empty());
  EXPECT_EQ(calendars_.GetCalendar(1)->GetExceptionCount(), 1);
  EXPECT_FALSE(calendars_.IsWorkingPeriod(1, Day(2024, 1, 2)));
}

TEST_F(ExceptionTableTest, DeletingTheFirstOfThreeRemovesItsEffect) {
  std::vector<std::string> keys;
  for (int d : {2, 3, 4}) {
    CalendarExceptionRecord r = calendars_.AddCalendarException("", Day(2024, 4, d), Day(2024, 4, d), {0});
    keys.push_back(r.Key);
    ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  }
  // Removing position 0 moves the later records down by one, so ExceptionIndex must be renumbered
  // or it would point at the wrong record. The day has to go back to its work week as well, and
  // its entry in the occurrence index has to go.
  ASSERT_TRUE(calendars_.DeleteCalendarException(0, 0));
  const CalendarRecord& calendar = *calendars_.GetCalendar(0);
  ASSERT_EQ(calendar.GetExceptionCount(), 2);
  EXPECT_EQ(calendar.ExceptionIndex.at(keys[1]), 0);
  EXPECT_EQ(calendar.ExceptionIndex.at(keys[2]), 1);
  EXPECT_EQ(calendar.ExceptionIndex.count(keys[0]), 0u);
  EXPECT_TRUE(calendars_.IsWorkingPeriod(0, Day(2024, 4, 2)));
  EXPECT_FALSE(calendars_.IsWorkingPeriod(0, Day(2024, 4, 3)));
  EXPECT_FALSE(calendars_.IsWorkingPeriod(0, Day(2024, 4, 4)));
  EXPECT_EQ(calendar.OccurrenceIndex.size(), 2u);

  int position = -1;
  EXPECT_TRUE(calendars_.FindCalendarException(0, keys[2], position));
  EXPECT_EQ(position, 1);
  EXPECT_FALSE(calendars_.FindCalendarException(0, keys[0], position));
  EXPECT_FALSE(calendars_.DeleteCalendarExceptionByKey(0, keys[0]));
  // Two records are left, so 2 is the first position past the end.
  EXPECT_FALSE(calendars_.DeleteCalendarException(0, 2));
  EXPECT_FALSE(calendars_.DeleteCalendarException(0, -1));
  EXPECT_TRUE(calendars_.DeleteCalendarExceptionByKey(0, keys[2]));
  EXPECT_TRUE(calendars_.IsWorkingPeriod(0, Day(2024, 4, 4)));
  EXPECT_EQ(calendars_.GetCalendar(0)->GetExceptionCount(), 1);
}

TEST_F(ExceptionTableTest, EditedExceptionMovesWithItsRestoredRange) {
  CalendarExceptionRecord r = calendars_.AddCalendarException("", Day(2024, 6, 10), Day(2024, 6, 12), {0});
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  // Overlaps the first exception on the 11th. Restoring the range of the first one must not bring
  // that day back to working time.
  CalendarExceptionRecord other = calendars_.AddCalendarException("", Day(2024, 6, 11), Day(2024, 6, 11), {0});
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, other, true));

  // A copy of the stored record, which has its key and its applied range. Only the start and
  // finish are edited, so the old days, 10 to 12 June, can still be told from the new ones.
  CalendarExceptionRecord edited = calendars_.GetCalendar(0)->Exceptions[0];
  edited.StartDate = Day(2024, 6, 17);
  edited.FinishDate = Day(2024, 6, 18);
  ASSERT_TRUE(calendars_.RestoreExceptionRange(0, edited));

  EXPECT_TRUE(calendars_.IsWorkingPeriod(0, Day(2024, 6, 10)));
  EXPECT_FALSE(calendars_.IsWorkingPeriod(0, Day(2024, 6, 11)));  // the other exception
  EXPECT_TRUE(calendars_.IsWorkingPeriod(0, Day(2024, 6, 12)));
  EXPECT_FALSE(calendars_.IsWorkingPeriod(0, Day(2024, 6, 17)));
  EXPECT_FALSE(calendars_.IsWorkingPeriod(0, Day(2024, 6, 18)));
  const CalendarRecord& calendar = *calendars_.GetCalendar(0);
  // The edited record took the place of the old one under the same key and was not added as a
  // third.
  EXPECT_EQ(calendar.GetExceptionCount(), 2);
  EXPECT_EQ(calendar.Exceptions[0].AppliedStart, Day(2024, 6, 17));
  EXPECT_EQ(calendar.Exceptions[0].FirstOccurrence, Day(2024, 6, 17));
  // The occurrence index no longer names the old days.
  EXPECT_EQ(calendar.OccurrenceIndex.count(Day(2024, 6, 10)), 0u);
  EXPECT_EQ(calendar.OccurrenceIndex.at(Day(2024, 6, 17)), std::vector<std::string>{r.Key});
  EXPECT_EQ(calendar.OccurrenceIndex.at(Day(2024, 6, 11)), std::vector<std::string>{other.Key});
}

TEST_F(ExceptionTableTest, ClearingRemovesEveryException) {
  ASSERT_TRUE(calendars_.ApplyCalendarException(
      2, calendars_.AddCalendarException("", Day(2024, 6, 10), Day(2024, 6, 12), {0}), true));
  // Bitmap of the same default calendar from a fresh set, so the comparison after clearing covers
  // the whole axis and not just the three days.
  const CalendarBitmap sixDayPlain = [] {
    PlanCalendars plain(ExceptionAxis(1));
    plain.CreateDefaultCalendars();
    return *plain.GetBitmap(2);
  }();
  calendars_.ClearCalendarExceptions(2);
  EXPECT_EQ(calendars_.GetCalendar(2)->GetExceptionCount(), 0);
  EXPECT_TRUE(calendars_.GetCalendar(2)->ExceptionIndex.empty());
  EXPECT_TRUE(calendars_.GetCalendar(2)->OccurrenceIndex.empty());
  EXPECT_EQ(*calendars_.GetBitmap(2), sixDayPlain);
}

TEST_F(ExceptionTableTest, ExceptionsNeedAPlanCalendar) {
  const CalendarExceptionRecord r = calendars_.AddCalendarException("", Day(2024, 6, 10), Day(2024, 6, 12), {0});
  // 3 is the first number after the default calendars, so there is no calendar to take the record.
  EXPECT_FALSE(calendars_.ApplyCalendarException(3, r, true));
  EXPECT_FALSE(calendars_.ApplyCalendarException(-1, r, true));
  EXPECT_FALSE(calendars_.RestoreExceptionRange(3, r));
  EXPECT_EQ(calendars_.ApplyAllExceptions(3), 0);
  // Returns nothing to check; the call has to leave a missing calendar alone without failing.
  calendars_.ClearCalendarExceptions(3);
  ASSERT_EQ(calendars_.AddTemporaryCalendar(CalendarBitmap(GetTimeAxisLength(1))), 999);
  // The temporary calendar exists and has a bitmap, but it does not take exceptions, and its
  // bitmap must stay as it was.
  EXPECT_FALSE(calendars_.ApplyCalendarException(999, r, true));
  EXPECT_EQ(*calendars_.GetBitmap(999), CalendarBitmap(GetTimeAxisLength(1)));
}

TEST_F(ExceptionTableTest, RecordWithoutKeyGetsOne) {
  CalendarExceptionRecord r;
  r.StartDate = Day(2024, 6, 10);
  r.FinishDate = Day(2024, 6, 10);
  r.WorkTime = {0};
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  // The key is made for the stored copy and r itself stays without one. A second call therefore
  // cannot be matched to the first and adds a second record, unlike a record that already has a
  // key.
  ASSERT_TRUE(calendars_.ApplyCalendarException(0, r, true));
  EXPECT_EQ(calendars_.GetCalendar(0)->GetExceptionCount(), 2);
  EXPECT_FALSE(calendars_.GetCalendar(0)->Exceptions[0].Key.empty());
  EXPECT_NE(calendars_.GetCalendar(0)->Exceptions[0].Key, calendars_.GetCalendar(0)->Exceptions[1].Key);
}

TEST_F(ExceptionTableTest, RebuildAppliesExceptionsInListOrder) {
  // A later exception wins where two overlap.
  ASSERT_TRUE(calendars_.ApplyCalendarException(
      1, calendars_.AddCalendarException("", Day(2024, 6, 10), Day(2024, 6, 14), {0}), true));
  ASSERT_TRUE(calendars_.ApplyCalendarException(
      1, calendars_.AddCalendarException("", Day(2024, 6, 12), Day(2024, 6, 12), {1}), true));
  // The result is the number of exceptions applied. Applied in the opposite order, the week-long
  // exception would cover the 12th again.
  EXPECT_EQ(calendars_.RebuildCalendarBitmap(1), 2);
  EXPECT_FALSE(calendars_.IsWorkingPeriod(1, Day(2024, 6, 11)));
  EXPECT_TRUE(calendars_.IsWorkingPeriod(1, Day(2024, 6, 12)));
  EXPECT_FALSE(calendars_.IsWorkingPeriod(1, Day(2024, 6, 13)));
  // Both keys are kept for the 12th, although the later exception alone decides whether the day is
  // working.
  EXPECT_EQ(calendars_.GetCalendar(1)->OccurrenceIndex.at(Day(2024, 6, 12)).size(), 2u);
}

}  // namespace

}  // namespace quel
