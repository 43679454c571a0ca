/*
 * Moves the risk run options between a plan, an editable copy and the profile. LoadRiskOptions
 * fills the copy, the setters here change it while keeping its rules, and ApplyRiskOptions checks
 * it and writes it back field by field. The plan stays untouched until that check has passed.
 * SaveRiskOptionsAsDefaults is a separate path: it takes run options directly and writes them to
 * the profile without checking them.
 */
#include "document/risk/risk_options.h"

#include "document/files/native/plan_file_parts.h"

#include <cmath>

#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/plan_settings_profile.h"
#include "model/records/plan_records.h"
#include "document/risk/risk_run_commands.h"
#include "platform/profile/profile.h"
#include "risk/run/checks/prerun_checks_warning_list.h"

namespace quel {

namespace {

// A DCF start date of 0 stands for a date that was not set.
constexpr int kNoDate = 0;

}  // namespace

// Five settings come from the run options, the two reference tasks from the strings beside them.
// SetSensitivitySettings is the exact inverse, so a setting added to one needs the other too, or a
// round trip would drop it.
TaskSensitivitySettings SensitivitySettingsOf(const RiskOptionsValues& values) {
  TaskSensitivitySettings settings;
  settings.durationMethod = values.risk.m_nCrucDurMethod;
  settings.costMethod = values.risk.m_nCrucCostMethod;
  settings.durationTask = values.sensitivityDurationTask;
  settings.costTask = values.sensitivityCostTask;
  settings.measure = values.risk.m_eSensCalcRefValue;
  settings.durationScope = values.risk.m_eSensCalcTasksForDur;
  settings.costScope = values.risk.m_nSensitivityAgainstCost;
  return settings;
}

void SetSensitivitySettings(RiskOptionsValues& values, const TaskSensitivitySettings& settings) {
  values.risk.m_nCrucDurMethod = settings.durationMethod;
  values.risk.m_nCrucCostMethod = settings.costMethod;
  values.sensitivityDurationTask = settings.durationTask;
  values.sensitivityCostTask = settings.costTask;
  values.risk.m_eSensCalcRefValue = settings.measure;
  values.risk.m_eSensCalcTasksForDur = settings.durationScope;
  values.risk.m_nSensitivityAgainstCost = settings.costScope;
}

// Without a plan the run options keep the defaults of PlanRiskSettings and both reference tasks
// stay empty, which means the entire plan. The profile is consulted only in that case; with a
// plan, its own warning value decides.
RiskOptionsValues LoadRiskOptions(const CBrenmoDoc* plan, const Profile* profile) {
  RiskOptionsValues values;
  if (plan != nullptr) {
    values.risk = plan->Settings().risk;
    const PlanFileValues& file = const_cast<CBrenmoDoc*>(plan)->GetFileCompanion().values;
    values.sensitivityDurationTask = file.durationMeasure;
    values.sensitivityCostTask = file.costMeasure;
  }
  const RiskWarningListState warnings = plan != nullptr ? RiskWarningListState::ForPlan(values.risk.m_nRiskWarnings)
                                                        : RiskWarningListState::ForNewPlans(profile);
  for (std::size_t i = 0; i < values.warnings.size(); ++i) values.warnings[i] = warnings.IsChecked(static_cast<int>(i));
  return values;
}

bool CanSaveRiskCashFlowData(const CBrenmoDoc& plan) { return plan.PlanInfo().DCFStartDate != kNoDate; }

bool CanLevelEachRiskIteration(const CBrenmoDoc& plan) { return plan.HasLeveledResources(); }

// Turning convergence off does not bring Latin hypercube sampling back: with sampling on,
// switching convergence on and off again leaves both false.
void SetRiskConvergence(RiskOptionsValues& values, bool on) {
  values.risk.m_bRiskUseConvergence = on;
  if (on) values.risk.m_bUseLHS = false;
}

RiskRunDialogRefusal ApplyRiskOptions(CBrenmoDoc& plan, const RiskOptionsValues& values, Profile* profile) {
  const PlanRiskSettings& in = values.risk;
  RiskRunDialogValues run = RiskRunDialogValuesOf(in);
  // The iteration count is checked even when the run stops on convergence:
  // it is the most the run may take.
  run.convergence = false;
  const PlanRecords& records = plan.GetRecords();
  RiskRunDialogRefusal refusal = CheckRiskRunDialog(run, records.GetTaskCount(), records.GetResourceCount());
  if (refusal.Refused()) return refusal;

  // Compared while the plan still holds its old values. The copies further down write five of
  // these seven settings, so a comparison after them could miss a change.
  const TaskSensitivitySettings sensitivity = SensitivitySettingsOf(values);
  if (sensitivity != LoadTaskSensitivitySettings(plan)) StoreTaskSensitivitySettings(plan, sensitivity);
  PlanRiskSettings& out = plan.Settings().risk;
  // The warning switches as the Risk Warnings dialog sets them; "use as
  // default" writes them for new plans too.
  RiskWarningListState warnings = RiskWarningListState::ForPlan(out.m_nRiskWarnings);
  for (std::size_t i = 0; i < values.warnings.size(); ++i) warnings.SetChecked(static_cast<int>(i), values.warnings[i]);
  // Has to be set before Apply, the call that receives the profile and so can write the defaults.
  warnings.SetForAllNewPlans(values.defaultsForNewPlans);
  out.m_nRiskWarnings = warnings.Apply(out.m_nRiskWarnings, profile);
  // Copied one at a time: assigning the whole struct would overwrite the convergence method,
  // tolerances and increments, which their own dialog may have stored meanwhile. A new option in
  // the dialog needs its own line here.
  out.m_nRiskIterations = in.m_nRiskIterations;
  out.m_bRiskUseConvergence = in.m_bRiskUseConvergence;
  // Keeps the rule of SetRiskConvergence even when the copy was filled another way: with both
  // flags true, sampling is stored as false.
  out.m_bUseLHS = in.m_bUseLHS && !in.m_bRiskUseConvergence;
  out.m_bRestoreIgnoredTasks = in.m_bRestoreIgnoredTasks;
  out.m_bRiskUserSeed = in.m_bRiskUserSeed;
  out.m_nUserSeed = in.m_nUserSeed;
  out.m_bSaveResInfo = in.m_bSaveResInfo;
  out.m_bIgnoreCorrelation = in.m_bIgnoreCorrelation;
  out.m_bResLevel = in.m_bResLevel;
  out.m_bGenerateNPVRiskInfo = in.m_bGenerateNPVRiskInfo;
  out.m_bNPVRiskCashFlow = in.m_bNPVRiskCashFlow;
  out.m_bCalcCrucialDur = in.m_bCalcCrucialDur;
  out.m_bCalcCrucialCost = in.m_bCalcCrucialCost;
  out.m_bCreateRiskWindowAfterAnalysis = in.m_bCreateRiskWindowAfterAnalysis;
  out.m_nCrucDurMethod = in.m_nCrucDurMethod;
  out.m_nCrucCostMethod = in.m_nCrucCostMethod;
  out.m_eSensCalcRefValue = in.m_eSensCalcRefValue;
  out.m_eSensCalcTasksForDur = in.m_eSensCalcTasksForDur;
  out.m_nSensitivityAgainstCost = in.m_nSensitivityAgainstCost;
  out.m_bRiskRedrawEachIter = in.m_bRiskRedrawEachIter;
  out.m_bShowRiskViewAfterAnalysis = in.m_bShowRiskViewAfterAnalysis;
  out.m_eRiskViewType = in.m_eRiskViewType;
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return refusal;
}

// The key strings are the stored format, and all but the seed's match the member names. Renaming a
// member must not rename its key, or a value saved earlier is no longer found.
void SaveRiskOptionsAsDefaults(const PlanRiskSettings& risk, Profile& profile) {
  const std::string_view s = kRiskSection;
  const auto flag = [](bool on) { return on ? 1 : 0; };
  profile.WriteProfileInt(s, "m_nConvergeMethod", risk.m_nConvergeMethod);
  // Rounded because a product can fall just short of the whole number: in double arithmetic 1.005
  // * 1000 is slightly below 1005, which a plain cast would store as 1004. Anything finer than a
  // thousandth is lost, so 0.0004 becomes 0.
  profile.WriteProfileInt(s, "m_dRiskConvergenceTol[0]", static_cast<int>(std::lround(risk.m_dRiskConvergenceTol[0] * 1000)));
  profile.WriteProfileInt(s, "m_dRiskConvergenceTol[1]", static_cast<int>(std::lround(risk.m_dRiskConvergenceTol[1] * 1000)));
  profile.WriteProfileInt(s, "m_nRiskConvergenceIncs[0]", risk.m_nRiskConvergenceIncs[0]);
  profile.WriteProfileInt(s, "m_nRiskConvergenceIncs[1]", risk.m_nRiskConvergenceIncs[1]);
  profile.WriteProfileInt(s, "m_nRiskIterations", risk.m_nRiskIterations);
  profile.WriteProfileInt(s, "m_bRiskUseConvergence", flag(risk.m_bRiskUseConvergence));
  profile.WriteProfileInt(s, "m_bShowRiskViewAfterAnalysis", flag(risk.m_bShowRiskViewAfterAnalysis));
  profile.WriteProfileInt(s, "m_eRiskViewType", risk.m_eRiskViewType);
  profile.WriteProfileInt(s, "m_nPercentileTSLower", risk.m_nPercentileTSLower);
  profile.WriteProfileInt(s, "m_nPercentileTFUpper", risk.m_nPercentileTFUpper);
  profile.WriteProfileInt(s, "m_nTargetPlan", risk.m_nTargetPlan);
  profile.WriteProfileInt(s, "m_bCalcCrucialDur", flag(risk.m_bCalcCrucialDur));
  profile.WriteProfileInt(s, "m_bCalcCrucialCost", flag(risk.m_bCalcCrucialCost));
  profile.WriteProfileInt(s, "m_bRestoreIgnoredTasks", flag(risk.m_bRestoreIgnoredTasks));
  profile.WriteProfileInt(s, "m_bIgnoreCorrelation", flag(risk.m_bIgnoreCorrelation));
  profile.WriteProfileInt(s, "m_bCreateRiskWindowAfterAnalysis", flag(risk.m_bCreateRiskWindowAfterAnalysis));
  profile.WriteProfileInt(s, "m_bRiskRedrawEachIter", flag(risk.m_bRiskRedrawEachIter));
  profile.WriteProfileInt(s, "m_bRiskUserSeed", flag(risk.m_bRiskUserSeed));
  profile.WriteProfileInt(s, "m_bUseLHS", flag(risk.m_bUseLHS));
  // Low 32-bit values from 2147483648 up are written as negative numbers, 4294967295 as -1. A
  // reader has to convert back to unsigned to get the same seed.
  profile.WriteProfileInt(s, "userseed", static_cast<int>(static_cast<std::uint32_t>(risk.m_nUserSeed)));
  profile.WriteProfileInt(s, "m_bSaveResInfo", flag(risk.m_bSaveResInfo));
  profile.WriteProfileInt(s, "m_bResLevel", flag(risk.m_bResLevel));
  profile.WriteProfileInt(s, "m_bGenerateNPVRiskInfo", flag(risk.m_bGenerateNPVRiskInfo));
  profile.WriteProfileInt(s, "m_bNPVRiskCashFlow", flag(risk.m_bNPVRiskCashFlow));
  profile.WriteProfileInt(s, "m_nCrucDurMethod", risk.m_nCrucDurMethod);
  profile.WriteProfileInt(s, "m_nCrucCostMethod", risk.m_nCrucCostMethod);
  profile.WriteProfileInt(s, "m_eSensCalcRefValue", risk.m_eSensCalcRefValue);
  profile.WriteProfileInt(s, "m_eSensCalcTasksForDur", risk.m_eSensCalcTasksForDur);
  profile.WriteProfileInt(s, "m_nSensitivityAgainstCost", risk.m_nSensitivityAgainstCost);
}

}  // namespace quel
