// The factor as typed and the rounding of a scaled remaining duration.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "companions/common/locale_values.h"
#include "modules/duration_changer/duration_scaling.h"

namespace quel::durations {
namespace {

TEST(DurationScalingTest, TheNearestWholeNumberAfterTheTieBreakingAddend) {
  struct Case {
    std::int32_t remaining;
    double factor;
    std::int32_t expected;
  };
  // Halves go up: 5 x 0.5 = 2.5 gives 3 and 1 x 0.5 gives 1. A small factor can bring a duration
  // down to nothing, as 10 x 0.04 = 0.4 gives 0, while 0.6 gives 1.
  for (const Case& c : {Case{10, 1.2, 12}, Case{5, 0.5, 3}, Case{3, 0.5, 2}, Case{1, 0.5, 1}, Case{7, 1.0, 7},
                        Case{0, 1.2, 0}, Case{10, 0.04, 0}, Case{10, 0.06, 1}, Case{100000, 2.5, 250000}})
    EXPECT_EQ(ScaledDuration(c.remaining, c.factor), std::optional<std::int32_t>(c.expected))
        << c.remaining << " x " << c.factor;
}

TEST(DurationScalingTest, ADurationBeyondTheLargestOneIsNotMade) {
  // Twice 2147483647 does not fit 32 bits. The caller gets nullopt and not a wrapped or clamped
  // number.
  EXPECT_EQ(ScaledDuration(std::numeric_limits<std::int32_t>::max(), 2.0), std::nullopt);
  EXPECT_EQ(ScaledDuration(1000, 1e300), std::nullopt);
}

class FactorTextTest : public ::testing::Test {
 protected:
  // The locale values outlast a test, so both are put back for the tests that follow.
  void TearDown() override {
    SetLocaleValue(kLocaleDecimalSymbol, ".");
    SetLocaleValue(kLocaleThousandsSeparator, ",");
  }
};

TEST_F(FactorTextTest, ATextThatIsNoFiniteNumberReadsAsZero) {
  SetLocaleValue(kLocaleDecimalSymbol, ".");
  SetLocaleValue(kLocaleThousandsSeparator, ",");
  struct Case {
    const char* text;
    double expected;
  };
  // The whole text must be a number: "12abc" gives 0, not 12. Outer spaces and thousands
  // separators are accepted, and 1e400 overflows a double and counts as no number. A negative
  // value is returned as it is; refusing it is left to the form.
  for (const Case& c : {Case{"120", 120}, Case{" 50 ", 50}, Case{"+80", 80}, Case{"12.5", 12.5}, Case{"1e2", 100},
                        Case{"1,200", 1200}, Case{"-5", -5}, Case{"", 0}, Case{"abc", 0}, Case{"12abc", 0},
                        Case{"inf", 0}, Case{"nan", 0}, Case{"1e400", 0}})
    EXPECT_EQ(FactorFromText(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(FactorTextTest, TheUsersDecimalSymbolIsTheOneRead) {
  // Both symbols are swapped together so that one character never has two meanings.
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  SetLocaleValue(kLocaleThousandsSeparator, ".");
  EXPECT_EQ(FactorFromText("112,5"), 112.5);
  EXPECT_EQ(FactorFromText("1.250"), 1250) << "the point groups thousands here";
  SetLocaleValue(kLocaleThousandsSeparator, " ");
  EXPECT_EQ(FactorFromText("112.5"), 0) << "the point is no decimal symbol here";
}

}  // namespace
}  // namespace quel::durations
