/*
 * Checks the sampling tables one risk at a time and without random numbers. A test makes a CRisk,
 * sets its parameters and points, has a PreparedRiskInput build its table and then reads
 * InverseLookup at chosen uniforms. Where a whole distribution matters, GridValues reads the table
 * at evenly spaced uniforms, and MomentsOf or ShareAtOrBelow reduces the values to figures that
 * can be set against a formula. The record must be complete before the table is built.
 * BetaPertExponents and DerivedRange, which need no table, are called directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "risk/sampling/distribution_tables.h"
#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_distribution.h"
#include "tests/risk/sampling/closed_forms.h"
#include "tests/risk/fixture_risk_plan.h"

namespace quel {

namespace {

using closed_forms::BetaMoments;
using closed_forms::Lognormal;
using closed_forms::Moments;
using closed_forms::PiecewiseLinear;

// The values of a risk for the uniform grid u_k = (k + 1/2) / M.
std::vector<double> GridValues(const CRisk& risk, const PreparedRiskInput& prepared, int m = 100000) {
  // The half step keeps u off both ends: with m = 1000 it runs from 0.0005 to 0.9995. Values at
  // exactly 0 or 1 are tested by direct lookups instead.
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(m));
  for (int k = 0; k < m; ++k) values.push_back(prepared.InverseLookup(risk, (k + 0.5) / m));
  return values;
}

// Divides by the full count, to match the closed forms. The list must not be empty, or the result
// is not a number.
Moments MomentsOf(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  double squares = 0.0;
  for (double v : values) squares += (v - mean) * (v - mean);
  return {mean, std::sqrt(squares / static_cast<double>(values.size()))};
}

// Counts values equal to the limit, which matters for durations, where many values sit exactly on
// a whole number.
double ShareAtOrBelow(const std::vector<double>& values, double limit) {
  std::size_t n = 0;
  for (double v : values) n += v <= limit ? 1 : 0;
  return static_cast<double>(n) / static_cast<double>(values.size());
}

class DistributionTablesTest : public ::testing::Test {
 protected:
  // Sets all three parameters whatever the type. Callers pass 0 for one that their type does not
  // use, and add shape, percentages or points to the returned record before building.
  CRisk Make(int kind, int type, double min, double mostLikely, double max) {
    CRisk risk = plan.MakeRisk(kind, type);
    risk.SetParam(kRiskParamMin, min);
    risk.SetParam(kRiskParamMostLikely, mostLikely);
    risk.SetParam(kRiskParamMax, max);
    return risk;
  }

  // Each test has a fixture object of its own, so a profile changed in one test does not reach the
  // others.
  FixtureRiskPlan plan;
};

TEST_F(DistributionTablesTest, TriangleOnADurationHasOneBinPerPeriod) {
  CRisk risk = Make(kRiskKindDuration, kRiskTypeTriangle, 10, 12, 20);
  PreparedRiskInput riskInput;
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  // Both end periods count: 20 - 10 + 1 = 11.
  EXPECT_EQ(riskInput.GetSamplingTable().bins, 11);
  EXPECT_EQ(riskInput.GetSamplingTable().width, 1.0);
  EXPECT_EQ(riskInput.GetSamplingTable().start, 10.0);
  std::vector<int> seen(11, 0);
  for (double v : GridValues(risk, riskInput, 10000)) {
    ASSERT_EQ(v, std::floor(v));
    ASSERT_GE(v, 10.0);
    ASSERT_LE(v, 20.0);
    // The range assertions above keep this index within 0 to 10.
    ++seen[static_cast<std::size_t>(v - 10)];
  }
  // Periods 10 and 20 must turn up too, although a continuous triangle has no density at its ends.
  for (int count : seen) EXPECT_GT(count, 0);
}

TEST_F(DistributionTablesTest, BadParametersGiveATableInsideItsRange) {
  // A most likely value outside the range, and a bin count of 0 from the profile.
  for (double mostLikely : {30.0, -5.0}) {
    // With Min 10 and Max 20, one most likely value lies above the range and the other below it.
    CRisk risk = Make(kRiskKindAssignment, kRiskTypeTriangle, 10, mostLikely, 20);
    PreparedRiskInput riskInput;
    risk.m_nNumHitsBins = 0;
    ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
    // A count of 0 is raised to one bin, so the table still has a width to look up in.
    EXPECT_EQ(riskInput.GetSamplingTable().bins, 1);
    for (double v : GridValues(risk, riskInput, 1000)) {
      ASSERT_GE(v, 10.0);
      ASSERT_LE(v, 20.0);
    }
  }
  CRisk normal = plan.MakeRisk(kRiskKindAssignment, kRiskTypeNormal);
  PreparedRiskInput normalInput;
  normal.SetParam(kRiskParamMean, 5);
  normal.SetParam(kRiskParamStdDeviation, 0);
  ASSERT_TRUE(normalInput.BuildSamplingTable(normal));
  // A deviation of 0 is accepted and leaves the mean as the value. The lognormal refuses it, as
  // tested further down.
  EXPECT_EQ(normalInput.InverseLookup(normal, 0.5), 5.0);
}

TEST_F(DistributionTablesTest, UniformOnADurationCoversTheLastPeriod) {
  CRisk risk = Make(kRiskKindDuration, kRiskTypeUniform, 5, 0, 8);
  PreparedRiskInput riskInput;
  EXPECT_TRUE(riskInput.BuildSamplingTable(risk));
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.0), 5.0);
  // The range is four periods wide, 5 up to 9, so the lookup is 5 + 4u: 0.5 gives 7.0, and a u
  // just below 1 stays just below 9.
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.5), 7.0);
  EXPECT_LT(riskInput.InverseLookup(risk, 1.0 - 1e-9), 9.0);
  std::vector<int> counts(4, 0);
  for (double v : GridValues(risk, riskInput, 1000)) ++counts[static_cast<std::size_t>(std::trunc(v)) - 5];
  // Periods 5, 6, 7 and 8 get equal shares. A range that stopped at Max would leave hardly
  // anything for 8.
  EXPECT_EQ(counts, std::vector<int>({250, 250, 250, 250}));
}

TEST_F(DistributionTablesTest, GeneralWithoutPointsGivesItsMinimum) {
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeGeneral, 3, 0, 9);
  PreparedRiskInput riskInput;
  // The build reports failure, yet lookups must still work and give Min, here 3, for any of these
  // uniforms.
  EXPECT_FALSE(riskInput.BuildSamplingTable(risk));
  for (double u : {0.0, 0.3, 0.999}) EXPECT_EQ(riskInput.InverseLookup(risk, u), 3.0);
}

TEST_F(DistributionTablesTest, GeneralTriangleShapeEqualsTheTriangle) {
  CRisk general = Make(kRiskKindAssignment, kRiskTypeGeneral, 0, 0, 10);
  PreparedRiskInput generalInput;
  // One point of weight 100 at 5, between ends at 0 and 10, draws the same outline as a triangle
  // with its mode at 5.
  general.m_lstPoints = {{5, 100}};
  CRisk triangle = Make(kRiskKindAssignment, kRiskTypeTriangle, 0, 5, 10);
  PreparedRiskInput triangleInput;
  ASSERT_TRUE(generalInput.BuildSamplingTable(general));
  ASSERT_TRUE(triangleInput.BuildSamplingTable(triangle));
  for (double u : {0.01, 0.1, 0.37, 0.5, 0.9, 0.99}) {
    // The two tables are built in different ways, so they need only agree within one bin.
    EXPECT_NEAR(generalInput.InverseLookup(general, u), triangleInput.InverseLookup(triangle, u),
                generalInput.GetSamplingTable().width)
        << u;
  }
}

TEST_F(DistributionTablesTest, PointTablesEndWhenTheRangeIsEmptyOrReversed) {
  // With Min at 4, a Max of 4 leaves an empty range and a Max of 1 a reversed one. The single
  // point lies on Min in both.
  for (double max : {4.0, 1.0}) {
    CRisk general = Make(kRiskKindAssignment, kRiskTypeGeneral, 4, 0, max);
    PreparedRiskInput generalInput;
    general.m_lstPoints = {{4, 50}};
    EXPECT_TRUE(generalInput.BuildSamplingTable(general));  // must not loop for ever
    CRisk cumulative = Make(kRiskKindAssignment, kRiskTypeCumulative, 4, 0, max);
    PreparedRiskInput cumulativeInput;
    cumulative.m_lstPoints = {{4, 50}};
    EXPECT_TRUE(cumulativeInput.BuildSamplingTable(cumulative));
  }
}

TEST_F(DistributionTablesTest, CumulativeOnADurationHoldsItsPercentagesExactly) {
  CRisk risk = Make(kRiskKindDuration, kRiskTypeCumulative, 0, 0, 10);
  PreparedRiskInput riskInput;
  risk.m_lstPoints = {{5, 40}};
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  const std::vector<double> values = GridValues(risk, riskInput, 100000);
  const PiecewiseLinear cdf{{{0, 0}, {5, 0.4}, {10, 1}}};
  for (int k = 0; k <= 10; ++k) {
    // Straight lines between the knots: k = 3 gives 0.24 and k = 8 gives 0.4 + 0.36 = 0.76. At k =
    // 0 the share is 0, so a whole value k holds the part of the distribution from k - 1 to k.
    const double expected = k <= 5 ? 0.4 * k / 5 : 0.4 + 0.6 * (k - 5) / 5;
    EXPECT_NEAR(ShareAtOrBelow(values, k), expected, 1e-4) << k;
  }
  // Checks the reference formula against the same knot, not the table.
  EXPECT_EQ(cdf.Quantile(0.4), 5.0);
}

TEST_F(DistributionTablesTest, CumulativeValueAtItsPercentage) {
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeCumulative, 0, 0, 10);
  PreparedRiskInput riskInput;
  risk.m_lstPoints = {{5, 40}};
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  EXPECT_NEAR(riskInput.InverseLookup(risk, 0.4), 5.0, 1e-5);
  // A quarter of the way to the first knot: 5 * 0.1 / 0.4 = 1.25. The next line lies on the second
  // stretch, at about 9.17.
  EXPECT_NEAR(riskInput.InverseLookup(risk, 0.1), 1.25, 1e-5);
  EXPECT_NEAR(riskInput.InverseLookup(risk, 0.9), 5.0 + 5.0 * 0.5 / 0.6, 1e-5);
}

TEST_F(DistributionTablesTest, DiscreteWalksThePoints) {
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeDiscrete, 0, 0, 0);
  PreparedRiskInput riskInput;
  // Without points the build still succeeds, unlike General, and the lookup gives 0.
  EXPECT_TRUE(riskInput.BuildSamplingTable(risk));
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.5), 0.0);  // no points
  risk.m_lstPoints = {{1, 1}, {2, 1}, {3, 2}};
  // Built again on the same input, because the table has to follow the points added since the
  // first build.
  EXPECT_TRUE(riskInput.BuildSamplingTable(risk));
  // The weights 1, 1 and 2 need not add up to 100. Their sum of 4 makes one unit worth 0.25, so
  // the steps lie at 0.25, 0.5 and 1.
  EXPECT_EQ(riskInput.GetSamplingTable().width, 0.25);
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.0), 1.0);
  // A uniform exactly on a step belongs to the lower point, and the next value above it moves on
  // to 2.
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.25), 1.0);
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.2500001), 2.0);
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.5), 2.0);
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.75), 3.0);
  EXPECT_EQ(riskInput.InverseLookup(risk, 1.0), 3.0);
}

TEST_F(DistributionTablesTest, UnknownTypeBuildsNothingAndGivesZero) {
  CRisk risk = Make(kRiskKindAssignment, 11, 5, 6, 7);
  PreparedRiskInput riskInput;
  EXPECT_FALSE(riskInput.BuildSamplingTable(risk));
  // Gives 0 and not Min, which is 5 here. General without points is the one that falls back to
  // Min.
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.5), 0.0);
}

// ---- BetaPert -----------------------------------------------------------------------

TEST_F(DistributionTablesTest, BetaPertExponentsKeepTheWeightAtTheMidpoint) {
  // The expected exponents are alpha = 1 + weight * (mostLikely - min) / (max - min), and beta
  // likewise with max - mostLikely.
  struct Case {
    double min, mostLikely, max, weight, alpha, beta;
  };
  // For 0, 2, 10 and weight 4 this gives 1 + 0.8 = 1.8 and 1 + 3.2 = 4.2. The last row holds the
  // limits: an empty range is split evenly as at the midpoint, a negative weight acts as 0, and a
  // most likely value of 12 acts as 10.
  const Case cases[] = {{0, 2, 10, 4, 1.8, 4.2},  {0, 5, 10, 4, 3, 3},   {0, 5, 10, 1, 1.5, 1.5},
                        {0, 5, 10, 0, 1, 1},       {0, 0, 10, 4, 1, 5},   {0, 10, 10, 4, 5, 1},
                        {3, 3, 3, 4, 3, 3},        {0, 5, 10, -2, 1, 1},  {0, 12, 10, 4, 5, 1}};
  for (const Case& c : cases) {
    const BetaExponents e = BetaPertExponents(c.min, c.mostLikely, c.max, c.weight);
    EXPECT_DOUBLE_EQ(e.alpha, c.alpha) << c.mostLikely << " " << c.weight;
    EXPECT_DOUBLE_EQ(e.beta, c.beta) << c.mostLikely << " " << c.weight;
  }
}

TEST_F(DistributionTablesTest, ModifiedBetaPertShapeMattersAtTheMidpoint) {
  // The spread moves smoothly as the most likely value passes the midpoint.
  for (double shape : {1.0, 4.0, 10.0}) {
    SCOPED_TRACE(shape);
    CRisk middle = Make(kRiskKindAssignment, kRiskTypeModifiedBetaPert, 0, 5, 10);
    PreparedRiskInput middleInput;
    middle.SetParam(kRiskParamShape, shape);
    // Just off the midpoint, to show that no special case at exactly 5 makes the spread jump.
    CRisk nearly = Make(kRiskKindAssignment, kRiskTypeModifiedBetaPert, 0, 4.999, 10);
    PreparedRiskInput nearlyInput;
    nearly.SetParam(kRiskParamShape, shape);
    ASSERT_TRUE(middleInput.BuildSamplingTable(middle));
    ASSERT_TRUE(nearlyInput.BuildSamplingTable(nearly));
    // At the midpoint both exponents take half the weight. Shapes 1, 4 and 10 give 1.5, 3 and 6,
    // with deviations of 2.5, about 1.89 and about 1.39, so a shape that was ignored would fail.
    const double ab = 1.0 + shape / 2.0;
    const double expected = BetaMoments(ab, ab, 0, 10).sd;
    EXPECT_NEAR(MomentsOf(GridValues(middle, middleInput)).sd, expected, 0.02);
    EXPECT_NEAR(MomentsOf(GridValues(nearly, nearlyInput)).sd, expected, 0.02);
  }
}

TEST_F(DistributionTablesTest, SymmetricBetaPertSamplesTheWeightFour) {
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeBetaPert, 0, 5, 10);
  PreparedRiskInput riskInput;
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  // The fixed weight of 4 gives both exponents 1 + 4 / 2 = 3.
  EXPECT_NEAR(MomentsOf(GridValues(risk, riskInput)).sd, BetaMoments(3, 3, 0, 10).sd, 0.02);
}

// ---- Normal -------------------------------------------------------------------------

TEST_F(DistributionTablesTest, NormalDurationNeverGivesPeriodsAtOrBelowZero) {
  CRisk risk = plan.MakeRisk(kRiskKindDuration, kRiskTypeNormal);
  PreparedRiskInput riskInput;
  risk.SetParam(kRiskParamMean, 1);
  risk.SetParam(kRiskParamStdDeviation, 1);
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  // The table itself still begins three deviations below the mean, 1 - 3 = -2. It is the lookup
  // that leaves out the periods at or below zero.
  EXPECT_EQ(riskInput.GetSamplingTable().start, -2.0);
  // Even the lowest uniform gives period 1, the first one above zero.
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.0), 1.0);
  for (double v : GridValues(risk, riskInput, 10000)) ASSERT_GT(v, 0.0);
}

TEST_F(DistributionTablesTest, TriangleDurationBelowZeroStartsAtZero) {
  CRisk risk = Make(kRiskKindDuration, kRiskTypeTriangle, -2, 1, 5);
  PreparedRiskInput riskInput;
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  // Zero is allowed here, whereas the normal duration above starts at 1.
  EXPECT_EQ(riskInput.InverseLookup(risk, 0.0), 0.0);
  for (double v : GridValues(risk, riskInput, 10000)) ASSERT_GE(v, 0.0);
}

// ---- Trigen -------------------------------------------------------------------------

TEST_F(DistributionTablesTest, TrigenRangeMatchesTheTriangleWithThoseShares) {
  struct Case {
    double min, mostLikely, max;
  };
  // Symmetric cases: the ends are ML -+ d / (1 - sqrt(0.2)) for Min, Max = ML -+ d.
  for (const Case& c : {Case{10, 50, 90}, Case{-10, 0, 10}, Case{-90, -50, -10}, Case{-5, 15, 35}}) {
    // Min differs in each case, so it is enough to tell them apart.
    SCOPED_TRACE(c.min);
    // Make sets no percentages. The test relies on a new risk having 10 and 90, the shares behind
    // the factor sqrt(0.2) below.
    CRisk risk = Make(kRiskKindAssignment, kRiskTypeTrigen, c.min, c.mostLikely, c.max);
    PreparedRiskInput riskInput;
    ASSERT_TRUE(riskInput.SolveTrigen(risk, 0.01));
    // For 10, 50, 90 this is 40 / 0.5528, about 72.36, so the ends lie near -22.36 and 122.36.
    const double half = (c.max - c.mostLikely) / (1.0 - std::sqrt(0.2));
    EXPECT_NEAR(riskInput.GetDerivedMinimum(), c.mostLikely - half, 0.05);
    EXPECT_NEAR(riskInput.GetDerivedMaximum(), c.mostLikely + half, 0.05);
    // The range that the record works out for plotting must be the one the solver found, hence the
    // far tighter limit than in the comparison with the formula.
    EXPECT_NEAR(risk.GetPlotMinimum(), riskInput.GetDerivedMinimum(), 1e-12);
    EXPECT_NEAR(risk.GetPlotMaximum(), riskInput.GetDerivedMaximum(), 1e-12);
    // And the table puts the shares there.
    ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
    EXPECT_NEAR(riskInput.InverseLookup(risk, 0.1), c.min, riskInput.GetSamplingTable().width);
    EXPECT_NEAR(riskInput.InverseLookup(risk, 0.9), c.max, riskInput.GetSamplingTable().width);
  }
}

TEST_F(DistributionTablesTest, TrigenAsymmetricSharesHold) {
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeTrigen, -20, -12, 30);
  PreparedRiskInput riskInput;
  // Unequal shares on a lopsided range have no simple closed form, so the solved ends are put back
  // into the triangle's formula below.
  risk.SetParam(kRiskParamLowerPcent, 5);
  risk.SetParam(kRiskParamUpperPcent, 80);
  ASSERT_TRUE(riskInput.SolveTrigen(risk, 0.01));
  const double p = riskInput.GetDerivedMinimum();
  const double q = riskInput.GetDerivedMaximum();
  // Part of the distribution lies beyond Min and Max, so the ends can't lie inside them.
  EXPECT_LE(p, -20.0);
  EXPECT_GE(q, 30.0);
  // The triangle's distribution function with its mode at -12. The factor q + 12 is q - (-12), the
  // width of the right side.
  const auto cdf = [&](double x) {
    return x <= -12 ? (x - p) * (x - p) / ((q - p) * (-12 - p)) : 1.0 - (q - x) * (q - x) / ((q - p) * (q + 12));
  };
  EXPECT_NEAR(cdf(-20), 0.05, 1e-3);
  EXPECT_NEAR(cdf(30), 0.80, 1e-3);
}

TEST_F(DistributionTablesTest, TrigenDurationRangeIsWhole) {
  // Exactly 27.64 .. 172.36.
  CRisk risk = Make(kRiskKindDuration, kRiskTypeTrigen, 60, 100, 140);
  PreparedRiskInput riskInput;
  ASSERT_TRUE(riskInput.SolveTrigen(risk, 0.01));
  // The ends are rounded to the nearest whole period, 27.64 up to 28 and 172.36 down to 172.
  EXPECT_EQ(riskInput.GetDerivedMinimum(), 28.0);
  EXPECT_EQ(riskInput.GetDerivedMaximum(), 172.0);
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  EXPECT_EQ(riskInput.GetSamplingTable().start, 28.0);
  // Both end periods count: 172 - 28 + 1 = 145.
  EXPECT_EQ(riskInput.GetSamplingTable().bins, 145);
}

TEST_F(DistributionTablesTest, TrigenThatCannotBeSolvedKeepsMinAndMax) {
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeTrigen, 10, 50, 90);
  PreparedRiskInput riskInput;
  risk.SetParam(kRiskParamLowerPcent, 95);  // above the upper share
  risk.SetParam(kRiskParamUpperPcent, 5);
  // A lower share of 95 % and an upper one of 5 % contradict each other. The solver reports it and
  // leaves the entered Min and Max as the range.
  EXPECT_FALSE(riskInput.SolveTrigen(risk, 0.01));
  EXPECT_EQ(riskInput.GetDerivedMinimum(), 10.0);
  EXPECT_EQ(riskInput.GetDerivedMaximum(), 90.0);
  // Building still succeeds after the failed solve and starts at the entered Min of 10.
  EXPECT_TRUE(riskInput.BuildSamplingTable(risk));
  EXPECT_EQ(riskInput.GetSamplingTable().start, 10.0);
}

// ---- Lognormal ----------------------------------------------------------------------

TEST_F(DistributionTablesTest, LognormalNeedsPositiveMeanAndDeviation) {
  // A zero mean, a zero deviation and a negative mean, each with the other value valid.
  for (auto [mean, sd] : {std::pair{0.0, 5.0}, std::pair{10.0, 0.0}, std::pair{-1.0, 2.0}}) {
    CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeLognormal);
    PreparedRiskInput riskInput;
    risk.SetParam(kRiskParamMean, mean);
    risk.SetParam(kRiskParamStdDeviation, sd);
    EXPECT_FALSE(riskInput.BuildSamplingTable(risk));
    EXPECT_FALSE(riskInput.BuildLognormalTable(risk, true));
    // Zero bins show that no table was left behind by either call.
    EXPECT_EQ(riskInput.GetSamplingTable().bins, 0);
  }
}

TEST_F(DistributionTablesTest, SkewedLognormalKeepsItsSpread) {
  // Half, twice and three times the mean: the larger the deviation, the longer the upper tail.
  for (double sd : {5.0, 20.0, 30.0}) {
    SCOPED_TRACE(sd);
    CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeLognormal);
    PreparedRiskInput riskInput;
    risk.SetParam(kRiskParamMean, 10);
    risk.SetParam(kRiskParamStdDeviation, sd);
    ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
    const double width = riskInput.GetSamplingTable().width;
    // Ten times the usual grid, because much of the spread comes from a few very large values in
    // the tail.
    const Moments moments = MomentsOf(GridValues(risk, riskInput, 1000000));
    EXPECT_NEAR(moments.mean, 10.0, width);
    EXPECT_NEAR(moments.sd, sd, width);
    // A second limit beside the bin width, so that wide bins can't hide a lost tail. For a
    // deviation of 30 it allows 1.5.
    EXPECT_NEAR(moments.sd, sd, 0.05 * sd);  // the cut table lost 17-34 % here
    const Lognormal log(10, sd);
    // The median falls as the spread grows: about 8.94, 4.47 and 3.16 for the three deviations,
    // while the mean stays at 10.
    EXPECT_NEAR(riskInput.InverseLookup(risk, 0.5), log.Quantile(0.5), width);
    EXPECT_NEAR(riskInput.InverseLookup(risk, 0.9), log.Quantile(0.9), width);
  }
}

TEST_F(DistributionTablesTest, LognormalDurationIsWholeAndPositive) {
  CRisk risk = plan.MakeRisk(kRiskKindDuration, kRiskTypeLognormal);
  PreparedRiskInput riskInput;
  risk.SetParam(kRiskParamMean, 20);
  risk.SetParam(kRiskParamStdDeviation, 10);
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  EXPECT_EQ(riskInput.GetSamplingTable().width, 1.0);
  EXPECT_GE(riskInput.GetDerivedMinimum(), 1.0);
  const Moments moments = MomentsOf(GridValues(risk, riskInput));
  // Whole periods stand for [k, k + 1): about half a period below the mean.
  EXPECT_NEAR(moments.mean, 19.5, 0.1);
  // Dropping the fraction shifts the mean but hardly changes the spread, about 10.004 against 10.
  EXPECT_NEAR(moments.sd, 10.0, 0.1);
  for (double v : GridValues(risk, riskInput, 1000)) {
    ASSERT_EQ(v, std::floor(v));
    ASSERT_GE(v, 1.0);
  }
  EXPECT_EQ(risk.GetPlotMinimum(), riskInput.GetDerivedMinimum());
}

// ---- Ranges worked out from the record ---------------------------------------------

TEST_F(DistributionTablesTest, ARecordsDerivedRangeNeedsNoRunAndEqualsTheRunsOwn) {
  // A record and the outcome expected of it. The fields cover what both types read, so each case
  // also sets values that its own type does not use.
  struct DerivedRangeCase {
    const char* name;
    int kind;
    int type;
    std::array<double, 3> threePoints;  // Min, MostLikely, Max
    std::array<double, 2> meanAndDeviation;
    std::array<double, 2> percents;  // LowerPcent, UpperPcent
    // False means that no range could be derived. The ends are still compared in that case.
    bool solved;
  };
  const DerivedRangeCase cases[] = {
      {"trigen", kRiskKindAssignment, kRiskTypeTrigen, {10, 50, 90}, {0, 1}, {10, 90}, true},
      {"whole trigen", kRiskKindDuration, kRiskTypeTrigen, {60, 100, 140}, {0, 1}, {10, 90}, true},
      {"trigen not solved", kRiskKindAssignment, kRiskTypeTrigen, {10, 50, 90}, {0, 1}, {95, 5}, false},
      {"lognormal", kRiskKindAssignment, kRiskTypeLognormal, {0, 0, 0}, {10, 5}, {10, 90}, true},
      {"whole lognormal", kRiskKindDuration, kRiskTypeLognormal, {0, 0, 0}, {20, 10}, {10, 90}, true},
      {"lognormal without a mean", kRiskKindAssignment, kRiskTypeLognormal, {0, 0, 0}, {0, 5}, {10, 90}, false},
  };
  for (const DerivedRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRisk risk = Make(c.kind, c.type, c.threePoints[0], c.threePoints[1], c.threePoints[2]);
    risk.SetParam(kRiskParamMean, c.meanAndDeviation[0]);
    risk.SetParam(kRiskParamStdDeviation, c.meanAndDeviation[1]);
    risk.SetParam(kRiskParamLowerPcent, c.percents[0]);
    risk.SetParam(kRiskParamUpperPcent, c.percents[1]);
    // Worked out from the record alone, before any PreparedRiskInput exists in this pass.
    const DistributionRange range = DerivedRange(risk);
    EXPECT_EQ(range.solved, c.solved);
    EXPECT_EQ(risk.GetPlotMinimum(), range.low);
    EXPECT_EQ(risk.GetPlotMaximum(), range.high);
    // What a run's input derives for its checks and tables.
    PreparedRiskInput riskInput;
    // Trigen and lognormal each have their own way to the range. The results are compared for
    // exact equality, so both sides must arrive at the same numbers, not merely close ones.
    const bool derived = c.type == kRiskTypeTrigen ? riskInput.SolveTrigen(risk, kTrigenTolerance)
                                                   : riskInput.BuildLognormalTable(risk, true);
    EXPECT_EQ(derived, c.solved);
    // Holds for failed cases as well: an unsolved trigen must give 10 and 90 on both sides.
    EXPECT_EQ(riskInput.GetDerivedMinimum(), range.low);
    EXPECT_EQ(riskInput.GetDerivedMaximum(), range.high);
  }
  // A triangle's range is entered, not derived, so the answer is unsolved with both ends 0, not
  // its Min and Max.
  const DistributionRange none = DerivedRange(Make(kRiskKindAssignment, kRiskTypeTriangle, 1, 2, 3));
  EXPECT_FALSE(none.solved);
  EXPECT_EQ(none.low, 0.0);
  EXPECT_EQ(none.high, 0.0);
}

// ---- Enhanced -----------------------------------------------------------------------

TEST_F(DistributionTablesTest, EnhancedPercentagesLandOnTheirValues) {
  // Quantities and durations build tables with different bins, yet must meet the same percentages.
  for (int kind : {kRiskKindAssignment, kRiskKindDuration}) {
    SCOPED_TRACE(kind);
    CRisk risk = Make(kind, kRiskTypeEnhanced, 10, 12, 20);
    PreparedRiskInput riskInput;
    ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
    const std::vector<double> values = GridValues(risk, riskInput);
    // For durations a value stands for its whole period.
    const double tolerance = kind == kRiskKindDuration ? 1e-4 : 2e-3;
    EXPECT_NEAR(ShareAtOrBelow(values, 10), 0.10, tolerance);
    EXPECT_NEAR(ShareAtOrBelow(values, 12), 0.60, tolerance);
    EXPECT_NEAR(ShareAtOrBelow(values, 20), 0.90, tolerance);
    // The upper tail ends at 36, that is 20 plus twice the distance of 8 from the most likely
    // value to Max.
    EXPECT_NEAR(ShareAtOrBelow(values, 36), 1.00, tolerance);
  }
}

TEST_F(DistributionTablesTest, EnhancedTailsFollowTheProfile) {
  // Changed before the risk and its table are made, so that both are built with the new tails.
  plan.profile.enhanced1 = 100;
  plan.profile.enhanced2 = 100;
  CRisk risk = Make(kRiskKindAssignment, kRiskTypeEnhanced, 10, 12, 20);
  PreparedRiskInput riskInput;
  ASSERT_TRUE(riskInput.BuildSamplingTable(risk));
  // The lower tail is now 100 % of 12 - 10, so the table starts at 10 - 2 = 8. The upper one is
  // 100 % of 20 - 12 and ends at 20 + 8 = 28.
  EXPECT_EQ(riskInput.GetSamplingTable().start, 8.0);
  EXPECT_NEAR(riskInput.GetSamplingTable().start + riskInput.GetSamplingTable().bins * riskInput.GetSamplingTable().width, 28.0,
              1e-9);
  // Longer or shorter tails move the ends only: Max keeps its 90 %.
  EXPECT_NEAR(riskInput.InverseLookup(risk, 0.9), 20.0, riskInput.GetSamplingTable().width);
}

}  // namespace

}  // namespace quel
