/*
 * Checks the text helpers, which keep text as UTF-8 but count and cut it in UTF-16 units.
 * Utf16Length, the slicing functions and PutUtf16Units therefore share ToUtf16's idea of a unit:
 * an accented letter is one, an emoji two. The case functions fold letters beyond ASCII, and
 * EqualsNoCase must agree with CompareNoCase. Trimming and replacing work on the characters or
 * text they are given.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quel {

namespace {

TEST(Utf16Units, CountsUnitsNotBytes) {
  EXPECT_EQ(Utf16Length(""), 0);
  EXPECT_EQ(Utf16Length("abc"), 3);
  EXPECT_EQ(Utf16Length("\xC3\x89" "1"), 2);          // É1
  EXPECT_EQ(Utf16Length("\xE2\x82\xAC"), 1);          // €
  EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2);      // a supplementary character is a surrogate pair
  EXPECT_EQ(Utf16Length("\xFF" "a"), 2);              // an invalid byte counts once
}

// The units written in pieces, however small the room, are those of
// ToUtf16, low byte first.
TEST(Utf16Units, PutInPiecesAsToUtf16GivesThem) {
  const std::string texts[] = {"", "abc", "\xC3\x89t\xC3\xA9", "x\xF0\x9F\x98\x80y\xE2\x82\xAC", "\xFF" "a\xC3",
                               std::string(300, 'q') + "\xF0\x9F\x98\x80"};
  for (const std::string& text : texts) {
    std::string expected;
    for (const char16_t unit : ToUtf16(text)) {
      expected.push_back(static_cast<char>(unit & 0xFF));
      expected.push_back(static_cast<char>(unit >> 8));
    }
    // Four bytes is the smallest room tried, since a surrogate pair takes four and couldn't go in
    // whole otherwise.
    for (const std::size_t room : {4u, 5u, 7u, 64u, 1000u}) {
      std::string written;
      std::uint8_t buffer[1000];
      // PutUtf16Units moves pos on itself, so the loop has no step of its own; the check that used
      // is above 0 ends the test if a call makes no progress.
      for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t used = PutUtf16Units(text, pos, buffer, room);
        ASSERT_GT(used, 0u);
        written.append(reinterpret_cast<const char*>(buffer), used);
      }
      EXPECT_EQ(written, expected) << text.size() << " bytes, room " << room;
    }
  }
}

TEST(Utf16Units, SlicesWithClamping) {
  const std::string text = "\xC3\x89t\xC3\xA9";  // Été
  EXPECT_EQ(Utf16Mid(text, 1), "t\xC3\xA9");
  EXPECT_EQ(Utf16Mid(text, 1, 1), "t");
  EXPECT_EQ(Utf16Mid(text, 5), "");
  // A negative start is raised to 0 and the count stays 1, so this gives the first character.
  EXPECT_EQ(Utf16Mid(text, -2, 1), "\xC3\x89");
  EXPECT_EQ(Utf16Left(text, 2), "\xC3\x89t");
  EXPECT_EQ(Utf16Right(text, 1), "\xC3\xA9");
  EXPECT_EQ(Utf16Right(text, 9), text);
  EXPECT_EQ(Utf16Left(text, -1), "");
}

TEST(Utf16Units, RoundTripsThroughUtf16) {
  const std::string text = "A\xC3\x89\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  EXPECT_EQ(ToUtf16(text).size(), 5u);
}

TEST(CaseMapping, OneRuleForAsciiAndBeyond) {
  EXPECT_EQ(MakeUpper("a1b\xC3\xA9"), "A1B\xC3\x89");
  EXPECT_EQ(MakeLower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(MakeUpper("\xD0\xB4"), "\xD0\x94");  // Cyrillic de
  EXPECT_TRUE(EqualsNoCase("\xC3\xA9" "1", "\xC3\x89" "1"));
  EXPECT_FALSE(EqualsNoCase("abc", "abd"));
  // ASCII letters fold, other bytes one apart by the case bit do not; a
  // non-ASCII tail is compared as characters; lengths must agree.
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"RiskFunction", "riskfunction", true}, {"@", "`", false},   {"[", "{", false},
               {"Ab\xC3\xA9", "aB\xC3\x89", true},      {"ab", "abc", false}, {"", "", true},
               {"abc\xC3\xA9", "abc", false},          {"x_1", "X_1", true}, {"Z", "z", true}};
  // The characters of the @ row are 0x40 and 0x60, apart by just the bit that separates upper and
  // lower case, so folding by that bit alone would make them equal.
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(EqualsNoCase(c.a, c.b), CompareNoCase(c.a, c.b) == 0) << c.a << " " << c.b;
  }
  EXPECT_LT(CompareNoCase("Apple", "banana"), 0);
  EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
  EXPECT_TRUE(StartsWithNoCase("Key=5", "KEY="));
  // A text shorter than the prefix doesn't match.
  EXPECT_FALSE(StartsWithNoCase("Ke", "KEY"));
}

TEST(TrimAndReplace, WorkOnTheGivenCharacters) {
  EXPECT_EQ(Trim("\t key \n"), "key");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("xxaxx", "x"), "a");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
  // An empty search text replaces nothing.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

}  // namespace

}  // namespace quel
