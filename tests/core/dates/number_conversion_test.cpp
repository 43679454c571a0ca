/*
 * Tests the conversions between numbers and text that must not depend on the locale. Formatting is
 * compared with fixed strings and with std::to_chars over a wide sweep. Parsing comes in two
 * kinds: the prefix readers take what they can and ignore the rest, while ParseStoredDouble
 * accepts a whole number or nothing.
 */
#include "core/dates/number_conversion.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

namespace {

TEST(FormatFixed, MatchesPrintfInTheCLocale) {
  struct Case { double value; int decimals; const char* text; };
  // Ties that binary holds exactly go to the even digit: 2.5 gives 2, 3.5 gives 4, 0.125 gives
  // 0.12. A negative value that rounds to zero keeps its sign.
  const Case cases[] = {
      {1234567.891, 2, "1234567.89"}, {-0.001, 2, "-0.00"}, {2.5, 0, "2"},  // round half to even, as printf
      {3.5, 0, "4"}, {0.125, 2, "0.12"}, {1e21, 0, "1000000000000000000000"}, {-7.25, 1, "-7.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(FormatDouble(2.5), "2.500000");
}

// The quick path for values of few digits must give the general
// conversion's exactly rounded text: values on and near halves of the last
// place, negative zero, values just under the quick path's bound, and a
// sweep of magnitudes.
TEST(FormatFixed, GivesTheExactlyRoundedTextForEveryMagnitude) {
  const auto general = [](double value, int decimals) {
    // Large enough for any double: at most 309 digits before the point, plus sign, point and nine
    // decimals. std::to_chars adds no terminator, so the string is cut at result.ptr.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
  };
  std::vector<double> values = {0.0,       -0.0,        0.5,          1.5,         2.675,       1.0000005,
                                0.0000005, -0.0000005,  -0.0000001,   0.1234565,   1125899.9,   1125899906.8,
                                1e9 + 0.5, 999999.9999995, 12.5,      -40.000001,  0.000000499, 0x1p50 / 1e6};
  // A fixed seed repeats the same values in every run, so a failure can be reproduced. It must not
  // be zero, because the shifts and XORs below would then stay at zero.
  std::uint64_t state = 88172645463325252ULL;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The top 53 bits fill a double's precision exactly and give a fraction from 0 up to, but not
    // including, 1.
    const double fraction = static_cast<double>(state >> 11) / 0x1p53;
    // Signs alternate, and the exponent runs from -9 to 9.
    values.push_back((i % 2 == 0 ? 1 : -1) * fraction * std::pow(10.0, i % 19 - 9));
    // An amount with two decimals plus 0, 0.005 or 0.01. The middle case lies next to a half of
    // the second decimal, for example 500000.005.
    values.push_back(std::round(fraction * 1e8) / 1e2 + 0.005 * (i % 3));
  }
  for (const double value : values)
    for (const int decimals : {0, 2, 6, 9})
      ASSERT_EQ(FormatFixed(value, decimals), general(value, decimals)) << value << " " << decimals;
}

TEST(ParseDoublePrefix, ReadsLikeStrtod) {
  struct Case { const char* text; double value; std::size_t used; };
  const Case cases[] = {
      {"7.5", 7.5, 3},  {"  -3.25x", -3.25, 7}, {"+.5", 0.5, 3},  {"1e3", 1000, 3},
      {"1e", 1, 1},     {"1e+", 1, 1},          {"abc", 0, 0},     {"-", 0, 0},
      {".", 0, 0},      {"12,5", 12, 2},        {"5.", 5, 2},      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so the count must be written even when nothing was read.
    // Leading blanks count as used: "  -3.25x" uses 7, and "1e" uses 1 because an exponent without
    // digits is left out.
    std::size_t used = 99;
    EXPECT_DOUBLE_EQ(ParseDoublePrefix(c.text, &used), c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
  EXPECT_TRUE(std::isinf(ParseDoublePrefix("1e999")));
  EXPECT_EQ(ParseDoublePrefix("1e-999"), 0.0);
}

TEST(ParseStoredDouble, TakesOnlyAWholePointNumber) {
  struct Case { const char* text; bool read; double value; };
  const Case cases[] = {
      {"1.5", true, 1.5},     {" -2.250000\n", true, -2.25}, {"1e3", true, 1000},  {"1,5", false, 0},
      {"1.234,5", false, 0}, {"12abc", false, 0},           {"", false, 0},       {"  ", false, 0},
      {"1e999", false, 0},   {"nan", false, 0},             {"7", true, 7},
  };
  for (const Case& c : cases) {
    // A refused text must leave the caller's value alone, so -99 has to survive. Overflow is
    // refused here, whereas the prefix reader returns infinity.
    double value = -99;
    EXPECT_EQ(ParseStoredDouble(c.text, value), c.read) << c.text;
    EXPECT_DOUBLE_EQ(value, c.read ? c.value : -99) << c.text;
  }
}

TEST(ParseIntegerPrefix, ReadsLikeAtolAndSaturates) {
  EXPECT_EQ(ParseIntegerPrefix(" -42abc"), -42);
  EXPECT_EQ(ParseIntegerPrefix("+7"), 7);
  EXPECT_EQ(ParseIntegerPrefix("x1"), 0);
  EXPECT_EQ(ParseIntegerPrefix("99999999999999999999"), INT64_MAX);
  EXPECT_EQ(ParseIntegerPrefix("-99999999999999999999"), INT64_MIN);
  // Clamped to the 32-bit limit 2147483647; plain truncation would give -1294967296.
  EXPECT_EQ(ParseIntPrefix("3000000000"), INT32_MAX);
  EXPECT_EQ(ParseIntPrefix("   8"), 8);
}

}  // namespace

}  // namespace quel
