// Days and sub-units of the three planning units, and the plan's weather mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "modules/weather/weather_plan_data.h"
#include "tests/modules/weather/weather_plan_fixture.h"

namespace quel {
namespace {

// Checks the plain conversion helpers the weather module rests on: days to sub-units and back, the
// plan's weather mark, and day texts. The conversions and day texts are pure calls fed from
// tables. The mark needs a real plan, where the automation object and the document are played
// against each other to show that both see the same stored value.
TEST(WeatherUnitsTest, DaysAndSubUnitsConvertByTheWorkingDay) {
  struct Case {
    int unitsPerDay;
    int hoursPerDay;
    std::int64_t days;
    std::int32_t subUnits;
  };
  // Sub-units per day are unitsPerDay / 24 * hoursPerDay, except that a day plan counts whole
  // days. So 96 units and 8 hours give 32 a day, and -2 days of 10 hours give -20.
  const Case toSubUnits[] = {{24, 8, 3, 24}, {96, 8, 1, 32}, {1, 8, 7, 7}, {24, 10, -2, -20}};
  for (const Case& c : toSubUnits) {
    std::int32_t made = 0;
    ASSERT_TRUE(weather::DaysToSubUnits({c.unitsPerDay, c.hoursPerDay}, c.days, made));
    EXPECT_EQ(made, c.subUnits) << c.unitsPerDay << " " << c.days;
  }
  // At 8 sub-units a day, 20 is 2.5 days and gives 2, while 28 is 3.5 and gives 4. Likewise 4 is
  // 0.5 and gives 0, and 12 is 1.5 and gives 2.
  const Case toDays[] = {{24, 8, 2, 20}, {24, 8, 4, 28}, {24, 8, 2, 16}, {96, 8, 2, 80}, {96, 8, 2, 48},
                         {1, 8, 13, 13}, {24, 8, 0, 4}, {24, 8, 2, 12}};
  for (const Case& c : toDays) {
    std::int32_t days = 0;
    ASSERT_TRUE(weather::SubUnitsToDays({c.unitsPerDay, c.hoursPerDay}, c.subUnits, days));
    EXPECT_EQ(days, c.days) << c.unitsPerDay << " " << c.subUnits << " (halves to the even day)";
  }
}

TEST(WeatherUnitsTest, NoHoursADayAndOverflowAreErrors) {
  // A value none of the calls would produce by chance, so any write on failure shows.
  std::int32_t value = 7;
  std::string why;
  // An hour plan with no working hours has zero sub-units a day to divide by.
  EXPECT_FALSE(weather::SubUnitsToDays({24, 0}, 16, value, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(value, 7) << "nothing written on failure";
  // 96 sub-units times 30,000,000 days is 2,880,000,000, above the 32-bit limit of 2,147,483,647.
  // Below, the day count alone is too large.
  EXPECT_FALSE(weather::DaysToSubUnits({96, 24}, 30000000, value, &why));
  EXPECT_FALSE(weather::DaysToSubUnits({1, 8}, std::int64_t{1} << 40, value, &why));
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(weather::DaysToSubUnits({1, 0}, 5, value)) << "a day plan needs no hours";
  EXPECT_EQ(value, 5);
}

using WeatherMarkTest = WeatherPlanTest;

// Read and written through the plan's automation object, as the module does.
TEST_F(WeatherMarkTest, OnlyTrueInCapitalsMarksAWeatherPlan) {
  const Ref<Dispatch> plan = PlanObject();
  EXPECT_FALSE(weather::ReadWeatherPlanFlag(plan.Get())) << "no mark";
  EXPECT_FALSE(weather::ReadWeatherPlanFlag(nullptr));
  // The match is exact: other capitals or a trailing character leave the plan unmarked.
  for (const char* text : {"true", "True", "FALSE", "", "TRUE."}) {
    plan_->SetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", text);
    EXPECT_FALSE(weather::ReadWeatherPlanFlag(plan.Get())) << '"' << text << '"';
  }
  weather::WriteWeatherPlanFlag(plan.Get(), true);
  EXPECT_EQ(plan_->GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", ""), "TRUE");
  EXPECT_TRUE(weather::ReadWeatherPlanFlag(plan.Get()));
  // Clearing the mark stores "FALSE" and does not remove the entry.
  weather::WriteWeatherPlanFlag(plan.Get(), false);
  EXPECT_EQ(plan_->GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", ""), "FALSE");
}

TEST(WeatherDayTextTest, StartDatesReadAsWrittenAndInThePlansOlderForms) {
  int day = 0;
  ASSERT_TRUE(weather::ReadWeatherDayText(weather::WeatherDayText(46844), 1, day));
  EXPECT_EQ(day, 46844);
  struct Case {
    const char* text;
    int format;
    int year, month, dayOfMonth;
  };
  // The format decides the order of day and month: 01/06/2027 under 1 and 06/01/2027 under 9 are
  // both 1 June.
  for (const Case& c : {Case{"2027-06-01", 1, 2027, 6, 1}, Case{"01/06/2027", 1, 2027, 6, 1},
                        Case{"06/01/2027", 9, 2027, 6, 1}, Case{"1 Jun 27", 7, 2027, 6, 1},
                        Case{"2027/06/01", 14, 2027, 6, 1}}) {
    ASSERT_TRUE(weather::ReadWeatherDayText(c.text, c.format, day)) << c.text;
    EXPECT_EQ(day, weather::DayOfDate(OleDateTime(c.year, c.month, c.dayOfMonth).GetValue())) << c.text;
  }
  // Refused are a day the month lacks, a word, and a date without its year.
  for (const char* text : {"", "31/02/2027", "soon", "1/2"}) EXPECT_FALSE(weather::ReadWeatherDayText(text, 1, day)) << text;
}

}  // namespace
}  // namespace quel
