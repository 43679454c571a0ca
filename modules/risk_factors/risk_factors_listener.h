#pragma once
// The module's listener on the program's risk analysis events: its own
// Application object with this sink advised, between start and stop. What
// the events do is the handlers' (the module's).
#include <cstdint>

#include "platform/automation/risk_iteration_interest.h"
#include "quellarion8_stubs.h"

namespace quel::riskfactors {

class RiskAnalysisHandlers {
 public:
  virtual ~RiskAnalysisHandlers() = default;
  virtual void BeforeRiskAnalysis(const Ref<Dispatch>& plan) = 0;
  virtual void AfterRiskIteration(const Ref<Dispatch>& plan) = 0;
  virtual void AfterRiskAnalysis(const Ref<Dispatch>& plan) = 0;
  // Whether the iterations of the plan's run need the handlers.
  virtual bool ActsOnIterationsOf(Dispatch& plan) = 0;
};

class RiskFactorsListener final : public ApplicationEventsSink, public RiskIterationInterest {
 public:
  // The handlers outlive the listener (null: events are only counted).
  explicit RiskFactorsListener(RiskAnalysisHandlers* handlers = nullptr) : handlers_(handlers) {}
  // Attaches to a new Application object; false when none could be made.
  bool StartQuellarion(Ref<Dispatch> application);
  void StopQuellarion();

  HRESULT PlanBeforeRiskAnalysis(const Ref<Dispatch>& Plan) override;
  HRESULT PlanAfterRiskIteration(const Ref<Dispatch>& Plan, std::int32_t Iteration) override;
  HRESULT PlanAfterRiskAnalysis(const Ref<Dispatch>& Plan) override;
  // Only the three risk analysis events concern the module.
  bool HearsEvent(DispId event) const override;
  // Only the run of a plan the module prepared needs its iterations on the
  // plan itself: the others keep every thread.
  bool HearsRiskIterationsOf(Dispatch& plan) override;

  int EventsHeard() const { return heard_; }

 private:
  RiskAnalysisHandlers* handlers_;
  Ref<Dispatch> application_;
  std::uint32_t cookie_ = 0;
  int heard_ = 0;
};

}  // namespace quel::riskfactors
