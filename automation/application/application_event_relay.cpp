/*
 * Fans each event out to the live Application objects. Every event method hands Pass a lambda that
 * raises the matching event on one object, and Pass walks the list by position. The nesting count
 * kept by Pass decides how Remove takes an object out, when empty slots are swept and when the
 * host hears that events have ended. Objects may therefore come, go or change their sinks while a
 * walk is under way.
 */
#include "automation/application/application_event_relay.h"

#include <algorithm>

#include "automation/application/ccom_application.h"
#include "automation/automation_host.h"

namespace quel {

// The hub must not keep a listener that is gone, so a join still open is undone here; the host has
// to outlive the relay.
ApplicationEventRelay::~ApplicationEventRelay() {
  if (joined_) host_.EventHub().Leave(*this);
}

void ApplicationEventRelay::Add(CCOMApplication& application) { applications_.push_back(&application); }

void ApplicationEventRelay::Remove(CCOMApplication& application) {
  const auto found = std::find(applications_.begin(), applications_.end(), &application);
  if (found == applications_.end()) return;
  // With objects A, B and C and the walk at B, erasing A would move C to position 1, already
  // visited, and the walk would then read position 2 past the end.
  if (depth_ > 0)
    *found = nullptr;  // an event walks the list: keep the positions
  else
    applications_.erase(found);
  FollowConnections();
}

void ApplicationEventRelay::FollowConnections() {
  const bool wanted = std::any_of(applications_.begin(), applications_.end(), [](const CCOMApplication* application) {
    return application && application->HasSinks();
  });
  // joined_ mirrors the hub, so repeated calls with an unchanged answer neither join nor leave
  // twice.
  if (wanted && !joined_) host_.EventHub().Join(*this);
  if (!wanted && joined_) host_.EventHub().Leave(*this);
  joined_ = wanted;
}

template <typename Raise>
void ApplicationEventRelay::Pass(Raise raise) {
  ++depth_;
  // Objects created during the event hear the next one.
  const std::size_t count = applications_.size();
  // Positions stay usable when a sink creates an object and the vector reallocates; iterators
  // would not.
  for (std::size_t i = 0; i < count; ++i) {
    CCOMApplication* application = applications_[i];
    if (!application || !application->HasSinks()) continue;
    // A sink may let go of the object's last other reference during the call. This one delays the
    // destructor to the end of the loop step, where depth_ is still above zero and Remove only
    // empties the slot.
    Ref<CCOMApplication> keepAlive(application);
    raise(*application);
  }
  // An event raised from inside a sink ends here with depth_ still positive: the outer walk needs
  // its positions, so only the outermost one sweeps and tells the host.
  if (--depth_ > 0) return;
  applications_.erase(std::remove(applications_.begin(), applications_.end(), nullptr), applications_.end());
  host_.EventsEnded();
}

bool ApplicationEventRelay::HearsRiskIterations() const {
  return std::any_of(applications_.begin(), applications_.end(), [](const CCOMApplication* application) {
    return application && application->HearsRiskIterations();
  });
}

bool ApplicationEventRelay::HearsRiskIterationsOf(const CBrenmoDoc* plan) const {
  return std::any_of(applications_.begin(), applications_.end(), [plan](const CCOMApplication* application) {
    return application && application->HearsRiskIterationsOf(plan);
  });
}

void ApplicationEventRelay::AfterStart() {
  Pass([](CCOMApplication& a) { a.RaiseAfterStart(); });
}
// No object is skipped once cancel is set: each gets the value the one before left, and the last
// value written goes back to the hub.
void ApplicationEventRelay::BeforeClose(bool& cancel) {
  Pass([&](CCOMApplication& a) { a.RaiseBeforeClose(cancel); });
}
void ApplicationEventRelay::PlanBeforeOpen(bool& cancel) {
  Pass([&](CCOMApplication& a) { a.RaisePlanBeforeOpen(cancel); });
}
void ApplicationEventRelay::PlanAfterCreate(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterCreate(plan); });
}
void ApplicationEventRelay::PlanAfterOpen(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterOpen(plan); });
}
void ApplicationEventRelay::PlanAfterSave(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterSave(plan); });
}
void ApplicationEventRelay::PlanBeforeSave(CBrenmoDoc* plan, bool& cancel) {
  Pass([&](CCOMApplication& a) { a.RaisePlanBeforeSave(plan, cancel); });
}
void ApplicationEventRelay::PlanAfterTimeAnalysis(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterTimeAnalysis(plan); });
}
void ApplicationEventRelay::PlanBeforeTimeAnalysis(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanBeforeTimeAnalysis(plan); });
}
void ApplicationEventRelay::PlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterRiskIteration(plan, iteration); });
}
void ApplicationEventRelay::PlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration) {
  Pass([&](CCOMApplication& a) { a.RaisePlanBeforeRiskIteration(plan, iteration); });
}
void ApplicationEventRelay::PlanBeforeRiskAnalysis(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanBeforeRiskAnalysis(plan); });
}
void ApplicationEventRelay::PlanAfterRiskAnalysis(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterRiskAnalysis(plan); });
}
void ApplicationEventRelay::PlanAfterPlanModify(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterPlanModify(plan); });
}
void ApplicationEventRelay::SelectedViewChange(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaiseSelectedViewChange(plan); });
}
void ApplicationEventRelay::SelectedTaskChange(CBrenmoDoc* plan, int task) {
  Pass([&](CCOMApplication& a) { a.RaiseSelectedTaskChange(plan, task); });
}
void ApplicationEventRelay::PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) {
  Pass([&](CCOMApplication& a) { a.RaisePlanAfterBuildImpactedRiskPlan(plan); });
}
void ApplicationEventRelay::PlanBeforeClose(CBrenmoDoc* plan, bool& cancel) {
  Pass([&](CCOMApplication& a) { a.RaisePlanBeforeClose(plan, cancel); });
}

}  // namespace quel
