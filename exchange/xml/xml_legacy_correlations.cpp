#include "exchange/xml/xml_legacy_correlations.h"

#include <algorithm>
#include <unordered_map>

#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

void SetUpLegacyCorrelations(PlanRiskList& risks) {
  // The first risk of each number.
  std::unordered_map<int, CRisk*> byNumber;
  for (int i = 0; i < risks.GetCount(); ++i) {
    CRisk* risk = risks.GetRisk(i);
    if (risk->m_nOwnIndex != -1) byNumber.try_emplace(risk->m_nOwnIndex, risk);
  }
  const auto find = [&](int number) {
    const auto found = byNumber.find(number);
    return found == byNumber.end() ? nullptr : found->second;
  };
  for (int i = 0; i < risks.GetCount(); ++i) {
    const CRisk& r = *risks.GetRisk(i);
    const int own = r.m_nOwnIndex;
    const int parent = r.m_nCorrelParent;
    if (own == -1 || parent < 0) continue;
    CRisk* p = find(own);
    CRisk* q = find(parent);
    if (p == nullptr || q == nullptr) continue;
    if (p->IsProbabilisticKind() || q->IsProbabilisticKind() || parent == own) return;
    // A chain of partners that leads back to the risk would correlate it
    // with itself; a chain that loops elsewhere is cut after as many steps
    // as there are risks.
    int steps = 0;
    for (const CRisk* walk = q; walk != nullptr && walk->m_nCorrelParent != -1;
         walk = find(walk->m_nCorrelParent)) {
      if (walk->m_nCorrelParent == own || ++steps > risks.GetCount()) return;
    }
    p->m_nCorrelParent = parent;
    p->m_dCorrelCoef = std::clamp(r.m_dCorrelCoef, -1.0, 1.0);
  }
}

}  // namespace quel
