/*
 * Moves a weather window between plan tasks and the plain day numbers of clsWWTask. InitFromTask
 * reads the start task and follows its first succeeding link to the end task, callers then change
 * the fields, and UpdateTask writes both groups back. The fields hold absolute days while the plan
 * holds durations after the earliest date, so both directions convert through the units of the
 * plan. NewWindowTasks builds the two tasks and their link, then uses UpdateTask for the dates.
 */
#include "modules/weather/weather_window_calendars.h"

#include <algorithm>
#include <cmath>

#include "modules/common/automation_calls.h"
#include "modules/weather/weather_event_calendars.h"
#include "modules/weather/weather_plan_data.h"

namespace quel::weather {

namespace {

// Arguments for RiskRemainingDuration: reading passes the second value so that looking at a task
// adds no distribution to it, writing passes the first.
constexpr std::int32_t kWindowRiskCreateIfMissing = -1;
constexpr std::int32_t kWindowRiskReturnOnlyIfExists = 0;
constexpr std::int32_t kFinishToStart = 2;

// CallMember reports failure in its result, so it is turned into an exception here. The error
// details may be absent, and the texts are then empty.
void PutWindowObject(Dispatch& object, std::string_view member, const Ref<Dispatch>& value) {
  const InvokeResult put = CallMember(object, member, InvokeKind::PropertyPutRef, {Variant::Object(value)});
  if (Failed(put.hr))
    throw AutomationFailure(put.hr, put.error ? put.error->source : std::string(),
                            put.error ? put.error->description : std::string());
}

std::int32_t WindowSubUnits(const WeatherUnits& units, int days) {
  std::int32_t subUnits = 0;
  std::string why;
  if (!DaysToSubUnits(units, days, subUnits, &why)) throw AutomationFailure(E_INVALIDARG, {}, why);
  return subUnits;
}

// One task of the window: its ID, description, earliest date and the
// likely and latest dates its distribution gives.
void ReadWindowGroup(Dispatch& task, const WeatherUnits& units, int dateFormat, int dataDay, std::string& id,
                     std::string& description, int& earliest, int& likely, int& latest) {
  id = GetText(task, "ID");
  description = GetText(task, "Description");
  // A task without a readable start date is taken to begin at the data date.
  if (!ReadWeatherStartDate(task, dateFormat, earliest)) earliest = dataDay;
  // Without a distribution all three dates coincide, and a value that cannot be converted leaves
  // its date at the earliest one.
  likely = latest = earliest;
  const Variant risk = GetValue(task, "RiskRemainingDuration", {Variant::I4(kWindowRiskReturnOnlyIfExists)});
  if (Dispatch* distribution = risk.ObjectValue()) {
    std::int32_t days = 0;
    // The distribution counts from the earliest date: with earliest 45000 and a most likely value
    // worth 3 days, likely becomes 45003.
    if (SubUnitsToDays(units, std::llround(GetReal(*distribution, "MostLikely")), days)) likely = earliest + days;
    if (SubUnitsToDays(units, std::llround(GetReal(*distribution, "Max")), days)) latest = earliest + days;
  }
}

void WriteWindowGroup(Dispatch& task, const WeatherUnits& units, const std::string& id, const std::string& description,
                      int earliest, int likely, int latest) {
  // An empty ID means "keep the one the plan gave", and equal texts are not written again.
  if (!id.empty() && GetText(task, "ID") != id) PutValue(task, "ID", {Variant::Text(id)});
  if (GetText(task, "Description") != description) PutValue(task, "Description", {Variant::Text(description)});
  WriteWeatherStartDate(task, earliest);
  const Ref<Dispatch> distribution =
      GetObjectValue(task, "RiskRemainingDuration", {Variant::I4(kWindowRiskCreateIfMissing)});
  // Widened first, so that no step leaves the likely value above the maximum.
  PutValue(*distribution, "Max",
           {Variant::R8(static_cast<double>(WindowSubUnits(units, std::max(latest, likely) - earliest)))});
  // If the plan held likely 1 and maximum 2 and the new offsets are 5 and 6, the maximum is
  // already 6 here, so 5 fits below it.
  PutValue(*distribution, "MostLikely", {Variant::R8(static_cast<double>(WindowSubUnits(units, likely - earliest)))});
  PutValue(*distribution, "Max", {Variant::R8(static_cast<double>(WindowSubUnits(units, latest - earliest)))});
}

}  // namespace

void clsWWTask::InitFromTask(Dispatch& plan, const Ref<Dispatch>& startTask) {
  const WeatherUnits units = WeatherUnitsOf(plan);
  const int dateFormat = GetLong(*GetObjectValue(plan, "Options"), "DateFormat");
  const int dataDay = DayOfDate(GetReal(*GetObjectValue(plan, "Information"), "DataDate"));
  m_tskStart = startTask;
  const Variant calendar = GetValue(*startTask, "Calendar");
  m_strCalName = calendar.ObjectValue() != nullptr ? GetText(*calendar.ObjectValue(), "Name") : std::string();
  ReadWindowGroup(*startTask, units, dateFormat, dataDay, m_strTaskIDStart, m_strTaskDescStart, m_dtStartStart,
                  m_dtLikelyStart, m_dtEndStart);
  // Dropped first, so that an object used for a second window does not keep the end task of the
  // first. Ask HasEnd() before using the end fields.
  m_tskEnd = Ref<Dispatch>();
  // A hand-edited plan may have lost the link: the window is its start alone.
  try {
    const Ref<Dispatch> succeeding = GetObjectValue(*GetObjectValue(*startTask, "Links"), "Succeeding");
    if (GetLong(*succeeding, "Count") > 0)
      m_tskEnd = GetObjectValue(*GetObjectValue(*succeeding, "Item", {Variant::I4(1)}), "Task");
  } catch (const AutomationFailure&) {
  }
  if (m_tskEnd)
    ReadWindowGroup(*m_tskEnd, units, dateFormat, dataDay, m_strTaskIDEnd, m_strTaskDescEnd, m_dtStartEnd,
                    m_dtLikelyEnd, m_dtEndEnd);
}

// Changes only the fields, so UpdateTask must follow to reach the plan. With earliest 110, likely
// 105 and latest 112, likely becomes 110 and latest stays.
void clsWWTask::RaiseToEarliest() {
  m_dtLikelyStart = std::max(m_dtLikelyStart, m_dtStartStart);
  m_dtEndStart = std::max(m_dtEndStart, m_dtStartStart);
  m_dtLikelyEnd = std::max(m_dtLikelyEnd, m_dtStartEnd);
  m_dtEndEnd = std::max(m_dtEndEnd, m_dtStartEnd);
}

// The start task must be set, by InitFromTask or directly, before this is called.
void clsWWTask::UpdateTask(Dispatch& plan) {
  const WeatherUnits units = WeatherUnitsOf(plan);
  WriteWindowGroup(*m_tskStart, units, m_strTaskIDStart, m_strTaskDescStart, m_dtStartStart, m_dtLikelyStart,
                   m_dtEndStart);
  if (m_tskEnd)
    WriteWindowGroup(*m_tskEnd, units, m_strTaskIDEnd, m_strTaskDescEnd, m_dtStartEnd, m_dtLikelyEnd, m_dtEndEnd);
}

std::string NewWindowTasks(Dispatch& plan, const std::string& calendar, int dataDay) {
  // Looked up before any task is added, so a plan without the summary is refused unchanged.
  const Ref<Dispatch> summary = FindWeatherSummary(plan);
  if (!summary) throw AutomationFailure(E_FAIL, {}, "There is no task \"WEATHER\" in this plan.");
  const Ref<Dispatch> tasks = GetObjectValue(plan, "Tasks");
  const Ref<Dispatch> start = GetObjectValue(*tasks, "Add");
  const Ref<Dispatch> end = GetObjectValue(*tasks, "Add");
  const Ref<Dispatch> windowCalendar =
      GetObjectValue(*GetObjectValue(plan, "Calendars"), "Item", {Variant::Text(calendar)});
  for (const Ref<Dispatch>& task : {start, end}) {
    PutValue(*task, "Description", {Variant::Text("Weather window")});
    PutWindowObject(*task, "Calendar", windowCalendar);
    PutWindowObject(*task, "ParentTask", summary);
  }
  // InitFromTask later finds the end task through this link and no other way.
  CallMethod(*GetObjectValue(*GetObjectValue(*start, "Links"), "Succeeding"), "Add",
             {Variant::Text(GetText(*end, "ID")), Variant::I4(kFinishToStart)});
  SaveWeatherSetting(*start, "tasktype", kWeatherTaskWindowStart);
  SaveWeatherSetting(*end, "tasktype", kWeatherTaskWindowEnd);
  // The ID fields stay empty, so UpdateTask leaves the IDs the plan assigned to the new tasks.
  clsWWTask window;
  window.m_tskStart = start;
  window.m_tskEnd = end;
  window.m_strTaskDescStart = window.m_strTaskDescEnd = "Weather window";
  window.m_dtStartStart = dataDay;
  window.m_dtLikelyStart = dataDay + 1;
  window.m_dtEndStart = dataDay + 2;
  window.m_dtStartEnd = SameDayMonthsLater(dataDay, 2);
  window.m_dtLikelyEnd = window.m_dtStartEnd + 1;
  window.m_dtEndEnd = window.m_dtStartEnd + 2;
  window.UpdateTask(plan);
  // Both offsets start at the earliest date.
  for (const Ref<Dispatch>& task : {start, end})
    PutValue(*GetObjectValue(*task, "RiskRemainingDuration", {Variant::I4(kWindowRiskCreateIfMissing)}), "Min",
             {Variant::R8(0.0)});
  return GetText(*start, "ID");
}

}  // namespace quel::weather
