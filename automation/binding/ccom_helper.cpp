/*
 * Reads and writes task fields by turning typed values into the plan's own text and number calls.
 * Long writes go through the double path, and yes/no and date writes end in SetFieldText, which
 * compares before it writes. Durations first try a route that needs no text and fall back to
 * SetFieldText. Nothing is kept between calls; a refusal's reason travels through the context's
 * last error, which is therefore cleared before a write that reads it. Setters refuse a missing
 * task, while text reads give it as empty and number reads as 0.0.
 */
#include "automation/binding/ccom_helper.h"

#include <cmath>
#include <exception>
#include <optional>

#include "automation/automation_host.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/field_type_queries.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

// Null for an index outside the table, so callers can pass on whatever index a client holds. With
// 5 tasks, 0 to 4 are looked up and -1 or 5 give null.
const CTask* TaskAt(const CBrenmoDoc& plan, int task) {
  if (task < 0 || task >= plan.GetTaskCount()) return nullptr;
  return plan.GetTask(task);
}

int RefuseAsInvalid(std::string& errorText) {
  errorText = LoadResString(kStrAutomationValueInvalid);
  return kErrorFieldValueInvalid;
}

// A missing task and a field holding zero both read as 0.0. A caller that must tell them apart
// tests TaskAt first, as SetFieldDouble does.
double NumericValue(const CBrenmoDoc& plan, int task, int fieldId) {
  const CTask* record = TaskAt(plan, task);
  return record ? plan.GetTaskNumericField(fieldId, *record) : 0.0;
}

// The field writer's result as the helpers return it.
int FieldWriteResult(CBrenmoDoc& plan, int refused, std::string& errorText) {
  // Only results 1 and 3 count as refusals; any other is reported as success. The last error
  // belongs to this write because callers clear it beforehand, and the general text fills in when
  // the writer left none.
  if (refused == 1 || refused == 3) {
    errorText = plan.Context().m_strLastError;
    if (errorText.empty()) errorText = LoadResString(kStrAutomationValueInvalid);
    return kErrorFieldValueInvalid;
  }
  return 0;
}

// The durations whose field rule reads the put's text straight back (puts
// in every risk iteration of a module among them) take the value that text
// reads as without the text being built and parsed: the outcome is the
// text's. Nothing where the shortcut does not apply.
std::optional<int> SetReadDurationField(CBrenmoDoc& plan, int task, int fieldId, int subUnits,
                                        std::string& errorText) {
  // An empty result is no failure: it sends SetFieldDuration on to the text route, which also
  // refuses a missing task.
  if (fieldId != task_field::kOriginalDuration && fieldId != task_field::kRemainingDuration) return std::nullopt;
  const CTask* record = TaskAt(plan, task);
  if (record == nullptr) return std::nullopt;
  const DurationText durations = plan.GetDurationText();
  DurationPeriods calendar;
  // The read-back is worked out with the hours and days of the task's own calendar.
  plan.GetCalendars().GetCalendarHoursAndDays(record->Calendar, calendar.hoursPerDay, calendar.daysPerWeek);
  const auto current = static_cast<int>(plan.GetTaskNumericField(fieldId, *record));
  const std::optional<DurationText::PutReadBack> read = durations.ReadBackOfPut(current, calendar, subUnits);
  if (!read) return std::nullopt;
  // Returns before the last error is cleared or anything is written, as equal text does in
  // SetFieldText.
  if (read->unchanged) return 0;
  plan.Context().m_strLastError.clear();
  return FieldWriteResult(plan, plan.SetTaskDurationField(task, fieldId, read->subUnits), errorText);
}

}  // namespace

int CCOMHelper::SetFieldText(CBrenmoDoc& plan, int task, int fieldId, const std::string& value,
                             std::string& errorText) {
  // Must come before the comparison: a missing task reads as empty text, so clearing its field
  // would otherwise look like a value already held and return 0.
  if (TaskAt(plan, task) == nullptr) return RefuseAsInvalid(errorText);
  std::string current;
  GetFieldText(plan, task, fieldId, current);
  // The test is on exact text, so another spelling of the same value still goes to the writer.
  if (current == value) return 0;
  plan.Context().m_strLastError.clear();
  // A program change: no message, and allowed while a risk analysis runs
  // (the iteration handlers of modules write fields).
  return FieldWriteResult(plan, plan.SetTaskField(task, fieldId, nullptr, value, false, 0, nullptr, true), errorText);
}

int CCOMHelper::SetFieldBool(CBrenmoDoc& plan, int task, int fieldId, bool value, std::string& errorText) {
  // Yes is written as the first character of the program's yes text and no as empty text, the same
  // character GetFieldBool looks for. With "Yes" as that text, true writes "Y".
  const std::string yes = LoadResString(kStrYes);
  return SetFieldText(plan, task, fieldId, value ? yes.substr(0, 1) : std::string(), errorText);
}

int CCOMHelper::SetFieldLong(CBrenmoDoc& plan, int task, int fieldId, long value, std::string& errorText) {
  // Whole numbers up to 2^53 in size convert to double exactly, so the exact comparisons in
  // SetFieldDouble still hold for them.
  return SetFieldDouble(plan, task, fieldId, static_cast<double>(value), errorText);
}

int CCOMHelper::SetFieldDouble(CBrenmoDoc& plan, int task, int fieldId, double value, std::string& errorText) {
  if (TaskAt(plan, task) == nullptr) return RefuseAsInvalid(errorText);
  const std::string text = plan.FormatNumber(value, PlanNumberFormat::kStyleGrouped, 2);
  // Exact comparisons: the field holds what was asked for or it does not.
  if (NumericValue(plan, task, fieldId) == value) return 0;
  // The writer's result is dropped and the number read back decides. A value that its text form
  // cannot carry exactly is therefore reported as refused even when the writer took the text.
  plan.SetTaskField(task, fieldId, nullptr, text, false, 0, nullptr, true);
  if (NumericValue(plan, task, fieldId) == value) return 0;
  return RefuseAsInvalid(errorText);
}

int CCOMHelper::SetFieldDuration(CBrenmoDoc& plan, int task, int fieldId, int subUnits, std::string& errorText) {
  try {
    // The test is whether a result is present, not its value: a 0 inside means the write is done
    // and must not fall through to the text route.
    if (const std::optional<int> done = SetReadDurationField(plan, task, fieldId, subUnits, errorText)) return *done;
    return SetFieldText(plan, task, fieldId, plan.FormatDuration(subUnits, false), errorText);
  } catch (const std::exception&) {
    return RefuseAsInvalid(errorText);
  }
}

int CCOMHelper::SetFieldDate(CBrenmoDoc& plan, int task, int fieldId, double date, bool valid,
                             std::string& errorText) {
  // Tested before the zero date, so an invalid value that happens to be 0.0 is refused and does
  // not clear the field.
  if (!valid) return RefuseAsInvalid(errorText);
  try {
    // Zero is midnight of 30 December 1899 on the automation date scale, so that one moment cannot
    // be written as a date here.
    if (date == 0.0) return SetFieldText(plan, task, fieldId, std::string(), errorText);
    const PlanDates& dates = plan.GetDates();
    OleDateTime value(date);
    if (dates.GetUnitsPerDay() <= 1) {
      // A day plan keeps no time of day: the plan's day start stands in.
      const int minutes = dates.GetDayStartMinutes();
      // Whole days plus the day start as a fraction of a day. With a start of 480 minutes,
      // 45000.75 becomes 45000 + 480/1440, about 45000.333.
      value = OleDateTime(std::floor(date)) + minutes / (24.0 * 60.0);
    }
    return SetFieldText(plan, task, fieldId, dates.FormatOleDate(value), errorText);
  } catch (const std::exception&) {
    return RefuseAsInvalid(errorText);
  }
}

void CCOMHelper::GetFieldText(const CBrenmoDoc& plan, int task, int fieldId, std::string& value) {
  const CTask* record = TaskAt(plan, task);
  value = record ? plan.GetTaskFieldText(fieldId, *record) : std::string();
}

void CCOMHelper::GetFieldLong(const CBrenmoDoc& plan, int task, int fieldId, long& value) {
  std::string text;
  GetFieldText(plan, task, fieldId, text);
  // Starts from the field's text, so any rounding in that text comes first, then cuts toward zero:
  // 2.9 gives 2 and -2.9 gives -2.
  value = static_cast<long>(std::trunc(plan.ParseNumber(text, true)));
}

void CCOMHelper::GetFieldDouble(const CBrenmoDoc& plan, int task, int fieldId, double& value) {
  value = NumericValue(plan, task, fieldId);
}

void CCOMHelper::GetFieldBool(const CBrenmoDoc& plan, int task, int fieldId, bool& value) {
  std::string text;
  GetFieldText(plan, task, fieldId, text);
  // For this field any text at all means yes; the others must begin with the yes character.
  if (fieldId == task_field::kCritical) {
    value = !text.empty();
    return;
  }
  const std::string yes = LoadResString(kStrYes);
  // Both texts are tested for emptiness before their first characters are read. The match is
  // case-sensitive: "y" is not yes when the yes text is "Yes".
  value = !text.empty() && !yes.empty() && text[0] == yes[0];
}

void CCOMHelper::GetFieldDate(const CBrenmoDoc& plan, int task, int fieldId, double& value) {
  const CTask* record = TaskAt(plan, task);
  if (record == nullptr) return;
  const int date = plan.GetTaskDateField(fieldId, *record);
  // Plan date 0 means no date, here as in FormatDate.
  if (date == 0) return;
  const bool finish = IsFinishDateField(fieldId, &plan.GetTaskFields());
  value = plan.GetDates().DateToOleDate(date, finish, true).GetValue();
}

double CCOMHelper::Round4(double value) { return std::floor(value * 10000.0 + 0.5) / 10000.0; }

std::string CCOMHelper::FormatDate(const CBrenmoDoc& plan, double date, bool finish) {
  const int planDate = plan.GetDates().OleDateToDate(OleDateTime(date), finish);
  return planDate == 0 ? std::string() : plan.FormatDate(planDate, finish);
}

void CCOMHelper::RefreshAfterChange(CBrenmoDoc& plan) {
  // A script that switched the refresh off redraws once, when it switches
  // it on again.
  if (plan.IsRiskRunning() || !plan.GetAutoRefresh()) return;
  plan.UpdateViewBases(nullptr, kHintGeneral);
}

void CCOMHelper::RefreshAfterChange(AutomationHost& host, CBrenmoDoc& plan) {
  // When the host takes the request, the risk and automatic-refresh tests of the other overload
  // are not made here.
  if (!host.RefreshViewsWhenIdle(plan)) RefreshAfterChange(plan);
}

}  // namespace quel
