/*
 * Checks the grid that shows one day as hour columns, in both directions. SetUp lays out the cells
 * for a number of periods a day and an origin; SelectionText and SelectedPeriods turn a rectangle
 * of cells into a time text and period numbers. ShowWorkWeekDay and ShowWorkTime paint cells from
 * a record's weekday or from a list of work times, and SetWorkTimeCells writes a selection back
 * into such a list.
 */
#include "scheduling/calendars/dialogs/calendar_time_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/dialogs/calendar_day_colours.h"

namespace quel {
namespace {

struct TimeGridSelectionCase {
  const char* name;
  int periodsPerDay;
  // First row, first column, last row, last column, with both ends included.
  TimeGridSelection selection;
  const char* text;
  // Numbers within the day counted from the origin, not clock hours: with an 08:00 origin, period
  // 0 is the hour from 08:00.
  std::vector<int> periods;
  // The plan's period origin: the minute of the day its first period begins.
  int originMinutes = 0;
};

class TimeGridSelectionTest : public ::testing::TestWithParam<TimeGridSelectionCase> {};

// Columns are hour + 1; rows 1 and 2 are the two halves of an hour at 96.
TEST_P(TimeGridSelectionTest, TextAndPeriodsOfTheSelection) {
  const TimeGridSelectionCase& test = GetParam();
  CGridCalTime grid;
  grid.SetUp(test.periodsPerDay, false, test.originMinutes);
  EXPECT_EQ(grid.SelectionText(test.selection), test.text);
  EXPECT_EQ(grid.SelectedPeriods(test.selection), test.periods);
}

// Column 16 with an origin of 480 is period 15 and begins at 480 + 900 = 1380 minutes, 23:00; the
// last column ends at 1920, which wraps to 08:00. Without an origin the day's end reads 24:00
// instead of 00:00. A day plan gives period 0 whichever hours are selected.
INSTANTIATE_TEST_SUITE_P(
    CalendarTimeGrid, TimeGridSelectionTest,
    ::testing::Values(
        TimeGridSelectionCase{"HoursTwelveToThirteen", 24, {1, 13, 1, 14}, "Selected time: 12:00 - 14:00", {12, 13}},
        TimeGridSelectionCase{"EarlyHoursHaveALeadingZero", 24, {1, 1, 1, 2}, "Selected time: 00:00 - 02:00", {0, 1}},
        TimeGridSelectionCase{"SecondHalfOfTwelve", 96, {2, 13, 2, 13}, "Selected time: 12:30 - 13:00", {50, 51}},
        TimeGridSelectionCase{"FirstHalfOfTwelve", 96, {1, 13, 1, 13}, "Selected time: 12:00 - 12:30", {48, 49}},
        TimeGridSelectionCase{"BothHalvesOfNineAndTen", 96, {1, 10, 2, 11}, "Selected time: 09:00 - 11:00",
                              {36, 37, 38, 39, 40, 41, 42, 43}},
        TimeGridSelectionCase{"DayPlanHasNoText", 1, {1, 9, 1, 17}, "", {0}},
        TimeGridSelectionCase{"TheDayEndsAtTwentyFour", 24, {1, 23, 1, 24}, "Selected time: 22:00 - 24:00", {22, 23}},
        TimeGridSelectionCase{"AnEightOClockOriginStartsTheFirstColumn", 24, {1, 1, 1, 2},
                              "Selected time: 08:00 - 10:00", {0, 1}, 8 * 60},
        TimeGridSelectionCase{"AfterAnOriginTheLastColumnsPassMidnight", 24, {1, 16, 1, 24},
                              "Selected time: 23:00 - 08:00", {15, 16, 17, 18, 19, 20, 21, 22, 23}, 8 * 60},
        TimeGridSelectionCase{"HalfHoursFromAHalfPastOrigin", 96, {2, 1, 2, 1}, "Selected time: 09:00 - 09:30",
                              {2, 3}, 8 * 60 + 30},
        TimeGridSelectionCase{"ADayPlanHasNoOrigin", 1, {1, 9, 1, 17}, "", {0}, 8 * 60}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CalendarTimeGrid, NothingSelectedStandsForTheWholeDay) {
  CGridCalTime grid;
  grid.SetUp(96, false);
  EXPECT_EQ(grid.SelectionText({}), "");
  // The text is empty here although the periods are not, so an empty text does not mean that no
  // period is affected.
  EXPECT_EQ(grid.SelectedPeriods({}).size(), 96u);
  // One heading row and two rows for the halves of an hour; the 25 columns are column 0 and 24
  // hours.
  EXPECT_EQ(grid.Cells().RowCount(), 3);
  EXPECT_EQ(grid.Cells().ColumnCount(), 25);
  EXPECT_EQ(grid.Cells().GetColumnWidth(0), 40);
  EXPECT_EQ(grid.Cells().GetColumnWidth(24), 20);
  EXPECT_EQ(grid.Cells().GetItemText(0, 24), "23");
}

// The hour headings name the hours the periods begin in: from the plan's
// period origin in hour and quarter-hour plans, from midnight in a day plan
// (its grid shows the clock's hours of the working day).
TEST(CalendarTimeGrid, HourHeadingsStartAtThePeriodOrigin) {
  struct HeadingCase {
    int periodsPerDay;
    int originMinutes;
    const char* first;
    const char* midnight;
    // With an 08:00 origin the hours 8 to 23 fill columns 1 to 16, so midnight comes in column 17.
    // An origin of 08:30 gives the same headings, as they carry no minutes.
    int midnightColumn;
    const char* last;
  };
  for (const HeadingCase& row : {HeadingCase{24, 0, "0", "0", 1, "23"}, HeadingCase{24, 8 * 60, "8", "0", 17, "7"},
                                 HeadingCase{96, 8 * 60 + 30, "8", "0", 17, "7"},
                                 HeadingCase{1, 8 * 60, "0", "0", 1, "23"}}) {
    CGridCalTime grid;
    grid.SetUp(row.periodsPerDay, false, row.originMinutes);
    EXPECT_EQ(grid.Cells().GetItemText(0, 1), row.first) << row.periodsPerDay << " " << row.originMinutes;
    EXPECT_EQ(grid.Cells().GetItemText(0, row.midnightColumn), row.midnight) << row.originMinutes;
    EXPECT_EQ(grid.Cells().GetItemText(0, 24), row.last) << row.periodsPerDay << " " << row.originMinutes;
  }
}

// With one period a day the hours of the plan's working day show the
// weekday's state and all others non-working.
TEST(CalendarTimeGrid, DayPlanShowsTheWorkingDayHours) {
  CalendarRecord record;
  // In a record true means non-working, the opposite of the flag that
  // PlanCalendars::SetWorkWeekPeriod takes.
  record.SetWholeWeekday(5, 1, true);
  CGridCalTime grid;
  grid.SetUp(1, false);
  // The bounds are minutes of the day and the end is exclusive: 480 to 1020 covers the hours 8 to
  // 16.
  grid.ShowWorkWeekDay(record, 0, 8 * 60, 17 * 60);
  for (int hour = 0; hour < 24; ++hour)
    EXPECT_EQ(grid.CellState(1, hour + 1), hour >= 8 && hour < 17 ? kTimeCellWorking : kTimeCellNonWorking) << hour;
  grid.ShowWorkWeekDay(record, 5, 8 * 60, 17 * 60);
  // Column 10 is hour 9, inside the working day, yet it shows Saturday's non-working state.
  EXPECT_EQ(grid.CellState(1, 10), kTimeCellNonWorking);
  EXPECT_EQ(grid.Cells().Cell(1, 10)->background, kCalendarNonWorkingColour);
}

// A 96-period cell shows the later of its two quarters.
TEST(CalendarTimeGrid, QuarterCellsShowTheirLaterQuarter) {
  CalendarRecord record;
  record.SetWorkWeekBit(0, 49, true);  // 12:15, first half of 12
  record.SetWorkWeekBit(0, 50, true);  // 12:30, second half of 12
  CGridCalTime grid;
  grid.SetUp(96, false);
  // The empty working day, 0 to 0, does not restrict a quarter-hour plan: a cell below still shows
  // working.
  grid.ShowWorkWeekDay(record, 0, 0, 0);
  EXPECT_EQ(grid.CellState(1, 13), kTimeCellNonWorking);
  // Quarter 50 is off but 51 works, and the cell shows 51.
  EXPECT_EQ(grid.CellState(2, 13), kTimeCellWorking);
}

TEST(CalendarTimeGrid, WorkAndNonworkSetTheExceptionsWorkTime) {
  CGridCalTime grid;
  grid.SetUp(96, true);
  // One value for each quarter, 1 for working and 0 for non-working, the reverse of a record's
  // bits.
  std::vector<int> workTime(96, 1);
  SetWorkTimeCells(grid, {2, 13, 2, 13}, false, workTime);
  for (int q = 0; q < 96; ++q) EXPECT_EQ(workTime[static_cast<std::size_t>(q)], q == 50 || q == 51 ? 0 : 1) << q;
  // The change was made in the list; this call brings the cells in line with it.
  grid.ShowWorkTime(workTime);
  EXPECT_EQ(grid.CellState(2, 13), kTimeCellNonWorking);
  EXPECT_EQ(grid.CellState(1, 13), kTimeCellWorking);
  // An empty selection stands for the whole day, so all 96 values become 0.
  SetWorkTimeCells(grid, {}, false, workTime);
  EXPECT_EQ(workTime, std::vector<int>(96, 0));
}

}  // namespace
}  // namespace quel
