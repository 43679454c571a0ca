// The CALENDAR table of the XER writer: the exact "clndr_data" text of work
// weeks, intervals and exceptions, and the "<No Calendar>" row.
#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/xer/xer_export_test_support.h"

namespace quel {
namespace {

// Sets up plans with known calendars, writes them as XER files, reads the CALENDAR table back and
// compares its text exactly. The constants, WholeDay and StandardWeek assemble the expected text,
// so a test adds little more than its exceptions. MakeStandardDayPlan serves plans whose unit is a
// day; the hourly tests divide the day into 24 units first. Work weeks are set before
// RebuildCalendarBitmap, and exceptions are laid over the rebuilt calendar afterwards.
const std::string kS2 = "\x7f\x7f  ";
// The number in the name counts the blanks after the two 0x7F bytes, one nesting level for every
// two blanks. The comparison is exact, so one blank too many fails it.
const std::string kS4 = "\x7f\x7f    ";
const std::string kS6 = "\x7f\x7f      ";

// The text of day d with a single working interval. The interval has its own number, counted from
// 0 within the day.
std::string WholeDay(int d, const std::string& from, const std::string& to) {
  return "(0||" + std::to_string(d) + "()(" + kS6 + "(0||0(s|" + from + "|f|" + to + ")())))";
}

// Mon-Fri 08:00-17:00 in a day plan, no exceptions.
std::string StandardWeek() {
  std::string data = "(0||CalendarData()(" + kS2 + "(0||DaysOfWeek()(" + kS4 + "(0||1()())" + kS4;
  // Days in the file run from 1 to 7 with Monday as 2, while the plan counts from 0 for Monday.
  // Plan day w is therefore file day w + 2, and the plan's Sunday, 6, becomes file day 1.
  for (int d = 2; d <= 6; ++d) data += WholeDay(d, "08:00", "17:00") + kS4;
  data += "(0||7()())))" + kS2 + "(0||VIEW(ShowTotal|Y)())" + kS2;
  // The outermost bracket is still open here; the Exceptions part that the caller appends closes
  // it.
  return data;
}

class XerExportCalendars : public XerExportTest {
 protected:
  // Calendar 0 works Monday to Friday, the plan's day 08:00 to 17:00.
  void MakeStandardDayPlan() {
    plan_->GetDates().SetHoursPerDay(9.0);
    // 480 minutes after midnight is 08:00, and the nine hours set above carry the day to 17:00.
    plan_->GetDates().Settings().DefaultStartTimeMins = 480;
    plan_->UpdateCalendarAxis();
    for (int w = 0; w < 7; ++w) plan_->SetWorkWeekDay(0, w, w < 5, true);
    plan_->RebuildCalendarBitmap(0);
  }
  // Gives the date in plan units, so in an hourly plan it is the day's first hour. A function that
  // returns a value cannot use ASSERT, so a failed conversion is recorded and 0 is returned.
  int Date(int year, int month, int day) const {
    int date = 0;
    EXPECT_TRUE(plan_->GetDates().PartsToDate(year, month, day, 0, 0, false, date));
    return date;
  }
  std::string CalendarData(int version = 1) { return WriteAndRead(version).Rows("CALENDAR").at(0).at("clndr_data"); }
};

TEST_F(XerExportCalendars, AStandardWeekInADayPlanHasTheExactText) {
  MakeStandardDayPlan();
  EXPECT_EQ(CalendarData(), StandardWeek() + "(0||Exceptions()())))");
}

TEST_F(XerExportCalendars, HolidaysAreNumberedDaysEachInItsOwnEntry) {
  MakeStandardDayPlan();
  // 1 March 2008 is a Saturday. The weekend is made working so that the holiday on it is a real
  // change from the work week.
  for (int w = 5; w < 7; ++w) plan_->SetWorkWeekDay(0, w, true, true);
  plan_->RebuildCalendarBitmap(0);
  const int first = Date(2008, 3, 1);
  ASSERT_TRUE(plan_->SetCalendarPeriods(0, first, first, false));
  const int second = Date(2008, 3, 5);
  ASSERT_TRUE(plan_->SetCalendarPeriods(0, second, second, false));
  const std::string data = CalendarData();
  // Each holiday is an entry numbered 0, without a running count, and its empty last pair of
  // brackets means no work. 1 March is 39508, so 5 March is 39512.
  const std::string exceptions = "(0||Exceptions()(" + kS4 + "(0||0(d|39508)())" + kS4 + "(0||0(d|39512)())))))";
  ASSERT_GE(data.size(), exceptions.size());
  // Just the tail is compared, because the working weekend makes the week part differ from
  // StandardWeek.
  EXPECT_EQ(data.substr(data.size() - exceptions.size()), exceptions);
}

TEST_F(XerExportCalendars, AWorkingSaturdayInADayPlanGetsTheWorkingDay) {
  MakeStandardDayPlan();
  const int saturday = Date(2008, 3, 1);
  ASSERT_TRUE(plan_->SetCalendarPeriods(0, saturday, saturday, true));
  const std::string exceptions =
      "(0||Exceptions()(" + kS4 + "(0||0(d|39508)(" + kS6 + "(0||0(s|08:00|f|17:00)())))))))";
  const std::string data = CalendarData();
  EXPECT_EQ(data, StandardWeek() + exceptions);
}

TEST_F(XerExportCalendars, HourlyDaysGiveOneIntervalPerRunOfWork) {
  std::string error;
  ASSERT_TRUE(plan_->RestructureSubUnits(24, nullptr, error)) << error;
  plan_->GetDates().Settings().nStartTimeMinutes = 0;
  plan_->UpdateCalendarAxis();
  // Clears the whole week first, so that the hours set below are the only work in it.
  for (int w = 0; w < 7; ++w) plan_->SetWorkWeekDay(0, w, false, true);
  // Monday 08-10, 11-12, 14-16; Tuesday 08-12, 13-17; Wednesday to midnight.
  for (int h : {8, 9, 11, 14, 15}) plan_->SetWorkWeekPeriod(0, 0, h, true);
  for (int h : {8, 9, 10, 11, 13, 14, 15, 16}) plan_->SetWorkWeekPeriod(0, 1, h, true);
  // Hours 20 to 23 run up to the end of the day, and the file must give that end as 00:00, not
  // 24:00.
  for (int h = 20; h < 24; ++h) plan_->SetWorkWeekPeriod(0, 2, h, true);
  plan_->RebuildCalendarBitmap(0);
  const std::string data = CalendarData();
  // Neighbouring hours join into one interval: 8 and 9 give 08:00 to 10:00, 11 gives 11:00 to
  // 12:00. The searched text runs on into day 3, which proves that Monday has no fourth interval.
  EXPECT_NE(data.find("(0||2()(" + kS6 + "(0||0(s|08:00|f|10:00)())" + kS6 + "(0||1(s|11:00|f|12:00)())" + kS6 +
                      "(0||2(s|14:00|f|16:00)())))" + kS4 + "(0||3()("),
            std::string::npos)
      << data;
  EXPECT_NE(data.find("(0||3()(" + kS6 + "(0||0(s|08:00|f|12:00)())" + kS6 + "(0||1(s|13:00|f|17:00)())))" + kS4),
            std::string::npos);
  EXPECT_NE(data.find("(0||4()(" + kS6 + "(0||0(s|20:00|f|00:00)())))" + kS4), std::string::npos);
  EXPECT_NE(data.find("(0||1()())" + kS4), std::string::npos);
  EXPECT_NE(data.find("(0||7()())))"), std::string::npos);
  // 21 is the length of the expected text, an exceptions part without entries.
  EXPECT_EQ(data.substr(data.size() - 21), "(0||Exceptions()())))");
}

TEST_F(XerExportCalendars, HourlyExceptionsListTheirWorkingRuns) {
  std::string error;
  ASSERT_TRUE(plan_->RestructureSubUnits(24, nullptr, error)) << error;
  plan_->GetDates().Settings().nStartTimeMinutes = 0;
  plan_->UpdateCalendarAxis();
  for (int w = 0; w < 7; ++w) {
    plan_->SetWorkWeekDay(0, w, false, true);
    for (int h = 8; h < 17 && w < 5; ++h) plan_->SetWorkWeekPeriod(0, w, h, true);
  }
  plan_->RebuildCalendarBitmap(0);
  const int monday = Date(2008, 3, 3);
  // The end of the period is included, so monday + 23 covers all 24 hours and the entry has no
  // intervals.
  ASSERT_TRUE(plan_->SetCalendarPeriods(0, monday, monday + 23, false));
  const int tuesday = Date(2008, 3, 4);
  // Takes out the single hour from 12:00 to 13:00. The exception then lists all the work left that
  // day, 08:00 to 12:00 and 13:00 to 17:00, not just the hour that changed.
  ASSERT_TRUE(plan_->SetCalendarPeriods(0, tuesday + 12, tuesday + 12, false));
  const std::string exceptions = "(0||Exceptions()(" + kS4 + "(0||0(d|39510)())" + kS4 + "(0||0(d|39511)(" + kS6 +
                                 "(0||0(s|08:00|f|12:00)())" + kS6 + "(0||1(s|13:00|f|17:00)())))))))";
  const std::string data = CalendarData();
  ASSERT_GE(data.size(), exceptions.size());
  EXPECT_EQ(data.substr(data.size() - exceptions.size()), exceptions);
}

TEST_F(XerExportCalendars, VersionSevenWritesDayAndWeekHours) {
  MakeStandardDayPlan();
  CalendarRecord& calendar = *plan_->GetCalendars().GetCalendar(0);
  calendar.HoursPerDay = 7.5;
  calendar.DaysPerWeek = 5.0;
  const XerFileTables v7 = WriteAndRead(3);
  const auto& rows = v7.Rows("CALENDAR");
  EXPECT_EQ(rows.at(0).at("day_hr_cnt"), "7.500000");
  // Week hours are day hours times days per week: 7.5 * 5 = 37.5. The "<No Calendar>" row takes
  // the plan's 9 hours over seven days, 63.
  EXPECT_EQ(rows.at(0).at("week_hr_cnt"), "37.500000");
  const XerRow& none = rows.back();
  EXPECT_EQ(none.at("clndr_name"), "<No Calendar>");
  // Calendar indexes end at count - 1, so the count itself is an id that no real calendar uses.
  EXPECT_EQ(none.at("clndr_id"), std::to_string(plan_->GetCalendars().GetCalendarCount()));
  EXPECT_EQ(none.at("day_hr_cnt"), "9.000000");
  EXPECT_EQ(none.at("week_hr_cnt"), "63.000000");
  // The row is copied because the tables it comes from are a temporary.
  const XerRow v5 = WriteAndRead(1).Rows("CALENDAR").at(0);
  EXPECT_EQ(v5.count("day_hr_cnt"), 0u);
}

}  // namespace
}  // namespace quel
