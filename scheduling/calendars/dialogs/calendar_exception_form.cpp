/*
 * Translates between an exception record and the values held by the exception dialog's controls.
 * LoadExceptionForm spreads a record over the controls of its repeat kind; BuildExceptionResult
 * gathers the controls of the chosen kind back into a record, or names the edit that stopped it.
 * The two mirror each other: months count from 1 in the record and from 0 in the form, and
 * intervals and month days travel as text. Neither keeps state between calls, so a field that is
 * not written holds whatever the caller passed in.
 */
#include "scheduling/calendars/dialogs/calendar_exception_form.h"

#include <cstddef>
#include <cstdint>

#include "core/dates/number_conversion.h"
#include "scheduling/string_ids.h"

namespace quel {
namespace {

int Clamped(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

int ExceptionFormNumber(const std::string& text) { return ParseIntPrefix(text); }

// Several recurrence types share one repeat kind, so Type sets the kind and, for monthly and
// yearly, the by-position flag as well. A Type that matches no case leaves the kind as the form
// had it.
void LoadExceptionForm(const CalendarExceptionRecord& exception, int subUnitsPerDay, ExceptionForm& form) {
  form.name = exception.Name;
  form.startDate = exception.StartDate;
  form.finishDate = exception.FinishDate;
  form.workTime = exception.WorkTime;
  // At least one entry is kept. A record shorter than the day is filled up with 0, non-working,
  // and a longer one is cut.
  form.workTime.resize(static_cast<std::size_t>(subUnitsPerDay < 1 ? 1 : subUnitsPerDay), 0);
  // This reads the record rather than the resized copy, hence the empty test before index 0.
  form.dayWorking = !exception.WorkTime.empty() && exception.WorkTime[0] == 1;
  const std::string period = std::to_string(exception.Period);
  // MonthName 3 selects index 2; a stored 0 or 13 ends at index 0 or 11, so the selection stays
  // among the twelve months.
  const int month = Clamped(exception.MonthName - 1, 0, 11);
  switch (static_cast<ExceptionRecurrence>(exception.Type)) {
    // Daily carries no interval of its own, so dailyInterval keeps the text already in the form.
    case ExceptionRecurrence::Daily:
      form.kind = ExceptionRepeatKind::Daily;
      break;
    case ExceptionRecurrence::DayCount:
      form.kind = ExceptionRepeatKind::Daily;
      form.dailyInterval = period;
      break;
    case ExceptionRecurrence::Weekly:
      form.kind = ExceptionRepeatKind::Weekly;
      form.weeklyInterval = period;
      for (std::size_t w = 0; w < 7; ++w) form.weekdays[w] = exception.Week[w] != 0;
      break;
    case ExceptionRecurrence::MonthlyPosition:
      form.kind = ExceptionRepeatKind::Monthly;
      form.monthlyByPosition = true;
      form.monthPosition = Clamped(exception.MonthPosition, 0, 4);
      form.monthWeekDay = Clamped(exception.MonthWeekDay, 0, 6);
      form.monthPositionInterval = period;
      break;
    case ExceptionRecurrence::MonthlyMonthDay:
      form.kind = ExceptionRepeatKind::Monthly;
      form.monthlyByPosition = false;
      form.monthDay = std::to_string(exception.MonthDay);
      form.monthDayInterval = period;
      break;
    case ExceptionRecurrence::YearlyMonthPosition:
      form.kind = ExceptionRepeatKind::Yearly;
      form.yearlyByPosition = true;
      form.yearPosition = Clamped(exception.MonthPosition, 0, 4);
      form.yearWeekDay = Clamped(exception.MonthWeekDay, 0, 6);
      form.yearPositionMonth = month;
      break;
    case ExceptionRecurrence::YearlyMonthDay:
      form.kind = ExceptionRepeatKind::Yearly;
      form.yearlyByPosition = false;
      form.yearDay = std::to_string(exception.MonthDay);
      form.yearDayMonth = month;
      break;
  }
}

ExceptionFormCheck BuildExceptionResult(const ExceptionForm& form, int subUnitsPerDay, CalendarExceptionRecord& result) {
  // Both refusals come before the first write, so a refused OK leaves the result untouched.
  if (form.startDate == 0) return {kStrExceptionDatesEmpty, ExceptionFormField::start};
  if (form.finishDate == 0) return {kStrExceptionDatesEmpty, ExceptionFormField::finish};
  result.WorkTime = form.workTime;
  result.WorkTime.resize(static_cast<std::size_t>(subUnitsPerDay < 1 ? 1 : subUnitsPerDay), 0);
  // With one period a day the radio button overrides the copied working time. Index 0 exists
  // because the resize above keeps at least one entry.
  if (subUnitsPerDay == 1) result.WorkTime[0] = form.dayWorking ? 1 : 0;
  switch (form.kind) {
    case ExceptionRepeatKind::Daily:
      result.Period = ExceptionFormNumber(form.dailyInterval);
      // An interval of 2 or more becomes DayCount; 1, 0 and text that reads as 0 all become Daily.
      result.Type = static_cast<int>(result.Period > 1 ? ExceptionRecurrence::DayCount : ExceptionRecurrence::Daily);
      break;
    case ExceptionRepeatKind::Weekly:
      result.Type = static_cast<int>(ExceptionRecurrence::Weekly);
      for (std::size_t w = 0; w < 7; ++w) result.Week[w] = static_cast<std::int16_t>(form.weekdays[w] ? 1 : 0);
      result.Period = ExceptionFormNumber(form.weeklyInterval);
      break;
    case ExceptionRepeatKind::Monthly:
      if (form.monthlyByPosition) {
        result.Type = static_cast<int>(ExceptionRecurrence::MonthlyPosition);
        result.MonthPosition = form.monthPosition;
        result.MonthWeekDay = form.monthWeekDay;
        result.Period = ExceptionFormNumber(form.monthPositionInterval);
      } else {
        result.Type = static_cast<int>(ExceptionRecurrence::MonthlyMonthDay);
        result.MonthDay = ExceptionFormNumber(form.monthDay);
        result.Period = ExceptionFormNumber(form.monthDayInterval);
      }
      break;
    case ExceptionRepeatKind::Yearly:
      if (form.yearlyByPosition) {
        result.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthPosition);
        result.MonthPosition = form.yearPosition;
        result.MonthWeekDay = form.yearWeekDay;
        result.MonthName = form.yearPositionMonth + 1;
      } else {
        result.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
        result.MonthName = form.yearDayMonth + 1;
        result.MonthDay = ExceptionFormNumber(form.yearDay);
      }
      break;
  }
  // The working time counts from the first period of the day the exception
  // starts on, whatever time of day the start edit read.
  const int periodsPerDay = subUnitsPerDay < 1 ? 1 : subUnitsPerDay;
  // With 24 periods a day, a start of 50 becomes 48, the first period of day 2.
  result.StartDate = form.startDate - form.startDate % periodsPerDay;
  // The finish is compared with the rounded start, not the typed one: for a start of 50, a finish
  // of 49 is kept and a finish of 40 becomes 48.
  result.FinishDate = form.finishDate < result.StartDate ? result.StartDate : form.finishDate;
  result.Name = form.name;
  return {};
}

}  // namespace quel
