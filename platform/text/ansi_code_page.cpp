#include "platform/text/ansi_code_page.h"

#include <array>

#include "core/text.h"

namespace quel {

namespace {

// Characters of bytes 0x80-0x9F. Undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t CharacterOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80u];
  return byte;
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, CharacterOfByte(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// The code page's byte of the character; false when it has none.
bool AnsiByteOf(char32_t c, char& byte) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    byte = static_cast<char>(static_cast<unsigned char>(c));
    return true;
  }
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == c) {
      byte = static_cast<char>(static_cast<unsigned char>(0x80 + i));
      return true;
    }
  }
  return false;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    char byte = '?';
    if (!AnsiByteOf(DecodeUtf8At(text, pos, &length), byte)) byte = '?';
    out += byte;
  }
  return out;
}

bool FitsAnsiCodePage(std::string_view text) {
  char byte = 0;
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length)
    if (!AnsiByteOf(DecodeUtf8At(text, pos, &length), byte)) return false;
  return true;
}

std::string AnsiTextFileBytes(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return Utf8ToAnsi(lines);
}

}  // namespace quel
