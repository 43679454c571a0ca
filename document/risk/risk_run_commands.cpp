/*
 * Carries values between the risk run dialogs and the plan, and starts the runs. For a full run
 * AnalyzeRiskRunDialog comes first: it stores the dialog's values and returns the verdict of the
 * checks, and RunRiskAnalysisCommand then reads the iteration count back from the plan. Store
 * collects changes in one flag, and MarkChanged uses it to mark the plan at most once per call.
 * The test run and the convergence settings have paths of their own.
 */
#include "document/risk/risk_run_commands.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "risk/run/monte_carlo_state.h"

namespace quel {

namespace {

// Stores a dialog's value; notes whether the plan's value changed.
template <typename Stored, typename Value>
void Store(Stored& stored, const Value& value, bool& changed) {
  // Converted first, so the comparison is made in the type the plan keeps; an earlier change is
  // not cleared by a later equal value.
  const auto converted = static_cast<Stored>(value);
  changed = changed || stored != converted;
  stored = converted;
}

// Settings stored on the way, before the dialog that changed them is
// confirmed, still belong to the plan: a change marks it modified, so
// closing it asks to save.
void MarkChanged(CBrenmoDoc& plan, bool changed) {
  if (changed) plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
}

}  // namespace

RiskRunDialogValues LoadRiskRunDialogValues(const CBrenmoDoc& plan) {
  return RiskRunDialogValuesOf(plan.Settings().risk);
}

RiskRunDialogValues RiskRunDialogValuesOf(const PlanRiskSettings& risk) {
  RiskRunDialogValues values;
  values.iterations = risk.m_nRiskIterations;
  values.stepThrough = risk.m_bRiskRedrawEachIter;
  values.showAfter = risk.m_bShowRiskViewAfterAnalysis;
  values.viewType = risk.m_eRiskViewType;
  values.convergence = risk.m_bRiskUseConvergence;
  values.createCashFlow = risk.m_bNPVRiskCashFlow;
  values.saveResourceData = risk.m_bSaveResInfo;
  values.saveNpvAndIrr = risk.m_bGenerateNPVRiskInfo;
  return values;
}

void ReloadRiskRunDialogValues(const CBrenmoDoc& plan, RiskRunDialogValues& values) {
  values = RiskRunDialogValuesOf(plan.Settings().risk);
}

std::string GetLastRiskAnalysisText(const CBrenmoDoc& plan) {
  const std::string& text = plan.GetRiskRunState().m_strLastAnalysisTime;
  return text.empty() ? LoadResString(kStrNotRunYet) : text;
}

// The resource-data and the NPV and IRR choices are left out here: RunRiskAnalysisCommand stores
// them when the run starts. The convergence switch is not stored either.
void StoreRiskRunDialogValues(CBrenmoDoc& plan, const RiskRunDialogValues& values) {
  PlanRiskSettings& risk = plan.Settings().risk;
  bool changed = false;
  Store(risk.m_bNPVRiskCashFlow, values.createCashFlow, changed);
  Store(risk.m_bRiskRedrawEachIter, values.stepThrough, changed);
  Store(risk.m_bShowRiskViewAfterAnalysis, values.showAfter, changed);
  Store(risk.m_nRiskIterations, values.iterations, changed);
  Store(risk.m_eRiskViewType, values.viewType, changed);
  MarkChanged(plan, changed);
}

RiskRunDialogRefusal AnalyzeRiskRunDialog(CBrenmoDoc& plan, const RiskRunDialogValues& values) {
  // Stored before the check, so the values stay in the plan even when the run is refused.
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
  // The count comes from the plan and not from values, so StoreRiskRunDialogValues has to have run
  // before.
  const int iterations = risk.m_nRiskIterations;
  const bool completed = plan.RunRiskAnalysis(&iterations, values.stepThrough, false);
  // Cleared whether or not the run completed; of the steps below, only the percentile calculation
  // depends on completion.
  plan.SetRiskRunning(false);
  plan.GetRiskRunHost()->UpdateTaskDetails(plan);
  plan.Context().events.FirePlanAfterRiskAnalysis(&plan);
  if (completed && risk.m_bCreateRiskWindowAfterAnalysis) plan.CalculateRiskPercentiles();
  return completed;
}

// Gives -1 when no view is wanted after the run, otherwise the view type.
int RiskWindowAfterRun(const CBrenmoDoc& plan) {
  const PlanRiskSettings& risk = plan.Settings().risk;
  return risk.m_bShowRiskViewAfterAnalysis ? risk.m_eRiskViewType : -1;
}

RiskTestRunValues LoadRiskTestRunValues(const CBrenmoDoc& plan) {
  const RiskRunState& state = plan.GetRiskRunState();
  return RiskTestRunValuesFromStored(state.testRunPercentile, state.testRunThreshold);
}

void RunRiskTestRunCommand(CBrenmoDoc& plan, const RiskTestRunValues& values) {
  // Taken before the run and handed to the last call, so that a test run does not by itself turn
  // an unmodified plan into a modified one.
  const bool wasModified = plan.IsModified();
  plan.SetRiskRunning(true);
  RiskRunState& state = plan.GetRiskRunState();
  // Kept in the run state rather than the settings, where LoadRiskTestRunValues finds them for the
  // next test run.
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
  bool changed = false;
  Store(risk.m_nConvergeMethod, values.method, changed);
  // Both elements of each pair share the changed flag, so one differing tolerance is enough to
  // mark the plan.
  for (int i = 0; i < 2; ++i) {
    Store(risk.m_dRiskConvergenceTol[i], values.tolerance[i], changed);
    Store(risk.m_nRiskConvergenceIncs[i], values.iterations[i], changed);
  }
  MarkChanged(plan, changed);
}

}  // namespace quel
