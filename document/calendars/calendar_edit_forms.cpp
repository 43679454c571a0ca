/*
 * Holds the state behind the small dialogs that edit a calendar's work week, one exception, its
 * hours and days, and its name. The models differ in when the plan changes: grid edits in the work
 * week model reach it at once, while that model's day boxes and the time periods wait for Ok. The
 * exception model never stores anything itself; it edits form_ and leaves a record in result_ for
 * the caller. Checks yield a message id, and Refused turns that id into a shown message and a yes
 * or no.
 */
#include "document/calendars/calendar_edit_forms.h"

#include <cstddef>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "model/dates/plan_dates.h"
#include "document/plan_settings.h"
#include "scheduling/calendars/dialogs/calendar_dialog_checks.h"
#include "scheduling/calendars/dialogs/calendar_month_grid.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Id 0 means the check passed, so true here is the failure case and callers that want success
// negate it.
bool Refused(CBrenmoDoc& plan, unsigned int message) {
  if (message == 0) return false;
  ShowDocumentMessage(plan.Context(), LoadResString(message));
  return true;
}

// Whether a double click on the cell makes the selection working.
bool DoubleClickMakesWorking(CGridCalTime& grid, int row, int column) {
  // The clicked cell alone decides for the whole selection, so a mixed selection ends up uniform.
  return grid.CellState(row, column) != kTimeCellWorking;
}

}  // namespace

// ---- Work week ------------------------------------------------------------------

CalWorkWeekModel::CalWorkWeekModel(CBrenmoDoc& plan, int calendar)
    : plan_(plan), calendar_(calendar), subUnitsPerDay_(plan.GetSubUnitsPerDay()) {
  grid_.SetUp(subUnitsPerDay_, false, plan_.GetDates().Settings().nStartTimeMinutes);
  // Period 0 is the whole day only when a day has one period; with more periods Ok does not read
  // the boxes. Without a record they all stay unchecked.
  if (const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_))
    for (int weekday = 0; weekday < 7; ++weekday)
      dayBoxes_[static_cast<std::size_t>(weekday)] = !record->IsWorkWeekPeriodNonWorking(weekday, 0);
  ShowWeekday(0);
}

// weekday_ also decides which day SetSelection writes to, so it is set before the lookup that may
// end the method early.
void CalWorkWeekModel::ShowWeekday(int weekday) {
  weekday_ = weekday;
  const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_);
  if (record == nullptr) return;
  const PlanDates& dates = plan_.GetDates();
  grid_.ShowWorkWeekDay(*record, weekday, dates.GetDayStartMinutes(), dates.GetDayFinishMinutes());
}

void CalWorkWeekModel::SetSelection(const TimeGridSelection& selection, bool working) {
  // With one period a day the week is edited through the boxes, so cell edits are ignored.
  if (subUnitsPerDay_ == 1) return;
  // All periods are written first and the bitmap is rebuilt once after them; the grid is then read
  // back from the record instead of being patched cell by cell.
  for (const int period : grid_.SelectedPeriods(selection)) plan_.SetWorkWeekPeriod(calendar_, weekday_, period, working);
  plan_.RebuildCalendarBitmap(calendar_);
  ShowWeekday(weekday_);
  changed_ = true;
}

void CalWorkWeekModel::DoubleClick(int row, int column, const TimeGridSelection& selection) {
  // State 0 has to be sorted out here, because DoubleClickMakesWorking answers true for everything
  // except the working state.
  if (grid_.CellState(row, column) == 0) return;
  SetSelection(selection, DoubleClickMakesWorking(grid_, row, column));
}

bool CalWorkWeekModel::DayBox(int weekday) const {
  return weekday >= 0 && weekday < 7 && dayBoxes_[static_cast<std::size_t>(weekday)];
}

void CalWorkWeekModel::SetDayBox(int weekday, bool checked) {
  if (weekday < 0 || weekday >= 7) return;
  dayBoxes_[static_cast<std::size_t>(weekday)] = checked;
  changed_ = true;
}

bool CalWorkWeekModel::Ok() {
  // An untouched week is accepted without a check, even if it has no working time.
  if (!changed_) return true;
  const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_);
  if (record == nullptr) return true;
  // With several periods SetSelection has already stored the edits, so this only judges them; a
  // refusal leaves them in the plan.
  if (subUnitsPerDay_ > 1) return !Refused(plan_, CheckWorkWeekHasWorkingTime(*record, subUnitsPerDay_));
  bool boxes[7];
  for (std::size_t w = 0; w < 7; ++w) boxes[w] = dayBoxes_[w];
  if (Refused(plan_, CheckWorkingDayBoxes(boxes))) return false;
  // The boxes reach the plan only now, after the check. An unchecked box for weekday 5 becomes
  // period 0 of weekday 5 set to non-working.
  for (int weekday = 0; weekday < 7; ++weekday)
    plan_.SetWorkWeekPeriod(calendar_, weekday, 0, dayBoxes_[static_cast<std::size_t>(weekday)]);
  // The week was written over the exceptions' days: they take effect again.
  const std::vector<CalendarExceptionRecord> exceptions = record->Exceptions;
  // Walks a copy of the list, so the loop stays valid whatever the call does to the record's own
  // exceptions.
  for (const CalendarExceptionRecord& exception : exceptions) plan_.RestoreExceptionRange(calendar_, exception);
  return true;
}

// ---- Exception ------------------------------------------------------------------

CalendarExceptionModel::CalendarExceptionModel(CBrenmoDoc& plan, const CalendarDayEntry* day,
                                               const CalendarExceptionRecord* editing)
    : plan_(plan), subUnitsPerDay_(plan.GetSubUnitsPerDay()), editing_(editing != nullptr) {
  grid_.SetUp(subUnitsPerDay_, true, plan_.GetDates().Settings().nStartTimeMinutes);
  const auto periods = static_cast<std::size_t>(subUnitsPerDay_);
  // One entry per period, 1 for working: four periods a day start as 1, 1, 1, 1.
  form_.workTime.assign(periods, 1);
  if (editing != nullptr) {
    // Starting from the edited record lets fields that BuildExceptionResult does not set keep
    // their values.
    result_ = *editing;
    LoadExceptionForm(*editing, subUnitsPerDay_, form_);
  } else {
    const AxisDates& dates = plan_.GetCalendars().Dates();
    // 0 stands for no usable day, either because none is selected or because the date lookup gave
    // 0; the form then falls back to the plan's start.
    const int first = day != nullptr ? dates.Date(day->date.year, day->date.month, day->date.day) : 0;
    if (first != 0) {
      form_.startDate = first;
      // The day as the finish edit reads it, so that it shows the same day
      // (the end of the day's last period may fall on the next one).
      const PlanDates& planDates = plan_.GetDates();
      const int finishMinutes = planDates.GetDayFinishMinutes();
      // Minutes are split into hour and minute, so 1020 is passed as 17 and 0. If the conversion
      // fails or lands before the start, the finish becomes the start, which keeps the range from
      // running backwards.
      if (!planDates.PartsToDate(day->date.year, day->date.month, day->date.day, finishMinutes / 60, finishMinutes % 60,
                                 true, form_.finishDate) ||
          form_.finishDate < first)
        form_.finishDate = first;
      // The exception turns the day round from what its week says.
      if (day->state == kWorkingAsWorkWeek) form_.workTime.assign(periods, 0);
      if (day->state == kNonWorkingAsWorkWeek) form_.workTime.assign(periods, 1);
    } else {
      form_.startDate = plan_.PlanInfo().StartDate;
      form_.finishDate = plan_.PlanInfo().StartDate;
    }
    // Each assignment above fills all periods alike, so the first one speaks for the whole day.
    form_.dayWorking = form_.workTime[0] == 1;
  }
  grid_.ShowWorkTime(form_.workTime);
}

// Only the form's working times change here; the grid is redrawn from them and the plan is not
// touched.
void CalendarExceptionModel::SetSelection(const TimeGridSelection& selection, bool working) {
  SetWorkTimeCells(grid_, selection, working, form_.workTime);
  grid_.ShowWorkTime(form_.workTime);
}

void CalendarExceptionModel::DoubleClick(int row, int column, const TimeGridSelection& selection) {
  if (grid_.CellState(row, column) == 0) return;
  SetSelection(selection, DoubleClickMakesWorking(grid_, row, column));
}

ExceptionFormCheck CalendarExceptionModel::Ok() {
  const ExceptionFormCheck check = BuildExceptionResult(form_, subUnitsPerDay_, result_);
  // Called just to show the message; the caller reads the outcome from the returned check.
  Refused(plan_, check.message);
  return check;
}

// ---- Time periods -----------------------------------------------------------------

CalTimePeriodsModel::CalTimePeriodsModel(CBrenmoDoc& plan, int calendar) : plan_(plan), calendar_(calendar) {
  // Without a record the defaults of 8 hours and 5 days stay.
  if (const CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_)) {
    hours_ = record->HoursPerDay;
    days_ = record->DaysPerWeek;
  }
}

std::string CalTimePeriodsModel::HoursText() const { return plan_.FormatDecimalTrimmed(hours_); }

std::string CalTimePeriodsModel::DaysText() const { return plan_.FormatDecimalTrimmed(days_); }

unsigned int CalTimePeriodsModel::Ok(std::string_view hoursText, std::string_view daysText) {
  const double hours = plan_.TextToDouble(hoursText);
  const double days = plan_.TextToDouble(daysText);
  const unsigned int message = CheckTimePeriods(hours, days);
  // Both numbers are judged together before either is stored, so one bad text leaves the other
  // value unchanged too.
  if (Refused(plan_, message)) return message;
  hours_ = hours;
  days_ = days;
  if (CalendarRecord* record = plan_.GetCalendars().GetCalendar(calendar_)) {
    record->HoursPerDay = hours;
    record->DaysPerWeek = days;
    plan_.CalendarsChanged();
  }
  return 0;
}

// ---- Names -------------------------------------------------------------------------

unsigned int CheckNewCalendarOk(CBrenmoDoc& plan, std::string_view name) {
  const unsigned int message = CheckNewCalendarName(name, plan.GetCalendarNames());
  Refused(plan, message);
  return message;
}

unsigned int CheckRenameCalendarOk(CBrenmoDoc& plan, std::string_view name) {
  // Checks and reports only; the renaming itself is left to the caller.
  const unsigned int message = CheckRenamedCalendarName(name, plan.GetCalendarNames());
  Refused(plan, message);
  return message;
}

}  // namespace quel
