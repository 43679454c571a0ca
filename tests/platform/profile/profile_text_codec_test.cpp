/*
 * Checks the text forms in which a profile file stores values, mostly by sending them out and
 * back: text through escapes, bytes through hex, integers through decimal. Fixed expected strings
 * pin the spelling too, since a round trip alone would still pass if both directions changed
 * together. Bad input must give std::nullopt from each reader, not a partial result. Values and
 * names have separate escapers but share one unescaper, which has to undo both.
 */
#include "platform/profile/profile_text_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace quel {

namespace {

using namespace std::string_literals;

// The s suffix on the NUL sample keeps all ten characters; without it the string would end after
// "nul". The "\\x41" sample is a backslash followed by x41 and must come back as that, not as A.
const std::vector<std::string> kAwkwardTexts = {
    "",
    "plain",
    "a=b=c",
    "[Section]",
    "]",
    "  leading blanks",
    "trailing blanks  ",
    " ",
    "line one\nline two\n",
    "windows\r\nline",
    "tab\there",
    "back\\slash and \\n not a line feed",
    "ends with a backslash\\",
    "\\x41",
    ";not a comment",
    "#not a comment",
    "Ä ö ü ß 日本語 😀",
    "nul\0inside"s,
    "\x01\x1f\x7f",
    "\xff\xfe invalid UTF-8",
    "s:i:b:",
};

TEST(ProfileTextCodec, EveryTextSurvivesARoundTripAsValueAndAsName) {
  for (const std::string& text : kAwkwardTexts) {
    const std::string value = EscapeProfileValueText(text);
    const std::string name = EscapeProfileName(text);
    EXPECT_EQ(UnescapeProfileText(value), text) << value;
    EXPECT_EQ(UnescapeProfileText(name), text) << name;
    for (const std::string& escaped : {value, name}) {
      // One line, no trailing blank an editor could strip, no raw control character.
      EXPECT_EQ(escaped.find_first_of("\n\r\t"s + '\0'), std::string::npos) << escaped;
      if (!escaped.empty()) {
        EXPECT_NE(escaped.back(), ' ') << escaped;
      }
    }
    // A name can never end early at '=' nor look like a header or a comment.
    EXPECT_EQ(name.find('='), std::string::npos) << name;
    if (!name.empty()) {
      EXPECT_EQ(std::string("[;#").find(name.front()), std::string::npos) << name;
    }
  }
}

TEST(ProfileTextCodec, OrdinaryTextStaysReadable) {
  EXPECT_EQ(EscapeProfileValueText("Gantt chart = main view [1]"), "Gantt chart = main view [1]");
  EXPECT_EQ(EscapeProfileValueText("Größe 日本"), "Größe 日本");
  EXPECT_EQ(EscapeProfileValueText("a\nb\\c\t"), "a\\nb\\\\c\\t");
  EXPECT_EQ(EscapeProfileValueText("end "), "end\\x20");
  EXPECT_EQ(EscapeProfileName("a=b"), "a\\x3db");
  // An opening bracket is escaped only at the front of a name, as its code 5b; the closing one
  // here and the inner one below stay.
  EXPECT_EQ(EscapeProfileName("[x]"), "\\x5bx]");
  EXPECT_EQ(EscapeProfileName("x[y"), "x[y");
}

TEST(ProfileTextCodec, MalformedEscapesAreRejected) {
  for (const char* bad : {"\\", "abc\\", "\\q", "\\x", "\\x4", "\\xZ1", "\\x1G"}) {
    EXPECT_EQ(UnescapeProfileText(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(UnescapeProfileText("\\x4A\\x4a"), "JJ");
}

TEST(ProfileTextCodec, BinaryRoundTripsAndBadHexIsRejected) {
  std::vector<unsigned char> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<unsigned char>(i));
  for (const auto& bytes : {std::vector<unsigned char>{}, std::vector<unsigned char>{0}, all}) {
    EXPECT_EQ(HexDecode(HexEncode(bytes)), bytes);
  }
  EXPECT_EQ(HexEncode({0x0a, 0xff, 0x00}), "0aff00");
  EXPECT_EQ(HexDecode("0AfF"), (std::vector<unsigned char>{0x0a, 0xff}));
  // An even length is not enough: "zz" and "0x10" fail on their characters.
  for (const char* bad : {"a", "abc", "zz", "0x10", "12 34"}) EXPECT_EQ(HexDecode(bad), std::nullopt) << bad;
}

TEST(ProfileTextCodec, IntegersRoundTripAndOnlyPlainDecimalsParse) {
  for (const int value : {0, 1, -1, 42, INT_MAX, INT_MIN}) {
    EXPECT_EQ(ParseProfileInteger(FormatProfileInteger(value)), value);
  }
  EXPECT_EQ(FormatProfileInteger(-17), "-17");
  // With a 32-bit int the two long numbers lie one above INT_MAX and one below INT_MIN, so they
  // must fail, not wrap.
  for (const char* bad : {"", "-", "+1", " 1", "1 ", "1x", "0x10", "2147483648", "-2147483649", "1.5"}) {
    EXPECT_EQ(ParseProfileInteger(bad), std::nullopt) << bad;
  }
}

}  // namespace

}  // namespace quel
