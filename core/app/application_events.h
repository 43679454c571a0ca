#pragma once
// The application events that automation clients receive: start, close, the
// plan's open, save, close, modify, time analysis and risk iterations, the
// selected view and task. Listeners (the live Application objects) join the
// hub and are called in the order they joined; a Cancel flag is owned by the
// caller and passed to every listener in turn, so each sees what earlier
// ones set. The analysis, modify and selection events stay silent until
// start-up is complete. An event raised again while one of its own handlers
// runs is dropped. With no listener every raise returns at once.
#include <array>
#include <cstddef>
#include <vector>

namespace quel {

class CBrenmoDoc;

// One listener; every event does nothing unless overridden.
class IApplicationEvents {
 public:
  virtual ~IApplicationEvents() = default;
  // Whether the listener hears the risk iterations' events: a run with such
  // a listener gives it the plan of each iteration, one after the other.
  virtual bool HearsRiskIterations() const { return true; }
  // The same for the run of one plan: a listener that acts only on some
  // plans leaves the runs of the others on every thread.
  virtual bool HearsRiskIterationsOf(const CBrenmoDoc* /*plan*/) const { return HearsRiskIterations(); }
  virtual void AfterStart() {}
  virtual void BeforeClose(bool& /*cancel*/) {}
  virtual void PlanBeforeOpen(bool& /*cancel*/) {}
  virtual void PlanAfterCreate(CBrenmoDoc* /*plan*/) {}
  virtual void PlanAfterOpen(CBrenmoDoc* /*plan*/) {}
  virtual void PlanAfterSave(CBrenmoDoc* /*plan*/) {}
  virtual void PlanBeforeSave(CBrenmoDoc* /*plan*/, bool& /*cancel*/) {}
  virtual void PlanAfterTimeAnalysis(CBrenmoDoc* /*plan*/) {}
  virtual void PlanBeforeTimeAnalysis(CBrenmoDoc* /*plan*/) {}
  virtual void PlanAfterRiskIteration(CBrenmoDoc* /*plan*/, int /*iteration*/) {}
  virtual void PlanBeforeRiskIteration(CBrenmoDoc* /*plan*/, int /*iteration*/) {}
  virtual void PlanBeforeRiskAnalysis(CBrenmoDoc* /*plan*/) {}
  virtual void PlanAfterRiskAnalysis(CBrenmoDoc* /*plan*/) {}
  virtual void PlanAfterPlanModify(CBrenmoDoc* /*plan*/) {}
  virtual void SelectedViewChange(CBrenmoDoc* /*plan*/) {}
  virtual void SelectedTaskChange(CBrenmoDoc* /*plan*/, int /*task*/) {}
  virtual void PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* /*plan*/) {}
  virtual void PlanBeforeClose(CBrenmoDoc* /*plan*/, bool& /*cancel*/) {}
};

// The events by their automation dispatch ids (1-18).
enum class ApplicationEvent : int {
  AfterStart = 1,
  BeforeClose,
  PlanBeforeOpen,
  PlanAfterCreate,
  PlanAfterOpen,
  PlanAfterSave,
  PlanBeforeSave,
  PlanAfterTimeAnalysis,
  PlanBeforeTimeAnalysis,
  PlanAfterRiskIteration,
  PlanBeforeRiskIteration,
  PlanBeforeRiskAnalysis,
  PlanAfterRiskAnalysis,
  PlanAfterPlanModify,
  SelectedViewChange,
  SelectedTaskChange,
  PlanAfterBuildImpactedRiskPlan,
  PlanBeforeClose,
};

class ApplicationEventHub {
 public:
  // A listener joins at the end of the list; joining twice has no effect.
  // A listener may leave at any time, also from inside an event.
  void Join(IApplicationEvents& listener);
  void Leave(IApplicationEvents& listener);
  std::size_t ListenerCount() const;
  // A listener hears the risk iterations' events.
  bool HasRiskIterationListeners() const;
  // A listener hears the risk iterations' events of that plan's run.
  bool HasRiskIterationListenersFor(const CBrenmoDoc* plan) const;

  // Opens the gate of the analysis, modify and selection events.
  void SetStartupComplete(bool complete) { m_bStartupComplete = complete; }
  bool IsStartupComplete() const { return m_bStartupComplete; }

  void FireAfterStart();
  void FireBeforeClose(bool& cancel);
  void FirePlanBeforeOpen(bool& cancel);
  void FirePlanAfterCreate(CBrenmoDoc* plan);
  void FirePlanAfterOpen(CBrenmoDoc* plan);
  void FirePlanAfterSave(CBrenmoDoc* plan);
  void FirePlanBeforeSave(CBrenmoDoc* plan, bool& cancel);
  void FirePlanAfterTimeAnalysis(CBrenmoDoc* plan);
  void FirePlanBeforeTimeAnalysis(CBrenmoDoc* plan);
  void FirePlanAfterRiskIteration(CBrenmoDoc* plan, int iteration);
  void FirePlanBeforeRiskIteration(CBrenmoDoc* plan, int iteration);
  void FirePlanBeforeRiskAnalysis(CBrenmoDoc* plan);
  void FirePlanAfterRiskAnalysis(CBrenmoDoc* plan);
  void FirePlanAfterPlanModify(CBrenmoDoc* plan);
  void FireSelectedViewChange(CBrenmoDoc* plan);
  void FireSelectedTaskChange(CBrenmoDoc* plan, int task);
  void FirePlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan);
  void FirePlanBeforeClose(CBrenmoDoc* plan, bool& cancel);

 private:
  template <typename Call>
  void Raise(ApplicationEvent event, bool gated, Call call);

  // Null entries are listeners that left during a raise; they are removed
  // when the outermost raise ends.
  std::vector<IApplicationEvents*> listeners_;
  std::array<bool, 19> raising_{};
  int depth_ = 0;
  bool m_bStartupComplete = false;
};

}  // namespace quel
