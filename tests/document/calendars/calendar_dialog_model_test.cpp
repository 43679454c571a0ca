/*
 * Drives CalendarDialogModel over a plan from the fixture and checks both what the model shows and
 * what it does to the plan. Edits go into the plan at once: an added calendar, a deletion or a
 * double click can be read back from the plan while the dialog is still open, and Cancel puts the
 * earlier state back. Exceptions, risks and bindings that a test needs beforehand are set in the
 * plan before the model is built. Answers to questions are scripted before the call that asks, and
 * messages are read from the same prompt afterwards.
 */
#include "document/calendars/calendar_dialog_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/dialogs/calendar_day_colours.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"

namespace quel {
namespace {

class CalendarDialogModelTest : public CalendarDialogPlanTest {
 protected:
  // The cell is looked up in the month on show and its background is dereferenced, so the day must
  // be in the displayed month and its cell must have a colour.
  ColourRef DayColour(CalendarDialogModel& model, int day) {
    const GridCellPos cell = model.MonthGrid().CellOfDay({2024, 3, day});
    return *model.MonthGrid().Cells().Cell(cell.row, cell.column)->background;
  }
  CalendarDayAction DoubleClickMarchDay(CalendarDialogModel& model, int day) {
    return model.DoubleClickDay(model.MonthGrid().CellOfDay({2024, 3, day}));
  }
  // Keeps the order of the risk list and skips risks of other kinds, so the expected vectors below
  // depend on list order as well as on the indices.
  std::vector<int> CalendarRiskBindings(CBrenmoDoc& plan) {
    std::vector<int> bound;
    for (int i = 0; i < plan.GetRiskList().GetCount(); ++i)
      if (const CRisk* risk = plan.GetRiskList().GetRisk(i); risk->m_nKind == kRiskKindCalendar)
        bound.push_back(risk->m_nCalendarIndex);
    return bound;
  }
};

TEST_F(CalendarDialogModelTest, OpensOnCalendarZeroInTodaysMonth) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  EXPECT_EQ(model.SelectedCalendar(), 0);
  EXPECT_EQ(model.TrackedCount(), 3);
  EXPECT_EQ(model.MonthTitle(), "March 2024");
  ASSERT_NE(model.SelectedDay(), nullptr);
  EXPECT_EQ(model.SelectedDay()->date.day, 15);
  EXPECT_EQ(model.WorkingTimesText(), "Working");
  // Row 0 holds the headings and the last row is the empty one, so n exceptions give n + 2 rows: 2
  // here, 5 for the three exceptions in DeletingExceptionsSelectsTheNeighbour.
  EXPECT_EQ(model.ExceptionGrid().Cells().RowCount(), 2);
  EXPECT_EQ(model.ExceptionGrid().Cells().GetItemText(0, 1), "Exception Name");
}

// Cancel after adding two calendars, deleting one that a risk is bound to
// and editing exceptions brings back every calendar, bitmap, reference and
// calendar risk.
TEST_F(CalendarDialogModelTest, CancelRestoresCalendarsReferencesAndRisks) {
  auto plan = MakeCalendarPlan(1);
  const int task = plan->AppendNewTask(false);
  // References to calendars are plain indices, so deleting a lower calendar has to renumber this 2
  // as well as the risk bindings.
  plan->GetTask(task)->Calendar = 2;
  ASSERT_TRUE(plan->AddResource("R1", "Crane", 0, 0.0, 2, false, true, false));
  plan->GetResource(0)->Calendar = 2;
  const int other = plan->AppendNewTask(false);
  ASSERT_TRUE(plan->AddLink(task, other, 0, 0, false, 0, 0.0, 3));
  plan->Settings().options.FSLinkCalType = 3;
  CRisk* sevenDayRisk = plan->GetCalendarRisk(1, true);
  CRisk* sixDayRisk = plan->GetCalendarRisk(2, true);
  ASSERT_NE(sevenDayRisk, nullptr);
  ASSERT_NE(sixDayRisk, nullptr);
  // The key is copied because this risk goes when its calendar is deleted; after Cancel the risk
  // is found by key, not through the old pointer.
  const std::string sevenDayKey = sevenDayRisk->m_strKey;
  // The calendars and the link are copied by value, since the model edits the plan itself and a
  // reference would change along with it.
  const PlanCalendars before = plan->GetCalendars();
  const CLink linkBefore = *plan->GetRecords().GetLink(0);
  {
    CalendarDialogModel model(*plan);
    ASSERT_TRUE(model.AddNewCalendar("Site", 1));
    ASSERT_TRUE(model.AddNewCalendar("Night", 0));
    EXPECT_EQ(model.TrackedCount(), 5);
    // The task and the resource are on calendar 2, so calendar 1 can go. A task on calendar 1
    // would make the deletion fail, as DeletingACalendarInUseShowsWhy checks.
    model.SelectCalendar(1);
    ASSERT_TRUE(model.DeleteSelectedCalendar());
    EXPECT_EQ(model.TrackedCount(), 4);
    // With calendar 1 gone, calendar 2 moves down to 1 and the task follows it. The risk on the
    // deleted calendar disappears and the other one is rebound from 2 to 1, which leaves the
    // single binding {1}.
    EXPECT_EQ(plan->GetTask(task)->Calendar, 1);
    EXPECT_EQ(CalendarRiskBindings(*plan), std::vector<int>{1});
    // After the deletion calendar 0 is the one selected, so the new exception lands there.
    DoubleClickMarchDay(model, 13);
    ASSERT_EQ(plan->GetCalendars().GetCalendar(0)->GetExceptionCount(), 1);
    model.Cancel();
  }
  const PlanCalendars& after = plan->GetCalendars();
  ASSERT_EQ(after.GetCalendarCount(), 3);
  for (int c = 0; c < 3; ++c) {
    // The record and its bitmap are read separately, so both are compared. The byte counts must
    // agree before the loop, because it reads both bitmaps up to the original's length.
    EXPECT_EQ(*after.GetCalendar(c), *before.GetCalendar(c)) << c;
    const CalendarBitmap& restored = *after.GetBitmap(c);
    const CalendarBitmap& original = *before.GetBitmap(c);
    ASSERT_EQ(restored.ByteCount(), original.ByteCount());
    for (int i = 0; i < original.ByteCount(); ++i) ASSERT_EQ(restored.GetByte(i), original.GetByte(i)) << c << " " << i;
  }
  EXPECT_EQ(plan->GetTask(task)->Calendar, 2);
  EXPECT_EQ(plan->GetResource(0)->Calendar, 2);
  EXPECT_EQ(plan->GetRecords().GetLink(0)->LagCalendar, linkBefore.LagCalendar);
  EXPECT_EQ(plan->Settings().options.FSLinkCalType, 3);
  EXPECT_EQ(CalendarRiskBindings(*plan), (std::vector<int>{1, 2}));
  EXPECT_EQ(plan->GetRiskList().GetRisk(plan->GetRiskList().FindRisk(sevenDayKey))->m_nCalendarIndex, 1);
  EXPECT_EQ(plan->GetCalendarNames(), (std::vector<std::string>{"Standard", "7 Day", "6 Day"}));
}

// The risk enters the plan as soon as the question is answered with Yes, bound to the selected
// calendar 0, so Cancel has to remove a risk that did not exist when the dialog opened.
TEST_F(CalendarDialogModelTest, CancelDropsACalendarRiskMadeMeanwhile) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  context.Prompt().Script(PromptResult::Yes);
  ASSERT_NE(model.ProbabilisticCalendarRisk(), nullptr);
  EXPECT_TRUE(WasShown("Are you sure you want to make Standard a probabilistic calendar?"));
  EXPECT_EQ(CalendarRiskBindings(*plan), std::vector<int>{0});
  model.Cancel();
  EXPECT_TRUE(CalendarRiskBindings(*plan).empty());
}

// A calendar risk that already exists is handed out itself, without a scripted answer. Its dates
// are therefore edited in place, and Cancel must restore the contents of the risk as well as its
// presence.
TEST_F(CalendarDialogModelTest, CancelTakesBackACalendarRisksEditedDates) {
  auto plan = MakeCalendarPlan(1);
  CRisk* risk = plan->GetCalendarRisk(0, true);
  ASSERT_NE(risk, nullptr);
  const std::size_t ranges = risk->m_lstCalendar.size();
  CalendarDialogModel model(*plan);
  ASSERT_EQ(model.ProbabilisticCalendarRisk(), risk);
  risk->m_lstCalendar.clear();
  model.Cancel();
  // The risk is fetched from the plan again, so the check does not depend on Cancel keeping the
  // same object.
  EXPECT_EQ(plan->GetCalendarRisk(0, false)->m_lstCalendar.size(), ranges);
}

TEST_F(CalendarDialogModelTest, ProbabilisticNoMakesNoRisk) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  context.Prompt().Script(PromptResult::No);
  EXPECT_EQ(model.ProbabilisticCalendarRisk(), nullptr);
  EXPECT_EQ(plan->GetRiskList().GetCount(), 0);
}

// One period a day: a working Wednesday turns into a one-day non-working
// exception and back.
TEST_F(CalendarDialogModelTest, DoubleClickTogglesAOneDayException) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  EXPECT_EQ(DayColour(model, 13), kCalendarWorkingColour);
  EXPECT_EQ(DoubleClickMarchDay(model, 13), CalendarDayAction::none);
  const CalendarRecord& standard = *plan->GetCalendars().GetCalendar(0);
  ASSERT_EQ(standard.GetExceptionCount(), 1);
  // This refers to an element of the calendar's own list, so it may be used only until the second
  // double click removes that exception.
  const CalendarExceptionRecord& added = standard.Exceptions[0];
  EXPECT_EQ(added.StartDate, added.FinishDate);
  // WorkTime has one entry per period of the day, 0 for non-working and 1 for working; with one
  // period a day that is a single entry.
  EXPECT_EQ(added.WorkTime, std::vector<int>{0});
  EXPECT_EQ(added.Type, 0);
  EXPECT_EQ(DayColour(model, 13), MakeRgb(255, 255, 0));
  EXPECT_EQ(model.SelectedExceptionKey(), added.Key);
  EXPECT_EQ(model.WorkingTimesText(), "Nonworking");
  EXPECT_EQ(DoubleClickMarchDay(model, 13), CalendarDayAction::none);
  EXPECT_EQ(standard.GetExceptionCount(), 0);
  EXPECT_EQ(DayColour(model, 13), kCalendarWorkingColour);
  // A Saturday becomes working.
  DoubleClickMarchDay(model, 16);
  // Saturday is off in the Standard week, so the same double click gives the opposite value, {1}.
  // The earlier exception is gone, which makes this one element 0 again.
  ASSERT_EQ(standard.GetExceptionCount(), 1);
  EXPECT_EQ(standard.Exceptions[0].WorkTime, std::vector<int>{1});
  EXPECT_EQ(DayColour(model, 16), kCalendarExceptionColour);
}

TEST_F(CalendarDialogModelTest, WeeklyExceptionDayOpensTheDialogTwoExceptionsWarn) {
  auto plan = MakeCalendarPlan(1);
  PlanCalendars& calendars = plan->GetCalendars();
  const int march = calendars.Dates().Date(2024, 3, 1);
  // Dates count periods, so with one period a day march + 60 is 60 days on, 30 April. The
  // recurrence is set before ApplyCalendarException, which is the call that puts the record into
  // the calendar.
  CalendarExceptionRecord weekly = calendars.AddCalendarException("Wednesdays", march, march + 60, {0});
  weekly.Type = static_cast<int>(ExceptionRecurrence::Weekly);
  weekly.Period = 1;
  // Weekdays count from Monday as 0, so index 2 is Wednesday and the exception covers both 13 and
  // 20 March.
  weekly.Week[2] = 1;
  plan->ApplyCalendarException(0, weekly, true);
  const int twentieth = calendars.Dates().Date(2024, 3, 20);
  plan->ApplyCalendarException(0, calendars.AddCalendarException("Audit", twentieth, twentieth, {0}), true);
  CalendarDialogModel model(*plan);
  // Only the weekly exception covers the 13th. Toggling would affect its other Wednesdays too, so
  // the model selects it and asks the caller to open the edit dialog.
  EXPECT_EQ(DoubleClickMarchDay(model, 13), CalendarDayAction::editException);
  ASSERT_NE(model.SelectedException(), nullptr);
  EXPECT_EQ(model.SelectedException()->Name, "Wednesdays");
  ForgetShown();
  // The 20th has both the weekly exception and Audit, so there is no single one to edit: one
  // message is shown and both exceptions stay.
  EXPECT_EQ(DoubleClickMarchDay(model, 20), CalendarDayAction::none);
  EXPECT_EQ(ShownSinceForget(), 1u);
  EXPECT_TRUE(WasShown(LoadResString(kStrSeveralExceptionsOnDay)));
  EXPECT_EQ(plan->GetCalendars().GetCalendar(0)->GetExceptionCount(), 2);
}

TEST_F(CalendarDialogModelTest, NavigationStopsAtTheEndOfTheAxis) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  ASSERT_TRUE(model.Step(CalendarMonthStep::nextMonth));
  EXPECT_EQ(model.MonthTitle(), "April 2024");
  ASSERT_TRUE(model.Step(CalendarMonthStep::previousYear));
  EXPECT_EQ(model.MonthTitle(), "April 2023");
  ForgetShown();
  // Whole years are stepped first, then months, to reach the last month that can be shown. Each
  // loop ends on one refused step, and each refusal shows the message once, hence the 2 below.
  while (model.Step(CalendarMonthStep::nextYear)) {
  }
  while (model.Step(CalendarMonthStep::nextMonth)) {
  }
  EXPECT_EQ(ShownSinceForget(), 2u);
  EXPECT_TRUE(WasShown("Month outside calendar range."));
  // The month shown is the last whole month of the axis: the next one
  // begins on the axis, the one after it does not.
  const AxisDates& dates = plan->GetCalendars().Dates();
  // Year * 12 plus the month counted from 1 is the following month counted from 0. March 2024
  // gives 24291, which splits into 2024 and 3, so April; December 2024 gives 24300, so January
  // 2025.
  const int next = model.DisplayedYear() * 12 + model.DisplayedMonth();
  EXPECT_TRUE(dates.IsAxisDay(dates.DayNumber(next / 12, next % 12 + 1, 1)));
  EXPECT_FALSE(dates.IsAxisDay(dates.DayNumber((next + 1) / 12, (next + 1) % 12 + 1, 1)));
  model.ShowToday();
  EXPECT_EQ(model.MonthTitle(), "March 2024");
}

TEST_F(CalendarDialogModelTest, DeletingExceptionsSelectsTheNeighbour) {
  auto plan = MakeCalendarPlan(1);
  PlanCalendars& calendars = plan->GetCalendars();
  std::vector<std::string> keys;
  for (int day : {4, 5, 6}) {
    const int date = calendars.Dates().Date(2024, 3, day);
    const CalendarExceptionRecord record = calendars.AddCalendarException("", date, date, {0});
    keys.push_back(record.Key);
    plan->ApplyCalendarException(0, record, true);
  }
  CalendarDialogModel model(*plan);
  EXPECT_EQ(model.ExceptionGrid().Cells().RowCount(), 5);
  model.SelectExceptionRow(1);
  EXPECT_EQ(model.SelectedExceptionKey(), keys[0]);
  // Deleting the first of three moves the second up into row 1 and selects it. Deleting the last
  // one, in row 2, has nothing below to take its place, so the selection goes back to row 1.
  model.DeleteSelectedException();
  EXPECT_EQ(model.SelectedExceptionKey(), keys[1]);
  EXPECT_EQ(model.SelectedExceptionRow(), 1);
  model.SelectExceptionRow(2);
  model.DeleteSelectedException();
  EXPECT_EQ(model.SelectedExceptionKey(), keys[1]);
  model.DeleteSelectedException();
  EXPECT_EQ(model.SelectedExceptionRow(), -1);
  EXPECT_FALSE(model.CanEditException());
  EXPECT_EQ(model.ExceptionGrid().Cells().RowCount(), 2);
  // The empty row can be selected but holds no exception, so editing stays off.
  model.SelectExceptionRow(model.ExceptionGrid().EmptyRow());
  EXPECT_FALSE(model.CanEditException());
}

TEST_F(CalendarDialogModelTest, SelectingAnExceptionShowsItsFirstOccurrence) {
  auto plan = MakeCalendarPlan(1);
  PlanCalendars& calendars = plan->GetCalendars();
  const int christmas = calendars.Dates().Date(2024, 12, 25);
  plan->ApplyCalendarException(0, calendars.AddCalendarException("Christmas", christmas, christmas, {0}), true);
  CalendarDialogModel model(*plan);
  // Selecting the row moves the month shown from March to December and selects the day itself, so
  // the user sees where the exception falls.
  model.SelectExceptionRow(1);
  EXPECT_EQ(model.MonthTitle(), "December 2024");
  ASSERT_NE(model.SelectedDay(), nullptr);
  EXPECT_EQ(model.SelectedDay()->date.day, 25);
}

TEST_F(CalendarDialogModelTest, NewCalendarRefusedWhenTheTableIsFull) {
  auto plan = MakeCalendarPlan(1);
  // The plan starts with three calendars, so filling from 3 reaches the limit exactly.
  // CanAddCalendar shows the message itself, so a caller need not add another.
  for (int c = 3; c < kCalendarDialogMaxCalendars; ++c) ASSERT_TRUE(plan->AddCalendar("C" + std::to_string(c)));
  CalendarDialogModel model(*plan);
  ForgetShown();
  EXPECT_FALSE(model.CanAddCalendar());
  EXPECT_TRUE(WasShown(LoadResString(kStrCalendarTableFull)));
  EXPECT_EQ(ShownSinceForget(), 1u);
}

TEST_F(CalendarDialogModelTest, DeletingACalendarInUseShowsWhy) {
  auto plan = MakeCalendarPlan(1);
  const int task = plan->AppendNewTask(false);
  plan->GetTask(task)->Calendar = 1;
  CalendarDialogModel model(*plan);
  model.SelectCalendar(1);
  EXPECT_FALSE(model.DeleteSelectedCalendar());
  EXPECT_TRUE(WasShown("Cannot delete this calendar because it is currently in use by one or more tasks."));
  EXPECT_EQ(model.TrackedCount(), 3);
}

TEST_F(CalendarDialogModelTest, EditedExceptionTakesEffect) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  DoubleClickMarchDay(model, 13);
  // The edit is made on a copy, as the exception dialog would return it. UpdateSelectedException
  // then has to refresh both the month, where the 14th is now covered, and the name in the list.
  CalendarExceptionRecord result = *model.SelectedException();
  result.Name = "Stocktake";
  result.FinishDate = plan->GetCalendars().Dates().Date(2024, 3, 14);
  model.UpdateSelectedException(result);
  EXPECT_EQ(model.SelectedException()->Name, "Stocktake");
  EXPECT_EQ(DayColour(model, 14), kCalendarExceptionColour);
  EXPECT_EQ(model.ExceptionGrid().Cells().GetItemText(1, 1), "Stocktake");
}

}  // namespace
}  // namespace quel
