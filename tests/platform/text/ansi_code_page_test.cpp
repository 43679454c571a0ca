/*
 * Checks the conversion between single ANSI bytes and UTF-8 text in both directions: chosen bytes
 * against their expected characters, all 256 bytes there and back, and characters that have no
 * byte.
 */
#include "platform/text/ansi_code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

namespace quel {

namespace {

TEST(AnsiCodePage, MapsTheHighControlRangeByTheTableAndTheRestByValue) {
  struct Case {
    unsigned char byte;
    char32_t character;
  };
  const Case cases[] = {
      {0x41, U'A'},     {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
      {0x90, 0x0090},   {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9},
      {0xFF, 0x00FF},   {0x00, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    std::string expected;
    AppendUtf8(expected, c.character);
    EXPECT_EQ(AnsiToUtf8(std::string(1, static_cast<char>(c.byte))), expected);
  }
}

TEST(AnsiCodePage, EveryByteSurvivesARoundTrip) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string text = AnsiToUtf8(bytes);
  EXPECT_EQ(Utf16Length(text), 256);
  EXPECT_EQ(Utf8ToAnsi(text), bytes);
}

TEST(AnsiCodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The emoji is two UTF-16 units but gives a single question mark; the euro sign has a byte of
  // its own, 0x80, and is kept.
  EXPECT_EQ(Utf8ToAnsi("\xE6\x97\xA5-\xF0\x9F\x98\x80-\xE2\x82\xAC"), "?-?-\x80");
}

}  // namespace

}  // namespace quel
