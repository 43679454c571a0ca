/*
 * Connects the module to the program's events and passes the three risk analysis events to the
 * handlers. Starting advises this object as the sink and keeps the cookie that stopping needs to
 * end the connection. An event is counted before it is forwarded, so the count grows even when
 * there are no handlers.
 */
#include "modules/risk_factors/risk_factors_listener.h"

namespace quel::riskfactors {

namespace {
constexpr DispId kPlanAfterRiskIteration = 10;
constexpr DispId kPlanBeforeRiskAnalysis = 12;
constexpr DispId kPlanAfterRiskAnalysis = 13;
}  // namespace

bool RiskFactorsListener::StartQuellarion(Ref<Dispatch> application) {
  if (!application || !application->Events()) return false;
  // The application is stored after a successful advise, so a failed start leaves nothing for
  // StopQuellarion to undo.
  if (Failed(application->Events()->Advise(Ref<Dispatch>(this), cookie_))) return false;
  application_ = std::move(application);
  return true;
}

void RiskFactorsListener::StopQuellarion() {
  if (application_ && application_->Events()) application_->Events()->Unadvise(cookie_);
  application_ = nullptr;
}

bool RiskFactorsListener::HearsEvent(DispId event) const {
  return event == kPlanAfterRiskIteration || event == kPlanBeforeRiskAnalysis || event == kPlanAfterRiskAnalysis;
}

bool RiskFactorsListener::HearsRiskIterationsOf(Dispatch& plan) {
  return handlers_ == nullptr || handlers_->ActsOnIterationsOf(plan);
}

HRESULT RiskFactorsListener::PlanBeforeRiskAnalysis(const Ref<Dispatch>& Plan) {
  ++heard_;
  if (handlers_ != nullptr) handlers_->BeforeRiskAnalysis(Plan);
  return S_OK;
}

HRESULT RiskFactorsListener::PlanAfterRiskIteration(const Ref<Dispatch>& Plan, std::int32_t) {
  ++heard_;
  if (handlers_ != nullptr) handlers_->AfterRiskIteration(Plan);
  return S_OK;
}

HRESULT RiskFactorsListener::PlanAfterRiskAnalysis(const Ref<Dispatch>& Plan) {
  ++heard_;
  if (handlers_ != nullptr) handlers_->AfterRiskAnalysis(Plan);
  return S_OK;
}

}  // namespace quel::riskfactors
