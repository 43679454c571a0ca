/*
 * Init stores the plan reference before building the wrapper from it, so both follow the same
 * plan; an unbound reference passes IsValid.
 */
#include "automation/binding/ghost_plan.h"

#include "automation/binding/plan_wrapper.h"

namespace quel {

CGhostPlan::CGhostPlan() = default;
CGhostPlan::~CGhostPlan() = default;

void CGhostPlan::Init(AutomationHost& host, PlanDocumentRef document) {
  document_ = std::move(document);
  wrapper_ = std::make_unique<CPlanWrapper>(host, document_);
}

bool CGhostPlan::IsValid() const { return !document_.IsBound() || document_.Get() != nullptr; }

}  // namespace quel
