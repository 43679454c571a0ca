#include <gtest/gtest.h>

#include <cstdint>

#include "risk/sampling/risk_random.h"

namespace quel {

namespace {

TEST(RiskRandomTest, SeedOneGivesTheMinimalStandardSequence) {
  RiskRandomGenerator generator(1);
  EXPECT_EQ(generator.NextRandom(), 16807.0 / 2147483647.0);
  EXPECT_EQ(generator.State(), 16807);
  generator.NextRandom();
  EXPECT_EQ(generator.State(), 282475249);
  generator.NextRandom();
  EXPECT_EQ(generator.State(), 1622650073);
}

// The published check value of the minimal standard generator.
TEST(RiskRandomTest, TenThousandthStateFromSeedOne) {
  RiskRandomGenerator generator(1);
  for (int i = 0; i < 10000; ++i) generator.NextRandom();
  EXPECT_EQ(generator.State(), 1043618065);
}

TEST(RiskRandomTest, SeedsAreBroughtIntoTheWorkingRange) {
  constexpr std::int64_t m = 2147483647;
  struct Case {
    std::int64_t seed;
    std::int64_t state;
  };
  const Case cases[] = {
      {1, 1},
      {2147483646, 2147483646},
      {0, 1},                       // a tick count of 0
      {m, 1},                       // a multiple of the modulus
      {3 * m, 1},
      {-1, m - 1},                  // negative seeds count from the top
      {-m, 1},
      {m + 5, 5},
      {INT64_MAX, INT64_MAX % m},   // 64-bit automation seed
      {INT64_MIN, INT64_MIN % m + m},
      {-2147483648LL, m - 1},       // the smallest 32-bit option value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RiskRandomGenerator generator(c.seed);
    EXPECT_EQ(generator.State(), c.state);
    EXPECT_GE(generator.State(), 1);
    EXPECT_LE(generator.State(), m - 1);
  }
}

TEST(RiskRandomTest, EverySeedGivesNumbersStrictlyBetweenZeroAndOne) {
  for (std::int64_t seed : {std::int64_t{0}, std::int64_t{-7}, std::int64_t{2147483647}, INT64_MIN, INT64_MAX}) {
    RiskRandomGenerator generator(seed);
    for (int i = 0; i < 1000; ++i) {
      const double u = generator.NextRandom();
      ASSERT_GT(u, 0.0);
      ASSERT_LT(u, 1.0);
    }
  }
}

TEST(RiskRandomTest, ReseedingRepeatsTheSequence) {
  RiskRandomGenerator a(12345);
  const double first = a.NextRandom();
  const double second = a.NextRandom();
  a.Seed(12345);
  EXPECT_EQ(a.NextRandom(), first);
  EXPECT_EQ(a.NextRandom(), second);
}

}  // namespace

}  // namespace quel
