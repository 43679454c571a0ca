#pragma once
// The time-of-day grid of the work week and exception dialogs: a heading
// column and one column per hour, with one data row (1 or 24 periods a day)
// or two (96: the first and the second half of each hour). Each data cell
// holds a state, working or non-working, and its colour.
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CalendarRecord;

// Cell states of the grid (those of GetPeriodExceptionState).
inline constexpr int kTimeCellWorking = 2;
inline constexpr int kTimeCellNonWorking = 3;

// A rectangle of selected cells (inclusive); rows and columns of the grid,
// so the data starts at row 1 and column 1.
struct TimeGridSelection {
  int topRow = -1;
  int leftColumn = -1;
  int bottomRow = -1;
  int rightColumn = -1;
  bool IsEmpty() const { return topRow < 0 || leftColumn < 0 || bottomRow < topRow || rightColumn < leftColumn; }
};

class CGridCalTime {
 public:
  static constexpr int kHeadingColumnWidth = 40;
  static constexpr int kHourColumnWidth = 20;
  static constexpr int kRowHeight = 20;
  // The bold font of the hour headings.
  static constexpr const char* kHeadingFont = "11,0,0,0,700,0,0,0,0,3,2,1,34,Arial";

  // Columns, headings and rows for U periods a day, every data cell
  // working; the mode flag is set in the exception dialog. With U above 1
  // the plan's period origin (the minute of the day its first period
  // begins) is where the columns start: the headings and the selected time
  // name the hours the periods really cover.
  void SetUp(int subUnitsPerDay, bool exceptionMode, int originMinutes = 0);
  int SubUnitsPerDay() const { return subUnitsPerDay_; }
  bool IsExceptionMode() const { return exceptionMode_; }
  int DataRowCount() const { return subUnitsPerDay_ == 96 ? 2 : 1; }

  // Weekday w of the calendar's work week. With one period a day, the hours
  // of the plan's working day show that period and the others non-working.
  void ShowWorkWeekDay(const CalendarRecord& record, int weekday, int dayStartMinutes, int dayFinishMinutes);
  // An exception's working time (1 working, 0 not): hour by hour, or each
  // half hour from the first of its quarters.
  void ShowWorkTime(const std::vector<int>& workTime);

  // The state of a data cell (kTimeCellWorking or kTimeCellNonWorking); 0
  // outside the data.
  int CellState(int row, int column) const;
  void SetCellState(int row, int column, int state);

  // "Selected time: 12:30 - 13:00"; empty with one period a day or without
  // a selection.
  std::string SelectionText(const TimeGridSelection& selection) const;
  // The periods of the day the selection stands for, ascending (all of them
  // when nothing is selected): hours with 24 periods, quarters with 96
  // (quarters 0 and 1 of a first-row cell, 2 and 3 of a second-row cell).
  std::vector<int> SelectedPeriods(const TimeGridSelection& selection) const;
  // The whole data when nothing is selected, else the selection clamped to
  // the data.
  TimeGridSelection DataSelection(const TimeGridSelection& selection) const;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }

 private:
  // The time of day, as "hh:mm", a number of minutes after the origin.
  std::string TimeAfterOrigin(int minutes) const;

  GridCellModel cells_;
  int subUnitsPerDay_ = 1;
  int originMinutes_ = 0;
  bool exceptionMode_ = false;
};

// The two-digit hour of the grid's texts ("0%d" below 10).
std::string TwoDigitHour(int hour);

// An exception's working time after Work or Nonwork over the selection (all
// of it when nothing is selected): 1 or 0 in the periods the cells stand for.
void SetWorkTimeCells(const CGridCalTime& grid, const TimeGridSelection& selection, bool working,
                      std::vector<int>& workTime);

}  // namespace quel
