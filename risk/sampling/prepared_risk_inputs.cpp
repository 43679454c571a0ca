// A run's risk inputs: their tables, calendar copies and the lookup of their values.
#include "risk/sampling/prepared_risk_inputs.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/parallel_runs.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "risk/sampling/distribution_tables.h"
#include "risk/sampling/risk_distribution.h"

namespace quel {

void PreparedRiskInput::Prepare(const CRisk& risk) {
  *this = PreparedRiskInput();
  if (!risk.m_bRiskOn) return;
  if (risk.m_nKind >= kRiskKindDuration && risk.m_nKind <= kRiskKindSubResource) {
    BuildSamplingTable(risk);
  } else if (risk.m_nKind == kRiskKindCalendar && risk.m_pDoc) {
    auto copy = std::make_shared<CalendarBitmap>();
    if (risk.m_pDoc->CopyCalendarBitmap(risk.m_nCalendarIndex, *copy)) calendarCopy_ = std::move(copy);
  }
}

const CalendarBitmap& PreparedRiskInput::GetCalendarCopy() const {
  static const CalendarBitmap kNoCalendar;
  return calendarCopy_ != nullptr ? *calendarCopy_ : kNoCalendar;
}

double PreparedRiskInput::ValueOfSample(const CRisk& risk, int iteration, double sample) const {
  if (risk.m_bPreDrawn && iteration >= 0 && static_cast<std::size_t>(iteration) < risk.m_vecPreDrawn.size()) {
    return InverseLookup(risk, risk.m_vecPreDrawn[static_cast<std::size_t>(iteration)]);
  }
  return InverseLookup(risk, sample);
}

double PreparedRiskInput::InverseLookup(const CRisk& risk, double u) const {
  switch (risk.m_nType) {
    case kRiskTypeUniform: {
      const double min = risk.Param(kRiskParamMin);
      const double max = risk.Param(kRiskParamMax) + (risk.m_nKind == kRiskKindDuration ? 1.0 : 0.0);
      return min + u * (max - min);
    }
    case kRiskTypeDiscrete: return DiscreteLookup(risk.m_lstPoints, GetSamplingTable().width, u);
    default:
      if (risk.m_nType < 0 || risk.m_nType >= kRiskTypeCount) return 0.0;
      return GetSamplingTable().Lookup(u);
  }
}

const SamplingTable& PreparedRiskInput::GetSamplingTable() const {
  static const SamplingTable kNoTable;
  return table_ ? *table_ : kNoTable;
}

bool PreparedRiskInput::BuildSamplingTable(const CRisk& risk) {
  if (risk.m_nType == kRiskTypeUniform) return true;
  // A table that could not be built is kept as the builder left it: some
  // give a usable fallback (General without points gives Min).
  auto built = std::make_shared<SamplingTable>();
  const bool builtWell = BuildTableInto(risk, *built);
  table_ = std::move(built);
  return builtWell;
}

bool PreparedRiskInput::BuildTableInto(const CRisk& risk, SamplingTable& table) {
  const DistributionInput input = MakeDistributionInput(risk);
  switch (risk.m_nType) {
    case kRiskTypeTriangle:
      return BuildTriangleTable(risk.Param(kRiskParamMin), risk.Param(kRiskParamMostLikely),
                                risk.Param(kRiskParamMax), input.wholeUnits, input.requestedBins, table);
    case kRiskTypeNormal: return BuildNormalTable(input, table);
    case kRiskTypeBetaPert: return BuildBetaPertTable(input, 4.0, table);
    case kRiskTypeModifiedBetaPert: return BuildBetaPertTable(input, risk.Param(kRiskParamShape), table);
    case kRiskTypeGeneral: return BuildGeneralTable(input, table);
    case kRiskTypeTrigen:
      SolveTrigen(risk, kTrigenTolerance);
      return BuildTriangleTable(derivedMinimum_, risk.Param(kRiskParamMostLikely), derivedMaximum_,
                                input.wholeUnits, input.requestedBins, table);
    case kRiskTypeLognormal: return BuildLognormalInto(input, table);
    case kRiskTypeCumulative: return BuildCumulativeTable(input, table);
    case kRiskTypeDiscrete:
      table.width = DiscreteWidth(risk.m_lstPoints);
      return true;
    case kRiskTypeEnhanced: return BuildEnhancedTable(input, table);
    default: return false;
  }
}

bool PreparedRiskInput::SolveTrigen(const CRisk& risk, double tolerance) {
  const DistributionRange range = SolveTrigenRange(MakeDistributionInput(risk), tolerance);
  derivedMinimum_ = range.low;
  derivedMaximum_ = range.high;
  return range.solved;
}

bool PreparedRiskInput::BuildLognormalTable(const CRisk& risk, bool rangeOnly) {
  const DistributionInput input = MakeDistributionInput(risk);
  if (rangeOnly) {
    const DistributionRange range = LognormalRange(input, false);
    if (!range.solved) return false;
    derivedMinimum_ = range.low;
    derivedMaximum_ = range.high;
    return true;
  }
  auto built = std::make_shared<SamplingTable>();
  const bool builtWell = BuildLognormalInto(input, *built);
  table_ = std::move(built);
  return builtWell;
}

bool PreparedRiskInput::BuildLognormalInto(const DistributionInput& input, SamplingTable& table) {
  DistributionRange range;
  if (!quel::BuildLognormalTable(input, table, range)) return false;
  derivedMinimum_ = range.low;
  derivedMaximum_ = range.high;
  return true;
}

namespace prepared_inputs {

// Whether the input at a position gets a table of its own making.
bool BuildsTable(const CRisk* risk) {
  return risk != nullptr && risk->m_bRiskOn && risk->m_nKind >= kRiskKindDuration &&
         risk->m_nKind <= kRiskKindSubResource && risk->m_nType != kRiskTypeUniform;
}

std::uint64_t MixBits(std::uint64_t hash, std::uint64_t bits) {
  hash ^= bits + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  return hash;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every value a table and its derived range are made from.
std::uint64_t TableInputHash(const CRisk& risk) {
  const DistributionInput input = MakeDistributionInput(risk);
  std::uint64_t hash = static_cast<std::uint64_t>(static_cast<unsigned>(risk.m_nType));
  hash = MixBits(hash, input.wholeUnits ? 1U : 0U);
  hash = MixBits(hash, static_cast<std::uint64_t>(static_cast<unsigned>(input.requestedBins)));
  hash = MixBits(hash, Bits(input.enhancedLowerExtension));
  hash = MixBits(hash, Bits(input.enhancedUpperExtension));
  for (const double param : input.params) hash = MixBits(hash, Bits(param));
  for (const CRiskPoints& point : input.points) {
    hash = MixBits(hash, Bits(point.m_dValue));
    hash = MixBits(hash, Bits(point.m_dPercent));
  }
  return hash;
}

// Bit for bit, so that a shared table is exactly the one each would build
// (-0 and 0, or two NaNs, may not give the same table).
bool SameTableInputs(const CRisk& a, const CRisk& b) {
  if (a.m_nType != b.m_nType) return false;
  const DistributionInput x = MakeDistributionInput(a);
  const DistributionInput y = MakeDistributionInput(b);
  if (x.wholeUnits != y.wholeUnits || x.requestedBins != y.requestedBins ||
      Bits(x.enhancedLowerExtension) != Bits(y.enhancedLowerExtension) ||
      Bits(x.enhancedUpperExtension) != Bits(y.enhancedUpperExtension) || x.points.size() != y.points.size()) {
    return false;
  }
  for (std::size_t i = 0; i < x.params.size(); ++i) {
    if (Bits(x.params[i]) != Bits(y.params[i])) return false;
  }
  for (std::size_t i = 0; i < x.points.size(); ++i) {
    if (Bits(x.points[i].m_dValue) != Bits(y.points[i].m_dValue) ||
        Bits(x.points[i].m_dPercent) != Bits(y.points[i].m_dPercent)) {
      return false;
    }
  }
  return true;
}

}  // namespace prepared_inputs

void PreparedRiskInputs::Prepare(std::span<const CRisk* const> risks) {
  using namespace prepared_inputs;
  Release();
  const std::size_t count = risks.size();
  inputs_.resize(count);
  // Each input reads only its own risk (and the plan's calendars), so the
  // walks below run on several threads; only picking the first input of
  // each hash is in order.
  constexpr std::size_t kRisksPerRun = 2048;
  constexpr std::size_t kOwnTable = static_cast<std::size_t>(-1);
  // Whether each builds a table is noted here too: the walk in order then
  // reads no risk record (each a cache miss of its own).
  std::vector<std::uint64_t> hashes(count, 0);
  std::vector<std::uint8_t> buildsTable(count, 0);
  ForEachRunInParallel(count, kRisksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      if (!BuildsTable(risks[i])) continue;
      buildsTable[i] = 1;
      hashes[i] = TableInputHash(*risks[i]);
    }
  });
  // sharedWith[i]: the earlier position whose table input i may share, or
  // kOwnTable. A hash that two different inputs give leaves the later one
  // its own table.
  std::vector<std::size_t> sharedWith(count, kOwnTable);
  {
    std::unordered_map<std::uint64_t, std::size_t> firstOfHash;
    firstOfHash.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (buildsTable[i] == 0) continue;
      const auto [found, isNew] = firstOfHash.try_emplace(hashes[i], i);
      if (!isNew) sharedWith[i] = found->second;
    }
  }
  ForEachRunInParallel(count, kRisksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      if (sharedWith[i] != kOwnTable && !SameTableInputs(*risks[i], *risks[sharedWith[i]])) sharedWith[i] = kOwnTable;
      if (risks[i] != nullptr && sharedWith[i] == kOwnTable) inputs_[i].Prepare(*risks[i]);
    }
  });
  // On one thread: the shared tables' use counts would bounce between threads.
  for (std::size_t i = 0; i < count; ++i) {
    if (sharedWith[i] != kOwnTable) inputs_[i] = inputs_[sharedWith[i]];
  }
}

void PreparedRiskInputs::Release() { std::vector<PreparedRiskInput>().swap(inputs_); }

const PreparedRiskInput& PreparedRiskInputs::At(int position) const {
  static const PreparedRiskInput kNothingPrepared;
  if (position < 0 || static_cast<std::size_t>(position) >= inputs_.size()) return kNothingPrepared;
  return inputs_[static_cast<std::size_t>(position)];
}

}  // namespace quel
