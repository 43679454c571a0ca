#include "risk/sampling/risk_draw_state.h"

#include <algorithm>

#include "risk/sampling/risk_random.h"

namespace quel {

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
  double sample = 0.0;
  std::size_t stratum = 0;
  do {
    sample = generator.NextRandom();
    // The number lies in (0, 1), so strata * sample lies in [0, strata) and
    // the plain conversion truncates as a saturating one would.
    stratum = static_cast<std::size_t>(strata_ * sample);
  } while ((marks[stratum >> 6] >> (stratum & 63)) & 1U);
  marks[stratum >> 6] |= std::uint64_t{1} << (stratum & 63);
  ++used;
  samples_[input] = sample;
}

}  // namespace quel
