#include "core/text/sha1.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"
#include "core/text/digest_bytes.h"
#include "core/text/sha1_blocks.h"

namespace quel {

namespace {

constexpr std::uint32_t kInitial[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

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
    // Whole blocks are compressed where they lie.
    if (blockFill_ == 0 && taken >= 64) {
      const std::size_t blocks = taken / 64;
      CompressSha1Blocks(digest_, in, blocks);
      in += 64 * blocks;
      taken -= 64 * blocks;
      continue;
    }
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
  std::uint8_t bytes[8];
  PutDoubleBytes(value, bytes);
  // Fingerprints add millions of values: one that fits the block goes
  // straight in while the length stays far from its limit.
  if (blockFill_ <= 56 && !computed_ && !corrupted_ && length_[1] < 0x80000000u) {
    std::memcpy(block_ + blockFill_, bytes, sizeof bytes);
    blockFill_ += static_cast<int>(sizeof bytes);
    const std::uint64_t length = ((std::uint64_t{length_[1]} << 32) | length_[0]) + 8 * sizeof bytes;
    length_[0] = static_cast<std::uint32_t>(length & 0xFFFFFFFFu);
    length_[1] = static_cast<std::uint32_t>(length >> 32);
    if (blockFill_ == 64) ProcessBlock();
    return *this;
  }
  AddBytes(bytes, sizeof bytes);
  return *this;
}

SHA1& SHA1::AddText(std::string_view text) {
  // UTF-16 code units, low byte first, through a small buffer.
  std::uint8_t buffer[256];
  std::size_t pos = 0;
  while (pos < text.size()) AddBytes(buffer, PutUtf16Units(text, pos, buffer, sizeof buffer));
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
  CompressSha1Blocks(digest_, block_, 1);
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
