/*
 * Checks how a task is written to and read from a plan record, chiefly by storing a filled task,
 * loading the bytes into a second plan and comparing the two. The same SerializeTask call serves
 * both directions, so the archive behind the PlanFileParts decides whether fields are written or
 * filled. Other tests change the stored bytes between the two steps, to see how missing keys,
 * wrong checks, bad counts and cut records are handled. The last groups work on text alone: the
 * "[EX]" extra values and the shape styles, each also compared with a slower general parser that
 * serves as the reference.
 */
#include "document/files/native/plan_task_record_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/ini_text.h"
#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "document/files/native/stored_task_texts.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_ids.h"
#include "tests/support/archive_test_support.h"
#include "tests/document/files/plan_file_test_support.h"

namespace quel {

namespace {

// Gives values to a wide range of fields, so that one skipped or read out of turn tends to show in
// a comparison. Tests start from this task and change only what they are about; a field added to
// the record needs a telling value here too, or its loss may go unnoticed.
CTask MakeFullTask() {
  CTask task;
  task.ID = "A100";
  // The bytes C3 A9 are one two-byte UTF-8 character, so the text's length in bytes differs from
  // its length in characters.
  task.Description = "Pour concrete \xC3\xA9t\xC3\xA9";
  task.WBS = "1.2";
  task.OBS = "Site";
  task.Comment = "first pour";
  task.RemainingDuration = 12;
  task.OriginalDuration = 15;
  task.Priority = 70;
  task.PercentCompleteDefinition = 3;
  task.PercentComplete = 37.5;
  task.TaskType = kTaskNormal;
  task.Calendar = 2;
  task.ProjectNumber = 4;
  task.ExternalUnique = 987;
  task.CrossProjectLinks = "PlanB:X1";
  task.ActualStart = 1000;
  task.ActualFinish = 0;
  task.TargetStart = 990;
  task.TargetFinish = 1010;
  task.NudgeDate = 995;
  task.ConstraintType = kConstraintStartOnOrAfter;
  task.ConstraintDate = 1001;
  task.Reserved11 = -7;
  task.InterimActStart = 1002;
  task.InterimActFinish = 1003;
  task.InterimRemainingDuration = 5;
  task.PredecessorCount = 2;
  task.SuccessorCount = 3;
  task.AlwaysCritical = true;
  task.Reserved7 = 17;
  task.Reserved1 = 18;
  task.SummaryAssignmentCount = 1;
  task.Reserved17 = 19;
  task.Reserved12To15 = {21, 22, 23, 24};
  task.FirstLink = 40;
  task.FirstAssignment = 50;
  task.AssignmentCount = 2;
  task.Notes1 = "notes one";
  // The line break and the bracketed heading are plain content here: the notes must come back
  // whole and not be taken for a section of the extra values.
  task.Notes2 = "[TaskCodeVALUE]\r\nPhase=C1";
  task.Notes3 = "notes three";
  task.CriticalityIndex = 0.25;
  task.DurationRisk = 3;
  task.MeanStart = 1004;
  task.MeanFinish = 1020;
  task.MeanDuration = 14.5;
  task.DurationStdDeviation = 1.5;
  task.DurationSensitivity = 0.75;
  task.MeanCost = 1234.5;
  task.CostStdDeviation = 12.25;
  task.CostSensitivity = -0.5;
  task.LinksRisk = 4;
  task.BranchRisk = 5;
  task.DurationCruciality = 0.125;
  task.PercentageTaskExisted = 99.5;
  task.IgnoreTask = true;
  task.ExistenceRisk = 6;
  task.ScheduleSensitivityIndex = 0.0625;
  task.ElapsedDurationStdDeviation = 2.5;
  task.ElapsedMeanDuration = 20.5;
  task.FirstSplit = 7;
  task.SplitCount = 2;
  task.SplitMode = kSplitTaskSettings;
  task.MaxSplitAllowed = 3;
  task.MinDurationPerWorkPeriod = 2;
  task.MaxDurationPerNonWorkPeriod = 4;
  task.FontStyle = kFontBold | kFontUnderlineOff;
  task.RowStyle = {1, 2, 3, 4, 5};
  task.RowStyleValue = 6;
  task.IndividualStyleValue = 7;
  // A number between double carets is held as a field id, and 12 reads back as kActualStart. Plain
  // text such as "Site Code" is held as a name with ByName set. Both forms are needed, as each
  // goes through its own branch.
  task.BarTexts[0].FromText("^^  12^^");
  task.BarTexts[2].FromText("Site Code");
  task.ExtraBarTexts[1].FromText("^^   2^^");
  task.Bookmark = true;
  task.ReservedText4 = "kept";
  // Only the middle style is filled; the other two keep their defaults. The -1 in seventh place
  // puts a sign inside the stored text.
  task.ShapeStyles[1].Values = {1, 2, 3, 4, 5, 6, -1, 8, 9, 10, 11};
  task.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{GUID-1}", 1, "text value"));
  task.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{GUID-2}", 5, "42"));
  task.GroupCode = "G7";
  task.CanStretch = 2;
  task.IndividualStyleValue2 = 8;
  task.JustInTimeStart = 1005;
  task.JustInTimeFinish = 1015;
  task.IndividualStyleValue3 = 9;
  return task;
}

// Holds two plans, one to write from and one to read into, so a value that comes back must have
// travelled through the bytes. The source plan has a "7 Day" calendar at index 1; a harness made
// with false, like the target, has none.
class PlanTaskRecordFile : public ::testing::Test {
 protected:
  // Takes the task by value because SerializeTask needs a changeable task even when storing; the
  // caller's task can stay const and serve as the expected value.
  std::string StoreTask(CTask task) {
    return source.Store([&](PlanFileParts& parts) { SerializeTask(parts, task); });
  }
  // Fills the copy in start and returns it. An exception from a damaged record passes through to
  // the caller, which the EXPECT_THROW checks depend on.
  CTask LoadTask(const std::string& bytes, CTask start = CTask()) {
    EXPECT_EQ(target.Load(bytes, [&](PlanFileParts& parts) { SerializeTask(parts, start); }), 0u);
    return start;
  }

  // Must stay ahead of the two harnesses: members are built in the order declared, and both
  // harnesses are built from this context.
  DocumentTestContext context;
  PlanFileHarness source{context};
  PlanFileHarness target{context, false};
};

// A missing calendar is stored twice in different forms: the record's own field gets the index of
// "7 Day", while CAL in the extra values keeps the true -1. On reading, CAL wins, so 1 in the
// field still ends as -1.
TEST_F(PlanTaskRecordFile, TaskWithoutCalendarIsStoredAsSevenDayAndReadBackWithoutCalendar) {
  // The index 1 expected from the raw record below rests on this, so the test stops here if the
  // calendar stands elsewhere.
  ASSERT_EQ(source.Doc().FindCalendar("7 Day"), 1);
  CTask task = MakeFullTask();
  task.Calendar = -1;
  const std::string bytes = StoreTask(task);

  // Field 13 follows five texts, the check, four int32, a double and the type.
  CArchive raw = CArchive::ForLoading(bytes);
  // The archive carries no field names, so each value has to be read with its own type to stay in
  // step. Six strings, four integers, a double and an integer make twelve fields, which leaves the
  // reader at the thirteenth.
  for (int i = 0; i < 6; ++i) raw.ReadString();
  for (int i = 0; i < 4; ++i) raw.ReadInt32();
  raw.ReadDouble();
  raw.ReadInt32();
  EXPECT_EQ(raw.ReadInt32(), 1);

  // Built from the task with -1, not from the replaced index; the whole stored form of this text
  // must be found in the record.
  const std::string extra = BuildTaskExtraValues(task);
  EXPECT_NE(extra.find("\r\nCAL=-1"), std::string::npos) << extra;
  EXPECT_NE(bytes.find(ArchiveText(extra)), std::string::npos);

  EXPECT_EQ(LoadTask(bytes).Calendar, -1);
}

// Only -1 is translated, and only where the plan has a "7 Day" calendar: it becomes 1 in the
// source plan and stays -1 in the empty one. A real index such as 2 passes unchanged.
TEST_F(PlanTaskRecordFile, PlanWithoutSevenDayCalendarWritesMinusOne) {
  PlanFileHarness empty(context, false);
  CTask task;
  task.Calendar = -1;
  EXPECT_EQ(CompatibleCalendarIndex(empty.Parts(), -1), -1);
  EXPECT_EQ(CompatibleCalendarIndex(source.Parts(), -1), 1);
  EXPECT_EQ(CompatibleCalendarIndex(source.Parts(), 2), 2);
}

// Replaces the extra values with a text that lacks CAL. The calendar then comes from the record's
// own field, while the other missing keys fall back to fixed defaults and do not keep anything
// from the stored task.
TEST_F(PlanTaskRecordFile, RecordWithoutCalendarKeyKeepsTheRecordsCalendar) {
  CTask task = MakeFullTask();
  task.Calendar = 2;
  std::string bytes = StoreTask(task);
  const std::string extra = ArchiveText(BuildTaskExtraValues(task));
  const std::size_t at = bytes.find(extra);
  ASSERT_NE(at, std::string::npos);
  // Both the old and the new text go through ArchiveText, so the stored length changes along with
  // the characters; swapping the characters alone would put the reader out of step.
  bytes.replace(at, extra.size(), ArchiveText("[EX]\r\nGC=Q"));

  const CTask read = LoadTask(bytes);
  EXPECT_EQ(read.Calendar, 2);
  EXPECT_EQ(read.GroupCode, "Q");
  // Missing keys take their defaults.
  EXPECT_EQ(read.CanStretch, -1);
  EXPECT_EQ(read.IndividualStyleValue2, 0);
  EXPECT_EQ(read.JustInTimeStart, 0);
  EXPECT_EQ(read.IndividualStyleValue3, -1);
}

TEST_F(PlanTaskRecordFile, EveryStoredFieldReadsBack) {
  const CTask task = MakeFullTask();
  const CTask read = LoadTask(StoreTask(task));

  // Equals gives a single yes or no; the checks that follow show which field went wrong.
  EXPECT_TRUE(read.Equals(task));
  // The fractions used in this test, such as 37.5 and 0.0625, have exact binary forms, so the
  // comparisons need no tolerance.
  EXPECT_EQ(read.PercentComplete, 37.5);
  EXPECT_EQ(read.CrossProjectLinks, task.CrossProjectLinks);
  EXPECT_EQ(read.Reserved11, -7);
  EXPECT_EQ(read.InterimActStart, 1002);
  EXPECT_EQ(read.InterimActFinish, 1003);
  EXPECT_EQ(read.InterimRemainingDuration, 5);
  EXPECT_TRUE(read.AlwaysCritical);
  EXPECT_EQ(read.Reserved7, 17);
  EXPECT_EQ(read.Reserved1, 18);
  EXPECT_EQ(read.Notes3, "notes three");
  EXPECT_EQ(read.DurationRisk, 3);
  EXPECT_EQ(read.LinksRisk, 4);
  EXPECT_EQ(read.BranchRisk, 5);
  EXPECT_EQ(read.ExistenceRisk, 6);
  EXPECT_EQ(read.MeanStart, 1004);
  EXPECT_EQ(read.MeanFinish, 1020);
  EXPECT_EQ(read.MeanDuration, 14.5);
  EXPECT_EQ(read.DurationStdDeviation, 1.5);
  EXPECT_EQ(read.DurationSensitivity, 0.75);
  EXPECT_EQ(read.MeanCost, 1234.5);
  EXPECT_EQ(read.CostStdDeviation, 12.25);
  EXPECT_EQ(read.CostSensitivity, -0.5);
  EXPECT_EQ(read.DurationCruciality, 0.125);
  EXPECT_EQ(read.PercentageTaskExisted, 99.5);
  EXPECT_TRUE(read.IgnoreTask);
  EXPECT_EQ(read.ScheduleSensitivityIndex, 0.0625);
  EXPECT_EQ(read.ElapsedDurationStdDeviation, 2.5);
  EXPECT_EQ(read.ElapsedMeanDuration, 20.5);
  EXPECT_EQ(read.FirstSplit, 7);
  EXPECT_EQ(read.SplitCount, 2);
  EXPECT_EQ(read.SplitMode, kSplitTaskSettings);
  EXPECT_EQ(read.MaxSplitAllowed, 3);
  EXPECT_EQ(read.MinDurationPerWorkPeriod, 2);
  EXPECT_EQ(read.MaxDurationPerNonWorkPeriod, 4);
  EXPECT_EQ(read.GetIndividualStyle().RowStyle, task.RowStyle);
  EXPECT_EQ(read.IndividualStyleValue, 7);
  EXPECT_EQ(read.BarTexts[0].GetFieldId(), task_field::kActualStart);
  EXPECT_EQ(read.BarTexts[2].GetName(), "Site Code");
  EXPECT_TRUE(read.BarTexts[2].ByName);
  EXPECT_EQ(read.ExtraBarTexts[1].GetFieldId(), task_field::kDescription);
  EXPECT_TRUE(read.Bookmark);
  EXPECT_EQ(read.ReservedText4, "kept");
  EXPECT_EQ(read.ShapeStyles, task.ShapeStyles);
  EXPECT_EQ(read.GroupCode, "G7");
  EXPECT_EQ(read.CanStretch, 2);
  EXPECT_EQ(read.JustInTimeStart, 1005);
  EXPECT_EQ(read.JustInTimeFinish, 1015);
  EXPECT_EQ(read.IndividualStyleValue3, 9);
  ASSERT_EQ(read.UserFieldValues.size(), 2u);
  // Checked before the pointer is used, since a GUID that is not found gives null.
  ASSERT_NE(read.FindUserFieldValue("{GUID-2}"), nullptr);
  EXPECT_EQ(read.FindUserFieldValue("{GUID-2}")->Value, "42");
  EXPECT_EQ(read.FindUserFieldValue("{GUID-2}")->Type, 5);
  EXPECT_EQ(read.FindUserFieldValue("{GUID-1}")->Value, "text value");
}

// Reading changes some values on purpose, so these tasks are not expected to come back equal.
// Remaining, earned and actual cost return as zero for every row, whatever was set before storing.
TEST_F(PlanTaskRecordFile, MilestonesAndCostsAreAdjustedWhenRead) {
  struct Case {
    std::int32_t type;
    std::int32_t actualStart, actualFinish, targetStart, targetFinish;
    std::int32_t wantActualFinish, wantTargetFinish;
    double wantPercent;
  };
  // A milestone whose finish equals its start gets a finish one period earlier: 500 and 500 give
  // 499, 400 and 400 give 399. Zero dates stay zero. In the fourth row 499 is already one before
  // 500 and is not lowered again, and 310 differs from 300, so it stays. Milestones with actual
  // dates become 100 percent complete; the one without keeps 37.5. The normal task in the last row
  // keeps its equal dates and its percentage.
  const Case cases[] = {
      {kTaskFinishMilestone, 500, 500, 400, 400, 499, 399, 100.0},
      {kTaskStartMilestone, 500, 500, 0, 0, 499, 0, 100.0},
      {kTaskStartMilestone, 0, 0, 0, 0, 0, 0, 37.5},
      {kTaskFinishMilestone, 500, 499, 300, 310, 499, 310, 100.0},
      {kTaskNormal, 500, 500, 400, 400, 500, 400, 37.5},
  };
  for (const Case& c : cases) {
    CTask task = MakeFullTask();
    task.TaskType = c.type;
    task.ActualStart = c.actualStart;
    task.ActualFinish = c.actualFinish;
    task.TargetStart = c.targetStart;
    task.TargetFinish = c.targetFinish;
    task.RemainingCost = 10.0;
    task.EarnedCost = 20.0;
    task.ActualCost = 30.0;
    task.BudgetCost = 40.0;
    const CTask read = LoadTask(StoreTask(task));
    EXPECT_EQ(read.ActualFinish, c.wantActualFinish) << c.type << " " << c.actualStart;
    EXPECT_EQ(read.TargetFinish, c.wantTargetFinish) << c.type << " " << c.targetStart;
    EXPECT_EQ(read.PercentComplete, c.wantPercent) << c.type << " " << c.actualStart;
    EXPECT_EQ(read.RemainingCost, 0.0);
    EXPECT_EQ(read.EarnedCost, 0.0);
    EXPECT_EQ(read.ActualCost, 0.0);
  }
}

TEST_F(PlanTaskRecordFile, WrongInlineCheckIsReportedOnceAndReadingGoesOn) {
  const CTask task = MakeFullTask();
  std::string bytes = StoreTask(task);
  // The stored form of the check text that stands between the fields of a record.
  const std::string marker = ArchiveText("abcdef");
  // Spoil the first two checks (fields 6 and 28).
  for (int i = 0; i < 2; ++i) {
    // A spoiled check no longer matches, so the second search finds the next one. The new text has
    // the same length, so nothing behind it moves.
    const std::size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, marker.size(), ArchiveText("abcdeg"));
  }
  const CTask read = LoadTask(bytes);
  // Two checks are wrong but one message is shown, and it names the first of them, field 6. The
  // fields still come back right, because a wrong check takes up as many bytes as a right one.
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "Check failed whilst loading in file plan task record, line 6");
  EXPECT_TRUE(read.Equals(task));
}

// A record that cannot be read must end in an exception, not in a task that is partly filled and
// taken as good.
TEST_F(PlanTaskRecordFile, DamagedUserFieldCountAndShortRecordsThrow) {
  CTask task = MakeFullTask();
  // Without user fields the count is four zero bytes at a known place, and no values follow it.
  task.UserFieldValues.clear();
  std::string bytes = StoreTask(task);
  // The user-field count is the raw zero right after the three style texts.
  const std::string styles = ArchiveText(ShapeStyleToText(task.ShapeStyles[2]));
  // The first style is left at its default like the third, so the same text may also stand earlier
  // in the record. The count follows the last one, hence the search from the end.
  const std::size_t at = bytes.rfind(styles);
  ASSERT_NE(at, std::string::npos);
  std::string damaged = bytes;
  // Low byte first, these four bytes are 2147483647, far more values than the record holds. The
  // next damage puts FF in all four, which is -1 as a signed number; both must be refused.
  damaged.replace(at + styles.size(), 4, Bytes({0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_THROW(LoadTask(damaged), CArchiveException);
  damaged.replace(at + styles.size(), 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(LoadTask(damaged), CArchiveException);

  // Cuts inside the first few bytes, in the middle and one byte before the end. Even the loss of
  // the last byte has to be noticed.
  for (const std::size_t cut : {std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    CTask scratch;
    try {
      target.Load(bytes.substr(0, cut), [&](PlanFileParts& parts) { SerializeTask(parts, scratch); });
      ADD_FAILURE() << "a record cut at " << cut << " was read";
    } catch (const CArchiveException& error) {
      // The cause is checked as well, so a short record is told apart from other archive errors.
      EXPECT_EQ(error.m_cause, CArchiveException::endOfFile) << cut;
    }
  }
}

// The widest numbers and a long group code all stand in the text, and
// read back as written.
TEST(PlanTaskExtraValues, WidestNumbersAndALongGroupCodeAreKept) {
  CTask task;
  task.GroupCode = std::string(300, 'G');
  // The smallest int is written as a subtraction because 2147483648 by itself does not fit an int.
  // With its sign it takes eleven characters, the longest an int can need.
  task.CanStretch = -2147483647 - 1;
  task.IndividualStyleValue2 = 2147483647;
  task.JustInTimeStart = -2147483647 - 1;
  task.JustInTimeFinish = -2147483647 - 1;
  task.IndividualStyleValue3 = -2147483647 - 1;
  task.Calendar = -2147483647 - 1;
  // With this flag and the two saved values set, the text ends in IGRD and IGND. The next test
  // leaves all three at their defaults, and neither key appears.
  task.IgnoreTask = true;
  task.SavedRemainingDuration = -2147483647 - 1;
  task.SavedNudgeDate = -2147483647 - 1;
  const std::string text = BuildTaskExtraValues(task);
  // Fixes the order of the keys and the line breaks: each key starts with a break and none follows
  // the last. IG carries IndividualStyleValue2 and SL carries IndividualStyleValue3.
  EXPECT_EQ(text, "[EX]\r\nGC=" + task.GroupCode +
                      "\r\nST=-2147483648\r\nIG=2147483647\r\nJITS=-2147483648\r\nJITF=-2147483648"
                      "\r\nSL=-2147483648\r\nCAL=-2147483648\r\nIGRD=-2147483648\r\nIGND=-2147483648");
  CTask read;
  ReadTaskExtraValues(text, read);
  EXPECT_EQ(read.GroupCode, task.GroupCode);
  EXPECT_EQ(read.CanStretch, task.CanStretch);
  EXPECT_EQ(read.IndividualStyleValue2, task.IndividualStyleValue2);
  EXPECT_EQ(read.JustInTimeStart, task.JustInTimeStart);
  EXPECT_EQ(read.JustInTimeFinish, task.JustInTimeFinish);
  EXPECT_EQ(read.IndividualStyleValue3, task.IndividualStyleValue3);
  EXPECT_EQ(read.Calendar, task.Calendar);
  EXPECT_EQ(read.SavedRemainingDuration, task.SavedRemainingDuration);
  EXPECT_EQ(read.SavedNudgeDate, task.SavedNudgeDate);
}

TEST(PlanTaskExtraValues, TextHoldsTheKeysWithValuesOnly) {
  CTask task;
  task.Calendar = 3;
  // An empty group code leaves GC out altogether, while the other numbers are written even at
  // their defaults.
  EXPECT_EQ(BuildTaskExtraValues(task), "[EX]\r\nST=-1\r\nIG=0\r\nJITS=0\r\nJITF=0\r\nSL=-1\r\nCAL=3");
  task.GroupCode = "AB";
  // Fourteen characters are the heading with its break (6), "GC=AB" (5), a break (2) and the S of
  // the next key, which shows that GC is put in ahead of ST.
  EXPECT_EQ(BuildTaskExtraValues(task).substr(0, 14), "[EX]\r\nGC=AB\r\nS");

  CTask read;
  read.Calendar = 5;
  // -999 means that no calendar is given, so the 5 set before stays. ST=0 is a real value and is
  // not replaced by the default -1.
  ReadTaskExtraValues("[EX]\r\nCAL=-999\r\nST=0", read);
  EXPECT_EQ(read.Calendar, 5);
  EXPECT_EQ(read.CanStretch, 0);
  // An empty text resets CanStretch to -1, although it held 0, but leaves the calendar alone: only
  // CAL keeps the earlier value when it is missing.
  ReadTaskExtraValues("", read);
  EXPECT_EQ(read.Calendar, 5);
  EXPECT_EQ(read.CanStretch, -1);
}

// The extra values read key by key through the general INI reader: what
// the one-pass reading must give.
void ReadExtraValuesKeyByKey(std::string_view text, CTask& task) {
  const auto value = [text](std::string_view key, std::string_view defaultValue) {
    return GetIniTextValue(text, "EX", key, defaultValue);
  };
  // The default is turned into text and parsed again, so a missing key and a present one take the
  // same path. The temporary string lives until the parse has finished.
  const auto number = [&value](std::string_view key, int defaultValue) {
    return ParseIntPrefix(value(key, std::to_string(defaultValue)));
  };
  task.GroupCode = value("GC", "");
  task.CanStretch = number("ST", -1);
  task.IndividualStyleValue2 = number("IG", 0);
  task.JustInTimeStart = number("JITS", 0);
  task.JustInTimeFinish = number("JITF", 0);
  task.IndividualStyleValue3 = number("SL", -1);
  // The calendar is the one field not overwritten when its key is missing, because the record's
  // own field may already have filled it.
  const int calendar = number("CAL", -999);
  if (calendar != -999) task.Calendar = calendar;
  task.SavedRemainingDuration = number("IGRD", 0);
  task.SavedNudgeDate = number("IGND", 0);
}

TEST(PlanTaskExtraValues, ReadAsTheIniReaderReadsEachKey) {
  // Covers letter case, spaces around headings and keys, other sections before and after, the same
  // section twice, numbers with letters behind them or too large for an int, and lines broken by a
  // lone line feed or carriage return. The expected results are not written out: the general
  // reader supplies them.
  const std::vector<std::string> texts = {
      "",
      "[EX]",
      "[EX]\r\nGC=AB\r\nST=1\r\nIG=2\r\nJITS=3\r\nJITF=4\r\nSL=5\r\nCAL=6",
      "[ex]\r\ngc=lower\r\ncal=7\r\nJiTs=8",
      // A space before '=' makes no entry; the first entry of a key counts,
      // also when its value is empty.
      "  [EX]  \r\n\tGC =spaced\r\n GC= first \r\nGC=second\r\nST=\r\nST=9",
      "[OTHER]\r\nGC=no\r\n[EX]\r\nGC=yes\r\n[NEXT]\r\nCAL=8",
      "[EX]\r\nCAL=3\r\n[EX]\r\nCAL=4",
      "GC=before\r\n[EX]\r\nSL=12abc\r\nJITS=-5\r\nIG=x\r\nJITF=99999999999",
      "[EX]\r\nGC=a=b\r\nCAL\r\nJITF= 8 \r\nSTX=4\r\nS=5",
      "[EX]\nGC=line feed only\r\nCAL=9\r\n",
      "[EX]\r\n\r\nCAL=10\r\n\r\n",
      "[EX]\r\nCAL=-999\r\nGC=\t\r\n",
      "[EX]\r\nGC=\xC3\xA9t\xC3\xA9\rCAL=2",
      "[EX]\r\nIGRD=12\r\nIGND=-3\r\nIGNX=4",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // Both readings start from the same old values. "old" and 77 must give way to the defaults
    // where GC or ST is missing, while the 5 must last where CAL is missing.
    CTask before;
    before.Calendar = 5;
    before.GroupCode = "old";
    before.CanStretch = 77;
    CTask expected = before;
    ReadExtraValuesKeyByKey(text, expected);
    CTask read = before;
    ReadTaskExtraValues(text, read);
    EXPECT_EQ(read.GroupCode, expected.GroupCode);
    EXPECT_EQ(read.CanStretch, expected.CanStretch);
    EXPECT_EQ(read.IndividualStyleValue2, expected.IndividualStyleValue2);
    EXPECT_EQ(read.JustInTimeStart, expected.JustInTimeStart);
    EXPECT_EQ(read.JustInTimeFinish, expected.JustInTimeFinish);
    EXPECT_EQ(read.IndividualStyleValue3, expected.IndividualStyleValue3);
    EXPECT_EQ(read.Calendar, expected.Calendar);
    EXPECT_EQ(read.SavedRemainingDuration, expected.SavedRemainingDuration);
    EXPECT_EQ(read.SavedNudgeDate, expected.SavedNudgeDate);
  }
}

// A save writes its records in a row, keeping the stored form of the texts
// that repeat from one to the next: every text that changes between records
// (a style, a bar text's field, a user field's GUID, fewer or more values,
// an emptied text, the extra values) must still be written as a record
// written alone has it.
TEST_F(PlanTaskRecordFile, RecordsWrittenInARowAreEachAsWrittenAlone) {
  // Six equal tasks to begin with. Most changes below touch one task only, so a kept text has to
  // change and then change back: the group code runs G7, G8, G7, and a text left over from the
  // record before would show.
  std::vector<CTask> tasks(6, MakeFullTask());
  tasks[1].GroupCode = "G8";
  tasks[3].JustInTimeFinish = 1016;
  tasks[5].GroupCode.clear();
  tasks[5].IndividualStyleValue3 = -1;
  // Changes one number inside a style, from -1 to 7, so the style text differs from its neighbours
  // at a single place.
  tasks[2].ShapeStyles[1].Values[6] = 7;
  tasks[2].BarTexts[0].FromText("^^  13^^");
  // From here the number of user fields runs 2, 2, 2, 1, 3, 2 over the six tasks, with different
  // GUIDs, so what was kept for one record's values cannot simply be used for the next.
  tasks[2].UserFieldValues.clear();
  tasks[2].SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{GUID-9}", 1, ""));
  tasks[2].SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{GUID-2}", 5, "43"));
  tasks[3].BarTexts[0].FromText("Site Code");
  tasks[3].UserFieldValues.clear();
  tasks[3].SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{GUID-1}", 1, "one"));
  tasks[4].Description.clear();
  tasks[4].Notes1.clear();
  tasks[4].ShapeStyles[0].Values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  tasks[4].SetUserFieldValue(std::make_unique<CTaskFieldAssigned>("{G\xC3\x9CID-3}", 1, "\xC3\xA9t\xC3\xA9"));
  const std::string alone = source.Store([&](PlanFileParts& parts) {
    for (CTask& task : tasks) SerializeTask(parts, task);
  });
  const std::string row = source.Store([&](PlanFileParts& parts) {
    // One object has to last through the whole loop, since it carries the stored texts from record
    // to record; a new one for each task would leave nothing to reuse.
    StoredTaskTexts texts;
    for (CTask& task : tasks) SerializeTask(parts, task, texts);
  });
  // Compares bytes, not fields, so even a difference that reading would hide makes the test fail.
  EXPECT_EQ(row, alone);

  std::vector<CTask> read(tasks.size());
  // The records are read one after another with nothing between them, so a record of the wrong
  // length would also upset those behind it.
  ASSERT_EQ(target.Load(row, [&](PlanFileParts& parts) {
    for (CTask& task : read) SerializeTask(parts, task);
  }), 0u);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].Description, tasks[i].Description);
    EXPECT_EQ(read[i].ShapeStyles, tasks[i].ShapeStyles);
    EXPECT_EQ(read[i].BarTexts[0].ToText(), tasks[i].BarTexts[0].ToText());
    EXPECT_EQ(read[i].GroupCode, tasks[i].GroupCode);
    EXPECT_EQ(read[i].JustInTimeFinish, tasks[i].JustInTimeFinish);
    EXPECT_EQ(read[i].IndividualStyleValue3, tasks[i].IndividualStyleValue3);
    // GUID and value are joined and listed in order, so the comparison also catches a lost value,
    // an extra one or a changed order.
    std::vector<std::string> written, got;
    for (const CTaskFieldAssigned& value : tasks[i].UserFieldValues) written.push_back(std::string(value.Guid) + "=" + std::string(value.Value));
    for (const CTaskFieldAssigned& value : read[i].UserFieldValues) got.push_back(std::string(value.Guid) + "=" + std::string(value.Value));
    EXPECT_EQ(got, written);
  }
}

// A record is gathered in a block and its runs of numbers are laid out
// straight into it: texts that leave any amount of the block free before a
// run, texts too long for the block and a group code too long for the
// extra values' usual room all read back whole.
TEST_F(PlanTaskRecordFile, RecordsFillingTheGatheredBlockToAnyPointReadBack) {
  // Each turn moves what follows the description by at least one more byte. At 1850 the notes have
  // 50 characters and ReservedText4 is empty; at 2070 they have 270 and 880.
  for (std::size_t length = 1850; length <= 2070; ++length) {
    SCOPED_TRACE(length);
    CTask task = MakeFullTask();
    task.Description.assign(length, 'd');
    task.Notes1.assign(length - 1800, 'n');
    task.ReservedText4.assign(4 * (length - 1850), 'r');
    // Every tenth length also gets a long group code, from 462 characters at 1850 to 517 at 2070;
    // the other turns keep the short "G7".
    if (length % 10 == 0) task.GroupCode.assign(length / 4, 'g');
    const CTask read = LoadTask(StoreTask(task));
    EXPECT_TRUE(read.Equals(task));
    EXPECT_EQ(read.Description, task.Description);
    EXPECT_EQ(read.IndividualStyleValue, task.IndividualStyleValue);
    EXPECT_EQ(read.Bookmark, task.Bookmark);
    EXPECT_EQ(read.GroupCode, task.GroupCode);
    EXPECT_EQ(read.IndividualStyleValue3, task.IndividualStyleValue3);
  }
}

// Each user-field value goes into the record as the archive writes its
// parts one by one: the GUID, the value text, the type and an empty text,
// after their count. Empty, short, non-ASCII and long values, with the
// gathered block filling at every point of them, keep those bytes and read
// back.
TEST_F(PlanTaskRecordFile, UserFieldValuesKeepTheArchiveFormWhereverTheBlockFills) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;  // GUID, value
  };
  const std::vector<Case> cases = {
      {"empty and short", {{"{GUID-1}", ""}, {"{GUID-2}", "7"}, {"{GUID-3}", "abcd"}, {"{GUID-4}", "12345.5"}}},
      {"non-ASCII", {{"{GUID-1}", "\xC3\xA9t\xC3\xA9"}, {"{GUID-2}", "plain"}, {"{G\xC3\x9CID-3}", "x\xE2\x82\xAC"}}},
      {"long", {{"{GUID-1}", std::string(300, 'v')}, {"{GUID-2}", std::string(2100, 'w')}, {"{GUID-3}", "z"}}},
      {"longer than the block", {{"{GUID-1}", "a"}, {"{GUID-2}", std::string(5000, 'b')}, {"{GUID-3}", "c\xC3\xA9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs through 61 description lengths for each case, so the values start at a different place
    // in the block each time.
    for (std::size_t length = 1880; length <= 2060; length += 3) {
      SCOPED_TRACE(length);
      CTask task = MakeFullTask();
      task.Description.assign(length, 'd');
      task.UserFieldValues.clear();
      // Types count up from 1 within a task, so a type stored with the wrong value is noticed.
      int type = 1;
      for (const auto& [guid, value] : c.values)
        task.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(guid, type++, value));
      // Builds the expected bytes with plain archive calls. It walks the task's own list and not
      // the case table, so the values stand in the order in which the task holds them.
      CArchive expected = CArchive::ForStoring();
      expected.WriteInt32(static_cast<std::int32_t>(task.UserFieldValues.size()));
      for (const CTaskFieldAssigned& value : task.UserFieldValues) {
        expected.WriteString(value.Guid);
        expected.WriteString(value.Value);
        expected.WriteInt32(value.Type);
        expected.WriteString("");
      }
      const std::string bytes = StoreTask(task);
      // Count and values are looked for as one unbroken run, so a stray or missing byte between
      // two values fails too.
      EXPECT_NE(bytes.find(expected.GetBuffer()), std::string::npos);
      const CTask read = LoadTask(bytes);
      ASSERT_EQ(read.UserFieldValues.size(), task.UserFieldValues.size());
      for (const CTaskFieldAssigned& value : task.UserFieldValues) {
        const CTaskFieldAssigned* got = read.FindUserFieldValue(value.Guid);
        ASSERT_NE(got, nullptr) << value.Guid;
        EXPECT_EQ(got->Value, value.Value);
        EXPECT_EQ(got->Type, value.Type);
      }
      EXPECT_EQ(read.GroupCode, task.GroupCode) << "the record goes on after the values";
    }
  }
}

// Items read where they stand give what splitting the text into tokens
// first gave.
TEST(PlanTaskShapeStyle, ReadAsTheSplitTextReads) {
  // Includes empty items, a space before a number, items that are not numbers, one too large for
  // an int and more items than a style has places.
  const std::vector<std::string> texts = {"",        "|",          "1|2|",          "|||4",
                                          " 3|x|-4", "7|\xC3\xA9|5", "99999999999|1",
                                          "1|2|3|4|5|6|7|8|9|10|11|12|13"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ShapeStyle expected;
    // -7 marks places the text does not set. For "1|2|" the result is 1 and 2, with -7 in the nine
    // places after them; both ways of reading must leave those alone.
    expected.Values.fill(-7);
    ShapeStyle read = expected;
    StringArray items;
    SplitTokens(items, text, U'|');
    // Stops at the shorter of the two lists: a style has eleven values, so the 12 and 13 of the
    // last text are dropped.
    for (std::size_t i = 0; i < items.size() && i < expected.Values.size(); ++i) {
      if (!items[i].empty()) expected.Values[i] = ParseIntPrefix(items[i]);
    }
    ShapeStyleFromText(text, read);
    EXPECT_EQ(read, expected);
  }
}

TEST(PlanTaskShapeStyle, TextFormAndPartialTexts) {
  ShapeStyle style;
  style.Values = {1, -2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(ShapeStyleToText(style), "1|-2|3|4|5|6|7|8|9|10|11");
  ShapeStyle read;
  ShapeStyleFromText(ShapeStyleToText(style), read);
  EXPECT_EQ(read, style);

  ShapeStyle partial;
  // An empty item keeps what its place held, here the -1 of a new style, and so do places beyond
  // the end of the text. "5||7" therefore gives 5, -1, 7, -1.
  ShapeStyleFromText("5||7", partial);
  EXPECT_EQ(partial.Values[0], 5);
  EXPECT_EQ(partial.Values[1], -1);
  EXPECT_EQ(partial.Values[2], 7);
  EXPECT_EQ(partial.Values[3], -1);
}

}  // namespace

}  // namespace quel
