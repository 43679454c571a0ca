#pragma once
// What the plan-level risk objects share: each is its own plan handle with
// its own plan wrapper, is refused while a modal form shows (and, for the
// members marked so, while the plan's risk analysis runs), is valid while
// its plan is open, and reports a wrapper refusal as its own error.
#include "automation/automation_host.h"
#include "automation/binding/ghost_plan.h"
#include "automation/binding/plan_wrapper.h"
#include "platform/automation/error_record.h"

namespace quel {

// The plan is running its risk analysis (false once it closed).
bool IsPlanRiskRunning(const CGhostPlan& ghost);

template <typename Stub>
class RiskPlanObject : public Stub, public CGhostPlan {
 protected:
  RiskPlanObject(AutomationHost& host, PlanDocumentRef document) : m_host(host) { Init(host, std::move(document)); }

  bool IsModalFormShowing() const override { return m_host.IsModalFormShowing(); }
  bool IsRiskRunning() const override { return IsPlanRiskRunning(*this); }
  bool IsObjectValid() const override { return GetDocument() != nullptr; }

  CPlanWrapper& Wrapper() const { return *GetWrapper(); }
  // S_OK, or the wrapper's refusal as this object's error.
  HRESULT Answer(bool done) {
    if (done) return S_OK;
    return ReportObjectError(this->Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
  }

  AutomationHost& m_host;
};

}  // namespace quel
