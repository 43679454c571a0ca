/*
 * Answers the questions that sampling, accumulation and the results file ask about a plan, drawing
 * on two sources. Schedule, records and costs come from the plan that scheduled the current
 * iteration, while settings, number formats, the fingerprint and collected errors come from the
 * document. The run therefore has to select the iteration's plan and applier, and any cash flow a
 * worker has computed, before an iteration is accumulated or written. With none of these set, the
 * same methods describe the document as it stands.
 */
#include "document/risk/risk_run_services.h"

#include <optional>
#include <utility>


#include "core/file_exception.h"
#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/risk/document_risk_plan.h"
#include "document/risk/risk_run_host.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/run/monte_carlo_state.h"
#include "scheduling/calendars/resource_calendars.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

// std::as_const picks the const accessors here and below, so a read cannot hand out records that
// could be changed.
const PlanRecords& DocumentRiskRunServices::GetRecords() const { return std::as_const(*plan_).GetRecords(); }

std::filesystem::path DocumentRiskRunServices::GetRiskFilePath() const { return document_.GetRiskFilePath(); }

std::string DocumentRiskRunServices::GetPlanTitle() const { return document_.GetTitle(); }

RiskResultsOptions DocumentRiskRunServices::GetRiskResultsOptions() const {
  const PlanRiskSettings& risk = std::as_const(document_).Settings().risk;
  RiskResultsOptions options;
  // A positive requested count wins over the plan's setting: 500 requested with 1000 in the
  // options announces 500, while 0 falls back to 1000.
  options.iterations = requestedIterations_ > 0 ? requestedIterations_ : risk.m_nRiskIterations;
  options.saveResourceInfo = risk.m_bSaveResInfo;
  options.saveNpv = risk.m_bGenerateNPVRiskInfo;
  options.addActuals = risk.m_bRiskShowTotals;
  return options;
}

RiskDocumentSettings DocumentRiskRunServices::GetDocumentSettings() const {
  RiskDocumentSettings settings;
  settings.dateFormat = std::as_const(document_).GetDateFormat();
  settings.startTimeMinutes = std::as_const(document_).GetDates().Settings().nStartTimeMinutes;
  const PlanNumberSettings& numbers = std::as_const(document_).GetNumberFormat().Settings();
  settings.currencySymbol = numbers.currencySymbol;
  settings.currencyIsPrefix = numbers.currencyPosition == 0;
  settings.useLatinHypercube = std::as_const(document_).Settings().risk.m_bUseLHS;
  return settings;
}

RiskPlanConstants DocumentRiskRunServices::GetPlanConstants() const {
  RiskPlanConstants constants;
  constants.subUnitsPerDay = std::as_const(document_).GetSubUnitsPerDay();
  constants.hoursPerDay = std::as_const(document_).GetDates().Settings().m_dHoursPerDay;
  constants.daysPerWeek = std::as_const(document_).Settings().display.m_dDaysPerWeek;
  constants.axisStartYear = std::as_const(document_).GetDates().Settings().timeAxisStartYear;
  constants.axisStartMonth = std::as_const(document_).GetDates().Settings().timeAxisStartMonth;
  return constants;
}

double DocumentRiskRunServices::GetRiskFingerprint() const {
  if (const std::optional<double> standIn = document_.GetRiskRunHost()->StandInRiskFingerprint(document_)) {
    return *standIn;
  }
  return document_.CurrentInputFingerprint();
}

PendingNumber DocumentRiskRunServices::BeginRiskFingerprint() const {
  if (const std::optional<double> standIn = document_.GetRiskRunHost()->StandInRiskFingerprint(document_)) {
    return PendingNumber(*standIn);
  }
  // A run's inputs are digested beside it, once read; outside a run the
  // document's kept value holds.
  if (!document_.IsRiskRunning()) return PendingNumber(document_.CurrentInputFingerprint());
  return document_.GetCashFlow().BeginInputFingerprint();
}

bool DocumentRiskRunServices::IsTaskRemovedInIteration(int task) const {
  // Without an applier no task counts as removed, which is the case outside a run.
  return applier_ != nullptr && applier_->IsTaskRemovedInIteration(task);
}

bool DocumentRiskRunServices::TakesPart(int task) const {
  const CTask* record = std::as_const(*plan_).GetRecords().TryGetTask(task);
  return record != nullptr && !record->IgnoreTask && !IsTaskRemovedInIteration(task);
}

const ScheduleData* DocumentRiskRunServices::GetKeptResults() const {
  return std::as_const(*plan_).GetTimeAnalysis().KeptRiskResults();
}

RiskPlanDates DocumentRiskRunServices::GetPlanDates() const {
  RiskPlanDates dates;
  dates.dataDate = std::as_const(*plan_).PlanInfo().TimeNow;
  dates.planStart = std::as_const(*plan_).PlanInfo().StartDate;
  // Finish and target finish are read from the time analysis, so they describe the schedule last
  // computed on this plan; the data date and start are plain plan fields.
  dates.planFinish = std::as_const(*plan_).GetTimeAnalysis().GetPlanFinish();
  dates.planTargetFinish = std::as_const(*plan_).GetTimeAnalysis().GetMaxTargetFinish();
  return dates;
}

double DocumentRiskRunServices::GetPlanTotalCost() const {
  // During a run the total is not summed again but taken from the document's run state, even when
  // a copy scheduled the iteration. That figure must be set for the current iteration before this
  // is called.
  if (applier_ != nullptr) return document_.GetRiskRunState().m_dIterationPlanCost;
  double total = 0.0;
  const int count = std::as_const(*plan_).GetRecords().GetTaskCount();
  for (int t = 0; t < count; ++t) {
    // Kind 'r' is the remaining cost, the same figure GetRemainingCost returns.
    if (TakesPart(t) && IsTaskInPlanCostSums(t)) total += GetTaskCost('r', t);
  }
  return total;
}

double DocumentRiskRunServices::GetTaskCost(char kind, int task) const { return plan_->GetTaskCost(kind, task); }

void DocumentRiskRunServices::GetResourceTotals(std::span<double> totals) const {
  plan_->GetResourceRemainingTotals(totals);
}

int DocumentRiskRunServices::ComputeCashFlow(double& npv, double& irr) const {
  // Values a worker has already computed are passed on with their code, and the plan is not
  // touched. Otherwise the host calculates from the iteration's plan.
  if (iterationCashFlow_ != nullptr) {
    npv = iterationCashFlow_->npv;
    irr = iterationCashFlow_->irr;
    return iterationCashFlow_->code;
  }
  return document_.GetRiskRunHost()->ComputeCashFlow(*plan_, npv, irr);
}

std::string DocumentRiskRunServices::GetIrrFailureReason(int code) const {
  return document_.GetRiskRunHost()->GetIrrFailureReason(code);
}

void DocumentRiskRunServices::AddRunError(const std::string& text) {
  document_.GetRiskRunState().m_arrRiskRunErrors.push_back(text);
}

void DocumentRiskRunServices::ShowFileError(const CFileException& error) {
  // The results file lies beside the plan under another name: say which
  // file failed as well as why.
  const std::string reason = GetFileExceptionText(document_.Context(), error, true, true);
  // With a file name the message is the name, a blank line, then the reason; without one it is the
  // reason alone.
  ShowDocumentMessage(document_.Context(),
                      error.m_strFileName.empty() ? reason : error.m_strFileName + "\r\n\r\n" + reason);
}

int DocumentRiskRunServices::GetWorkingDuration(int task, int from, int to) const {
  const CTask* record = std::as_const(*plan_).GetRecords().TryGetTask(task);
  // Without a record the plain difference is returned, with no non-working time taken out: 480 to
  // 960 gives 480.
  if (record == nullptr) return to - from;
  return std::as_const(*plan_).GetTaskWorkingDuration(*record, from, to, 0);
}

bool DocumentRiskRunServices::IsTaskInPlanCostSums(int task) const {
  const CTask* record = std::as_const(*plan_).GetRecords().TryGetTask(task);
  // Summaries and monitors stay out of the plan's sums. If a summary carries its children's costs
  // of 100 and 50, adding its 150 would double the total to 300.
  return record != nullptr && record->TaskType != kTaskSummary && record->TaskType != kTaskMonitor;
}

bool DocumentRiskRunServices::GetResourceQuantities(int resource, double& remaining, double& budget,
                                                    double& actual) const {
  // Zeroed before the range check, so a refused resource number leaves zeros, not stale values. A
  // valid resource without assignments also gives zeros, but returns true.
  remaining = budget = actual = 0.0;
  const PlanRecords& records = std::as_const(*plan_).GetRecords();
  if (resource < 0 || resource >= records.GetResourceCount()) return false;
  const int count = records.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask* task = records.TryGetTask(t);
    // Only the ignore flag is tested, unlike in TakesPart, so a task removed by the current
    // iteration still counts here.
    if (task == nullptr || task->IgnoreTask) continue;
    // A task's assignments are consecutive: first 10 with a count of 3 covers 10, 11 and 12, and a
    // count of 0 covers none.
    for (int a = task->FirstAssignment; a < task->FirstAssignment + task->AssignmentCount; ++a) {
      const CAssignment* assignment = records.TryGetAssignment(a);
      if (assignment == nullptr || assignment->Resource != resource) continue;
      remaining += assignment->Remaining;
      budget += assignment->Budget;
      actual += assignment->Actual;
    }
  }
  return true;
}

std::string DocumentRiskRunServices::FormatMagnitudeNumber(double value) const {
  return std::as_const(document_).GetNumberFormat().FormatNumberAutoDecimals(value, PlanNumberFormat::kStyleGrouped);
}

std::string DocumentRiskRunServices::FormatDuration(int subUnits, bool elapsed, int /*task*/) const {
  return std::as_const(document_).FormatDuration(subUnits, elapsed);
}

std::string DocumentRiskRunServices::FormatDate(int planTime, bool finishSense) const {
  return std::as_const(document_).FormatDate(planTime, finishSense);
}

std::string DocumentRiskRunServices::FormatDateXml(int planTime, bool withTime, bool finishSense) const {
  return std::as_const(document_).GetDates().FormatDateXml(planTime, withTime, finishSense);
}

std::string DocumentRiskRunServices::FormatCurrency(double value) const { return std::as_const(document_).FormatCost(value); }

std::string DocumentRiskRunServices::FormatPercent(double value, int decimals) const {
  // The value is not scaled, so callers pass percent and not a fraction: 12.5 with one decimal
  // gives "12.5%", but 0.5 gives "0.5%", not 50.
  return FormatFixed(value, decimals) + "%";
}

bool DocumentRiskRunServices::ParseRiskDate(std::string_view text, int& date) const {
  return document_.GetRiskPlan().ParseDate(text, date);
}

// Works on the document's own records, whichever plan SetIterationPlan has selected.
void DocumentRiskRunServices::RollUpSubResourceQuantities() { RollUpSubResourceCosts(document_.GetRecords()); }

}  // namespace quel
