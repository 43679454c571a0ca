/*
 * Runs the calendar dialogs' input checks on fixed values and compares the message numbers they
 * return, where 0 means the input is accepted. The checks take plain values or a record, so no
 * dialog is opened.
 */
#include "scheduling/calendars/dialogs/calendar_dialog_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduling/calendars/calendar_record.h"

namespace quel {
namespace {

// The capital in "Standard" matters: "standard" clashes as a new name but passes as a rename.
const std::vector<std::string> kCheckedCalendarNames = {"Standard", "7 Day", "6 Day"};

TEST(CalendarDialogChecks, NewNamesCompareInLowerCaseRenamesExactly) {
  EXPECT_EQ(CheckNewCalendarName("", kCheckedCalendarNames), 6156u);
  EXPECT_EQ(CheckNewCalendarName("standard", kCheckedCalendarNames), 6157u);
  EXPECT_EQ(CheckNewCalendarName("Site", kCheckedCalendarNames), 0u);
  EXPECT_EQ(CheckRenamedCalendarName("", kCheckedCalendarNames), 6156u);
  EXPECT_EQ(CheckRenamedCalendarName("standard", kCheckedCalendarNames), 0u);
  // Its own current name counts too.
  EXPECT_EQ(CheckRenamedCalendarName("Standard", kCheckedCalendarNames), 6157u);
}

struct TimePeriodsCheckCase {
  double hours;
  double days;
  unsigned int message;
};

class TimePeriodsCheckTest : public ::testing::TestWithParam<TimePeriodsCheckCase> {};

// The row with 0 hours and 8 days is out of range in both values and expects 9810, the hours
// message, which fixes the order of the two tests.
TEST_P(TimePeriodsCheckTest, HoursThenDays) {
  EXPECT_EQ(CheckTimePeriods(GetParam().hours, GetParam().days), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(CalendarDialogChecks, TimePeriodsCheckTest,
                         ::testing::Values(TimePeriodsCheckCase{7.5, 5.0, 0}, TimePeriodsCheckCase{1.0, 1.0, 0},
                                           TimePeriodsCheckCase{24.0, 7.0, 0}, TimePeriodsCheckCase{0.0, 5.0, 9810},
                                           TimePeriodsCheckCase{25.0, 5.0, 9810}, TimePeriodsCheckCase{0.0, 8.0, 9810},
                                           TimePeriodsCheckCase{8.0, 8.0, 9811}, TimePeriodsCheckCase{8.0, 0.5, 9811}),
                         [](const auto& param) {
                           // Test names allow no decimal point, so the values are scaled by ten:
                           // 7.5 hours and 5 days become Hours75Days50.
                           return "Hours" + std::to_string(static_cast<int>(param.param.hours * 10)) + "Days" +
                                  std::to_string(static_cast<int>(param.param.days * 10));
                         });

TEST(CalendarDialogChecks, WorkWeekNeedsOneWorkingPeriod) {
  CalendarRecord record;
  // A set bit means idle, so the record starts with no working period at all.
  for (int weekday = 0; weekday < 7; ++weekday) record.SetWholeWeekday(weekday, 24, true);
  // A working bit beyond the plan's periods does not count.
  record.SetWorkWeekBit(3, 30, false);
  EXPECT_EQ(CheckWorkWeekHasWorkingTime(record, 24), 65440u);
  // Period 23 is the last of 24 counted from 0, so clearing its bit gives the week one working
  // period.
  record.SetWorkWeekBit(3, 23, false);
  EXPECT_EQ(CheckWorkWeekHasWorkingTime(record, 24), 0u);
  // The boxes have the opposite sense to the record's bits: true is a working day.
  const bool none[7] = {};
  const bool sunday[7] = {false, false, false, false, false, false, true};
  EXPECT_EQ(CheckWorkingDayBoxes(none), 65440u);
  EXPECT_EQ(CheckWorkingDayBoxes(sunday), 0u);
}

}  // namespace
}  // namespace quel
