#pragma once
// The one listener of the application's event hub for all live Application
// objects: it joins the hub while any of them has a sink and passes each
// event to them in the order they were created (whatever order their sinks
// were advised in), each Cancel flag through all of them in turn. It also
// tells whether an event is being passed on, so that a sink's Close waits
// until the event that called it has ended.
#include <vector>

#include "core/app/application_events.h"

namespace quel {

class AutomationHost;
class CCOMApplication;

class ApplicationEventRelay final : public IApplicationEvents {
 public:
  explicit ApplicationEventRelay(AutomationHost& host) : host_(host) {}
  ~ApplicationEventRelay() override;

  // At an object's creation and destruction.
  void Add(CCOMApplication& application);
  void Remove(CCOMApplication& application);
  // After an object's sinks changed: joins or leaves the hub.
  void FollowConnections();
  bool IsPassingEvent() const { return depth_ > 0; }

  bool HearsRiskIterations() const override;
  bool HearsRiskIterationsOf(const CBrenmoDoc* plan) const override;
  void AfterStart() override;
  void BeforeClose(bool& cancel) override;
  void PlanBeforeOpen(bool& cancel) override;
  void PlanAfterCreate(CBrenmoDoc* plan) override;
  void PlanAfterOpen(CBrenmoDoc* plan) override;
  void PlanAfterSave(CBrenmoDoc* plan) override;
  void PlanBeforeSave(CBrenmoDoc* plan, bool& cancel) override;
  void PlanAfterTimeAnalysis(CBrenmoDoc* plan) override;
  void PlanBeforeTimeAnalysis(CBrenmoDoc* plan) override;
  void PlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) override;
  void PlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration) override;
  void PlanBeforeRiskAnalysis(CBrenmoDoc* plan) override;
  void PlanAfterRiskAnalysis(CBrenmoDoc* plan) override;
  void PlanAfterPlanModify(CBrenmoDoc* plan) override;
  void SelectedViewChange(CBrenmoDoc* plan) override;
  void SelectedTaskChange(CBrenmoDoc* plan, int task) override;
  void PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) override;
  void PlanBeforeClose(CBrenmoDoc* plan, bool& cancel) override;

 private:
  // Calls `raise` on every object with a sink, oldest first; an object that
  // goes away meanwhile is passed over.
  template <typename Raise>
  void Pass(Raise raise);

  AutomationHost& host_;
  // In creation order; null where an object went away during an event.
  std::vector<CCOMApplication*> applications_;
  bool joined_ = false;
  int depth_ = 0;
};

}  // namespace quel
