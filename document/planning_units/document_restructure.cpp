// Changing the plan's planning units: every stored date and duration of the
// plan rewritten for another number of periods per day or another axis start.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "document/files/document_file_state.h"
#include "document/files/native/plan_file_parts.h"
#include "document/planning_units/sub_unit_conversion.h"
#include "document/planning_units/user_field_conversion.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/dates/time_axis.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/sampling_table.h"
#include "scheduling/calendars/calendar_axis.h"

namespace quel {

namespace {

constexpr int kAxisLeadYears = 30;
// A calendar argument of the duration conversion that counts the plan's
// working day whatever the calendar option.
constexpr int kPlanWorkingDay = -2;

// A stored date and its sense.
using DateVisitor = std::function<void(int& date, bool finish)>;

// The task's dates that change with the axis, each with its sense.
void VisitTaskDates(CTask& task, const DateVisitor& visit) {
  visit(task.ActualStart, false);
  visit(task.TargetStart, false);
  visit(task.NudgeDate, false);
  visit(task.MeanStart, false);
  visit(task.Reserved12To15[0], false);
  visit(task.ActualFinish, true);
  visit(task.TargetFinish, true);
  visit(task.MeanFinish, true);
  const bool finishConstraint =
      task.ConstraintType >= kConstraintFinishOn && task.ConstraintType <= kConstraintMustFinishOn;
  visit(task.ConstraintDate, finishConstraint);
}

// Values of user date fields are date numbers kept as decimal text.
void VisitUserFieldDates(CTask& task, const DateVisitor& visit) {
  ConvertUserFieldValues(
      task,
      [&visit](int date, bool finish) {
        visit(date, finish);
        return date;
      },
      nullptr);
}

// Every date stored in the plan's records: tasks and their user fields,
// supply points of profiled resources, split pairs.
void VisitRecordDates(DocumentParts& parts, const DateVisitor& visit) {
  parts.records_.Tasks().ForEach([&](CTask& task) {
    VisitTaskDates(task, visit);
    VisitUserFieldDates(task, visit);
  });
  parts.records_.Resources().ForEach([&](CResource& resource) {
    if (resource.SupplyType != kSupplyProfiled) return;
    for (SupplyPoint& point : resource.Supplies) visit(point.Date, false);
  });
  TaskSplitTable& splits = parts.splits_;
  for (int i = 0; i < splits.GetSplitCount(); ++i) {
    int pause = splits.GetSplitPauseAt(i);
    int resume = splits.GetSplitResumeAt(i);
    visit(pause, true);
    visit(resume, false);
    splits.SetSplitPauseAt(i, pause);
    splits.SetSplitResumeAt(i, resume);
  }
}

// The profile table's period starts, start sense; the first period starts
// the axis and stays, and the table's end becomes the new axis end.
void ConvertResourceProfileDates(DocumentParts& parts, const DateVisitor& visit, int newAxisLength) {
  bool first = true;
  parts.profiles_.ConvertDates(
      [&](int date) {
        if (!std::exchange(first, false)) visit(date, false);
        return date;
      },
      newAxisLength);
}

// A date range of a calendar risk, read with the old axis and written back
// once the plan has the new one.
struct PendingRiskRange {
  CRisk* risk = nullptr;
  std::size_t entry = 0;
  int from = 0;
  int to = 0;
};

int DaysFromAxisStart(int year, int month) { return static_cast<int>(DaysFromCivil(year, month, 1)); }

}  // namespace

int CBrenmoDoc::GetAxisLeadYears(int /*subUnitsPerDay*/) { return kAxisLeadYears; }

int CBrenmoDoc::GetWholeDaySpan(double days) { return WholeDaySpan(days); }

int CBrenmoDoc::ConvertDateToSubUnits(int date, int newSubUnitsPerDay, int oldSubUnitsPerDay, int dayShift,
                                      bool finish, bool wholeDay) const {
  const DateConversionDay day{parts_->dates_.Settings().m_dHoursPerDay, parts_->dates_.GetDayStartMinutes()};
  return ConvertDateBetweenSubUnits(date, newSubUnitsPerDay, oldSubUnitsPerDay, dayShift, finish, wholeDay, day);
}

int CBrenmoDoc::ConvertDurationToSubUnits(int duration, int newSubUnitsPerDay, int oldSubUnitsPerDay,
                                          int calendar) const {
  double hours = parts_->dates_.Settings().m_dHoursPerDay;
  // Without a calendar every hour of the day works, in a plan of days as
  // in one of hours: a day of it is 24 hours whatever the plan's working
  // day, or its durations and lags would take a third of their time after
  // a change of units.
  if (calendar == -1 || (parts_->settings_.display.m_bUseCalendarTimePeriods && calendar >= 0))
    hours = CalendarPeriods(calendar).hoursPerDay;
  const int fileMinutes = file_->companion.values.minutesPerSubUnit;
  const int oldMinutes = fileMinutes > 0 ? fileMinutes : parts_->dates_.GetMinutesPerSubUnit();
  return ConvertDurationBetweenSubUnits(duration, newSubUnitsPerDay, oldSubUnitsPerDay, hours, oldMinutes);
}

bool CBrenmoDoc::CheckRestructureFits(int newSubUnitsPerDay, int oldSubUnitsPerDay, int dayShift,
                                      std::string& errorText) const {
  // The latest finish of the last time analysis, or the one the plan keeps.
  const int planFinish = std::max(parts_->timeAnalysis_.GetPlanFinish(), parts_->planInfo_.FinishDateCalculated);
  const int finish =
      ConvertDateToSubUnits(planFinish, newSubUnitsPerDay, oldSubUnitsPerDay, dayShift, true, false);
  if (finish <= quel::GetTimeAxisLength(newSubUnitsPerDay)) return true;
  errorText = LoadResString(kStrPlanTooLongForUnits);
  return false;
}

int CBrenmoDoc::CountDatesLostByRestructure(int newSubUnitsPerDay, int oldSubUnitsPerDay, int dayShift) {
  const DateConversionDay day{parts_->dates_.Settings().m_dHoursPerDay, parts_->dates_.GetDayStartMinutes()};
  int lost = 0;
  const auto count = [&](int date, bool finish) {
    if (IsDateLostByConversion(date, newSubUnitsPerDay, oldSubUnitsPerDay, dayShift, finish, false, day)) ++lost;
  };
  // The visitor leaves every date as it is.
  VisitRecordDates(*parts_, [&](int& date, bool finish) { count(date, finish); });
  count(parts_->planInfo_.StartDate, false);
  count(parts_->planInfo_.TimeNow, false);
  PlanRiskList& risks = parts_->risks_;
  for (int r = 0; r < risks.GetCount(); ++r) {
    const CRisk& risk = *risks.GetRisk(r);
    if (risk.m_nKind != kRiskKindCalendar) continue;
    for (const CRiskCalendar& range : risk.m_lstCalendar) {
      int from = 0;
      if (parts_->dates_.ParseDate(range.m_strFromDate, false, false, from)) count(from, false);
    }
  }
  return lost;
}

bool CBrenmoDoc::RestructureSubUnits(int newSubUnitsPerDay, const OleDateTime* referenceDate,
                                     std::string& errorText) {
  PlanDateSettings& dateSettings = parts_->dates_.Settings();
  PlanInformation& info = parts_->planInfo_;
  const int newU = newSubUnitsPerDay;
  const int oldU = GetSubUnitsPerDay();
  if (newU < 1 || newU > kMinutesPerDay) return false;
  const SubUnitSettings oldLayout{oldU, dateSettings.timeAxisStartYear, dateSettings.timeAxisStartMonth,
                                  dateSettings.nStartTimeMinutes};

  // 1-3: the new axis start, the day shift and the checks, before any change.
  int newYear = dateSettings.timeAxisStartYear;
  int newMonth = dateSettings.timeAxisStartMonth;
  const bool hasReference = referenceDate != nullptr && referenceDate->IsValid();
  if (hasReference) {
    newYear = referenceDate->GetYear() - GetAxisLeadYears(newU);
    newMonth = referenceDate->GetMonth();
  }
  const int dayShift = GetWholeDaySpan(DaysFromAxisStart(newYear, newMonth) -
                                       DaysFromAxisStart(dateSettings.timeAxisStartYear, dateSettings.timeAxisStartMonth));
  if (!CheckRestructureFits(newU, oldU, dayShift, errorText)) {
    ShowDocumentMessage(context_, errorText);
    return false;
  }
  // Dates before the new axis start would be dropped: the planner decides.
  if (const int lost = CountDatesLostByRestructure(newU, oldU, dayShift); lost > 0) {
    const std::string question = Format(LoadResString(kStrDatesLostByRestructure), lost);
    const DocumentMessage answer =
        ShowDocumentMessage(context_, question, PromptButtons::YesNo, PromptIcon::Question, PromptResult::No);
    if (answer.result != PromptResult::Yes) {
      errorText = question;
      return false;
    }
  }

  const DateConversionDay day{dateSettings.m_dHoursPerDay, parts_->dates_.GetDayStartMinutes()};
  const auto convertDate = [&](int date, bool finish) {
    return ConvertDateBetweenSubUnits(date, newU, oldU, dayShift, finish, false, day);
  };
  const DateVisitor moveDate = [&](int& date, bool finish) { date = convertDate(date, finish); };
  const auto convertDuration = [&](int value, int calendar) {
    return ConvertDurationToSubUnits(value, newU, oldU, calendar);
  };

  // 4: calendar exceptions apply to whole days.
  parts_->calendars_.ConvertCalendarsToSubUnits(
      newYear, newMonth, oldU, newU, dayShift, [&](int date, int toU, int fromU, int shift, bool finish) {
        return ConvertDateBetweenSubUnits(date, toU, fromU, shift, finish, true, day);
      });

  // 5: tasks, their durations, assignment rates and lags; dates through the
  // shared walk below.
  const double planHours = dateSettings.m_dHoursPerDay;
  const double rateFactor = NormalRateFactor(newU, oldU, planHours);
  PlanRecords& records = parts_->records_;
  const int taskCount = records.GetTaskCount();
  for (int t = 0; t < taskCount; ++t) {
    CTask& task = *records.GetTask(t);
    const int calendar = task.Calendar;
    task.RemainingDuration = convertDuration(task.RemainingDuration, calendar);
    task.OriginalDuration = convertDuration(task.OriginalDuration, calendar);
    task.Reserved11 = convertDuration(task.Reserved11, calendar);
    task.MinDurationPerWorkPeriod = convertDuration(task.MinDurationPerWorkPeriod, calendar);
    task.MaxDurationPerNonWorkPeriod = convertDuration(task.MaxDurationPerNonWorkPeriod, calendar);
    task.Reserved12To15[1] = convertDuration(task.Reserved12To15[1], calendar);
    ConvertUserFieldValues(task, nullptr, [&](int duration) { return convertDuration(duration, calendar); });
    if (records.IsAssignmentBlockInTable(task)) {
      for (int a = 0; a < task.AssignmentCount; ++a) {
        CAssignment& assignment = *records.GetAssignment(task.FirstAssignment + a);
        if (assignment.Loading == kLoadingNormal) assignment.Amount *= rateFactor;
      }
    }
    if (!records.IsLinkBlockInTable(task)) continue;
    const int halves = task.PredecessorCount + task.SuccessorCount;
    for (int i = 0; i < halves; ++i) {
      CLink& link = *records.GetLink(task.FirstLink + i);
      const CTask* other = records.TryGetTask(link.Task);
      if (link.Lag == 0 || other == nullptr || IsHierarchyLinkKind(link.Kind)) continue;
      const bool predecessorEntry = i < task.PredecessorCount;
      const CTask& predecessor = predecessorEntry ? *other : task;
      const CTask& successor = predecessorEntry ? task : *other;
      link.Lag = convertDuration(link.Lag, ResolveLagCalendar(link.LagCalendar, link.Kind, predecessor, successor));
    }
  }

  // 6: risk inputs. Calendar ranges are read on the old axis now and written
  // on the new one below.
  std::vector<PendingRiskRange> ranges;
  PlanRiskList& risks = parts_->risks_;
  for (int r = 0; r < risks.GetCount(); ++r) {
    CRisk& risk = *risks.GetRisk(r);
    if (risk.m_nKind == kRiskKindDuration) {
      // A duration risk without a task counts on no calendar.
      const CTask* owner = records.TryGetTask(risk.m_nTaskIndex);
      const int calendar = owner != nullptr ? owner->Calendar : -1;
      const auto convertValue = [&](double value) {
        return static_cast<double>(convertDuration(TruncateToInt(value), calendar));
      };
      for (const int param : {kRiskParamMin, kRiskParamMostLikely, kRiskParamMax, kRiskParamStdDeviation,
                              kRiskParamMean})
        risk.SetParam(param, convertValue(risk.Param(param)));
      for (CRiskPoints& point : risk.m_lstPoints) point.m_dValue = convertValue(point.m_dValue);
    } else if (risk.m_nKind == kRiskKindCalendar) {
      for (std::size_t e = 0; e < risk.m_lstCalendar.size(); ++e) {
        CRiskCalendar& range = risk.m_lstCalendar[e];
        range.m_nRangeLength = std::max(1, convertDuration(range.m_nRangeLength, -1));
        PendingRiskRange pending{&risk, e, 0, 0};
        parts_->dates_.ParseDate(range.m_strFromDate, false, false, pending.from);
        parts_->dates_.ParseDate(range.m_strToDate, false, true, pending.to);
        ranges.push_back(pending);
      }
    }
  }

  // 5 (dates), 9, 10: the dates of the records; 7: the profile table.
  VisitRecordDates(*parts_, moveDate);
  ConvertResourceProfileDates(*parts_, moveDate, quel::GetTimeAxisLength(newU));

  // 8: the default task and the period-start date. The default duration is
  // the one new tasks get, read in the plan's working days: it schedules
  // nothing yet, so it keeps its days of the plan's hours even without a
  // calendar.
  CTask& defaultTask = records.GetDefaultTask();
  defaultTask.RemainingDuration =
      convertDuration(defaultTask.RemainingDuration, defaultTask.Calendar == -1 ? kPlanWorkingDay : defaultTask.Calendar);
  parts_->settings_.defaultTask.RemainingDuration = defaultTask.RemainingDuration;
  periodStartDate_ = convertDate(periodStartDate_, false);

  // 11: the plan's own settings and dates.
  const int oldStart = info.StartDate;
  dateSettings.numOfSubUnits = newU;
  dateSettings.timeAxisStartYear = newYear;
  dateSettings.timeAxisStartMonth = newMonth;
  parts_->dates_.SetTimeAxisEnd(newYear, newMonth, newU);
  info.TimeNow = convertDate(info.TimeNow, false);
  info.DCFStartDate = convertDate(info.DCFStartDate, false);
  info.FinishDateCalculated = convertDate(info.FinishDateCalculated, true);
  if (newU == 1) dateSettings.m_eDateTimeFormat = edtfNoTime;
  dateSettings.nStartTimeMinutes = 0;
  file_->companion.values.minutesPerSubUnit = kMinutesPerDay / newU;
  info.StartDate = hasReference ? parts_->dates_.OleDateToDate(*referenceDate, false) : convertDate(oldStart, false);
  if (info.TimeNow < info.StartDate) info.TimeNow = info.StartDate;
  dateSettings.dataDate = info.TimeNow;

  // Calendar ranges as texts of the new axis; a range whose start was lost
  // goes, one whose text was no date stays as it was.
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
    std::vector<CRiskCalendar>& list = it->risk->m_lstCalendar;
    CRiskCalendar& range = list[it->entry];
    if (it->from == 0) continue;
    const int from = convertDate(it->from, false);
    if (from < 1) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(it->entry));
      continue;
    }
    range.m_strFromDate = parts_->dates_.FormatDate(from, false);
    const int to = convertDate(it->to, true);
    if (to >= 1) range.m_strToDate = parts_->dates_.FormatDate(to, true);
  }

  // 12: the calendars were rebuilt on the new axis when converted; the
  // plan's derived calendars follow.
  UpdateCalendarAxis();
  RebuildResourceCalendars();

  // 13, 14: rescheduled, and the views rescale their timescales.
  OnPlanDataChanged(0, context_.IsTimeAnalysisSuspended());
  const SubUnitSettings newLayout{newU, newYear, newMonth, 0};
  const CPlanChangeMsgRestructureSubUnits message(oldLayout, newLayout, dayShift);
  UpdateViewBases(nullptr, kHintSubUnitsRestructured, &message);
  return true;
}

void CBrenmoDoc::NormalizeSubUnitOrigin() {
  PlanDateSettings& dates = parts_->dates_.Settings();
  if (dates.m_eDateTimeFormat == edtfNoTime) dates.nStartTimeMinutes = 0;
}

bool CBrenmoDoc::SetPeriodStartDate(const OleDateTime& value) {
  if (!value.IsValid()) return false;
  periodStartDate_ = parts_->dates_.OleDateToDate(value, false);
  return true;
}

}  // namespace quel
