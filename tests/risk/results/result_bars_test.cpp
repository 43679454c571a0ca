/*
 * Checks how a distribution of simulated results is cut into bars, from the choice of a width to
 * the start and hit count of each bar. Values pass through ComputeResultDistribution first, and
 * BuildResultBars then fills the bars and also updates the mode and highest hit count in the
 * distribution it was given. For amounts the units are the bar width itself, while for dates and
 * durations they are a period code whose width depends on the plan's sub-units. Unusable units
 * lead to the automatic choice.
 */
#include "risk/results/result_bars.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "risk/results/result_statistics.h"

namespace quel {

namespace {

namespace chr = std::chrono;

// Marks every value as counted. The values need not be sorted, and one of the month cases passes
// them out of order.
ResultDistribution BarsDistribution(const std::vector<double>& values, int type) {
  ResultDistribution d;
  const std::vector<int> counted(values.size(), 1);
  ComputeResultDistribution(values, counted, type, 1.0, d);
  return d;
}

// The 8 hours and 5 days matter only for durations and floats of a single task. At 24 sub-units a
// day, such a day is 8 wide and a week 40, against 24 and 168 for the whole plan.
ResultBarSettings Settings(int subUnitsPerDay, bool wholePlan = true) {
  ResultBarSettings settings;
  settings.constants.subUnitsPerDay = subUnitsPerDay;
  settings.constants.hoursPerDay = 8.0;
  settings.constants.daysPerWeek = 5.0;
  settings.constants.axisStartYear = 2024;  // 1 January 2024 is a Monday
  settings.constants.axisStartMonth = 1;
  settings.wholePlan = wholePlan;
  return settings;
}

// The plan time of a day of 2024 (day 0 = 1 January) at a sub-unit.
double PlanTime(int year, unsigned month, unsigned day, int subUnitsPerDay, int subUnit = 0) {
  // Subtracting calendar days takes care of month lengths and leap years. 10 January at sub-unit
  // 10 of 24 is 9 x 24 + 10 = 226.
  const auto days = chr::sys_days(chr::year(year) / chr::month(month) / chr::day(day)) -
                    chr::sys_days(chr::year(2024) / chr::January / chr::day(1));
  return static_cast<double>(days.count() * subUnitsPerDay + subUnit);
}

TEST(ResultBarsTest, AutomaticAmountWidthIsTheLastGivingMoreThanTenBars) {
  struct Case {
    double range;
    double width;
  };
  // For 95 a width of 5 gives 19 bars, while 10 would give only 9.5. For 26 a width of 2.5 gives
  // 10.4. Ranges too small for more than ten bars, such as 10 or 0, keep the smallest width of 1.
  const Case cases[] = {
      {95, 5}, {5, 1}, {10, 1}, {11, 1}, {26, 2.5}, {251, 25}, {1e6, 50000}, {0, 1},
  };
  for (const Case& c : cases) {
    double units = 0.0;
    double width = 0.0;
    ChooseResultBarWidth(kResultCost, c.range, Settings(1), units, width);
    EXPECT_EQ(width, c.width) << c.range;
    EXPECT_EQ(units, c.width);
  }
  // A range no plan has still ends.
  double units = 0.0;
  double width = 0.0;
  // An infinite range gives more than ten bars at any finite width, so the search needs a stop of
  // its own.
  ChooseResultBarWidth(kResultNpv, std::numeric_limits<double>::infinity(), Settings(1), units, width);
  EXPECT_GT(width, 1e100);
}

TEST(ResultBarsTest, AutomaticTimeWidthKeepsCandidatesGivingMoreThanFifteenBars) {
  struct Case {
    int type;
    int subUnits;
    bool wholePlan;
    double range;
    double units;
    double width;
  };
  // A range of 200 days gives about 28 weekly bars, but only some 7 of four weeks. A range of 400
  // at 8 to the day gives 50 daily bars, and weeks of 40 would give just 10. With 96 sub-units, 50
  // holds 12.5 hours, which is too few, so single sub-units are used.
  const Case cases[] = {
      {kResultDuration, 1, true, 40, kBarDay, 1},  // 40 / 7 is not above 15
      {kResultDuration, 1, true, 200, kBarWeek, 7},
      {kResultDuration, 1, true, 5, kBarDay, 1},      // even a day fails: the first
      {kResultDuration, 24, true, 200, kBarHour, 1},  // 200 / 24 fails
      {kResultDuration, 24, true, 2400, kBarDay, 24},
      {kResultDuration, 24, false, 400, kBarDay, 8},  // a task's day: 8 hours
      {kResultFloat, 96, true, 50, kBarSubUnit, 1},
      {kResultFloat, 96, true, 100, kBarHour, 4},
      {kResultFloat, 96, false, 1000, kBarDay, 32},  // 4 x 8 hours
      {kResultStart, 1, true, 600, kBarMonth, 30},
      {kResultFinish, 1, true, 3000, kBarQuarter, 91.25},
      {kResultFinish, 24, true, 100, kBarHour, 1},
      {kResultFinish, 24, true, 500, kBarDay, 24},
  };
  for (const Case& c : cases) {
    double units = -1.0;
    double width = -1.0;
    ChooseResultBarWidth(c.type, c.range, Settings(c.subUnits, c.wholePlan), units, width);
    EXPECT_EQ(units, c.units) << c.type << " " << c.subUnits << " " << c.range;
    EXPECT_EQ(width, c.width) << c.type << " " << c.subUnits << " " << c.range;
  }
}

TEST(ResultBarsTest, WidthOfAPeriodCodeFollowsThePlanUnits) {
  struct Case {
    int type;
    int subUnits;
    bool wholePlan;
    double code;
    double width;
  };
  // The plan's working week shortens durations but not dates, so a start date keeps 7 even for a
  // single task. A width of 0 means that the code cannot be used, be it unknown, fractional or
  // finer than the plan's units.
  const Case cases[] = {
      {kResultDuration, 1, true, kBarWeek, 7},
      {kResultDuration, 1, false, kBarWeek, 5},  // the plan's days per week
      {kResultStart, 1, false, kBarWeek, 7},
      {kResultStart, 24, true, kBarDay, 24},
      {kResultStart, 96, true, kBarFourWeeks, 28 * 96},
      {kResultDuration, 24, true, kBarWeek, 7 * 24},
      {kResultDuration, 24, false, kBarDay, 8},
      {kResultDuration, 24, false, kBarWeek, 40},
      {kResultDuration, 96, false, kBarHour, 4},
      {kResultDuration, 1, true, kBarMonth, 30},
      {kResultDuration, 1, true, kBarYear, 365.25},
      {kResultDuration, 1, true, kBarSubUnit, 1},
      {kResultDuration, 1, true, kBarHour, 0},  // no hours in a plan of days
      {kResultDuration, 24, true, 4, 0},        // twelve weeks: no bars
      {kResultDuration, 24, true, 9, 0},
      {kResultDuration, 24, true, 1.5, 0},
      {kResultCost, 1, true, 2.5, 2.5},  // amounts: the width itself
      {kResultCost, 1, true, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetResultBarWidth(c.type, c.code, Settings(c.subUnits, c.wholePlan)), c.width)
        << c.type << " " << c.subUnits << " " << c.code;
  }
}

TEST(ResultBarsTest, AmountBarsHoldTheValuesOfTheirSlotAndSkipEmptyOnes) {
  // With a width of 5, the values 0 and 4 share the first bar, and both fives belong to the bar
  // they open, together with 9. The slots between 5 and 20 and between 20 and 95 hold nothing and
  // are left out, so the starts are not evenly spaced.
  ResultDistribution d = BarsDistribution({0, 4, 5, 5, 9, 23, 95}, kResultCost);
  ResultBars bars;
  BuildResultBars(d, 5.0, Settings(1), bars);
  EXPECT_EQ(bars.count, 4);
  EXPECT_EQ(bars.starts, (std::vector<double>{0, 5, 20, 95}));
  EXPECT_EQ(bars.hits, (std::vector<int>{2, 3, 1, 1}));
  EXPECT_EQ(bars.width, 5.0);
  // The mode is the middle of the fullest bar.
  EXPECT_EQ(d.mode, 7.5);
  EXPECT_EQ(d.maxHits, 3);
}

TEST(ResultBarsTest, ModeFromBarsNeverExceedsTheMaximum) {
  ResultDistribution d = BarsDistribution({100, 100, 101}, kResultCost);
  ResultBars bars;
  BuildResultBars(d, 50.0, Settings(1), bars);
  ASSERT_EQ(bars.count, 1);
  // The only bar runs from 100 to 150. Its middle, 125, lies above every value, so the largest
  // value is used instead.
  EXPECT_EQ(d.mode, 101.0);  // not 125
}

TEST(ResultBarsTest, NegativeOrUnusableUnitsChooseAutomatically) {
  ResultDistribution d = BarsDistribution({0, 95}, kResultCost);
  ResultBars bars;
  // NaN compares false with every number, so a plain test for zero or less would let it through.
  // The range of 95 then gives the automatic width of 5.
  for (const double units : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    BuildResultBars(d, units, Settings(1), bars);
    EXPECT_EQ(bars.width, 5.0);
    EXPECT_EQ(bars.count, 2);
  }
  ResultDistribution duration = BarsDistribution({10, 50}, kResultDuration);
  BuildResultBars(duration, kBarHour, Settings(1), bars);  // no hours in a day plan
  // The range is 40: days give 40 bars and weeks fewer than 6, so days are chosen.
  EXPECT_EQ(bars.unitsPerBar, kBarDay);
  EXPECT_EQ(bars.width, 1.0);
  EXPECT_EQ(bars.count, 2);
}

TEST(ResultBarsTest, MonthBarsKeepEmptyMonthsBetweenValues) {
  ResultDistribution d =
      BarsDistribution({PlanTime(2024, 1, 31, 1), PlanTime(2024, 1, 5, 1), PlanTime(2024, 3, 1, 1)}, kResultFinish);
  ResultBars bars;
  BuildResultBars(d, kBarMonth, Settings(1), bars);
  EXPECT_EQ(bars.count, 3);
  // February has no value but keeps its place with 0 hits, unlike the empty slots of amount bars.
  // Each bar starts on the first of its month, whatever the month's length.
  EXPECT_EQ(bars.starts,
            (std::vector<double>{PlanTime(2024, 1, 1, 1), PlanTime(2024, 2, 1, 1), PlanTime(2024, 3, 1, 1)}));
  EXPECT_EQ(bars.hits, (std::vector<int>{2, 0, 1}));
}

TEST(ResultBarsTest, WeekBarsBeginOnMondayAtTheStartOfTheDay) {
  const int s = 24;
  // Wednesday 10 January 2024 at 10:00 and Monday 15 January at 05:00.
  ResultDistribution d = BarsDistribution({PlanTime(2024, 1, 10, s, 10), PlanTime(2024, 1, 15, s, 5)}, kResultStart);
  ResultBars bars;
  BuildResultBars(d, kBarWeek, Settings(s), bars);
  // The Wednesday value moves back to Monday the 8th at midnight. The other already falls on a
  // Monday and only loses its 5 hours.
  EXPECT_EQ(bars.starts, (std::vector<double>{PlanTime(2024, 1, 8, s), PlanTime(2024, 1, 15, s)}));
  EXPECT_EQ(bars.hits, (std::vector<int>{1, 1}));
  EXPECT_EQ(bars.width, 7.0 * s);
}

TEST(ResultBarsTest, QuarterAndYearBarsBeginOnTheirFirstDay) {
  ResultDistribution d = BarsDistribution({PlanTime(2024, 5, 20, 1), PlanTime(2025, 2, 3, 1)}, kResultFinish);
  ResultBars bars;
  BuildResultBars(d, kBarQuarter, Settings(1), bars);
  // 20 May belongs to the quarter from 1 April, and 3 February 2025 to the one from 1 January. The
  // two quarters between them stay with no hits.
  EXPECT_EQ(bars.starts, (std::vector<double>{PlanTime(2024, 4, 1, 1), PlanTime(2024, 7, 1, 1),
                                              PlanTime(2024, 10, 1, 1), PlanTime(2025, 1, 1, 1)}));
  EXPECT_EQ(bars.hits, (std::vector<int>{1, 0, 0, 1}));
  BuildResultBars(d, kBarYear, Settings(1), bars);
  EXPECT_EQ(bars.starts, (std::vector<double>{PlanTime(2024, 1, 1, 1), PlanTime(2025, 1, 1, 1)}));
  EXPECT_EQ(bars.hits, (std::vector<int>{1, 1}));
}

TEST(ResultBarsTest, DayBarsStartAtTheEarliestValueItself) {
  const int s = 24;
  ResultDistribution d = BarsDistribution(
      {PlanTime(2024, 1, 2, s, 10), PlanTime(2024, 1, 3, s, 9), PlanTime(2024, 1, 3, s, 10)}, kResultStart);
  ResultBars bars;
  BuildResultBars(d, kBarDay, Settings(s), bars);
  // The first bar runs from 10:00 on 2 January up to, but not including, 10:00 on the 3rd. The
  // value at 09:00 therefore still belongs to it, and the one at 10:00 opens the next bar.
  EXPECT_EQ(bars.starts, (std::vector<double>{PlanTime(2024, 1, 2, s, 10), PlanTime(2024, 1, 3, s, 10)}));
  EXPECT_EQ(bars.hits, (std::vector<int>{2, 1}));
}

TEST(ResultBarsTest, TooManyPeriodsFallBackToTheAutomaticChoice) {
  const int s = 96;
  // Two values 200 years apart in sub-unit bars would need millions of bars.
  ResultDistribution d = BarsDistribution({1, PlanTime(2224, 1, 1, s)}, kResultFinish);
  ResultBars bars;
  BuildResultBars(d, kBarSubUnit, Settings(s), bars);
  EXPECT_EQ(bars.unitsPerBar, kBarYear);
  // From 2024 to 2224 is 201 calendar years, so the limit leaves room for one more bar. The hits
  // are summed to show that neither value is lost in the fallback.
  EXPECT_LE(bars.count, 202);
  int hits = 0;
  for (const int h : bars.hits) hits += h;
  EXPECT_EQ(hits, 2);
}

TEST(ResultBarsTest, DatesNoPlanHoldsGiveNoBarsAndEnd) {
  // Values far from the axis, as only a damaged file gives: no hang, no
  // unbounded allocation and no exception, whatever the period.
  const std::vector<std::vector<double>> cases = {
      {0.0, 20000000.0}, {-20000000.0, 10.0}, {-2147483648.0, 2147483647.0}, {1e300, 1e300}, {-1e300, 5.0}};
  for (const auto& values : cases) {
    for (const int s : {1, 96}) {
      for (const double units : {-1.0, double{kBarDay}, double{kBarMonth}, double{kBarYear}, double{kBarSubUnit}}) {
        // Rebuilt for every combination because BuildResultBars writes to the distribution.
        ResultDistribution d = BarsDistribution(values, kResultFinish);
        ResultBars bars;
        BuildResultBars(d, units, Settings(s), bars);
        EXPECT_EQ(bars.count, 0) << values.front() << " " << values.back() << " " << units;
      }
    }
  }
}

TEST(ResultBarsTest, NoValuesNoBars) {
  ResultDistribution d;
  // An empty list must pass through both steps, even with the automatic choice of width, which has
  // no range to work from.
  ComputeResultDistribution({}, {}, kResultStart, 1.0, d);
  ResultBars bars;
  BuildResultBars(d, -1.0, Settings(1), bars);
  EXPECT_EQ(bars.count, 0);
  EXPECT_TRUE(bars.starts.empty());
}

}  // namespace

}  // namespace quel
