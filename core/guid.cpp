#include "core/guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace quel {

namespace {

// One generator per thread, seeded once from the system's entropy source:
// a plan creates hundreds of definitions at once, and opening the entropy
// source for each would be wasteful.
std::mt19937_64& ThreadGenerator() {
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

void AppendHex(std::string& out, const std::array<std::uint8_t, 16>& bytes, std::size_t first, std::size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = first; i < first + count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0x0F];
  }
}

}  // namespace

void SeedGuidGenerator(unsigned long long seed) { ThreadGenerator().seed(seed); }

std::string NewGuidText() {
  std::array<std::uint8_t, 16> bytes{};
  std::mt19937_64& generator = ThreadGenerator();
  for (std::size_t half = 0; half < 2; ++half) {
    std::uint64_t value = generator();
    for (std::size_t i = 0; i < 8; ++i) {
      bytes[half * 8 + i] = static_cast<std::uint8_t>(value & 0xFF);
      value >>= 8;
    }
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx

  std::string text;
  text.reserve(38);
  text += '{';
  AppendHex(text, bytes, 0, 4);
  text += '-';
  AppendHex(text, bytes, 4, 2);
  text += '-';
  AppendHex(text, bytes, 6, 2);
  text += '-';
  AppendHex(text, bytes, 8, 2);
  text += '-';
  AppendHex(text, bytes, 10, 6);
  text += '}';
  return text;
}

}  // namespace quel
