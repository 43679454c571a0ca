// One date or duration between planning units, for a working day of 8 hours
// from 09:00 unless a case says otherwise.
#include "document/planning_units/sub_unit_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace quel {

namespace {

// 8 working hours starting 540 minutes after midnight, which is 09:00 to 17:00.
constexpr DateConversionDay kNineToFive{8.0, 540};
constexpr int kDay = 1000;

// The date counts periods of the old size, while the shift is in whole days and positive for a
// later axis start. A true finish picks the last period of a span instead of the first; a true
// wholeDay ignores working hours.
struct DateCase {
  const char* name;
  int date;
  int newU;
  int oldU;
  int shift;
  bool finish;
  bool wholeDay;
  int expected;
};

// In quarter hours 09:00 is 540 / 15 = 36, and the last quarter before 17:00 is 68 - 1 = 67. A
// finish in hour 16 going to quarters takes the last of its four, 16 x 4 + 3 = 67, where a start
// in hour 10 takes the first, 40.
TEST(SubUnitConversion, DatesLandOnTheirPeriodOfTheNewDay) {
  const std::vector<DateCase> cases = {
      {"no date stays no date", 0, 24, 1, 0, false, false, 0},
      {"a day start at the working day start", kDay, 24, 1, 0, false, false, 24 * kDay + 9},
      {"a day finish at the working day's last hour", kDay, 24, 1, 0, true, false, 24 * kDay + 16},
      {"a day start in quarter hours", kDay, 96, 1, 0, false, false, 96 * kDay + 36},
      {"a day finish in quarter hours", kDay, 96, 1, 0, true, false, 96 * kDay + 67},
      {"whole days start at midnight", kDay, 24, 1, 0, true, true, 24 * kDay},
      {"an hour to its day", 24 * kDay + 15, 1, 24, 0, false, false, kDay},
      {"a finish on the last hour stays last", 24 * kDay + 23, 96, 24, 0, true, false, 96 * kDay + 95},
      {"a finish on the last quarter stays last", 96 * kDay + 95, 24, 96, 0, true, false, 24 * kDay + 23},
      {"an hour to its first quarter", 24 * kDay + 10, 96, 24, 0, false, false, 96 * kDay + 40},
      {"a quarter to its hour", 96 * kDay + 41, 24, 96, 0, false, false, 24 * kDay + 10},
      {"a finish hour to its last quarter", 24 * kDay + 16, 96, 24, 0, true, false, 96 * kDay + 67},
      {"a finish quarter to the hour holding it", 96 * kDay + 64, 24, 96, 0, true, false, 24 * kDay + 16},
      {"a finish hour to its day", 24 * kDay + 16, 1, 24, 0, true, false, kDay},
      {"a later axis start moves dates back", kDay, 1, 1, 31, false, false, kDay - 31},
      {"an earlier axis start moves them on", 24 * kDay + 5, 24, 24, -30, false, false, 24 * (kDay + 30) + 5},
      {"a date before the new start is lost", 20, 1, 1, 31, false, false, 0},
      {"equal sizes keep the date", 24 * kDay + 7, 24, 24, 0, true, false, 24 * kDay + 7},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(ConvertDateBetweenSubUnits(c.date, c.newU, c.oldU, c.shift, c.finish, c.wholeDay, kNineToFive),
              c.expected)
        << c.name;
  }
}

// A result of 0 alone does not mean lost. Date 31 less 31 days lands exactly on the new first day
// and is kept, and 0 was never a date; only 20 falls before the start.
TEST(SubUnitConversion, OnlyDatesBeforeTheNewStartCountAsLost) {
  EXPECT_TRUE(IsDateLostByConversion(20, 1, 1, 31, false, false, kNineToFive));
  EXPECT_FALSE(IsDateLostByConversion(31, 1, 1, 31, false, false, kNineToFive));
  EXPECT_FALSE(IsDateLostByConversion(0, 1, 1, 31, false, false, kNineToFive));
}

// The hours are the length of the working day. The old minutes are the working time in one old
// period: 480 for a day, 60 for an hour, 15 for a quarter, and 40 where twelve periods share 8
// hours.
struct DurationCase {
  const char* name;
  int value;
  int newU;
  int oldU;
  double hours;
  int oldMinutes;
  int expected;
};

// Rests are cut towards zero: -7 quarters are -1.75 hours and give -1. A working day of half an
// hour holds no full hour, so the divisor is raised to 1 and 5 stays 5. Twelve periods a day go by
// minutes, 18 x 40 / 60 = 12, except into days, where a rest above half counts as a day: 18 gives
// 1 and 19 gives 2.
TEST(SubUnitConversion, DurationsCountWorkingPeriods) {
  const std::vector<DurationCase> cases = {
      {"zero", 0, 24, 1, 8.0, 480, 0},
      {"days to hours", 2, 24, 1, 8.0, 480, 16},
      {"days to quarter hours", 2, 96, 1, 8.0, 480, 64},
      {"hours to days drops the rest", 12, 1, 24, 8.0, 60, 1},
      {"quarter hours to days", 64, 1, 96, 8.0, 15, 2},
      {"quarter hours to hours", 7, 24, 96, 8.0, 15, 1},
      {"hours to quarter hours", 3, 96, 24, 8.0, 60, 12},
      {"negative lags truncate towards zero", -7, 24, 96, 8.0, 15, -1},
      {"equal sizes", 13, 24, 24, 8.0, 60, 13},
      {"a day shorter than a period divides by one", 5, 1, 24, 0.5, 60, 5},
      {"twelve periods a day to hours", 18, 24, 12, 8.0, 40, 12},
      {"twelve periods a day to days, rest below half", 18, 1, 12, 8.0, 40, 1},
      {"twelve periods a day to days, rest above half", 19, 1, 12, 8.0, 40, 2},
      {"twelve periods a day to quarter hours", 13, 96, 12, 8.0, 40, 34},
  };
  for (const DurationCase& c : cases) {
    EXPECT_EQ(ConvertDurationBetweenSubUnits(c.value, c.newU, c.oldU, c.hours, c.oldMinutes), c.expected) << c.name;
  }
}

// Only a value a hair short of a whole day is lifted to it, in both directions; 30.5 is cut to 30.
// A part of a period is not counted, so 7.5 hours hold 7 hourly periods, but a day unit still
// counts as 1. Sizes with periods longer than an hour give 0 per hour and must not be used as a
// divisor.
TEST(SubUnitConversion, WholeDaySpansAbsorbRoundingOfRealDays) {
  EXPECT_EQ(WholeDaySpan(30.999999), 31);
  EXPECT_EQ(WholeDaySpan(-30.999999), -31);
  EXPECT_EQ(WholeDaySpan(30.5), 30);
  EXPECT_EQ(WorkingSubUnitsPerDay(7.5, 24), 7);
  EXPECT_EQ(WorkingSubUnitsPerDay(7.5, 1), 1);
  EXPECT_EQ(SubUnitsPerHourOf(96), 4);
  EXPECT_EQ(SubUnitsPerHourOf(1), 0);
}

}  // namespace

}  // namespace quel
