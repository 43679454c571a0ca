/*
 * Carries weather periods and windows between plan tasks and plain structs that are edited one
 * column at a time. InitFromTask fills a struct and records its task indexes, UpdateFromText
 * changes one field, and UpdateTask writes the whole struct back, refusing when a task index is
 * not valid. A window's dates are kept per task as one earliest day plus offsets in the duration
 * risk, while a period keeps its amounts of weather there. Both go through WriteWeatherOffsets,
 * which converts days to sub-units. Writes made before a refusal stay in the plan.
 */
#include "tools/sample_plans/weather/weather_tasks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "automation/binding/ccom_helper.h"
#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tools/sample_plans/weather/weather_plan_data.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

// A task without a calendar, marked by a negative index, gives an empty name.
std::string CalendarName(const CBrenmoDoc& plan, const CTask& task) {
  const CalendarRecord* calendar = task.Calendar >= 0 ? plan.GetCalendars().GetCalendar(task.Calendar) : nullptr;
  return calendar != nullptr ? calendar->Name : std::string();
}

std::int32_t DaysOf(const CBrenmoDoc& plan, double subUnits) {
  std::int32_t days = 0;
  SubUnitsToDays(WeatherUnitsOf(plan), std::llround(subUnits), days);
  return days;
}

bool ReadDay(const CBrenmoDoc& plan, const std::string& text, int& day, std::string& why) {
  int date = 0;
  // Parses into a local date, so a text that does not read leaves the caller's day unchanged.
  if (!plan.ParseDate(text, date, false) || date <= 0) {
    why = "\"" + text + "\" is not a date.";
    return false;
  }
  day = WeatherDayOf(plan, date);
  return true;
}

bool ReadWhole(const std::string& text, std::int32_t& value, std::string& why) {
  double number = 0.0;
  // The size is checked before the cast below, because casting a number too large for 32 bits is
  // undefined.
  if (!ParseStoredDouble(TrimView(text), number) || std::abs(number) > 2147483647.0) {
    why = "\"" + text + "\" is not a whole number.";
    return false;
  }
  // Fractions are rounded, not refused: "2.6" reads as 3.
  value = static_cast<std::int32_t>(std::nearbyint(number));
  return true;
}

bool SetText(CBrenmoDoc& plan, int task, int field, const std::string& text, std::string& why) {
  return CCOMHelper::SetFieldText(plan, task, field, text, why) == 0;
}

// The task's remaining-duration risk, made when missing: a triangle.
CRisk* DurationRiskOf(CBrenmoDoc& plan, int task, bool create) {
  CTask* record = plan.GetTask(task);
  // An existing risk is returned whatever its type; the triangle is only for a task that has none.
  if (record->DurationRisk >= 0) return plan.GetRisk(record->DurationRisk);
  if (!create) return nullptr;
  std::unique_ptr<CRisk> made = plan.GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  made->m_nTaskIndex = task;
  const int risk = plan.AddRisk(std::move(made));
  // The plan owns the risk after the move, so `made` is empty and the task keeps just the index.
  // The task is fetched again so that this write does not rely on `record` still being valid after
  // the addition.
  plan.GetTask(task)->DurationRisk = risk;
  return plan.GetRisk(risk);
}

}  // namespace

bool WriteWeatherOffsets(CBrenmoDoc& plan, int task, std::int32_t minimum, std::int32_t likely, std::int32_t maximum,
                  bool create, bool writeMinimum, std::string& why) {
  const WeatherUnits units = WeatherUnitsOf(plan);
  std::int32_t values[3] = {0, 0, 0};
  const std::int32_t days[3] = {minimum, likely, maximum};
  // Converts the three values before touching the risk, so a number of days that does not convert
  // is refused with the distribution unchanged and no risk created.
  for (int i = 0; i < 3; ++i)
    if (!DaysToSubUnits(units, days[i], values[i], &why)) return false;
  CRisk* risk = DurationRiskOf(plan, task, create);
  if (risk == nullptr) {
    why = "The task " + plan.GetTask(task)->ID + " has no remaining duration risk.";
    return false;
  }
  // Window updates pass false here and keep the minimum the risk already has.
  if (writeMinimum) risk->SetParam(kRiskParamMin, values[0]);
  risk->SetParam(kRiskParamMostLikely, values[1]);
  risk->SetParam(kRiskParamMax, values[2]);
  plan.OnPlanDataChanged(0, true);
  return true;
}

void clsWeatherTask::InitFromTask(const CBrenmoDoc& plan, int task) {
  const CTask* record = plan.GetTask(task);
  if (record == nullptr) return;
  m_strTaskID = record->ID;
  m_strTaskDesc = record->Description;
  ReadWeatherDateField(plan, task, kWeatherStartField, m_dtStart);
  ReadWeatherDateField(plan, task, kWeatherEndField, m_dtEnd);
  // No existence risk means the period is certain. Otherwise the plan's percentage becomes a
  // fraction, such as 75 to 0.75.
  m_dOccur = 1.0;
  if (record->ExistenceRisk >= 0) m_dOccur = plan.GetRisk(record->ExistenceRisk)->GetExistenceProbability() / 100.0;
  m_strCalName = CalendarName(plan, *record);
  if (record->DurationRisk >= 0) {
    const CRisk& risk = *plan.GetRisk(record->DurationRisk);
    m_nMin = DaysOf(plan, risk.Param(kRiskParamMin));
    m_nLikely = DaysOf(plan, risk.Param(kRiskParamMostLikely));
    m_nMax = DaysOf(plan, risk.Param(kRiskParamMax));
  }
  // Set only for a task that exists; until then the index stays -1 and UpdateTask refuses the
  // struct.
  m_tskTask = task;
}

bool clsWeatherTask::UpdateFromText(CBrenmoDoc& plan, const std::string& text, int column, std::string& why) {
  switch (column) {
    case 0: m_strTaskID = text; break;
    case 1: m_strTaskDesc = text; break;
    case 2: if (!ReadDay(plan, text, m_dtStart, why)) return false; break;
    case 3: if (!ReadDay(plan, text, m_dtEnd, why)) return false; break;
    case 4: {
      std::string number;
      // Drops the percent sign wherever it stands, so "75%" and "75" both give 0.75.
      for (const char c : text)
        if (c != '%') number += c;
      double percent = 0.0;
      if (!ParseStoredDouble(TrimView(number), percent)) {
        why = "\"" + text + "\" is not a probability.";
        return false;
      }
      m_dOccur = percent / 100.0;
      break;
    }
    case 5: if (!ReadWhole(text, m_nMin, why)) return false; break;
    case 6: if (!ReadWhole(text, m_nLikely, why)) return false; break;
    case 7: if (!ReadWhole(text, m_nMax, why)) return false; break;
    // Another column changes no field, yet the task is still written below.
    default: break;
  }
  return UpdateTask(plan, why);
}

bool clsWeatherTask::UpdateTask(CBrenmoDoc& plan, std::string& why) {
  if (!plan.GetRecords().IsTaskIndex(m_tskTask)) {
    why = "The weather period has no task.";
    return false;
  }
  // The ID is put in upper case on its way to the plan; the struct keeps the text as entered.
  if (!SetText(plan, m_tskTask, task_field::kId, MakeUpper(m_strTaskID), why) ||
      !SetText(plan, m_tskTask, task_field::kDescription, m_strTaskDesc, why))
    return false;
  if (!WriteWeatherDateField(plan, m_tskTask, kWeatherStartField, m_dtStart, false, why) ||
      !WriteWeatherDateField(plan, m_tskTask, kWeatherEndField, m_dtEnd, true, why))
    return false;
  CTask* task = plan.GetTask(m_tskTask);
  // The exact comparison works for an entered "100%", since 100 / 100 is exactly 1. Certainty is
  // stored as the absence of an existence risk, so a risk left from an earlier likelihood is
  // deleted.
  if (m_dOccur == 1.0) {
    if (task->ExistenceRisk >= 0) plan.DeleteRisk(task->ExistenceRisk);
  } else {
    CRisk* existence = task->ExistenceRisk >= 0 ? plan.GetRisk(task->ExistenceRisk) : plan.AddExistenceRisk(m_tskTask);
    if (existence == nullptr) {
      why = "The plan refused the probability of " + m_strTaskID + ".";
      return false;
    }
    // The first entry carries the period's own likelihood, so an empty list gets one for this
    // task. Its 100 is replaced at once on the next line, where 0.25 is stored as 25.
    if (existence->m_lstTaskExist.empty()) existence->m_lstTaskExist.emplace_back(m_tskTask, 100.0);
    existence->m_lstTaskExist.front().m_dProbability = m_dOccur * 100.0;
    // Written with the period, so that preparing a run changes no risk data.
    existence->m_nProbabilityType = kRiskRemoveLinksToOtherTasks;
  }
  return WriteWeatherOffsets(plan, m_tskTask, m_nMin, m_nLikely, m_nMax, true, true, why);
}

void clsWWTask::InitFromTask(const CBrenmoDoc& plan, int startTask) {
  const CTask* start = plan.GetTask(startTask);
  if (start == nullptr) return;
  const int dataDay = WeatherDayOf(plan, plan.PlanInfo().TimeNow);
  const auto readGroup = [&](const CTask& task, std::string& id, std::string& description, int& earliest,
                             int& likely, int& latest) {
    id = task.ID;
    description = task.Description;
    // The earliest day has to be settled first, because the other two are offsets from it: day 100
    // with offsets 3 and 5 gives 103 and 105. Without a duration risk, likely and latest keep
    // their former values.
    if (!ReadWeatherStartDate(plan, task, earliest)) earliest = dataDay;
    if (task.DurationRisk >= 0) {
      const CRisk& risk = *plan.GetRisk(task.DurationRisk);
      likely = earliest + DaysOf(plan, risk.Param(kRiskParamMostLikely));
      latest = earliest + DaysOf(plan, risk.Param(kRiskParamMax));
    }
  };
  m_strCalName = CalendarName(plan, *start);
  readGroup(*start, m_strTaskIDStart, m_strTaskDescStart, m_dtStartStart, m_dtLikelyStart, m_dtEndStart);
  m_tskStart = startTask;
  // When no end task is found the index is -1, the end fields stay as they were, and UpdateTask
  // will refuse the end group.
  m_tskEnd = WindowEndTask(plan, startTask);
  if (const CTask* end = m_tskEnd >= 0 ? plan.GetTask(m_tskEnd) : nullptr)
    readGroup(*end, m_strTaskIDEnd, m_strTaskDescEnd, m_dtStartEnd, m_dtLikelyEnd, m_dtEndEnd);
}

bool clsWWTask::UpdateFromText(CBrenmoDoc& plan, const std::string& text, int column, std::string& why) {
  // Maps a column to the date it edits. Columns 0 and 1 are texts handled separately, and column 5
  // has no field; a null entry means there is no date to read.
  int* dates[9] = {nullptr, nullptr, &m_dtStartStart, &m_dtLikelyStart, &m_dtEndStart, nullptr,
                   &m_dtStartEnd, &m_dtLikelyEnd, &m_dtEndEnd};
  if (column == 0) m_strTaskIDStart = text;
  if (column == 1) m_strTaskDescStart = text;
  if (column >= 0 && column < 9 && dates[column] != nullptr && !ReadDay(plan, text, *dates[column], why)) return false;
  // Keeps the offsets that UpdateTask derives from going negative. If the earliest moves from 100
  // to 104 while likely is 103 and latest 105, likely becomes 104 and latest stays, giving offsets
  // 0 and 1.
  m_dtLikelyStart = std::max(m_dtLikelyStart, m_dtStartStart);
  m_dtEndStart = std::max(m_dtEndStart, m_dtStartStart);
  m_dtLikelyEnd = std::max(m_dtLikelyEnd, m_dtStartEnd);
  m_dtEndEnd = std::max(m_dtEndEnd, m_dtStartEnd);
  return UpdateTask(plan, why);
}

bool clsWWTask::UpdateTask(CBrenmoDoc& plan, std::string& why) {
  const auto writeGroup = [&](int task, const std::string& id, const std::string& description, int earliest,
                              int likely, int latest) {
    if (!plan.GetRecords().IsTaskIndex(task)) {
      why = "The weather window has no task.";
      return false;
    }
    if (!SetText(plan, task, task_field::kId, MakeUpper(id), why) ||
        !SetText(plan, task, task_field::kDescription, description, why))
      return false;
    // The earliest day and the offsets belong together: a new "startdate" with old offsets would
    // shift the likely and latest dates on the next read.
    WriteWeatherStartDate(plan, *plan.GetTask(task), earliest);
    // Passes false for `create`, so a task without a duration risk is refused, and false for
    // `writeMinimum`, so the 0 given as minimum is not stored.
    return WriteWeatherOffsets(plan, task, 0, likely - earliest, latest - earliest, false, false, why);
  };
  // The end task is written only after the start task has been accepted; if the end is refused,
  // the start keeps its new values.
  return writeGroup(m_tskStart, m_strTaskIDStart, m_strTaskDescStart, m_dtStartStart, m_dtLikelyStart, m_dtEndStart) &&
         writeGroup(m_tskEnd, m_strTaskIDEnd, m_strTaskDescEnd, m_dtStartEnd, m_dtLikelyEnd, m_dtEndEnd);
}

}  // namespace quel
