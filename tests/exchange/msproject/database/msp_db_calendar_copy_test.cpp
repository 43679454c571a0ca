// The calendar exceptions the file import reads from a project's database
// copy.
#include "exchange/msproject/dbimport/msp_db_calendar_copy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/database/record_errors.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"

namespace quel {
namespace {

// Calendar 5: a two-day working exception 08-12 from Tuesday 2 January
// 2024 (OLE 45293), a weekday row and another project's row; calendar 6 is
// the plan's first calendar, calendar 7 one the import did not make.
constexpr std::string_view kCopySql = R"(
CREATE TABLE MSP_CALENDAR_DATA (PROJ_ID INTEGER, CAL_UID INTEGER, CD_DAY_OR_EXCEPTION INTEGER, CD_WORKING BIT,
  CD_FROM_DATE DATETIME, CD_TO_DATE DATETIME, CD_FROM_TIME1 DATETIME, CD_TO_TIME1 DATETIME);
INSERT INTO MSP_CALENDAR_DATA VALUES (1, 5, 0, -1, 45293.0, 45294.0, 0.3333333333, 0.5),
  (1, 5, 2, 0, NULL, NULL, NULL, NULL), (2, 5, 0, 0, 45300.0, NULL, NULL, NULL),
  (1, 6, 0, 0, 45293.0, NULL, NULL, NULL), (1, 7, 0, 0, 45293.0, NULL, NULL, NULL);
)";

class MspCalendarCopy : public ::testing::Test {
 protected:
  // Sets up 24 sub-units a day from 1 January 2024, the hourly grid that Works() counts on. The
  // copy's path is only named here; a test decides whether the file exists.
  MspCalendarCopy() : plan_(test_.MakeNewPlan()) {
    const OleDateTime start(2024, 1, 1);
    std::string error;
    plan_->RestructureSubUnits(24, &start, error);
    plan_->AddCalendar("Copy calendar");
    calendar_ = plan_->FindCalendar("Copy calendar");
    copy_ = test_.Files() / "Project1.mpd";
  }
  int Exceptions(int calendar) { return plan_->GetCalendars().GetCalendar(calendar)->GetExceptionCount(); }
  // Sub-units of a day count from 1, so hour 8 asks for sub-unit 9, the hour from 08:00 to 09:00.
  bool Works(int calendar, int day, int hour) {
    int date = 0;
    EXPECT_TRUE(plan_->GetDates().PartsToDateChecked(2024, 1, day, hour + 1, date));
    return plan_->IsWorkingPeriod(calendar, date);
  }

  // Declared before the plan because the constructor makes the plan from it; members are set up in
  // this order and destroyed in reverse.
  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
  int calendar_ = -1;
  std::filesystem::path copy_;
};

TEST_F(MspCalendarCopy, AMultiDayExceptionBecomesOneExceptionPerDayOfItsShifts) {
  ASSERT_TRUE(WriteSqliteFixture(copy_, kCopySql));
  // Index 0 is the plan's first calendar, which the import does not write, so the target must be
  // another one.
  ASSERT_GT(calendar_, 0);
  // Taken before the import, since the first calendar may already have exceptions.
  const int first = Exceptions(0);
  // The pairs lead from the database's calendar number to the plan's index. Calendar 7 has no
  // pair.
  ASSERT_TRUE(ImportCalendarExceptionsFromDatabase(*plan_, copy_, {{5, calendar_}, {6, 0}}));
  // Exactly two: one for each day of the span, none from the weekday row or the other project's
  // row.
  EXPECT_EQ(Exceptions(calendar_), 2);
  EXPECT_EQ(Exceptions(0), first) << "the plan's first calendar is not written";
  for (int day : {2, 3}) {
    EXPECT_TRUE(Works(calendar_, day, 8));
    EXPECT_TRUE(Works(calendar_, day, 11));
    // The shift ends at 12:00, so 11 is its last working hour.
    EXPECT_FALSE(Works(calendar_, day, 12));
  }
}

TEST_F(MspCalendarCopy, AMissingCopyReadsNothingAndABrokenOneThrows) {
  // A missing file is an ordinary false with the calendar unchanged, while a file that cannot be
  // read as a database throws.
  EXPECT_FALSE(ImportCalendarExceptionsFromDatabase(*plan_, copy_, {{5, calendar_}}));
  EXPECT_EQ(Exceptions(calendar_), 0);
  test_.WriteFile("Project1.mpd", "not a database");
  EXPECT_THROW(ImportCalendarExceptionsFromDatabase(*plan_, copy_, {{5, calendar_}}), RecordSourceError);
}

}  // namespace
}  // namespace quel
