/*
 * Builds weather objects through the plan's own editing calls, stopping at the first refusal and
 * leaving in place what was made before it. Periods and window tasks need the "WEATHER" summary,
 * so EnsureWeatherSummary has to run before the functions that add them. Those append a bare task,
 * give it a duration risk through WriteWeatherOffsets, and where dates are known load it into
 * clsWeatherTask or clsWWTask, whose UpdateTask writes descriptions and days. Calendars travel as
 * indexes, except in AssignWeatherCalendar, which looks up the resource by the calendar's name.
 */
#include "tools/sample_plans/weather/weather_building.h"

#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tools/sample_plans/weather/weather_plan_data.h"
#include "tools/sample_plans/weather/weather_tasks.h"
#include "scheduling/calendars/calendar_axis.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

bool Refused(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

// A new task at the end of the plan, its ID the plan's next; -1 refused.
int AppendWeatherTask(CBrenmoDoc& plan, int summary, int calendar, std::string_view type, std::string& why) {
  const int task = plan.InsertNewTask(nullptr, plan.GetTaskCount(), true, nullptr, false, false);
  if (task < 0) {
    why = "The plan refused a new weather task.";
    return -1;
  }
  // A negative summary skips the attachment; the "WEATHER" task itself is made that way. When the
  // attachment is refused, the appended task stays in the plan without its calendar or "tasktype".
  if (summary >= 0 && !plan.AttachChildTask(summary, task)) {
    why = "The plan refused to place the task " + plan.GetTask(task)->ID + " under \"WEATHER\".";
    return -1;
  }
  plan.GetTask(task)->Calendar = calendar;
  SaveWeatherSetting(*plan.GetTask(task), "tasktype", type);
  return task;
}

// The day a month after `day`: the same day of the month, or the month's
// last day when it has no such day.
int SameDayNextMonth(const AxisDates& dates, int day) {
  const CivilDate civil = dates.CivilOfDay(day);
  int year = civil.year;
  int month = civil.month + 1;
  // December gives month 13, which becomes January of the next year.
  if (month > 12) {
    month = 1;
    ++year;
  }
  // Ends after at most three steps, since a month has at least 28 days: 31 January tries 31, 30
  // and 29 February and stops at 28, or at 29 in a leap year.
  int dayOfMonth = civil.day;
  while (!IsValidCivilDate(year, month, dayOfMonth)) --dayOfMonth;
  return static_cast<int>(dates.DayNumber(year, month, dayOfMonth));
}

std::string MonthName(const CBrenmoDoc& plan, int month) {
  static const char* const kEnglish[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
  // `month` runs from 1 to 12 and indexes the context's names directly, while the English fallback
  // counts from 0.
  const std::string& named = plan.Context().fullMonthNames[static_cast<std::size_t>(month)];
  return named.empty() ? std::string(kEnglish[month - 1]) : named;
}

}  // namespace

int FindWeatherSummary(const CBrenmoDoc& plan) {
  int task = -1;
  return plan.FindTaskIndexById(kWeatherSummaryId, task) ? task : -1;
}

int EnsureWeatherSummary(CBrenmoDoc& plan, std::string& why) {
  const int found = FindWeatherSummary(plan);
  if (found >= 0) return found;
  const int task = AppendWeatherTask(plan, -1, -1, kWeatherTaskSummary, why);
  if (task < 0) return -1;
  CTask& record = *plan.GetTask(task);
  record.ID = std::string(kWeatherSummaryId);
  // The ID was written straight into the record, so the ID index has to be dropped by hand. With a
  // stale index FindWeatherSummary could miss the task, and the next call would add a second
  // summary.
  plan.GetRecords().InvalidateTaskIdIndex();
  record.TaskType = kTaskSummary;
  record.RemainingDuration = 0;
  plan.OnPlanDataChanged(0, true);
  return task;
}

int CreateWeatherCalendar(CBrenmoDoc& plan, std::string_view name, std::string_view description,
                          std::string& why) {
  // Can be repeated for the same name: an existing calendar or resource is reused, and the
  // resource's calendars and description are set again.
  int calendar = plan.FindCalendar(name);
  if (calendar < 0) {
    if (!plan.AddCalendar(name)) {
      why = "The plan refused the calendar \"" + std::string(name) + "\".";
      return -1;
    }
    calendar = plan.FindCalendar(name);
  }
  int resource = -1;
  if (!plan.FindResourceIndexById(name, resource)) {
    if (!plan.AddResource(name, description, kLoadingNormal, 0.0, calendar, false, false, false)) {
      why = "The plan refused the resource \"" + std::string(name) + "\".";
      return -1;
    }
    // AddResource reports only success here, so the new resource is taken from the end of the
    // list.
    resource = plan.GetRecords().GetResourceCount() - 1;
  }
  CResource& record = *plan.GetRecords().GetResource(resource);
  record.Calendar = calendar;
  record.WorkCalendar = calendar;
  record.Description = std::string(description);
  plan.CalendarsChanged();
  plan.OnPlanDataChanged(0, true);
  return calendar;
}

int NewWeatherTask(CBrenmoDoc& plan, int calendar, std::string& why) {
  const int summary = FindWeatherSummary(plan);
  if (summary < 0) {
    why = "There is no task \"WEATHER\" in this plan.";
    return -1;
  }
  const int task = AppendWeatherTask(plan, summary, calendar, kWeatherTaskPeriod, why);
  if (task < 0) return -1;
  // A new task has no duration risk yet, hence `create`. The values have to be in the plan before
  // clsWeatherTask::InitFromTask reads them, because UpdateTask writes back what was read.
  if (!WriteWeatherOffsets(plan, task, 1, 2, 3, true, true, why)) return -1;
  return task;
}

int AddMonthlyPeriods(CBrenmoDoc& plan, int calendar, int from, int to, std::string& why) {
  // The two user fields must exist first, as WriteWeatherDateField refuses a field name the plan
  // lacks.
  AddWeatherUserFields(plan);
  const AxisDates& dates = plan.GetCalendars().Dates();
  int made = 0;
  // `day` is the period's first day, then its last, then the next period's first. From 15 January
  // with `to` at 1 March, this makes 15 January to 14 February and 15 February to 14 March, so the
  // last period may run past `to`. When `from` is not before `to`, nothing is made and the result
  // is 0.
  for (int day = from; day < to; ++made) {
    const int task = NewWeatherTask(plan, calendar, why);
    if (task < 0) return -1;
    clsWeatherTask period;
    // Loads the ID, the amounts and a likelihood of 1, which UpdateTask would otherwise overwrite
    // with the struct's defaults.
    period.InitFromTask(plan, task);
    period.m_strTaskDesc = MonthName(plan, dates.CivilOfDay(day).month);
    period.m_dtStart = day;
    day = SameDayNextMonth(dates, day) - 1;
    period.m_dtEnd = day;
    if (!period.UpdateTask(plan, why)) return -1;
    ++day;
  }
  return made;
}

std::pair<int, int> NewWindowTasks(CBrenmoDoc& plan, int calendar, int start, int finish, std::string& why) {
  const int summary = FindWeatherSummary(plan);
  if (summary < 0) {
    why = "There is no task \"WEATHER\" in this plan.";
    return {-1, -1};
  }
  const int first = AppendWeatherTask(plan, summary, calendar, kWeatherTaskWindowStart, why);
  const int second = first >= 0 ? AppendWeatherTask(plan, summary, calendar, kWeatherTaskWindowEnd, why) : -1;
  if (second < 0) return {-1, -1};
  // The link has to be there before the window is loaded below: InitFromTask finds the end task by
  // following it.
  if (!plan.AddLink(first, second, 0, kLinkFinishToStart, false)) {
    why = "The plan refused to link the weather window's tasks.";
    return {-1, -1};
  }
  // Creates both duration risks here, because clsWWTask::UpdateTask changes existing ones and
  // refuses a task without one.
  if (!WriteWeatherOffsets(plan, first, 0, 0, 0, true, true, why) ||
      !WriteWeatherOffsets(plan, second, 0, 0, 0, true, true, why))
    return {-1, -1};
  clsWWTask window;
  window.InitFromTask(plan, first);
  window.m_strTaskDescStart = std::string(kWeatherWindowDescription);
  window.m_strTaskDescEnd = std::string(kWeatherWindowDescription);
  // Equal earliest, likely and latest dates give offsets of 0, so the window starts out without
  // spread.
  window.m_dtStartStart = window.m_dtLikelyStart = window.m_dtEndStart = start;
  window.m_dtStartEnd = window.m_dtLikelyEnd = window.m_dtEndEnd = finish;
  if (!window.UpdateTask(plan, why)) return {-1, -1};
  return {first, second};
}

bool AssignWeatherCalendar(CBrenmoDoc& plan, int task, std::string_view calendarName, std::string& why) {
  int resource = -1;
  if (!plan.FindResourceIndexById(calendarName, resource))
    return Refused(why, "The plan has no weather calendar \"" + std::string(calendarName) + "\".");
  // A task that already holds the resource counts as done, and its assignment is left as it is.
  if (plan.FindTaskAssignment(task, resource) != nullptr) return true;
  CAssignment assignment;
  assignment.Resource = resource;
  assignment.Amount = 0.0;
  assignment.Loading = kLoadingNormal;
  if (!plan.InsertAssignment(task, assignment, kAssignmentGroupResources))
    return Refused(why, "The plan refused the weather calendar of " + plan.GetTask(task)->ID + ".");
  return true;
}

}  // namespace quel
