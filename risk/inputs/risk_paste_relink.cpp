/*
 * Reconnects pasted or copied risks with their correlation partners, parents and dependants.
 * Partners are found by key, parents and dependants by description, where the first risk with a
 * given description wins. The clipboard texts are used up on the way, so a second run does not
 * apply them again.
 */
#include "risk/inputs/risk_paste_relink.h"

#include <map>
#include <string>
#include <utility>

#include "core/text/tokens.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"

namespace quel {

namespace {

using DescriptionIndex = std::map<std::string, int>;

// The first position of each description in the list.
DescriptionIndex IndexDescriptions(const PlanRiskList& list) {
  DescriptionIndex index;
  for (int i = 0; i < list.GetCount(); ++i) index.emplace(GetDescription(*list.GetRisk(i)), i);
  return index;
}

int FirstWithDescription(const DescriptionIndex& index, const std::string& description) {
  const auto found = index.find(description);
  return found == index.end() ? -1 : found->second;
}

void RelinkCorrelations(CRisk& risk, PlanRiskList& list, const DescriptionIndex& descriptions) {
  // SetCorrelation receives the risk itself, so the loop runs over a copy that cannot change
  // beneath it.
  const CorrelationMap correlations = risk.m_mapCorrelations;
  for (const auto& [key, coefficient] : correlations) {
    CRisk* partner = list.GetRisk(list.FindRisk(key));
    if (partner != nullptr) SetCorrelation(*partner, risk, coefficient);
  }
  // The stored index is replaced by looking up the parent's description; when no risk matches, it
  // becomes -1.
  if (risk.m_nCorrelParent != -1 && !risk.m_strClipParent.empty()) {
    risk.m_nCorrelParent = FirstWithDescription(descriptions, risk.m_strClipParent);
    risk.m_strClipParent.clear();
  }
}

void RelinkDependants(CRisk& risk, PlanRiskList& list, const DescriptionIndex& descriptions) {
  const std::string text = std::move(risk.m_strClipDependants);
  // Emptied before the early returns, so text that turns out not to apply is dropped as well.
  risk.m_strClipDependants.clear();
  if (text.empty()) return;
  StringArray fields;
  SplitTokens(fields, text, U'\t');
  const std::string own = GetDescription(risk);
  // The first field must be the risk's own description; the fields after it name the dependants.
  if (fields.empty() || fields.front() != own) return;
  const int index = FirstWithDescription(descriptions, own);
  if (index < 0) return;
  for (std::size_t i = 1; i < fields.size(); ++i) {
    CRisk* dependant = list.GetRisk(FirstWithDescription(descriptions, fields[i]));
    // Skipping the risk itself keeps it from becoming its own parent.
    if (dependant != nullptr && dependant != &risk) dependant->m_nCorrelParent = index;
  }
}

}  // namespace

void RelinkCorrelationsAfterPaste(CRisk& risk, PlanRiskList& list) {
  RelinkCorrelations(risk, list, IndexDescriptions(list));
}

void RelinkDependantsAfterPaste(CRisk& risk, PlanRiskList& list) {
  RelinkDependants(risk, list, IndexDescriptions(list));
}

void RelinkCopiedRisks(PlanRiskList& list) {
  const DescriptionIndex descriptions = IndexDescriptions(list);
  for (int i = 0; i < list.GetCount(); ++i) {
    CRisk& risk = *list.GetRisk(i);
    RelinkCorrelations(risk, list, descriptions);
    RelinkDependants(risk, list, descriptions);
  }
  // Runs last, once the loop has rewritten the parent indexes.
  list.RepairSameAsParents();
}

}  // namespace quel
