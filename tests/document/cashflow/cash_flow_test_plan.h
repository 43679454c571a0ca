#pragma once
// A small plan for the cash-flow tests, built from the plan components
// directly: a time axis from 1 January 2000, one sub-unit a day unless
// asked otherwise, the three default calendars ("Standard" is slot 0, with
// Saturdays and Sundays off), a cost resource "_COST", a risk list and the
// cash-flow services over all of it. Dates are computed with std::chrono,
// independently of the plan's own date code.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/plan_texts.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "document/cashflow/plan_cash_flow.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

// The risk side of the plan. Durations are written in the plan's duration
// display settings (hours with the plan's hours per day, or days), so risk
// texts change with those settings as a real plan's do.
class CashFlowRiskPlan final : public IRiskPlan {
 public:
  CashFlowRiskPlan(const PlanDisplaySettings& display, const PlanDateSettings& dates)
      : display_(display), dates_(dates) {}

  const RiskProfileValues& GetRiskProfileValues() const override { return profile; }
  const PlanNumberFormat& GetNumberFormat() const override { return numbers; }
  std::string FormatTaskDuration(int subUnits, int) const override {
    const bool hours = display_.m_eDurFormat == 1;
    const double value = hours ? subUnits * dates_.m_dHoursPerDay : subUnits;
    return FormatFixed(value, display_.m_nDurDecimals) + (display_.m_bDurShowLabel ? (hours ? "h" : "d") : "");
  }
  bool ParseTaskDuration(std::string_view text, int, int& subUnits) const override {
    subUnits = static_cast<int>(ParseIntegerPrefix(text));
    return subUnits >= 0;
  }
  int DurationTextToSubUnits(std::string_view text, int) const override {
    return static_cast<int>(ParseIntegerPrefix(text));
  }
  bool IsMostLikelyLinked(int) const override { return false; }
  bool GetOwnerValue(const CRisk&, double&) const override { return false; }
  bool SetOwnerValue(CRisk&, double, bool) override { return false; }
  void OnPlanDataChanged() override {}
  RiskOwnerHandle MakeOwnerHandle(const CRisk&) const override { return {}; }
  int GetRiskCount() const override { return static_cast<int>(risks.size()); }
  const CRisk* GetRisk(int index) const override {
    return index < 0 || index >= GetRiskCount() ? nullptr : risks[static_cast<std::size_t>(index)].get();
  }
  bool CopyCalendarBitmap(int, CalendarBitmap&) const override { return false; }
  void ShowRiskMessage(const std::string&) override {}

  // A Triangle duration risk of a task, with minimum, most likely and
  // maximum in sub-units.
  CRisk& AddDurationRisk(int task, double minimum, double mostLikely, double maximum) {
    auto risk = std::make_unique<CRisk>(this, kRiskKindDuration, kRiskTypeTriangle);
    risk->m_nTaskIndex = task;
    risk->m_bRiskOn = 1;
    risk->SetParam(kRiskParamMin, minimum);
    risk->SetParam(kRiskParamMostLikely, mostLikely);
    risk->SetParam(kRiskParamMax, maximum);
    risks.push_back(std::move(risk));
    return *risks.back();
  }

  RiskProfileValues profile;
  PlanNumberFormat numbers;
  std::vector<std::unique_ptr<CRisk>> risks;

 private:
  const PlanDisplaySettings& display_;
  const PlanDateSettings& dates_;
};

inline PlanDateSettings CashFlowTestDateSettings(int unitsPerDay) {
  PlanDateSettings settings = MakePlanDateSettings();
  settings.numOfSubUnits = unitsPerDay;
  settings.timeAxisStartYear = 2000;
  settings.timeAxisStartMonth = 1;
  const TimeAxisEnd end = ComputeTimeAxisEnd(2000, 1);
  settings.timeAxisEndYear = end.year;
  settings.timeAxisEndMonth = end.month;
  return settings;
}

inline CalendarAxis CashFlowTestAxis(int unitsPerDay) {
  CalendarAxis axis;
  axis.subUnitsPerDay = unitsPerDay;
  axis.startYear = 2000;
  axis.startMonth = 1;
  axis.periodMinutes = 1440 / unitsPerDay;
  return axis;
}

class CashFlowTestPlan {
 public:
  explicit CashFlowTestPlan(int unitsPerDay = 1)
      : units(unitsPerDay),
        dates(context, CashFlowTestDateSettings(unitsPerDay)),
        calendars(CashFlowTestAxis(unitsPerDay)),
        settings(MakeBuiltInPlanSettings()),
        risks(settings.display, dates.Settings()),
        cashFlow(Parts()) {
    calendars.CreateDefaultCalendars();
    info.DCFStartDate = Date(2024, 1, 1);
    info.TimeNow = Date(2024, 1, 1);
    AddResource("_COST", 1.0);
  }

  // Plan time of the first sub-unit of a day.
  int Date(int year, int month, int day) const {
    using namespace std::chrono;
    const sys_days value{std::chrono::year{year} / month / day};
    const sys_days origin{std::chrono::year{2000} / January / 1};
    return static_cast<int>((value - origin).count()) * units;
  }

  // A resource whose every unit costs `costPerUnit` (a sub-resource entry of
  // the cost resource; the cost resource itself when the ID is "_COST").
  int AddResource(std::string_view id, double costPerUnit) {
    CResource resource;
    resource.ID = std::string(id);
    resource.Number = records.MakeResourceNumber();
    if (id != "_COST" && costPerUnit != 0.0) {
      CSubResourceEntry entry;
      entry.Resource = 0;
      entry.Amount = costPerUnit;
      resource.SubResources.push_back(entry);
    }
    records.AppendResource(resource);
    return records.GetResourceCount() - 1;
  }

  // A normal task on the given calendar (-1: every day works) from start to
  // finish (inclusive sub-units); CalculatedDuration counts its working
  // sub-units.
  int AddTask(std::string_view id, int start, int finish, int calendar = -1) {
    CTask task = records.GetDefaultTask();
    task.ID = std::string(id);
    task.Start = start;
    task.Finish = finish;
    task.Calendar = calendar;
    task.RemainingDuration = 0;
    for (int t = start; t <= finish; ++t)
      if (calendars.IsWorkingPeriod(calendar, t)) ++task.RemainingDuration;
    task.CalculatedDuration = task.RemainingDuration;
    task.AssignmentCount = 0;
    task.FirstAssignment = records.GetAssignmentCount();
    records.AppendTask(task);
    return records.GetTaskCount() - 1;
  }

  // An assignment of the last task added (assignments are appended in task
  // order, so each task's block stays contiguous).
  void Assign(int task, int resource, double amount, int loading) {
    CAssignment assignment;
    assignment.Resource = resource;
    assignment.Amount = amount;
    assignment.Budget = amount;
    assignment.Loading = loading;
    records.AppendAssignment(assignment);
    records.GetTask(task)->AssignmentCount += 1;
  }

  PlanCashFlowParts Parts() {
    PlanCashFlowParts parts{records, dates, calendars, splits, settings, info, texts};
    parts.risks = &risks;
    return parts;
  }

  int units;
  ApplicationContext context;
  PlanDates dates;
  PlanRecords records;
  PlanCalendars calendars;
  TaskSplitTable splits;
  PlanSettings settings;
  PlanInformation info;
  PlanTexts texts;
  CashFlowRiskPlan risks;
  PlanCashFlow cashFlow;
};

}  // namespace quel
