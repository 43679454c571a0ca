// "Same as" chains of existence risks, and the pending correlations of
// older plan files, which share the same parent fields.
#include <cstddef>
#include <vector>

#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

// If risk 0 has parent 1 and risk 1 has parent 2, all of them existence risks and switched on, the
// depths are 2, 1 and 0 and the result is 2. Only the parents' switches are tested, not that of
// the risk the walk starts from.
int PlanRiskList::ComputeSameAsDepths() {
  const int count = GetCount();
  depths_.assign(risks_.size(), 0);
  greatestDepth_ = 0;
  for (int q = 0; q < count; ++q) {
    risks_[static_cast<std::size_t>(q)]->m_nOwnIndex = q;
    const CRisk* r = risks_[static_cast<std::size_t>(q)].get();
    int depth = 0;
    // A chain closed on itself (a damaged file) would never end: no walk
    // takes more steps than there are risks.
    for (int steps = 0; steps < count && r->m_nCorrelParent != -1 && r->m_nKind == kRiskKindExistence; ++steps) {
      r = GetRisk(r->m_nCorrelParent);
      // A parent that is missing or switched off ends the walk and is not counted.
      if (r == nullptr || !r->m_bRiskOn) break;
      ++depth;
    }
    depths_[static_cast<std::size_t>(q)] = depth;
    if (depth > greatestDepth_) greatestDepth_ = depth;
  }
  return greatestDepth_;
}

int PlanRiskList::GetSameAsDepth(int index) const {
  return index < 0 || static_cast<std::size_t>(index) >= depths_.size() ? 0 : depths_[static_cast<std::size_t>(index)];
}

// Follows parents whatever their kind or switch, unlike the depth walk. The step limit ends a walk
// caught in a loop that does not contain the sought risk, and the answer is then false.
bool PlanRiskList::IsInSameAsChain(int start, int sought) const {
  const CRisk* current = GetRisk(start);
  int index = start;
  for (int steps = 0; current != nullptr && steps <= GetCount(); ++steps) {
    if (index == sought) return true;
    index = current->m_nCorrelParent;
    if (index == -1) return false;
    current = GetRisk(index);
  }
  return false;
}

bool PlanRiskList::SetSameAsParent(int index, int parent) {
  CRisk* risk = GetRisk(index);
  if (risk == nullptr) return false;
  // If risk 1 already has parent 0, giving risk 0 the parent 1 is refused, because the walk from 1
  // arrives at 0. A risk is refused as its own parent too, since the start counts.
  if (parent != -1 && (GetRisk(parent) == nullptr || IsInSameAsChain(parent, index))) return false;
  risk->m_nCorrelParent = parent;
  return true;
}

int PlanRiskList::RepairSameAsParents() {
  int cleared = 0;
  for (const auto& risk : risks_) {
    if (risk->m_nCorrelParent != -1 && GetRisk(risk->m_nCorrelParent) == nullptr) {
      risk->m_nCorrelParent = -1;
      ++cleared;
    }
  }
  for (int i = 0; i < GetCount(); ++i) {
    CRisk& risk = *risks_[static_cast<std::size_t>(i)];
    // Clearing one parent opens the loop for the rest: with 0 and 1 naming each other, 0 loses its
    // parent, then the walk for 1 ends at 0, so 1 keeps its own and one is counted.
    if (risk.m_nKind == kRiskKindExistence && risk.m_nCorrelParent != -1 && IsInSameAsChain(risk.m_nCorrelParent, i)) {
      risk.m_nCorrelParent = -1;
      ++cleared;
    }
  }
  return cleared;
}

void PlanRiskList::ApplyPendingCorrelations() {
  for (int i = 0; i < GetCount(); ++i) {
    CRisk& risk = *risks_[static_cast<std::size_t>(i)];
    // From kind 5 on the parent field is not a pending correlation and must survive.
    if (risk.m_nCorrelParent == -1 || risk.m_nKind >= 5) continue;
    CRisk* partner = GetRisk(risk.m_nCorrelParent);
    if (partner != nullptr && partner != &risk) SetCorrelation(risk, *partner, risk.m_dCorrelCoef);
    // Cleared even when no pair was made, and only after the coefficient was passed on, so a
    // second run finds nothing to apply.
    risk.m_nCorrelParent = -1;
    risk.m_dCorrelCoef = 0.0;
  }
}

}  // namespace quel
