#include "document/risk/risk_run_commands.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "model/records/plan_records.h"
#include "risk/engine/run/monte_carlo_state.h"

namespace quel {

namespace {

constexpr unsigned kStrNotRunYet = 2119;

}  // namespace

RiskRunDialogValues LoadRiskRunDialogValues(const CBrenmoDoc& plan) {
  RiskRunDialogValues values;
  ReloadRiskRunDialogValues(plan, values);
  return values;
}

void ReloadRiskRunDialogValues(const CBrenmoDoc& plan, RiskRunDialogValues& values) {
  const PlanRiskSettings& risk = plan.Settings().risk;
  values.iterations = risk.m_nRiskIterations;
  values.stepThrough = risk.m_bRiskRedrawEachIter;
  values.showAfter = risk.m_bShowRiskViewAfterAnalysis;
  values.viewType = risk.m_eRiskViewType;
  values.convergence = risk.m_bRiskUseConvergence;
  values.createCashFlow = risk.m_bNPVRiskCashFlow;
  values.saveResourceData = risk.m_bSaveResInfo;
  values.saveNpvAndIrr = risk.m_bGenerateNPVRiskInfo;
}

std::string GetLastRiskAnalysisText(const CBrenmoDoc& plan) {
  const std::string& text = plan.GetRiskRunState().m_strLastAnalysisTime;
  return text.empty() ? LoadResString(kStrNotRunYet) : text;
}

void StoreRiskRunDialogValues(CBrenmoDoc& plan, const RiskRunDialogValues& values) {
  PlanRiskSettings& risk = plan.Settings().risk;
  risk.m_bNPVRiskCashFlow = values.createCashFlow;
  risk.m_bRiskRedrawEachIter = values.stepThrough;
  risk.m_bShowRiskViewAfterAnalysis = values.showAfter;
  risk.m_nRiskIterations = values.iterations;
  risk.m_eRiskViewType = values.viewType;
}

RiskRunDialogRefusal AnalyzeRiskRunDialog(CBrenmoDoc& plan, const RiskRunDialogValues& values) {
  StoreRiskRunDialogValues(plan, values);
  PlanRiskSettings& risk = plan.Settings().risk;
  risk.m_nPCFCollPeriod = CorrectCashFlowCollectionPeriod(risk.m_nPCFCollPeriod, plan.GetSubUnitsPerDay());
  const PlanRecords& records = plan.GetRecords();
  return CheckRiskRunDialog(values, records.GetTaskCount(), records.GetResourceCount());
}

bool RunRiskAnalysisCommand(CBrenmoDoc& plan, const RiskRunDialogValues& values) {
  PlanRiskSettings& risk = plan.Settings().risk;
  risk.m_bSaveResInfo = values.saveResourceData;
  risk.m_bGenerateNPVRiskInfo = values.saveNpvAndIrr;
  const int iterations = risk.m_nRiskIterations;
  const bool completed = plan.RunRiskAnalysis(&iterations, risk.m_bRiskRedrawEachIter, false);
  plan.SetRiskRunning(false);
  plan.GetRiskRunHost()->UpdateTaskDetails(plan);
  plan.Context().events.FirePlanAfterRiskAnalysis(&plan);
  if (completed && risk.m_bCreateRiskWindowAfterAnalysis) plan.CalculateRiskPercentiles();
  return completed;
}

int RiskWindowAfterRun(const CBrenmoDoc& plan) {
  const PlanRiskSettings& risk = plan.Settings().risk;
  return risk.m_bShowRiskViewAfterAnalysis ? risk.m_eRiskViewType : -1;
}

RiskTestRunValues LoadRiskTestRunValues(const CBrenmoDoc& plan) {
  const RiskRunState& state = plan.GetRiskRunState();
  return RiskTestRunValuesFromStored(state.testRunPercentile, state.testRunThreshold);
}

void RunRiskTestRunCommand(CBrenmoDoc& plan, const RiskTestRunValues& values) {
  const bool wasModified = plan.IsModified();
  plan.SetRiskRunning(true);
  RiskRunState& state = plan.GetRiskRunState();
  state.testRunPercentile = StoredRiskTestRunPercentile(values);
  state.testRunThreshold = values.threshold;
  const PlanRiskSettings& risk = plan.Settings().risk;
  const int iterations = risk.m_nRiskIterations;
  plan.RunRiskAnalysis(&iterations, risk.m_bRiskRedrawEachIter, true);
  plan.SetRiskRunning(false);
  plan.SetModifiedAndUpdate(true, wasModified, wasModified, nullptr, 0);
}

RiskConvergenceValues LoadRiskConvergenceValues(const CBrenmoDoc& plan) {
  const PlanRiskSettings& risk = plan.Settings().risk;
  RiskConvergenceValues values;
  values.method = risk.m_nConvergeMethod;
  for (int i = 0; i < 2; ++i) {
    values.tolerance[i] = risk.m_dRiskConvergenceTol[i];
    values.iterations[i] = risk.m_nRiskConvergenceIncs[i];
  }
  return values;
}

void StoreRiskConvergenceValues(CBrenmoDoc& plan, const RiskConvergenceValues& values) {
  PlanRiskSettings& risk = plan.Settings().risk;
  risk.m_nConvergeMethod = values.method;
  for (int i = 0; i < 2; ++i) {
    risk.m_dRiskConvergenceTol[i] = values.tolerance[i];
    risk.m_nRiskConvergenceIncs[i] = values.iterations[i];
  }
}

}  // namespace quel
