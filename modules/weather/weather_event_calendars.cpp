/*
 * Creates, reads and rewrites the plan's weather data through automation calls. AddMonthlyPeriods
 * shows the whole path: it makes sure the user fields exist, has NewWeatherTask add a sub-task,
 * loads that into a clsWeatherTask, sets its month name and days, and stores it with UpdateTask.
 * NewWeatherTask needs the summary task and the calendar to be there already, so
 * EnsureWeatherSummary and CreateWeatherCalendar belong before it. Durations are whole days in
 * memory and are converted to the plan's sub-units only when read or written.
 */
#include "modules/weather/weather_event_calendars.h"

#include <cmath>

#include "core/dates/ole_date_time.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"

namespace quel::weather {

namespace {

constexpr std::int32_t kTaskTypeSummary = 1;
constexpr std::int32_t kFieldTypeStartDate = 2;
constexpr std::int32_t kFieldTypeFinishDate = 3;
constexpr std::int32_t kRiskCreateIfMissing = -1;
constexpr std::int32_t kRiskDelete = 1;
constexpr std::int32_t kRiskReturnOnlyIfExists = 0;
constexpr std::int32_t kRemoveLinksToOtherTasks = 1;

// Sets a property that holds an object, by reference. CallMember only returns the failure, so it
// is thrown here with the plan's source and description.
void PutObject(Dispatch& object, std::string_view member, const Ref<Dispatch>& value) {
  const InvokeResult put = CallMember(object, member, InvokeKind::PropertyPutRef, {Variant::Object(value)});
  if (Failed(put.hr))
    throw AutomationFailure(put.hr, put.error ? put.error->source : std::string(),
                            put.error ? put.error->description : std::string());
}

// The collection's member of that key; null when it has none.
Ref<Dispatch> ItemOrNothing(Dispatch& collection, const std::string& key) {
  const InvokeResult found = CallMember(collection, "Item", InvokeKind::PropertyGet, {Variant::Text(key)});
  // Any failed lookup counts as absent, whatever its reason, so callers can test for null instead
  // of catching.
  if (Failed(found.hr) || found.value.ObjectValue() == nullptr) return {};
  return found.value.ObjectRef();
}

std::int32_t DaysOf(const WeatherUnits& units, double subUnits) {
  std::int32_t days = 0;
  // The plan gives a real number, which is rounded to the nearest whole sub-unit before the
  // conversion.
  SubUnitsToDays(units, std::llround(subUnits), days);
  return days;
}

std::int32_t SubUnitsOf(const WeatherUnits& units, std::int32_t days) {
  std::int32_t subUnits = 0;
  std::string why;
  // A day count that can't be converted stops the write, with the converter's reason as the
  // message.
  if (!DaysToSubUnits(units, days, subUnits, &why)) throw AutomationFailure(E_INVALIDARG, {}, why);
  return subUnits;
}

const char* MonthName(int month) {
  static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  // A month outside 1 to 12 gives an empty name instead of reading past the table.
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

}  // namespace

Ref<Dispatch> FindWeatherSummary(Dispatch& plan) {
  return ItemOrNothing(*GetObjectValue(plan, "Tasks"), std::string(kWeatherSummaryId));
}

Ref<Dispatch> EnsureWeatherSummary(Dispatch& plan) {
  // A task found under this ID is returned as it is; its type and setting are not rewritten.
  if (Ref<Dispatch> found = FindWeatherSummary(plan)) return found;
  const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(plan, "Tasks"), "Add");
  // FindWeatherSummary looks for this ID, so the next call finds the task instead of adding
  // another.
  PutValue(*task, "ID", {Variant::Text(std::string(kWeatherSummaryId))});
  PutValue(*task, "TaskType", {Variant::I4(kTaskTypeSummary)});
  SaveWeatherSetting(*task, "tasktype", kWeatherTaskSummary);
  return task;
}

void AddWeatherUserFields(Dispatch& plan) {
  const Ref<Dispatch> fields = GetObjectValue(plan, "TaskUserFieldDefinitions");
  // Each field is tested by itself, so a plan that has only one of them gets just the other.
  if (!ItemOrNothing(*fields, std::string(kWeatherStartField)))
    CallMethod(*fields, "Add", {Variant::Text(std::string(kWeatherStartField)), Variant::I4(kFieldTypeStartDate)});
  if (!ItemOrNothing(*fields, std::string(kWeatherEndField)))
    CallMethod(*fields, "Add", {Variant::Text(std::string(kWeatherEndField)), Variant::I4(kFieldTypeFinishDate)});
}

Ref<Dispatch> CreateWeatherCalendar(Dispatch& plan, const std::string& name, std::string_view description) {
  const Ref<Dispatch> calendars = GetObjectValue(plan, "Calendars");
  Ref<Dispatch> calendar = ItemOrNothing(*calendars, name);
  // The calendar has to exist first, because the resource is pointed at it below.
  if (!calendar) calendar = GetObjectValue(*calendars, "Add", {Variant::Text(name)});
  const Ref<Dispatch> resources = GetObjectValue(plan, "Resources");
  Ref<Dispatch> resource = ItemOrNothing(*resources, name);
  if (!resource) resource = GetObjectValue(*resources, "Add", {Variant::Text(name)});
  // Written for an existing resource too, so one that already had this name takes on the
  // description and works to this calendar.
  PutValue(*resource, "Description", {Variant::Text(std::string(description))});
  PutObject(*resource, "Calendar", calendar);
  return calendar;
}

void RemoveWeatherCalendar(Dispatch& plan, const std::string& name) {
  const Ref<Dispatch> resources = GetObjectValue(plan, "Resources");
  // The resource refers to the calendar, so it is removed first.
  if (ItemOrNothing(*resources, name)) CallMethod(*resources, "Remove", {Variant::Text(name)});
  const Ref<Dispatch> calendars = GetObjectValue(plan, "Calendars");
  if (ItemOrNothing(*calendars, name)) CallMethod(*calendars, "Remove", {Variant::Text(name)});
}

void clsWeatherTask::InitFromTask(Dispatch& plan, const Ref<Dispatch>& task) {
  const WeatherUnits units = WeatherUnitsOf(plan);
  m_tskTask = task;
  m_strTaskID = GetText(*task, "ID");
  m_strTaskDesc = GetText(*task, "Description");
  ReadWeatherDateField(*task, kWeatherStartField, m_dtStart);
  ReadWeatherDateField(*task, kWeatherEndField, m_dtEnd);
  const Variant calendar = GetValue(*task, "Calendar");
  m_strCalName = calendar.ObjectValue() != nullptr ? GetText(*calendar.ObjectValue(), "Name") : std::string();
  // No existence risk means the period is certain, so 1.0 stays unless the task has one. The plan
  // holds percent: a probability of 25 becomes 0.25. The lookup asks only for an existing risk, so
  // reading adds none.
  m_dOccur = 1.0;
  const Variant existence = GetValue(*task, "RiskExistence", {Variant::I4(kRiskReturnOnlyIfExists)});
  if (Dispatch* risk = existence.ObjectValue()) m_dOccur = GetReal(*risk, "Probability") / 100.0;
  const Variant duration = GetValue(*task, "RiskRemainingDuration", {Variant::I4(kRiskReturnOnlyIfExists)});
  // Without a duration risk the three day counts keep their values, which in a new object are 1, 2
  // and 3.
  if (Dispatch* risk = duration.ObjectValue()) {
    m_nMin = DaysOf(units, GetReal(*risk, "Min"));
    m_nLikely = DaysOf(units, GetReal(*risk, "MostLikely"));
    m_nMax = DaysOf(units, GetReal(*risk, "Max"));
  }
}

void clsWeatherTask::UpdateTask(Dispatch& plan) {
  Dispatch& task = *m_tskTask;
  const WeatherUnits units = WeatherUnitsOf(plan);
  const std::string id = MakeUpper(m_strTaskID);
  // ID and description are written only when they differ from the task's, with the ID compared and
  // stored in upper case.
  if (GetText(task, "ID") != id) PutValue(task, "ID", {Variant::Text(id)});
  if (GetText(task, "Description") != m_strTaskDesc) PutValue(task, "Description", {Variant::Text(m_strTaskDesc)});
  const Ref<Dispatch> fields = GetObjectValue(task, "UserFields");
  // The field's name is the property's index and the date its new value.
  PutValue(*fields, "UserField",
           {Variant::Text(std::string(kWeatherStartField)), Variant::Date(DateOfDay(m_dtStart))});
  PutValue(*fields, "UserField", {Variant::Text(std::string(kWeatherEndField)), Variant::Date(DateOfDay(m_dtEnd))});
  // A certain period is stored as having no existence risk, so an existing one is deleted. The
  // test comes first so that a delete is asked for only when there is one. Below 1.0 the risk is
  // created if needed and takes percent: 0.25 is written as 25.
  if (m_dOccur >= 1.0) {
    if (GetValue(task, "RiskExistence", {Variant::I4(kRiskReturnOnlyIfExists)}).ObjectValue() != nullptr)
      GetValue(task, "RiskExistence", {Variant::I4(kRiskDelete)});
  } else {
    const Ref<Dispatch> existence = GetObjectValue(task, "RiskExistence", {Variant::I4(kRiskCreateIfMissing)});
    PutValue(*existence, "Probability", {Variant::R8(m_dOccur * 100.0)});
    // Written with the period, so that preparing a run changes no risk data.
    PutValue(*existence, "ProbabilityType", {Variant::I4(kRemoveLinksToOtherTasks)});
  }
  const Ref<Dispatch> duration = GetObjectValue(task, "RiskRemainingDuration", {Variant::I4(kRiskCreateIfMissing)});
  // Widened first, so that no step leaves the minimum above the maximum.
  PutValue(*duration, "Max", {Variant::R8(static_cast<double>(SubUnitsOf(units, std::max({m_nMin, m_nLikely, m_nMax}))))});
  PutValue(*duration, "Min", {Variant::R8(static_cast<double>(SubUnitsOf(units, m_nMin)))});
  PutValue(*duration, "MostLikely", {Variant::R8(static_cast<double>(SubUnitsOf(units, m_nLikely)))});
  PutValue(*duration, "Max", {Variant::R8(static_cast<double>(SubUnitsOf(units, m_nMax)))});
}

Ref<Dispatch> NewWeatherTask(Dispatch& plan, const std::string& calendar, bool withDefaultDays) {
  const Ref<Dispatch> summary = FindWeatherSummary(plan);
  // Checked before the Add, so a missing summary leaves no stray task behind.
  if (!summary) throw AutomationFailure(E_FAIL, {}, "There is no task \"WEATHER\" in this plan.");
  const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(plan, "Tasks"), "Add");
  PutObject(*task, "ParentTask", summary);
  PutObject(*task, "Calendar", GetObjectValue(*GetObjectValue(plan, "Calendars"), "Item", {Variant::Text(calendar)}));
  SaveWeatherSetting(*task, "tasktype", kWeatherTaskPeriod);
  // A caller that passes false gets a task with no day counts written and has to supply its own.
  if (!withDefaultDays) return task;
  const WeatherUnits units = WeatherUnitsOf(plan);
  const Ref<Dispatch> duration = GetObjectValue(*task, "RiskRemainingDuration", {Variant::I4(kRiskCreateIfMissing)});
  PutValue(*duration, "Max", {Variant::R8(static_cast<double>(SubUnitsOf(units, 3)))});
  PutValue(*duration, "Min", {Variant::R8(static_cast<double>(SubUnitsOf(units, 1)))});
  PutValue(*duration, "MostLikely", {Variant::R8(static_cast<double>(SubUnitsOf(units, 2)))});
  return task;
}

int SameDayMonthsLater(int day, int months) {
  const OleDateTime date(static_cast<double>(day));
  // Months are counted through from year 0, so the year carries over by itself. December 2023 plus
  // 1 is 2023 * 12 + 11 + 1 = 24288, which gives year 2024 and month 24288 % 12 + 1 = 1.
  const int count = date.GetYear() * 12 + (date.GetMonth() - 1) + months;
  const int year = count / 12;
  const int month = count % 12 + 1;
  // Starts at the same day of the month and steps back to the first one that exists. From 31
  // January 2023, one month on, 31, 30 and 29 February fail and the 28th is returned. The month
  // test also turns down a date that was carried into the next month.
  for (int dayOfMonth = date.GetDay(); dayOfMonth > 0; --dayOfMonth) {
    const OleDateTime later(year, month, dayOfMonth, 0, 0, 0);
    if (later.IsValid() && later.GetMonth() == month) return DayOfDate(later.GetValue());
  }
  // Reached only when no day tried in the target month gives a valid date; 28 days a month then
  // stand in.
  return day + 28 * months;
}

int AddMonthlyPeriods(Dispatch& plan, const std::string& calendar, int from, int to) {
  AddWeatherUserFields(plan);
  int made = 0;
  // `to` only limits where a period may start; the last one still runs its full month. From 15
  // January to 1 March gives 15 January to 14 February and 15 February to 14 March, and the next
  // start, 15 March, is past the limit, so 2 is returned. If `from` is not before `to`, none is
  // made.
  for (int day = from; day < to; ++made) {
    clsWeatherTask period;
    // Loading the new task first picks up the ID the plan gave it and its default days, which
    // UpdateTask then writes back unchanged.
    period.InitFromTask(plan, NewWeatherTask(plan, calendar));
    period.m_strTaskDesc = MonthName(OleDateTime(static_cast<double>(day)).GetMonth());
    period.m_dtStart = day;
    // `day` becomes the period's last day here, and the increment at the loop's end makes it the
    // next first day, so periods neither overlap nor leave a gap.
    day = SameDayMonthsLater(day, 1) - 1;
    period.m_dtEnd = day;
    period.UpdateTask(plan);
    ++day;
  }
  return made;
}

}  // namespace quel::weather
