// The calendar tables of a project database: base calendars, their work
// weeks, shifts and exceptions, the resource calendars, and the calendar of
// elapsed durations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/msproject/database/msp_import_run.h"

namespace quel {
namespace {

// Monday 1 January 2024 is OLE day 45292. Shift times are stored as times
// alone (on 30 December 1899), as Jet keeps them.
constexpr std::string_view kCalendarsSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER, PROJ_INFO_CAL_NAME TEXT);
INSERT INTO MSP_PROJECTS VALUES (1, 'Shifts', 45292.0, 480, '%s');
CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_BASE_UID INTEGER, RES_UID INTEGER,
  CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);
INSERT INTO MSP_CALENDARS VALUES (1, 1, -1, -1, '%s', -1);
INSERT INTO MSP_CALENDARS VALUES (1, 2, -1, -1, 'Night', -1);
INSERT INTO MSP_CALENDARS VALUES (1, 1000, -1, -1, 'Out of range', -1);
INSERT INTO MSP_CALENDARS VALUES (1, 5, 2, 7, NULL, 0);
CREATE TABLE MSP_CALENDAR_DATA (PROJ_ID INTEGER, CAL_UID INTEGER, CD_DAY_OR_EXCEPTION INTEGER, CD_WORKING BIT,
  CD_FROM_DATE DATETIME, CD_TO_DATE DATETIME, CD_FROM_TIME1 DATETIME, CD_TO_TIME1 DATETIME,
  CD_FROM_TIME2 DATETIME, CD_TO_TIME2 DATETIME);
-- Monday 08-12 and 13-17, Tuesday 22-24, Sunday not working, Saturday working all day.
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 2, 2, -1, NULL, NULL, 0.3333333333, 0.5, 0.5416666667, 0.7083333333);
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 2, 3, -1, NULL, NULL, 0.9166666667, 0.0, NULL, NULL);
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 2, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 2, 7, -1, NULL, NULL, 0.0, 0.0, NULL, NULL);
-- Thursday 4 to Saturday 6 January working 08-12; Monday 8 January off, no to date.
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 2, 0, -1, 45295.0, 45297.0, 0.3333333333, 0.5, NULL, NULL);
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 2, 0, 0, 45299.0, NULL, NULL, NULL, NULL, NULL);
-- The resource calendar's own rows: a weekday row (ignored) and a two-day exception.
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 5, 2, 0, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 5, 0, 0, 45293.0, 45294.0, NULL, NULL, NULL, NULL);
-- A calendar the import did not make.
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 1000, 2, 0, NULL, NULL, NULL, NULL, NULL, NULL);
)";

// Asks the imported plan period by period which hours its calendars work, so the tests check the
// effect of weekday rows and exceptions together. WorkingHours needs a plan of 24 periods a day,
// which is why the test using it sets the planning unit first. The last two tests do not go
// through Import: they make their own plan and call the readers one by one, so these helpers,
// which look at Plan(), do not serve there.
class MspDatabaseCalendars : public MspDatabaseImportRun {
 protected:
  // Gives -1 when the plan has no calendar of that name.
  int Calendar(const std::string& name) { return Plan().FindCalendar(name); }
  // Whether hour `hour` of the day is working on the calendar.
  bool Works(int calendar, int year, int month, int day, int hour) {
    int date = 0;
    // Periods of a day count from 1, so hour 0 is period 1 and hour 23 is period 24. The check is
    // an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Plan().GetDates().PartsToDateChecked(year, month, day, hour + 1, date));
    return Plan().IsWorkingPeriod(calendar, date);
  }
  // Lists the hours of a day of January 2024 by the hour they begin: a shift 08-12 gives 8, 9, 10
  // and 11, since hour 12 already belongs to the break.
  std::vector<int> WorkingHours(int calendar, int day) {
    std::vector<int> hours;
    for (int h = 0; h < 24; ++h)
      if (Works(calendar, 2024, 1, day, h)) hours.push_back(h);
    return hours;
  }
};

TEST_F(MspDatabaseCalendars, HourPlanGetsTheShiftsOfTimeOnlyColumnsAndOneExceptionPerDay) {
  // Has to be written before Import runs; it makes the plan hourly, without which shifts inside a
  // day could not be told apart.
  test_.GetProfile().WriteProfileInt(kMspMappingsSection, "LastPlanningUnit", 24);
  ASSERT_EQ(Import(Database(WithPlanCalendarName(kCalendarsSql))), 1);
  ASSERT_EQ(Plan().GetSubUnitsPerDay(), 24);
  const int night = Calendar("Night");
  ASSERT_GE(night, 0);
  // The times are fractions of a day: 0.3333333333 * 24 is 8, 0.5 is 12, 0.5416666667 is 13 and
  // 0.7083333333 is 17. CD_DAY_OR_EXCEPTION 2 is Monday, counted from Sunday as 1.
  EXPECT_EQ(WorkingHours(night, 1), (std::vector<int>{8, 9, 10, 11, 13, 14, 15, 16})) << "Monday";
  // The row runs from 0.9166666667 (22:00) to 0.0. An end of 0.0 is the midnight that closes the
  // day, not the one that opens it.
  EXPECT_EQ(WorkingHours(night, 2), (std::vector<int>{22, 23})) << "a shift to midnight ends with the day";
  EXPECT_TRUE(WorkingHours(night, 7).empty()) << "Sunday";
  // Saturday the 13th is used because the 6th lies in the working exception. Equal times of 0.0
  // mean the full 24 hours here, not an empty shift.
  EXPECT_EQ(WorkingHours(night, 13).size(), 24u) << "Saturday from midnight to midnight";
  EXPECT_EQ(WorkingHours(night, 3).size(), 24u) << "no row: the new calendar's working day";
  const std::vector<CalendarExceptionRecord>& exceptions = Plan().GetCalendars().GetCalendar(night)->Exceptions;
  // Days 45295 to 45297, both included, give three records, and 45299 without a to date gives one.
  // The exception of calendar 5 must not be counted here.
  ASSERT_EQ(exceptions.size(), 4u) << "three working days, one day off";
  for (int i = 0; i < 3; ++i) {
    // The finish is the last period of the day itself, so 24 hourly periods differ by 23. The
    // record spans the whole day although its shift is only 08-12.
    EXPECT_EQ(exceptions[static_cast<std::size_t>(i)].FinishDate - exceptions[static_cast<std::size_t>(i)].StartDate, 23);
    EXPECT_EQ(WorkingHours(night, 4 + i), (std::vector<int>{8, 9, 10, 11})) << "day " << 4 + i;
  }
  EXPECT_TRUE(WorkingHours(night, 8).empty()) << "an exception without a to date is one day";
  // The weekday row still holds after the exception on Monday the 8th, which replaced the shifts
  // for that one day.
  EXPECT_EQ(WorkingHours(night, 15), (std::vector<int>{8, 9, 10, 11, 13, 14, 15, 16})) << "the Monday after";
}

TEST_F(MspDatabaseCalendars, DayPlanKeepsWholeDaysAndMakesTheElapsedCalendarLast) {
  ASSERT_EQ(Import(Database(WithPlanCalendarName(kCalendarsSql))), 1);
  const int night = Calendar("Night");
  ASSERT_GE(night, 0);
  const PlanCalendars& calendars = Plan().GetCalendars();
  // The plan counts weekdays from Monday as 0, the table from Sunday as 1: table day 1 becomes 6,
  // day 7 becomes 5 and day 2 becomes 0.
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(night, 6)) << "Sunday";
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(night, 5)) << "Saturday";
  EXPECT_FALSE(calendars.IsNonWorkingWeekday(night, 0)) << "Monday";
  // The row is marked as a base calendar but its unique id 1000 is not taken. Its row in
  // MSP_CALENDAR_DATA then has no calendar to go to, and the import must still succeed.
  EXPECT_EQ(Calendar("Out of range"), -1);
  const std::vector<std::string> names = Plan().GetCalendarNames();
  EXPECT_EQ(names.back(), kMspElapsedCalendar);
  const int elapsed = Calendar(kMspElapsedCalendar);
  // Elapsed time runs through weekends too, so no weekday may be off.
  for (int weekday = 0; weekday < 7; ++weekday) EXPECT_FALSE(calendars.IsNonWorkingWeekday(elapsed, weekday));
  // The plan's own calendar keeps its week; the project's one is the copy.
  const int own = Calendar(firstCalendar_);
  EXPECT_EQ(own, 0);
  // The clash of names is settled by adding "_MSP" to the project's calendar, which comes after
  // the plan's own at index 0.
  EXPECT_GE(Calendar(firstCalendar_ + "_MSP"), 1);
}

TEST_F(MspDatabaseCalendars, AnEmptyCalendarTableStillGivesTheElapsedCalendar) {
  // Besides having no calendar rows, this database has no MSP_CALENDAR_DATA table and no start
  // date column; the import has to return 1 all the same.
  ASSERT_EQ(Import(Database(R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT);
INSERT INTO MSP_PROJECTS VALUES (1, 'Bare');
CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);
)")),
            1);
  EXPECT_EQ(Plan().GetCalendarNames().back(), kMspElapsedCalendar);
}

// The resource calendar readers, called as the import calls them once the
// resource reader has made resource 7's plan resource.
TEST_F(MspDatabaseCalendars, AResourceCalendarCopiesItsBaseAndTakesOnlyItsExceptions) {
  const std::filesystem::path file = Database(WithPlanCalendarName(kCalendarsSql));
  auto plan = test_.MakeNewPlan();
  ASSERT_TRUE(plan->AddResource("R1", "Crane", 0, 0.0, -1, false, true, false));
  // The new resource is taken to be the last one, so nothing may be added between these two lines.
  const int resource = plan->GetRecords().GetResourceCount() - 1;
  CImport run(test_.Context(), *plan);
  std::unique_ptr<RecordConnection> connection = RecordConnection::Open("Data Source=" + file.string());
  MspDatabaseState state;
  // Set by hand because this test reads no project table.
  state.projectFilter = "PROJ_ID = 1";
  // The order of the four readers matters. The resource calendar is a copy of its base, so the
  // base must have its shifts and exceptions before the copy is made, and the copy must exist
  // before its own exceptions are added.
  ASSERT_EQ(run.ReadMSPCalendars(*connection, state), 1);
  ASSERT_EQ(run.ReadMSPCalendarData(*connection, state), 1);
  const int night = plan->FindCalendar("Night");
  // Maps RES_UID 7, the owner of calendar 5, to the plan's resource index. Without this entry the
  // calendar is skipped, as the next test shows.
  state.resourceIndex[7] = resource;
  ASSERT_EQ(run.ReadMSPResourceCalendars(*connection, state), 1);
  ASSERT_EQ(run.ReadMSPResourceCalendarData(*connection, state), 1);
  // CAL_NAME is NULL for this calendar; its name comes from the resource's description.
  const int own = plan->FindCalendar("Resource - Crane");
  ASSERT_GE(own, 0);
  EXPECT_EQ(plan->GetResource(resource)->Calendar, own);
  // Both numbers are unique ids of the database, calendar 5 and its CAL_BASE_UID 2, not calendar
  // indexes of the plan.
  EXPECT_EQ(state.resourceCalendarBase.at(5), 2);
  const PlanCalendars& calendars = plan->GetCalendars();
  // Calendar 5 has a row that makes Monday non-working, while Night works on Mondays; the two
  // agree only if that row is ignored.
  EXPECT_EQ(calendars.IsNonWorkingWeekday(own, 0), calendars.IsNonWorkingWeekday(night, 0))
      << "its weekday rows change nothing";
  const std::vector<CalendarExceptionRecord>& exceptions = calendars.GetCalendar(own)->Exceptions;
  ASSERT_EQ(exceptions.size(), calendars.GetCalendar(night)->Exceptions.size() + 1) << "the base's and its own";
  // The row for 45293 to 45294 stays one record, unlike the base calendar's exceptions, which are
  // split by day. The plan is in days and the finish is included, so two days differ by 1. It is
  // found at the back because it was added after the copied ones.
  EXPECT_EQ(exceptions.back().FinishDate - exceptions.back().StartDate, 1) << "two whole days";
  // A second run finds the name taken and makes nothing.
  const int count = plan->GetCalendars().GetCalendarCount();
  // Making no calendar still counts as success, hence the 1.
  ASSERT_EQ(run.ReadMSPResourceCalendars(*connection, state), 1);
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), count);
}

TEST_F(MspDatabaseCalendars, AResourceCalendarOfAResourceNotReadIsSkipped) {
  const std::filesystem::path file = Database(WithPlanCalendarName(kCalendarsSql));
  auto plan = test_.MakeNewPlan();
  CImport run(test_.Context(), *plan);
  std::unique_ptr<RecordConnection> connection = RecordConnection::Open("Data Source=" + file.string());
  MspDatabaseState state;
  state.projectFilter = "PROJ_ID = 1";
  ASSERT_EQ(run.ReadMSPCalendars(*connection, state), 1);
  // Counted after the base calendars are in, so that only a resource calendar could change it.
  const int count = plan->GetCalendars().GetCalendarCount();
  // resourceIndex is empty here, so RES_UID 7 leads to no plan resource and the row of calendar 5
  // is passed over without an error.
  ASSERT_EQ(run.ReadMSPResourceCalendars(*connection, state), 1);
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), count);
}

}  // namespace
}  // namespace quel
