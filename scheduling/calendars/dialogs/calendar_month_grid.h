#pragma once
// The month grid of the calendar dialog: a heading row of weekday
// abbreviations from the plan's first day of the week, then six rows of
// weeks. Each day cell owns a day entry with the day's state (as
// GetPeriodExceptionState reports it) and the exceptions recorded on it;
// its colour says working, non-working or exception.
#include <optional>
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"
#include "scheduling/calendars/calendar_axis.h"

namespace quel {

class PlanCalendars;

struct CalendarDayEntry {
  CivilDate date;
  int state = 3;  // a PeriodExceptionState
  // Keys of the exceptions recorded on the day's first period.
  std::vector<std::string> exceptions;
  bool today = false;
};

class CGridCalendar {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kRows = 7;
  static constexpr int kRowHeight = 30;
  static constexpr int kColumnWidth = 38;

  // Size, widths and the heading row; planWeekDay is 0 Monday .. 6 Sunday.
  void SetUp(int planWeekDay);
  // Fills the month of the calendar: the cell of `today` shows red and
  // bold; the cell of `select` (when it is a day of the month) becomes the
  // selected cell.
  void Fill(const PlanCalendars& calendars, int calendar, int year, int month, const CivilDate& today,
            const CivilDate& select);

  // The cell's day entry; null for a cell without a day.
  const CalendarDayEntry* Entry(int row, int column) const;
  // The cell of a day of the shown month; invalid for any other date.
  GridCellPos CellOfDay(const CivilDate& date) const;
  // The cell of `select` after the last fill (invalid when none was there).
  GridCellPos SelectedCell() const { return selected_; }

  // The column of the 1st of the month (row 1).
  static int FirstDayColumn(const AxisDates& dates, int year, int month, int planWeekDay);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }

 private:
  GridCellModel cells_;
  std::vector<std::optional<CalendarDayEntry>> entries_;  // kRows x kColumns
  int planWeekDay_ = 0;
  int year_ = 0;
  int month_ = 0;
  GridCellPos selected_;
};

// The days of a month (29 for February of a leap year).
int DaysInCivilMonth(int year, int month);

// The day's state over its periods: non-working on a weekday the work week
// leaves wholly non-working, the exception state as soon as one period
// differs from the work week, else working.
int DayDisplayState(const PlanCalendars& calendars, int calendar, int firstPeriod);

// The working times text of a day of the calendar: the day's word with one
// period a day, else each run of working periods as "hh:mm - hh:mm", period
// 0 of the day beginning `periodOriginMinutes` after midnight (the plan's
// "nStartTimeMinutes", as its date texts read periods).
std::string WorkingTimesText(const PlanCalendars& calendars, int calendar, const CalendarDayEntry& day,
                             int periodOriginMinutes);

}  // namespace quel
