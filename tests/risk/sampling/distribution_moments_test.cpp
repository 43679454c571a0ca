// Risks of all eleven distribution types on one task draw Latin hypercube
// samples from seed 1; the samples' mean, standard deviation and P10, P50,
// P90 must match the distributions' own formulas within about one bin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/sample_all_risks.h"
#include "tests/risk/sampling/closed_forms.h"
#include "tests/risk/fixture_risk_plan.h"

namespace quel {

namespace {

using closed_forms::BetaMoments;
using closed_forms::BetaQuantile;
using closed_forms::Lognormal;
using closed_forms::Moments;
using closed_forms::PiecewiseLinear;
using closed_forms::TriangleMoments;
using closed_forms::TriangleQuantile;
using closed_forms::TruncatedNormalMoments;
using closed_forms::TruncatedNormalQuantile;

// 20000 is a multiple of 4, 5 and 10, so the shares tested here as exact counts come out whole: a
// quarter is 5000 samples, and 20, 30 and 50 % are 4000, 6000 and 10000.
constexpr int kMomentIterations = 20000;
// Must stay in the order in which FromQuantileFunction fills quantiles, since one index q reads
// both arrays.
constexpr double kPercentiles[3] = {0.1, 0.5, 0.9};

// The quantiles stand at P10, P50 and P90, in that order.
struct ExpectedMoments {
  Moments moments;
  double quantiles[3];
};

// One risk to build and the answer it must give. The answer is a function, not a value, so the
// costly ones, such as the 20000-step integration in BetaQuantile, run only in the test that
// compares them and not each time SetUp builds the list.
struct MomentCase {
  std::string name;
  int kind;
  int type;
  std::vector<std::pair<int, double>> params;
  std::vector<CRiskPoints> points;
  std::function<ExpectedMoments()> expected;
  // Allowed difference in bin widths of the risk's table, and at least.
  double bins = 1.0;
  // The larger of bins times the table width and atLeast is used. A case with bins 0.0 is
  // therefore held to atLeast alone, however wide its table's bins are.
  double atLeast = 0.0;
};

// Calls the quantile function at once and keeps only the three results, so the callers' lambdas
// need not outlive the call.
ExpectedMoments FromQuantileFunction(Moments moments, const std::function<double(double)>& quantile) {
  return {moments, {quantile(0.1), quantile(0.5), quantile(0.9)}};
}

ExpectedMoments TriangleExpected(double a, double c, double b) {
  return FromQuantileFunction(TriangleMoments(a, c, b), [=](double p) { return TriangleQuantile(a, c, b, p); });
}

ExpectedMoments PiecewiseExpected(const PiecewiseLinear& cdf) {
  return FromQuantileFunction(cdf.GetMoments(), [cdf](double p) { return cdf.Quantile(p); });
}

// The Trigen triangle of a symmetric case: with mode c, Min = c - d and
// Max = c + d at 10 % and 90 %, the ends lie at c -+ d / (1 - sqrt(0.2)).
ExpectedMoments SymmetricTrigenExpected(double c, double d) {
  // In a symmetric triangle of half width h the share below a point x from the low end is x * x /
  // (2 * h * h). Setting that to 0.1 gives x = h * sqrt(0.2), hence d = h - x = h * (1 -
  // sqrt(0.2)). For c = 50 and d = 40, h is about 72.36 and the ends are about -22.36 and 122.36.
  const double half = d / (1.0 - std::sqrt(0.2));
  return TriangleExpected(c - half, c, c + half);
}

// The order counts: two tests below pick UniformDuration by position 3 and Discrete by position
// 11. Put new cases at the end, or change those positions too.
std::vector<MomentCase> Cases() {
  using P = std::pair<int, double>;
  return {
      {"TriangleQuantity", kRiskKindAssignment, kRiskTypeTriangle,
       {P{kRiskParamMin, 10}, P{kRiskParamMostLikely, 12}, P{kRiskParamMax, 20}}, {},
       [] { return TriangleExpected(10, 12, 20); }},
      {"TriangleDuration", kRiskKindDuration, kRiskTypeTriangle,
       {P{kRiskParamMin, 10}, P{kRiskParamMostLikely, 12}, P{kRiskParamMax, 20}}, {},
       [] { return TriangleExpected(10, 12, 20); }},
      {"UniformQuantity", kRiskKindAssignment, kRiskTypeUniform, {P{kRiskParamMin, 5}, P{kRiskParamMax, 8}}, {},
       [] { return PiecewiseExpected({{{5, 0}, {8, 1}}}); }, 0.0, 1e-3},
      {"UniformDuration", kRiskKindDuration, kRiskTypeUniform, {P{kRiskParamMin, 5}, P{kRiskParamMax, 8}}, {},
       // Truncated samples: 5, 6, 7 and 8 with a quarter each.
       [] { return ExpectedMoments{{6.5, std::sqrt(1.25)}, {5, 7, 8}}; }, 0.0, 1e-9},
      {"Normal", kRiskKindAssignment, kRiskTypeNormal, {P{kRiskParamMean, 100}, P{kRiskParamStdDeviation, 15}}, {},
       [] {
         // Cut at three deviations on both sides, so the expected values run from 55 to 145 and
         // the deviation is a little under 15.
         return FromQuantileFunction(TruncatedNormalMoments(100, 15, 3),
                                     [](double p) { return TruncatedNormalQuantile(100, 15, 3, p); });
       }},
      {"BetaPert", kRiskKindAssignment, kRiskTypeBetaPert,
       {P{kRiskParamMin, 0}, P{kRiskParamMostLikely, 2}, P{kRiskParamMax, 10}}, {},
       [] {
         // Mean 3, standard deviation sqrt(3).
         return FromQuantileFunction(BetaMoments(1.8, 4.2, 0, 10),
                                     [](double p) { return BetaQuantile(1.8, 4.2, 0, 10, p); });
       }},
      {"ModifiedBetaPertAtMidpoint", kRiskKindAssignment, kRiskTypeModifiedBetaPert,
       {P{kRiskParamMin, 0}, P{kRiskParamMostLikely, 5}, P{kRiskParamMax, 10}, P{kRiskParamShape, 1}}, {},
       [] {
         // Weight 1 at the midpoint: Beta(1.5, 1.5), standard deviation 2.5.
         return FromQuantileFunction(BetaMoments(1.5, 1.5, 0, 10),
                                     [](double p) { return BetaQuantile(1.5, 1.5, 0, 10, p); });
       }},
      {"General", kRiskKindAssignment, kRiskTypeGeneral, {P{kRiskParamMin, 0}, P{kRiskParamMax, 10}},
       {{5, 100}}, [] { return TriangleExpected(0, 5, 10); }},
      {"Trigen", kRiskKindAssignment, kRiskTypeTrigen,
       {P{kRiskParamMin, 10}, P{kRiskParamMostLikely, 50}, P{kRiskParamMax, 90}}, {},
       [] { return SymmetricTrigenExpected(50, 40); }},
      {"Lognormal", kRiskKindAssignment, kRiskTypeLognormal, {P{kRiskParamMean, 10}, P{kRiskParamStdDeviation, 5}}, {},
       [] {
         // Takes the mean and deviation of the values, not of their logarithms, so 10 and 5 are
         // also the expected moments. The median is lower than the mean: 100 / sqrt(125), about
         // 8.94.
         const Lognormal log(10, 5);
         return FromQuantileFunction({10, 5}, [log](double p) { return log.Quantile(p); });
       }},
      {"Cumulative", kRiskKindAssignment, kRiskTypeCumulative, {P{kRiskParamMin, 0}, P{kRiskParamMax, 10}},
       {{5, 40}}, [] { return PiecewiseExpected({{{0, 0}, {5, 0.4}, {10, 1}}}); }, 0.0, 2e-3},
      {"Discrete", kRiskKindAssignment, kRiskTypeDiscrete, {}, {{1, 20}, {2, 30}, {5, 50}},
       [] {
         // 0.2 + 0.6 + 2.5 = 3.3. With the mean square 13.9 below, the variance is 13.9 - 10.89 =
         // 3.01.
         const double mean = 0.2 * 1 + 0.3 * 2 + 0.5 * 5;
         const double square = 0.2 * 1 + 0.3 * 4 + 0.5 * 25;
         // The median is 5, not 2: of the 20000 sorted samples 4000 are 1 and the next 6000 are 2,
         // so index 10000 is the first 5.
         return ExpectedMoments{{mean, std::sqrt(square - mean * mean)}, {1, 5, 5}};
       },
       0.0, 1e-9},
      {"Enhanced", kRiskKindAssignment, kRiskTypeEnhanced,
       {P{kRiskParamMin, 10}, P{kRiskParamMostLikely, 12}, P{kRiskParamMax, 20}}, {},
       [] {
         // Tails of 60 % of (ML - Min) and 200 % of (Max - ML): 8.8 and 36.
         return PiecewiseExpected({{{8.8, 0}, {10, 0.1}, {12, 0.6}, {20, 0.9}, {36, 1}}});
       }},
  };
}

// Element i of both vectors comes from iteration i, which lets a test look up the same uniform
// again and compare.
struct Drawn {
  std::vector<double> values;
  std::vector<double> uniforms;
};

// cases, risks, inputs and drawn share one index r, so an entry skipped or reordered in one of
// them would pair samples with the wrong formula.
class DistributionMomentsTest : public ::testing::Test {
 protected:
  // Runs anew before each test. The generator starts from seed 1 each time, so the tests don't
  // depend on the order they run in.
  void SetUp() override {
    cases = Cases();
    for (const MomentCase& c : cases) {
      // Held by pointer because list below keeps raw addresses, which must stay valid while risks
      // grows.
      auto risk = std::make_unique<CRisk>(plan.MakeRisk(c.kind, c.type));
      for (const auto& [index, value] : c.params) risk->SetParam(index, value);
      risk->m_lstPoints = c.points;
      risks.push_back(std::move(risk));
    }
    std::vector<CRisk*> list;
    for (auto& risk : risks) list.push_back(risk.get());
    // Parameters and points must be in place by now, as the tables are made from them.
    inputs.Prepare(list);
    RiskDrawState draws;
    // Told the same number of iterations as the loop below runs. The test of one hit per stratum
    // needs the full set of draws.
    draws.Prepare(list.size(), true, kMomentIterations);
    drawn.resize(list.size());
    RiskRandomGenerator generator(1);
    for (int iteration = 0; iteration < kMomentIterations; ++iteration) {
      // One call serves all risks for this iteration, so draws.Sample(r) has to be read before the
      // next call.
      SampleAllRisks(list, draws, generator, false, {});
      for (std::size_t r = 0; r < list.size(); ++r) {
        double value = inputs.At(static_cast<int>(r)).ValueOfSample(*list[r], iteration, draws.Sample(r));
        if (list[r]->m_nKind == kRiskKindDuration) value = std::trunc(value);  // as the run applies it
        drawn[r].values.push_back(value);
        drawn[r].uniforms.push_back(draws.Sample(r));
      }
    }
  }

  FixtureRiskPlan plan;
  std::vector<MomentCase> cases;
  std::vector<std::unique_ptr<CRisk>> risks;
  PreparedRiskInputs inputs;
  std::vector<Drawn> drawn;
};

TEST_F(DistributionMomentsTest, EveryInputHitsEveryStratumOnce) {
  for (std::size_t r = 0; r < risks.size(); ++r) {
    SCOPED_TRACE(cases[r].name);
    std::vector<int> hits(kMomentIterations, 0);
    // The range 0 to 1 is cut into 20000 equal cells: u = 0.25003 falls in cell 5000. The index
    // needs u below 1.
    for (double u : drawn[r].uniforms) ++hits[static_cast<std::size_t>(u * kMomentIterations)];
    // As many cells with exactly one hit as there are cells means that none was missed and none
    // was hit twice.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), kMomentIterations);
  }
}

TEST_F(DistributionMomentsTest, SamplesMatchTheClosedForms) {
  for (std::size_t r = 0; r < risks.size(); ++r) {
    const MomentCase& c = cases[r];
    SCOPED_TRACE(c.name);
    // A copy, because sorting drawn itself would break its pairing with uniforms.
    std::vector<double> values = drawn[r].values;
    double sum = 0.0;
    for (double v : values) sum += v;
    const double mean = sum / kMomentIterations;
    double squares = 0.0;
    for (double v : values) squares += (v - mean) * (v - mean);
    // Divides by the full count, not by one less, as the formulas give the deviation of the whole
    // distribution.
    const double sd = std::sqrt(squares / kMomentIterations);
    std::sort(values.begin(), values.end());

    const ExpectedMoments expected = c.expected();
    const double tolerance = std::max(c.bins * inputs.At(static_cast<int>(r)).GetSamplingTable().width, c.atLeast);
    EXPECT_NEAR(mean, expected.moments.mean, tolerance);
    EXPECT_NEAR(sd, expected.moments.sd, tolerance);
    for (int q = 0; q < 3; ++q) {
      // Takes the sorted sample at 2000, 10000 and 18000, without averaging neighbours. At a jump
      // this is the first sample of the upper value.
      const double sample = values[static_cast<std::size_t>(kPercentiles[q] * kMomentIterations)];
      EXPECT_NEAR(sample, expected.quantiles[q], tolerance) << "P" << kPercentiles[q] * 100;
    }
  }
}

TEST_F(DistributionMomentsTest, WholeUnitInputsGiveWholeValuesInTheirRange) {
  for (std::size_t r = 0; r < risks.size(); ++r) {
    if (cases[r].kind != kRiskKindDuration) continue;
    SCOPED_TRACE(cases[r].name);
    for (std::size_t i = 0; i < drawn[r].values.size(); ++i) {
      // Looks up the stored uniform again to see the value before SetUp cuts off its fraction.
      const double raw = inputs.At(static_cast<int>(r)).InverseLookup(*risks[r], drawn[r].uniforms[i]);
      ASSERT_GE(raw, risks[r]->Param(kRiskParamMin));
      // The last period reaches up to Max + 1: a uniform duration of 5 to 8 may give 8.9, which
      // counts as 8.
      ASSERT_LT(raw, risks[r]->Param(kRiskParamMax) + 1.0);
      if (cases[r].type == kRiskTypeTriangle) {
        // Only the triangle's table gives whole numbers by itself. The uniform one gives fractions
        // that are truncated later.
        ASSERT_EQ(raw, std::floor(raw));
      }
    }
  }
}

TEST_F(DistributionMomentsTest, UniformDurationTakesEachWholeValueAQuarterOfTheTime) {
  // The name is asserted next so that a change in the order of Cases() fails here and not as a
  // puzzling count.
  const std::size_t r = 3;
  ASSERT_EQ(cases[r].name, "UniformDuration");
  for (double value : {5.0, 6.0, 7.0, 8.0}) {
    // Exact, not approximate: the lookup is 5 + 4u, so each whole value owns a quarter of the
    // range and thus 5000 strata with one sample each.
    EXPECT_EQ(std::count(drawn[r].values.begin(), drawn[r].values.end(), value), kMomentIterations / 4) << value;
  }
}

TEST_F(DistributionMomentsTest, DiscreteProbabilitiesAreExact) {
  const std::size_t r = 11;
  ASSERT_EQ(cases[r].name, "Discrete");
  // The steps at 0.2 and 0.5 fall on stratum edges 4000 and 10000, so no stratum is split between
  // two points and the counts carry no tolerance.
  EXPECT_EQ(std::count(drawn[r].values.begin(), drawn[r].values.end(), 1.0), kMomentIterations / 5);
  EXPECT_EQ(std::count(drawn[r].values.begin(), drawn[r].values.end(), 2.0), kMomentIterations * 3 / 10);
  EXPECT_EQ(std::count(drawn[r].values.begin(), drawn[r].values.end(), 5.0), kMomentIterations / 2);
}

}  // namespace

}  // namespace quel
