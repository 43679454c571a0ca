#pragma once
// The random generator of a risk analysis: Park and Miller's minimal
// standard generator, state := 16807 * state mod (2^31 - 1), each value the
// state divided by 2^31 - 1. A run seeds it once (from the stored seed or the
// clock) and then consumes it in a fixed order, so a seed reproduces a run.
#include <cstdint>

namespace quel {

class RiskRandomGenerator {
 public:
  static constexpr std::int64_t kModulus = 2147483647;
  static constexpr std::int64_t kMultiplier = 16807;

  explicit RiskRandomGenerator(std::int64_t seed = 1) { Seed(seed); }

  // The generator only works with a state in 1 .. 2^31 - 2: a state of 0 (or
  // any multiple of the modulus) stays 0 for ever, and a negative one gives
  // negative numbers. Seeds, which may come from a 32-bit option, a 64-bit
  // automation value or a tick count of 0, are brought into that range by
  // their remainder modulo 2^31 - 1 taken as positive, a remainder of 0
  // counting as 1.
  static std::int64_t NormaliseSeed(std::int64_t seed);

  void Seed(std::int64_t seed) { m_nRandomState = NormaliseSeed(seed); }
  std::int64_t State() const { return m_nRandomState; }
  // Stands the generator at a state its steps reached (1 .. 2^31 - 2), as
  // if it had made them.
  void ResumeAt(std::int64_t state) { m_nRandomState = state; }

  // Stands the generator where `steps` more numbers would leave it, without
  // drawing them: the state times the multiplier to the power `steps`,
  // modulo the modulus, the power taken by squaring (a few dozen
  // multiplications however far the jump).
  void Skip(std::uint64_t steps) { m_nRandomState = MultiplyModulo(MultiplierPower(steps), m_nRandomState); }
  // The multiplier to the power `steps`, modulo the modulus.
  static std::int64_t MultiplierPower(std::uint64_t steps);

  // The next number, in (0, 1).
  double NextRandom() {
    m_nRandomState = NextState(m_nRandomState);
    return static_cast<double>(m_nRandomState) / 2147483647.0;
  }

  // 16807 * state mod (2^31 - 1) for a state in 1 .. 2^31 - 2, without a
  // division: since 2^31 leaves 1 modulo 2^31 - 1, the product's high bits
  // (above bit 31) add to its low 31 bits, and the sum, below twice the
  // modulus, needs at most one subtraction.
  static constexpr std::int64_t NextState(std::int64_t state) { return MultiplyModulo(kMultiplier, state); }
  // factor * state mod (2^31 - 1) the same way, for both below the modulus.
  static constexpr std::int64_t MultiplyModulo(std::int64_t factor, std::int64_t state) {
    const auto product = static_cast<std::uint64_t>(factor) * static_cast<std::uint64_t>(state);
    std::uint64_t folded = (product & static_cast<std::uint64_t>(kModulus)) + (product >> 31);
    if (folded >= static_cast<std::uint64_t>(kModulus)) folded -= static_cast<std::uint64_t>(kModulus);
    return static_cast<std::int64_t>(folded);
  }

 private:
  std::int64_t m_nRandomState = 1;
};

}  // namespace quel
