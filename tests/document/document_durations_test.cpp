// Duration text through the document, on the plan's settings as they stand.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Makes a plan that counts in hours. The profile value must be written before the plan is made,
// because the new plan takes its sub-units from there; the display settings are changed on the
// finished plan. With 8 working hours a day, "1d" is 8 sub-units.
std::unique_ptr<CBrenmoDoc> MakeHourPlan(DocumentTestContext& test) {
  test.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", 24);
  auto document = test.MakeNewPlan();
  document->Settings().display.m_bDurShowLabel = true;
  document->Settings().display.m_nDurDecimals = 1;
  return document;
}

TEST(DocumentDurations, FormattingFollowsTheCurrentSettings) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  EXPECT_EQ(document->FormatDuration(5, false), "5");
  document->Settings().display.m_bDurShowLabel = true;
  EXPECT_EQ(document->FormatDuration(5, false), "5d");
  document->Settings().display.m_eDurFormat = kDurationWeeks;
  document->Settings().display.m_nDurDecimals = 1;
  // This plan counts whole days, five to a week, so 5 sub-units make 1.0 week.
  EXPECT_EQ(document->FormatDuration(5, false), "1.0w");
  // Unit, label and decimals come from the arguments here, so the weeks just set do not show.
  EXPECT_EQ(document->FormatDurationAs(10, kDurationDays, false, false, 0), "10");
  EXPECT_EQ(document->SubUnitsPerDay(), 1);
  EXPECT_EQ(document->SubUnitsPerWeek(), 5);
  // A sub-unit is a whole day in this plan, so an hour has no count and the answer is 0.
  EXPECT_EQ(document->SubUnitsPerHour(), 0);
}

TEST(DocumentDurations, AnHourPlanCountsItsWorkingDay) {
  DocumentTestContext test;
  const auto document = MakeHourPlan(test);
  EXPECT_EQ(document->SubUnitsPerDay(), 8);
  EXPECT_EQ(document->SubUnitsPerWeek(), 40);
  // The flag chooses the length of the day: 20 / 8 working hours gives 2.5, 20 / 24 elapsed hours
  // gives 0.83, shown as 0.8.
  EXPECT_EQ(document->FormatDuration(20, false), "2.5d");
  EXPECT_EQ(document->FormatDuration(20, true), "0.8d");
  // The day length passed in counts, not the plan's 8 hours: 23 = 2 * 10 + 3.
  EXPECT_EQ(document->BuildDurationText(23, kDurationDays, true, true, 0, 10.0, 5.0), "2d 3h");

  int subUnits = -1;
  // 2 * 8 + 4 = 20.
  EXPECT_TRUE(document->ParseDuration(subUnits, "2d4h", false, false, 8.0, 5.0));
  EXPECT_EQ(subUnits, 20);
  std::string text = "  3d ";
  // The text is trimmed in place, as the next check shows, and 3 * 8 = 24.
  EXPECT_EQ(document->DurationTextToSubUnits(text, false, false), std::optional<int>(24));
  EXPECT_EQ(text, "3d");
  // One week, one day and one hour: 5 * 8 + 8 + 1 = 49.
  EXPECT_DOUBLE_EQ(document->DurationPartsToSubUnits(1, 1, 1, 0, 8.0, 5.0), 49.0);
  // Four pieces, which fits two numbers and two units.
  EXPECT_EQ(CBrenmoDoc::SplitDurationText("1w 2d").size(), 4u);
}

TEST(DocumentDurations, RefusedTextIsReportedAndStoresNothing) {
  DocumentTestContext test;
  const auto document = MakeHourPlan(test);
  // A start value other than 0, so that a refused text which still wrote a result would be
  // noticed.
  int subUnits = 7;
  EXPECT_FALSE(document->ParseDuration(subUnits, "3x", false, true, 8.0, 5.0));
  EXPECT_EQ(subUnits, 7);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_FALSE(test.Context().m_strLastError.empty());
  std::string text = "-2d";
  EXPECT_EQ(document->DurationTextToSubUnits(text, false, false), std::nullopt);
  // The count is still 1: this refusal, asked for without a report, raised no prompt.
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
}

TEST(DocumentDurations, CalendarBoundTextUsesTheCalendarsWeekWhenTheSettingsSaySo) {
  DocumentTestContext test;
  const auto document = MakeHourPlan(test);
  // 56 hours: a week of the "7 Day" calendar (calendar 1), 1.4 plan weeks.
  EXPECT_EQ(document->FormatDurationOnCalendar(56, kDurationWeeks, 1, 1), "1.4w");
  document->Settings().display.m_bUseCalendarTimePeriods = true;
  // The calendar's own week has 7 * 8 = 56 hours, so the same duration is now exactly one week.
  EXPECT_EQ(document->FormatDurationOnCalendar(56, kDurationWeeks, 1, 1), "1.0w");
  // Calendar 0 has the plan's 40-hour week, so 56 / 40 stays 1.4 even with the setting on.
  EXPECT_EQ(document->FormatDurationOnCalendar(56, kDurationWeeks, 1, 0), "1.4w");
  // No such calendar: elapsed weeks of 168 hours.
  EXPECT_EQ(document->FormatDurationOnCalendar(56, kDurationWeeks, 1, 9), "0.3w");
  int subUnits = 0;
  // Parsing uses the same week as formatting, so "1w" on this calendar gives back the 56 hours.
  EXPECT_TRUE(document->ParseDurationOnCalendar(subUnits, "1w", false, false, 1));
  EXPECT_EQ(subUnits, 56);
  // Without a calendar a week is 7 * 24 = 168 hours.
  EXPECT_TRUE(document->ParseDurationOnCalendar(subUnits, "1w", false, false, -1));
  EXPECT_EQ(subUnits, 168);
}

}  // namespace

}  // namespace quel
