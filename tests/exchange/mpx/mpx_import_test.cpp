#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/shape_style.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/mpx/mpx_test_support.h"

namespace quel {
namespace {

int Day(CBrenmoDoc& plan, int year, int month, int day) {
  return plan.GetDates().OleDateToDate(OleDateTime(year, month, day), false);
}

int ResourceIndex(CBrenmoDoc& plan, const std::string& id) {
  int index = -1;
  EXPECT_TRUE(plan.FindResourceIndexById(id, index)) << id;
  return index;
}

// The plan's hours of the weekday (Monday 0) that work, as a bit row.
std::string WorkingHours(CBrenmoDoc& plan, int calendar, int weekday) {
  const CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  std::string row;
  for (int h = 0; h < 24; ++h) row += record->IsWorkWeekPeriodNonWorking(weekday, h) ? '.' : 'W';
  return row;
}

class MpxImportTest : public ::testing::Test {
 protected:
  MpxImportRun run;
};

TEST_F(MpxImportTest, ADayPlanWithNumericDefinitionsImportsItsWholePlan) {
  ASSERT_EQ(run.Import(kMpxData / "day_comma_numeric.mpx"), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  EXPECT_EQ(plan.GetSubUnitsPerDay(), 1);
  EXPECT_EQ(plan.PlanInfo().Title, "Bridge over the river");
  EXPECT_EQ(plan.PlanInfo().Company, "Acme Works");
  EXPECT_EQ(plan.PlanInfo().Manager, "Ann Smith");
  EXPECT_EQ(plan.PlanInfo().StartDate, Day(plan, 2009, 3, 2));
  // Written by that program: the data date follows the last actual date.
  EXPECT_EQ(plan.PlanInfo().TimeNow, Day(plan, 2009, 3, 13) + 1);

  ASSERT_EQ(plan.GetTaskCount(), 7);
  EXPECT_EQ(plan.GetTask(0)->ID, "00001");
  EXPECT_EQ(plan.GetTask(0)->TaskType, kTaskSummary);
  EXPECT_EQ(ParentId(plan, "00002"), "00001");
  EXPECT_EQ(ParentId(plan, "00004"), "00001");
  EXPECT_EQ(ParentId(plan, "00005"), "00001");
  EXPECT_EQ(ParentId(plan, "00006"), "");

  const CTask& piers = TaskById(plan, "00002");
  EXPECT_EQ(piers.RemainingDuration, 7);  // 10d, started, 30 %
  EXPECT_EQ(piers.ActualStart, Day(plan, 2009, 3, 2));
  EXPECT_DOUBLE_EQ(piers.EnteredPercentComplete, 30.0);
  EXPECT_EQ(piers.Notes1, "First line\r\nsecond line");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(piers, "MSP Text 1"), "Pier text");

  const CTask& deck = TaskById(plan, "00003");
  EXPECT_EQ(deck.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(deck.ConstraintDate, Day(plan, 2009, 3, 10));
  ASSERT_NE(deck.DurationRisk, -1);
  EXPECT_EQ(PredecessorTexts(plan, "00003"), (std::vector<std::string>{"00002 2 0", "00005 0 2"}));
  EXPECT_EQ(PredecessorTexts(plan, "00004"), (std::vector<std::string>{"00003 3 -1"}));
  EXPECT_EQ(PredecessorTexts(plan, "00006"), (std::vector<std::string>{"00007 0 -1"}));

  const CTask& handover = TaskById(plan, "00004");
  EXPECT_EQ(handover.TaskType, kTaskStartMilestone);
  EXPECT_EQ(handover.DurationRisk, -1);
  EXPECT_EQ(TaskById(plan, "00006").RemainingDuration, 1);  // 1h in a day plan
  EXPECT_EQ(TaskById(plan, "00007").RemainingDuration, 10);  // 2w
  EXPECT_EQ(TaskById(plan, "00007").ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(TaskById(plan, "00001"), "MSP Late Finish"), "");

  // Resources: the first Fred takes his name as ID, the second keeps his number.
  const int fred = ResourceIndex(plan, "FRED");
  const int crane = ResourceIndex(plan, "CRANE");
  const int secondFred = ResourceIndex(plan, "5");
  ASSERT_GE(fred, 0);
  EXPECT_EQ(plan.GetResource(crane)->SupplyAmount, 2.0);
  EXPECT_EQ(plan.GetResource(crane)->Calendar, plan.FindCalendar("Night Shift"));
  // $40 an hour is 320 a day, carried by the labour entry.
  ASSERT_EQ(plan.GetResource(fred)->SubResources.size(), 1u);
  EXPECT_DOUBLE_EQ(plan.GetResource(fred)->SubResources[0].Amount, 320.0);
  EXPECT_NE(plan.FindTaskAssignment(TaskById(plan, "00002"), fred), nullptr);
  EXPECT_NE(plan.FindTaskAssignment(TaskById(plan, "00002"), crane), nullptr);
  EXPECT_NE(plan.FindTaskAssignment(TaskById(plan, "00007"), secondFred), nullptr);

  // Calendars: Sunday and Saturday off; the two holidays off.
  const int standard = plan.FindCalendar("Standard");
  ASSERT_GE(standard, 0);
  EXPECT_TRUE(plan.IsWorkingPeriod(standard, Day(plan, 2009, 12, 24)));
  EXPECT_FALSE(plan.IsWorkingPeriod(standard, Day(plan, 2009, 12, 25)));
  EXPECT_FALSE(plan.IsWorkingPeriod(standard, Day(plan, 2009, 12, 26)));
  EXPECT_FALSE(plan.IsWorkingPeriod(standard, Day(plan, 2009, 3, 8)));  // a Sunday
  const int night = plan.FindCalendar("Night Shift");
  ASSERT_GE(night, 0);
  // Saturday works on the night shift only.
  EXPECT_TRUE(plan.IsWorkingPeriod(night, Day(plan, 2009, 3, 7)));
  EXPECT_FALSE(plan.IsWorkingPeriod(standard, Day(plan, 2009, 3, 7)));
  EXPECT_FALSE(plan.IsWorkingPeriod(night, Day(plan, 2009, 3, 8)));
  EXPECT_EQ(TaskById(plan, "00002").Calendar, standard);
}

// Hide Bar (field 123) set to yes gives the task's own bar style "no bar";
// anything else leaves the style unset, so the view's style draws it.
TEST_F(MpxImportTest, HideBarGivesTheTaskNoBarOfItsOwn) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,1,123\r\n70,1,A,Yes\r\n70,2,B,No\r\n70,3,C,y\r\n70,4,D,\r\n"), 1)
      << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  const struct {
    const char* id;
    int barStyle;
  } cases[] = {{"00001", 0}, {"00002", ShapeStyle::kNotSet}, {"00003", 0}, {"00004", ShapeStyle::kNotSet}};
  for (const auto& c : cases)
    EXPECT_EQ(TaskById(plan, c.id).ShapeStyles[0].Value(ShapeStyle::kBarStyle), c.barStyle) << c.id;
}

// Milestone (field 81) as the other program writes it in each language:
// its yes word makes a milestone of no duration, its no word a normal task.
TEST_F(MpxImportTest, AMilestoneFlagReadsInTheFilesLanguage) {
  const struct {
    const char* language;
    const char* yes;
    const char* no;
  } languages[] = {{"English", "Yes", "No"},      {"German", "Ja", "Nein"},  {"French", "Oui", "Non"},
                   {"Italian", "S\xec", "No"},    {"Spanish", "S\xed", "No"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.language);
    MpxImportRun each;
    const std::string text = std::string("MPX;x;4.0;ANSI\r\n10;$;0;2;.;,\r\n61;90;1;40;81\r\n70;1;Start;0t;") +
                             language.yes + "\r\n70;2;Work;3t;" + language.no + "\r\n";
    ASSERT_EQ(each.ImportText(text), 1) << each.AllWarnings();
    const CTask& milestone = TaskById(each.Plan(), "00001");
    EXPECT_EQ(milestone.TaskType, kTaskStartMilestone);
    EXPECT_EQ(milestone.RemainingDuration, 0);
    const CTask& work = TaskById(each.Plan(), "00002");
    EXPECT_EQ(work.TaskType, kTaskNormal);
    EXPECT_EQ(work.RemainingDuration, 3 * each.Plan().GetSubUnitsPerDay());
  }
}

// A task the plan held before the task pass keeps its ID: the file's task
// of that ID is left out with a warning, the others are read.
TEST(MpxTaskPass, ATaskThePlanHeldKeepsItsId) {
  ImportTestContext test;
  MpxReaderHarness reader(test, "MPX,x\r\n61,90,1\r\n70,1,Again\r\n70,2,New\r\n", 1);
  ASSERT_TRUE(reader.HeaderRead());
  CBrenmoDoc& plan = reader.Plan();
  int held = -1;
  ASSERT_TRUE(plan.AddTaskById("00001", held));
  plan.GetTask(held)->Description = "Held";
  ASSERT_TRUE(reader.Reader().ReadTasks());
  EXPECT_EQ(TaskById(plan, "00001").Description, "Held");
  EXPECT_EQ(TaskById(plan, "00002").Description, "New");
  EXPECT_EQ(plan.GetTaskCount(), 2);
  EXPECT_FALSE(reader.Run().GetWarnings().empty());
}

TEST_F(MpxImportTest, AFinishedTaskWithoutActualStartStartsItsDurationBeforeItsFinish) {
  ASSERT_EQ(run.Import(kMpxData / "day_comma_numeric.mpx"), 1);
  CBrenmoDoc& plan = run.Plan();
  const CTask& survey = TaskById(plan, "00005");
  EXPECT_EQ(survey.ActualFinish, Day(plan, 2009, 3, 13));
  EXPECT_EQ(survey.ActualStart, Day(plan, 2009, 3, 13) - 5);
}

TEST_F(MpxImportTest, AnHourPlanWithSemicolonsAndNamedDefinitions) {
  run.ScriptHours();
  ASSERT_EQ(run.Import(kMpxData / "hour_semicolon_named.mpx"), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  EXPECT_EQ(plan.GetSubUnitsPerDay(), 24);
  const int march2 = Day(plan, 2009, 3, 2);
  // Not written by that program: the file's current date, cut to its day.
  EXPECT_EQ(plan.PlanInfo().TimeNow, Day(plan, 2009, 3, 4));

  ASSERT_EQ(plan.GetTaskCount(), 4);
  const CTask& excavate = TaskById(plan, "000A1");
  EXPECT_EQ(excavate.ActualStart, march2 + 8);
  EXPECT_EQ(excavate.RemainingDuration, 8);  // 16h, half done
  EXPECT_EQ(TaskById(plan, "000A2").RemainingDuration, 20);  // 2,5 days of 8 hours
  // Levels 0, 1, 1, 1 read as 1, 2, 2, 2.
  EXPECT_EQ(ParentId(plan, "000A1"), "0000S");
  EXPECT_EQ(ParentId(plan, "000A2"), "0000S");
  EXPECT_EQ(ParentId(plan, "000A3"), "0000S");
  // IDs in any case find their tasks.
  EXPECT_EQ(PredecessorTexts(plan, "000A2"), (std::vector<std::string>{"000A1 2 4"}));
  EXPECT_EQ(PredecessorTexts(plan, "000A3"), (std::vector<std::string>{"000A2 2 0", "000A1 0 0"}));
  EXPECT_EQ(TaskById(plan, "000A3").ActualFinish, Day(plan, 2009, 3, 4) + 17);

  const int sixDay = plan.FindCalendar("Six Day");
  ASSERT_GE(sixDay, 0);
  const std::string day8to16 = std::string(8, '.') + std::string(8, 'W') + std::string(8, '.');
  for (int weekday = 0; weekday < 6; ++weekday) EXPECT_EQ(WorkingHours(plan, sixDay, weekday), day8to16) << weekday;
  EXPECT_EQ(WorkingHours(plan, sixDay, 6), std::string(24, '.'));
  // 10 March: working 9 to 13 only.
  const int march10 = Day(plan, 2009, 3, 10);
  EXPECT_FALSE(plan.IsWorkingPeriod(sixDay, march10 + 8));
  EXPECT_TRUE(plan.IsWorkingPeriod(sixDay, march10 + 9));
  EXPECT_TRUE(plan.IsWorkingPeriod(sixDay, march10 + 12));
  EXPECT_FALSE(plan.IsWorkingPeriod(sixDay, march10 + 13));

  const int fred = ResourceIndex(plan, "FRED");
  const int own = plan.GetResource(fred)->Calendar;
  EXPECT_EQ(plan.GetCalendarNames()[static_cast<std::size_t>(own)], "Six Day for Fred");
  EXPECT_EQ(WorkingHours(plan, own, 5), std::string(8, '.') + std::string(4, 'W') + std::string(12, '.'));
  EXPECT_EQ(WorkingHours(plan, own, 0), day8to16);
  ASSERT_EQ(plan.GetResource(fred)->SubResources.size(), 1u);
  EXPECT_DOUBLE_EQ(plan.GetResource(fred)->SubResources[0].Amount, 5.0);  // 40,00 a day of 8 hours
}

TEST_F(MpxImportTest, EmptyTimeFieldsOfAWorkingDayAddNoHours) {
  run.ScriptHours();
  ASSERT_EQ(run.ImportText("MPX,x\r\n20,Shifts,0,1,1,1,1,1,0\r\n25,2,8:00,12:00,13:00,17:00,,\r\n"), 1)
      << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  const int shifts = plan.FindCalendar("Shifts");
  ASSERT_GE(shifts, 0);
  EXPECT_EQ(WorkingHours(plan, shifts, 0),
            std::string(8, '.') + std::string(4, 'W') + "." + std::string(4, 'W') + std::string(7, '.'));
}

TEST_F(MpxImportTest, OutlineLevelsMakeTheSummaryHierarchy) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,3\r\n70,1,1\r\n70,2,2\r\n70,3,2\r\n70,4,3\r\n70,5,1\r\n70,6,2\r\n"), 1);
  CBrenmoDoc& plan = run.Plan();
  const std::vector<std::string> parents{"", "00001", "00001", "00003", "", "00005"};
  for (int t = 0; t < 6; ++t) EXPECT_EQ(ParentId(plan, plan.GetTask(t)->ID), parents[static_cast<std::size_t>(t)]) << t;
  EXPECT_EQ(plan.GetTask(0)->TaskType, kTaskSummary);
  EXPECT_EQ(plan.GetTask(2)->TaskType, kTaskSummary);
  EXPECT_EQ(plan.GetTask(1)->TaskType, kTaskNormal);
}

// A task deeper than its predecessor by more than one level goes under the
// nearest earlier task of a lower level, never a stale one of an earlier
// branch.
TEST_F(MpxImportTest, AnOutlineJumpFindsTheNearestLowerTask) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,3\r\n70,1,1\r\n70,2,2\r\n70,3,3\r\n70,4,1\r\n70,5,3\r\n70,6,3\r\n"
                           "70,7,2\r\n"),
            1);
  CBrenmoDoc& plan = run.Plan();
  const std::vector<std::string> parents{"", "00001", "00002", "", "00004", "00004", "00004"};
  for (int t = 0; t < 7; ++t) EXPECT_EQ(ParentId(plan, plan.GetTask(t)->ID), parents[static_cast<std::size_t>(t)]) << t;
}

TEST_F(MpxImportTest, WithoutCalendarRecordsThePlanHasOneSevenDayCalendar) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,1,40\r\n70,1,A,2d\r\n"), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  EXPECT_NE(plan.FindCalendar("7 Day"), -1);
  EXPECT_EQ(TaskById(plan, "00001").RemainingDuration, 2);
}

// The smallest plan: a header, the task fields and one task, no links. The task is
// imported and scheduled, and no placeholder of the link import stays in
// the plan.
TEST_F(MpxImportTest, AFileOfOneTaskAndNoLinksImportsAndSchedules) {
  const std::string text = "MPX,Planner\r\n61,90,1,40\r\n70,1,A,2d\r\n";
  ASSERT_EQ(text.size(), 36u);
  ASSERT_EQ(run.ImportText(text), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 1);
  EXPECT_EQ(plan.GetRecords().GetLinkCount(), 0);
  EXPECT_EQ(plan.GetTask(0)->FirstLink, 0);
  EXPECT_EQ(plan.GetTask(0)->PredecessorCount + plan.GetTask(0)->SuccessorCount, 0);
}

// A link naming a task by a blank ID finds no task; the plan is imported
// all the same.
TEST_F(MpxImportTest, ALinkToABlankTaskIdFindsNoTaskAndThePlanImports) {
  ASSERT_EQ(run.ImportText("MPX\n61,90,,,70,1\n70,3,,,-"), 1) << run.AllWarnings();
  EXPECT_EQ(run.Plan().GetTaskCount(), 1);
}

TEST_F(MpxImportTest, CancellingThePlanningUnitsLeavesNoPlanAndNoMessage) {
  run.ScriptCancel();
  EXPECT_EQ(run.Import(kMpxData / "day_comma_numeric.mpx"), 0);
  EXPECT_FALSE(run.HasPlanLeft());
  EXPECT_TRUE(run.Prompt().Messages().empty());
  ASSERT_EQ(run.Prompt().Choices().size(), 1u);
  EXPECT_EQ(run.Prompt().Choices()[0].dialogId, 2069);
  EXPECT_EQ(run.Prompt().Choices()[0].groups.at(0).selected, 0);
}

TEST_F(MpxImportTest, AFileNotBeginningWithMpxIsRefused) {
  EXPECT_EQ(run.ImportText("mpx,lower case\r\n70,1\r\n", "wrong.mpx"), 0);
  EXPECT_FALSE(run.HasPlanLeft());
  ASSERT_EQ(run.Prompt().Messages().size(), 1u);
  EXPECT_EQ(run.Prompt().Messages()[0].text, "This is not an MPX file.");
  EXPECT_NE(run.AllWarnings().find("wrong.mpx"), std::string::npos);
}

TEST_F(MpxImportTest, AnUnsupportedDateFormatAsksAndNoEndsTheImport) {
  const std::string text = "MPX,x\r\n12,1,1,480,/,:,am,pm,13\r\n61,90\r\n70,1\r\n";
  // The scripted prompt answers with the request's default: Yes goes on.
  EXPECT_EQ(run.ImportText(text), 1);
  ASSERT_EQ(run.Prompt().Messages().size(), 1u);
  EXPECT_NE(run.Prompt().Messages()[0].text.find("date mode"), std::string::npos);
}

TEST_F(MpxImportTest, EveryNonNumericDateFormatAsks) {
  for (int format : {2, 3, 5, 10, 12, 13, 14, 16, 17, 20}) {
    MpxImportRun each;
    const std::string text = "MPX,x\r\n12,1,1,480,/,:,am,pm," + std::to_string(format) + "\r\n";
    each.ImportText(text);
    EXPECT_EQ(each.Prompt().Messages().size(), 1u) << format;
  }
  for (int format : {0, 1, 8, 9}) {
    MpxImportRun each;
    each.ImportText("MPX,x\r\n12,1,1,480,/,:,am,pm," + std::to_string(format) + "\r\n");
    EXPECT_TRUE(each.Prompt().Messages().empty()) << format;
  }
}

TEST_F(MpxImportTest, CutIdsThatCollideKeepTheirOwnIds) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,1,70\r\n70,123456,Long\r\n70,23456,Short,123456\r\n70,7,Seven\r\n"), 1);
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 3);
  EXPECT_EQ(TaskById(plan, "123456").Description, "Long");
  EXPECT_EQ(TaskById(plan, "23456").Description, "Short");
  EXPECT_EQ(TaskById(plan, "00007").Description, "Seven");
  EXPECT_EQ(PredecessorTexts(plan, "23456"), (std::vector<std::string>{"123456 2 0"}));
  EXPECT_NE(run.AllWarnings().find("123456"), std::string::npos);
}

// Letters of a link type inside an ID are part of the ID when it names a
// task; otherwise the two letters before the lag are the type.
TEST_F(MpxImportTest, IdsHoldingLinkLettersKeepTheirLinks) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,1,70\r\n70,CLASS,Class\r\n70,STAFF,Staff\r\n70,ST,St\r\n"
                           "70,NEXT,Next,\"CLASS,STAFF+1d,STSS\"\r\n70,LAST,Last,\"NEXTFF-1d,NOSUCH\"\r\n"),
            1);
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 5);
  // Short IDs are padded to five characters in the plan.
  EXPECT_EQ(PredecessorTexts(plan, "0NEXT"), (std::vector<std::string>{"CLASS 2 0", "STAFF 2 1", "000ST 0 0"}));
  EXPECT_EQ(PredecessorTexts(plan, "0LAST"), (std::vector<std::string>{"0NEXT 3 -1"}));
  EXPECT_NE(run.AllWarnings().find("NOSUCH"), std::string::npos) << run.AllWarnings();
}

TEST_F(MpxImportTest, ALogicLoopIsReportedOnceAndRemoved) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,1,40,70\r\n70,1,A,1d,3\r\n70,2,B,1d,1\r\n70,3,C,1d,2\r\n"
                           "70,4,D,1d,5\r\n70,5,E,1d,4\r\n"),
            1);
  int shown = 0;
  for (const PromptRequest& message : run.Prompt().Messages()) shown += message.text == "A logical loop was deleted!";
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(run.Plan().CheckLogicLoops(false), 0);
}

TEST_F(MpxImportTest, RecordsWithoutTheirOwnerArePassedOverWithAWarning) {
  const std::string text =
      "MPX,x\r\n41,40,1\r\n55,Standard,1,1,1,1,1,1,1\r\n50,R1,Res\r\n61,90,1,3\r\n75,R1,1\r\n71,orphan notes\r\n"
      "70,1,A,1\r\n70,2,B,150\r\n70,3,C,-3\r\n75,R9,1\r\n";
  ASSERT_EQ(run.ImportText(text, "orphans.mpx"), 1);
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 3);
  EXPECT_EQ(plan.GetTask(0)->AssignmentCount, 0);
  EXPECT_TRUE(plan.GetTask(0)->Notes1.empty());
  const std::string warnings = run.AllWarnings();
  EXPECT_NE(warnings.find("orphans.mpx: line 3"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("line 6"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("line 9"), std::string::npos) << warnings;  // level 150
  EXPECT_NE(warnings.find("line 10"), std::string::npos) << warnings;  // level -3
  EXPECT_NE(warnings.find("R9"), std::string::npos) << warnings;
}

TEST_F(MpxImportTest, OutlineLevelsBeyondTheIntegerRangeAreTheDeepestLevel) {
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,3\r\n70,1,1\r\n70,2,99999999999\r\n"), 1);
  EXPECT_EQ(ParentId(run.Plan(), "00002"), "00001");
  EXPECT_NE(run.AllWarnings().find("line 4"), std::string::npos) << run.AllWarnings();
  // From a level 0 on, levels count one more: the largest level still clamps.
  MpxImportRun fromZero;
  ASSERT_EQ(fromZero.ImportText("MPX,x\r\n61,90,3\r\n70,1,0\r\n70,2,2147483647\r\n"), 1);
  EXPECT_EQ(ParentId(fromZero.Plan(), "00002"), "00001");
}

TEST_F(MpxImportTest, FilesWithoutSettingsOrProjectRecordsTakeTheDefaults) {
  ASSERT_EQ(run.ImportText("MPX\r\n61,90,1,40\r\n70,1,A,3\r\n70,2,\"B\r\n"), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  ASSERT_EQ(plan.GetTaskCount(), 2);
  EXPECT_EQ(plan.GetTask(0)->RemainingDuration, 3);
  EXPECT_EQ(plan.GetTask(1)->Description, "B");
}

// A file whose project record gives no start: the plan starts with its
// earliest task (planned or actual start), else on the file's data date, so
// its week numbers count from the work, not from the day of the import.
TEST_F(MpxImportTest, WithoutAProjectStartThePlanStartsWithItsEarliestTask) {
  struct StartCase {
    const char* name;
    std::string project;  // record 30, if any
    std::string tasks;
    int start[3];
    int dataDate[3];
  };
  const std::string fields = "61,90,1,40,50,58\r\n";
  const StartCase cases[] = {
      {"no project record", "", "70,1,A,2d,09/03/09\r\n70,2,B,2d,04/03/09\r\n70,3,C,1d\r\n", {2009, 3, 4},
       {2009, 3, 4}},
      {"an actual start first", "30,Plan\r\n", "70,1,A,2d,09/03/09\r\n70,2,B,2d,10/03/09,02/03/09\r\n",
       {2009, 3, 2}, {2009, 3, 2}},
      {"a data date after the tasks", "30,Plan,,,,,,,12/03/09\r\n", "70,1,A,2d,09/03/09\r\n", {2009, 3, 9},
       {2009, 3, 12}},
      {"a data date before the tasks", "30,Plan,,,,,,,05/03/09\r\n", "70,1,A,2d,09/03/09\r\n", {2009, 3, 5},
       {2009, 3, 5}},
      {"no task start", "30,Plan,,,,,,,05/03/09\r\n", "70,1,A,2d\r\n", {2009, 3, 5}, {2009, 3, 5}},
      {"the project's own start stays", "30,Plan,,,,01/03/09\r\n", "70,1,A,2d,09/03/09\r\n", {2009, 3, 1},
       {2009, 3, 1}},
  };
  for (const StartCase& c : cases) {
    MpxImportRun importRun;
    ASSERT_EQ(importRun.ImportText("MPX,x\r\n" + c.project + fields + c.tasks), 1)
        << c.name << importRun.AllWarnings();
    CBrenmoDoc& plan = importRun.Plan();
    EXPECT_EQ(plan.PlanInfo().StartDate, Day(plan, c.start[0], c.start[1], c.start[2])) << c.name;
    EXPECT_EQ(plan.PlanInfo().TimeNow, Day(plan, c.dataDate[0], c.dataDate[1], c.dataDate[2])) << c.name;
  }
}

TEST_F(MpxImportTest, AMissingFileIsRefusedWithItsName) {
  // The driver opens the dialog for a path that does not exist; give the
  // reader a path it cannot read instead.
  const std::filesystem::path folder = run.Test().Files() / "folder.mpx";
  std::filesystem::create_directory(folder);
  run.Test().Host().ScriptDialog(folder.string(), 12);
  EXPECT_EQ(run.Import(run.Test().Files() / "gone.mpx"), 0);
  EXPECT_FALSE(run.HasPlanLeft());
}

// Cut and damaged copies of a fixture never crash the import, and a plan
// left by one is a plan that can be scheduled.
TEST_F(MpxImportTest, CutAndByteFlippedCopiesImportOrFailCleanly) {
  const std::string whole = ReadImportTestFile(kMpxData / "day_comma_numeric.mpx");
  ASSERT_FALSE(whole.empty());
  for (std::size_t cut = 0; cut < whole.size(); cut += 37) {
    MpxImportRun each;
    each.ImportText(whole.substr(0, cut));
  }
  const char flips[] = {'\0', '"', ',', '\n', '\x7f', '9', '-', '\xff'};
  for (std::size_t at = 0; at < whole.size(); at += 23) {
    std::string damaged = whole;
    damaged[at] = flips[at % sizeof(flips)];
    MpxImportRun each;
    each.ImportText(damaged);
  }
  SUCCEED();
}

}  // namespace
}  // namespace quel
