// Adding and removing the active risk's impacts in one or both risk plans.
#include <algorithm>

#include "document/brenmo_doc.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/risk_pid.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

bool ImpactsTask(const RiskAssessment& assessment, std::string_view taskId) {
  return std::any_of(assessment.TaskImpacts.begin(), assessment.TaskImpacts.end(),
                     [taskId](const CRiskImpact& impact) { return impact.TaskID == taskId; });
}

}  // namespace

// Copies the impact into the active risk's current plan, and into the other plan when impacts are
// linked. The current plan is not searched for the task here; AddImpactOnTask does that before it
// calls.
bool CRiskRegisterQnt::AddImpact(const CRiskImpact& impact) {
  CQualitativeRisk* risk = m_pActiveRisk;
  if (risk == nullptr) return false;
  const int plan = m_nActivePlan;
  std::vector<CRiskImpact>& own = risk->Assessment(plan).TaskImpacts;
  own.push_back(impact);
  // The owner must be set before RecalcImpact, which leaves an impact without one unchanged.
  own.back().SetOwner(risk);
  // A new impact waits for its first calculation.
  own.back().NotQuantified = true;
  // A count of 1 gives the full, unshared range. RecalcRiskImpacts below goes over the impacts
  // again with the real counts, once both lists are complete.
  RecalcImpact(own.back(), plan, 1);
  if (dlg_.m_Options.LinkImpacts) {
    for (int other = 0; other < std::min(m_nRiskPlans, 2); ++other) {
      if (other == plan) continue;
      RiskAssessment& linked = risk->Assessment(other);
      // A task already impacted there keeps its one impact.
      if (ImpactsTask(linked, impact.TaskID)) continue;
      linked.TaskImpacts.push_back(own.back());
      linked.TaskImpacts.back().SetOwner(risk);
      linked.TaskImpacts.back().NotQuantified = own.back().NotQuantified;
      RecalcImpact(linked.TaskImpacts.back(), other, 1);
    }
  }
  RecalcRiskImpacts(risk);
  return true;
}

bool CRiskRegisterQnt::AddImpactOnTask(const std::string& taskId) {
  if (m_pActiveRisk == nullptr || ImpactsTask(m_pActiveRisk->Assessment(m_nActivePlan), taskId)) return false;
  CBrenmoDoc& document = *dlg_.m_pDoc;
  const int index = FindRegisterTask(document, taskId);
  if (index < 0) return false;
  return AddImpact(CRiskImpact(m_pActiveRisk, *document.GetTask(index), dlg_.m_Options.DefaultShape));
}

// The risk ID is not used: the impact is taken from the active risk.
bool CRiskRegisterQnt::RemoveImpact(std::string_view /*riskId*/, std::string_view taskId) {
  CQualitativeRisk* risk = m_pActiveRisk;
  if (risk == nullptr) return false;
  bool removed = false;
  const auto removeFrom = [&](int plan) {
    std::vector<CRiskImpact>& impacts = risk->Assessment(plan).TaskImpacts;
    const auto found = std::find_if(impacts.begin(), impacts.end(),
                                    [taskId](const CRiskImpact& impact) { return impact.TaskID == taskId; });
    // A plan without the task is left alone, and removed stays true if the other plan had it.
    if (found == impacts.end()) return;
    impacts.erase(found);
    removed = true;
  };
  removeFrom(m_nActivePlan);
  if (dlg_.m_Options.LinkImpacts) {
    for (int other = 0; other < std::min(m_nRiskPlans, 2); ++other)
      if (other != m_nActivePlan) removeFrom(other);
  }
  // With costs spread, fewer impacts mean larger shares: a cost of 90 is 30 each over 3 tasks and
  // 45 each over 2.
  RecalcAllImpacts();
  // The grids' rows name impacts by position: fill them again.
  if (removed) {
    RefreshRiskImpacts();
    RefreshTaskImpacts();
  }
  return removed;
}

}  // namespace quel
