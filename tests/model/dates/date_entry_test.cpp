/*
 * Checks the calculations behind a date field and its drop-down picker, with no window involved. A
 * plan and a data date decide where the picker opens and whether its time can be edited; the
 * picked day and time then turn back into a date number. The text box keeps its own number beside
 * the typed text and settles the two when focus is lost. A plan time of 0 stands for an empty date
 * on the way in and on the way out.
 */
#include "model/dates/date_entry.h"

#include <gtest/gtest.h>

#include "tests/model/dates/date_test_plans.h"

namespace quel {
namespace {

class DateEntryTest : public DateTestBase {
 protected:
  // The result points at dates and does not own it, so the plan must stay alive for as long as the
  // result is used.
  DateEntryPlan PlanOf(const PlanDates& dates, int dataDate = 0) { return DateEntryPlan{&dates, dataDate, 0}; }
};

TEST_F(DateEntryTest, ADayPlanHasABlankDisabledTimeField) {
  auto day = MakePlan();
  day->Settings().m_eDateTimeFormat = edtf24h;
  const PickerTimeField field = MakePickerTimeField(*day, OleDateTime(2024, 3, 5), true);
  EXPECT_FALSE(field.enabled);
  EXPECT_EQ(field.format, "  ");
}

// units, display and showTime are the input; the members after them are the field expected for
// 10:37 on 5 March 2024.
struct TimeFieldCase {
  const char* name;
  int units;
  int display;
  bool showTime;
  bool enabled;
  const char* format;
  int hour, minute;
};

class PickerTimeFieldTest : public DateTestBase, public ::testing::WithParamInterface<TimeFieldCase> {};

TEST_P(PickerTimeFieldTest, FollowsTheSubUnitsAndTheTimeDisplay) {
  const TimeFieldCase& c = GetParam();
  auto plan = MakePlan({c.units});
  plan->Settings().m_eDateTimeFormat = c.display;
  // An enabled field takes the minutes down to the plan's step: 10:37 becomes 10:00 with 24 units
  // and 10:30 with 96. A disabled field keeps 37.
  const PickerTimeField field = MakePickerTimeField(*plan, OleDateTime(2024, 3, 5, 10, 37), c.showTime);
  EXPECT_EQ(field.enabled, c.enabled);
  EXPECT_EQ(field.format, c.format);
  EXPECT_EQ(field.hour, c.hour);
  EXPECT_EQ(field.minute, c.minute);
}

// Either switch alone disables the field: showTime off, or a plan display of edtfNoTime. The names
// become part of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerTimeFieldTest,
    ::testing::Values(TimeFieldCase{"Hourly12", 24, edtf12h, true, true, "hh : 00 tt", 10, 0},
                      TimeFieldCase{"Hourly24", 24, edtf24h, true, true, "HH : 00", 10, 0},
                      TimeFieldCase{"QuarterHour12", 96, edtf12h, true, true, "hh : mm tt", 10, 30},
                      TimeFieldCase{"QuarterHour24", 96, edtf24h, true, true, "HH : mm", 10, 30},
                      TimeFieldCase{"TimeNotShown", 96, edtf24h, false, false, "  ", 10, 37},
                      TimeFieldCase{"NoTimeDisplay", 24, edtfNoTime, true, false, "  ", 10, 37}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DateEntryTest, AnEmptyDateOpensOnTheDataDateAtTheWorkingDayStartOrEnd) {
  auto hourly = MakePlan({24});
  const int dataDate = DateOf(*hourly, 2024, 3, 5, 14);
  const DateEntryPlan plan = PlanOf(*hourly, dataDate);
  // The data date lends only its day. Its 14:00 gives way to 9:00 for a start and 17:00 for a
  // finish. kNoPlanTime and 0 both count as empty, while a held date keeps its own hour.
  EXPECT_EQ(PickerStartValue(plan, kNoPlanTime, false), OleDateTime(2024, 3, 5, 9, 0));
  EXPECT_EQ(PickerStartValue(plan, 0, false), OleDateTime(2024, 3, 5, 9, 0));
  EXPECT_EQ(PickerStartValue(plan, kNoPlanTime, true), OleDateTime(2024, 3, 5, 17, 0));
  const int held = DateOf(*hourly, 2024, 6, 1, 11);
  EXPECT_EQ(PickerStartValue(plan, held, false), OleDateTime(2024, 6, 1, 11, 0));
}

TEST_F(DateEntryTest, AWorkingDayEndingAtMidnightOpensOnTheNextDay) {
  auto hourly = MakePlan({24});
  hourly->SetHoursPerDay(24.0);
  const DateEntryPlan plan = PlanOf(*hourly, DateOf(*hourly, 2024, 2, 29));
  // The end of 29 February is 0:00 on 1 March, so the result has to carry over the month end.
  EXPECT_EQ(PickerStartValue(plan, kNoPlanTime, true), OleDateTime(2024, 3, 1, 0, 0));
}

TEST_F(DateEntryTest, ADayPlanOpensOnTheDataDateAtMidnight) {
  auto day = MakePlan();
  const DateEntryPlan plan = PlanOf(*day, DateOf(*day, 2024, 3, 5));
  EXPECT_EQ(PickerStartValue(plan, kNoPlanTime, true), OleDateTime(2024, 3, 5));
}

TEST_F(DateEntryTest, ThePickerGoesAboveTheEditorWhenThereIsRoomElseBelow) {
  const WindowRect monitor{0, 0, 1920, 1080};
  // With the editor's top at 20 there is no room for a height of 230, so the picker starts at the
  // editor's bottom edge, 40. With the top at 500 it fits above, at 500 - 230 = 270. The
  // parentheses around ScreenPoint stop the macro from splitting its arguments at the comma inside
  // the braces.
  EXPECT_EQ(PickerPosition({400, 20, 600, 40}, 200, 230, monitor), (ScreenPoint{400, 40}));
  EXPECT_EQ(PickerPosition({400, 500, 600, 520}, 200, 230, monitor), (ScreenPoint{400, 270}));
  EXPECT_EQ(PickerPosition({0, 500, 150, 520}, 200, 230, monitor), (ScreenPoint{0, 270}));
}

TEST_F(DateEntryTest, APickedDayBecomesThePlanTimeInTheEditorsSense) {
  auto day = MakePlan();
  EXPECT_EQ(PickedPlanTime(*day, OleDateTime(2024, 3, 5), 0, 0, false), DateOf(*day, 2024, 3, 5));
  auto quarter = MakePlan({96});
  EXPECT_EQ(PickedPlanTime(*quarter, OleDateTime(2024, 3, 5), 10, 30, false), DateOf(*quarter, 2024, 3, 5, 10, 30));
  // A day before the start of the axis gives 0, the same number as an empty date.
  EXPECT_EQ(PickedPlanTime(*quarter, OleDateTime(1900, 1, 1), 0, 0, false), 0);
}

TEST_F(DateEntryTest, UnparsableTextBringsBackTheOldTextAndAnEmptiedBoxGivesZero) {
  auto day = MakePlan();
  const DateEntryPlan plan = PlanOf(*day);
  DateTextBoxState box;
  std::string text;
  const int held = DateOf(*day, 2024, 3, 5);
  ASSERT_TRUE(box.SetPlanTime(plan, held, true, false, text));
  EXPECT_EQ(text, "05/03/24");
  box.FocusGained(text);
  // Refused text leaves the number alone and gives back the text from before the edit.
  EXPECT_EQ(box.FocusLost(plan, "not a date", true, false), "05/03/24");
  EXPECT_EQ(box.GetPlanTime(), held);
  box.FocusGained(text);
  // Accepted text comes back in the plan's own format, so 7/3/24 gains its leading zeros.
  EXPECT_EQ(box.FocusLost(plan, "7/3/24", true, false), "07/03/24");
  EXPECT_EQ(box.GetPlanTime(), DateOf(*day, 2024, 3, 7));
  box.FocusGained("07/03/24");
  EXPECT_EQ(box.FocusLost(plan, "", true, false), "");
  EXPECT_EQ(box.GetPlanTime(), 0);
}

TEST_F(DateEntryTest, WithoutAPlanTextIsLeftAlone) {
  DateTextBoxState box;
  std::string text = "untouched";
  // The number is stored even though the call returns false and writes no text.
  EXPECT_FALSE(box.SetPlanTime({}, 12, true, false, text));
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(box.GetPlanTime(), 12);
  EXPECT_EQ(box.FocusLost({}, "abc", true, false), "abc");
  EXPECT_EQ(box.GetPlanTime(), 12);
  EXPECT_EQ(FormatPlanTime(*MakePlan(), kNoPlanTime, true, false), "");
}

TEST(CalendarFirstDayTest, CountsFromSunday) {
  // The result counts from Sunday as 0 and the input from Monday as 0, so 6 has to wrap round to 0
  // and not give 7.
  EXPECT_EQ(CalendarFirstDayOfWeek(0), 1);
  EXPECT_EQ(CalendarFirstDayOfWeek(6), 0);
}

}  // namespace
}  // namespace quel
