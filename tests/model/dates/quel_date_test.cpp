/*
 * Exercises CQuelDate, a value that ties a calendar moment to a plan's date number, against a day
 * plan and an hourly plan held by one fixture. The tests build values from date numbers, date
 * parts, text and OLE dates, then compare what the accessors return. Two ideas run through the
 * cases: blank and valid are independent, so all four combinations occur, and one date number
 * stands for the start or the end of its unit depending on the finish flag. Nonzero date numbers
 * are expected from the plan itself, through DateOf or ParseDate, so the tests hard-code no axis
 * position.
 */
#include "model/dates/quel_date.h"

#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "model/string_ids.h"
#include "tests/model/dates/date_test_plans.h"

namespace quel {

namespace {

class QuelDateTest : public DateTestBase {
 protected:
  QuelDateTest() {
    dayPlan = MakePlan({1, 0, 1978, 1}, edfDD_MM_YYYY_slash);
    hourlyPlan = MakePlan({24, 0, 1978, 1}, edfDD_MM_YYYY_slash);
  }

  static std::string RangeWarning() { return LoadResString(kStrCalendarRangeWarning); }
  // Rebuilds the expected parse error from the plan: its first date as a start (date numbers begin
  // at 1, as 0 means blank), its last date as a finish, and the format example picked by the
  // plan's date format number. A test that changes the format must do so before calling this.
  std::string ParseMessage(const PlanDates& plan) const {
    return Format(LoadResString(kStrDateOutsideRange), plan.FormatDate(1, false),
                  plan.FormatDate(plan.GetTimeAxisLength(), true),
                  GetHashToken(LoadResString(kStrDateFormatExamples), plan.GetDateFormat()));
  }

  std::unique_ptr<PlanDates> dayPlan;
  std::unique_ptr<PlanDates> hourlyPlan;
};

// Without a plan the value is blank but not valid, whereas date number 0 given with a plan is
// blank and valid. Code that only asks IsBlank cannot tell the two apart.
TEST_F(QuelDateTest, DefaultValueIsBlankAndNotValid) {
  const CQuelDate value;
  EXPECT_TRUE(value.IsBlank());
  EXPECT_FALSE(value.IsValid());
  EXPECT_EQ(value.GetPlanTime(), 0);
  EXPECT_FALSE(value.IsFinish());
  EXPECT_EQ(value.GetMessageText(), "");
  EXPECT_FALSE(value.HasWarning());
}

TEST_F(QuelDateTest, DateNumberZeroIsBlankAndValid) {
  const CQuelDate value(0, false, *hourlyPlan);
  EXPECT_TRUE(value.IsBlank());
  EXPECT_TRUE(value.IsValid());
  EXPECT_EQ(value.GetPlanTime(), 0);
  EXPECT_EQ(value.GetOleDate(), OleDateTime());
  EXPECT_EQ(value.GetOleDate().GetValue(), 0.0);
  EXPECT_TRUE(value.GetOleDate().IsValid());
  EXPECT_EQ(value.FormatText(edfDD_MM_YYYY_slash), "");
}

// The date number names the whole hour 16:00-17:00, and a finish value shows its end. So the clock
// reads 17:00 while GetPlanTime still returns the number passed in. GetSubUnit counts from 1 and
// GetSubUnitIndex from 0, which gives 17 and 16 for this hour.
TEST_F(QuelDateTest, HourlyFinishHoldsTheEndOfItsSubUnit) {
  const int date = DateOf(*hourlyPlan, 2008, 4, 25, 16, 0);  // 16:00-17:00
  const CQuelDate value(date, true, *hourlyPlan);
  ASSERT_TRUE(value.IsValid());
  EXPECT_EQ(value.GetHour(), 17);
  EXPECT_EQ(value.GetMinute(), 0);
  EXPECT_EQ(value.GetSubUnit(), 17);
  EXPECT_EQ(value.GetSubUnitIndex(), 16);
  EXPECT_EQ(value.GetPlanTime(), date);
  EXPECT_EQ(value.GetOleDate(), OleDateTime(2008, 4, 25, 17, 0, 0));
  hourlyPlan->Settings().m_eDateTimeFormat = edtf24h;
  EXPECT_EQ(value.FormatText(edfDD_MM_YYYY_slash), "25/04/2008 17:00");
}

// On a day plan one date number covers a whole day, so the finish flag alone decides between hour
// 17 and hour 9. Both values convert back to the same number.
TEST_F(QuelDateTest, DayPlanFinishHoldsTheWorkingDayFinish) {
  const int date = DateOf(*dayPlan, 2008, 4, 25);
  const CQuelDate finish(date, true, *dayPlan);
  EXPECT_EQ(finish.GetHour(), 17);
  EXPECT_EQ(finish.GetPlanTime(), date);
  const CQuelDate start(date, false, *dayPlan);
  EXPECT_EQ(start.GetHour(), 9);
  EXPECT_EQ(start.GetPlanTime(), date);
}

// The finish keeps hour 24 on its own day, and only the OLE date rolls over to 26 April. Compare
// SetPlanTimeFollowsTheValuesSense, where an hourly finish at midnight reads as day 26, hour 0.
TEST_F(QuelDateTest, AWholeDayFinishIsMidnightOfTheNextDay) {
  dayPlan->SetHoursPerDay(24);
  const int date = DateOf(*dayPlan, 2008, 4, 25);
  const CQuelDate finish(date, true, *dayPlan);
  ASSERT_TRUE(finish.IsValid());
  EXPECT_EQ(finish.GetHour(), 24);
  EXPECT_EQ(finish.GetPlanTime(), date);
  EXPECT_EQ(finish.GetOleDate(), OleDateTime(2008, 4, 26));
}

// Separates two ways to be invalid. Parts that form no real date or time, such as 31 April, month
// 13 or hour 25, fail without a warning. Real dates outside the calendar range, such as 31/12/1977
// or 1/1/2178, fail with the range warning. Neither kind counts as blank.
TEST_F(QuelDateTest, PartsTable) {
  struct Case {
    int year, month, day, hour, minute;
    bool valid;
    bool warning;
  };
  const Case cases[] = {
      {2008, 4, 25, 8, 0, true, false},    {2008, 4, 31, 8, 0, false, false},  {2008, 13, 1, 0, 0, false, false},
      {2008, 4, 25, 25, 0, false, false},  {2007, 2, 29, 0, 0, false, false},  {2008, 2, 29, 0, 0, true, false},
      {2178, 1, 1, 8, 0, false, true},     {1977, 12, 31, 8, 0, false, true},  {2300, 1, 1, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    const CQuelDate value(c.year, c.month, c.day, c.hour, c.minute, false, *hourlyPlan);
    const std::string where = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
    EXPECT_EQ(value.IsValid(), c.valid) << where;
    EXPECT_FALSE(value.IsBlank()) << where;
    EXPECT_EQ(value.HasWarning(), c.warning) << where;
    EXPECT_EQ(value.GetMessageText(), c.warning ? RangeWarning() : std::string()) << where;
    if (c.valid) {
      EXPECT_EQ(value.GetPlanTime(), DateOf(*hourlyPlan, c.year, c.month, c.day, c.hour, c.minute)) << where;
    } else {
      EXPECT_EQ(value.GetPlanTime(), 0) << where;
      EXPECT_EQ(value.FormatText(edfDD_MM_YYYY_slash), "") << where;
    }
  }
}

TEST_F(QuelDateTest, AllZeroPartsAreBlank) {
  const CQuelDate value(0, 0, 0, 0, 0, false, *hourlyPlan);
  EXPECT_TRUE(value.IsBlank());
  EXPECT_TRUE(value.IsValid());
  EXPECT_EQ(value.GetPlanTime(), 0);
}

// The last argument lifts the range limit: the year 2300, refused in PartsTable, is accepted here
// without a warning. The time 8:30 comes back as 0:00, and an impossible date such as 31 April is
// still refused.
TEST_F(QuelDateTest, CalendarFreePartsKeepTheDateAndDropTheTime) {
  const CQuelDate value(2300, 4, 25, 8, 30, false, *hourlyPlan, true);
  EXPECT_TRUE(value.IsValid());
  EXPECT_TRUE(value.IsAnyDate());
  EXPECT_EQ(value.GetYear(), 2300);
  EXPECT_EQ(value.GetMonth(), 4);
  EXPECT_EQ(value.GetDay(), 25);
  EXPECT_EQ(value.GetHour(), 0);
  EXPECT_EQ(value.GetMinute(), 0);
  EXPECT_FALSE(value.HasWarning());
  EXPECT_EQ(value.GetOleDate(), OleDateTime(2300, 4, 25));
  const CQuelDate impossible(2008, 4, 31, 0, 0, false, *hourlyPlan, true);
  EXPECT_FALSE(impossible.IsValid());
}

TEST_F(QuelDateTest, FromText) {
  int expected = 0;
  // Asserted rather than expected, because a failed parse would leave no meaningful number to
  // compare with below.
  ASSERT_TRUE(hourlyPlan->ParseDate("25/04/2008 08:30", false, true, expected));
  // Built as a finish, yet the hour and minute stay 8:30 as typed; they are not moved to the end
  // of a unit as they are for a date number.
  const CQuelDate value("25/04/2008 08:30", true, *hourlyPlan);
  EXPECT_TRUE(value.IsValid());
  EXPECT_FALSE(value.IsBlank());
  EXPECT_EQ(value.GetHour(), 8);
  EXPECT_EQ(value.GetMinute(), 30);
  EXPECT_EQ(value.GetPlanTime(), expected);
  EXPECT_EQ(value.FormatText(edfYYYY_MM_DD_Dash), "2008-04-25");

  const CQuelDate empty("", false, *hourlyPlan);
  EXPECT_TRUE(empty.IsValid());
  EXPECT_TRUE(empty.IsBlank());
  EXPECT_EQ(empty.GetPlanTime(), 0);
}

// Covers an impossible day, an unreadable month and a year beyond the range. Unlike the parts
// constructor, which stays silent on 31 April, the text constructor gives a message for each of
// the three.
TEST_F(QuelDateTest, TextThatDoesNotParseCarriesTheParseMessage) {
  for (const char* text : {"31/04/2008", "25 Xyz 08", "25/04/2300"}) {
    const CQuelDate value(text, false, *hourlyPlan);
    EXPECT_FALSE(value.IsValid()) << text;
    EXPECT_FALSE(value.IsBlank()) << text;
    EXPECT_TRUE(value.HasWarning()) << text;
    EXPECT_EQ(value.GetMessageText(), ParseMessage(*hourlyPlan)) << text;
    EXPECT_EQ(value.GetPlanTime(), 0) << text;
    EXPECT_EQ(value.FormatText(edfDD_MM_YYYY_slash), "") << text;
  }
  // Never shown in a box.
  EXPECT_TRUE(prompt->Shown().empty());
}

// This text fails to parse without producing a message. The error planted in the context
// beforehand shows that the value does not pick up a leftover from an earlier operation.
TEST_F(QuelDateTest, AQuietParseFailureTakesNoOlderMessage) {
  hourlyPlan->Settings().m_eDateFormat = edfYYYYMMDD;
  context.m_strLastError = "an older error";
  const CQuelDate value("2008", false, *hourlyPlan);
  EXPECT_FALSE(value.IsValid());
  EXPECT_EQ(value.GetMessageText(), "");
}

TEST_F(QuelDateTest, FromOleDate) {
  const CQuelDate value(OleDateTime(2008, 4, 25, 8, 0, 0), false, *hourlyPlan);
  EXPECT_TRUE(value.IsValid());
  EXPECT_EQ(value.GetPlanTime(), DateOf(*hourlyPlan, 2008, 4, 25, 8, 0));
  // 08:00 begins the ninth hour of the day, counted from 1.
  EXPECT_EQ(value.GetSubUnit(), 9);
  EXPECT_EQ(value.GetOleDate(), OleDateTime(2008, 4, 25, 8, 0, 0));

  // Off the axis: blank (and valid).
  const CQuelDate off(OleDateTime(1900, 1, 1), false, *hourlyPlan);
  EXPECT_TRUE(off.IsBlank());
  EXPECT_EQ(off.GetPlanTime(), 0);
  const CQuelDate zero(OleDateTime(), false, *hourlyPlan);
  EXPECT_TRUE(zero.IsBlank());
  EXPECT_TRUE(zero.IsValid());
}

// Assignment copies validity, warning flag, date, finish flag and plan, but replaces the message
// only if the source has one. After it, HasWarning can be false while GetMessageText is not empty,
// so callers should test the flag and not the text.
TEST_F(QuelDateTest, AssignmentKeepsTheOldMessageWhenTheSourceHasNone) {
  CQuelDate target("31/04/2008", false, *hourlyPlan);
  const std::string oldMessage = target.GetMessageText();
  // With an empty message the last comparison of this part would hold even if assignment cleared
  // the text.
  ASSERT_FALSE(oldMessage.empty());
  const CQuelDate source(DateOf(*hourlyPlan, 2008, 4, 25), false, *hourlyPlan);
  target = source;
  EXPECT_TRUE(target.IsValid());
  EXPECT_FALSE(target.HasWarning());
  EXPECT_EQ(target.GetPlanTime(), source.GetPlanTime());
  EXPECT_EQ(target.GetMessageText(), oldMessage);

  const CQuelDate warned(2300, 1, 1, 0, 0, true, *dayPlan);
  target = warned;
  EXPECT_EQ(target.GetMessageText(), RangeWarning());
  EXPECT_TRUE(target.IsFinish());
  EXPECT_EQ(target.GetDocument(), dayPlan.get());
}

// The value keeps the finish sense it was built with, so the hour 23:00-24:00 on the 25th reads as
// 0:00 on the 26th. Setting 0 makes it blank and resets the year.
TEST_F(QuelDateTest, SetPlanTimeFollowsTheValuesSense) {
  CQuelDate value(0, true, *hourlyPlan);
  const int date = DateOf(*hourlyPlan, 2008, 4, 25, 23, 0);
  value.SetPlanTime(date);
  EXPECT_EQ(value.GetDay(), 26);
  EXPECT_EQ(value.GetHour(), 0);
  EXPECT_EQ(value.GetPlanTime(), date);
  value.SetPlanTime(0);
  EXPECT_TRUE(value.IsBlank());
  EXPECT_EQ(value.GetYear(), 0);
}

// The comparison is strict, and it is false whenever either side is invalid. A false result
// therefore does not mean that the other date is earlier or equal.
TEST_F(QuelDateTest, IsBefore) {
  const CQuelDate early(2008, 4, 25, 8, 0, false, *hourlyPlan);
  const CQuelDate late(2008, 4, 25, 9, 0, false, *hourlyPlan);
  const CQuelDate impossible(2008, 4, 31, 8, 0, false, *hourlyPlan);
  const CQuelDate blank(0, false, *hourlyPlan);
  EXPECT_TRUE(early.IsBefore(late));
  EXPECT_FALSE(late.IsBefore(early));
  EXPECT_FALSE(early.IsBefore(early));
  EXPECT_FALSE(early.IsBefore(impossible));
  EXPECT_FALSE(impossible.IsBefore(late));
  // A blank value is the zero date, earlier than any plan date.
  EXPECT_FALSE(early.IsBefore(blank));
}

}  // namespace

}  // namespace quel
