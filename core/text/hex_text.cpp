/*
 * Converts bytes to hexadecimal text and back, one digit pair per byte, decoding into a local
 * vector that replaces the caller's after the last pair has passed.
 */
#include "core/text/hex_text.h"

#include <utility>

namespace quel {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string BytesToHexText(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  text.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

bool HexTextToBytes(std::string_view text, std::vector<std::uint8_t>& bytes, int& count) {
  // Set ahead of the checks, so either kind of failure leaves the text's length here and `bytes`
  // unchanged.
  count = static_cast<int>(text.size());
  if (text.size() % 2 != 0) return false;
  std::vector<std::uint8_t> result(text.size() / 2);
  for (std::size_t i = 0; i < result.size(); ++i) {
    const int high = DigitValue(text[2 * i]);
    const int low = DigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // "2F" gives 2 * 16 + 15 = 47.
    result[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  bytes = std::move(result);
  count = static_cast<int>(bytes.size());
  return true;
}

}  // namespace quel
