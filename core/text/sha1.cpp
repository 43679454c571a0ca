#include "core/text/sha1.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "core/text.h"

namespace quel {

namespace {

constexpr std::uint32_t kInitial[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
constexpr std::uint32_t kRoundConstants[4] = {0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xCA62C1D6u};

}  // namespace

SHA1::SHA1() { Reset(); }

void SHA1::Reset() {
  std::memcpy(digest_, kInitial, sizeof digest_);
  length_[0] = 0;
  length_[1] = 0;
  std::memset(block_, 0, sizeof block_);
  blockFill_ = 0;
  computed_ = false;
  corrupted_ = false;
}

void SHA1::AddBytes(const void* bytes, std::size_t count) {
  if (count == 0) return;
  if (computed_ || corrupted_) {
    corrupted_ = true;
    return;
  }
  // The bit length is a 64-bit counter in two words; it must not wrap. The
  // bytes that still fit are taken, then the message is refused.
  const std::uint64_t length = (std::uint64_t{length_[1]} << 32) | length_[0];
  const std::uint64_t room = (UINT64_MAX - length) / 8;
  std::size_t taken = count;
  if (static_cast<std::uint64_t>(count) > room) {
    taken = static_cast<std::size_t>(room);
    corrupted_ = true;
  }
  const std::uint64_t newLength = length + static_cast<std::uint64_t>(taken) * 8;
  length_[0] = static_cast<std::uint32_t>(newLength & 0xFFFFFFFFu);
  length_[1] = static_cast<std::uint32_t>(newLength >> 32);

  const auto* in = static_cast<const std::uint8_t*>(bytes);
  while (taken > 0) {
    const std::size_t chunk = std::min(taken, static_cast<std::size_t>(64 - blockFill_));
    std::memcpy(block_ + blockFill_, in, chunk);
    blockFill_ += static_cast<int>(chunk);
    in += chunk;
    taken -= chunk;
    if (blockFill_ == 64) ProcessBlock();
  }
}

SHA1& SHA1::AddByte(unsigned char byte) {
  AddBytes(&byte, 1);
  return *this;
}

SHA1& SHA1::AddString(const char* text) {
  if (text != nullptr) AddBytes(text, std::strlen(text));
  return *this;
}

SHA1& SHA1::AddString(const unsigned char* text) { return AddString(reinterpret_cast<const char*>(text)); }

SHA1& SHA1::AddValue(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint8_t bytes[8];
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(bits & 0xFFu);
    bits >>= 8;
  }
  AddBytes(bytes, sizeof bytes);
  return *this;
}

SHA1& SHA1::AddText(std::string_view text) {
  // UTF-16 code units, low byte first, through a small buffer.
  std::uint8_t buffer[256];
  std::size_t used = 0;
  const auto put = [&](char16_t unit) {
    if (used + 2 > sizeof buffer) {
      AddBytes(buffer, used);
      used = 0;
    }
    buffer[used++] = static_cast<std::uint8_t>(unit & 0xFFu);
    buffer[used++] = static_cast<std::uint8_t>((unit >> 8) & 0xFFu);
  };
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8At(text, pos, &length);
    pos += length == 0 ? 1 : length;
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      put(static_cast<char16_t>(0xD800 + (v >> 10)));
      put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
  AddBytes(buffer, used);
  return *this;
}

bool SHA1::GetDigest(std::uint32_t digest[5]) {
  if (corrupted_) return false;
  if (!computed_) Finish();
  std::memcpy(digest, digest_, sizeof digest_);
  return true;
}

bool SHA1::GetDigestProduct(double& value) {
  std::uint32_t words[5];
  if (!GetDigest(words)) return false;
  for (std::uint32_t word : words) value *= static_cast<double>(word);
  return true;
}

void SHA1::ProcessBlock() {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    w[t] = (std::uint32_t{block_[4 * t]} << 24) | (std::uint32_t{block_[4 * t + 1]} << 16) |
           (std::uint32_t{block_[4 * t + 2]} << 8) | std::uint32_t{block_[4 * t + 3]};
  }
  for (int t = 16; t < 80; ++t) w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  std::uint32_t a = digest_[0], b = digest_[1], c = digest_[2], d = digest_[3], e = digest_[4];
  // One round: the function f of b, c, d and the round constant k.
  const auto round = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
    const std::uint32_t temp = std::rotl(a, 5) + f + e + word + k;
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = temp;
  };
  for (int t = 0; t < 20; ++t) round((b & c) | (~b & d), kRoundConstants[0], w[t]);
  for (int t = 20; t < 40; ++t) round(b ^ c ^ d, kRoundConstants[1], w[t]);
  for (int t = 40; t < 60; ++t) round((b & c) | (b & d) | (c & d), kRoundConstants[2], w[t]);
  for (int t = 60; t < 80; ++t) round(b ^ c ^ d, kRoundConstants[3], w[t]);
  digest_[0] += a;
  digest_[1] += b;
  digest_[2] += c;
  digest_[3] += d;
  digest_[4] += e;
  blockFill_ = 0;
}

void SHA1::Finish() {
  // 0x80, zeros up to byte 56 (a whole block first when fewer than eight
  // bytes remain), then the bit length big-endian, high word first.
  block_[blockFill_++] = 0x80;
  if (blockFill_ > 56) {
    while (blockFill_ < 64) block_[blockFill_++] = 0;
    ProcessBlock();
  }
  while (blockFill_ < 56) block_[blockFill_++] = 0;
  const std::uint32_t high = length_[1];
  const std::uint32_t low = length_[0];
  for (int i = 0; i < 4; ++i) block_[56 + i] = static_cast<std::uint8_t>(high >> (24 - 8 * i));
  for (int i = 0; i < 4; ++i) block_[60 + i] = static_cast<std::uint8_t>(low >> (24 - 8 * i));
  ProcessBlock();
  std::memset(block_, 0, sizeof block_);
  computed_ = true;
}

}  // namespace quel
