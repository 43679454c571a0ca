/*
 * Checks how the MPX reader turns the text of a file into plan values: durations, hours, dates,
 * flags, numbers and predecessor lists. The tests build harnesses from a header text and a
 * planning unit, 1 for a plan of days and 24 for one of hours, and call the parse methods
 * directly. Separators, date order and default units come from the header records, so a change to
 * a header changes the values expected further down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "model/dates/plan_dates.h"
#include "tests/exchange/mpx/mpx_test_support.h"

namespace quel {
namespace {

// Day first (order 1), 12-hour times with "pm", 8 hours a day, 40 a week.
const std::string kSettings =
    "MPX,Microsoft Project for Windows,4.0,ANSI\r\n"
    "10,$,0,2,\",\",.\r\n11,2,1,0,8,40\r\n12,1,0,480,/,:,am,pm,1\r\n"
    "30,Plan,,,,01/01/04\r\n";

struct DurationCase {
  std::string text;
  int dayPlan;
  int hourPlan;
};

class MpxValuesTest : public ::testing::Test {
 protected:
  ImportTestContext test;
};

TEST_F(MpxValuesTest, DurationsReadInThePlansUnits) {
  MpxReaderHarness days(test, kSettings, 1);
  MpxReaderHarness hours(test, kSettings, 24);
  // A working day is 8 hours in a plan of hours, as the plan's own durations count it.
  const std::vector<DurationCase> cases{
      {"5d", 5, 40},   {"16h", 2, 16},  {"30m", 0, 1},   {"5", 5, 40},    {"2w", 10, 80},
      {"1h", 0, 1},    {"2.5d", 3, 20}, {"5ed", 5, 40},  {"-1d", -1, -8}, {"", 0, 0},
      {"0d", 0, 0},    {"5j", 5, 40},   {"4h ", 1, 4},   {"abc", 0, 0},   {"4H", 1, 4},
      {"2D", 2, 16},   {"1W", 5, 40},
  };
  // Halves round up in either unit: 4h is half a day and gives 1, 30m is half an hour and gives 1,
  // while 1h is an eighth of a day and gives 0. 2.5d is 3 days, but 2.5 * 8 = 20 hours, so the
  // hours are not taken from the rounded days.
  for (const DurationCase& c : cases) {
    EXPECT_EQ(days.Reader().ParseDuration(c.text), c.dayPlan) << "day plan: " << c.text;
    EXPECT_EQ(hours.Reader().ParseDuration(c.text), c.hourPlan) << "hour plan: " << c.text;
  }
}

// Record 11 starts with 0 here and with 2 in kSettings. That makes a bare 120 minutes, which is 2
// hours, where a bare 5 above is 5 days.
TEST_F(MpxValuesTest, BareNumbersTakeTheDefaultUnit) {
  const std::string minutes = "MPX,x\r\n11,0,1,0,8,40\r\n";
  MpxReaderHarness hours(test, minutes, 24);
  EXPECT_EQ(hours.Reader().ParseDuration("120"), 2);
}

TEST_F(MpxValuesTest, TimesOfDayInTwelveHourMode) {
  MpxReaderHarness hours(test, kSettings, 24);
  MpxReaderHarness days(test, kSettings, 1);
  EXPECT_EQ(hours.Reader().ParseHour("5:00pm"), 17);
  EXPECT_EQ(hours.Reader().ParseHour("5:00PM"), 5);  // the marker's case counts
  EXPECT_EQ(hours.Reader().ParseHour(" 8:00am"), 8);
  EXPECT_EQ(hours.Reader().ParseHour("12:00pm"), 12);
  EXPECT_EQ(days.Reader().ParseHour("5:00pm"), 0);
}

TEST_F(MpxValuesTest, DatesReadDayFirstWithTheirTimeInPlansOfHours) {
  MpxReaderHarness hours(test, kSettings, 24);
  MpxReaderHarness days(test, kSettings, 1);
  const int dayOfHours = hours.Plan().GetDates().OleDateToDate(OleDateTime(2004, 2, 3), false);
  const int dayOfDays = days.Plan().GetDates().OleDateToDate(OleDateTime(2004, 2, 3), false);
  // 0 is also what unreadable text gives, so a real date must differ from it.
  ASSERT_NE(dayOfHours, 0);
  // Dates in a plan of hours count hours, so 8:00 adds 8 to midnight's number; the plan of days
  // drops the time.
  EXPECT_EQ(hours.Reader().ParseDateText("Mon 03/02/04 8:00"), dayOfHours + 8);
  EXPECT_EQ(days.Reader().ParseDateText("Mon 03/02/04 8:00"), dayOfDays);
  EXPECT_EQ(days.Reader().ParseDateText("03/02/2004"), dayOfDays);
  // Two-digit years pivot at 50: 99 is 1999, not 2099.
  EXPECT_EQ(days.Reader().ParseDateParts("31/12/99")->year, 1999);
  EXPECT_EQ(days.Reader().ParseDateParts("31/12/49")->year, 2049);
  for (const char* bad : {"", "soon", "32/01/04", "03/02", "Mon", "1/2/3/4", "03/Feb/04"})
    EXPECT_EQ(days.Reader().ParseDateText(bad), 0) << bad;
}

TEST_F(MpxValuesTest, MonthFirstOrderAndOtherSeparators) {
  // The 0 that opens the data of record 12 puts the month first, where kSettings has 1.
  MpxReaderHarness days(test, "MPX,x\r\n12,0,1,480,-,:,am,pm,0\r\n30,P,,,,01-01-2004\r\n", 1);
  EXPECT_FALSE(days.Reader().IsDayFirst());
  EXPECT_EQ(days.Reader().ParseDateParts("02-03-04")->month, 2);
  EXPECT_EQ(days.Reader().ParseDateParts("02-03-04")->day, 3);
}

TEST_F(MpxValuesTest, FlagsAndNumbersInTheFilesSeparators) {
  EXPECT_TRUE(CMPXImport::ParseFlag("yes"));
  EXPECT_TRUE(CMPXImport::ParseFlag("Y"));
  EXPECT_FALSE(CMPXImport::ParseFlag("No"));
  EXPECT_FALSE(CMPXImport::ParseFlag(""));
  // Here "." groups the thousands and "," marks the decimals, the reverse of kSettings.
  MpxReaderHarness comma(test, "MPX;x\r\n10;\x80;0;2;.;,\r\n", 1);
  EXPECT_DOUBLE_EQ(comma.Reader().ParseNumber("1.234,5"), 1234.5);
  MpxReaderHarness dot(test, kSettings, 1);
  EXPECT_DOUBLE_EQ(dot.Reader().ParseNumber("$1,234.50"), 1234.5);
}

TEST_F(MpxValuesTest, PredecessorListsGiveIdTypeAndLag) {
  MpxReaderHarness days(test, kSettings, 1);
  const std::vector<MpxPredecessor> items = days.Reader().ConvertPredecessors("3,5SS+2d,7FF-1d,8DD-1d,9fd,A1");
  ASSERT_EQ(items.size(), 6u);
  const std::vector<std::string> ids{"3", "5", "7", "8", "9", "A1"};
  // A bare id gives kind 2, SS gives 0 and FF gives 3. DD reads as SS, and a lower-case fd as a
  // bare id.
  const std::vector<int> kinds{2, 0, 3, 0, 2, 2};
  const std::vector<std::string> lags{"", "2d", "-1d", "-1d", "", ""};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, ids[i]) << i;
    EXPECT_EQ(items[i].kind, kinds[i]) << i;
    EXPECT_EQ(items[i].lag, lags[i]) << i;
  }
  EXPECT_TRUE(days.Reader().ConvertPredecessors("").empty());
  EXPECT_EQ(CMPXImport::PaddedTaskId("1"), "00001");
  // The result has five characters: short ids are filled with zeros on the left, long ones keep
  // their last five.
  EXPECT_EQ(CMPXImport::PaddedTaskId("123456"), "23456");
  EXPECT_EQ(CMPXImport::PaddedTaskId("a2"), "000A2");
}

}  // namespace
}  // namespace quel
