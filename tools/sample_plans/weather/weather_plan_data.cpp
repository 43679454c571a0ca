/*
 * Moves weather values between callers and the places where a plan keeps them, holding no state of
 * its own. The plan's mark is ini text among the plan's custom texts, task settings and window
 * dates are ini text in Notes2, and a period's days go through CCOMHelper into user fields.
 * Callers count in axis days and the plan in units, so dates are converted here in both
 * directions. AddWeatherUserFields has to run before a period's day can be written.
 */
#include "tools/sample_plans/weather/weather_plan_data.h"

#include <cmath>
#include <limits>

#include "automation/binding/ccom_helper.h"
#include "core/application_context.h"
#include "core/text.h"
#include "core/text/ini_text.h"
#include "core/text/tokens.h"
#include "model/plan_texts.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr std::string_view kFlagData = "WEATHERMOD";
constexpr std::string_view kFlagSection = "Options";
constexpr std::string_view kFlagEntry = "IsWeatherPlan";
constexpr std::string_view kStartDateEntry = "startdate";
// A period's last day outside day plans ends at this hour.
constexpr int kLastDayHour = 22;

// The flag's text, read without adding the entry to a plan that has none:
// the flag is read at every risk event of any plan.
std::string ReadFlagText(const CBrenmoDoc& plan) {
  // The cast is needed to reach the texts from a const plan; they are only read here.
  const StringArray& texts = const_cast<CBrenmoDoc&>(plan).GetPlanTexts().Strings();
  if (texts.empty()) return {};
  StringArray names;
  // The first text lists the names, separated by '#', and the name at position i belongs to the
  // text at position i. A match at position 2 therefore reads texts[2]. Position 0 is the list
  // itself, so the search starts at 1, and the second bound covers a list with more names than
  // texts.
  SplitTokens(names, texts.front(), U'#');
  for (std::size_t i = 1; i < names.size() && i < texts.size(); ++i)
    if (names[i] == kFlagData) return GetIniTextValue(texts[i], kFlagSection, kFlagEntry, "");
  return {};
}

}  // namespace

// The comparison is exact, so "true" in lower case does not count, unlike in IsNoSplitTask.
bool ReadWeatherPlanFlag(const CBrenmoDoc* plan) { return plan != nullptr && ReadFlagText(*plan) == "TRUE"; }

void WriteWeatherPlanFlag(CBrenmoDoc* plan, bool weather) {
  if (plan != nullptr) plan->SetPlanDataValue(kFlagData, kFlagSection, kFlagEntry, weather ? "TRUE" : "FALSE");
}

void AddWeatherUserFields(CBrenmoDoc& plan) {
  CTaskFields& fields = plan.GetTaskFields();
  int id = -1;
  if (!fields.FindUserFieldByName(id, kWeatherStartField)) fields.FindOrAddUserField(kWeatherStartField, kFieldTypeStartDate);
  if (!fields.FindUserFieldByName(id, kWeatherEndField)) fields.FindOrAddUserField(kWeatherEndField, kFieldTypeFinishDate);
}

std::string GetWeatherSetting(const CTask& task, std::string_view entry, std::string_view fallback) {
  return GetIniTextValue(task.Notes2, kWeatherSettingsSection, entry, fallback);
}

void SaveWeatherSetting(CTask& task, std::string_view entry, std::string_view value) {
  SetIniTextValue(task.Notes2, kWeatherSettingsSection, entry, value);
}

bool IsNoSplitTask(const CTask& task) { return MakeUpper(GetWeatherSetting(task, "nosplit", "")) == "TRUE"; }

WeatherUnits WeatherUnitsOf(const CBrenmoDoc& plan) {
  WeatherUnits units;
  units.unitsPerDay = plan.GetDates().GetUnitsPerDay();
  // The hours become a whole number: 7.5 hours a day counts as 8.
  units.hoursPerDay = static_cast<int>(std::lround(plan.GetDates().Settings().m_dHoursPerDay));
  return units;
}

namespace {

// Sub-units of one working day: 1 in day plans.
}  // namespace

int WindowEndTask(const CBrenmoDoc& plan, int startTask) {
  const CTask* start = plan.GetTask(startTask);
  if (start == nullptr) return -1;
  const PlanRecords& records = plan.GetRecords();
  // A task's links lie in one run, predecessors before successors. With FirstLink 10, two
  // predecessors and three successors, the loop looks at links 12, 13 and 14.
  const int first = start->FirstLink + start->PredecessorCount;
  for (int l = first; l < first + start->SuccessorCount; ++l) {
    const CLink* link = records.GetLink(l);
    // Links that express the task hierarchy can sit in the same run and do not lead to a window's
    // end task.
    if (!IsHierarchyLinkKind(link->Kind)) return link->Task;
  }
  return -1;
}

int WeatherDayStart(const CBrenmoDoc& plan, int day) { return day * plan.GetDates().GetUnitsPerDay(); }

int WeatherDayOf(const CBrenmoDoc& plan, int date) { return plan.GetCalendars().Dates().DayOf(date); }

bool ReadWeatherStartDate(const CBrenmoDoc& plan, const CTask& task, int& day) {
  const std::string text = GetWeatherSetting(task, kStartDateEntry, "");
  if (text.empty()) return false;
  const PlanDates& dates = plan.GetDates();
  int date = dates.ParseDateXml(text, false, false);
  // A later reading is tried only while the date is 0 or less. The reset to 0 discards whatever a
  // failed parse may have left, so that the locale reading below still gets its turn.
  if (date <= 0 && !plan.ParseDate(text, date, false)) date = 0;
  if (date <= 0) {
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    if (plan.Context().locale.ReadDate(text, year, month, dayOfMonth))
      date = plan.GetCalendars().Dates().Date(year, month, dayOfMonth);
  }
  // `day` is untouched on failure, and clsWWTask::InitFromTask then puts the data date in its
  // place.
  if (date <= 0) return false;
  day = WeatherDayOf(plan, date);
  return true;
}

void WriteWeatherStartDate(const CBrenmoDoc& plan, CTask& task, int day) {
  SaveWeatherSetting(task, kStartDateEntry, plan.GetDates().FormatDateXml(WeatherDayStart(plan, day), false, false));
}

bool ReadWeatherDateField(const CBrenmoDoc& plan, int task, std::string_view field, int& day) {
  int id = -1;
  if (!plan.GetTaskFields().FindUserFieldByName(id, field)) return false;
  std::string text;
  CCOMHelper::GetFieldText(plan, task, id, text);
  int date = 0;
  // Start sense: a last day at 22:00 is still that day.
  if (text.empty() || !plan.ParseDate(text, date, false) || date <= 0) return false;
  day = WeatherDayOf(plan, date);
  return true;
}

bool WriteWeatherDateField(CBrenmoDoc& plan, int task, std::string_view field, int day, bool lastDay,
                           std::string& why) {
  int id = -1;
  if (!plan.GetTaskFields().FindUserFieldByName(id, field)) {
    why = "The plan has no task user field \"" + std::string(field) + "\".";
    return false;
  }
  const PlanDates& dates = plan.GetDates();
  int date = WeatherDayStart(plan, day);
  // The shift stays within the day, so WeatherDayOf gives the same day back. With 24 units a day
  // it adds 22; with 2 units the integer division 44 / 24 adds 1. Day plans have no unit to spare:
  // one more would be the next day.
  if (lastDay && dates.GetUnitsPerDay() > 1) date += kLastDayHour * dates.GetUnitsPerDay() / 24;
  const double value = dates.DateToOleDate(date, false, true).GetValue();
  // The helper returns 0 for success and fills `why` otherwise.
  return CCOMHelper::SetFieldDate(plan, task, id, value, true, why) == 0;
}

}  // namespace quel
