#include "risk/sampling/apply_samples_duration_draws.h"

#include <algorithm>
#include <limits>

#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/sampling_table.h"

namespace quel {

DurationDrawTable::DurationDrawTable(std::span<const DurationSample> durations, const PreparedRiskInputs& inputs)
    : inputs_(inputs) {
  draws_.reserve(durations.size());
  tables_.assign(durations.size(), nullptr);
  for (std::size_t d = 0; d < durations.size(); ++d) {
    const CRisk& risk = *durations[d].risk;
    if (risk.m_bPreDrawn && !risk.m_vecPreDrawn.empty()) {
      preDrawn_.resize(durations.size());
      preDrawn_[d] = risk.m_vecPreDrawn;
    }
    // As the prepared input turns a number into a value; Uniform and
    // Discrete read the record's own values, so they go through it.
    Draw draw;
    if (risk.m_nType != kRiskTypeUniform && risk.m_nType != kRiskTypeDiscrete && risk.m_nType >= 0 &&
        risk.m_nType < kRiskTypeCount) {
      const SamplingTable& table = inputs.At(durations[d].riskIndex).GetSamplingTable();
      const auto bins = static_cast<std::size_t>(std::max(table.bins, 0));
      // A whole-unit table searched by halving whose entries fit 32 bits
      // goes beside the others; any other is looked up as it is.
      const bool fits = table.bins > 0 && table.top > 0 && table.wholeUnits && table.nonDecreasing &&
                        table.entries.size() >= bins &&
                        std::all_of(table.entries.begin(), table.entries.begin() + static_cast<std::ptrdiff_t>(bins),
                                    [](std::int64_t e) {
                                      return e >= std::numeric_limits<std::int32_t>::min() &&
                                             e <= std::numeric_limits<std::int32_t>::max();
                                    }) &&
                        entries_.size() + bins <= std::numeric_limits<std::uint32_t>::max();
      if (fits) {
        draw.way = Way::kWholeUnits;
        draw.first = table.start;
        draw.second = table.width;
        draw.top = table.top;
        draw.bins = table.bins;
        draw.entry = static_cast<std::uint32_t>(entries_.size());
        for (std::size_t i = 0; i < bins; ++i) entries_.push_back(static_cast<std::int32_t>(table.entries[i]));
      } else {
        draw.way = Way::kTable;
        tables_[d] = &table;
      }
    }
    draws_.push_back(draw);
  }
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
