/*
 * Checks the models behind the calendar edit forms: the work week, the time periods, a single
 * exception and the names of calendars. In plans with several periods a day, a selection in the
 * work week grid changes the plan at once, while in a plan with one period a day the day boxes
 * wait for Ok. Ok refuses invalid input by returning false or a message number, and the tests then
 * correct the input and go on with the same model.
 */
#include "document/calendars/calendar_edit_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/dialogs/calendar_month_grid.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"

namespace quel {
namespace {

class CalendarEditFormsTest : public CalendarDialogPlanTest {
 protected:
  // Every Monday of the axis has the period as expected.
  void ExpectEveryMonday(CBrenmoDoc& plan, int period, bool working) {
    // Periods are numbered through the whole axis, so period 12 of day 7 in a 24-period plan is 7
    // * 24 + 12 = 180. The ASSERT leaves only this helper, at the first Monday that differs.
    const PlanCalendars& calendars = plan.GetCalendars();
    const int u = plan.GetSubUnitsPerDay();
    for (int day = 0; day < kTimeAxisDays; ++day) {
      if (calendars.Dates().WeekdayOfDay(day) != 0) continue;
      ASSERT_EQ(calendars.IsWorkingPeriod(0, day * u + period), working) << "day " << day;
    }
  }
};

TEST_F(CalendarEditFormsTest, HourPlanNonworkAppliesToEveryMonday) {
  auto plan = MakeCalendarPlan(24);
  CalWorkWeekModel model(*plan, 0);
  EXPECT_EQ(model.ShownWeekday(), 0);
  // A selection is row, column, row, column, and row 0 and column 0 are headings. Column 13 is
  // therefore period 12, and period 13 is checked to show that the next hour is untouched.
  model.SetSelection({1, 13, 1, 13}, false);
  EXPECT_TRUE(model.IsChanged());
  ExpectEveryMonday(*plan, 12, false);
  ExpectEveryMonday(*plan, 13, true);
  EXPECT_EQ(model.Grid().CellState(1, 13), kTimeCellNonWorking);
  EXPECT_TRUE(model.Ok());
}

// A plan whose periods begin at 08:00: both dialogs' grids head their first
// column 8, and the hours selected are those the periods cover.
TEST_F(CalendarEditFormsTest, HourPlanGridsCountFromThePlansPeriodOrigin) {
  // The origin must be in the profile before the plan is made, because the new plan takes its
  // settings from there.
  context.GetProfile().WriteProfileInt("DayHourFormat", "nStartTimeMinutes", 8 * 60);
  auto plan = MakeCalendarPlan(24);
  ASSERT_EQ(plan->GetDates().Settings().nStartTimeMinutes, 8 * 60);
  CalWorkWeekModel week(*plan, 0);
  EXPECT_EQ(week.Grid().Cells().GetItemText(0, 1), "8");
  EXPECT_EQ(week.Grid().SelectionText({1, 1, 1, 1}), "Selected time: 08:00 - 09:00");
  CalendarExceptionModel exception(*plan, nullptr, nullptr);
  // Column 17 is period 16, which begins 16 hours after 08:00, so the heading wraps from 24 to 0.
  EXPECT_EQ(exception.Grid().Cells().GetItemText(0, 17), "0");
}

TEST_F(CalendarEditFormsTest, HourPlanWeekWithoutWorkingTimeStays) {
  auto plan = MakeCalendarPlan(24);
  CalWorkWeekModel model(*plan, 0);
  for (int weekday = 0; weekday < 7; ++weekday) {
    model.ShowWeekday(weekday);
    // An empty selection stands for the whole day shown, so seven passes leave the week without
    // working time. One working hour on Sunday is then enough for Ok.
    model.SetSelection({}, false);
  }
  EXPECT_FALSE(model.Ok());
  EXPECT_TRUE(WasShown("You must have at least one day with working time."));
  model.ShowWeekday(6);
  model.SetSelection({1, 10, 1, 10}, true);
  EXPECT_TRUE(model.Ok());
}

TEST_F(CalendarEditFormsTest, QuarterPlanSecondRowSetsItsTwoQuarters) {
  auto plan = MakeCalendarPlan(96);
  CalWorkWeekModel model(*plan, 0);
  // With 96 periods a day each cell covers two quarters, and the second row is the later half of
  // the hour. Column 13 is hour 12, whose quarters are 48 to 51, so row 2 sets 50 and 51 and
  // leaves 48 and 49 working.
  EXPECT_EQ(model.Grid().SelectionText({2, 13, 2, 13}), "Selected time: 12:30 - 13:00");
  model.SetSelection({2, 13, 2, 13}, false);
  const CalendarRecord& record = *plan->GetCalendars().GetCalendar(0);
  for (int q = 48; q < 52; ++q) EXPECT_EQ(record.IsWorkWeekPeriodNonWorking(0, q), q >= 50) << q;
  // A double click on a non-working cell makes the selection working again.
  model.DoubleClick(2, 13, {2, 13, 2, 13});
  EXPECT_FALSE(record.IsWorkWeekPeriodNonWorking(0, 50));
}

TEST_F(CalendarEditFormsTest, DayPlanWithoutWorkingDayStays) {
  auto plan = MakeCalendarPlan(1);
  CalWorkWeekModel model(*plan, 0);
  EXPECT_TRUE(model.DayBox(0));
  EXPECT_FALSE(model.DayBox(5));
  for (int weekday = 0; weekday < 7; ++weekday) model.SetDayBox(weekday, false);
  EXPECT_FALSE(model.Ok());
  EXPECT_TRUE(WasShown("You must have at least one day with working time."));
  // The refused Ok has written nothing: Monday is still working in the plan although its box is
  // cleared.
  EXPECT_FALSE(plan->GetCalendars().IsNonWorkingWeekday(0, 0));
  model.SetDayBox(5, true);
  ASSERT_TRUE(model.Ok());
  EXPECT_TRUE(plan->GetCalendars().IsNonWorkingWeekday(0, 0));
  EXPECT_FALSE(plan->GetCalendars().IsNonWorkingWeekday(0, 5));
}

// The week is written over the days of exceptions; they are applied again.
TEST_F(CalendarEditFormsTest, DayPlanWorkWeekKeepsExceptions) {
  auto plan = MakeCalendarPlan(1);
  PlanCalendars& calendars = plan->GetCalendars();
  const int saturday = calendars.Dates().Date(2024, 3, 16);
  plan->ApplyCalendarException(0, calendars.AddCalendarException("Open day", saturday, saturday, {1}), true);
  CalWorkWeekModel model(*plan, 0);
  // The box ends as it began, with Saturday off, so only the exception can make 16 March working
  // after Ok.
  model.SetDayBox(5, true);
  model.SetDayBox(5, false);
  ASSERT_TRUE(model.Ok());
  // With one period a day a date is also a period number, so it can be passed here directly.
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, saturday));
}

TEST_F(CalendarEditFormsTest, TimePeriodsStoredOnlyWhenAccepted) {
  auto plan = MakeCalendarPlan(1);
  const CalendarRecord& record = *plan->GetCalendars().GetCalendar(0);
  const double hours = record.HoursPerDay;
  CalTimePeriodsModel model(*plan, 0);
  EXPECT_EQ(model.Ok("0", "5"), 9810u);
  EXPECT_EQ(model.Ok("25", "5"), 9810u);
  // The hours are valid here and only the days are refused, yet HoursPerDay stays as it was: both
  // values are checked before either is stored.
  EXPECT_EQ(model.Ok("8", "8"), 9811u);
  EXPECT_EQ(record.HoursPerDay, hours);
  EXPECT_EQ(model.Ok("7.5", "4"), 0u);
  EXPECT_EQ(record.HoursPerDay, 7.5);
  EXPECT_EQ(record.DaysPerWeek, 4.0);
}

TEST_F(CalendarEditFormsTest, NewExceptionOnAWorkingDayIsNonWorking) {
  auto plan = MakeCalendarPlan(24);
  CalendarDayEntry day;
  day.date = {2024, 3, 13};
  // The exception starts as the opposite of the day it is opened on, so a working day gives 24
  // zeros in workTime.
  day.state = kWorkingAsWorkWeek;
  CalendarExceptionModel model(*plan, &day, nullptr);
  const int first = plan->GetCalendars().Dates().Date(2024, 3, 13);
  EXPECT_EQ(model.Form().startDate, first);
  // In an hour plan the finish may be a later period than the start, so only the day part of the
  // two texts is compared.
  EXPECT_GE(model.Form().finishDate, first);
  EXPECT_EQ(plan->FormatDate(model.Form().finishDate, true).substr(0, 10), plan->FormatDate(first, false).substr(0, 10));
  EXPECT_EQ(model.Form().workTime, std::vector<int>(24, 0));
  // Columns 9 to 12 are hours 8 to 11, so entry 8 becomes working and entry 12 stays 0.
  model.SetSelection({1, 9, 1, 12}, true);
  EXPECT_EQ(model.Form().workTime[8], 1);
  EXPECT_EQ(model.Form().workTime[12], 0);
  // A date of 0 counts as empty. The start is put back before the next Ok, which would otherwise
  // be refused for the same reason.
  model.Form().startDate = 0;
  EXPECT_EQ(model.Ok().message, 6514u);
  EXPECT_TRUE(WasShown("Start and Finish date can not be empty.  Please enter in a valid date."));
  model.Form().startDate = first;
  model.Form().dailyInterval = "3";
  ASSERT_EQ(model.Ok().message, 0u);
  EXPECT_EQ(model.Result().Type, 1);
  EXPECT_EQ(model.Result().Period, 3);
}

TEST_F(CalendarEditFormsTest, NewCalendarAndRenameNames) {
  auto plan = MakeCalendarPlan(1);
  // A new name is compared without regard to case, so "standard" clashes with Standard. A rename
  // is refused only on an exact match, which lets the case of a name be changed.
  EXPECT_EQ(CheckNewCalendarOk(*plan, "standard"), 6157u);
  EXPECT_EQ(CheckNewCalendarOk(*plan, ""), 6156u);
  EXPECT_EQ(CheckRenameCalendarOk(*plan, "standard"), 0u);
  EXPECT_EQ(CheckRenameCalendarOk(*plan, "Standard"), 6157u);
  EXPECT_TRUE(WasShown("Calendar must have a name."));
}

}  // namespace
}  // namespace quel
