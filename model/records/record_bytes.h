#pragma once
// Little-endian field access for the fixed byte layouts of plan records
// (plan file and clipboard). Every field is written and read byte by byte
// at its offset, so the layout never depends on the compiler's struct
// layout, padding or the machine's byte order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quel {

namespace record_bytes {

inline void PutUInt32(std::span<std::uint8_t> out, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t GetUInt32(std::span<const std::uint8_t> in, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[offset + i]) << (8 * i);
  return value;
}

inline void PutInt32(std::span<std::uint8_t> out, std::size_t offset, std::int32_t value) {
  PutUInt32(out, offset, static_cast<std::uint32_t>(value));
}

inline std::int32_t GetInt32(std::span<const std::uint8_t> in, std::size_t offset) {
  return static_cast<std::int32_t>(GetUInt32(in, offset));
}

inline void PutInt16(std::span<std::uint8_t> out, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out[offset] = static_cast<std::uint8_t>(bits);
  out[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

inline std::int16_t GetInt16(std::span<const std::uint8_t> in, std::size_t offset) {
  const auto bits = static_cast<std::uint16_t>(in[offset] | (in[offset + 1] << 8));
  return static_cast<std::int16_t>(bits);
}

// IEEE 754 binary64, low byte first.
inline void PutDouble(std::span<std::uint8_t> out, std::size_t offset, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < 8; ++i) out[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

inline double GetDouble(std::span<const std::uint8_t> in, std::size_t offset) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(in[offset + i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

// A record's bytes seen as consecutive little-endian 32-bit words (the form
// in which the store's append operations take a whole record).
template <std::size_t Words>
void BytesToWords(std::span<const std::uint8_t> in, std::span<std::int32_t, Words> words) {
  for (std::size_t i = 0; i < Words; ++i) words[i] = GetInt32(in, 4 * i);
}

template <std::size_t Words>
void WordsToBytes(std::span<const std::int32_t, Words> words, std::span<std::uint8_t> out) {
  for (std::size_t i = 0; i < Words; ++i) PutInt32(out, 4 * i, words[i]);
}

}  // namespace record_bytes

}  // namespace quel
