/*
 * Replaces each seven-character escape with the UTF-8 of its character and copies other bytes
 * unchanged. An escape holds one UTF-16 unit, so two in a row may make up one character.
 */
#include "platform/spreadsheet/escaped_characters.h"

#include <cstdint>

#include "core/text.h"

namespace quel {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of "_xHHHH_" at `at`, or -1.
long EscapedUnitAt(std::string_view text, std::size_t at) {
  // The length is checked first, so the fixed offsets stay inside the text.
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
  long unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

std::string DecodeEscapedCharacters(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const long unit = EscapedUnitAt(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    i += 7;
    auto code = static_cast<std::uint32_t>(unit);
    if (code >= 0xD800 && code < 0xDC00) {
      const long low = EscapedUnitAt(text, i);
      if (low >= 0xDC00 && low < 0xE000) {
        // "_xD83D__xDE00_" gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
        i += 7;
      } else {
        // The escape after it is not consumed and is decoded on its own in the next turn.
        code = 0xFFFD;  // a lone surrogate
      }
    } else if (code >= 0xDC00 && code < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, static_cast<char32_t>(code));
  }
  return out;
}

}  // namespace quel
