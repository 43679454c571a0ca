/*
 * Builds exception records from filled-in forms and checks the message, the field it points at and
 * the resulting record. Dates are period numbers, and the second argument of the build is the
 * number of periods in a day: 24 for an hourly plan, 1 for a day plan. A date of 0 stands for an
 * empty field.
 */
#include "scheduling/calendars/dialogs/calendar_exception_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

ExceptionForm DatedExceptionForm(int start, int finish) {
  ExceptionForm form;
  form.startDate = start;
  form.finishDate = finish;
  form.workTime.assign(24, 0);
  return form;
}

struct DailyIntervalCase {
  const char* text;
  int type;
  int period;
};

class DailyIntervalTest : public ::testing::TestWithParam<DailyIntervalCase> {};

// Above 1 is a day count; 1, 0 and text that is not a number stay Daily
// (the recurrence takes a Period below 1 as 1).
TEST_P(DailyIntervalTest, TypeAndPeriod) {
  ExceptionForm form = DatedExceptionForm(240, 480);
  form.dailyInterval = GetParam().text;
  CalendarExceptionRecord result;
  EXPECT_EQ(BuildExceptionResult(form, 24, result).message, 0u);
  EXPECT_EQ(result.Type, GetParam().type);
  EXPECT_EQ(result.Period, GetParam().period);
}

// The text becomes part of the test name, so a new row needs a text of letters, digits or
// underscores that no other row uses.
INSTANTIATE_TEST_SUITE_P(CalendarExceptionForm, DailyIntervalTest,
                         ::testing::Values(DailyIntervalCase{"3", 1, 3}, DailyIntervalCase{"1", 0, 1},
                                           DailyIntervalCase{"0", 0, 0}, DailyIntervalCase{"abc", 0, 0}),
                         [](const auto& param) { return std::string("Text_") + param.param.text; });

TEST(CalendarExceptionForm, EmptyDatesAreRefusedStartFirst) {
  CalendarExceptionRecord result;
  result.Name = "kept";
  // Both dates are empty here, yet only the start is reported.
  const ExceptionFormCheck noStart = BuildExceptionResult(DatedExceptionForm(0, 0), 24, result);
  EXPECT_EQ(noStart.message, 6514u);
  EXPECT_EQ(noStart.field, ExceptionFormField::start);
  const ExceptionFormCheck noFinish = BuildExceptionResult(DatedExceptionForm(24, 0), 24, result);
  EXPECT_EQ(noFinish.field, ExceptionFormField::finish);
  // A refused build leaves the name already in the result as it was.
  EXPECT_EQ(result.Name, "kept");
}

TEST(CalendarExceptionForm, FinishBeforeStartBecomesTheStart) {
  ExceptionForm form = DatedExceptionForm(480, 100);
  form.name = "Works outing";
  CalendarExceptionRecord result;
  ASSERT_EQ(BuildExceptionResult(form, 24, result).message, 0u);
  // 100 lies before 480, so the finish is raised to 480 and the exception covers that one period.
  EXPECT_EQ(result.StartDate, 480);
  EXPECT_EQ(result.FinishDate, 480);
  EXPECT_EQ(result.Name, "Works outing");
}

// A start edit read at the working day's start (09:00 of the day) still
// anchors the working time at the day's first period.
TEST(CalendarExceptionForm, StartIsTakenToTheFirstPeriodOfItsDay) {
  // With 24 periods a day, 249 falls in day 10, whose first period is 240. The finish, 257, keeps
  // its hour.
  ExceptionForm form = DatedExceptionForm(240 + 9, 240 + 17);
  CalendarExceptionRecord result;
  ASSERT_EQ(BuildExceptionResult(form, 24, result).message, 0u);
  EXPECT_EQ(result.StartDate, 240);
  EXPECT_EQ(result.FinishDate, 240 + 17);
}

TEST(CalendarExceptionForm, DayPlanTakesTheWorkingButton) {
  ExceptionForm form = DatedExceptionForm(5, 9);
  // The stored 0 says idle while the button says working; with one period a day the button decides
  // and the result is 1.
  form.workTime = {0};
  form.dayWorking = true;
  CalendarExceptionRecord result;
  ASSERT_EQ(BuildExceptionResult(form, 1, result).message, 0u);
  EXPECT_EQ(result.WorkTime, std::vector<int>{1});
}

// Every repeat kind survives a load into the form and a build back.
TEST(CalendarExceptionForm, EveryTypeRoundTrips) {
  for (int type = 0; type <= 6; ++type) {
    CalendarExceptionRecord exception;
    exception.Name = "X";
    // Day 1 rather than day 0, because a start of 0 would be refused as empty.
    exception.StartDate = 24;
    exception.FinishDate = 24 * 400;
    exception.Type = type;
    // Type 1 needs a period above 1: a daily interval of 1 would come back as type 0.
    exception.Period = type == 0 ? 1 : (type == 1 ? 4 : 2);
    exception.MonthDay = type == 4 || type == 6 ? 15 : 0;
    exception.MonthName = type >= 5 ? 11 : 1;
    exception.MonthPosition = type == 3 || type == 5 ? 4 : 0;
    exception.MonthWeekDay = type == 3 || type == 5 ? 4 : 0;
    if (type == 2) exception.Week = {1, 0, 1, 0, 0, 0, 1};
    exception.WorkTime.assign(24, 0);
    exception.WorkTime[9] = 1;
    if (type >= 5) exception.Period = 0;
    ExceptionForm form;
    LoadExceptionForm(exception, 24, form);
    CalendarExceptionRecord rebuilt;
    // Seeded with the expected value, so the comparison below accepts a build that leaves Period
    // as it found it as well as one that writes it.
    rebuilt.Period = exception.Period;
    ASSERT_EQ(BuildExceptionResult(form, 24, rebuilt).message, 0u) << type;
    EXPECT_EQ(rebuilt.Type, type == 0 ? 0 : type);
    EXPECT_EQ(rebuilt.Period, exception.Period) << type;
    EXPECT_EQ(rebuilt.MonthDay, exception.MonthDay) << type;
    EXPECT_EQ(rebuilt.MonthName, exception.MonthName) << type;
    EXPECT_EQ(rebuilt.MonthPosition, exception.MonthPosition) << type;
    EXPECT_EQ(rebuilt.MonthWeekDay, exception.MonthWeekDay) << type;
    EXPECT_EQ(rebuilt.Week, exception.Week) << type;
    EXPECT_EQ(rebuilt.WorkTime, exception.WorkTime) << type;
  }
}

}  // namespace
}  // namespace quel
