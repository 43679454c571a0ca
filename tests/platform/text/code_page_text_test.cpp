/*
 * Checks text of several code pages that travels as UTF-8 of its bytes read as ANSI characters.
 * Encoding turns plain text into this carrier form, and Utf8ToAnsi then takes the code page's
 * bytes out of it; decoding goes the other way. Known byte sequences, a sweep through one
 * single-byte page and input that does not fit are covered.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/ansi_code_page.h"
#include "platform/text/code_page_text.h"

namespace quel {
namespace {

struct CodePageCase {
  const char* name;
  int codePage;
  std::string text;   // UTF-8
  std::string bytes;  // the text in the code page
};

// Byte sequences from the code pages' published tables.
const CodePageCase kCases[] = {
    {"Western", 1252, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
    {"CentralEuropean", 1250, "\xC5\x81\xC3\xB3""d\xC5\xBA", "\xA3\xF3""d\x9F"},
    {"Japanese", 932, "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBD\xB1", "\x93\xFA\x96\x7B\xB1"},
    {"Utf8", 65001, "\xC3\x84pfel", "\xC3\x84pfel"},
};

class CodePageText : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageText, EncodesToTheCodePagesBytesAndDecodesBack) {
  const CodePageCase& c = GetParam();
  const std::string encoded = EncodeCodePageText(c.text, c.codePage);
  // In the Japanese case the carrier holds five characters, one for each of the bytes 93 FA 96 7B
  // B1, while the text itself has three.
  EXPECT_EQ(Utf8ToAnsi(encoded), c.bytes);
  EXPECT_EQ(encoded, AnsiToUtf8(c.bytes));
  EXPECT_EQ(DecodeCodePageText(encoded, c.codePage), c.text);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageText, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CodePageTextRoundTrip, EverySingleByteCharacterOfTheCentralEuropeanPage) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98) continue;  // undefined
    const std::string narrow = AnsiToUtf8(std::string(1, static_cast<char>(byte)));
    const std::string decoded = DecodeCodePageText(narrow, 1250);
    ASSERT_FALSE(decoded.empty()) << byte;
    EXPECT_EQ(EncodeCodePageText(decoded, 1250), narrow) << byte;
  }
}

TEST(CodePageTextFallback, WhatTheCodePageCannotHoldStaysUnchanged) {
  // One character without a byte in the page keeps the whole text as it was; no question mark is
  // put in, as Utf8ToAnsi would do.
  EXPECT_EQ(EncodeCodePageText("\xE6\x97\xA5 day", 1252), "\xE6\x97\xA5 day");
  EXPECT_EQ(EncodeCodePageText("abc", 99999), "abc");
}

TEST(CodePageTextFallback, BytesThatAreNoTextOfTheCodePageDecodeToNothing) {
  EXPECT_EQ(DecodeCodePageText(AnsiToUtf8("ab\x81"), 932), "");  // a lead byte without its second byte
  // C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it.
  EXPECT_EQ(DecodeCodePageText(AnsiToUtf8("\xC3("), 65001), "");
  // An unknown page gives an empty text here, while encoding hands its input back.
  EXPECT_EQ(DecodeCodePageText("abc", 99999), "");
}

}  // namespace
}  // namespace quel
