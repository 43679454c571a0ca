#pragma once
// What the sampled durations of a run's iterations are read from, made
// once when the run is prepared so that an iteration reads neither the
// risk records nor their prepared inputs: by position in the durations
// list, a distribution's table (each distinct whole-unit table copied once
// into one array of 32-bit entries where they fit), or the prepared input itself
// for Uniform, Discrete and unknown types, which read the record's values;
// and the risk's pre-drawn numbers. Never written once made, so the appliers of a run's copies
// share one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "risk/sampling/iteration_lists.h"

namespace quel {

class PreparedRiskInputs;
struct SamplingTable;

class DurationDrawTable {
 public:
  DurationDrawTable(std::span<const DurationSample> durations, const PreparedRiskInputs& inputs);

  // The inputs it was made from.
  const PreparedRiskInputs& Inputs() const { return inputs_; }
  std::size_t Count() const { return draws_.size(); }
  // The uniform number the draw at `d` uses in iteration `iteration`: its
  // risk's pre-drawn one when it has one there, else `sample`.
  double NumberOf(std::size_t d, int iteration, double sample) const {
    if (preDrawn_.empty()) return sample;
    const std::span<const double> numbers = preDrawn_[d];
    const bool preDrawn = iteration >= 0 && static_cast<std::size_t>(iteration) < numbers.size();
    return preDrawn ? numbers[static_cast<std::size_t>(iteration)] : sample;
  }
  // Whether the draw at `d` needs the prepared input (ValueOfSample).
  bool ThroughInput(std::size_t d) const { return draws_[d].way == Way::kInput; }
  // The value for the number `u` (NumberOf) as the prepared input gives
  // it; not for a draw ThroughInput.
  double ValueOf(std::size_t d, double u) const;

 private:
  enum class Way : std::uint8_t { kTable, kWholeUnits, kInput };
  struct Draw {
    // Whole units: the table's start and bin width.
    double first = 0.0;
    double second = 0.0;
    // Whole units: the table's top and count, its entries from `entry` on
    // in entries_.
    std::int64_t top = 0;
    std::uint32_t entry = 0;
    std::int32_t bins = 0;
    Way way = Way::kInput;
  };

  const PreparedRiskInputs& inputs_;
  std::vector<Draw> draws_;
  std::vector<std::int32_t> entries_;
  // By draw: the other tables (null for the rest), the pre-drawn numbers
  // (empty when no risk has any).
  std::vector<const SamplingTable*> tables_;
  std::vector<std::span<const double>> preDrawn_;
};

}  // namespace quel
