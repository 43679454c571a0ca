/*
 * Declares the two script objects through which a plan's risk analysis settings are read and
 * written: one for the run itself, one for its convergence test. Neither class declares a data
 * member, so objects for the same plan can be made and dropped without losing a setting. Create
 * ties an object to a host and a plan document, and a script goes from the first object to the
 * second through get_ConvergenceOptions.
 */
#pragma once
// The RiskAnalysisOptions and ConvergenceOptions objects: views of the
// plan's own settings (every object of a plan sees the same values). A put
// checks its range (5001, nothing stored), stores, marks the plan modified
// and refreshes the views, also after a refusal.
#include "automation/risk/risk_plan_object.h"
#include "quellarion8_stubs.h"

namespace quel {

// On and off settings travel as std::int16_t, the width of an automation boolean, where true is -1
// and false is 0. Numbers and choices travel as std::int32_t.
class CCOMRiskAnalysisOptions final : public RiskPlanObject<RiskAnalysisOptionsStub> {
 public:
  static Ref<CCOMRiskAnalysisOptions> Create(AutomationHost& host, PlanDocumentRef document);

  HRESULT put_ResourceLevelAfterEachIteration(std::int16_t Value) override;
  HRESULT get_ResourceLevelAfterEachIteration(std::int16_t* result) override;
  HRESULT put_CalculateSensitivityForTaskCosts(std::int16_t Value) override;
  HRESULT get_CalculateSensitivityForTaskCosts(std::int16_t* result) override;
  HRESULT put_CalculateSensitivityForTaskDurations(std::int16_t Value) override;
  HRESULT get_CalculateSensitivityForTaskDurations(std::int16_t* result) override;
  HRESULT put_CreateProbabilisticCashFlowValues(std::int16_t Value) override;
  HRESULT get_CreateProbabilisticCashFlowValues(std::int16_t* result) override;
  HRESULT put_SaveNPPandIRRValues(std::int16_t Value) override;
  HRESULT get_SaveNPPandIRRValues(std::int16_t* result) override;
  HRESULT put_SaveResourceData(std::int16_t Value) override;
  HRESULT get_SaveResourceData(std::int16_t* result) override;
  HRESULT put_IgnoreCorrelationBetweenRisks(std::int16_t Value) override;
  HRESULT get_IgnoreCorrelationBetweenRisks(std::int16_t* result) override;
  HRESULT put_RestoreIgnoredTasks(std::int16_t Value) override;
  HRESULT get_RestoreIgnoredTasks(std::int16_t* result) override;
  HRESULT put_UseRandomNumberSeed(std::int16_t Value) override;
  HRESULT get_UseRandomNumberSeed(std::int16_t* result) override;
  HRESULT put_RandomNumberSeed(std::int32_t Value) override;
  HRESULT get_RandomNumberSeed(std::int32_t* result) override;
  // There is no matching put: a script can't swap the convergence object for another, it changes
  // the settings through that object's own properties.
  HRESULT get_ConvergenceOptions(Ref<Dispatch>* result) override;
  HRESULT put_SimulationType(std::int32_t Value) override;
  HRESULT get_SimulationType(std::int32_t* result) override;
  HRESULT put_Iterations(std::int32_t Value) override;
  HRESULT get_Iterations(std::int32_t* result) override;

 private:
  using RiskPlanObject::RiskPlanObject;
  // The setting is picked by its RiskOptionFlag, which lets one body serve flag properties that
  // differ only in the setting they touch.
  HRESULT PutFlag(RiskOptionFlag flag, std::int16_t value);
  HRESULT GetFlag(RiskOptionFlag flag, std::int16_t* result);
  // The views refreshed, then the put's answer.
  HRESULT Refreshed(bool done);
};

// Holds an iteration count and a change for the mean cost, the same pair for the mean finish, and
// ConvergedWhen apart from both pairs.
class CCOMConvergenceOptions final : public RiskPlanObject<ConvergenceOptionsStub> {
 public:
  static Ref<CCOMConvergenceOptions> Create(AutomationHost& host, PlanDocumentRef document);

  HRESULT put_MeanPlanCostIterations(std::int32_t Value) override;
  HRESULT get_MeanPlanCostIterations(std::int32_t* result) override;
  HRESULT put_MeanPlanCostChange(double Value) override;
  HRESULT get_MeanPlanCostChange(double* result) override;
  HRESULT put_MeanPlanFinishIterations(std::int32_t Value) override;
  HRESULT get_MeanPlanFinishIterations(std::int32_t* result) override;
  HRESULT put_MeanPlanFinishChange(double Value) override;
  HRESULT get_MeanPlanFinishChange(double* result) override;
  HRESULT put_ConvergedWhen(std::int32_t Value) override;
  HRESULT get_ConvergedWhen(std::int32_t* result) override;

 private:
  using RiskPlanObject::RiskPlanObject;
  // Takes the outcome as a bool, so the store must be over before the call; a refresh ahead of it
  // would show the old value.
  HRESULT Refreshed(bool done);
};

}  // namespace quel
