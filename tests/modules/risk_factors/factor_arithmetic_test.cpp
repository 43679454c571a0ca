// How a task's factors combine, which factors occur together, and the
// statistics of the sensitivities: pure arithmetic, no plan.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modules/risk_factors/factor_combination.h"
#include "modules/risk_factors/factor_draws.h"
#include "modules/risk_factors/risk_statistics.h"

namespace quel::riskfactors {
namespace {

// Makes a factor that has occurred. The default cost of 1 leaves a cost product unchanged, so
// duration cases need to give only the duration multiplier.
AppliedFactor Occurred(double duration, double cost = 1) { return {duration, cost, true, "F"}; }

TEST(FactorCombination, SeriesMultiplyTheLargestParallelCountsAndTheLargerWins) {
  struct Case {
    std::vector<AppliedFactor> series;
    std::vector<AppliedFactor> parallel;
    std::int32_t duration;
    std::int32_t expected;
  };
  // In the first case the series gives 1.2 * 0.9 = 1.08, so 10 becomes 10.8 and rounds to 11. In
  // the second the parallel group counts only its largest factor, 1.3, which beats the series'
  // 1.2. An empty series does not compete as a 1: 0.8 and 0.9 in parallel shorten 10 to 9. A
  // parallel factor that has not occurred does count as 1, so 0.8 beside it leaves 10. Exact
  // halves go to the even number: 10 * 1.25 = 12.5 gives 12 and 14 * 1.25 = 17.5 gives 18.
  const std::vector<Case> cases = {
      {{Occurred(1.2), Occurred(0.9)}, {}, 10, 11},
      {{Occurred(1.2)}, {Occurred(1.1), Occurred(1.3)}, 10, 13},
      {{Occurred(1.3)}, {Occurred(1.1), Occurred(1.3)}, 10, 13},
      {{}, {Occurred(0.8), Occurred(0.9)}, 10, 9},
      {{}, {Occurred(0.8), AppliedFactor{}}, 10, 10},
      {{Occurred(1.25)}, {}, 10, 12},
      {{Occurred(1.25)}, {}, 14, 18},
      {{Occurred(1.3)}, {}, 10, 13},
      {{}, {}, 10, 10},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CombinedFactors combined;
    CombineTaskFactors(cases[i].series, cases[i].parallel, false, combined);
    EXPECT_EQ(ScaleDuration(cases[i].duration, combined.duration), cases[i].expected) << "case " << i;
  }
}

// Both groups lengthen by 1.3, and the duration text then names the series factor alone. Cost
// knows no such contest: 1.5 * 2.0 = 3.0, and both factors appear in its text.
TEST(FactorCombination, EqualResultsGoToTheSeriesAndCostsMultiplyAcrossBothGroups) {
  const std::vector<AppliedFactor> series = {{1.3, 1.5, true, "Ground"}};
  const std::vector<AppliedFactor> parallel = {{1.3, 2.0, true, "Design"}};
  CombinedFactors combined;
  CombineTaskFactors(series, parallel, true, combined);
  EXPECT_EQ(combined.durationText, " * 130.0%(Ground)");
  EXPECT_DOUBLE_EQ(combined.cost, 3.0);
  EXPECT_EQ(combined.costText, " * 150.0%(Ground) * 200.0%(Design)");
  const std::vector<AppliedFactor> twoSeries = {{1.2, 1, true, "Ground"}, {0.95, 1, true, "Design"}};
  // The same result object is passed again on purpose. The second combination has to replace the
  // texts of the first, and since both costs are 1 the cost text must come back empty.
  CombineTaskFactors(twoSeries, {}, true, combined);
  EXPECT_EQ("10" + combined.durationText, "10 * 120.0%(Ground) * 95.0%(Design)");
  EXPECT_EQ(combined.costText, "");
}

// Draws 0.1, 0.2, 0.3, ... in turn.
std::function<double()> Counting() {
  // The counter lives inside the returned function, so a fresh Counting() starts again at 0.1.
  return [n = 0]() mutable { return 0.1 * ++n; };
}

// Correlation targets are positions counted from 1, with 0 for none, so A's 2 means B and B's 3
// means C. A's number goes to B. C ends with the third number while the second is kept by no
// factor, so the sequence moves on even for a factor that shares its partner's number.
TEST(FactorDraws, ACorrelatedPairSharesOneNumberAndChainsFollowTheListOrder) {
  std::vector<clsRiskFactor> factors(3);
  factors[0].m_nCorrelatedTo = 2;
  factors[1].m_nCorrelatedTo = 3;
  std::vector<std::string> problems;
  DrawRiskFactorNumbers(factors, CheckedCorrelations(factors, problems), Counting());
  EXPECT_DOUBLE_EQ(factors[0].m_dCorRandom, 0.1);
  EXPECT_DOUBLE_EQ(factors[1].m_dCorRandom, 0.1) << "A and B share A's number";
  EXPECT_DOUBLE_EQ(factors[2].m_dCorRandom, 0.3) << "C has its own";
  EXPECT_TRUE(problems.empty());

  // In the order C, B, A all three share C's number.
  std::vector<clsRiskFactor> reversed(3);
  // Here each target stands earlier in the list and already has its number: B takes C's 0.1, then
  // A takes B's, which is the same 0.1.
  reversed[1].m_nCorrelatedTo = 1;
  reversed[2].m_nCorrelatedTo = 2;
  DrawRiskFactorNumbers(reversed, CheckedCorrelations(reversed, problems), Counting());
  for (const clsRiskFactor& factor : reversed) EXPECT_DOUBLE_EQ(factor.m_dCorRandom, 0.1);
}

TEST(FactorDraws, ATargetThatNamesNoFactorIsIndependentAndListedOnce) {
  std::vector<clsRiskFactor> factors(2);
  factors[0].m_nCorrelatedTo = -3;
  factors[1].m_nCorrelatedTo = 9;
  std::vector<std::string> problems;
  // In a list of two, neither -3 nor 9 is a position. The checked list holds 0 for both, and there
  // is one problem for each bad target. The draw works from this checked list, so both factors get
  // numbers of their own.
  const std::vector<std::int32_t> checked = CheckedCorrelations(factors, problems);
  EXPECT_EQ(checked, (std::vector<std::int32_t>{0, 0}));
  ASSERT_EQ(problems.size(), 2u);
  DrawRiskFactorNumbers(factors, checked, Counting());
  EXPECT_DOUBLE_EQ(factors[0].m_dCorRandom, 0.1);
  EXPECT_DOUBLE_EQ(factors[1].m_dCorRandom, 0.2);
}

TEST(FactorDraws, CorrelatedFactorsOccurTogether) {
  // A (30 %) tied to B (60 %), uniform numbers: A never occurs without B.
  std::vector<clsRiskFactor> factors(2);
  factors[0].dblProb = 30;
  factors[0].m_nCorrelatedTo = 2;
  factors[1].dblProb = 60;
  for (clsRiskFactor& factor : factors) factor.m_nTaskCount = 1;
  std::vector<std::string> problems;
  const std::vector<std::int32_t> checked = CheckedCorrelations(factors, problems);
  std::uint64_t state = 12345;
  // A fixed seed gives the same sequence in every run, so the tolerances below cannot fail by
  // chance. The shift keeps the upper 53 bits, as many as a double holds exactly, and the added
  // half keeps the result above 0.
  const auto uniform = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
  };
  int both = 0, onlyA = 0, onlyB = 0, neither = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    // Each draw runs in this order: clear the last outcome, give out the numbers, then let each
    // factor decide from its number whether it applies.
    for (clsRiskFactor& factor : factors) factor.ResetRisk();
    DrawRiskFactorNumbers(factors, checked, uniform);
    for (clsRiskFactor& factor : factors) factor.ApplyRiskData(10000, 10000);
    const bool a = factors[0].GetApplied();
    const bool b = factors[1].GetApplied();
    (a && b ? both : a ? onlyA : b ? onlyB : neither) += 1;
  }
  // With one shared number the smaller probability lies inside the larger one: both occur in 30 %
  // of the draws, B alone in 60 - 30 = 30 %, neither in 100 - 60 = 40 %. Independent numbers would
  // give both in only 0.3 * 0.6 = 18 %, and A alone in 12 %.
  EXPECT_EQ(onlyA, 0);
  // The standard error of a share of 0.3 over 20000 draws is about 0.0032, so four of them allow a
  // deviation of about 0.013.
  const double sigma = std::sqrt(0.3 * 0.7 / kDraws);
  EXPECT_NEAR(both / double(kDraws), 0.3, 4 * sigma);
  EXPECT_NEAR(onlyB / double(kDraws), 0.3, 4 * sigma);
  EXPECT_NEAR(neither / double(kDraws), 0.4, 4 * sigma);
}

TEST(RiskStatistics, PearsonOfOnePairIsOneAndOfAConstantSeriesZero) {
  EXPECT_DOUBLE_EQ(PearsonCorrelation(std::vector<double>{5}, std::vector<double>{2}), 1);
  // A constant series has no variance, and the plain formula would divide zero by zero; the result
  // is defined as 0 instead.
  EXPECT_DOUBLE_EQ(PearsonCorrelation(std::vector<double>{1, 2, 3}, std::vector<double>{4, 4, 4}), 0);
  EXPECT_DOUBLE_EQ(PearsonCorrelation(std::vector<double>{1, 2, 3}, std::vector<double>{3, 2, 1}), -1);
  // (1,2), (2,4), (3,5): r = 0.98198...
  EXPECT_NEAR(PearsonCorrelation(std::vector<double>{1, 2, 3}, std::vector<double>{2, 4, 5}), 0.9819805060619657,
              1e-12);
  EXPECT_DOUBLE_EQ(SeriesStdDev(std::vector<double>{7}, 7), 0);
  // The squared deviations from the mean 5 add up to 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32, divided
  // by n - 1 = 7. A single value would make that divisor 0, which is why the check above expects 0
  // for it.
  EXPECT_NEAR(SeriesStdDev(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}, 5), std::sqrt(32.0 / 7), 1e-12);
}

}  // namespace
}  // namespace quel::riskfactors
