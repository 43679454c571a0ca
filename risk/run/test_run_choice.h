#pragma once
// How a links or branch risk chooses the one uncertain entry that takes
// part in an iteration. A Monte Carlo iteration keeps the entry whose band
// of percentages holds sample x 100. The test run shows one definite
// outcome instead: the most probable entry when its existence threshold is
// 50 % or more, else the least probable one.
//
// The test run's entry is chosen by its position. Turning the choice back
// into a sample (the percentages summed up to the entry, / 100) and cutting
// the bands again can land just past the entry's band through rounding: with
// 7 % and 93 %, 7 / 100 x 100 is 7.000000000000001 and the 93 % entry would
// be kept instead.
#include <cstddef>
#include <span>

namespace quel {

enum class RiskChoiceMode {
  kBySample,       // the band that holds the sample
  kMostProbable,   // the first entry with the largest percent
  kLeastProbable,  // the first entry with the smallest percent
};

// The mode of a test run with its existence threshold (percent).
constexpr RiskChoiceMode TestRunChoiceMode(int threshold) {
  return threshold >= 50 ? RiskChoiceMode::kMostProbable : RiskChoiceMode::kLeastProbable;
}

// The position among `choices` (a risk's uncertain entries in list order,
// each with its `probability` in percent) of the entry the mode keeps; -1
// when the sample decides: by sample, and with fewer than two entries.
template <class Choice>
int PickChoiceEntry(std::span<const Choice> choices, RiskChoiceMode mode) {
  if (mode == RiskChoiceMode::kBySample || choices.size() < 2) return -1;
  std::size_t pick = 0;
  for (std::size_t i = 1; i < choices.size(); ++i) {
    const double p = choices[i].probability;
    const double best = choices[pick].probability;
    if (mode == RiskChoiceMode::kMostProbable ? p > best : p < best) pick = i;
  }
  return static_cast<int>(pick);
}

}  // namespace quel
