#include "risk/sampling/apply_samples_duration_draws.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/parallel_runs.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/sampling_table.h"

namespace quel {

namespace {

// Whether a whole-unit table searched by halving has entries that all fit
// 32 bits, so that it can go beside the others.
bool HasEntriesFor32Bits(const SamplingTable& table) {
  const auto bins = static_cast<std::size_t>(std::max(table.bins, 0));
  return table.bins > 0 && table.top > 0 && table.wholeUnits && table.nonDecreasing && table.entries.size() >= bins &&
         std::all_of(table.entries.begin(), table.entries.begin() + static_cast<std::ptrdiff_t>(bins),
                     [](std::int64_t e) {
                       return e >= std::numeric_limits<std::int32_t>::min() &&
                              e <= std::numeric_limits<std::int32_t>::max();
                     });
}

}  // namespace

DurationDrawTable::DurationDrawTable(std::span<const DurationSample> durations, const PreparedRiskInputs& inputs)
    : inputs_(inputs) {
  const std::size_t count = durations.size();
  draws_.assign(count, Draw{});
  tables_.assign(count, nullptr);
  // As the prepared input turns a number into a value; Uniform and
  // Discrete read the record's own values, so they go through it. A large
  // plan's risks and tables are looked at on several threads (each risk
  // record is a cache miss of its own).
  constexpr std::size_t kDrawsPerRun = 2048;
  enum Look : std::uint8_t { kNoEntries = 0, kEntries = 1, kPreDrawn = 2 };
  std::vector<std::uint8_t> looks(count, kNoEntries);
  ForEachRunInParallel(count, kDrawsPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t d = first; d < last; ++d) {
      const CRisk& risk = *durations[d].risk;
      if (risk.m_bPreDrawn && !risk.m_vecPreDrawn.empty()) looks[d] = kPreDrawn;
      if (risk.m_nType == kRiskTypeUniform || risk.m_nType == kRiskTypeDiscrete || risk.m_nType < 0 ||
          risk.m_nType >= kRiskTypeCount) {
        continue;
      }
      const SamplingTable& table = inputs.At(durations[d].riskIndex).GetSamplingTable();
      draws_[d].way = Way::kTable;
      tables_[d] = &table;
      if (HasEntriesFor32Bits(table)) looks[d] |= kEntries;
    }
  });
  for (std::size_t d = 0; d < count; ++d) {
    if ((looks[d] & kPreDrawn) == 0) continue;
    preDrawn_.resize(count);
    preDrawn_[d] = durations[d].risk->m_vecPreDrawn;
  }
  // Inputs made from the same values share one table: its entries are
  // copied once, and every draw of it reads that copy, so that a run's
  // lookups stay within a few cache lines per distinct table.
  std::unordered_map<const SamplingTable*, std::uint32_t> placed;
  std::vector<const SamplingTable*> toCopy;
  std::size_t entryCount = 0;
  for (std::size_t d = 0; d < count; ++d) {
    if ((looks[d] & kEntries) == 0) continue;
    const SamplingTable* table = tables_[d];
    const auto found = placed.find(table);
    if (found != placed.end()) {
      draws_[d].entry = found->second;
      continue;
    }
    const auto bins = static_cast<std::size_t>(table->bins);
    if (entryCount + bins > std::numeric_limits<std::uint32_t>::max()) {
      looks[d] &= static_cast<std::uint8_t>(~kEntries);
      continue;
    }
    draws_[d].entry = static_cast<std::uint32_t>(entryCount);
    placed.emplace(table, draws_[d].entry);
    toCopy.push_back(table);
    entryCount += bins;
  }
  entries_.resize(entryCount);
  for (const SamplingTable* table : toCopy) {
    const std::uint32_t entry = placed.at(table);
    for (std::size_t i = 0; i < static_cast<std::size_t>(table->bins); ++i) {
      entries_[entry + i] = static_cast<std::int32_t>(table->entries[i]);
    }
  }
  ForEachRunInParallel(count, kDrawsPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t d = first; d < last; ++d) {
      if ((looks[d] & kEntries) == 0) continue;
      const SamplingTable& table = *tables_[d];
      Draw& draw = draws_[d];
      draw.way = Way::kWholeUnits;
      draw.first = table.start;
      draw.second = table.width;
      draw.top = table.top;
      draw.bins = table.bins;
      tables_[d] = nullptr;
    }
  });
}

double DurationDrawTable::ValueOf(std::size_t d, double u) const {
  const Draw& draw = draws_[d];
  switch (draw.way) {
    case Way::kWholeUnits: {
      // SamplingTable::Lookup of a whole-unit table searched by halving.
      const std::int64_t e = TruncateToInt64(u * static_cast<double>(draw.top));
      const std::int64_t count = std::max<std::int64_t>(e, 1);
      const std::int32_t* first = entries_.data() + draw.entry;
      const auto i = static_cast<int>(
          std::lower_bound(first, first + draw.bins, count,
                           [](std::int32_t entry, std::int64_t wanted) { return std::int64_t{entry} < wanted; }) -
          first);
      if (i >= draw.bins) return draw.bins * draw.second + draw.first;
      return draw.first + i * draw.second;
    }
    case Way::kTable: return tables_[d]->Lookup(u);
    case Way::kInput: break;
  }
  return 0.0;
}

}  // namespace quel
