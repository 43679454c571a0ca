/*
 * Checks the month grid by building a small set of calendars, filling a CGridCalendar from it and
 * reading the cells back. SetUp fixes which weekday comes first and writes the headings, Fill lays
 * one month of one calendar under them, and CellOfDay and Entry then lead from a date to its cell
 * and its day data. The working-times tests use no grid: they hand WorkingTimesText a day entry
 * made by hand, so the entry's state has to be set to match the calendar.
 */
#include "scheduling/calendars/dialogs/calendar_month_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "scheduling/calendars/dialogs/calendar_day_colours.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/scheduling/calendars/test_axis.h"

namespace quel {
namespace {

// "Standard" on an axis from January 2024 (March 2024 begins on a Friday).
PlanCalendars MonthGridCalendars(int periodsPerDay) {
  PlanCalendars calendars(TestAxis(periodsPerDay, 2024, 1));
  calendars.CreateDefaultCalendars();
  return calendars;
}

TEST(CalendarMonthGrid, WeekStartingOnSundayPutsSundayFirst) {
  const PlanCalendars calendars = MonthGridCalendars(1);
  CGridCalendar grid;
  grid.SetUp(6);
  EXPECT_EQ(grid.Cells().GetItemText(0, 0), "Sun");
  EXPECT_EQ(grid.Cells().GetItemText(0, 1), "Mon");
  grid.Fill(calendars, 0, 2024, 3, {}, {});
  // Friday the 1st is the sixth column of a Sunday week, the seventh from Monday.
  EXPECT_EQ(grid.CellOfDay({2024, 3, 1}), (GridCellPos{1, 5}));
  // Changing the first weekday moves the days to other columns, so the month is filled again
  // before any cell is looked up.
  grid.SetUp(0);
  EXPECT_EQ(grid.Cells().GetItemText(0, 0), "Mon");
  grid.Fill(calendars, 0, 2024, 3, {}, {});
  EXPECT_EQ(grid.CellOfDay({2024, 3, 1}), (GridCellPos{1, 4}));
  // The 1st stands in column 4, so the 31st is 4 + 30 = 34 cells on: week 4, column 6. Row 0 holds
  // the headings, which makes it row 5.
  EXPECT_EQ(grid.CellOfDay({2024, 3, 31}), (GridCellPos{5, 6}));
  // Monday of the first row lies before 1 March, and a cell without a day of the month has a null
  // entry.
  EXPECT_EQ(grid.Entry(1, 0), nullptr);
}

TEST(CalendarMonthGrid, ColoursFollowTheWorkWeekAndExceptions) {
  PlanCalendars calendars = MonthGridCalendars(1);
  const int wednesday = calendars.Dates().Date(2024, 3, 6);
  // With one period a day the day number is also the period number, so it serves as both ends of
  // the exception, and its work time has a single value.
  calendars.ApplyCalendarException(0, calendars.AddCalendarException("", wednesday, wednesday, {0}), true);
  CGridCalendar grid;
  grid.SetUp(0);
  // The first date is today and the second the day to select; the checks below find them again in
  // the entry and in SelectedCell.
  grid.Fill(calendars, 0, 2024, 3, {2024, 3, 15}, {2024, 3, 6});
  const GridCellPos saturday = grid.CellOfDay({2024, 3, 2});
  const GridCellPos thursday = grid.CellOfDay({2024, 3, 7});
  const GridCellPos exception = grid.CellOfDay({2024, 3, 6});
  EXPECT_EQ(grid.Cells().Cell(saturday.row, saturday.column)->background, kCalendarNonWorkingColour);
  EXPECT_EQ(grid.Cells().Cell(thursday.row, thursday.column)->background, kCalendarWorkingColour);
  EXPECT_EQ(grid.Cells().Cell(exception.row, exception.column)->background, kCalendarExceptionColour);
  EXPECT_EQ(grid.Entry(exception.row, exception.column)->state, kNonWorkingByException);
  EXPECT_EQ(grid.Entry(exception.row, exception.column)->exceptions.size(), 1u);
  EXPECT_EQ(grid.SelectedCell(), exception);
  const GridCellPos today = grid.CellOfDay({2024, 3, 15});
  EXPECT_TRUE(grid.Entry(today.row, today.column)->today);
  // Today is marked by red text, which leaves the background free to show the working state.
  EXPECT_EQ(grid.Cells().Cell(today.row, today.column)->textColour, MakeRgb(255, 0, 0));
}

// Monday 12:00-13:00 non-working in the work week: a partly working day
// without exceptions stays white.
TEST(CalendarMonthGrid, PartlyWorkingDayIsWhite) {
  PlanCalendars calendars = MonthGridCalendars(24);
  calendars.SetWorkWeekPeriod(0, 0, 12, false);
  CGridCalendar grid;
  grid.SetUp(0);
  grid.Fill(calendars, 0, 2024, 3, {}, {});
  const GridCellPos monday = grid.CellOfDay({2024, 3, 4});
  EXPECT_EQ(grid.Cells().Cell(monday.row, monday.column)->background, kCalendarWorkingColour);
  // 23 of the 24 periods still work, so the day counts as working.
  EXPECT_EQ(grid.Entry(monday.row, monday.column)->state, kWorkingAsWorkWeek);
}

TEST(CalendarMonthGrid, WorkingTimesOfAQuarterHourDay) {
  PlanCalendars calendars(TestAxis(96, 2024, 1));
  calendars.AddCalendar("Short");
  // Quarter 34 begins at 34 * 15 = 510 minutes, 08:30, and quarter 41 ends at 42 * 15 = 630
  // minutes, 10:30.
  for (int weekday = 0; weekday < 7; ++weekday)
    for (int q = 0; q < 96; ++q) calendars.SetWorkWeekPeriod(0, weekday, q, q >= 34 && q <= 41);
  CalendarDayEntry day;
  day.date = {2024, 3, 4};
  EXPECT_EQ(WorkingTimesText(calendars, 0, day, 0), "Working Times:\r\n\r\n08:30 - 10:30");
  // 4 March 2024 is a Monday, so clearing weekday 0 alone empties the day.
  for (int q = 34; q <= 41; ++q) calendars.SetWorkWeekPeriod(0, 0, q, false);
  day.state = kNonWorkingAsWorkWeek;
  EXPECT_EQ(WorkingTimesText(calendars, 0, day, 0), "Working Times:\r\n\r\nNonworking");
}

TEST(CalendarMonthGrid, WorkingTimesOfAnHourDayAndADayPlan) {
  PlanCalendars hours(TestAxis(24, 2024, 1));
  hours.AddCalendar("Office");
  // The gap at hour 12 splits the day into two runs, and each run gets its own line.
  for (int h = 0; h < 24; ++h) hours.SetWorkWeekPeriod(0, 0, h, (h >= 8 && h < 12) || (h >= 13 && h < 17));
  CalendarDayEntry day;
  day.date = {2024, 3, 4};
  EXPECT_EQ(WorkingTimesText(hours, 0, day, 0), "Working Times:\r\n\r\n08:00 - 12:00\r\n13:00 - 17:00");
  const PlanCalendars days = MonthGridCalendars(1);
  // A day plan has no clock times to list, so the text is one word. Monday works in this calendar
  // throughout, so "Nonworking" below comes from the entry's state alone.
  day.state = kWorkingAsWorkWeek;
  EXPECT_EQ(WorkingTimesText(days, 0, day, 0), "Working");
  day.state = kNonWorkingByException;
  EXPECT_EQ(WorkingTimesText(days, 0, day, 0), "Nonworking");
}

// The working times read as the plan's date texts do: sub-unit 0 of a day
// begins at the plan's period origin, and each quarter of an hour keeps its
// own minutes.
struct WorkingTimesOriginCase {
  // Becomes the end of the test's name, so it must be unique in the suite and free of spaces and
  // punctuation.
  const char* name;
  int periodsPerDay;
  int firstWorking;
  // Exclusive: 33 and 35 mean quarters 33 and 34, which run from 08:15 to 08:45.
  int pastLastWorking;
  int originMinutes;
  const char* expected;
};

class WorkingTimesOriginTest : public ::testing::TestWithParam<WorkingTimesOriginCase> {};

TEST_P(WorkingTimesOriginTest, PeriodsReadFromThePlansOrigin) {
  const WorkingTimesOriginCase& test = GetParam();
  PlanCalendars calendars(TestAxis(test.periodsPerDay, 2024, 1));
  calendars.AddCalendar("Origin");
  for (int k = 0; k < test.periodsPerDay; ++k)
    calendars.SetWorkWeekPeriod(0, 0, k, k >= test.firstWorking && k < test.pastLastWorking);
  CalendarDayEntry day;
  day.date = {2024, 3, 4};
  EXPECT_EQ(WorkingTimesText(calendars, 0, day, test.originMinutes),
            std::string("Working Times:\r\n\r\n") + test.expected);
}

// Times past midnight wrap: with origin 360, hour period 20 begins at 360 + 1200 = 1560 minutes,
// shown as 02:00, and period 23 ends at 1800, shown as 06:00.
INSTANTIATE_TEST_SUITE_P(
    CalendarMonthGrid, WorkingTimesOriginTest,
    ::testing::Values(WorkingTimesOriginCase{"HourDayFromMidnight", 24, 0, 4, 0, "00:00 - 04:00"},
                      WorkingTimesOriginCase{"HourDayFromHalfPastSix", 24, 0, 4, 390, "06:30 - 10:30"},
                      WorkingTimesOriginCase{"HourDayRunningToTheOriginNextDay", 24, 20, 24, 360, "02:00 - 06:00"},
                      WorkingTimesOriginCase{"QuarterDayOwnMinutes", 96, 33, 35, 0, "08:15 - 08:45"},
                      WorkingTimesOriginCase{"QuarterDayFromAnOrigin", 96, 0, 2, 45, "00:45 - 01:15"}),
    [](const ::testing::TestParamInfo<WorkingTimesOriginCase>& shown) { return std::string(shown.param.name); });

}  // namespace
}  // namespace quel
