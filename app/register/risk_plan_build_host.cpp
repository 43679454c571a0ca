/*
 * Passes the builder's requests on to the application and its list of open plans.
 */
#include "app/register/risk_plan_build_host.h"

#include "app/brenmo_app.h"
#include "app/plans/plan_document_list.h"

namespace quel {

CBrenmoDoc* AppRiskPlanBuildHost::OpenBuiltPlan(const std::filesystem::path& path) { return app_.OpenDocumentFile(path); }

std::vector<CBrenmoDoc*> AppRiskPlanBuildHost::OpenPlans() {
  std::vector<CBrenmoDoc*> plans;
  if (PlanDocumentList* list = app_.Plans())
    for (const auto& plan : list->Plans()) plans.push_back(plan.get());
  return plans;
}

void AppRiskPlanBuildHost::ClosePlanUnsaved(CBrenmoDoc& plan) {
  // The pointer is forgotten before the plan closes, so a later plan at the same address cannot
  // pass for a built one.
  built_.erase(&plan);
  if (PlanDocumentList* list = app_.Plans()) list->Close(plan);
}

}  // namespace quel
