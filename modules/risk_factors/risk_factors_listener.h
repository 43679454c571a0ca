#pragma once
// The module's listener on the program's risk analysis events: its own
// Application object with this sink advised, between start and stop.
#include <cstdint>

#include "quellarion8_stubs.h"

namespace quel::riskfactors {

class RiskFactorsListener final : public ApplicationEventsSink {
 public:
  // Attaches to a new Application object; false when none could be made.
  bool StartQuellarion(Ref<Dispatch> application);
  void StopQuellarion();

  HRESULT PlanBeforeRiskAnalysis(const Ref<Dispatch>& Plan) override;
  HRESULT PlanAfterRiskIteration(const Ref<Dispatch>& Plan, std::int32_t Iteration) override;
  HRESULT PlanAfterRiskAnalysis(const Ref<Dispatch>& Plan) override;
  // Only the three risk analysis events concern the module.
  bool HearsEvent(DispId event) const override;

  int EventsHeard() const { return heard_; }

 private:
  Ref<Dispatch> application_;
  std::uint32_t cookie_ = 0;
  int heard_ = 0;
};

}  // namespace quel::riskfactors
