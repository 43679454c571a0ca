#include "document/files/native/plan_password_block.h"

#include <cstdint>

#include "core/text.h"

namespace quel {

namespace {

// XOR with a fixed key stream: applying it twice restores the bytes.
void Scramble(std::string& bytes) {
  std::uint32_t state = 0x2F6B1C3Du;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ static_cast<std::uint8_t>(state >> 16));
  }
}

}  // namespace

std::string BuildPasswordBlock(std::string_view password) {
  std::u16string units = ToUtf16(password);
  if (units.size() > static_cast<std::size_t>(kMaxPasswordUnits)) {
    units.resize(static_cast<std::size_t>(kMaxPasswordUnits));
    // Never keep half of a surrogate pair.
    if (units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
  }
  std::string block(kPasswordBlockBytes, '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    block[2 * i] = static_cast<char>(units[i] & 0xFF);
    block[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  Scramble(block);
  return block;
}

std::string ReadPasswordBlock(std::string_view block) {
  if (block.size() < kPasswordBlockBytes) return {};
  std::string bytes(block.substr(0, kPasswordBlockBytes));
  Scramble(bytes);
  std::u16string units;
  for (std::size_t i = 0; i < kPasswordBlockUnits; ++i) {
    const auto unit = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                            (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    if (unit == 0) break;
    units += unit;
  }
  return ToUtf8(units);
}

}  // namespace quel
