// The plan wrapper's plan information operations: texts, plan start, data
// date, week numbering, cash-flow discounting, planning unit, and the
// calculated finish and cost sums. Every setter checks first and stores
// before the after-change step, so what that step derives (the schedule,
// the views) already sees the new value.
#include <cmath>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
constexpr int kLastWeekDay = 6;
constexpr int kLastDCFPeriod = 6;

std::string PlanInformation::*InfoTextMember(CPlanWrapper::InfoText which) {
  switch (which) {
    case CPlanWrapper::InfoText::Title: return &PlanInformation::Title;
    case CPlanWrapper::InfoText::SubTitle1: return &PlanInformation::SubTitle1;
    case CPlanWrapper::InfoText::SubTitle2: return &PlanInformation::SubTitle2;
    case CPlanWrapper::InfoText::Planner: return &PlanInformation::Planner;
    case CPlanWrapper::InfoText::Company: return &PlanInformation::Company;
    case CPlanWrapper::InfoText::Manager: return &PlanInformation::Manager;
    case CPlanWrapper::InfoText::Notes: break;
  }
  return &PlanInformation::Notes;
}

// A date number as a client DATE; no date reads 0.0.
double ToClientDate(const PlanDates& dates, int date, bool finish) {
  return date == 0 ? 0.0 : dates.DateToOleDate(date, finish, true).GetValue();
}

// The start of the value's calendar day as a date number; 0 when the value
// is no valid date or its day is off the plan's time axis.
int StartOfDay(const PlanDates& dates, double value) {
  const OleDateTime date(value);
  if (value == 0.0 || !date.IsValid()) return 0;
  const int minutes = dates.GetDayStartMinutes();
  int number = 0;
  if (!dates.PartsToDate(date.GetYear(), date.GetMonth(), date.GetDay(), minutes / 60, minutes % 60, false, number))
    return 0;
  return number;
}

}  // namespace

std::string CPlanWrapper::GetInfoText(InfoText which) const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->PlanInfo().*InfoTextMember(which) : std::string();
}

bool CPlanWrapper::SetInfoText(InfoText which, const std::string& text) {
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.PlanInfo().*InfoTextMember(which) = text; });
}

double CPlanWrapper::GetStartDate() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? ToClientDate(plan->GetDates(), plan->PlanInfo().StartDate, false) : 0.0;
}

bool CPlanWrapper::SetStartDate(double value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const OleDateTime date(value);
  const int start = date.IsValid() ? plan->GetDates().OleDateToDate(date, false) : 0;
  // A plan without a data date has nothing the start could pass.
  const int dataDate = plan->PlanInfo().TimeNow;
  if (start == 0 || (dataDate != 0 && start > dataDate))
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& open) { open.PlanInfo().StartDate = start; });
}

double CPlanWrapper::GetDataDate() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? ToClientDate(plan->GetDates(), plan->PlanInfo().TimeNow, false) : 0.0;
}

bool CPlanWrapper::ChangeDataDate(double value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const int dataDate = StartOfDay(plan->GetDates(), value);
  // Work already recorded on or after the new date would lie in its future.
  if (dataDate == 0 || LatestActualDate(*plan) >= dataDate)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& open) { SetPlanDataDate(open, dataDate); });
}

double CPlanWrapper::GetDCFStartDate() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? ToClientDate(plan->GetDates(), plan->PlanInfo().DCFStartDate, false) : 0.0;
}

bool CPlanWrapper::SetDCFStartDate(double value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const OleDateTime date(value);
  if (value != 0.0 && !date.IsValid()) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const int start = StartOfDay(plan->GetDates(), value);
  return StoreAndAfterChange([&](CBrenmoDoc& open) { open.PlanInfo().DCFStartDate = start; });
}

double CPlanWrapper::GetFinishDateCalculated() const {
  const CBrenmoDoc* plan = document_.Get();
  // The finish of the plan's last time analysis, as the Plan Information dialog shows it.
  return plan ? ToClientDate(plan->GetDates(), plan->GetTimeAnalysis().GetPlanFinish(), true) : 0.0;
}

int CPlanWrapper::GetStartWeek() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->Settings().display.m_nStartWeek : 0;
}

bool CPlanWrapper::SetStartWeek(int week) {
  // Week numbers run ... -1, 1, 2 ...: there is no week 0.
  if (week == 0) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.Settings().display.m_nStartWeek = week; });
}

int CPlanWrapper::GetWeekStartDay() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->Settings().display.m_nWeekDay : 0;
}

bool CPlanWrapper::SetWeekStartDay(int day) {
  if (day < 0 || day > kLastWeekDay) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.Settings().display.m_nWeekDay = day; });
}

int CPlanWrapper::GetDCFCashDirection() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan && plan->Settings().npv.Direction != 0 ? 1 : 0;
}

bool CPlanWrapper::SetDCFCashDirection(int direction) {
  if (direction != 0 && direction != 1) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.Settings().npv.Direction = direction; });
}

double CPlanWrapper::GetDCFDiscountRate() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? CCOMHelper::Round4(plan->Settings().npv.DiscountRate * 100.0) : 0.0;
}

bool CPlanWrapper::SetDCFDiscountRate(double percent) {
  // A rate that is no number would make every discounted figure one.
  if (!std::isfinite(percent)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.Settings().npv.DiscountRate = percent / 100.0; });
}

int CPlanWrapper::GetDCFPeriod() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->Settings().npv.DiscountPeriod : 0;
}

bool CPlanWrapper::SetDCFPeriod(int period) {
  if (period < 0 || period > kLastDCFPeriod) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { plan.Settings().npv.DiscountPeriod = period; });
}

int CPlanWrapper::GetPlanningUnit() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->GetDates().GetUnitsPerDay() : 0;
}

bool CPlanWrapper::SetPlanningUnit(int subUnitsPerDay) {
  // The plan's time axis knows days, hours and quarter hours only.
  if (subUnitsPerDay != 1 && subUnitsPerDay != 24 && subUnitsPerDay != 96)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (plan->GetDates().GetUnitsPerDay() == subUnitsPerDay) return true;
  std::string message;
  if (!plan->RestructureSubUnits(subUnitsPerDay, nullptr, message))
    return RefuseWithText(kErrorPlanNotRestructured, std::move(message));
  return StoreAndAfterChange([](CBrenmoDoc&) {});
}

double CPlanWrapper::GetCostSum(CostSum which) const {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return 0.0;
  double sum = 0.0;
  plan->GetRecords().Tasks().ForEach([&](const CTask& task) {
    if (task.IgnoreTask || task.SummaryLevel != 0 || task.TaskType == kTaskMonitor) return;
    switch (which) {
      case CostSum::Budget: sum += plan->GetTaskNumericField(task_field::kBudgetCost, task); break;
      case CostSum::Actual: sum += plan->GetTaskNumericField(task_field::kActualCost, task); break;
      case CostSum::Remaining: sum += plan->GetTaskNumericField(task_field::kRemainingCost, task); break;
      case CostSum::Total:
        sum += plan->GetTaskNumericField(task_field::kActualCost, task);
        sum += plan->GetTaskNumericField(task_field::kRemainingCost, task);
        break;
    }
  });
  return sum;
}

}  // namespace quel
