/*
 * Builds small samples with known hit counts, turns them into a ResultDistribution and compares
 * its curve, moments, median, mode and percentiles with numbers worked out by hand. Expand lays
 * out the values, Distribution runs ComputeResultDistribution over them, and the getters then
 * answer from that finished structure. The result type passed in decides the shape of the curve
 * and what an iteration that does not count contributes, so the same sample can give different
 * expectations. The last test checks SelectResultPercentile, which takes the raw values, against
 * the percentile read from the curve.
 */
#include "risk/results/result_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "risk/results/risk_results_types.h"

namespace quel {

namespace {

// Expands distinct values with hits into per-iteration values, all counted.
struct Sample {
  // Runs parallel to counted: entry i of both belongs to iteration i, and a counted entry of 0
  // marks an iteration that does not count.
  std::vector<double> values;
  std::vector<int> counted;
};

// Reads hits[k] for each distinct value, so hits must be at least as long as distinct. {10, 11,
// 12} with {3, 5, 2} becomes ten iterations: 10 three times, 11 five times, 12 twice.
Sample Expand(const std::vector<double>& distinct, const std::vector<int>& hits) {
  Sample sample;
  for (std::size_t k = 0; k < distinct.size(); ++k) {
    for (int h = 0; h < hits[k]; ++h) {
      sample.values.push_back(distinct[k]);
      sample.counted.push_back(1);
    }
  }
  return sample;
}

ResultDistribution Distribution(const Sample& sample, int type) {
  ResultDistribution d;
  ComputeResultDistribution(sample.values, sample.counted, type, 1.0, d);
  return d;
}

TEST(ResultStatisticsTest, TimeCurveCountsIterationsStrictlyBelowEachValue) {
  const ResultDistribution d = Distribution(Expand({10, 11, 12}, {3, 5, 2}), kResultFinish);
  // Counts are of iterations strictly below a point, so at 12 only 3 + 5 = 8 are in. The extra
  // point 13, one step past the maximum, is where all ten are reached.
  EXPECT_EQ(d.curveValues, (std::vector<double>{10, 11, 12, 13}));
  EXPECT_EQ(d.curveCounts, (std::vector<int>{0, 3, 8, 10}));
  EXPECT_EQ(d.curveStep, 1.0);
  // Half of ten is 5, first reached at point 12 with its count of 8. That count covers values
  // below 12, so the answer is 11 and not the point's own value.
  EXPECT_EQ(GetResultPercentile(d, 0.5, false, false), 11.0);
  EXPECT_DOUBLE_EQ(GetResultConfidence(d, 11.0), 80.0);
}

TEST(ResultStatisticsTest, AmountCurveCountsIterationsUpToEachValue) {
  const ResultDistribution d = Distribution(Expand({10, 11, 12}, {3, 5, 2}), kResultCost);
  // The minimum stands twice: first with count 0 to start the curve, then with the 3 iterations
  // that have the value 10.
  EXPECT_EQ(d.curveValues, (std::vector<double>{10, 10, 11, 12}));
  EXPECT_EQ(d.curveCounts, (std::vector<int>{0, 3, 8, 10}));
  // The range 12 - 10 divided by the four curve points.
  EXPECT_DOUBLE_EQ(d.curveStep, 2.0 / 4.0);
  EXPECT_EQ(GetResultPercentile(d, 0.5, false, false), 11.0);
  EXPECT_DOUBLE_EQ(GetResultConfidence(d, 11.0), 80.0);
  // Interpolated between (10, 3) and (11, 8): 10 + (5 - 3) / 5.
  EXPECT_DOUBLE_EQ(GetResultPercentile(d, 0.5, true, false), 10.4);
  // The top share adds the curve step when interpolating.
  EXPECT_DOUBLE_EQ(GetResultPercentile(d, 1.0, true, false), 12.5);
  // Without interpolation no step is added, so the top share is the maximum itself.
  EXPECT_EQ(GetResultPercentile(d, 1.0, false, false), 12.0);
  EXPECT_EQ(GetResultPercentile(d, 0.0, true, false), 10.0);
  // From the top: 20 % from the top is the 80 % percentile.
  EXPECT_EQ(GetResultPercentile(d, 0.2, false, true), GetResultPercentile(d, 0.8, false, false));
}

TEST(ResultStatisticsTest, TimeCurveClosesGapsWiderThanOneUnit) {
  const ResultDistribution d = Distribution(Expand({10, 15, 16}, {2, 1, 1}), kResultDuration);
  // Point 11 closes the value 10 and the count stays at 2 until 15, which keeps the curve flat
  // across the gap instead of rising through it. 15 and 16 are one unit apart and need no extra
  // point.
  EXPECT_EQ(d.curveValues, (std::vector<double>{10, 11, 15, 16, 17}));
  EXPECT_EQ(d.curveCounts, (std::vector<int>{0, 2, 2, 3, 4}));
  // Half of 4 is reached at the closing point of 10: the 50 % value is 10.
  EXPECT_EQ(GetResultPercentile(d, 0.5, false, false), 10.0);
  // 0.75 of 4 is 3, first reached at point 16, which counts the values below it; the value is
  // therefore 15.
  EXPECT_EQ(GetResultPercentile(d, 0.75, false, false), 15.0);
  // Inside the gap the share is that of the values at or below.
  EXPECT_DOUBLE_EQ(GetResultConfidence(d, 13.0), 50.0);
  EXPECT_DOUBLE_EQ(GetResultConfidence(d, 9.0), 0.0);
  EXPECT_DOUBLE_EQ(GetResultConfidence(d, 16.0), 100.0);
}

TEST(ResultStatisticsTest, MomentsDivideByTheIterationCount) {
  // Values 1, 2, 3, 10: mean 4, deviations -3 -2 -1 6.
  const ResultDistribution d = Distribution(Expand({1, 2, 3, 10}, {1, 1, 1, 1}), kResultCost);
  EXPECT_DOUBLE_EQ(d.mean, 4.0);
  // Divides by n, not n - 1: 50 / 4 = 12.5, where the sample formula would give 50 / 3.
  EXPECT_DOUBLE_EQ(d.variance, (9.0 + 4.0 + 1.0 + 36.0) / 4.0);
  EXPECT_DOUBLE_EQ(d.stdDeviation, std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(d.skewness, ((-27.0 - 8.0 - 1.0 + 216.0) / 4.0) / std::pow(12.5, 1.5));
  // The plain fourth standardized moment, 348.5 / 156.25 = 2.2304, with no 3 subtracted for the
  // normal distribution.
  EXPECT_DOUBLE_EQ(d.kurtosis, ((81.0 + 16.0 + 1.0 + 1296.0) / 4.0) / (12.5 * 12.5));
}

TEST(ResultStatisticsTest, MedianIsTheMiddleValueAndModeTheLaterOfATie) {
  struct Case {
    std::vector<double> values;
    std::vector<int> hits;
    double median;
    double mode;
    int maxHits;
  };
  const Case cases[] = {
      {{1, 2, 3}, {1, 1, 1}, 2, 3, 1},        // odd count: the middle one
      {{1, 2, 3, 4}, {1, 1, 1, 1}, 2, 4, 1},  // even count: the lower middle
      {{5}, {1}, 5, 5, 1},                    // a single iteration
      {{1, 2, 9}, {4, 4, 1}, 2, 2, 4},        // rank 5 of 9 is a 2; 1 and 2 tie
  };
  for (const Case& c : cases) {
    const ResultDistribution d = Distribution(Expand(c.values, c.hits), kResultCost);
    EXPECT_EQ(d.median, c.median);
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_EQ(d.maxHits, c.maxHits);
  }
}

TEST(ResultStatisticsTest, ConstantResultsHaveNoSpread) {
  // 0.1 a thousand times: the sum divided by the count is not exactly 0.1
  // in binary, yet nothing may be left of a spread.
  const ResultDistribution d = Distribution(Expand({0.1}, {1000}), kResultCost);
  EXPECT_EQ(d.minimum, 0.1);
  EXPECT_EQ(d.maximum, 0.1);
  EXPECT_EQ(d.mean, 0.1);
  EXPECT_EQ(d.median, 0.1);
  EXPECT_EQ(d.mode, 0.1);
  EXPECT_EQ(d.variance, 0.0);
  EXPECT_EQ(d.stdDeviation, 0.0);
  // With zero variance the formulas for skewness and kurtosis are 0 / 0, so both have to come out
  // as 0 rather than NaN.
  EXPECT_EQ(d.skewness, 0.0);
  EXPECT_EQ(d.kurtosis, 0.0);
  EXPECT_EQ(GetDeterministicResultConfidence(d, 0.1), 100.0);
  EXPECT_EQ(GetDeterministicResultConfidence(d, 0.05), 0.0);
  EXPECT_EQ(GetDeterministicResultConfidence(d, 0.2), 100.0);
  EXPECT_EQ(GetTargetResultConfidence(d, 0.1), 100.0);
  EXPECT_EQ(GetResultPercentile(d, 0.5, true, false), 0.1);
}

TEST(ResultStatisticsTest, IterationsThatDoNotCountAreZeroForCostAndDurationOnly) {
  Sample sample;
  for (int i = 0; i < 10; ++i) {
    sample.values.push_back(i < 3 ? -1.0 : 20.0);
    sample.counted.push_back(i < 3 ? 0 : 1);
  }
  // The three uncounted iterations enter as 0, not as their stored -1: 7 * 20 / 10 = 14.
  const ResultDistribution duration = Distribution(sample, kResultDuration);
  EXPECT_EQ(duration.iterationBase, 10);
  EXPECT_EQ(duration.distinctValues, (std::vector<double>{0, 20}));
  EXPECT_EQ(duration.hits, (std::vector<int>{3, 7}));
  EXPECT_DOUBLE_EQ(duration.mean, 14.0);
  // A start has no meaningful zero, so the same three iterations are left out and the mean is 7 *
  // 20 / 7 = 20.
  const ResultDistribution start = Distribution(sample, kResultStart);
  EXPECT_EQ(start.iterationBase, 7);
  EXPECT_EQ(start.distinctValues, (std::vector<double>{20}));
  EXPECT_EQ(start.mean, 20.0);
}

TEST(ResultStatisticsTest, AnItemAbsentEveryTimeHasNoDistribution) {
  Sample sample{{-1, -1, -1}, {0, 0, 0}};
  const ResultDistribution d = Distribution(sample, kResultStart);
  EXPECT_TRUE(d.distinctValues.empty());
  EXPECT_TRUE(d.curveValues.empty());
  EXPECT_EQ(d.mean, 0.0);
  EXPECT_EQ(d.stdDeviation, 0.0);
  for (const double p : {0.0, 0.1, 0.5, 1.0}) EXPECT_EQ(GetResultPercentile(d, p, true, false), 0.0);
  EXPECT_EQ(GetResultConfidence(d, 5.0), 0.0);
  EXPECT_EQ(GetDeterministicResultConfidence(d, 0.0), 0.0);
  EXPECT_EQ(GetTargetResultConfidence(d, 0.0), 0.0);
}

TEST(ResultStatisticsTest, SharesOutsideZeroToOneCountAsTheirNearestEnd) {
  const ResultDistribution d = Distribution(Expand({10, 11, 12}, {3, 5, 2}), kResultCost);
  EXPECT_EQ(GetResultPercentile(d, -0.5, true, false), 10.0);
  EXPECT_EQ(GetResultPercentile(d, 7.0, false, false), 12.0);
  // NaN fails every ordered comparison, so a plain range check would let it through; it has to
  // land at the low end.
  EXPECT_EQ(GetResultPercentile(d, std::numeric_limits<double>::quiet_NaN(), true, false), 10.0);
}

TEST(ResultStatisticsTest, ValuesThatAreNotNumbersDoNotCount) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Sample sample{{5.0, nan, 7.0, inf, 5.0}, {1, 1, 1, 1, 1}};
  const ResultDistribution irr = Distribution(sample, kResultIrr);
  EXPECT_EQ(irr.iterationBase, 3);
  EXPECT_EQ(irr.distinctValues, (std::vector<double>{5, 7}));
  EXPECT_DOUBLE_EQ(irr.mean, 17.0 / 3.0);
  // Cost keeps all five iterations in its base, and the NaN and the infinity become 0, which is
  // why 0 joins the distinct values. The rate above drops them and divides by 3.
  const ResultDistribution cost = Distribution(sample, kResultCost);
  EXPECT_EQ(cost.iterationBase, 5);
  EXPECT_EQ(cost.distinctValues, (std::vector<double>{0, 5, 7}));
}


// The selections give what the cumulative curve gives at every share, for
// whole values close together (counted) and far apart (ordered), with
// ties, one value, negatives and the ends of the int range.
TEST(ResultStatisticsTest, SelectedPercentilesAreThoseOfTheCurve) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> values;
  };
  // With highest, this spans 4294967294, more than a signed 32-bit difference can hold. The type's
  // own minimum is not covered.
  const std::int32_t lowest = std::numeric_limits<std::int32_t>::min() + 1;
  const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  const Case cases[] = {
      {"the issue's ten", {10, 10, 10, 10, 10, 12, 12, 12, 12, 12}},
      {"one value", {7}},
      {"close together, shuffled", {5, 3, 9, 3, 4, 8, 8, 6, 3, 7, 5, 5}},
      {"negatives", {-4, -9, 0, -4, 2, -1}},
      {"far apart", {1, 1000000, 17, 250000, 17, 999, 40}},
      {"the ends of the range", {lowest, highest, 0, lowest, highest}},
  };
  const double shares[] = {0.0, 0.01, 0.3, 0.5, 0.51, 0.8, 0.99, 1.0, -1.0, 2.0};
  // Handed to each call without being cleared, so a result may not depend on what an earlier case
  // left in it.
  std::vector<std::uint32_t> counts;
  for (const Case& c : cases) {
    std::vector<double> asDoubles(c.values.begin(), c.values.end());
    const ResultDistribution d = Distribution({asDoubles, std::vector<int>(asDoubles.size(), 1)}, kResultDuration);
    for (const double p : shares) {
      const double expected = GetResultPercentile(d, p, false, false);
      // A fresh copy for each share, so whatever a selection does to its argument cannot reach the
      // next one.
      std::vector<std::int32_t> whole = c.values;
      EXPECT_EQ(SelectResultPercentile(whole, p, counts), expected) << c.what << " p " << p;
      std::vector<double> reals = asDoubles;
      EXPECT_EQ(SelectResultPercentile(reals, p), expected) << c.what << " p " << p;
    }
  }
  std::vector<std::int32_t> none;
  EXPECT_EQ(SelectResultPercentile(none, 0.5, counts), 0);
}

}  // namespace

}  // namespace quel
