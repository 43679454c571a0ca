#pragma once
// The Calendars dialog without its window: the calendar shown, the month
// grid, the selected day with its working times, the exceptions grid, and
// what each button, menu item and grid event does to the plan. The backup
// taken at opening is put back by Cancel. Messages go through the plan's
// prompt; the small dialogs are the window's, which hands their results in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/calendars/calendar_exceptions_grid.h"
#include "scheduling/calendars/calendar_axis.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/dialogs/calendar_month_grid.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class CalendarBackup;
struct CalendarExceptionRecord;

inline constexpr int kCalendarDialogMaxCalendars = 1000;

enum class CalendarMonthStep { previousYear, previousMonth, nextMonth, nextYear };

// What a double click on a day leaves for the window to do.
enum class CalendarDayAction { none, editException };

// The work week of a calendar, kept while the work week dialog is open.
struct KeptWorkWeek {
  std::uint8_t nonWorkingDays = 0;
  std::array<std::array<std::uint8_t, kWorkWeekRowBytes>, 7> rows{};
};

class CalendarDialogModel {
 public:
  // Takes the backup and shows calendar 0 in today's month.
  explicit CalendarDialogModel(CBrenmoDoc& plan);
  ~CalendarDialogModel();
  CalendarDialogModel(const CalendarDialogModel&) = delete;
  CalendarDialogModel& operator=(const CalendarDialogModel&) = delete;

  CBrenmoDoc& Plan() { return plan_; }
  std::size_t BackupBitmapBytes() const;

  // ---- Calendars -------------------------------------------------------------
  std::vector<std::string> CalendarNames() const;
  int SelectedCalendar() const { return calendar_; }
  int TrackedCount() const { return count_; }
  // Shows the calendar: both grids refilled, no exception selected.
  void SelectCalendar(int calendar);
  bool IsTimePeriodsEnabled() const;
  // New calendar: false (6255 shown) when the table is full.
  bool CanAddCalendar();
  // After the new calendar dialog: adds it (2830 when refused), copies the
  // chosen entry (0 blank, k the calendar k - 1) and shows it.
  bool AddNewCalendar(const std::string& name, int copyEntry);
  // Delete: the refusal's message is shown; deleted, calendar 0 is shown.
  bool DeleteSelectedCalendar();
  void RenameSelectedCalendar(const std::string& name);
  // After an import that added `added` calendars: grids set up again,
  // calendar 0 shown.
  void AfterImport(int added);

  // ---- The month ---------------------------------------------------------------
  int DisplayedYear() const { return year_; }
  int DisplayedMonth() const { return month_; }
  // "March 2024".
  std::string MonthTitle() const;
  // One step; false, with 2826 shown and the month kept, outside the axis.
  bool Step(CalendarMonthStep step);
  bool CanStep(CalendarMonthStep step) const;
  // Today's month with today selected.
  void ShowToday();
  const CivilDate& Today() const { return today_; }
  CGridCalendar& MonthGrid() { return monthGrid_; }
  const CGridCalendar& MonthGrid() const { return monthGrid_; }

  // ---- The selected day --------------------------------------------------------------
  // A cell without a day clears the selection and the exception row.
  void SelectDayCell(GridCellPos cell);
  const CalendarDayEntry* SelectedDay() const;
  // The selected day's working times, as the dialog shows them.
  const std::string& WorkingTimesText() const { return workingTimes_; }
  CalendarDayAction DoubleClickDay(GridCellPos cell);

  // ---- Exceptions --------------------------------------------------------------
  CGridCalExcept& ExceptionGrid() { return exceptionGrid_; }
  const CGridCalExcept& ExceptionGrid() const { return exceptionGrid_; }
  // Remembers the row's exception and shows the month of its first
  // occurrence with that day selected.
  void SelectExceptionRow(int row);
  int SelectedExceptionRow() const { return exceptionRow_; }
  const std::string& SelectedExceptionKey() const { return exceptionKey_; }
  // Null without a selected exception row.
  const CalendarExceptionRecord* SelectedException() const;
  bool CanEditException() const { return SelectedException() != nullptr; }
  // The exception dialog's result as a new exception (its Key is made).
  void AddException(const CalendarExceptionRecord& result);
  // The exception dialog's result over the selected exception.
  void UpdateSelectedException(const CalendarExceptionRecord& result);
  void DeleteSelectedException();

  // ---- Work week -----------------------------------------------------------------
  KeptWorkWeek KeepWorkWeek() const;
  // After the work week dialog: OK refills the month; Cancel after changes
  // puts the kept week back and rebuilds the bitmap.
  void AfterWorkWeek(bool accepted, bool changed, const KeptWorkWeek& kept);

  // ---- Probabilistic data ------------------------------------------------------------
  // The calendar risk of the selected calendar; without one 6918 asks
  // whether to make it, and No gives null.
  CRisk* ProbabilisticCalendarRisk();

  // Cancel or the close box: the backup comes back.
  void Cancel();

 private:
  void SetUpGrids();
  void RefillMonth();
  void RefillExceptions(const std::string& selectKey);
  void Refill(const std::string& selectKey);
  void RebuildWorkingTimes();
  void ShowMessage(unsigned int id);

  CBrenmoDoc& plan_;
  std::unique_ptr<CalendarBackup> backup_;
  int calendar_ = 0;
  int count_ = 0;
  int year_ = 0;
  int month_ = 0;
  CivilDate today_;
  CivilDate selectDay_;
  CGridCalendar monthGrid_;
  GridCellPos dayCell_;
  std::string workingTimes_;
  CGridCalExcept exceptionGrid_;
  int exceptionRow_ = -1;
  std::string exceptionKey_;
};

}  // namespace quel
