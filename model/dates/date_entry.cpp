/*
 * Moves a date between a plan time, the text a box shows and the date and time a picker works on,
 * leaving the calendar arithmetic to PlanDates. The free functions keep no state; DateTextBoxState
 * remembers the plan time and the focus text. FocusGained has to run before FocusLost, which falls
 * back on that text and compares against it.
 */
#include "model/dates/date_entry.h"

#include "model/dates/plan_dates.h"

namespace quel {
namespace {

constexpr int kQuarterHour = 15;

int TimeDisplay(const PlanDates& dates, bool showTime) {
  return showTime ? dates.Settings().m_eDateTimeFormat : edtfNoTime;
}

}  // namespace

// Shifts from Monday-based to Sunday-based counting: 0 gives 1, and 6 gives 14 % 7 = 0. The added
// 7 keeps a negative input in range, so -1 gives 0.
int CalendarFirstDayOfWeek(int planWeekDay) { return ((planWeekDay % 7) + 7 + 1) % 7; }

std::string FormatPlanTime(const PlanDates& dates, int planTime, bool showTime, bool finish) {
  if (planTime == kNoPlanTime) return {};
  return dates.FormatDateAs(planTime, dates.Settings().m_eDateFormat, TimeDisplay(dates, showTime), finish);
}

OleDateTime PickerStartValue(const DateEntryPlan& plan, int planTime, bool finish) {
  if (plan.dates == nullptr) return OleDateTime::Null();
  const PlanDates& dates = *plan.dates;
  // No date (-1) and the no-date value 0 open on the data date; -1 must not
  // be converted, as in finish sense it would read as the axis start.
  if (planTime > 0) {
    const OleDateTime held = dates.DateToOleDate(planTime, finish, false);
    if (held.IsValid() && held.GetValue() != 0.0) return held;
  }
  OleDateTime value = dates.DateToOleDate(plan.dataDate, finish, false);
  if (dates.GetUnitsPerDay() > 1 && value.IsValid()) {
    int minutes = finish ? dates.GetDayFinishMinutes() : dates.Settings().DefaultStartTimeMins;
    OleDateTime day(value.GetYear(), value.GetMonth(), value.GetDay());
    // A day finish of 1440 minutes would be hour 24, so it becomes 00:00 of the next day; 1020
    // stays 17:00 on the same day.
    if (minutes >= kMinutesPerDay) {
      day += 1.0;
      minutes -= kMinutesPerDay;
    }
    value = OleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), minutes / 60, minutes % 60);
  }
  return value;
}

PickerTimeField MakePickerTimeField(const PlanDates& dates, const OleDateTime& value, bool showTime) {
  PickerTimeField field;
  const int units = dates.GetUnitsPerDay();
  const int display = dates.Settings().m_eDateTimeFormat;
  const bool twelveHour = display == edtf12h;
  field.hour = value.IsValid() ? value.GetHour() : 0;
  const int minute = value.IsValid() ? value.GetMinute() : 0;
  if (units > 1 && showTime && display != edtfNoTime) {
    field.enabled = true;
    if (units == 24) {
      field.format = twelveHour ? "hh : 00 tt" : "HH : 00";
      field.minute = 0;
    } else {
      field.format = twelveHour ? "hh : mm tt" : "HH : mm";
      // Rounds down to the quarter hour: 44 becomes 30.
      field.minute = minute - minute % kQuarterHour;
    }
    return field;
  }
  // A disabled field keeps the start value's time of day, so the picked
  // date never takes the time of day at which the picker happened to open.
  field.format = "  ";
  field.minute = minute;
  return field;
}

ScreenPoint PickerPosition(const WindowRect& editor, int pickerWidth, int pickerHeight, const WindowRect& monitor) {
  ScreenPoint corner;
  corner.y = editor.top - monitor.top >= pickerHeight ? editor.top - pickerHeight : editor.bottom;
  corner.x = pickerWidth >= editor.right ? 0 : editor.right - pickerWidth;
  return corner;
}

int PickedPlanTime(const PlanDates& dates, const OleDateTime& day, int hour, int minute, bool finish) {
  // An invalid day ends as the no-date value 0, not as kNoPlanTime.
  if (!day.IsValid()) return 0;
  const OleDateTime picked(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute);
  return dates.OleDateToDate(picked, finish);
}

bool DateTextBoxState::SetPlanTime(const DateEntryPlan& plan, int planTime, bool showTime, bool finish,
                                   std::string& text) {
  // Stored before the plan check, so the value is kept even when false is returned and text is
  // left alone.
  planTime_ = planTime;
  if (plan.dates == nullptr) return false;
  text = FormatPlanTime(*plan.dates, planTime, showTime, finish);
  return true;
}

std::string DateTextBoxState::FocusLost(const DateEntryPlan& plan, std::string_view text, bool showTime,
                                        bool finish) {
  if (plan.dates == nullptr) return std::string(text);
  int parsed = 0;
  if (!plan.dates->ParseDate(text, false, finish, parsed)) return focusText_;
  std::string shown = FormatPlanTime(*plan.dates, parsed, showTime, finish);
  // Compares texts, not plan times: a display without the time of day can parse back to less than
  // the box holds, so an unchanged text must not overwrite planTime_.
  if (shown != focusText_) planTime_ = parsed;
  return shown;
}

}  // namespace quel
