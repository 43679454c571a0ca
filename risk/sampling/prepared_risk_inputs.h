#pragma once
// What a Monte Carlo run prepares from its risk inputs before the first
// iteration: each distribution's sampling table (with the range Trigen and
// Lognormal derive for it) and each calendar input's calendar as it was
// before the run. The run owns them, by position in its risk list, and frees
// them at its end; the records keep only what is stored and edited. Nothing
// here is written during the iterations, so the appliers of several copies
// of a plan read one set side by side. Inputs whose tables are made from the
// same values, bit for bit, share one table: a plan repeats a few shapes.
#include <memory>
#include <span>
#include <vector>

#include "risk/sampling/sampling_table.h"
#include "scheduling/calendars/calendar_bitmap.h"

namespace quel {

class CRisk;
struct DistributionInput;

// One input's run data. The record it was prepared from is passed to every
// lookup: Uniform and Discrete values, and pre-drawn numbers, are read there.
class PreparedRiskInput {
 public:
  // Replaces what was prepared: for an input that is on, its table (kinds 0
  // to 2) or its calendar's working-time bits (kind 8, empty when the plan
  // has no such calendar).
  void Prepare(const CRisk& risk);
  // Builds the table of the record's distribution type (Uniform needs none,
  // Discrete keeps only its width); false when it cannot be built or the
  // type is unknown.
  bool BuildSamplingTable(const CRisk& risk);
  // Derives and keeps a Trigen input's triangle range (Min .. Max when the
  // search does not converge, returning false).
  bool SolveTrigen(const CRisk& risk, double tolerance);
  // Derives and keeps a Lognormal input's range and, unless `rangeOnly`,
  // builds its table; false when mean or standard deviation is not positive.
  bool BuildLognormalTable(const CRisk& risk, bool rangeOnly);

  // The value of an iteration for the uniform number `sample`: through the
  // record's pre-drawn number of that iteration when it has them.
  double ValueOfSample(const CRisk& risk, int iteration, double sample) const;
  // The value for a uniform number.
  double InverseLookup(const CRisk& risk, double u) const;

  const SamplingTable& GetSamplingTable() const;
  // The range Trigen and Lognormal derived (the table's range).
  double GetDerivedMinimum() const { return derivedMinimum_; }
  double GetDerivedMaximum() const { return derivedMaximum_; }
  // Kind 8: the calendar's working-time bits as they were before the run.
  const CalendarBitmap& GetCalendarCopy() const;

 private:
  // Builds the record's table into `table` (the range Trigen and Lognormal
  // derive into this input); false as BuildSamplingTable.
  bool BuildTableInto(const CRisk& risk, SamplingTable& table);
  bool BuildLognormalInto(const DistributionInput& input, SamplingTable& table);

  // Null where nothing was built (the lookup then reads an empty table).
  std::shared_ptr<const SamplingTable> table_;
  double derivedMinimum_ = 0.0;
  double derivedMaximum_ = 0.0;
  // Null but for a calendar input whose calendar was copied: a run holds
  // an input for every risk, and few are calendar risks.
  std::shared_ptr<const CalendarBitmap> calendarCopy_;
};

// A run's prepared inputs, by position in its risk list.
class PreparedRiskInputs {
 public:
  // Replaces the set: one input per position, prepared from the risk there
  // in list order (an empty one for a null position).
  void Prepare(std::span<const CRisk* const> risks);
  // Frees every input.
  void Release();
  int GetCount() const { return static_cast<int>(inputs_.size()); }
  // The input at a position; outside the set, an empty one (no table, no
  // calendar), as an input that prepared nothing.
  const PreparedRiskInput& At(int position) const;

 private:
  std::vector<PreparedRiskInput> inputs_;
};

}  // namespace quel
