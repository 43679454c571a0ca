#pragma once
// What only a run's sampler writes: every risk input's current uniform
// number and, under Latin hypercube, which strata its draws have used. It
// lives apart from the risks, whose tables the appliers read side by side
// with the sampler, in flat arrays so that one draw touches a few cache
// lines of its own; a draw allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quel {

class RiskRandomGenerator;

class RiskDrawState {
 public:
  // For `inputs` risk inputs (by list position) and a run of `iterations`:
  // every number 0 and, with Latin hypercube, every stratum free.
  void Prepare(std::size_t inputs, bool latinHypercube, int iterations);
  // Gives the memory back.
  void Release();

  std::size_t Size() const { return samples_.size(); }
  bool IsStratified() const { return strata_ > 0; }

  // Input `input`'s next number from the generator. With Latin hypercube it
  // is drawn again until it falls into a stratum of width 1 / iterations not
  // yet used in the run (the number itself is kept as drawn); once all are
  // used, a new round of strata starts rather than waiting for ever.
  void Draw(std::size_t input, RiskRandomGenerator& generator);
  // Draw for each of `inputs` in turn. With Latin hypercube the marks of
  // the inputs a few places on are fetched meanwhile: in a large plan they
  // have left the cache since their last draw an iteration ago.
  void DrawInputs(std::span<const std::uint32_t> inputs, RiskRandomGenerator& generator);
  double Sample(std::size_t input) const { return samples_[input]; }
  void SetSample(std::size_t input, double sample) { samples_[input] = sample; }
  std::span<const double> Samples() const { return samples_; }

  // The stratum of `strata` (1 .. kMaxExactStrata) that the generator's
  // number for `state` falls in, as the number itself would place it
  // (strata * state / (2^31 - 1) in doubles, truncated), in integers.
  // With x = q (2^31 - 1) + r below 2^62, x >> 31 is q or q - 1, so
  // (x + (x >> 31) + 1) >> 31 is q: a division without one.
  static constexpr int kMaxExactStrata = 1 << 20;
  static std::size_t StratumOfState(std::int64_t state, int strata) {
    const std::uint64_t x = static_cast<std::uint64_t>(strata) * static_cast<std::uint64_t>(state);
    return static_cast<std::size_t>((x + (x >> 31) + 1) >> 31);
  }

 private:
  std::uint64_t* MarksOf(std::size_t input) { return marks_.data() + input * wordsPerInput_; }

  std::vector<double> samples_;
  std::vector<std::uint64_t> marks_;  // wordsPerInput_ words per input, one bit per stratum
  std::vector<int> strataUsed_;
  int strata_ = 0;  // 0: no Latin hypercube
  std::size_t wordsPerInput_ = 0;
};

}  // namespace quel
