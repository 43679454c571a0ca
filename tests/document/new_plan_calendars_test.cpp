/*
 * Checks what a freshly made plan contains and how its calendars answer for single periods of the
 * time axis. Most tests set profile values first if they need them, then make a plan through
 * DocumentTestContext, because the settings are read while the plan is being made. Dates are
 * turned into axis positions by the plan's own AxisDates, and working time is then asked of the
 * document by calendar index and position. Expected weekdays are worked out separately with
 * std::chrono, so the calendars are not checked against themselves. The later tests apply
 * recurring exceptions, delete calendars and add new ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/task_fields.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Today is 2024-03-15, so a new plan's axis starts on 1994-03-01 (a Tuesday).
constexpr std::chrono::sys_days kAxisStart{std::chrono::year{1994} / std::chrono::March / 1};

// Takes a day counted from kAxisStart, which is day 0 and a Tuesday, so day 4 is the first
// Saturday and day 5 the first Sunday. It holds for positions in a plan with one period per day;
// hour positions would have to be divided by 24 first.
bool IsWeekend(int day) {
  using namespace std::chrono;
  const weekday w{kAxisStart + days{day}};
  return w == Saturday || w == Sunday;
}

bool IsSunday(int day) {
  using namespace std::chrono;
  return weekday{kAxisStart + days{day}} == Sunday;
}

TEST(NewPlan, HasTheThreeDefaultCalendars) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  const PlanCalendars& calendars = document->GetCalendars();
  ASSERT_EQ(calendars.GetCalendarCount(), 3);
  EXPECT_EQ(calendars.GetTemporaryCalendarCount(), 0);
  EXPECT_EQ(calendars.GetCalendar(0)->Name, "Standard");
  EXPECT_EQ(calendars.GetCalendar(1)->Name, "7 Day");
  EXPECT_EQ(calendars.GetCalendar(2)->Name, "6 Day");
  EXPECT_DOUBLE_EQ(calendars.GetCalendar(0)->DaysPerWeek, 5.0);
  EXPECT_DOUBLE_EQ(calendars.GetCalendar(1)->DaysPerWeek, 7.0);
  EXPECT_DOUBLE_EQ(calendars.GetCalendar(2)->DaysPerWeek, 6.0);
  for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(calendars.GetCalendar(c)->HoursPerDay, 8.0);
  // One bit per non-working weekday, with Monday as bit 0. 0x60 is 0x20 for Saturday plus 0x40 for
  // Sunday, 0x00 leaves every day working, and 0x40 alone keeps Sunday free.
  EXPECT_EQ(calendars.GetCalendar(0)->NonWorkingDays, 0x60);
  EXPECT_EQ(calendars.GetCalendar(1)->NonWorkingDays, 0x00);
  EXPECT_EQ(calendars.GetCalendar(2)->NonWorkingDays, 0x40);
  EXPECT_EQ(document->FindCalendar("Standard"), 0);
  EXPECT_EQ(document->FindCalendar("7 Day"), 1);
  EXPECT_EQ(document->FindCalendar("6 Day"), 2);
  EXPECT_EQ(document->GetStandardCalendar(), 0);
  EXPECT_EQ(document->GetSevenDayCalendar(), 1);
  EXPECT_EQ(document->GetSixDayCalendar(), 2);
}

// Relies on one period per day, which is asserted first: only then are an axis position and a day
// number the same thing.
TEST(NewPlan, DayPlanBitmapsFollowTheWeekdaysOfTheWholeAxis) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  const PlanCalendars& calendars = document->GetCalendars();
  ASSERT_EQ(document->GetSubUnitsPerDay(), 1);
  ASSERT_EQ(calendars.GetAxis().startYear, 1994);
  ASSERT_EQ(calendars.GetAxis().startMonth, 3);
  ASSERT_EQ(calendars.GetTimeAxisLength(), 73000);
  EXPECT_EQ(document->GetTimeAxisLength(), 73000);

  int mismatches = 0;
  for (int day = 0; day < 73000; ++day) {
    // A working answer that equals "is weekend" is wrong, so each such comparison adds 1. Counting
    // and checking the total once keeps a broken calendar from printing a failure for each of the
    // 73000 days.
    mismatches += document->IsWorkingPeriod(0, day) == IsWeekend(day);
    mismatches += !document->IsWorkingPeriod(1, day);
    mismatches += document->IsWorkingPeriod(2, day) == IsSunday(day);
  }
  EXPECT_EQ(mismatches, 0);

  // Spot checks: the weekend before the first Monday of the axis, a Friday,
  // Saturday and Monday of today's week, and nothing past the axis.
  EXPECT_TRUE(document->IsWorkingPeriod(0, 0));    // Tue 1994-03-01
  EXPECT_FALSE(document->IsWorkingPeriod(0, 4));   // Sat 1994-03-05
  EXPECT_FALSE(document->IsWorkingPeriod(0, 5));   // Sun 1994-03-06
  EXPECT_TRUE(document->IsWorkingPeriod(2, 4));    // 6 Day works on Saturday
  // Today is a Friday, so today + 1 is a Saturday and today + 3 a Monday.
  const int today = calendars.Dates().Date(2024, 3, 15);
  EXPECT_EQ(today, document->PlanInfo().StartDate);
  EXPECT_TRUE(document->IsWorkingPeriod(0, today));
  EXPECT_FALSE(document->IsWorkingPeriod(0, today + 1));
  EXPECT_TRUE(document->IsWorkingPeriod(0, today + 3));
  // Valid positions run from 0 to 72999, so 73000 is the first one past the end, and the bitmap
  // must not report it as non-working.
  EXPECT_FALSE(calendars.GetBitmap(0)->IsNonWorking(73000));
  // The state tells where the answer comes from as well as what it is. Without exceptions, both
  // days must be reported as following the work week.
  EXPECT_EQ(document->GetPeriodExceptionState(today + 1, 0), kNonWorkingAsWorkWeek);
  EXPECT_EQ(document->GetPeriodExceptionState(today, 0), kWorkingAsWorkWeek);
}

TEST(NewPlan, HourPlanFromTheProfile) {
  DocumentTestContext test;
  // Has to be written before MakeNewPlan, since the plan takes its periods per day from the
  // profile when it is made.
  test.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", 24);
  const auto document = test.MakeNewPlan();
  const PlanCalendars& calendars = document->GetCalendars();
  ASSERT_EQ(document->GetSubUnitsPerDay(), 24);
  ASSERT_EQ(calendars.GetTimeAxisLength(), 24 * 73000);
  EXPECT_EQ(calendars.GetBitmap(0)->Length(), 24 * 73000);
  // In an hour plan, Date gives the first period of the day. Adding 0 to 23 covers that Saturday,
  // and adding 48 more periods reaches Monday.
  const int saturday = calendars.Dates().Date(2024, 3, 16);
  ASSERT_GT(saturday, 0);
  for (int hour = 0; hour < 24; ++hour) {
    EXPECT_FALSE(document->IsWorkingPeriod(0, saturday + hour)) << hour;
    EXPECT_TRUE(document->IsWorkingPeriod(2, saturday + hour)) << hour;
    EXPECT_TRUE(document->IsWorkingPeriod(0, saturday + 48 + hour)) << hour;  // Monday
  }
}

TEST(NewPlan, UnusablePeriodsPerDayInTheProfileAreIgnored) {
  DocumentTestContext test;
  // Unlike 24, the value 7 is not accepted, and the plan falls back to one period per day instead
  // of failing or building an odd axis.
  test.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", 7);
  const auto document = test.MakeNewPlan();
  EXPECT_EQ(document->GetSubUnitsPerDay(), 1);
  EXPECT_EQ(document->GetCalendars().GetTimeAxisLength(), 73000);
}

TEST(NewPlan, PlanInformationAndSplitTable) {
  DocumentTestContext test;
  test.GetProfile().WriteProfileString("User", "Name", "Ada");
  test.GetProfile().WriteProfileString("User", "Company", "Works Ltd");
  const auto document = test.MakeNewPlan();
  const PlanInformation& info = document->PlanInfo();
  EXPECT_EQ(info.Planner, "Ada");
  EXPECT_EQ(info.Company, "Works Ltd");
  EXPECT_TRUE(info.Title.empty() && info.Manager.empty() && info.Notes.empty());
  EXPECT_GT(info.StartDate, 0);
  EXPECT_EQ(info.TimeNow, info.StartDate);
  EXPECT_EQ(info.DCFStartDate, info.StartDate);
  // The new plan's calculated finish lies one period before its start, so code that takes finish
  // minus start gets -1 here, not 0.
  EXPECT_EQ(info.FinishDateCalculated, info.StartDate - 1);
  EXPECT_EQ(document->FormatDate(info.StartDate, false), "15/03/2024");

  const TaskSplitTable& splits = document->GetSplitTable();
  // A new plan has no split table at all, not just an empty one: both the table and its capacity
  // are absent until something needs them.
  EXPECT_EQ(splits.GetSplitCount(), 0);
  EXPECT_FALSE(splits.HasTable());
  EXPECT_EQ(splits.GetCapacity(), 0);
  EXPECT_FALSE(document->IsModified());
}

TEST(NewPlan, AddsTheRiskPercentileUserFields) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  const CTaskFields& fields = document->GetTaskFields();
  // The count shows that exactly six fields were added to the built-in ones, and the loop below
  // shows which six. Neither check would be enough without the other.
  ASSERT_EQ(fields.GetCount(), kBuiltInFieldCount + 6);
  int id = -1;
  for (const char* name : {"P50 Start", "P50 Finish", "P80 Start", "P80 Finish", "P50 Cost", "P80 Cost"}) {
    EXPECT_TRUE(fields.FindUserFieldByName(id, name)) << name;
  }
}

TEST(NewPlan, NewPlanIsNotModifiedAndViewsAreToldOnce) {
  DocumentTestContext test;
  // Uses a bare document and calls OnNewDocument by hand, because the view has to be attached
  // before the plan is initialised for its update to be counted.
  const auto document = test.MakeDocument();
  // Set beforehand so that the later check proves OnNewDocument clears the flag, not merely that
  // it was never set.
  document->SetModifiedFlag(true);
  struct CountingView final : IDocumentView {
    int updates = 0;
    void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override { ++updates; }
  } view;
  document->AddView(&view);
  document->OnNewDocument();
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(view.updates, 1);
}

// A plan made from a saved new plan (as from the new-plan template) knows
// its default calendars by their names, wherever they are.
TEST(NewPlan, APlanReadFromASavedNewPlanRemembersItsDefaultCalendars) {
  DocumentTestContext test;
  TempDir folder;
  struct Saved {
    const char* name;
    const char* renamed;  // calendar 0 renamed to this before saving, or null
    // Calendar indexes expected after reading the file, with -1 for a default calendar whose name
    // is no longer found.
    int standard, sevenDay, sixDay;
  };
  // In the second case calendar 0 is still there but is called "Office", so the standard calendar
  // is lost while the other two keep their indexes.
  const Saved cases[] = {{"as made", nullptr, 0, 1, 2}, {"Standard renamed", "Office", -1, 1, 2}};
  for (const Saved& c : cases) {
    const std::filesystem::path file = folder.path() / "New Plan.plan";
    {
      // The saving document lives just in this block, so it is gone before the file is opened and
      // the indexes can come from nowhere but the file. Both cases write to the same path, the
      // second replacing the first.
      const auto saved = test.MakeNewPlan();
      if (c.renamed != nullptr) {
        ASSERT_TRUE(saved->RenameCalendar(0, c.renamed));
      }
      ASSERT_TRUE(saved->OnSaveDocument(file)) << c.name;
    }
    const auto plan = test.MakeDocument();
    ASSERT_TRUE(plan->OnOpenDocument(file)) << c.name;
    EXPECT_EQ(plan->GetStandardCalendar(), c.standard) << c.name;
    EXPECT_EQ(plan->GetSevenDayCalendar(), c.sevenDay) << c.name;
    EXPECT_EQ(plan->GetSixDayCalendar(), c.sixDay) << c.name;
  }
}

// ---- Exceptions through the document's calendars ----

struct ExpectedState {
  int year, month, day;
  int state;
};

// One recurrence with the dates it must and must not touch. Start and finish are kept as year,
// month and day because axis positions need a plan, which does not exist yet when the cases are
// listed.
struct ExceptionCase {
  const char* name;
  CalendarExceptionRecord record;  // dates filled in by the test from the fields below
  int startYear, startMonth, startDay;
  int finishYear, finishMonth, finishDay;
  std::vector<ExpectedState> expected;
};

// The single work time entry matches a plan with one period per day: 1 makes the occurrences
// working, 0 makes them non-working. The dates are left for the test to fill in.
CalendarExceptionRecord Record(ExceptionRecurrence type, int workTime, int period = 1) {
  CalendarExceptionRecord record;
  record.Type = static_cast<int>(type);
  record.WorkTime = {workTime};
  record.Period = period;
  return record;
}

std::vector<ExceptionCase> ExceptionCases() {
  std::vector<ExceptionCase> cases;
  // 16 and 17 March are a weekend turned into working days. The 23rd, a Saturday after the finish,
  // must fall back to the work week.
  cases.push_back({"DailyWeekendWorked", Record(ExceptionRecurrence::Daily, 1), 2024, 3, 16, 2024, 3, 17,
                   {{2024, 3, 16, kWorkingByException}, {2024, 3, 17, kWorkingByException},
                    {2024, 3, 23, kNonWorkingAsWorkWeek}}});
  // A period of 3 counts from the start date, giving 1, 4 and 7 March. The 5th lies between two
  // occurrences and stays an ordinary Tuesday.
  cases.push_back({"DayCountHoliday", Record(ExceptionRecurrence::DayCount, 0, 3), 2024, 3, 1, 2024, 3, 10,
                   {{2024, 3, 1, kNonWorkingByException}, {2024, 3, 4, kNonWorkingByException},
                    {2024, 3, 5, kWorkingAsWorkWeek}, {2024, 3, 7, kNonWorkingByException}}});
  {
    CalendarExceptionRecord weekly = Record(ExceptionRecurrence::Weekly, 1);
    // Week is indexed from Monday as 0, so 5 is Saturday. Sunday 31 March is in range but not
    // selected, and Saturday 6 April is selected but out of range; both must keep the work week.
    weekly.Week[5] = 1;  // Saturdays
    cases.push_back({"WeeklySaturdays", weekly, 2024, 3, 1, 2024, 3, 31,
                     {{2024, 3, 2, kWorkingByException}, {2024, 3, 30, kWorkingByException},
                      {2024, 3, 31, kNonWorkingAsWorkWeek}, {2024, 4, 6, kNonWorkingAsWorkWeek}}});
  }
  {
    CalendarExceptionRecord last = Record(ExceptionRecurrence::MonthlyPosition, 1);
    last.MonthWeekDay = 5;  // Saturday
    // "Last" is worked out for each month: in March 2024 it is the 30th, the fifth Saturday, and
    // in February the 24th, the fourth. The 23rd of March shows that a fourth Saturday is not
    // enough.
    last.MonthPosition = kMonthPositionLast;
    cases.push_back({"MonthlyLastSaturday", last, 2024, 1, 1, 2024, 12, 31,
                     {{2024, 3, 30, kWorkingByException}, {2024, 3, 23, kNonWorkingAsWorkWeek},
                      {2024, 2, 24, kWorkingByException}}});
  }
  {
    CalendarExceptionRecord monthEnd = Record(ExceptionRecurrence::MonthlyMonthDay, 0);
    // A day the month does not have moves back to the month's last day: 31 becomes 29 February and
    // 30 April. The 29th of April shows that the day before is left alone.
    monthEnd.MonthDay = 31;
    cases.push_back({"MonthlyDay31", monthEnd, 2024, 1, 1, 2024, 4, 30,
                     {{2024, 1, 31, kNonWorkingByException}, {2024, 2, 29, kNonWorkingByException},
                      {2024, 4, 30, kNonWorkingByException}, {2024, 4, 29, kWorkingAsWorkWeek}}});
  }
  {
    CalendarExceptionRecord labourDay = Record(ExceptionRecurrence::YearlyMonthPosition, 0);
    // Months count from 1 here, while weekday and position count from 0. The first Monday is 2
    // September in 2024 and 1 September in 2025; the 9th is the second Monday and stays working.
    labourDay.MonthName = 9;
    labourDay.MonthWeekDay = 0;  // first Monday
    labourDay.MonthPosition = 0;
    cases.push_back({"YearlyFirstMondayOfSeptember", labourDay, 2024, 1, 1, 2025, 12, 31,
                     {{2024, 9, 2, kNonWorkingByException}, {2025, 9, 1, kNonWorkingByException},
                      {2024, 9, 9, kWorkingAsWorkWeek}}});
  }
  {
    CalendarExceptionRecord leapDay = Record(ExceptionRecurrence::YearlyMonthDay, 0);
    // In 2025, which has no 29 February, the exception falls on the 28th. In 2024 the 28th must
    // stay an ordinary working day, as the 29th exists.
    leapDay.MonthName = 2;
    leapDay.MonthDay = 29;
    cases.push_back({"YearlyLeapDay", leapDay, 2024, 1, 1, 2025, 12, 31,
                     {{2024, 2, 29, kNonWorkingByException}, {2025, 2, 28, kNonWorkingByException},
                      {2024, 2, 28, kWorkingAsWorkWeek}}});
  }
  return cases;
}

class PlanException : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(PlanException, ChangesTheStandardCalendarOnItsOccurrences) {
  const ExceptionCase& c = GetParam();
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  PlanCalendars& calendars = document->GetCalendars();
  const AxisDates& dates = calendars.Dates();
  // The calendars supply the key, name and axis positions for the new exception, while the case
  // supplies the recurrence. The four supplied values are saved first, because assigning c.record
  // replaces the whole record, including its unset dates.
  CalendarExceptionRecord record = calendars.AddCalendarException(
      c.name, dates.Date(c.startYear, c.startMonth, c.startDay), dates.Date(c.finishYear, c.finishMonth, c.finishDay),
      c.record.WorkTime);
  const std::string key = record.Key;
  const std::string name = record.Name;
  const int start = record.StartDate;
  const int finish = record.FinishDate;
  record = c.record;
  record.Key = key;
  record.Name = name;
  record.StartDate = start;
  record.FinishDate = finish;
  ASSERT_TRUE(calendars.ApplyCalendarException(0, record, true));

  for (const ExpectedState& e : c.expected) {
    const int date = dates.Date(e.year, e.month, e.day);
    EXPECT_EQ(document->GetPeriodExceptionState(date, 0), e.state) << e.year << "-" << e.month << "-" << e.day;
  }
  // Other calendars are untouched.
  EXPECT_EQ(calendars.GetCalendar(1)->GetExceptionCount(), 0);
  // One exception is counted for the whole recurrence, however many dates it covers.
  EXPECT_EQ(calendars.GetCalendar(0)->GetExceptionCount(), 1);
}

// The case name becomes part of the gtest test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recurrences, PlanException, ::testing::ValuesIn(ExceptionCases()),
                         [](const ::testing::TestParamInfo<ExceptionCase>& param) { return param.param.name; });

TEST(PlanCalendarsOfTheDocument, DeletingTheDefaultTaskCalendarIsRefusedUnlessAllowed) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  // Puts the default task on the 6 Day calendar, so deleting index 2 meets a calendar in use while
  // deleting index 0 does not.
  document->Settings().defaultTask.Calendar = 2;
  std::string message;
  EXPECT_FALSE(document->DeleteCalendar(2, message, false));
  EXPECT_EQ(message, "Cannot delete this calendar because it is currently in use by the default task.");
  EXPECT_EQ(document->GetCalendars().GetCalendarCount(), 3);

  // Deleting an earlier calendar moves the default task's calendar down.
  message.clear();
  EXPECT_TRUE(document->DeleteCalendar(0, message, false));
  EXPECT_EQ(document->Settings().defaultTask.Calendar, 1);
  EXPECT_EQ(document->FindCalendar("6 Day"), 1);
  // The remembered default calendars follow the deletion too: Standard is gone and gives -1, 7 Day
  // moves from 1 to 0 and 6 Day from 2 to 1.
  EXPECT_EQ(document->GetStandardCalendar(), -1);
  EXPECT_EQ(document->GetSevenDayCalendar(), 0);
  EXPECT_EQ(document->GetSixDayCalendar(), 1);
}

TEST(PlanCalendarsOfTheDocument, AddedCalendarsTakeThePlanHoursAndDays) {
  DocumentTestContext test;
  // The profile holds these two values in tenths, so 75 means 7.5 hours per day and 45 means 4.5
  // days per week.
  test.GetProfile().WriteProfileInt("Options\\Time", "m_dHoursPerDay", 75);
  test.GetProfile().WriteProfileInt("Options\\Time", "m_dDaysPerWeek", 45);
  const auto document = test.MakeNewPlan();
  ASSERT_TRUE(document->AddCalendar("Night shift"));
  // The three default calendars take indexes 0 to 2, so the added one is at 3.
  const CalendarRecord* added = document->GetCalendars().GetCalendar(3);
  ASSERT_NE(added, nullptr);
  EXPECT_DOUBLE_EQ(added->HoursPerDay, 7.5);
  EXPECT_DOUBLE_EQ(added->DaysPerWeek, 4.5);
  // A name already in use and an empty name are both refused, which keeps lookup by name
  // unambiguous.
  EXPECT_FALSE(document->AddCalendar("Night shift"));
  EXPECT_FALSE(document->AddCalendar(""));
}

}  // namespace

}  // namespace quel
