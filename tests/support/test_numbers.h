#pragma once
// A small deterministic number generator for generated test cases: the same
// numbers on every platform and standard library.
#include <cstdint>

namespace quel {

class TestNumbers {
 public:
  explicit TestNumbers(std::uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  // A number in [0, n); n must be positive.
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int>(state_ % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_;
};

}  // namespace quel
