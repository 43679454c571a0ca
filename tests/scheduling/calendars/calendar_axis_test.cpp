/*
 * Checks the calendar axis arithmetic against dates computed with <chrono>, which serve as the
 * independent reference. The parameterised suite builds an AxisDates from each axis shape and
 * converts both ways, from period number to civil date and back, then tries dates that have no
 * place on the axis. The plain tests cover the axis length, the civil day counts, days before the
 * origin and the limits put on axis settings.
 */
#include "scheduling/calendars/calendar_axis.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/scheduling/calendars/chrono_oracle.h"

namespace quel {

namespace {

namespace co = chrono_oracle;

class AxisDatesTest : public ::testing::TestWithParam<CalendarAxis> {};

// Every day of the axis: civil date, weekday and the date number of the day
// agree with <chrono>.
TEST_P(AxisDatesTest, EveryAxisDayMatchesChrono) {
  const CalendarAxis axis = GetParam();
  const AxisDates dates(axis);
  const int u = axis.subUnitsPerDay;
  EXPECT_EQ(dates.FirstWeekday(), co::Weekday(co::AxisOrigin(axis)));
  for (int day = 0; day < kTimeAxisDays; ++day) {
    const co::year_month_day expected{co::DateOfAxisDay(axis, day)};
    const int y = static_cast<int>(expected.year());
    const int m = static_cast<int>(static_cast<unsigned>(expected.month()));
    const int d = static_cast<int>(static_cast<unsigned>(expected.day()));
    // With 24 periods a day, day 1 is read at t = 47, yet Date must return 24, the day's first
    // period. Reading at the far end shows that a whole day maps to one date.
    const int t = day * u + (u - 1);  // the last period of the day
    // ASSERT stops at the first wrong day, so one slip does not report thousands of failures.
    ASSERT_EQ(dates.Year(t), y) << day;
    ASSERT_EQ(dates.Month(t), m) << day;
    ASSERT_EQ(dates.Day(t), d) << day;
    ASSERT_EQ(dates.Weekday(t), co::Weekday(co::DateOfAxisDay(axis, day))) << day;
    ASSERT_EQ(dates.Date(y, m, d), day * u) << day;
  }
}

// Zero is also the number of the axis's first day, so the result alone does not tell that day from
// a rejected date.
TEST_P(AxisDatesTest, DatesOffTheAxisOrInvalidGiveZero) {
  const CalendarAxis axis = GetParam();
  const AxisDates dates(axis);
  const co::year_month_day before{co::AxisOrigin(axis) - co::days{1}};
  EXPECT_EQ(dates.Date(static_cast<int>(before.year()), static_cast<int>(static_cast<unsigned>(before.month())),
                       static_cast<int>(static_cast<unsigned>(before.day()))),
            0);
  // Axis days count from 0, so day kTimeAxisDays is the first one past the end.
  const co::year_month_day end{co::DateOfAxisDay(axis, kTimeAxisDays)};
  EXPECT_EQ(dates.Date(static_cast<int>(end.year()), static_cast<int>(static_cast<unsigned>(end.month())),
                       static_cast<int>(static_cast<unsigned>(end.day()))),
            0);
  // A year well inside the axis, so a zero here comes from the impossible month or day and not
  // from the axis limits.
  const int y = axis.startYear + 2;
  EXPECT_EQ(dates.Date(y, 2, 30), 0);
  EXPECT_EQ(dates.Date(y, 13, 1), 0);
  EXPECT_EQ(dates.Date(y, 0, 1), 0);
  EXPECT_EQ(dates.Date(y, 4, 31), 0);
  EXPECT_EQ(dates.Date(y, 5, 0), 0);
}

// The 1899 axis crosses 1900 and the others cross 2100, both century years without a leap day.
INSTANTIATE_TEST_SUITE_P(Axes, AxisDatesTest,
                         ::testing::Values(CalendarAxis{.subUnitsPerDay = 1, .startYear = 1995, .startMonth = 3},
                                           CalendarAxis{.subUnitsPerDay = 24, .startYear = 1996, .startMonth = 2},
                                           CalendarAxis{.subUnitsPerDay = 96, .startYear = 1899, .startMonth = 12},
                                           CalendarAxis{.subUnitsPerDay = 1, .startYear = 2000, .startMonth = 1}),
                         [](const auto& param) {
                           const CalendarAxis& axis = param.param;
                           return "PerDay" + std::to_string(axis.subUnitsPerDay) + "_From" +
                                  std::to_string(axis.startYear) + "_" + std::to_string(axis.startMonth);
                         });

TEST(CalendarAxisTest, AxisLengthIsSeventyThreeThousandDays) {
  EXPECT_EQ(GetTimeAxisLength(1), 73000);
  EXPECT_EQ(GetTimeAxisLength(24), 1752000);
  EXPECT_EQ(GetTimeAxisLength(96), 7008000);
}

TEST(CalendarAxisTest, CivilDayCountsMatchChrono) {
  // 1600, 2000 and 2400 are leap years while 1900 and 2100 are not; years before 1970 give
  // negative counts.
  for (int y : {1600, 1899, 1900, 1970, 2000, 2100, 2400}) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= co::LastDayOfMonth(y, m); ++d) {
        const auto expected = co::Civil(y, m, d).time_since_epoch().count();
        ASSERT_EQ(DaysFromCivil(y, m, d), expected) << y << '-' << m << '-' << d;
        const CivilDate back = CivilFromDays(expected);
        ASSERT_EQ(back.year, y);
        ASSERT_EQ(back.month, m);
        ASSERT_EQ(back.day, d);
      }
      EXPECT_FALSE(IsValidCivilDate(y, m, co::LastDayOfMonth(y, m) + 1));
    }
  }
}

TEST(CalendarAxisTest, DaysBeforeTheAxisContinueTheWeek) {
  const CalendarAxis axis{.subUnitsPerDay = 24, .startYear = 1995, .startMonth = 3};
  const AxisDates dates(axis);
  for (int day = -20; day < 0; ++day) EXPECT_EQ(dates.WeekdayOfDay(day), co::Weekday(co::DateOfAxisDay(axis, day)));
  // Division must round down: -1 / 24 truncates to 0 in C++, which would put the period before the
  // origin on day 0.
  EXPECT_EQ(dates.DayOf(-1), -1);
  EXPECT_EQ(dates.DayOf(-24), -1);
  EXPECT_EQ(dates.DayOf(-25), -2);
}

TEST(CalendarAxisTest, NormalisingKeepsPeriodsAndMonthInRange) {
  EXPECT_EQ(NormalisedAxis(CalendarAxis{.subUnitsPerDay = 0}).subUnitsPerDay, 1);
  EXPECT_EQ(NormalisedAxis(CalendarAxis{.subUnitsPerDay = 5000}).subUnitsPerDay, 1440);
  // Months are clamped, not wrapped: 13 becomes 12 rather than January.
  EXPECT_EQ(NormalisedAxis(CalendarAxis{.startMonth = 13}).startMonth, 12);
  EXPECT_EQ(NormalisedAxis(CalendarAxis{.startMonth = 0}).startMonth, 1);
}

}  // namespace

}  // namespace quel
