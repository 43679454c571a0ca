/*
 * Checks a sampling table that turns a draw between 0 and 1 into a value. Counts are held as
 * running sums: a lookup scales the draw by the top count, finds the first bin whose sum reaches
 * it, and answers with that bin's value or, without whole units, a point inside the bin. The tests
 * fill tables by hand, finish them and look values up, and they hold the fast bin search against
 * the plain scan. The rest pins down the limits of the conversion and layout helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "risk/sampling/sampling_table.h"

namespace quel {

namespace {

SamplingTable TableOf(std::initializer_list<std::int64_t> cumulative, double start, double width, bool wholeUnits) {
  SamplingTable table;
  table.Allocate(static_cast<int>(cumulative.size()));
  int j = 0;
  for (std::int64_t entry : cumulative) table.entries[static_cast<std::size_t>(j++)] = entry;
  table.start = start;
  table.width = width;
  table.wholeUnits = wholeUnits;
  // Finish comes after the entries are in place because what it derives from them, such as
  // nonDecreasing, has to describe the final counts.
  table.Finish();
  return table;
}

TEST(SamplingTableTest, ZeroDrawNeverChoosesAnEmptyBinAtTheFront) {
  // Bins at -2 and -1 hold nothing (a duration table cleared below 0).
  const SamplingTable whole = TableOf({0, 0, 5, 10}, -2.0, 1.0, true);
  EXPECT_EQ(whole.Lookup(0.0), 0.0);
  EXPECT_EQ(whole.Lookup(1e-12), 0.0);
  EXPECT_EQ(whole.Lookup(0.5), 0.0);
  // 0.61 * 10 is 6.1, beyond the running sum 5 of bin 2, so bin 3 answers with -2 + 3 = 1.
  EXPECT_EQ(whole.Lookup(0.61), 1.0);
  const SamplingTable interpolated = TableOf({0, 0, 5, 10}, -2.0, 1.0, false);
  EXPECT_EQ(interpolated.Lookup(0.0), 0.0);
  // Count 3 of the 5 held by bin 2 lies 3/5 into a bin that starts at 0, giving 0.6.
  EXPECT_DOUBLE_EQ(interpolated.Lookup(0.3), 0.6);
}

TEST(SamplingTableTest, SmallDrawsInterpolateFromTheStart) {
  const SamplingTable table = TableOf({10, 20}, 4.0, 2.0, false);
  EXPECT_EQ(table.Lookup(0.01), 4.0);  // u * top < 1
  EXPECT_DOUBLE_EQ(table.Lookup(0.25), 5.0);
  // 0.75 * 20 = 15 is halfway from 10 to 20 in the second bin, so 6 + 0.5 * 2 = 7.
  EXPECT_DOUBLE_EQ(table.Lookup(0.75), 7.0);
  EXPECT_DOUBLE_EQ(table.Lookup(1.0), 8.0);
}

TEST(SamplingTableTest, EmptyTablesGiveTheStart) {
  SamplingTable none;
  none.start = 3.0;
  EXPECT_EQ(none.Lookup(0.7), 3.0);
  const SamplingTable zeros = TableOf({0, 0, 0}, 2.0, 1.0, false);
  EXPECT_EQ(zeros.Lookup(0.7), 2.0);
}

TEST(SamplingTableTest, BrokenTableWithoutAnswerGivesItsEnd) {
  // A table that falls below its top: no bin reaches the count.
  SamplingTable table = TableOf({5, 9, 3}, 0.0, 1.0, true);
  EXPECT_FALSE(table.nonDecreasing);
  // A top of 10 lets a draw of 1.0 ask for more than the largest entry, 9; the answer is then the
  // table's end, 0 + 3 bins * 1.
  table.top = 10;
  EXPECT_EQ(table.Lookup(1.0), 3.0);
}

TEST(SamplingTableTest, HalvingSearchAgreesWithTheScan) {
  std::mt19937_64 random(7);
  for (int round = 0; round < 200; ++round) {
    const int bins = 1 + static_cast<int>(random() % 300);
    SamplingTable table;
    table.Allocate(bins);
    std::int64_t running = 0;
    for (int j = 0; j < bins; ++j) {
      // Runs of equal entries (empty bins) are common.
      if (random() % 3 != 0) running += static_cast<std::int64_t>(random() % 1000);
      table.entries[static_cast<std::size_t>(j)] = running;
    }
    table.Finish();
    ASSERT_TRUE(table.nonDecreasing);
    // The step grows with the total, which keeps a round to roughly 500 counts at most.
    for (std::int64_t count = -1; count <= running + 1; count += 1 + running / 500) {
      ASSERT_EQ(table.FindBin(count), table.FindBinByScan(count)) << round << " " << count;
    }
  }
}

TEST(SamplingTableTest, DecreasingTablesAreScanned) {
  const SamplingTable table = TableOf({5, 2, 8, 8, 1}, 0.0, 1.0, true);
  EXPECT_FALSE(table.nonDecreasing);
  for (std::int64_t count = 0; count <= 9; ++count) EXPECT_EQ(table.FindBin(count), table.FindBinByScan(count));
  // Entries 5 and 2 stay below 6, so the first to reach it is the 8 at index 2.
  EXPECT_EQ(table.FindBin(6), 2);
}

TEST(SamplingTableTest, CumulateSaturatesInsteadOfOverflowing) {
  SamplingTable table;
  table.Allocate(3);
  for (auto& entry : table.entries) entry = TruncateToInt64(1e300);
  table.Cumulate();
  EXPECT_TRUE(table.nonDecreasing);
  EXPECT_GT(table.top, 0);
}

TEST(SamplingTableTest, Truncation) {
  EXPECT_EQ(TruncateToInt64(2.9), 2);
  EXPECT_EQ(TruncateToInt64(-2.9), -2);
  EXPECT_EQ(TruncateToInt64(std::nan("")), 0);
  EXPECT_EQ(TruncateToInt64(1e300), std::int64_t{1} << 61);
  EXPECT_EQ(TruncateToInt64(-std::numeric_limits<double>::infinity()), -(std::int64_t{1} << 61));
  EXPECT_EQ(TruncateToInt(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncateToInt(-7.5), -7);
}

TEST(SamplingTableTest, WholeUnitLayout) {
  struct Case {
    double range;
    int bins;
    double width;
  };
  const Case cases[] = {{10.0, 11, 1.0}, {10.7, 11, 1.0}, {0.0, 1, 1.0}, {0.4, 1, 1.0}, {-3.0, 1, 1.0},
                        {std::nan(""), 1, 1.0}, {8388607.0, 4194304, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    int bins = 0;
    double width = 0.0;
    // Both ends of the range count: 10 covers the values 0 to 10, hence 11 bins, and 8388607
    // covers 8388608 values, held in 4194304 bins of width 2.
    WholeUnitLayout(c.range, bins, width);
    EXPECT_EQ(bins, c.bins);
    EXPECT_EQ(width, c.width);
  }
  int bins = 0;
  double width = 0.0;
  WholeUnitLayout(1e12, bins, width);
  EXPECT_LE(bins, kMaxWholeUnitBins);
  EXPECT_EQ(width, std::floor(width));
  EXPECT_GE(bins * width, 1e12 + 1);
  WholeUnitLayout(std::numeric_limits<double>::infinity(), bins, width);
  EXPECT_LE(bins, kMaxWholeUnitBins);
}

TEST(SamplingTableTest, RequestedBinsAreBounded) {
  EXPECT_EQ(ClampRequestedBins(0), 1);
  EXPECT_EQ(ClampRequestedBins(-5), 1);
  EXPECT_EQ(ClampRequestedBins(500), 500);
  EXPECT_EQ(ClampRequestedBins(1 << 30), kMaxRequestedBins);
}

}  // namespace

}  // namespace quel
