/*
 * Checks how the XER import converts date texts, hours, task type codes and link names, and how it
 * looks up tasks and resources. The fixture builds a plan with a chosen number of sub-units per
 * day, then a run on that plan, then a reader on that run, and the tests call the reader directly
 * without importing a file. Expected dates come from the plan's own calendar arithmetic through
 * PlanTime, so they do not depend on the conversion being tested. The date text and task type
 * tests need no plan.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "model/dates/plan_dates.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

// A run whose plan has the given sub-units per day.
class XerConversionsTest : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros work only in functions returning void. The returned
  // reader belongs to the fixture and is replaced by the next call, so a reference from an earlier
  // call must not be used after it.
  XerImport& MakeRun(int unitsPerDay) {
    plan_ = test_.MakeNewPlan();
    if (unitsPerDay != plan_->GetSubUnitsPerDay()) {
      std::string error;
      EXPECT_TRUE(plan_->RestructureSubUnits(unitsPerDay, nullptr, error)) << error;
    }
    run_ = std::make_unique<CImport>(test_.Context(), *plan_);
    xer_ = std::make_unique<XerImport>(*run_, test_.Files() / "none.xer");
    return *xer_;
  }
  int PlanTime(int year, int month, int day, int subUnit) {
    int date = 0;
    EXPECT_TRUE(plan_->GetDates().PartsToDateChecked(year, month, day, subUnit, date));
    return date;
  }

  // Members are destroyed in reverse order: the reader goes first, then the run it was built on,
  // then the plan, and the context last. Keep this order when adding members.
  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CImport> run_;
  std::unique_ptr<XerImport> xer_;
};

TEST(XerDateText, ReadsTheFixedFormOnly) {
  const auto value = ParseXerDateText("2009-01-05 08:30");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetYear(), 2009);
  EXPECT_EQ(value->GetDay(), 5);
  EXPECT_EQ(value->GetMinute(), 30);
  // The time may be left out, and so may the seconds, but the parts that are present need their
  // full width.
  EXPECT_TRUE(ParseXerDateText("2009-01-05"));
  const auto late = ParseXerDateText("1999-12-31 23:59:58");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->GetYear(), 1999);
  EXPECT_EQ(late->GetMonth(), 12);
  EXPECT_EQ(late->GetDay(), 31);
  EXPECT_EQ(late->GetHour(), 23);
  EXPECT_EQ(late->GetMinute(), 59);
  EXPECT_EQ(late->GetSecond(), 58);
  // Besides wrong ranges and missing digits, the list holds signs and blanks in digit positions,
  // such as "+009" and " 5", which the usual number-reading functions would accept.
  for (const char* bad : {"", "05/01/2009", "2009-13-01", "2009-02-30", "2009-01-05 24:00", "2009-01-05 8:30",
                          "2009-01-05 08:30x", "2009-1-5", "abc", "+009-01-05", "2009-0a-05", "2009-01- 5",
                          "2009-01-05 0-:30", "2009-01-05 08:3 ", "2009-01-05 08:30:-1", " 2009-01-05"})
    EXPECT_FALSE(ParseXerDateText(bad)) << bad;
}

TEST(XerTaskTypes, TextsByCodeAndNumber) {
  EXPECT_EQ(GetXERTaskTypeText("TT_Mile"), "Start Milestone");
  // Codes are matched with their exact case, and an unknown code or number gives an empty text.
  EXPECT_EQ(GetXERTaskTypeText("tt_mile"), "");
  EXPECT_EQ(GetXERTaskTypeText(""), "");
  EXPECT_EQ(GetXERTaskTypeText("TT_LOE"), "Level of effort");
  EXPECT_EQ(GetXERTaskTypeTextByNumber(4), "Finish Milestone");
  EXPECT_EQ(GetXERTaskTypeTextByNumber(6), "");
}

TEST_F(XerConversionsTest, HourPlanDatesTakeTheHourPlusTheStartOffset) {
  XerImport& xer = MakeRun(24);
  // The second argument is added in sub-units: 08:00 is sub-unit 8 in an hour plan, and a start
  // offset of 1 makes it 9.
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 08:00", 1), PlanTime(2009, 1, 5, 9));
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 08:00", 0), PlanTime(2009, 1, 5, 8));
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 00:00", 0), PlanTime(2009, 1, 5, 0));
  // An empty field is an ordinary missing date and gives 0 silently. A malformed one also gives 0,
  // but leaves a warning quoting the text.
  EXPECT_EQ(xer.ParseXERDate("", 1), 0);
  EXPECT_TRUE(run_->GetWarnings().empty());
  EXPECT_EQ(xer.ParseXERDate("05.01.2009", 1), 0);
  ASSERT_EQ(run_->GetWarnings().size(), 1U);
  EXPECT_NE(run_->GetWarnings()[0].find("\"05.01.2009\""), std::string::npos);
}

TEST_F(XerConversionsTest, ADateReadAgainGivesTheSameTimeInEachSenseAndABadOneIsToldEachTime) {
  // Rows repeat their dates: texts read in turn, again and in the other
  // sense, each give their own time; a bad text is told every time it is
  // read; forgetting the dates read changes no time.
  XerImport& xer = MakeRun(24);
  struct RepeatedDate {
    const char* text;
    int start;
    int expected;
  };
  // The order matters: the same text comes back with another offset and after another text, so a
  // remembered result matched by text alone would give a wrong time. Offset 2 rules out treating
  // the offset as a mere yes or no.
  const std::vector<RepeatedDate> reads{
      {"2009-01-05 08:00", 1, PlanTime(2009, 1, 5, 9)}, {"2009-01-05 08:00", 1, PlanTime(2009, 1, 5, 9)},
      {"2009-01-05 08:00", 0, PlanTime(2009, 1, 5, 8)}, {"2009-01-05 08:00", 1, PlanTime(2009, 1, 5, 9)},
      {"2009-01-06 10:00", 1, PlanTime(2009, 1, 6, 11)}, {"2009-01-05 08:00", 0, PlanTime(2009, 1, 5, 8)},
      {"bad", 1, 0},                                     {"2009-01-06 10:00", 1, PlanTime(2009, 1, 6, 11)},
      {"bad", 1, 0},                                     {"2009-01-05 08:00", 2, PlanTime(2009, 1, 5, 10)}};
  for (int round = 0; round < 2; ++round) {
    for (const RepeatedDate& read : reads)
      EXPECT_EQ(xer.ParseXERDate(read.text, read.start), read.expected) << round << " " << read.text << " " << read.start;
    xer.ForgetReadDates();
  }
  // Two bad reads in each of two rounds: remembering a date must not swallow its warning.
  EXPECT_EQ(run_->GetWarnings().size(), 4U);
}

TEST_F(XerConversionsTest, QuarterHourDatesRoundToTheNearestQuarterAndPassMidnight) {
  XerImport& xer = MakeRun(96);
  // 08:00 is quarter 32. Seven minutes are 0.47 of a quarter and round down, eight are 0.53 and
  // round up to 33.
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 08:07", 0), PlanTime(2009, 1, 5, 32));
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 08:08", 0), PlanTime(2009, 1, 5, 33));
  // 23:53 rounds up to quarter 96, which is midnight, and the offset makes it 97: sub-unit 1 of
  // the next day. The line below carries the same step into a new year.
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 23:53", 1), PlanTime(2009, 1, 6, 1));
  EXPECT_EQ(xer.ParseXERDate("2009-12-31 23:55", 1), PlanTime(2010, 1, 1, 1));
}

TEST_F(XerConversionsTest, DayPlanDatesIgnoreTheTime) {
  XerImport& xer = MakeRun(1);
  // The offset is dropped as well. With one sub-unit per day, adding it would move the date to 6
  // January.
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 17:00", 1), PlanTime(2009, 1, 5, 0));
  EXPECT_EQ(xer.ParseXERDate("2009-01-05 17:00", 0), PlanTime(2009, 1, 5, 0));
}

TEST_F(XerConversionsTest, DateTextsGiveThePlanTimeOfTheirValue) {
  // Every minute of a leap day and of a year's last day, with seconds and
  // the value 0 as well, in each planning unit and both senses: the plan
  // time read from the text is that of the value it reads as.
  std::vector<std::string> texts{"1899-12-30 00:00", "1899-12-30", "2009-01-05 08:30:15", "2009-01-05 23:59:59",
                                 "2009-01-05"};
  for (const char* day : {"2024-02-29", "2009-12-31"})
    for (int minute = 0; minute < 24 * 60; ++minute) {
      // A blank, five characters and the terminating null take seven bytes.
      char time[8];
      std::snprintf(time, sizeof time, " %02d:%02d", minute / 60, minute % 60);
      texts.push_back(std::string(day) + time);
    }
  for (const int unitsPerDay : {1, 24, 96}) {
    // The run of the last plan goes before that plan does.
    xer_.reset();
    run_.reset();
    MakeRun(unitsPerDay);
    for (const std::string& text : texts)
      for (const int start : {0, 1}) {
        const std::optional<OleDateTime> value = ParseXerDateText(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(XerDateTextToPlanTime(*plan_, text, start), DateTimeToPlanTime(*plan_, *value, start))
            << unitsPerDay << " " << text << " " << start;
      }
    // 2009 is not a leap year, so its 29 February is refused while that of 2024 is read above.
    for (const char* bad : {"2009-02-29 08:00", "2009-01-05 24:00", "2009-01-05 8:30", ""})
      EXPECT_FALSE(XerDateTextToPlanTime(*plan_, bad, 1)) << bad;
  }
}

TEST_F(XerConversionsTest, HoursBecomePlanUnits) {
  // Rounds to the nearest unit. Cutting off the fraction would turn 7.9999999, a typical result of
  // floating-point arithmetic, into 7.
  EXPECT_EQ(MakeRun(24).HoursToPlanUnits(7.9999999), 8);
  EXPECT_EQ(xer_->HoursToPlanUnits(0.4), 0);
  EXPECT_DOUBLE_EQ(xer_->PlanUnitsToHours(5), 5.0);
  plan_->GetDates().SetHoursPerDay(8.0);
  // Twelve hours are 1.5 days of 8 hours and round to 2, which convert back to 16, so the round
  // trip is not exact in day plans.
  EXPECT_EQ(MakeRun(1).HoursToPlanUnits(12), 2);
  EXPECT_DOUBLE_EQ(xer_->PlanUnitsToHours(2), 16.0);
  // A quarter-hour plan has 96 / 24 = 4 units per hour, so 1.5 hours are 6 units.
  EXPECT_EQ(MakeRun(96).HoursToPlanUnits(1.5), 6);
  EXPECT_DOUBLE_EQ(xer_->PlanUnitsToHours(6), 1.5);
}

TEST_F(XerConversionsTest, ExternalLinkNamesShowTypeAndLag) {
  XerImport& xer = MakeRun(1);
  // The key is the project name and the task number joined by a hyphen. The link name shows the
  // code stored under it.
  xer.ForeignTaskCodes()["PX-7"] = "A1";
  EXPECT_EQ(xer.ExternalLinkName("PX", 7, "PR_SS", 8), "PX-A1[SS;8]");
  // Finish-to-start is the usual type and is left out with a zero or positive lag, but written out
  // when the lag is negative.
  EXPECT_EQ(xer.ExternalLinkName("PX", 7, "PR_FS", -2), "PX-A1[FS;-2]");
  EXPECT_EQ(xer.ExternalLinkName("PX", 7, "PR_FS", 0), "PX-A1");
  EXPECT_EQ(xer.ExternalLinkName("PX", 7, "PR_FS", 3), "PX-A1[3]");
  EXPECT_EQ(xer.ExternalLinkName("PX", 7, "pr_ss", 0), "PX-A1[SS]");
  // An unknown task leaves the part after the hyphen empty.
  EXPECT_EQ(xer.ExternalLinkName("PX", 8, "PR_FS", 0), "PX-");
}

TEST_F(XerConversionsTest, LookupsFindTheFirstMatch) {
  XerImport& xer = MakeRun(1);
  const int a = AppendImportTestTask(*plan_, "A");
  const int b = AppendImportTestTask(*plan_, "B");
  // Both tasks get the same external number on purpose: the search has to return the earlier one.
  plan_->GetTask(a)->ExternalUnique = 5;
  plan_->GetTask(b)->ExternalUnique = 5;
  EXPECT_EQ(xer.FindTaskByExternalId(5), a);
  EXPECT_EQ(xer.FindTaskByExternalId(6), -1);
  EXPECT_EQ(xer.GetTaskIDText(b), "B");
  // An index beyond the last task gives an empty text, and the missing-number value finds no
  // resource. Neither leaves a warning.
  EXPECT_EQ(xer.GetTaskIDText(99), "");
  EXPECT_EQ(xer.FindResourceByXERId(kXerMissingNumber), -1);
  EXPECT_TRUE(run_->GetWarnings().empty());
}

}  // namespace
}  // namespace quel
