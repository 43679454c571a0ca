// MPX files written in other languages than English: their link letters,
// weekday words and day letters; and files whose records are damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "tests/exchange/mpx/mpx_test_support.h"

namespace quel {
namespace {

// A German file: semicolons, comma decimals, day first with dots, 24-hour
// times; an hour plan's dates carry their hour.
const std::string kGermanSettings =
    "MPX;Microsoft Project f\xfcr Windows;4.0;ANSI\r\n"
    "10;\x80;0;2;.;,\r\n11;2;1;0;8;40\r\n12;1;1;480;.;:;;;1\r\n";

std::string GermanPlan(const std::string& tasks) {
  return kGermanSettings + "30;Br\xfc" "cke;;;;Mo 03.05.21 08:00;;;Mo 03.05.21 08:00\r\n" +
         "61;90;1;40;70;58\r\n" + tasks;
}

int HourOf(CBrenmoDoc& plan, int year, int month, int day, int hour) {
  return plan.GetDates().OleDateToDate(OleDateTime(year, month, day), false) + hour;
}

TEST(MpxOtherLanguages, AGermanFileKeepsItsLinksAndDates) {
  MpxImportRun run;
  run.ScriptHours();
  const std::string text = GermanPlan(
      "70;1;Aushub;2t;;Mo 03.05.21 08:00\r\n"
      "70;12;Fundament;3t;;Di 04.05.21 09:00\r\n"
      "70;13;Rohbau;4t;12EA+2t\r\n"
      "70;14;Dach;1t;\"12AA;13EE-1t\"\r\n"
      "70;15;Abnahme;1t;14AE\r\n");
  ASSERT_EQ(run.ImportText(text, "german.mpx"), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetSubUnitsPerDay(), 24);
  EXPECT_EQ(plan.PlanInfo().StartDate, HourOf(plan, 2021, 5, 3, 0));
  EXPECT_EQ(TaskById(plan, "00001").ActualStart, HourOf(plan, 2021, 5, 3, 8));
  EXPECT_EQ(TaskById(plan, "00012").ActualStart, HourOf(plan, 2021, 5, 4, 9));
  // Two working days of 8 hours.
  EXPECT_EQ(PredecessorTexts(plan, "00013"), std::vector<std::string>{"00012 2 16"});
  EXPECT_EQ(PredecessorTexts(plan, "00014"), (std::vector<std::string>{"00012 0 0", "00013 3 -8"}));
  EXPECT_EQ(PredecessorTexts(plan, "00015"), std::vector<std::string>{"00014 1 0"});
  EXPECT_EQ(run.AllWarnings(), "");
}

struct LinkLettersCase {
  const char* item;
  int kind;
};

// The link type letters of each language, with the lag's unit letters after
// them never taken for a type.
TEST(MpxOtherLanguages, LinkLettersOfEveryLanguageGiveTheirKind) {
  ImportTestContext test;
  MpxReaderHarness reader(test, "MPX,x\r\n", 1);
  const LinkLettersCase cases[] = {
      {"7FS+1d", kLinkFinishToStart},  {"7SS", kLinkStartToStart},    {"7FF", kLinkFinishToFinish},
      {"7SF", kLinkStartToFinish},     {"7FD", kLinkFinishToStart},   {"7DD", kLinkStartToStart},
      {"7DF", kLinkStartToFinish},     {"7EA+2t", kLinkFinishToStart}, {"7AA", kLinkStartToStart},
      {"7EE", kLinkFinishToFinish},    {"7ae-1t", kLinkStartToFinish}, {"7FC", kLinkFinishToStart},
      {"7CC", kLinkStartToStart},      {"7CF", kLinkStartToFinish},   {"7FI", kLinkFinishToStart},
      {"7II", kLinkStartToStart},      {"7IF", kLinkStartToFinish},   {"7TI", kLinkFinishToStart},
      {"7TT", kLinkFinishToFinish},    {"7IT", kLinkStartToFinish},   {"7EB", kLinkFinishToStart},
      {"7BB", kLinkStartToStart},      {"7BE", kLinkStartToFinish},   {"7+2ss", kLinkFinishToStart},
      {"7-1ff", kLinkFinishToStart},
  };
  for (const LinkLettersCase& c : cases) {
    const std::vector<MpxPredecessor> items = reader.Reader().ConvertPredecessors(c.item);
    ASSERT_EQ(items.size(), 1u) << c.item;
    EXPECT_EQ(items[0].id, "7") << c.item;
    EXPECT_EQ(items[0].kind, c.kind) << c.item;
  }
}

TEST(MpxOtherLanguages, AWeekdayWordOfAnyLanguageBeforeTheDateIsPassedOver) {
  ImportTestContext test;
  MpxReaderHarness hours(test, kGermanSettings + "30;P;;;;01.05.21\r\n", 24);
  const int may3 = HourOf(hours.Plan(), 2021, 5, 3, 0);
  for (const char* text : {"03.05.21 08:00", "Mo 03.05.21 08:00", "Mon 03.05.21 08:00", "Montag 03.05.21 08:00",
                           "Di. 03.05.21 08:00", "lun 03.05.21 08:00", "S\xe1" "b 03.05.21 08:00"}) {
    MpxReaderHarness reader(test, kGermanSettings + "30;P;;;;01.05.21\r\n" + "70;1;" + text + "\r\n", 24);
    // The record's own field, converted from the file's code page as any other.
    const std::string& field = reader.Reader().Records().back().fields.at(2);
    EXPECT_EQ(reader.Reader().ParseDateText(field), may3 + 8) << text;
  }
  EXPECT_EQ(hours.Reader().ParseDuration("2t"), 16);
  EXPECT_EQ(hours.Reader().ParseDuration("2g"), 16);
}

// A date the reader cannot read leaves its field empty and says so with the
// line; a text without a digit is how files write "no date" and says nothing.
TEST(MpxOtherLanguages, ADateThatDoesNotParseIsAWarningNamingItsLine) {
  MpxImportRun run;
  const std::string text = GermanPlan(
      "70;1;A;2t;;03.13.21\r\n"
      "70;2;B;2t;;NV\r\n"
      "70;3;C;2t;;04.05.21\r\n");
  ASSERT_EQ(run.ImportText(text, "dates.mpx"), 1);
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 3);
  EXPECT_EQ(TaskById(plan, "00001").ActualStart, 0);
  EXPECT_EQ(TaskById(plan, "00002").ActualStart, 0);
  EXPECT_EQ(TaskById(plan, "00003").ActualStart, HourOf(plan, 2021, 5, 4, 0));
  const std::vector<std::string>& warnings = run.Warnings();
  ASSERT_EQ(warnings.size(), 1u) << run.AllWarnings();
  EXPECT_NE(warnings[0].find("dates.mpx: line 7: The date \"03.13.21\" cannot be read"), std::string::npos)
      << warnings[0];
}

TEST(MpxOtherLanguages, ATaskRecordWithoutAnIdIsAWarningNamingItsLine) {
  MpxImportRun run;
  ASSERT_EQ(run.ImportText(GermanPlan("70;1;A;2t\r\n70;;B;2t\r\n70;3;C;2t;1\r\n"), "ids.mpx"), 1);
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 2);
  EXPECT_EQ(PredecessorTexts(plan, "00003"), std::vector<std::string>{"00001 2 0"});
  ASSERT_EQ(run.Warnings().size(), 1u) << run.AllWarnings();
  EXPECT_NE(run.Warnings()[0].find("ids.mpx: line 8: The task record has no ID"), std::string::npos)
      << run.Warnings()[0];
}

// A file cut in the middle of its last record keeps every record before it
// and says that the last one is incomplete; a whole file says nothing.
TEST(MpxOtherLanguages, AFileCutInsideItsLastRecordSaysTheRecordIsIncomplete) {
  const std::string whole = GermanPlan("70;1;A;2t\r\n70;2;B;3t;1EA\r\n");
  MpxImportRun complete;
  ASSERT_EQ(complete.ImportText(whole, "whole.mpx"), 1);
  EXPECT_EQ(complete.AllWarnings(), "");

  MpxImportRun cut;
  ASSERT_EQ(cut.ImportText(whole.substr(0, whole.size() - 6), "cut.mpx"), 1);
  CBrenmoDoc& plan = cut.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 2);
  EXPECT_EQ(TaskById(plan, "00001").RemainingDuration, 2);
  ASSERT_EQ(cut.Warnings().size(), 1u) << cut.AllWarnings();
  EXPECT_NE(cut.Warnings()[0].find("cut.mpx: line 8: The file ends inside this record: the last record is incomplete."),
            std::string::npos)
      << cut.Warnings()[0];
}

}  // namespace
}  // namespace quel
