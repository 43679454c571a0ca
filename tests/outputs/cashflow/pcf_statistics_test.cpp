/*
 * Checks the arithmetic behind the cash-flow table and curves on small data worked out by hand.
 * Values lie period by period with the iterations of one period side by side, so iteration i of
 * period j is at j * iterations + i. Percentile parsing and statistics come first, then the tables
 * that map collection periods to display periods and the regrouping that uses them.
 * AccumulateIterations and AggregateToDisplayPeriods rewrite the vector they are given, so
 * per-period figures must be taken before either call.
 */
#include "outputs/cashflow/pcf_statistics.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "document/cashflow/period_types.h"

namespace quel {
namespace {

// Parts are cut to whole numbers and sorted, and duplicates stay. A number outside 0..100 is
// dropped, while an unreadable or empty part counts as 0: "20, 80, 150, x" loses the 150 and gains
// a 0. An entirely empty text gives an empty list.
TEST(PcfPercentileList, ParsesTheBoxText) {
  const struct {
    const char* text;
    std::vector<int> list;
  } cases[] = {
      {"20, 80", {20, 80}},          {"20, 80, 150, x", {0, 20, 80}}, {"20,", {0, 20}},
      {"", {}},                      {"150, 50", {50}},               {"90, 10.9, 50", {10, 50, 90}},
      {"50, 50", {50, 50}},          {"-1, 100", {100}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePercentileList(c.text), c.list) << c.text;
}

// With one iteration every percentile falls on index 0, so P0, P20 and P100 all equal the period's
// single value.
TEST(PcfStatistics, OneIterationGivesItsValueEverywhere) {
  const PcfStatistics table = ComputePcfStatistics({3.0, 7.0}, 1, 2, {0, 20, 100}, false);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(table.Percentile(k, 0), 3.0);
    EXPECT_EQ(table.Percentile(k, 1), 7.0);
  }
  EXPECT_EQ(table.Mean(1), 7.0);
}

// The rank is cut down, neither rounded up nor interpolated: 50% of the last index 99 is 49.5,
// which gives index 49.
TEST(PcfStatistics, HundredIterationsMedianTakesIndex49) {
  std::vector<double> values(100);
  std::iota(values.rbegin(), values.rend(), 1.0);  // 100 .. 1, unsorted order
  const PcfStatistics table = ComputePcfStatistics(values, 100, 1, {50}, false);
  EXPECT_EQ(table.Percentile(0, 0), 50.0);  // sorted 1..100, index 49
  EXPECT_DOUBLE_EQ(table.Mean(0), 50.5);
}

// The values 0..10 equal their own sorted index. P20 is index 0.2 * 10 = 2, and reversed it
// becomes P80, index 8.
TEST(PcfStatistics, ReverseTakesTheMirroredPercentile) {
  std::vector<double> values(11);
  std::iota(values.begin(), values.end(), 0.0);
  const PcfStatistics forward = ComputePcfStatistics(values, 11, 1, {20}, false);
  const PcfStatistics reverse = ComputePcfStatistics(values, 11, 1, {20}, true);
  EXPECT_EQ(forward.Percentile(0, 0), 2.0);
  EXPECT_EQ(reverse.Percentile(0, 0), 8.0);
}

TEST(PcfStatistics, NoIterationsOrPeriodsMeansNoData) {
  EXPECT_TRUE(ComputePcfStatistics({}, 0, 3, {20}, false).Empty());
  EXPECT_TRUE(ComputePcfStatistics({}, 5, 0, {20}, false).Empty());
}

TEST(PcfStatistics, CumulativePercentileIsThatOfTheSums) {
  // Three iterations, two periods: per period P0 of 0 and 0 would sum to 0,
  // but every iteration's total is at least 5.
  std::vector<double> values = {0.0, 5.0, 9.0,   // period 0, iterations 0..2
                                5.0, 0.0, 9.0};  // period 1
  // Taken before the accumulation overwrites the values. It must also leave their iteration order
  // alone: if period 1 were sorted to 0, 5, 9, the sums would be 0, 10, 18 and their P0 would be
  // 0.
  const PcfStatistics perPeriod = ComputePcfStatistics(values, 3, 2, {0}, false);
  AccumulateIterations(values, 3, 2);
  const PcfStatistics cumulative = ComputePcfStatistics(values, 3, 2, {0}, false);
  EXPECT_EQ(perPeriod.Percentile(0, 0) + perPeriod.Percentile(0, 1), 0.0);
  // The iteration totals are 5, 5 and 18, so P0 is 5 and the mean is 28 / 3.
  EXPECT_EQ(cumulative.Percentile(0, 1), 5.0);
  EXPECT_DOUBLE_EQ(cumulative.Mean(1), 28.0 / 3.0);
}

// A display period must consist of whole collection periods. Months make quarters, but weeks do
// not fill a month or quarter, and a display period finer than the collected one has no data to
// show.
TEST(PcfPeriods, CompatibilityTable) {
  const struct {
    int collection, display;
    bool ok;
  } cases[] = {
      {kPeriodTypeWeek, kPeriodTypeMonth, false},         {kPeriodTypeFourWeeks, kPeriodTypeTwelveWeeks, true},
      {kPeriodTypeTwelveWeeks, kPeriodTypeTwelveWeeks, true}, {kPeriodTypeMonth, kPeriodTypeTwelveWeeks, false},
      {kPeriodTypeDay, kPeriodTypeMonth, true},           {kPeriodTypeHour, kPeriodTypeDay, true},
      {kPeriodTypeMonth, kPeriodTypeQuarter, true},       {kPeriodTypeWeek, kPeriodTypeQuarter, false},
      {kPeriodTypeTwelveWeeks, kPeriodTypeYear, false},   {kPeriodTypeCustom, kPeriodTypeYear, false},
      {kPeriodTypeCustom, kPeriodTypeCustom, true},       {kPeriodTypeDay, kPeriodTypeCustom, false},
      {kPeriodTypeDay, kPeriodTypeQuarterHour, false},    {kPeriodTypeWeek, kPeriodTypeWeek, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPeriodCompatible(c.collection, c.display), c.ok) << c.collection << " in " << c.display;
}

// Periods of 7 (type 1) and 28 (type 2) units from 0.
int FixedBoundary(int n, int type) { return n * (type == kPeriodTypeFourWeeks ? 28 : type == kPeriodTypeWeek ? 7 : 1); }

TEST(PcfPeriods, RegroupingKeepsEveryIterationsTotal) {
  PcfPeriodTables tables;
  ASSERT_TRUE(BuildPcfPeriodTables(9, 9, kPeriodTypeWeek, kPeriodTypeFourWeeks, kPeriodTypeWeek, FixedBoundary, tables));
  EXPECT_EQ(tables.displayCount, 3);
  // Eight weeks fill two display periods and the ninth opens a third. Bounds hold one entry more
  // than there are periods, and the last display period keeps its full length: it ends at 84
  // although the data end at 63.
  EXPECT_EQ(tables.displayOf, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2}));
  EXPECT_EQ(tables.displayBounds, (std::vector<int>{0, 28, 56, 84}));
  EXPECT_EQ(tables.collectionBounds.back(), 63);
  std::vector<double> values;
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 2; ++i) values.push_back(j + 10.0 * i);
  const int count = AggregateToDisplayPeriods(values, 2, 9, tables.displayOf);
  ASSERT_EQ(count, 3);
  // The vector now holds two values per display period, so iteration 0 sits at 0, 2 and 4.
  // Iteration 1 totals 36 + 9 * 10 = 126.
  EXPECT_EQ(values[0] + values[2] + values[4], 36.0);   // 0 + 1 + ... + 8
  EXPECT_EQ(values[1] + values[3] + values[5], 126.0);  // iteration 1 adds 10 per period
}

TEST(PcfPeriods, SameDisplayPeriodGivesEqualTables) {
  PcfPeriodTables tables;
  ASSERT_TRUE(BuildPcfPeriodTables(4, 4, kPeriodTypeWeek, kPeriodTypeWeek, kPeriodTypeWeek, FixedBoundary, tables));
  EXPECT_EQ(tables.displayOf, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(tables.displayBounds, tables.collectionBounds);
  const std::vector<double> perPeriod = {1, 2, 3, 4};
  const PcfSeriesDisplay shown = GroupSeriesToDisplay(perPeriod, CumulativeOf(perPeriod), tables.displayOf);
  EXPECT_EQ(shown.perPeriod, perPeriod);
  EXPECT_EQ(shown.cumulative, (std::vector<double>{1, 3, 6, 10}));
}

TEST(PcfPeriods, NoPeriodGivesNoTables) {
  PcfPeriodTables tables;
  EXPECT_FALSE(BuildPcfPeriodTables(0, 0, kPeriodTypeWeek, kPeriodTypeWeek, kPeriodTypeWeek, FixedBoundary, tables));
  EXPECT_TRUE(tables.collectionBounds.empty());
}

// Five weeks of values meet a map for nine. The second display period closes with its single week,
// the third is left out, and each cumulative value is the one at the last week of its group.
TEST(PcfPeriods, ShortSeriesClosesItsLastDisplayPeriod) {
  const std::vector<int> displayOf = {0, 0, 0, 0, 1, 1, 1, 1, 2};
  const std::vector<double> perPeriod = {1, 1, 1, 1, 1};
  const PcfSeriesDisplay shown = GroupSeriesToDisplay(perPeriod, CumulativeOf(perPeriod), displayOf);
  EXPECT_EQ(shown.perPeriod, (std::vector<double>{4, 1}));
  EXPECT_EQ(shown.cumulative, (std::vector<double>{4, 5}));
}

}  // namespace
}  // namespace quel
