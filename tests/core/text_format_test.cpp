/*
 * Checks Format against printf's rules and against the cases where it goes its own way. Arguments
 * are converted to what the placeholder asks for, so a number under %s, a text under %d or a
 * missing argument still gives a defined result. Plain %s and %d are also compared with forms that
 * have a width, which must write the same.
 */
#include "core/text_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace quel {

namespace {

TEST(Format, WritesPlaceholdersLikePrintf) {
  EXPECT_EQ(Format("%s %s (%.3d%%)", "Plan", "Cost", 7), "Plan Cost (007%)");
  EXPECT_EQ(Format("^^%4d^^", 8), "^^   8^^");
  EXPECT_EQ(Format("%02d:%02d", 1, 5), "01:05");
  EXPECT_EQ(Format("%-4s|", "ab"), "ab  |");
  EXPECT_EQ(Format("%.2f", 1234.5), "1234.50");
  EXPECT_EQ(Format("%f", -0.5), "-0.500000");
  // 2.25 lies exactly halfway and goes to the even digit.
  EXPECT_EQ(Format("%5.1f", 2.25), "  2.2");
  EXPECT_EQ(Format("%05d", -42), "-0042");
  EXPECT_EQ(Format("%+d", 3), "+3");
  EXPECT_EQ(Format("%x %X %#x", 255, 255, 255), "ff FF 0xff");
  EXPECT_EQ(Format("%u", -1), "4294967295");
  EXPECT_EQ(Format("%g", 0.0001), "0.0001");
  EXPECT_EQ(Format("%e", 12345.0), "1.234500e+04");
  EXPECT_EQ(Format("%c", 65), "A");
  EXPECT_EQ(Format("%ld and %I64d", 5L, 6LL), "5 and 6");
  // The precision counts characters, not bytes: the two characters kept here are three bytes.
  EXPECT_EQ(Format("%.2s", "\xC3\x89t\xC3\xA9"), "\xC3\x89t");
}

// A plain "%s" or "%d" writes what the same placeholder with a width no
// text exceeds writes, whatever the argument.
TEST(Format, PlainPlaceholdersWriteWhatTheirPaddedFormsWrite) {
  constexpr long long kLeast = std::numeric_limits<long long>::min();
  constexpr long long kMost = std::numeric_limits<long long>::max();
  for (const long long value : {0LL, 7LL, -7LL, 123456789012LL, kLeast, kMost}) {
    EXPECT_EQ(Format("[%d]", value), Format("[%1d]", value)) << value;
    EXPECT_EQ(Format("%i;%s", value, value), Format("%1i;%1s", value, value)) << value;
  }
  EXPECT_EQ(Format("%d", kLeast), "-9223372036854775808");
  // Under %d an unsigned 32-bit value keeps its size instead of turning into -1.
  EXPECT_EQ(Format("%d|%d", 4294967295U, true), "4294967295|1");
  EXPECT_EQ(Format("%s|%s|%s", "\xC3\xA9t\xC3\xA9", 2.5, -3), "\xC3\xA9t\xC3\xA9|2.500000|-3");
  EXPECT_EQ(Format("%d|%d", 2.9, "12abc"), "2|12");
  EXPECT_EQ(Format("%s%", "a"), "a%");
  EXPECT_EQ(Format("%s %d"), " ");
}

TEST(Format, SurvivesTextsThatDoNotMatchTheArguments) {
  // A placeholder without an argument writes nothing, and surplus arguments are ignored.
  EXPECT_EQ(Format("%s and %s", "one"), "one and ");
  EXPECT_EQ(Format("%d", "12abc"), "12");
  EXPECT_EQ(Format("%s", 5), "5");
  EXPECT_EQ(Format("%d", 2.9), "2");
  EXPECT_EQ(Format("100%!"), "100%!");
  EXPECT_EQ(Format("no placeholders", 1, 2), "no placeholders");
}

}  // namespace

}  // namespace quel
