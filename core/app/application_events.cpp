#include "core/app/application_events.h"

#include <algorithm>

namespace quel {

void ApplicationEventHub::Join(IApplicationEvents& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void ApplicationEventHub::Leave(IApplicationEvents& listener) {
  auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
  if (found == listeners_.end())
    return;
  if (depth_ > 0)
    *found = nullptr;  // a raise walks the list: keep the positions
  else
    listeners_.erase(found);
}

std::size_t ApplicationEventHub::ListenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const IApplicationEvents* l) { return l != nullptr; }));
}

bool ApplicationEventHub::HasRiskIterationListeners() const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [](const IApplicationEvents* l) { return l != nullptr && l->HearsRiskIterations(); });
}

bool ApplicationEventHub::HasRiskIterationListenersFor(const CBrenmoDoc* plan) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [plan](const IApplicationEvents* l) { return l != nullptr && l->HearsRiskIterationsOf(plan); });
}

template <typename Call>
void ApplicationEventHub::Raise(ApplicationEvent event, bool gated, Call call) {
  if (listeners_.empty() || (gated && !m_bStartupComplete))
    return;
  bool& raising = raising_[static_cast<std::size_t>(event)];
  if (raising)
    return;
  raising = true;
  ++depth_;
  // Listeners that join during the raise hear the next event, not this one.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (IApplicationEvents* listener = listeners_[i])
      call(*listener);
  }
  --depth_;
  raising = false;
  if (depth_ == 0)
    std::erase(listeners_, nullptr);
}

void ApplicationEventHub::FireAfterStart() {
  Raise(ApplicationEvent::AfterStart, false, [](IApplicationEvents& l) { l.AfterStart(); });
}
void ApplicationEventHub::FireBeforeClose(bool& cancel) {
  Raise(ApplicationEvent::BeforeClose, false, [&](IApplicationEvents& l) { l.BeforeClose(cancel); });
}
void ApplicationEventHub::FirePlanBeforeOpen(bool& cancel) {
  Raise(ApplicationEvent::PlanBeforeOpen, false, [&](IApplicationEvents& l) { l.PlanBeforeOpen(cancel); });
}
void ApplicationEventHub::FirePlanAfterCreate(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterCreate, false, [&](IApplicationEvents& l) { l.PlanAfterCreate(plan); });
}
void ApplicationEventHub::FirePlanAfterOpen(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterOpen, false, [&](IApplicationEvents& l) { l.PlanAfterOpen(plan); });
}
void ApplicationEventHub::FirePlanAfterSave(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterSave, false, [&](IApplicationEvents& l) { l.PlanAfterSave(plan); });
}
void ApplicationEventHub::FirePlanBeforeSave(CBrenmoDoc* plan, bool& cancel) {
  Raise(ApplicationEvent::PlanBeforeSave, false, [&](IApplicationEvents& l) { l.PlanBeforeSave(plan, cancel); });
}
void ApplicationEventHub::FirePlanAfterTimeAnalysis(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterTimeAnalysis, true, [&](IApplicationEvents& l) { l.PlanAfterTimeAnalysis(plan); });
}
void ApplicationEventHub::FirePlanBeforeTimeAnalysis(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanBeforeTimeAnalysis, true,
        [&](IApplicationEvents& l) { l.PlanBeforeTimeAnalysis(plan); });
}
void ApplicationEventHub::FirePlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) {
  Raise(ApplicationEvent::PlanAfterRiskIteration, true,
        [&](IApplicationEvents& l) { l.PlanAfterRiskIteration(plan, iteration); });
}
void ApplicationEventHub::FirePlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration) {
  Raise(ApplicationEvent::PlanBeforeRiskIteration, true,
        [&](IApplicationEvents& l) { l.PlanBeforeRiskIteration(plan, iteration); });
}
void ApplicationEventHub::FirePlanBeforeRiskAnalysis(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanBeforeRiskAnalysis, true,
        [&](IApplicationEvents& l) { l.PlanBeforeRiskAnalysis(plan); });
}
void ApplicationEventHub::FirePlanAfterRiskAnalysis(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterRiskAnalysis, true, [&](IApplicationEvents& l) { l.PlanAfterRiskAnalysis(plan); });
}
void ApplicationEventHub::FirePlanAfterPlanModify(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterPlanModify, true, [&](IApplicationEvents& l) { l.PlanAfterPlanModify(plan); });
}
void ApplicationEventHub::FireSelectedViewChange(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::SelectedViewChange, true, [&](IApplicationEvents& l) { l.SelectedViewChange(plan); });
}
void ApplicationEventHub::FireSelectedTaskChange(CBrenmoDoc* plan, int task) {
  Raise(ApplicationEvent::SelectedTaskChange, true, [&](IApplicationEvents& l) { l.SelectedTaskChange(plan, task); });
}
void ApplicationEventHub::FirePlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) {
  Raise(ApplicationEvent::PlanAfterBuildImpactedRiskPlan, false,
        [&](IApplicationEvents& l) { l.PlanAfterBuildImpactedRiskPlan(plan); });
}
void ApplicationEventHub::FirePlanBeforeClose(CBrenmoDoc* plan, bool& cancel) {
  Raise(ApplicationEvent::PlanBeforeClose, false,
        [&](IApplicationEvents& l) { l.PlanBeforeClose(plan, cancel); });
}

}  // namespace quel
