/*
 * Checks the functions that cut UTF-8 text into tokens, which differ in how they treat the output
 * array and empty tokens. SplitTokens replaces the array and drops one empty token at the end,
 * SplitAtText drops it too but appends, and SplitTokensFrom and SplitHashList append and keep it.
 * CountTokens and GetToken work on a text without an array. The FilterString tests load their
 * texts from an overlay file, which supplies string numbers until the fixture clears it.
 */
#include "core/text/tokens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/string_ids.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// "§" is U+00A7, UTF-8 C2 A7; "ç" is C3 A7 and must never match it.
const std::string kSection = "\xC2\xA7";
const std::string kCedilla = "\xC3\xA7";
const std::string kArrow = "\xE2\x86\x92";  // U+2192, three bytes

// The count includes empty tokens: an empty text has one and two hashes alone have three.
// SplitTokens can therefore give fewer entries than CountTokens says, as for a#b#, which counts 3
// and splits into 2.
TEST(CountTokens, CountsSeparatorsPlusOne) {
  struct Case { std::string text; char32_t separator; int count; };
  const Case cases[] = {
      {"", U'#', 1},
      {"a", U'#', 1},
      {"a#b", U'#', 2},
      {"##", U'#', 3},
      {"a|b|c", U'|', 3},
      {"a#b", U'|', 1},
      {"Gr\xC3\xB6\xC3\x9F" "e" + kSection + "Ma\xC3\x9F" + kSection, U'\u00A7', 3},
      {kCedilla + kCedilla, U'\u00A7', 1},
      {"a" + kArrow + "b" + kArrow + "c", U'\u2192', 3},
  };
  for (const Case& c : cases) EXPECT_EQ(CountTokens(c.text, c.separator), c.count) << c.text;
  EXPECT_EQ(CountHashTokens(""), 1);
  EXPECT_EQ(CountHashTokens("a#b#"), 3);
  EXPECT_EQ(CountHashTokens("a|b"), 1);
}

// Tokens are numbered from 0. A number that is negative or past the end gives an empty text, just
// as an empty token does, so the result alone doesn't tell the two apart.
TEST(GetToken, ReadsTheNthTokenOrNothing) {
  struct Case { std::string text; int n; char32_t separator; std::string token; };
  const Case cases[] = {
      {"a#b", 0, U'#', "a"},
      {"a#b", 1, U'#', "b"},
      {"a#b", 2, U'#', ""},
      {"a##b", 1, U'#', ""},
      {"a##b", 2, U'#', "b"},
      {"a##b", 3, U'#', ""},
      {"", 0, U'#', ""},
      {"#b", 0, U'#', ""},
      {"a#b", -1, U'#', ""},
      {"x|y|z", 2, U'|', "z"},
      {"x|y#z", 1, U'|', "y#z"},
      {"Stra\xC3\x9F" "e#\xC3\x96lung", 1, U'#', "\xC3\x96lung"},
      {"p" + kSection + "q", 1, U'\u00A7', "q"},
      {"p" + kCedilla + "q", 0, U'\u00A7', "p" + kCedilla + "q"},
      {"\xE6\x97\xA5" + kArrow + "\xE6\x9C\xAC", 1, U'\u2192', "\xE6\x9C\xAC"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetToken(c.text, c.n, c.separator), c.token) << c.text << " / " << c.n;
  EXPECT_EQ(GetHashToken("a#b", 2), "");
  EXPECT_EQ(GetHashToken("a##b", 1), "");
  EXPECT_EQ(GetHashToken("a##b", 2), "b");
}

// At most one empty token goes from the end: a## has the tokens a, empty and empty, and the first
// two stay. An empty text leaves the array empty.
TEST(SplitTokens, ReplacesTheArrayAndDropsALastEmptyToken) {
  struct Case { std::string text; char32_t separator; StringArray tokens; };
  const Case cases[] = {
      {"a#b#", U'#', {"a", "b"}},
      {"a#b", U'#', {"a", "b"}},
      {"", U'#', {}},
      {"#", U'#', {""}},
      {"a##", U'#', {"a", ""}},
      {"#a", U'#', {"", "a"}},
      {"a#b|c", U'|', {"a#b", "c"}},
      {"\xC3\xA4" + kSection + "\xC3\xB6" + kSection, U'\u00A7', {"\xC3\xA4", "\xC3\xB6"}},
  };
  for (const Case& c : cases) {
    StringArray out{"old", "entries"};
    SplitTokens(out, c.text, c.separator);
    EXPECT_EQ(out, c.tokens) << c.text;
  }
}

// The first number is held to the range of tokens: a#b#c#d has numbers 0 to 3, so 10 acts as 3 and
// gives d, while -4 acts as 0.
TEST(SplitTokensFrom, AppendsFromTheFirstNumberAndAlwaysTheLastToken) {
  struct Case { std::string text; int first; StringArray appended; };
  const Case cases[] = {
      {"a#b#c#d", 0, {"a", "b", "c", "d"}},
      {"a#b#c#d", 2, {"c", "d"}},
      {"a#b#c#d", 3, {"d"}},
      {"a#b#c#d", 10, {"d"}},
      {"a#b#c#d", -4, {"a", "b", "c", "d"}},
      {"a#b#", 0, {"a", "b", ""}},
      {"a#b#", 5, {""}},
      {"", 0, {""}},
      {"", 1, {""}},
  };
  for (const Case& c : cases) {
    StringArray out{"kept"};
    SplitTokensFrom(out, c.text, U'#', c.first);
    StringArray expected{"kept"};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(out, expected) << c.text << " from " << c.first;
  }
}

TEST(SplitHashList, AppendsEveryPieceAtHashOrBar) {
  struct Case { std::string text; StringArray appended; };
  const Case cases[] = {
      {"a#b#", {"a", "b", ""}},
      {"a|b#c", {"a", "b", "c"}},
      {"x||", {"x", "", ""}},
      {"", {""}},
      {"\xC3\x84rger|\xE6\x97\xA5\xE6\x9C\xAC", {"\xC3\x84rger", "\xE6\x97\xA5\xE6\x9C\xAC"}},
  };
  for (const Case& c : cases) {
    StringArray out{"kept"};
    SplitHashList(out, c.text);
    StringArray expected{"kept"};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(out, expected) << c.text;
  }
}

TEST(LoadStringList, AppendsTheTokensOfAStringTableText) {
  StringArray out{"keep"};
  LoadStringList(out, kStrLoadingNames);
  EXPECT_EQ(out, (StringArray{"keep", "Front", "Back", "Normal", "Spread"}));
  LoadStringList(out, kStrMonthAbbreviations);
  // One kept entry, four loading names and twelve months make 17, which puts Jan at 5 and Dec at
  // 16.
  ASSERT_EQ(out.size(), 17u);
  EXPECT_EQ(out[5], "Jan");
  EXPECT_EQ(out[16], "Dec");
  // A missing text is one empty token.
  StringArray missing;
  LoadStringList(missing, 65535);
  EXPECT_EQ(missing, StringArray{""});
}

// The separator counts as a whole, so a lone CR or LF doesn't cut, and matches don't overlap:
// aaaaa cut at aa matches at 0 and 2 and leaves a.
TEST(SplitAtText, SplitsAtWholeOccurrencesFromTheLeft) {
  struct Case { std::string text; std::string separator; StringArray appended; };
  const Case cases[] = {
      {"a\r\nb\r\n", "\r\n", {"a", "b"}},
      {"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
      {"a\nb\rc", "\r\n", {"a\nb\rc"}},
      {"\r\n", "\r\n", {""}},
      {"", "\r\n", {}},
      {"aaaa", "aa", {"", ""}},
      {"aaaaa", "aa", {"", "", "a"}},
      {"aXYbXYc", "XY", {"a", "b", "c"}},
      {"Gr\xC3\xB6\xC3\x9F" "e" + kArrow + "Ma\xC3\x9F", kArrow, {"Gr\xC3\xB6\xC3\x9F" "e", "Ma\xC3\x9F"}},
      // An empty separator text separates nothing (and never loops).
      {"abc", "", {"abc"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    StringArray out{"kept"};
    SplitAtText(out, c.text, c.separator);
    StringArray expected{"kept"};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(out, expected) << c.text;
  }
}

// Strings are compared exactly, so A and a both stay, and an empty string counts like any other.
TEST(RemoveDuplicateStrings, KeepsFirstOccurrencesInOrder) {
  struct Case { StringArray in; StringArray out; };
  const Case cases[] = {
      {{"x", "x", "x", "y", "x"}, {"x", "y"}},
      {{"A", "a", "A"}, {"A", "a"}},
      {{"b", "a", "b", "", "", "a"}, {"b", "a", ""}},
      {{"\xC3\x84", "\xC3\xA4", "\xC3\x84"}, {"\xC3\x84", "\xC3\xA4"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    StringArray strings = c.in;
    RemoveDuplicateStrings(strings);
    EXPECT_EQ(strings, c.out);
  }
}

class FilterString : public ::testing::Test {
 protected:
  // The overlay outlives the test that loads it, so it is cleared here to keep its texts out of
  // other tests.
  void TearDown() override { ClearStringOverlay(); }
  // Gives string numbers 40001 and up the given texts.
  void UseTexts(const StringArray& texts) {
    const auto file = dir_.path() / "filters.tsv";
    {
      // The stream's own block closes the file before it is loaded. Binary mode keeps the line
      // ends as single LFs.
      std::ofstream out(file, std::ios::binary);
      for (std::size_t i = 0; i < texts.size(); ++i) out << 40001 + i << '\t' << texts[i] << '\n';
    }
    std::string error;
    ASSERT_TRUE(LoadStringOverlay(file, error)) << error;
  }
  TempDir dir_;
};

TEST_F(FilterString, ReplacesEveryBarByNul) {
  EXPECT_EQ(LoadFilterString(kStrLoadingNames), "Front#Back#Normal#Spread");
  EXPECT_EQ(LoadFilterString(65535), "");
  UseTexts({"Plans (*.qpl)|*.qpl|All files (*.*)|*.*||"});
  const std::string filter = LoadFilterString(40001);
  // The length is given because the NULs would end the literal: 13 + 1 + 5 + 1 + 15 + 1 + 3 + 1 +
  // 1 = 41.
  EXPECT_EQ(filter, std::string("Plans (*.qpl)\0*.qpl\0All files (*.*)\0*.*\0\0", 41));
  // With the terminator of c_str() the list ends in two NULs after the last pattern.
  EXPECT_STREQ(filter.c_str() + filter.size() - 1, "");
}

TEST_F(FilterString, KeepsAtMost999Utf16Units) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const std::string e = "\xC3\xA9";               // one unit, two bytes
  std::string manyE;
  for (int i = 0; i < 1000; ++i) manyE += e;
  // The second text reaches 998 units before the emoji, which would make 1000, and the b behind it
  // isn't taken either, although it would fit. In the third the emoji ends exactly at 999.
  UseTexts({std::string(1200, 'a') + "|x", std::string(998, 'a') + emoji + "b", std::string(997, 'a') + emoji + "b",
            manyE, std::string(999, 'b')});
  EXPECT_EQ(LoadFilterString(40001), std::string(999, 'a'));
  // A character that would cross the limit is left out whole.
  EXPECT_EQ(LoadFilterString(40002), std::string(998, 'a'));
  EXPECT_EQ(LoadFilterString(40003), std::string(997, 'a') + emoji);
  EXPECT_EQ(LoadFilterString(40004), manyE.substr(0, 999 * e.size()));
  EXPECT_EQ(LoadFilterString(40005), std::string(999, 'b'));
}

}  // namespace

}  // namespace quel
