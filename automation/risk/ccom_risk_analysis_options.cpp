/*
 * Turns a script's reads and writes of risk analysis and convergence settings into calls on each
 * object's wrapper. A write runs the wrapper's setter, then Refreshed refreshes the plan's views
 * and turns the setter's result into the HRESULT. A read returns S_OK whatever the wrapper's
 * getter reports. On/off options kept as a RiskOptionFlag share PutFlag and GetFlag, while the
 * other settings have their own setter and getter. The convergence settings sit on a second object
 * made from the same document reference.
 */
#include "automation/risk/ccom_risk_analysis_options.h"

#include "automation/binding/ccom_helper.h"
#include "document/brenmo_doc.h"

namespace quel {

namespace {

// VARIANT_TRUE is -1, with all bits set, so a script's bitwise Not turns it into 0. A plain 1
// would become -2, which still counts as true.
std::int16_t AsVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

// ---- RiskAnalysisOptions ----------------------------------------------------------

Ref<CCOMRiskAnalysisOptions> CCOMRiskAnalysisOptions::Create(AutomationHost& host, PlanDocumentRef document) {
  return Ref<CCOMRiskAnalysisOptions>(new CCOMRiskAnalysisOptions(host, std::move(document)));
}

// The setter has already run as the argument, so the refresh shows the new value. It also runs
// after a refused write, and only then is the refusal reported.
HRESULT CCOMRiskAnalysisOptions::Refreshed(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return Answer(done);
}

// Any nonzero value switches the option on, so 1 and -1 do the same.
HRESULT CCOMRiskAnalysisOptions::PutFlag(RiskOptionFlag flag, std::int16_t value) {
  return Refreshed(Wrapper().SetRiskFlag(flag, value != 0));
}

HRESULT CCOMRiskAnalysisOptions::GetFlag(RiskOptionFlag flag, std::int16_t* result) {
  // The getter's result is not looked at, so this start value is what the script gets, as
  // VARIANT_FALSE, if the wrapper sets nothing.
  bool value = false;
  Wrapper().GetRiskFlag(flag, value);
  *result = AsVariantBool(value);
  return S_OK;
}

// Each of the flag pairs from here on differs only in the flag it names. Both halves of a pair
// must name the same one, or a script would read back another option than it wrote.
HRESULT CCOMRiskAnalysisOptions::put_ResourceLevelAfterEachIteration(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kResourceLevelAfterEachIteration, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_ResourceLevelAfterEachIteration(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kResourceLevelAfterEachIteration, result);
}
HRESULT CCOMRiskAnalysisOptions::put_CalculateSensitivityForTaskCosts(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kCalculateSensitivityForTaskCosts, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_CalculateSensitivityForTaskCosts(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kCalculateSensitivityForTaskCosts, result);
}
HRESULT CCOMRiskAnalysisOptions::put_CalculateSensitivityForTaskDurations(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kCalculateSensitivityForTaskDurations, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_CalculateSensitivityForTaskDurations(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kCalculateSensitivityForTaskDurations, result);
}
HRESULT CCOMRiskAnalysisOptions::put_CreateProbabilisticCashFlowValues(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kCreateProbabilisticCashFlowValues, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_CreateProbabilisticCashFlowValues(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kCreateProbabilisticCashFlowValues, result);
}
// The member's name and the flag's name differ in spelling; the flag decides which option is
// meant, here and in the getter.
HRESULT CCOMRiskAnalysisOptions::put_SaveNPPandIRRValues(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kSaveNpvAndIrrValues, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_SaveNPPandIRRValues(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kSaveNpvAndIrrValues, result);
}
HRESULT CCOMRiskAnalysisOptions::put_SaveResourceData(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kSaveResourceData, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_SaveResourceData(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kSaveResourceData, result);
}
HRESULT CCOMRiskAnalysisOptions::put_IgnoreCorrelationBetweenRisks(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kIgnoreCorrelationBetweenRisks, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_IgnoreCorrelationBetweenRisks(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kIgnoreCorrelationBetweenRisks, result);
}
HRESULT CCOMRiskAnalysisOptions::put_RestoreIgnoredTasks(std::int16_t Value) {
  return PutFlag(RiskOptionFlag::kRestoreIgnoredTasks, Value);
}
HRESULT CCOMRiskAnalysisOptions::get_RestoreIgnoredTasks(std::int16_t* result) {
  return GetFlag(RiskOptionFlag::kRestoreIgnoredTasks, result);
}

// The seed switch is not a RiskOptionFlag, so it skips PutFlag and repeats the nonzero test
// itself.
HRESULT CCOMRiskAnalysisOptions::put_UseRandomNumberSeed(std::int16_t Value) {
  return Refreshed(Wrapper().SetUseRandomNumberSeed(Value != 0));
}
HRESULT CCOMRiskAnalysisOptions::get_UseRandomNumberSeed(std::int16_t* result) {
  bool value = false;
  Wrapper().GetUseRandomNumberSeed(value);
  *result = AsVariantBool(value);
  return S_OK;
}
// The seed and the switch above are written by separate setters; this member makes no call to the
// switch.
HRESULT CCOMRiskAnalysisOptions::put_RandomNumberSeed(std::int32_t Value) {
  return Refreshed(Wrapper().SetRandomNumberSeed(Value));
}
HRESULT CCOMRiskAnalysisOptions::get_RandomNumberSeed(std::int32_t* result) {
  // The wrapper fills an int, while the caller's result is a 32-bit type of its own, so the value
  // goes through a local. Starting at 0 keeps the answer defined if nothing is filled in.
  int value = 0;
  Wrapper().GetRandomNumberSeed(value);
  *result = value;
  return S_OK;
}
// Each read makes a new object, but all of them work on the same plan, so a script need not keep
// one to keep its changes.
HRESULT CCOMRiskAnalysisOptions::get_ConvergenceOptions(Ref<Dispatch>* result) {
  *result = Ref<Dispatch>(CCOMConvergenceOptions::Create(m_host, GetDocumentRef()).Get());
  return S_OK;
}
// The number goes on as it came, with no range test here; accepting or refusing it is left to the
// wrapper, and Answer reports the outcome.
HRESULT CCOMRiskAnalysisOptions::put_SimulationType(std::int32_t Value) {
  return Refreshed(Wrapper().SetSimulationType(Value));
}
HRESULT CCOMRiskAnalysisOptions::get_SimulationType(std::int32_t* result) {
  int value = 0;
  Wrapper().GetSimulationType(value);
  *result = value;
  return S_OK;
}
HRESULT CCOMRiskAnalysisOptions::put_Iterations(std::int32_t Value) { return Refreshed(Wrapper().SetIterations(Value)); }
HRESULT CCOMRiskAnalysisOptions::get_Iterations(std::int32_t* result) {
  int value = 0;
  Wrapper().GetIterations(value);
  *result = value;
  return S_OK;
}

// ---- ConvergenceOptions ------------------------------------------------------------

Ref<CCOMConvergenceOptions> CCOMConvergenceOptions::Create(AutomationHost& host, PlanDocumentRef document) {
  return Ref<CCOMConvergenceOptions>(new CCOMConvergenceOptions(host, std::move(document)));
}

// Keeps the same order as the options object: write, refresh, then report.
HRESULT CCOMConvergenceOptions::Refreshed(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return Answer(done);
}

HRESULT CCOMConvergenceOptions::put_MeanPlanCostIterations(std::int32_t Value) {
  return Refreshed(Wrapper().SetMeanPlanCostIterations(Value));
}
HRESULT CCOMConvergenceOptions::get_MeanPlanCostIterations(std::int32_t* result) {
  int value = 0;
  Wrapper().GetMeanPlanCostIterations(value);
  *result = value;
  return S_OK;
}
// The cost criterion is two independent values, an iteration count and a change, each written and
// refreshed by itself. Setting both from a script therefore causes two refreshes.
HRESULT CCOMConvergenceOptions::put_MeanPlanCostChange(double Value) {
  return Refreshed(Wrapper().SetMeanPlanCostChange(Value));
}
HRESULT CCOMConvergenceOptions::get_MeanPlanCostChange(double* result) {
  // The wrapper writes straight into the caller's double, with no local and no start value set
  // here, unlike the integer getters.
  Wrapper().GetMeanPlanCostChange(*result);
  return S_OK;
}
// The finish criterion mirrors the cost pair but has its own wrapper setters, so changing one
// leaves the other's setters uncalled.
HRESULT CCOMConvergenceOptions::put_MeanPlanFinishIterations(std::int32_t Value) {
  return Refreshed(Wrapper().SetMeanPlanFinishIterations(Value));
}
HRESULT CCOMConvergenceOptions::get_MeanPlanFinishIterations(std::int32_t* result) {
  int value = 0;
  Wrapper().GetMeanPlanFinishIterations(value);
  *result = value;
  return S_OK;
}
HRESULT CCOMConvergenceOptions::put_MeanPlanFinishChange(double Value) {
  return Refreshed(Wrapper().SetMeanPlanFinishChange(Value));
}
HRESULT CCOMConvergenceOptions::get_MeanPlanFinishChange(double* result) {
  Wrapper().GetMeanPlanFinishChange(*result);
  return S_OK;
}
// Passed on as a plain number, like the simulation type, so a refused value also ends in a refresh
// followed by the error.
HRESULT CCOMConvergenceOptions::put_ConvergedWhen(std::int32_t Value) {
  return Refreshed(Wrapper().SetConvergedWhen(Value));
}
HRESULT CCOMConvergenceOptions::get_ConvergedWhen(std::int32_t* result) {
  int value = 0;
  Wrapper().GetConvergedWhen(value);
  *result = value;
  return S_OK;
}

}  // namespace quel
