#include "automation/plans/plan_event_relay.h"

#include "automation/automation_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"

namespace quel {

namespace {

CCOMPlan* PlanObjectIfMade(const CBrenmoDoc* plan) {
  const PlanAutomationLink* link = plan ? PlanAutomationLink::Find(*plan) : nullptr;
  return link ? link->PlanObjectIfMade() : nullptr;
}

}  // namespace

PlanEventRelay::PlanEventRelay(AutomationHost& host) : host_(host) { host_.EventHub().Join(*this); }

PlanEventRelay::~PlanEventRelay() { host_.EventHub().Leave(*this); }

bool PlanEventRelay::HearsRiskIterations() const { return CCOMPlan::AnyHearsRiskIterations(); }

void PlanEventRelay::PlanAfterCreate(CBrenmoDoc* plan) {
  if (plan) PlanAutomationLink::Of(host_, *plan);
}

void PlanEventRelay::PlanAfterOpen(CBrenmoDoc* plan) {
  if (!plan) return;
  PlanAutomationLink::Of(host_, *plan);
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseAfterOpen();
}

void PlanEventRelay::PlanAfterTimeAnalysis(CBrenmoDoc* plan) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseAfterTimeAnalysis();
}

void PlanEventRelay::PlanBeforeTimeAnalysis(CBrenmoDoc* plan) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseBeforeTimeAnalysis();
}

void PlanEventRelay::PlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseAfterRiskIteration(iteration);
}

void PlanEventRelay::PlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseBeforeRiskIteration(iteration);
}

void PlanEventRelay::PlanBeforeRiskAnalysis(CBrenmoDoc* plan) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseBeforeRiskAnalysis();
}

void PlanEventRelay::PlanAfterRiskAnalysis(CBrenmoDoc* plan) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseAfterRiskAnalysis();
}

void PlanEventRelay::PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) {
  if (CCOMPlan* object = PlanObjectIfMade(plan)) object->RaiseAfterBuildImpactedRiskPlan();
}

}  // namespace quel
