// A risk input during a run: its table and the lookup of its value.
#include <cstddef>

#include "risk/engine/risk.h"
#include "risk/engine/risk_plan.h"

namespace quel {

namespace {

constexpr double kTrigenTolerance = 0.01;

}  // namespace

DistributionInput CRisk::MakeDistributionInput() const {
  DistributionInput input;
  input.params = m_dParam;
  input.points = m_lstPoints;
  // Only durations are handled in whole units; the other kinds keep fractional values.
  input.wholeUnits = m_nKind == kRiskKindDuration;
  input.requestedBins = m_nNumHitsBins;
  if (m_pDoc) {
    const RiskProfileValues& profile = m_pDoc->GetRiskProfileValues();
    // The profile holds percentages, so 25 becomes 0.25. Without a document both extensions keep
    // the defaults of DistributionInput.
    input.enhancedLowerExtension = profile.enhanced1 / 100.0;
    input.enhancedUpperExtension = profile.enhanced2 / 100.0;
  }
  return input;
}

void CRisk::PrepareRun() {
  if (!m_bRiskOn) return;
  // The range test depends on the numeric order of the kind constants: a kind numbered between
  // these two gets a table as well.
  if (m_nKind >= kRiskKindDuration && m_nKind <= kRiskKindSubResource) {
    BuildSamplingTable();
  } else if (m_nKind == kRiskKindCalendar && m_pDoc) {
    // A failed copy leaves a default bitmap, so the calendar of an earlier run cannot linger here.
    if (!m_pDoc->CopyCalendarBitmap(m_nCalendarIndex, m_calendarCopy)) m_calendarCopy = CalendarBitmap();
  }
}

void CRisk::FreeRunData() { ClearSamplingState(); }

double CRisk::ValueOfSample(int iteration, double sample) const {
  // An iteration outside the pre-drawn list falls back to the passed sample; either number goes
  // through the same inverse lookup.
  if (m_bPreDrawn && iteration >= 0 && static_cast<std::size_t>(iteration) < m_vecPreDrawn.size()) {
    return InverseLookup(m_vecPreDrawn[static_cast<std::size_t>(iteration)]);
  }
  return InverseLookup(sample);
}

double CRisk::InverseLookup(double u) const {
  switch (m_nType) {
    case kRiskTypeUniform: {
      const double min = Param(kRiskParamMin);
      // A duration's range is one unit wider: with 5 to 10 and u = 0.5 the result is 8, where
      // another kind gets 7.5.
      const double max = Param(kRiskParamMax) + (m_nKind == kRiskKindDuration ? 1.0 : 0.0);
      return min + u * (max - min);
    }
    // Discrete values come straight from the points; only the width is taken from the table, so
    // BuildSamplingTable must have set it.
    case kRiskTypeDiscrete: return DiscreteLookup(m_lstPoints, m_table.width, u);
    default:
      if (m_nType < 0 || m_nType >= kRiskTypeCount) return 0.0;
      return m_table.Lookup(u);
  }
}

bool CRisk::BuildSamplingTable() {
  const DistributionInput input = MakeDistributionInput();
  switch (m_nType) {
    case kRiskTypeTriangle:
      return BuildTriangleTable(Param(kRiskParamMin), Param(kRiskParamMostLikely), Param(kRiskParamMax),
                                input.wholeUnits, input.requestedBins, m_table);
    // InverseLookup works uniform values out from the parameters, so there is no table to build.
    case kRiskTypeUniform: return true;
    case kRiskTypeNormal: return BuildNormalTable(input, m_table);
    // Beta-PERT is the modified form with its shape fixed at 4.
    case kRiskTypeBetaPert: return BuildBetaPertTable(input, 4.0, m_table);
    case kRiskTypeModifiedBetaPert: return BuildBetaPertTable(input, Param(kRiskParamShape), m_table);
    case kRiskTypeGeneral: return BuildGeneralTable(input, m_table);
    case kRiskTypeTrigen:
      // This has to run first, because it writes the two plot bounds that serve as the triangle's
      // ends.
      SolveTrigen(kTrigenTolerance);
      return BuildTriangleTable(m_dPlotMin, Param(kRiskParamMostLikely), m_dPlotMax, input.wholeUnits,
                                input.requestedBins, m_table);
    case kRiskTypeLognormal: return BuildLognormalTable(false);
    case kRiskTypeCumulative: return BuildCumulativeTable(input, m_table);
    case kRiskTypeDiscrete:
      m_table.Clear();
      m_table.width = DiscreteWidth(m_lstPoints);
      return true;
    case kRiskTypeEnhanced: return BuildEnhancedTable(input, m_table);
    default: m_table.Clear(); return false;
  }
}

bool CRisk::SolveTrigen(double tolerance) {
  const DistributionRange range = SolveTrigenRange(MakeDistributionInput(), tolerance);
  m_dPlotMin = range.low;
  m_dPlotMax = range.high;
  return range.solved;
}

// With rangeOnly the plot bounds are refreshed and m_table is left alone. In both modes a failure
// returns before the bounds are touched.
bool CRisk::BuildLognormalTable(bool rangeOnly) {
  const DistributionInput input = MakeDistributionInput();
  if (rangeOnly) {
    const DistributionRange range = LognormalRange(input, false);
    if (!range.solved) return false;
    m_dPlotMin = range.low;
    m_dPlotMax = range.high;
    return true;
  }
  DistributionRange range;
  // The qualifier is needed: inside this member the plain name would find the member itself, not
  // the free function.
  if (!quel::BuildLognormalTable(input, m_table, range)) return false;
  m_dPlotMin = range.low;
  m_dPlotMax = range.high;
  return true;
}

}  // namespace quel
