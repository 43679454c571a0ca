/*
 * Turns the raw forms of the old stream into values the current plan uses: zero-ended code page
 * text into UTF-8, tab lists into tokens, and stored tolerances and colour codes into numbers. The
 * functions keep no state between calls, and odd input such as a missing end mark, a list position
 * out of range or an unknown colour code gives a defined result instead of an error.
 */
#include "document/files/v7/v7_fields.h"

#include <array>
#include <cmath>

#include "core/colour_ref.h"
#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "platform/archive.h"
#include "platform/text/ansi_code_page.h"

namespace quel {

std::string FixedTextV7(std::string_view field) {
  // Without a zero byte find gives npos, and substr then takes the whole field.
  const std::size_t end = field.find('\0');
  return AnsiToUtf8(field.substr(0, end));
}

std::string ReadFixedTextV7(CArchive& archive, std::size_t size) { return FixedTextV7(archive.ReadBytes(size)); }

V7TokenList::V7TokenList(std::string_view text) : text_(text), count_(CountTokens(text, U'\t')) {}

std::string V7TokenList::Text(int position) const {
  // Negative positions are empty too, so Number gives 0 for a missing entry.
  if (position < 0 || position >= count_) return {};
  return GetToken(text_, position, U'\t');
}

int V7TokenList::Number(int position) const { return ParseIntPrefix(Text(position)); }

double TruncatedToleranceV7(float value) {
  constexpr double kScale = 100000.0;
  // Truncating in double drops single-precision noise: 0.1f widens to about 0.1000000015, scales
  // to 10000.00015 and comes back as 0.1.
  return std::trunc(static_cast<double>(value) * kScale) / kScale;
}

std::int32_t ColourOfCodeV7(int code) {
  static constexpr std::array<ColourRef, 16> kPalette{
      MakeRgb(0, 0, 0),       MakeRgb(0, 0, 128),     MakeRgb(0, 128, 0),     MakeRgb(0, 128, 128),
      MakeRgb(128, 0, 0),     MakeRgb(128, 0, 128),   MakeRgb(128, 128, 0),   MakeRgb(192, 192, 192),
      MakeRgb(128, 128, 128), MakeRgb(0, 0, 255),     MakeRgb(0, 255, 0),     MakeRgb(0, 255, 255),
      MakeRgb(255, 0, 0),     MakeRgb(255, 0, 255),   MakeRgb(255, 255, 0),   MakeRgb(255, 255, 255)};
  if (code < 1 || code > 16) return -1;
  // Codes count from 1 and the palette from 0, so code 13 takes entry 12, pure red.
  return static_cast<std::int32_t>(kPalette[static_cast<std::size_t>(code - 1)]);
}

namespace {

// A key per position, so that equal characters do not give equal bytes; the
// zero that ends a text stays a zero.
std::uint8_t ScrambleKeyV7(std::size_t position) { return static_cast<std::uint8_t>(0x5A + 7 * position); }

// XOR with the same key undoes itself, so one routine serves both directions. At position 0 the
// key is 0x5A and 0x41 becomes 0x1B; at position 1 the key is 0x61 and the same byte becomes 0x20.
// Bytes from position 35 on stay as they are.
void XorScrambleV7(std::string& field) {
  for (std::size_t i = 0; i < field.size() && i < kScrambledBytesV7; ++i) {
    const auto byte = static_cast<std::uint8_t>(field[i]);
    const std::uint8_t key = ScrambleKeyV7(i);
    // Bytes equal to 0 or to their key would swap roles with the end mark.
    if (byte == 0 || byte == key) continue;
    field[i] = static_cast<char>(byte ^ key);
  }
}

}  // namespace

void UnscrambleBytesV7(std::string& field) { XorScrambleV7(field); }
void ScrambleBytesV7(std::string& field) { XorScrambleV7(field); }

}  // namespace quel
