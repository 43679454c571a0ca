#pragma once
// The engine halves of the dialogs that edit one calendar: the work week
// dialog, the exception dialog and the time periods dialog. Each reads the
// calendar when made; OK checks (showing the refusal's message through the
// plan's prompt) before anything is stored.
#include <array>
#include <string>
#include <string_view>

#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/dialogs/calendar_exception_form.h"
#include "scheduling/calendars/dialogs/calendar_time_grid.h"

namespace quel {

class CBrenmoDoc;
struct CalendarDayEntry;

class CalWorkWeekModel {
 public:
  CalWorkWeekModel(CBrenmoDoc& plan, int calendar);

  int SubUnitsPerDay() const { return subUnitsPerDay_; }
  CGridCalTime& Grid() { return grid_; }
  int ShownWeekday() const { return weekday_; }
  // The weekday's working time in the grid (more than one period a day).
  void ShowWeekday(int weekday);
  // Work or Nonwork on the selected cells (all when none): the shown
  // weekday's periods change at once over the whole axis.
  void SetSelection(const TimeGridSelection& selection, bool working);
  // Double click: the selection becomes non-working when the cell is
  // working, else working.
  void DoubleClick(int row, int column, const TimeGridSelection& selection);
  // One period a day: the working-day boxes.
  bool DayBox(int weekday) const;
  void SetDayBox(int weekday, bool checked);
  bool IsChanged() const { return changed_; }
  // False, with the message shown, when no weekday would have working time.
  bool Ok();

 private:
  CBrenmoDoc& plan_;
  int calendar_;
  int subUnitsPerDay_;
  int weekday_ = 0;
  bool changed_ = false;
  std::array<bool, 7> dayBoxes_{};
  CGridCalTime grid_;
};

class CalendarExceptionModel {
 public:
  // A new exception (editing null), on the calendar dialog's selected day
  // when there is one, or the exception being edited.
  CalendarExceptionModel(CBrenmoDoc& plan, const CalendarDayEntry* day, const CalendarExceptionRecord* editing);

  int SubUnitsPerDay() const { return subUnitsPerDay_; }
  bool IsEditing() const { return editing_; }
  ExceptionForm& Form() { return form_; }
  CGridCalTime& Grid() { return grid_; }
  void SetSelection(const TimeGridSelection& selection, bool working);
  void DoubleClick(int row, int column, const TimeGridSelection& selection);
  // Refuses an empty date (6514 shown); otherwise builds the result.
  ExceptionFormCheck Ok();
  const CalendarExceptionRecord& Result() const { return result_; }

 private:
  CBrenmoDoc& plan_;
  int subUnitsPerDay_;
  bool editing_ = false;
  ExceptionForm form_;
  CGridCalTime grid_;
  CalendarExceptionRecord result_;
};

class CalTimePeriodsModel {
 public:
  CalTimePeriodsModel(CBrenmoDoc& plan, int calendar);
  double HoursPerDay() const { return hours_; }
  double DaysPerWeek() const { return days_; }
  // The edits' texts as shown ("7.5" in the plan's decimal symbol).
  std::string HoursText() const;
  std::string DaysText() const;
  // Reads both texts as numbers; 0 when both are stored, else the message
  // shown (9810 or 9811), nothing stored.
  unsigned int Ok(std::string_view hoursText, std::string_view daysText);

 private:
  CBrenmoDoc& plan_;
  int calendar_;
  double hours_ = 8.0;
  double days_ = 5.0;
};

// The new calendar and rename dialogs' OK: 0 when the name is accepted,
// else the message shown (6156 or 6157).
unsigned int CheckNewCalendarOk(CBrenmoDoc& plan, std::string_view name);
unsigned int CheckRenameCalendarOk(CBrenmoDoc& plan, std::string_view name);

}  // namespace quel
