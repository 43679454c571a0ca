#pragma once
// clsQuellarion: the module's listener on the program's Application. While
// started it hears the four events of a risk analysis and, for a plan marked
// as a weather plan (read afresh at every event), prepares the weather,
// lays it before each iteration, keeps no-split tasks clear of it after
// each iteration and puts the plan back at the end. It tells the program
// that it acts on weather plans only, so runs of other plans keep every
// thread.
#include <cstdint>
#include <memory>

#include "modules/weather/weather_module_context.h"
#include "platform/automation/risk_iteration_interest.h"
#include "quellarion8_stubs.h"

namespace quel::weather {

class clsQuellarion final : public ApplicationEventsSink, public RiskIterationInterest {
 public:
  explicit clsQuellarion(std::shared_ptr<WeatherModuleContext> context) : context_(std::move(context)) {}

  // Connects to the module's Application; false when it cannot be made or
  // refuses the connection.
  bool StartQuellarion();
  void StopQuellarion();
  bool IsConnected() const { return cookie_ != 0; }

  bool HearsEvent(DispId event) const override;
  bool HearsRiskIterationsOf(Dispatch& plan) override;

  HRESULT PlanBeforeRiskAnalysis(const Ref<Dispatch>& Plan) override;
  HRESULT PlanBeforeRiskIteration(const Ref<Dispatch>& Plan, std::int32_t Iteration) override;
  HRESULT PlanAfterRiskIteration(const Ref<Dispatch>& Plan, std::int32_t Iteration) override;
  HRESULT PlanAfterRiskAnalysis(const Ref<Dispatch>& Plan) override;

 private:
  std::shared_ptr<WeatherModuleContext> context_;
  Ref<Dispatch> connected_;
  std::uint32_t cookie_ = 0;
};

}  // namespace quel::weather
