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

// A jump of n numbers leaves the generator where n draws leave it, from
// seeds at both ends of the range, for jumps of none, one, a power of two
// and longer ones than a run of a large plan makes; the period (2^31 - 2)
// brings it back.
TEST(RiskRandomTest, SkippingLeavesTheGeneratorWhereDrawingDoes) {
  for (const std::int64_t seed : {std::int64_t{1}, std::int64_t{7}, std::int64_t{2147483646}, std::int64_t{987654321}}) {
    for (const std::uint64_t steps : {0ULL, 1ULL, 2ULL, 3ULL, 64ULL, 1000ULL, 65537ULL, 3000001ULL}) {
      RiskRandomGenerator drawn(seed);
      for (std::uint64_t i = 0; i < steps; ++i) drawn.NextRandom();
      RiskRandomGenerator skipped(seed);
      skipped.Skip(steps);
      ASSERT_EQ(skipped.State(), drawn.State()) << "seed " << seed << ", " << steps << " steps";
      EXPECT_EQ(skipped.NextRandom(), drawn.NextRandom());
    }
    RiskRandomGenerator around(seed);
    around.Skip(2147483646ULL);
    EXPECT_EQ(around.State(), seed);
  }
}

}  // namespace

}  // namespace quel
