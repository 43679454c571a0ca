/*
 * Lets the sensitivity calculations read a plan's options, marks and user fields and write their
 * outcome back, all through one adapter that holds only a reference to the document. After a run,
 * the adapter and a series over the results file are handed to one or both correlation methods,
 * depending on the method chosen for each measure. Because figures and computed marks land
 * directly in the document, a separate copy can be taken beforehand and put back when a
 * calculation is stopped.
 */
#include "document/risk/risk_run_sensitivity.h"

#include <chrono>
#include <cstddef>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/risk/risk_run_host.h"
#include "model/records/plan_records.h"
#include "model/fields/task_field.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_series.h"

namespace quel {

namespace {

constexpr std::string_view kRegisterPlanData = "RR2BUILTPLAN";
constexpr std::string_view kRegisterSection = "Sensitivity";

}  // namespace

PlanRecords& DocumentSensitivityPlan::GetRecords() { return document_.GetRecords(); }

SensitivitySettings DocumentSensitivityPlan::GetSensitivitySettings() const {
  // The choices come from two places: switches and methods from the run options, the two reference
  // tasks from the values kept with the plan file. ClearReferenceTask empties the latter, so both
  // must keep using the same fields.
  const PlanRiskSettings& risk = document_.Settings().risk;
  const PlanFileValues& values = document_.GetFileCompanion().values;
  SensitivitySettings settings;
  settings.calcDuration = risk.m_bCalcCrucialDur;
  settings.calcCost = risk.m_bCalcCrucialCost;
  settings.durationMethod = risk.m_nCrucDurMethod;
  settings.costMethod = risk.m_nCrucCostMethod;
  settings.referenceValue = risk.m_eSensCalcRefValue;
  settings.durationReferenceTask = values.durationMeasure;
  settings.costReferenceTask = values.costMeasure;
  return settings;
}

void DocumentSensitivityPlan::ClearReferenceTask(bool cost) {
  PlanFileValues& values = document_.GetFileCompanion().values;
  (cost ? values.costMeasure : values.durationMeasure).clear();
}

bool DocumentSensitivityPlan::GetSensitivityMark(int task, int mark) const {
  return document_.GetSensitivityMark(task, mark) != 0;
}

void DocumentSensitivityPlan::SetSensitivityComputed(bool duration, bool cost) {
  RiskRunState& state = document_.GetRiskRunState();
  // Marks are only ever raised here. A false argument means "not computed by this call" and leaves
  // the mark alone, so when each measure has its own method the second calculation does not wipe
  // the first one's mark.
  if (duration) state.durationSensitivityComputed = true;
  if (cost) state.costSensitivityComputed = true;
}

std::string DocumentSensitivityPlan::GetRegisterSensitivityValue(std::string_view key) const {
  return document_.GetPlanDataValue(kRegisterPlanData, kRegisterSection, key, "");
}

void DocumentSensitivityPlan::SetRegisterSensitivityValue(std::string_view key, std::string_view value) {
  document_.SetPlanDataValue(kRegisterPlanData, kRegisterSection, key, value);
}

std::string DocumentSensitivityPlan::GetTaskUserFieldText(int task, std::string_view field) const {
  const CTask* record = document_.GetRecords().TryGetTask(task);
  // A task number without a record gives empty text rather than an error.
  return record != nullptr ? document_.GetTaskUserFieldTextByName(*record, field) : std::string();
}

void DocumentSensitivityPlan::SetTaskNumberUserField(int task, std::string_view field, double value) {
  CTask* record = document_.GetRecords().TryGetTask(task);
  if (record == nullptr) return;
  // Six decimals are written and then shortened: 0.25 becomes "0.250000" and ends as "0.25". The
  // zeros stop at the decimal point, so 10 goes through "10." and keeps its own zero.
  std::string text = FormatFixed(value, 6);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The bare point left by a whole number goes too, so 3 is stored as "3".
  if (!text.empty() && text.back() == '.') text.pop_back();
  document_.SetTaskUserFieldTextByName(*record, field, kFieldTypeNumber, text, false);
}

std::int64_t DocumentSensitivityPlan::GetRunClockMilliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             document_.Context().Clock().Now().time_since_epoch())
      .count();
}

void DocumentSensitivityPlan::ShowStatusText(const std::string& text) {
  // Without a host there is no status bar, and the text is dropped.
  if (IRiskRunHost* host = document_.GetRiskRunHost()) host->ShowStatusText(text);
}

SensitivityFiguresCopy::SensitivityFiguresCopy(CBrenmoDoc& document) : document_(document) {
  const PlanRecords& records = document_.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask* task = records.TryGetTask(t);
    // An empty task slot still adds an entry, so that position t in both lists stays task number t
    // for Restore.
    duration_.push_back(task != nullptr ? task->DurationSensitivity : 0.0);
    cost_.push_back(task != nullptr ? task->CostSensitivity : 0.0);
  }
  const RiskRunState& state = document_.GetRiskRunState();
  durationComputed_ = state.durationSensitivityComputed;
  costComputed_ = state.costSensitivityComputed;
}

void SensitivityFiguresCopy::Restore() {
  PlanRecords& records = document_.GetRecords();
  // The loop follows the saved count, not the present one: tasks added since the copy keep their
  // figures, and slots that are now empty are skipped.
  for (std::size_t t = 0; t < duration_.size(); ++t) {
    CTask* task = records.TryGetTask(static_cast<int>(t));
    if (task == nullptr) continue;
    task->DurationSensitivity = duration_[t];
    task->CostSensitivity = cost_[t];
  }
  RiskRunState& state = document_.GetRiskRunState();
  state.durationSensitivityComputed = durationComputed_;
  state.costSensitivityComputed = costComputed_;
}

bool CalculateRunSensitivity(CBrenmoDoc& document, CRiskFile& results, CRiskCancel& progress,
                             std::int64_t startClock) {
  const PlanRiskSettings& risk = document.Settings().risk;
  DocumentSensitivityPlan plan(document);
  RiskFileSensitivitySeries series(results);
  // One call serves both measures, so this runs once even if duration and cost both use method 0.
  // With duration on 0 and cost on 1, both blocks run, this one first. A measure that is switched
  // off never triggers a calculation, whatever its method.
  if ((risk.m_bCalcCrucialDur && risk.m_nCrucDurMethod == 0) ||
      (risk.m_bCalcCrucialCost && risk.m_nCrucCostMethod == 0)) {
    if (CalcSensitivityProductMoment(plan, series, progress, startClock) == SensitivityOutcome::kStopped) {
      // Returning here also skips rank correlation; nothing already written is undone at this
      // point.
      return false;
    }
  }
  if ((risk.m_bCalcCrucialDur && risk.m_nCrucDurMethod == 1) ||
      (risk.m_bCalcCrucialCost && risk.m_nCrucCostMethod == 1)) {
    if (CalcSensitivityRankCorrelation(plan, series, progress, startClock) == SensitivityOutcome::kStopped) {
      return false;
    }
  }
  // Also reached when neither measure is selected: nothing to calculate counts as success.
  return true;
}

}  // namespace quel
