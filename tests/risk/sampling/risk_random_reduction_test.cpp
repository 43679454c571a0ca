// The generator's step without a division must give the remainder the
// division gives, for every state a run can reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "risk/sampling/risk_random.h"

namespace quel {

namespace {

constexpr std::int64_t kM = RiskRandomGenerator::kModulus;

// The step as the generator has always written it.
std::int64_t DividedStep(std::int64_t state) { return (RiskRandomGenerator::kMultiplier * state) % kM; }

TEST(RiskRandomReductionTest, EdgeStatesMatchTheDivision) {
  // The ends of the range, powers of two (where the product's high part
  // changes), states whose product lands just below or above a multiple of
  // 2^31 or of the modulus.
  std::vector<std::int64_t> states = {1, 2, 3, kM - 1, kM - 2, kM - 3, kM / 2, kM / 2 + 1, 16807, 16806, 16808};
  for (int bit = 0; bit < 31; ++bit) {
    const std::int64_t power = std::int64_t{1} << bit;
    for (std::int64_t d : {-1, 0, 1}) {
      if (power + d >= 1 && power + d <= kM - 1) states.push_back(power + d);
    }
  }
  for (std::int64_t k = 1; k < RiskRandomGenerator::kMultiplier; k += 997) {
    // 16807 * s crosses k * 2^31 and k * (2^31 - 1) near these states.
    for (std::int64_t base : {(k << 31) / RiskRandomGenerator::kMultiplier, k * kM / RiskRandomGenerator::kMultiplier}) {
      for (std::int64_t d = -2; d <= 2; ++d) {
        if (base + d >= 1 && base + d <= kM - 1) states.push_back(base + d);
      }
    }
  }
  for (std::int64_t state : states) {
    SCOPED_TRACE(state);
    EXPECT_EQ(RiskRandomGenerator::NextState(state), DividedStep(state));
  }
}

TEST(RiskRandomReductionTest, StridedStatesAcrossTheWholeRangeMatchTheDivision) {
  // About two million states spread over 1 .. 2^31 - 2 with an odd stride,
  // so every residue class of the low bits is visited.
  std::int64_t mismatches = 0;
  for (std::int64_t state = 1; state < kM; state += 1021) {
    if (RiskRandomGenerator::NextState(state) != DividedStep(state)) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(RiskRandomReductionTest, LongSequencesFromSeveralSeedsMatchTheDivision) {
  for (std::int64_t seed : {std::int64_t{1}, std::int64_t{42}, kM - 1, std::int64_t{123456789}}) {
    SCOPED_TRACE(seed);
    RiskRandomGenerator generator(seed);
    std::int64_t reference = generator.State();
    for (int i = 0; i < 1000000; ++i) {
      reference = DividedStep(reference);
      const double u = generator.NextRandom();
      ASSERT_EQ(generator.State(), reference) << "step " << i;
      ASSERT_EQ(u, static_cast<double>(reference) / 2147483647.0);
    }
  }
}

}  // namespace

}  // namespace quel
