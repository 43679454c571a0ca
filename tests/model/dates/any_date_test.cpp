/*
 * Pins down CAnyDate, a date value tied to a plan that can be blank, valid or refused. Values are
 * built from a date number, an OLE date, year, month and day parts or typed text, then read back
 * through those parts, the compact text and the display text. Two plans on one axis from 1978,
 * with one and with 24 sub-units a day, show which results depend on the units. A value reports
 * its plan by address, so the plan has to outlive it.
 */
#include "model/dates/any_date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/model/dates/date_test_plans.h"

namespace quel {

namespace {

class AnyDateTest : public DateTestBase {
 protected:
  AnyDateTest() {
    dayPlan = MakePlan({1, 0, 1978, 1}, edfDD_MM_YYYY_slash);
    hourlyPlan = MakePlan({24, 0, 1978, 1}, edfDD_MM_YYYY_slash);
  }
  // As members, the plans outlive the values each test makes on its stack, and they are destroyed
  // before the context in the base class they were built with.
  std::unique_ptr<PlanDates> dayPlan;
  std::unique_ptr<PlanDates> hourlyPlan;
};

TEST_F(AnyDateTest, DefaultIsBlankNotValidAndBoundToTheActivePlan) {
  const CAnyDate value(hourlyPlan.get());
  EXPECT_TRUE(value.IsBlank());
  EXPECT_FALSE(value.IsValid());
  EXPECT_TRUE(value.IsAnyDate());
  EXPECT_EQ(value.GetDocument(), hourlyPlan.get());
  EXPECT_EQ(value.GetCompactText(), "");
  EXPECT_EQ(value.FormatDayText(context, 1), "");
  const CAnyDate none;
  EXPECT_EQ(none.GetDocument(), nullptr);
}

// Year, month and day take eight zero-padded digits and the sub-unit index follows unpadded, so
// 9:00 gives nine characters and 13:00 gives ten.
TEST_F(AnyDateTest, CompactTextEndsInTheSubUnitIndex) {
  const CAnyDate parts(2008, 4, 25, false, *hourlyPlan);
  EXPECT_EQ(parts.GetPlanTime(), DateOf(*hourlyPlan, 2008, 4, 25));  // computed again on request
  EXPECT_EQ(parts.GetCompactText(), "200804250");

  const CAnyDate ninth(DateOf(*hourlyPlan, 2008, 4, 25, 9, 0), false, *hourlyPlan);
  EXPECT_EQ(ninth.GetCompactText(), "200804259");
  const CAnyDate late(DateOf(*hourlyPlan, 2008, 4, 5, 13, 0), false, *hourlyPlan);
  EXPECT_EQ(late.GetCompactText(), "2008040513");
}

TEST_F(AnyDateTest, CompactTextReadsBack) {
  const CAnyDate original(DateOf(*hourlyPlan, 2008, 4, 25, 9, 0), false, *hourlyPlan);
  CAnyDate copy;
  // The text carries neither the finish flag nor the plan, so both are passed in again; true makes
  // this copy a finish although the original was a start.
  copy.SetFromCompactText(original.GetCompactText(), true, hourlyPlan.get());
  EXPECT_TRUE(copy.IsValid());
  EXPECT_FALSE(copy.IsBlank());
  EXPECT_TRUE(copy.IsFinish());
  EXPECT_EQ(copy.GetDocument(), hourlyPlan.get());
  EXPECT_EQ(copy.GetYear(), 2008);
  EXPECT_EQ(copy.GetMonth(), 4);
  EXPECT_EQ(copy.GetDay(), 25);
  EXPECT_EQ(copy.GetSubUnit(), 9);
}

TEST_F(AnyDateTest, CompactTextWithAZeroPartIsBlank) {
  for (const char* text : {"000004250", "200800250", "200804000", "", "garbage"}) {
    // Starting from a valid date shows that a refused text clears the value and does not leave the
    // old date standing.
    CAnyDate value(DateOf(*hourlyPlan, 2008, 4, 25), false, *hourlyPlan);
    value.SetFromCompactText(text, false, hourlyPlan.get());
    EXPECT_TRUE(value.IsBlank()) << text;
    EXPECT_FALSE(value.IsValid()) << text;
  }
}

TEST_F(AnyDateTest, DayText) {
  const CAnyDate day(DateOf(*dayPlan, 2008, 3, 5), false, *dayPlan);
  EXPECT_EQ(day.FormatDayText(context, 1), "05/Mar/2008");
  const CAnyDate hour(DateOf(*hourlyPlan, 2008, 3, 5, 9, 0), false, *hourlyPlan);
  // The shown sub-unit counts from 1, so 9:00, index 9, appears as 10. Its width follows the units
  // passed in: two digits for 24, one for 4, and no suffix at all for 1.
  EXPECT_EQ(hour.FormatDayText(context, 24), "05/Mar/2008:10");
  const CAnyDate first(DateOf(*hourlyPlan, 2008, 3, 5, 0, 0), false, *hourlyPlan);
  EXPECT_EQ(first.FormatDayText(context, 24), "05/Mar/2008:01");
  EXPECT_EQ(first.FormatDayText(context, 4), "05/Mar/2008:1");
}

TEST_F(AnyDateTest, FromOleDateDropsTheTime) {
  const CAnyDate value(OleDateTime(2008, 4, 25, 8, 0, 0), false, *hourlyPlan);
  EXPECT_TRUE(value.IsValid());
  // The hour part reads 0, yet the compact text checked below still ends in sub-unit 8.
  EXPECT_EQ(value.GetHour(), 0);
  EXPECT_EQ(value.GetDay(), 25);
  EXPECT_EQ(value.GetCompactText(), "200804258");
  const CAnyDate off(OleDateTime(1900, 1, 1), false, *hourlyPlan);
  EXPECT_TRUE(off.IsBlank());
}

TEST_F(AnyDateTest, FromTextHasNoDateNumberAndNoRangeWarning) {
  const CAnyDate value("25/04/2008", false, *dayPlan);
  EXPECT_TRUE(value.IsValid());
  EXPECT_FALSE(value.HasWarning());
  EXPECT_EQ(value.GetCompactText(), "200804250");
  // The text must still be a date of the axis.
  const CAnyDate off("25/04/2300", false, *dayPlan);
  EXPECT_FALSE(off.IsValid());
  EXPECT_TRUE(off.HasWarning());
  EXPECT_NE(off.GetMessageText(), "");
}

TEST_F(AnyDateTest, CalendarFreePartsOffTheAxisStayValid) {
  // Unlike text, parts are accepted without an axis check; that the day is off the axis shows only
  // in the plan time of 0.
  const CAnyDate value(2300, 4, 25, false, *dayPlan);
  EXPECT_TRUE(value.IsValid());
  EXPECT_FALSE(value.HasWarning());
  EXPECT_EQ(value.GetCompactText(), "230004250");
  EXPECT_EQ(value.GetPlanTime(), 0);
}

TEST_F(AnyDateTest, SetPlanTimeMakesTheValueValidAgain) {
  CAnyDate value(hourlyPlan.get());
  ASSERT_FALSE(value.IsValid());
  const int date = DateOf(*dayPlan, 2008, 4, 25);
  // Setting a date also rebinds the value, here from the hourly plan to the day plan. A finish in
  // the day plan reads as 17:00, not as midnight.
  value.SetPlanTime(date, true, *dayPlan);
  EXPECT_TRUE(value.IsValid());
  EXPECT_TRUE(value.IsFinish());
  EXPECT_EQ(value.GetDocument(), dayPlan.get());
  EXPECT_EQ(value.GetHour(), 17);
  EXPECT_EQ(value.GetDay(), 25);
}

TEST_F(AnyDateTest, CopiesKeepEverything) {
  const CAnyDate original(DateOf(*hourlyPlan, 2008, 4, 25, 9, 0), true, *hourlyPlan);
  const CAnyDate copy(original);
  EXPECT_EQ(copy.GetCompactText(), original.GetCompactText());
  EXPECT_TRUE(copy.IsAnyDate());
  EXPECT_TRUE(copy.IsFinish());
  // Starting on the other plan shows that assignment replaces the plan as well as the date.
  CAnyDate assigned(dayPlan.get());
  assigned = original;
  EXPECT_EQ(assigned.GetCompactText(), "200804259");
  EXPECT_EQ(assigned.GetDocument(), hourlyPlan.get());

  // Owners may hold one through a pointer and delete it there.
  std::unique_ptr<CAnyDate> owned = std::make_unique<CAnyDate>(original);
  EXPECT_TRUE(owned->IsValid());
}

}  // namespace

}  // namespace quel
