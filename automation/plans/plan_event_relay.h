#pragma once
// The plan events whose source raises only the application's event (the
// risk run, the register's build, the program's open of a plan, and the
// time analysis through the plan's link): the relay listens on the event
// hub ahead of every Application object and raises the plan's own event on
// that plan's Plan object first. A plan whose Plan object was never made has
// no sinks, so the relay then does nothing; the plan the program opens or
// creates gets its automation link here.
#include "core/app/application_events.h"

namespace quel {

class AutomationHost;

class PlanEventRelay final : public IApplicationEvents {
 public:
  // Joins the host's event hub; leaves it when destroyed.
  explicit PlanEventRelay(AutomationHost& host);
  ~PlanEventRelay() override;
  PlanEventRelay(const PlanEventRelay&) = delete;
  PlanEventRelay& operator=(const PlanEventRelay&) = delete;

  bool HearsRiskIterations() const override;
  void PlanAfterCreate(CBrenmoDoc* plan) override;
  void PlanAfterOpen(CBrenmoDoc* plan) override;
  void PlanAfterTimeAnalysis(CBrenmoDoc* plan) override;
  void PlanBeforeTimeAnalysis(CBrenmoDoc* plan) override;
  void PlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) override;
  void PlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration) override;
  void PlanBeforeRiskAnalysis(CBrenmoDoc* plan) override;
  void PlanAfterRiskAnalysis(CBrenmoDoc* plan) override;
  void PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) override;

 private:
  AutomationHost& host_;
};

}  // namespace quel
