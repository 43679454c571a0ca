/*
 * Shows the working time of one day as a row of hour cells and turns a selection of cells back
 * into periods of that day. SetUp fixes the layout, and the two Show methods then paint it from a
 * work week or from an exception's working time. Painting goes through SetCellState, which keeps a
 * cell's stored state and its colour together. SelectedPeriods is the way back: SetWorkTimeCells
 * uses it to write an edit into the working time, and the grid has to be shown again to reflect
 * it.
 */
#include "scheduling/calendars/dialogs/calendar_time_grid.h"

#include <algorithm>
#include <cstddef>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/dates/time_axis.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/dialogs/calendar_day_colours.h"
#include "scheduling/string_ids.h"

namespace quel {
namespace {

constexpr int kHours = 24;
constexpr int kFirstDataRow = 1;
constexpr int kFirstHourColumn = 1;

ColourRef TimeCellColour(int state) {
  switch (state) {
    case kTimeCellWorking:
      return kCalendarWorkingColour;
    case kTimeCellNonWorking:
      return kCalendarNonWorkingColour;
    default:
      return kCalendarExceptionColour;
  }
}

}  // namespace

std::string TwoDigitHour(int hour) { return hour < 10 ? "0" + std::to_string(hour) : std::to_string(hour); }

void CGridCalTime::SetUp(int subUnitsPerDay, bool exceptionMode, int originMinutes) {
  // This must be set before the grid is sized, because DataRowCount reads it.
  subUnitsPerDay_ = subUnitsPerDay;
  exceptionMode_ = exceptionMode;
  // A day plan's one period has no origin: its grid shows the clock's hours.
  originMinutes_ = subUnitsPerDay > 1 ? ((originMinutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay : 0;
  // The columns start at the origin's hour: an origin of 480 gives headings 8 to 23, then 0 to 7.
  // Column 1 therefore stands for the day's first period, not for midnight.
  const int firstHour = originMinutes_ / 60;
  cells_.SetSize(kFirstDataRow + DataRowCount(), kFirstHourColumn + kHours);
  cells_.SetFixedRowCount(kFirstDataRow);
  cells_.SetColumnWidth(0, kHeadingColumnWidth);
  for (int hour = 0; hour < kHours; ++hour) {
    cells_.SetColumnWidth(kFirstHourColumn + hour, kHourColumnWidth);
    cells_.SetItemText(0, kFirstHourColumn + hour, std::to_string((firstHour + hour) % kHours));
  }
  for (int row = 0; row < cells_.RowCount(); ++row)
    for (int column = 0; column < cells_.ColumnCount(); ++column) cells_.SetReadOnly(row, column, true);
  for (int row = kFirstDataRow; row < cells_.RowCount(); ++row)
    for (int column = kFirstHourColumn; column < cells_.ColumnCount(); ++column)
      SetCellState(row, column, kTimeCellWorking);
}

// Heading cells and positions off the grid both give 0, which is neither of the two cell states.
int CGridCalTime::CellState(int row, int column) const {
  if (row < kFirstDataRow || column < kFirstHourColumn || !cells_.IsValid(row, column)) return 0;
  return static_cast<int>(cells_.GetItemData(row, column));
}

// Positions outside the data are ignored, so heading cells keep their look.
void CGridCalTime::SetCellState(int row, int column, int state) {
  if (row < kFirstDataRow || column < kFirstHourColumn || !cells_.IsValid(row, column)) return;
  cells_.SetItemData(row, column, state);
  cells_.Cell(row, column)->background = TimeCellColour(state);
}

void CGridCalTime::ShowWorkWeekDay(const CalendarRecord& record, int weekday, int dayStartMinutes,
                                   int dayFinishMinutes) {
  const auto stateOf = [&](int period) {
    return record.IsWorkWeekPeriodNonWorking(weekday, period) ? kTimeCellNonWorking : kTimeCellWorking;
  };
  if (subUnitsPerDay_ == 1) {
    const int dayState = stateOf(0);
    for (int hour = 0; hour < kHours; ++hour) {
      // The start hour is included and the finish hour is not: 480 to 1020 covers hours 8 to 16.
      // Both bounds are cut to whole hours.
      const bool inDay = dayStartMinutes / 60 <= hour && hour < dayFinishMinutes / 60;
      SetCellState(kFirstDataRow, kFirstHourColumn + hour, inDay ? dayState : kTimeCellNonWorking);
    }
    return;
  }
  if (subUnitsPerDay_ == 96) {
    // A cell holds two quarters and shows the later one.
    for (int period = 0; period < 96; ++period)
      SetCellState(kFirstDataRow + (period % 4 < 2 ? 0 : 1), kFirstHourColumn + period / 4, stateOf(period));
    return;
  }
  // From here on a period is taken to be an hour, so this path is meant for 24 periods a day.
  for (int hour = 0; hour < kHours; ++hour) SetCellState(kFirstDataRow, kFirstHourColumn + hour, stateOf(hour));
}

void CGridCalTime::ShowWorkTime(const std::vector<int>& workTime) {
  const auto stateOf = [&](int period) {
    const auto at = static_cast<std::size_t>(period);
    // Periods past the end of a short list count as non-working, so an empty list shows a wholly
    // non-working day.
    return at < workTime.size() && workTime[at] != 0 ? kTimeCellWorking : kTimeCellNonWorking;
  };
  if (subUnitsPerDay_ == 96) {
    for (int hour = 0; hour < kHours; ++hour) {
      // For hour 9 the two rows read quarters 36 and 38.
      SetCellState(kFirstDataRow, kFirstHourColumn + hour, stateOf(4 * hour));
      SetCellState(kFirstDataRow + 1, kFirstHourColumn + hour, stateOf(4 * hour + 2));
    }
    return;
  }
  if (subUnitsPerDay_ == 1) {
    for (int hour = 0; hour < kHours; ++hour) SetCellState(kFirstDataRow, kFirstHourColumn + hour, stateOf(0));
    return;
  }
  for (int hour = 0; hour < kHours; ++hour) SetCellState(kFirstDataRow, kFirstHourColumn + hour, stateOf(hour));
}

TimeGridSelection CGridCalTime::DataSelection(const TimeGridSelection& selection) const {
  const int lastRow = kFirstDataRow + DataRowCount() - 1;
  const int lastColumn = kFirstHourColumn + kHours - 1;
  // No selection stands for the whole day, which lets Work and Nonwork act without one.
  if (selection.IsEmpty()) return {kFirstDataRow, kFirstHourColumn, lastRow, lastColumn};
  TimeGridSelection clamped{std::max(selection.topRow, kFirstDataRow), std::max(selection.leftColumn, kFirstHourColumn),
                            std::min(selection.bottomRow, lastRow), std::min(selection.rightColumn, lastColumn)};
  // A selection lying wholly in the headings clamps to an inverted rectangle, such as rows 1 to 0.
  // It comes back empty, unlike no selection at all, and so affects no period.
  return clamped.IsEmpty() ? TimeGridSelection{} : clamped;
}

std::string CGridCalTime::SelectionText(const TimeGridSelection& selection) const {
  if (subUnitsPerDay_ == 1 || selection.IsEmpty()) return {};
  const TimeGridSelection data = DataSelection(selection);
  if (data.IsEmpty()) return {};
  const std::string label = LoadResString(kStrSelectedTimeLabel);
  const int first = (data.leftColumn - kFirstHourColumn) * 60;
  const int pastLast = (data.rightColumn - kFirstHourColumn + 1) * 60;
  // A single row covers just one half of each hour. With origin 0 and the columns of hours 8 and
  // 9, the first row reads 08:00 - 09:30 and the second 08:30 - 10:00; both rows together read
  // 08:00 - 10:00.
  if (subUnitsPerDay_ == 96 && data.topRow == data.bottomRow) {
    if (data.topRow == kFirstDataRow)
      return Format("%s %s - %s", label, TimeAfterOrigin(first), TimeAfterOrigin(pastLast - 30));
    return Format("%s %s - %s", label, TimeAfterOrigin(first + 30), TimeAfterOrigin(pastLast));
  }
  return Format("%s %s - %s", label, TimeAfterOrigin(first), TimeAfterOrigin(pastLast));
}

std::string CGridCalTime::TimeAfterOrigin(int minutes) const {
  int time = originMinutes_ + minutes;
  // The end of the day stays "24:00"; past it the clock starts again.
  if (time > kMinutesPerDay) time -= kMinutesPerDay;
  const int minute = time % 60;
  return TwoDigitHour(time / 60) + (minute < 10 ? ":0" : ":") + std::to_string(minute);
}

std::vector<int> CGridCalTime::SelectedPeriods(const TimeGridSelection& selection) const {
  std::vector<int> periods;
  const TimeGridSelection data = DataSelection(selection);
  if (data.IsEmpty()) return periods;
  if (subUnitsPerDay_ == 1) {
    periods.push_back(0);
    return periods;
  }
  // Columns are the outer loop so that the periods come out ascending: both rows of hour 9 give
  // 36, 37, 38, 39 before hour 10 begins.
  for (int column = data.leftColumn; column <= data.rightColumn; ++column) {
    const int hour = column - kFirstHourColumn;
    if (subUnitsPerDay_ != 96) {
      periods.push_back(hour);
      continue;
    }
    for (int row = data.topRow; row <= data.bottomRow; ++row) {
      const int firstQuarter = 4 * hour + (row == kFirstDataRow ? 0 : 2);
      periods.push_back(firstQuarter);
      periods.push_back(firstQuarter + 1);
    }
  }
  return periods;
}

void SetWorkTimeCells(const CGridCalTime& grid, const TimeGridSelection& selection, bool working,
                      std::vector<int>& workTime) {
  const auto periodsPerDay = static_cast<std::size_t>(std::max(grid.SubUnitsPerDay(), 1));
  // The list is grown but not cut, and the new periods start as non-working. Growing it first is
  // what makes the indexes below valid for 1, 24 or 96 periods a day.
  if (workTime.size() < periodsPerDay) workTime.resize(periodsPerDay, 0);
  for (const int period : grid.SelectedPeriods(selection)) workTime[static_cast<std::size_t>(period)] = working ? 1 : 0;
}

}  // namespace quel
