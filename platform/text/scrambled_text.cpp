#include "platform/text/scrambled_text.h"

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace quel {

namespace {

// UTF-16 units other than zero and the surrogates, numbered from 0.
constexpr std::uint32_t kLastBelowSurrogates = 0xD7FF;
constexpr std::uint32_t kFirstAboveSurrogates = 0xE000;
constexpr std::uint32_t kPlainUnitCount = kLastBelowSurrogates + (0x10000 - kFirstAboveSurrogates);
constexpr std::uint32_t kHighSurrogates = 0xD800;
constexpr std::uint32_t kLowSurrogates = 0xDC00;
constexpr std::uint32_t kSurrogateHalf = 0x400;
constexpr std::uint32_t kByteValues = 255;  // the bytes other than zero
constexpr char16_t kSpareUnit = u'Q';

std::uint32_t PositionKey(int position, int length) {
  const auto i = static_cast<std::uint32_t>(position);
  return 0x3A71u + i * 0x2F5Bu + i * i * 7u + static_cast<std::uint32_t>(length) * 0x61u;
}

std::uint32_t UnitIndex(std::uint32_t unit) {
  return unit <= kLastBelowSurrogates ? unit - 1 : unit - kFirstAboveSurrogates + kLastBelowSurrogates;
}

char16_t UnitOfIndex(std::uint32_t index) {
  return static_cast<char16_t>(index < kLastBelowSurrogates ? index + 1
                                                            : index - kLastBelowSurrogates + kFirstAboveSurrogates);
}

// Moves the unit `shift` places on within its class (plain units, high
// surrogates or low surrogates); zero stays zero.
char16_t ShiftUnit(char16_t unit, std::uint32_t shift, bool forward) {
  const std::uint32_t value = unit;
  if (value == 0) return unit;
  const auto rotate = [&](std::uint32_t index, std::uint32_t count) {
    const std::uint32_t step = shift % count;
    return forward ? (index + step) % count : (index + count - step) % count;
  };
  if (value >= kHighSurrogates && value < kLowSurrogates)
    return static_cast<char16_t>(kHighSurrogates + rotate(value - kHighSurrogates, kSurrogateHalf));
  if (value >= kLowSurrogates && value < kFirstAboveSurrogates)
    return static_cast<char16_t>(kLowSurrogates + rotate(value - kLowSurrogates, kSurrogateHalf));
  return UnitOfIndex(rotate(UnitIndex(value), kPlainUnitCount));
}

template <typename Unit>
std::uint32_t CheckValue(const Unit* plain, int n, std::uint32_t modulus) {
  std::uint32_t check = static_cast<std::uint32_t>(n) % modulus;
  for (int i = 0; i < n; ++i)
    check = (check * 31u + static_cast<std::uint32_t>(plain[i]) + static_cast<std::uint32_t>(i)) % modulus;
  return check;
}

char16_t TextCheckUnit(const char16_t* plain, int n) { return UnitOfIndex(CheckValue(plain, n, kPlainUnitCount)); }

unsigned char ByteCheckUnit(const unsigned char* plain, int n) {
  return static_cast<unsigned char>(1 + CheckValue(plain, n, kByteValues));
}

unsigned char ShiftByte(unsigned char value, std::uint32_t shift, bool forward) {
  if (value == 0) return value;
  const std::uint32_t step = shift % kByteValues;
  const std::uint32_t index = value - 1u;
  const std::uint32_t shifted = forward ? (index + step) % kByteValues : (index + kByteValues - step) % kByteValues;
  return static_cast<unsigned char>(1 + shifted);
}

}  // namespace

void ScrambleStoredText(char16_t* block, int n) {
  const char16_t check = TextCheckUnit(block, n);
  for (int i = 0; i < n; ++i) block[i] = ShiftUnit(block[i], PositionKey(i, n), true);
  block[n] = check;
}

int UnscrambleStoredText(char16_t* block, int n) {
  for (int i = 0; i < n; ++i) block[i] = ShiftUnit(block[i], PositionKey(i, n), false);
  const bool matches = block[n] == TextCheckUnit(block, n);
  block[n] = 0;
  return matches ? 0 : 1;
}

void ScrambleStoredBytes(unsigned char* block, int n) {
  const unsigned char check = ByteCheckUnit(block, n);
  for (int i = 0; i < n; ++i) block[i] = ShiftByte(block[i], PositionKey(i, n), true);
  block[n] = check;
}

int UnscrambleStoredBytes(unsigned char* block, int n) {
  for (int i = 0; i < n; ++i) block[i] = ShiftByte(block[i], PositionKey(i, n), false);
  const bool matches = block[n] == ByteCheckUnit(block, n);
  block[n] = 0;
  return matches ? 0 : 1;
}

std::string ScrambleText(std::string_view plain) {
  std::u16string units = ToUtf16(plain);
  const int n = static_cast<int>(units.size());
  units.resize(units.size() + 2);
  ScrambleStoredText(units.data(), n);
  units.back() = kSpareUnit;
  return ToUtf8(units);
}

bool UnscrambleText(std::string_view stored, std::string& plain) {
  std::u16string units = ToUtf16(stored);
  if (units.size() < 2) return false;
  const int n = static_cast<int>(units.size()) - 2;
  if (UnscrambleStoredText(units.data(), n) != 0) return false;
  plain = ToUtf8(std::u16string_view(units.data()));
  return true;
}

bool UnscrambleNarrowText(std::string_view stored, std::string& plain) {
  if (stored.size() < 2) return false;
  std::vector<unsigned char> bytes(stored.begin(), stored.end());
  const int n = static_cast<int>(bytes.size()) - 2;
  if (UnscrambleStoredBytes(bytes.data(), n) != 0) return false;
  plain.assign(reinterpret_cast<const char*>(bytes.data()));
  return true;
}

}  // namespace quel
