#include "core/text/sha1_blocks.h"

#include <bit>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QUEL_SHA1_X86 1
#endif

namespace quel {

namespace {

constexpr std::uint32_t kSha1RoundConstants[4] = {0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xCA62C1D6u};

void CompressOneSha1Block(std::uint32_t state[5], const std::uint8_t* block) {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    w[t] = (std::uint32_t{block[4 * t]} << 24) | (std::uint32_t{block[4 * t + 1]} << 16) |
           (std::uint32_t{block[4 * t + 2]} << 8) | std::uint32_t{block[4 * t + 3]};
  }
  for (int t = 16; t < 80; ++t) w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  // One round: the function f of b, c, d and the round constant k.
  const auto round = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
    const std::uint32_t temp = std::rotl(a, 5) + f + e + word + k;
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = temp;
  };
  for (int t = 0; t < 20; ++t) round((b & c) | (~b & d), kSha1RoundConstants[0], w[t]);
  for (int t = 20; t < 40; ++t) round(b ^ c ^ d, kSha1RoundConstants[1], w[t]);
  for (int t = 40; t < 60; ++t) round((b & c) | (b & d) | (c & d), kSha1RoundConstants[2], w[t]);
  for (int t = 60; t < 80; ++t) round(b ^ c ^ d, kSha1RoundConstants[3], w[t]);
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

#ifdef QUEL_SHA1_X86

bool DetectSha1Instructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  // SSSE3 and SSE4.1 (leaf 1, ECX bits 9 and 19), SHA (leaf 7, EBX bit 29).
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  if ((c & (1u << 9)) == 0 || (c & (1u << 19)) == 0) return false;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
  return ((b >> 29) & 1u) != 0;
}

// Four rounds at a time: the message words of a quartet follow from the
// four before it, and each quartet's fifth chaining word from the state
// before the quartet ahead of it.
__attribute__((target("sha,ssse3,sse4.1"))) void CompressSha1BlocksOnSha(std::uint32_t state[5],
                                                                         const std::uint8_t* blocks,
                                                                         std::size_t count) {
  // The block's big-endian words into the lanes, the first word highest.
  const __m128i byteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  for (; count > 0; --count, blocks += 64) {
    const __m128i abcdBefore = abcd;
    const __m128i eBefore = e0;
    __m128i message[4];
    for (int q = 0; q < 4; ++q) {
      message[q] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * q)), byteOrder);
    }
    __m128i ahead = abcd;
    for (int q = 0; q < 20; ++q) {
      __m128i& words = message[q & 3];
      if (q >= 4) {
        words = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(words, message[(q + 1) & 3]), message[(q + 2) & 3]),
                                   message[(q + 3) & 3]);
      }
      const __m128i e = q == 0 ? _mm_add_epi32(e0, words) : _mm_sha1nexte_epu32(ahead, words);
      ahead = abcd;
      switch (q / 5) {
        case 0:
          abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
          break;
        case 1:
          abcd = _mm_sha1rnds4_epu32(abcd, e, 1);
          break;
        case 2:
          abcd = _mm_sha1rnds4_epu32(abcd, e, 2);
          break;
        default:
          abcd = _mm_sha1rnds4_epu32(abcd, e, 3);
          break;
      }
    }
    e0 = _mm_sha1nexte_epu32(ahead, eBefore);
    abcd = _mm_add_epi32(abcd, abcdBefore);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}

#endif

}  // namespace

bool Sha1InstructionsAvailable() {
#ifdef QUEL_SHA1_X86
  static const bool available = DetectSha1Instructions();
  return available;
#else
  return false;
#endif
}

void CompressSha1BlocksPortable(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t count) {
  for (; count > 0; --count, blocks += 64) CompressOneSha1Block(state, blocks);
}

void CompressSha1Blocks(std::uint32_t state[5], const std::uint8_t* blocks, std::size_t count) {
#ifdef QUEL_SHA1_X86
  if (Sha1InstructionsAvailable()) {
    CompressSha1BlocksOnSha(state, blocks, count);
    return;
  }
#endif
  CompressSha1BlocksPortable(state, blocks, count);
}

}  // namespace quel
