#include "risk/sampling/risk_draw_state.h"

#include <algorithm>
#include <cstdint>

#include "risk/sampling/risk_random.h"

namespace quel {

namespace {

constexpr std::uint64_t kDrawModulus = static_cast<std::uint64_t>(RiskRandomGenerator::kModulus);

// multiplier * state mod (2^31 - 1) for a multiplier and a state below the
// modulus: the product's bits above bit 31 add to its low 31 bits, and the
// sum (at most twice the modulus) needs at most one subtraction.
constexpr std::int64_t MultiplyModulo(std::uint64_t multiplier, std::int64_t state) {
  const std::uint64_t product = multiplier * static_cast<std::uint64_t>(state);
  std::uint64_t folded = (product & kDrawModulus) + (product >> 31);
  if (folded >= kDrawModulus) folded -= kDrawModulus;
  return static_cast<std::int64_t>(folded);
}

constexpr std::uint64_t kPower1 = static_cast<std::uint64_t>(RiskRandomGenerator::kMultiplier);
constexpr std::uint64_t kPower2 = kPower1 * kPower1 % kDrawModulus;
constexpr std::uint64_t kPower3 = kPower2 * kPower1 % kDrawModulus;
constexpr std::uint64_t kPower4 = kPower3 * kPower1 % kDrawModulus;
static_assert(MultiplyModulo(kPower2, 12345) ==
              RiskRandomGenerator::NextState(RiskRandomGenerator::NextState(12345)));

}  // namespace

void RiskDrawState::Prepare(std::size_t inputs, bool latinHypercube, int iterations) {
  samples_.assign(inputs, 0.0);
  strata_ = latinHypercube && iterations > 0 ? iterations : 0;
  // One bit beyond the strata, as a mark for a number of exactly 1 would
  // need; the generator never gives one.
  wordsPerInput_ = strata_ > 0 ? (static_cast<std::size_t>(strata_) + 1 + 63) / 64 : 0;
  marks_.assign(inputs * wordsPerInput_, 0);
  strataUsed_.assign(strata_ > 0 ? inputs : 0, 0);
}

void RiskDrawState::Release() {
  std::vector<double>().swap(samples_);
  std::vector<std::uint64_t>().swap(marks_);
  std::vector<int>().swap(strataUsed_);
  strata_ = 0;
  wordsPerInput_ = 0;
}

void RiskDrawState::Draw(std::size_t input, RiskRandomGenerator& generator) {
  if (strata_ == 0) {
    samples_[input] = generator.NextRandom();
    return;
  }
  std::uint64_t* marks = MarksOf(input);
  int& used = strataUsed_[input];
  if (used >= strata_) {
    std::fill(marks, marks + wordsPerInput_, std::uint64_t{0});
    used = 0;
  }
  std::size_t stratum = 0;
  if (strata_ <= kMaxExactStrata) {
    // The rejected numbers are never used, so only the accepted one is
    // divided. The integer stratum is the one the double product gives:
    // with the modulus prime, strata * state / modulus lies at least
    // 1 / modulus (> 2^-31) from an integer, while the two roundings of
    // the double product move it by less than strata * 2^-52 (<= 2^-32).
    // Four states are made from the same one at a time (the generator's
    // multiplier to the powers 1 to 4), so that the tests of a block do not
    // wait on each other; the first free one is taken, as one at a time.
    const auto marked = [marks](std::size_t k) { return ((marks[k >> 6] >> (k & 63)) & 1U) != 0; };
    std::int64_t state = generator.State();
    for (;;) {
      const std::int64_t s1 = MultiplyModulo(kPower1, state);
      const std::int64_t s2 = MultiplyModulo(kPower2, state);
      const std::int64_t s3 = MultiplyModulo(kPower3, state);
      const std::int64_t s4 = MultiplyModulo(kPower4, state);
      const std::size_t k1 = StratumOfState(s1, strata_);
      const std::size_t k2 = StratumOfState(s2, strata_);
      const std::size_t k3 = StratumOfState(s3, strata_);
      const std::size_t k4 = StratumOfState(s4, strata_);
      if (!marked(k1)) {
        state = s1;
        stratum = k1;
        break;
      }
      if (!marked(k2)) {
        state = s2;
        stratum = k2;
        break;
      }
      if (!marked(k3)) {
        state = s3;
        stratum = k3;
        break;
      }
      state = s4;
      if (!marked(k4)) {
        stratum = k4;
        break;
      }
    }
    generator.ResumeAt(state);
    samples_[input] = static_cast<double>(state) / 2147483647.0;
  } else {
    double sample = 0.0;
    do {
      sample = generator.NextRandom();
      // The number lies in (0, 1), so strata * sample lies in [0, strata)
      // and the plain conversion truncates as a saturating one would.
      stratum = static_cast<std::size_t>(strata_ * sample);
    } while ((marks[stratum >> 6] >> (stratum & 63)) & 1U);
    samples_[input] = sample;
  }
  marks[stratum >> 6] |= std::uint64_t{1} << (stratum & 63);
  ++used;
}

void RiskDrawState::DrawInputs(std::span<const std::uint32_t> inputs, RiskRandomGenerator& generator) {
  // Rows of up to four cache lines are fetched whole; a longer row's
  // stratum is not known ahead.
  constexpr std::size_t kAhead = 4;
  constexpr std::size_t kLineWords = 8;
  const bool fetch = strata_ > 0 && wordsPerInput_ <= 4 * kLineWords;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    if (fetch && k + kAhead < inputs.size()) {
      const std::uint64_t* row = MarksOf(inputs[k + kAhead]);
      for (std::size_t w = 0; w < wordsPerInput_; w += kLineWords) __builtin_prefetch(row + w);
      __builtin_prefetch(row + wordsPerInput_ - 1);
    }
    Draw(inputs[k], generator);
  }
}

}  // namespace quel
