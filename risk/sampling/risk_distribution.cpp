/*
 * Turns a risk record into the input the table builders read, and solves Trigen and Lognormal
 * ranges from that input without building a table.
 */
#include "risk/sampling/risk_distribution.h"

#include "risk/risk.h"
#include "risk/risk_plan.h"

namespace quel {

DistributionInput MakeDistributionInput(const CRisk& risk) {
  DistributionInput input;
  input.params = risk.m_dParam;
  input.points = risk.m_lstPoints;
  input.wholeUnits = risk.m_nKind == kRiskKindDuration;
  input.requestedBins = risk.m_nNumHitsBins;
  if (risk.m_pDoc) {
    const RiskProfileValues& profile = risk.m_pDoc->GetRiskProfileValues();
    // Stored as percent, used as a fraction: 5 becomes 0.05.
    input.enhancedLowerExtension = profile.enhanced1 / 100.0;
    input.enhancedUpperExtension = profile.enhanced2 / 100.0;
  }
  return input;
}

DistributionRange DerivedRange(const CRisk& risk) {
  switch (risk.m_nType) {
    case kRiskTypeTrigen: return SolveTrigenRange(MakeDistributionInput(risk), kTrigenTolerance);
    // With false, duration ends are truncated, not widened as for the table: 0.4 .. 9.2 gives 0 ..
    // 9 here, 1 .. 10 there.
    case kRiskTypeLognormal: return LognormalRange(MakeDistributionInput(risk), false);
    default: return {};
  }
}

}  // namespace quel
