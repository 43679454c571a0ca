#include "modules/weather/weather_listener.h"

#include "modules/weather/weather_plan_data.h"

namespace quel::weather {

namespace {

constexpr DispId kPlanAfterRiskIteration = 10;
constexpr DispId kPlanBeforeRiskIteration = 11;
constexpr DispId kPlanBeforeRiskAnalysis = 12;
constexpr DispId kPlanAfterRiskAnalysis = 13;

// The plan an event names when it is a weather plan; null for any other.
Dispatch* WeatherPlanOf(const Ref<Dispatch>& plan) { return ReadWeatherPlanFlag(plan.Get()) ? plan.Get() : nullptr; }

}  // namespace

bool clsQuellarion::StartQuellarion() {
  if (cookie_ != 0) return true;
  Dispatch* application = context_->Application();
  if (application == nullptr || application->Events() == nullptr) return false;
  if (Failed(application->Events()->Advise(Ref<Dispatch>(this), cookie_))) {
    cookie_ = 0;
    return false;
  }
  connected_ = Ref<Dispatch>(application);
  return true;
}

void clsQuellarion::StopQuellarion() {
  if (cookie_ == 0) return;
  // The connection holds this object: keep it while it is let go.
  Ref<Dispatch> keep(this);
  if (connected_ && connected_->Events() != nullptr) connected_->Events()->Unadvise(cookie_);
  cookie_ = 0;
  connected_ = Ref<Dispatch>();
}

bool clsQuellarion::HearsEvent(DispId event) const {
  return event == kPlanAfterRiskIteration || event == kPlanBeforeRiskIteration || event == kPlanBeforeRiskAnalysis ||
         event == kPlanAfterRiskAnalysis;
}

bool clsQuellarion::HearsRiskIterationsOf(Dispatch& plan) { return ReadWeatherPlanFlag(&plan); }

HRESULT clsQuellarion::PlanBeforeRiskAnalysis(const Ref<Dispatch>& Plan) {
  if (Dispatch* plan = WeatherPlanOf(Plan)) return context_->Sampling().Prepare(*plan) ? S_OK : E_FAIL;
  return S_OK;
}

HRESULT clsQuellarion::PlanBeforeRiskIteration(const Ref<Dispatch>& Plan, std::int32_t) {
  if (Dispatch* plan = WeatherPlanOf(Plan)) context_->Sampling().ApplyIteration(*plan);
  return S_OK;
}

HRESULT clsQuellarion::PlanAfterRiskIteration(const Ref<Dispatch>& Plan, std::int32_t) {
  if (Dispatch* plan = WeatherPlanOf(Plan)) {
    WeatherSampling& sampling = context_->Sampling();
    sampling.SettleNoSplitTasks(*plan);
    // The run empties its error list once it has started, so the lines of
    // the preparation go with the first iteration's.
    sampling.ReportProblems(*plan);
  }
  return S_OK;
}

HRESULT clsQuellarion::PlanAfterRiskAnalysis(const Ref<Dispatch>& Plan) {
  if (Dispatch* plan = WeatherPlanOf(Plan)) context_->Sampling().Restore(*plan);
  return S_OK;
}

}  // namespace quel::weather
