#include "risk/correlation/correlation_pairs.h"

#include <algorithm>

namespace quel {

void SetCorrelation(CRisk& risk, CRisk& other, double r) {
  const double clamped = std::clamp(r, -1.0, 1.0);
  risk.m_mapCorrelations[other.m_strKey] = clamped;
  other.m_mapCorrelations[risk.m_strKey] = clamped;
}

bool GetCorrelation(const CRisk& risk, const CRisk& other, double& r) {
  r = 0.0;
  const auto found = risk.m_mapCorrelations.find(other.m_strKey);
  if (found == risk.m_mapCorrelations.end()) return false;
  r = found->second;
  return true;
}

}  // namespace quel
