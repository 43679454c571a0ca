/*
 * Creates and copies risk records, maps register codes to distribution types and works out
 * existence percentages. A record reaches its plan through m_pDoc and other risks by their index
 * in that plan, so such lookups handle a null plan and indexes out of range. Both copy operations
 * share CopyFrom, which leaves the owner handle alone; only the copy constructor then binds one.
 */
#include "risk/risk.h"

#include "core/guid.h"
#include "risk/risk_plan.h"

namespace quel {

namespace {

std::array<double, kRiskParamCount> DefaultParameters() {
  std::array<double, kRiskParamCount> params{};
  params[kRiskParamShape] = 4.0;
  params[kRiskParamStdDeviation] = 1.0;
  params[kRiskParamLowerPcent] = 10.0;
  params[kRiskParamUpperPcent] = 90.0;
  params[kRiskParamMostLikelyPcent] = 60.0;
  return params;
}

// Only the first entry counts; an empty list means the task certainly exists.
double OwnExistence(const CRisk& risk) {
  return risk.m_lstTaskExist.empty() ? 100.0 : risk.m_lstTaskExist.front().m_dProbability;
}

}  // namespace

CRisk::CRisk(IRiskPlan* document, int kind, int type)
    : m_pDoc(document), m_strKey(NewGuidText()), m_bRiskOn(1), m_dParam(DefaultParameters()), m_nType(type),
      m_nKind(kind) {
  RiskProfileValues defaults;
  m_nNumHitsBins = (document ? document->GetRiskProfileValues() : defaults).numHitsBins;
}

CRisk::CRisk() : m_strKey(NewGuidText()) { m_dParam[kRiskParamStdDeviation] = 1.0; }

// The handle is made last because it is derived from the fields just copied. Without a plan it
// stays unbound.
CRisk::CRisk(const CRisk& other) {
  CopyFrom(other);
  if (m_pDoc) m_owner = m_pDoc->MakeOwnerHandle(*this);
}

CRisk& CRisk::operator=(const CRisk& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

// Copies field by field, so a new member has to be added here or copies lose it. The key is copied
// too, leaving both records under one key.
void CRisk::CopyFrom(const CRisk& other) {
  m_pDoc = other.m_pDoc;
  m_bRiskOn = other.m_bRiskOn;
  m_nCorrelParent = other.m_nCorrelParent;
  m_nTaskIndex = other.m_nTaskIndex;
  m_nType = other.m_nType;
  m_nKind = other.m_nKind;
  m_strNotes = other.m_strNotes;
  m_strKey = other.m_strKey;
  m_dCorrelCoef = other.m_dCorrelCoef;
  m_mapCorrelations = other.m_mapCorrelations;
  m_dParam = other.m_dParam;
  m_nProbabilityType = other.m_nProbabilityType;
  m_nNumHitsBins = other.m_nNumHitsBins;
  m_nCalendarIndex = other.m_nCalendarIndex;
  m_nAssignmentIndex = other.m_nAssignmentIndex;
  m_nResourceIndex = other.m_nResourceIndex;
  m_nSubResourceIndex = other.m_nSubResourceIndex;
  m_nOwnIndex = other.m_nOwnIndex;
  m_strClipParent = other.m_strClipParent;
  m_strClipDependants = other.m_strClipDependants;
  // Pre-drawn numbers are not copied: a copy draws its own.
  m_bPreDrawn = false;
  m_vecPreDrawn.clear();
  // New entries (the entries' own copies leave their clipboard texts out).
  m_lstPoints = other.m_lstPoints;
  m_lstLinkExist = other.m_lstLinkExist;
  m_lstTaskExist = other.m_lstTaskExist;
  m_lstCalendar = other.m_lstCalendar;
}

// Correlations, parameters and pre-drawn numbers are kept.
void CRisk::DeleteParts() {
  m_lstPoints.clear();
  m_lstLinkExist.clear();
  m_lstTaskExist.clear();
  m_lstCalendar.clear();
}

bool CRisk::SetTypeFromRegisterCode(int code) {
  switch (code) {
    case 0: m_nType = kRiskTypeNormal; return true;
    case 1: m_nType = kRiskTypeTriangle; return true;
    case 2: m_nType = kRiskTypeBetaPert; return true;
    case 3: m_nType = kRiskTypeUniform; return true;
    case 4: m_nType = kRiskTypeDiscrete; return true;
    default: return false;
  }
}

double CRisk::GetExistenceProbability() const {
  if (m_pDoc == nullptr || m_nCorrelParent < 0) return OwnExistence(*this);
  const int count = m_pDoc->GetRiskCount();
  if (m_nCorrelParent >= count) return OwnExistence(*this);
  const CRisk* root = m_pDoc->GetRisk(m_nCorrelParent);
  // Only the direct parent must be an existence risk with a task; risks further up are followed
  // without this test.
  if (root == nullptr || root->m_nKind != kRiskKindExistence || root->m_nTaskIndex < 0) return OwnExistence(*this);
  // If this risk points to 1, 1 to 2 and 2 has parent -1, one step reaches 2 and its percentage is
  // returned. A broken index ends the walk at the last risk found.
  for (int steps = 0; steps < count && root->m_nCorrelParent != -1; ++steps) {
    const int parent = root->m_nCorrelParent;
    const CRisk* next = parent >= 0 && parent < count ? m_pDoc->GetRisk(parent) : nullptr;
    if (next == nullptr) break;
    root = next;
  }
  return OwnExistence(*root);
}

bool CRisk::HasMostLikely() const {
  switch (m_nType) {
    case kRiskTypeNormal:
    case kRiskTypeGeneral:
    case kRiskTypeLognormal:
    case kRiskTypeCumulative:
    case kRiskTypeDiscrete: return false;
    default: return true;
  }
}

}  // namespace quel
