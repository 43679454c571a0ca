/*
 * Copy assignment for both entry types takes over the plain values and empties the target's own
 * m_strClip, even on self-assignment.
 */
#include "risk/inputs/risk_parts.h"

namespace quel {

CRiskLinkExist& CRiskLinkExist::operator=(const CRiskLinkExist& other) {
  m_nTask = other.m_nTask;
  m_nLinkType = other.m_nLinkType;
  m_dProbability = other.m_dProbability;
  m_strClip.clear();
  return *this;
}

CRiskTaskExist& CRiskTaskExist::operator=(const CRiskTaskExist& other) {
  m_nTask = other.m_nTask;
  m_dProbability = other.m_dProbability;
  m_strClip.clear();
  return *this;
}

}  // namespace quel
