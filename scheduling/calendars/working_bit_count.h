#pragma once
// The set bits of a calendar word. The default x86-64 target has no
// population-count instruction, where std::popcount becomes a library call;
// the bit-parallel count is inline.
#include <cstdint>

namespace quel {

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline int CountWorkingBits(std::uint64_t x) {
#if defined(__POPCNT__) || defined(__aarch64__)
  return __builtin_popcountll(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}

}  // namespace quel
