/*
 * Checks the lottery from its random generator up to its stored settings. DrawLotteryNumbers takes
 * distinct numbers from a seeded generator and leaves it advanced for the next draw, and
 * JoinLotteryNumbers turns the result into text. CheckLotterySetup returns a message for limits it
 * refuses and no value for good ones. Limits written straight to the profile bypass that check, so
 * a draw must also end when they cannot be met.
 */
#include "app/shell/lottery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(MinimalStandardGenerator, TheTenThousandthStateFromOneIsTheKnownCheckValue) {
  MinimalStandardGenerator generator(1);
  // Dropping 9999 values makes the next one number 10000. Started from 1 with the multiplier
  // 16807, it must be 1043618065, the same value std::minstd_rand0 gives; an overflow in the
  // multiplication would miss it.
  for (int i = 0; i < 9999; ++i) generator.Next();
  EXPECT_EQ(generator.Next(), 1043618065);
}

TEST(MinimalStandardGenerator, ASeedThatIsAMultipleOfTheModulusStartsFromOne) {
  // These seeds all reduce to 0, a state that multiplication could never leave. The generator
  // takes 1 instead, so the first value is 1 * 16807.
  for (const std::int64_t seed : {std::int64_t{0}, MinimalStandardGenerator::kModulus,
                                  3 * MinimalStandardGenerator::kModulus}) {
    MinimalStandardGenerator generator(seed);
    EXPECT_EQ(generator.State(), 1) << seed;
    EXPECT_EQ(generator.Next(), 16807) << seed;
  }
}

struct DrawCase {
  int maxNumber;
  int choices;
  // The smaller of the two limits: 8 choices out of 5 numbers give 5.
  std::size_t expectedCount;
};

class LotteryDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(LotteryDraw, NumbersAreDistinctAndInRange) {
  const DrawCase& draw = GetParam();
  for (std::int64_t seed : {1, 42, 123456789, 2147483646}) {
    MinimalStandardGenerator generator(seed);
    const std::vector<int> numbers = DrawLotteryNumbers(generator, {draw.maxNumber, draw.choices});
    ASSERT_EQ(numbers.size(), draw.expectedCount) << seed;
    // A set drops repeats, so equal sizes mean that no number was drawn twice.
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << seed;
    for (int number : numbers) {
      EXPECT_GE(number, 1);
      EXPECT_LE(number, draw.maxNumber);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LotteryDraw,
                         ::testing::Values(DrawCase{49, 6, 6},   // the defaults
                                           DrawCase{6, 6, 6},    // a permutation of 1 to 6
                                           DrawCase{5, 8, 5},    // more choices than numbers: stops
                                           DrawCase{1, 1, 1}, DrawCase{999, 99, 99}));

TEST(LotteryDraw, TheStateCarriesOnFromDrawToDraw) {
  MinimalStandardGenerator generator(7);
  const std::vector<int> first = DrawLotteryNumbers(generator, {49, 6});
  const std::vector<int> second = DrawLotteryNumbers(generator, {49, 6});
  // The same seed repeats the first draw, so the second one differs only because the generator
  // kept its state.
  MinimalStandardGenerator fresh(7);
  EXPECT_EQ(DrawLotteryNumbers(fresh, {49, 6}), first);
  EXPECT_NE(first, second);
}

TEST(LotteryDraw, NumbersAreJoinedInTheOrderDrawn) {
  EXPECT_EQ(JoinLotteryNumbers({3, 17, 42}), "3 - 17 - 42");
  EXPECT_EQ(JoinLotteryNumbers({5}), "5");
  EXPECT_EQ(JoinLotteryNumbers({}), "");
}

TEST(LotterySetup, RefusesAMaximumBelowTheChoicesAndValuesOutOfRange) {
  EXPECT_FALSE(CheckLotterySetup({49, 6}).has_value());
  EXPECT_FALSE(CheckLotterySetup({6, 6}).has_value());
  // Both values are within their own ranges; it is the comparison of 5 with 6 that refuses them.
  EXPECT_EQ(CheckLotterySetup({5, 6}).value_or(""), "Now now. Don't be silly");
  EXPECT_EQ(CheckLotterySetup({1000, 6}).value_or(""), "Please enter an integer between 1 and 999.");
  EXPECT_EQ(CheckLotterySetup({49, 0}).value_or(""), "Please enter an integer between 1 and 99.");
}

TEST(LotterySettings, ReadWithDefaultsAndWrittenToTheLotterSection) {
  ScopedConfigHome home;
  Profile profile{"Quellarion Software", "quellarion8x"};
  EXPECT_EQ(ReadLotterySettings(profile).maxNumber, 49);
  EXPECT_EQ(ReadLotterySettings(profile).choices, 6);
  WriteLotterySettings(profile, {20, 3});
  EXPECT_EQ(profile.GetProfileInt("Lotter", "MaxNumber", 0), 20);
  EXPECT_EQ(profile.GetProfileInt("Lotter", "Choices", 0), 3);
  // Values written elsewhere with more choices than numbers still end.
  profile.WriteProfileInt("Lotter", "Choices", 8);
  profile.WriteProfileInt("Lotter", "MaxNumber", 5);
  MinimalStandardGenerator generator(99);
  EXPECT_EQ(DrawLotteryNumbers(generator, ReadLotterySettings(profile)).size(), 5u);
}

}  // namespace
}  // namespace quel
