// A run's risk inputs: their tables, calendar copies and the lookup of their values.
#include "risk/sampling/prepared_risk_inputs.h"

#include <cstddef>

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
    if (!risk.m_pDoc->CopyCalendarBitmap(risk.m_nCalendarIndex, calendarCopy_)) calendarCopy_ = CalendarBitmap();
  }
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
    case kRiskTypeDiscrete: return DiscreteLookup(risk.m_lstPoints, table_.width, u);
    default:
      if (risk.m_nType < 0 || risk.m_nType >= kRiskTypeCount) return 0.0;
      return table_.Lookup(u);
  }
}

bool PreparedRiskInput::BuildSamplingTable(const CRisk& risk) {
  const DistributionInput input = MakeDistributionInput(risk);
  switch (risk.m_nType) {
    case kRiskTypeTriangle:
      return BuildTriangleTable(risk.Param(kRiskParamMin), risk.Param(kRiskParamMostLikely),
                                risk.Param(kRiskParamMax), input.wholeUnits, input.requestedBins, table_);
    case kRiskTypeUniform: return true;
    case kRiskTypeNormal: return BuildNormalTable(input, table_);
    case kRiskTypeBetaPert: return BuildBetaPertTable(input, 4.0, table_);
    case kRiskTypeModifiedBetaPert: return BuildBetaPertTable(input, risk.Param(kRiskParamShape), table_);
    case kRiskTypeGeneral: return BuildGeneralTable(input, table_);
    case kRiskTypeTrigen:
      SolveTrigen(risk, kTrigenTolerance);
      return BuildTriangleTable(derivedMinimum_, risk.Param(kRiskParamMostLikely), derivedMaximum_,
                                input.wholeUnits, input.requestedBins, table_);
    case kRiskTypeLognormal: return BuildLognormalTable(risk, false);
    case kRiskTypeCumulative: return BuildCumulativeTable(input, table_);
    case kRiskTypeDiscrete:
      table_.Clear();
      table_.width = DiscreteWidth(risk.m_lstPoints);
      return true;
    case kRiskTypeEnhanced: return BuildEnhancedTable(input, table_);
    default: table_.Clear(); return false;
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
  DistributionRange range;
  if (!quel::BuildLognormalTable(input, table_, range)) return false;
  derivedMinimum_ = range.low;
  derivedMaximum_ = range.high;
  return true;
}

void PreparedRiskInputs::Prepare(std::span<const CRisk* const> risks) {
  Release();
  inputs_.resize(risks.size());
  // Each input's table reads only its own risk (and the plan's calendars):
  // a large plan's are built on several threads.
  constexpr std::size_t kRisksPerRun = 2048;
  ForEachRunInParallel(risks.size(), kRisksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      if (risks[i] != nullptr) inputs_[i].Prepare(*risks[i]);
    }
  });
}

void PreparedRiskInputs::Release() { std::vector<PreparedRiskInput>().swap(inputs_); }

const PreparedRiskInput& PreparedRiskInputs::At(int position) const {
  static const PreparedRiskInput kNothingPrepared;
  if (position < 0 || static_cast<std::size_t>(position) >= inputs_.size()) return kNothingPrepared;
  return inputs_[static_cast<std::size_t>(position)];
}

}  // namespace quel
