// Writing the type, the calendar and the parent of a task, and the type
// letters of the remaining duration.
#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

using TaskTypeWriter = TaskFieldWriterTest;

// One text written to the type field and the type the task must have afterwards.
struct TypeCase {
  const char* text;
  int expected;
};

// Letter case does not matter, and the order of matching decides short texts: "M" gives a start
// milestone, and only "MO" reaches Monitor. "Milestone" alone matches neither milestone kind.
// Unmatched texts still return 0. As each task starts out normal, the kTaskNormal rows show the
// type it ends with, not whether the write stored one.
TEST_F(TaskTypeWriter, TypeTextsAreMatchedAsPrefixesInOrder) {
  // Must come before the first write, because the "MO" row makes a monitor task, which an analysis
  // would report.
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  constexpr TypeCase kCases[] = {
      {"M", kTaskStartMilestone}, {"MO", kTaskMonitor},        {"s", kTaskStartMilestone},
      {"F", kTaskFinishMilestone}, {"finish", kTaskFinishMilestone}, {"h", kTaskHammock},
      {"Hammock", kTaskHammock},   {"N", kTaskNormal},          {"SUMMARY", kTaskNormal},
      {"Milestone", kTaskNormal},  {"xyz", kTaskNormal},        {"Normally", kTaskNormal},
  };
  int n = 0;
  for (const TypeCase& c : kCases) {
    const int a = Add("T" + std::to_string(++n));
    EXPECT_EQ(Write(a, task_field::kTaskType, c.text), 0) << c.text;
    EXPECT_EQ(Task(a).TaskType, c.expected) << c.text;
  }
}

// The refusal shows only in the result 1: no prompt although messages are on, and no last error.
// The refusal of a summary, tested next, does leave an error text.
TEST_F(TaskTypeWriter, EmptyTextIsRefusedSilently) {
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kTaskType, "", true), 1);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(LastError(), "");
}

TEST_F(TaskTypeWriter, SummaryRefusesEveryTypeText) {
  const int s = Add("S1", 0, kTaskSummary);
  for (const char* text : {"Normal", "Summary", "x"}) {
    // Cleared for each text, so that an error left by the previous round cannot satisfy the check
    // below. Even "Summary", the type the task already has, is refused.
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(s, task_field::kTaskType, text), 1) << text;
    EXPECT_EQ(LastError(), LoadResString(kStrSummaryMustBeDemoted)) << text;
    EXPECT_EQ(Task(s).TaskType, kTaskSummary);
  }
}

// Becoming a milestone takes the remaining duration from 4 to 0. On the way back to Normal only
// the type is checked, not the duration.
TEST_F(TaskTypeWriter, MilestonesConvertBetweenTheirKindsAndBack) {
  const int a = Add("A1", 4);
  EXPECT_EQ(Write(a, task_field::kTaskType, "Start Milestone"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskStartMilestone);
  EXPECT_EQ(Task(a).RemainingDuration, 0);
  EXPECT_EQ(Write(a, task_field::kTaskType, "Finish Milestone"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskFinishMilestone);
  EXPECT_EQ(Write(a, task_field::kTaskType, "Normal"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskNormal);
}

TEST_F(TaskTypeWriter, MonitorTasksEnterAndLeaveTheMonitorTable) {
  const int a = Add("A1");
  // Held by reference, so each count below reads the document's present table: 1 after the first
  // write, still 1 after the repeated one, since a monitor task is not entered twice, and 0 once
  // the task becomes a hammock.
  const PlanMonitors& monitors = document->GetMonitors();
  // (The analysis reports a monitor task off the calendar range; these
  // checks are about the type alone.)
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  EXPECT_EQ(Write(a, task_field::kTaskType, "Monitor"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskMonitor);
  EXPECT_EQ(monitors.GetMonitorCount(), 1);
  // Monitor again and Summary change nothing.
  EXPECT_EQ(Write(a, task_field::kTaskType, "mo"), 0);
  EXPECT_EQ(monitors.GetMonitorCount(), 1);
  EXPECT_EQ(Write(a, task_field::kTaskType, "Hammock"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskHammock);
  EXPECT_EQ(monitors.GetMonitorCount(), 0);
}

// A hammock linked both ways with a task closes a loop once it is an
// ordinary task.
class HammockLoop : public TaskFieldWriterTest {
 protected:
  // Builds the loop a to h (finish to start) and h to a (finish to finish), which the document
  // accepts while h is a hammock. The parent b gives h a hierarchy link as well, so the tests can
  // tell the links that may be dropped from the one that must stay.
  void SetUp() override {
    a = Add("A1");
    h = Add("H1", 0, kTaskHammock);
    b = Add("B1");
    ASSERT_TRUE(document->AddLink(a, h, 0, kLinkFinishToStart, false));
    ASSERT_TRUE(document->AddLink(h, a, 0, kLinkFinishToFinish, false));
    ASSERT_TRUE(document->AddParentChildLinks(b, h));
  }
  // A task's links lie in one run that starts at FirstLink and is as long as its predecessor and
  // successor counts together. Hierarchy links sit in the same run and are left out, so h counts 2
  // after SetUp although it also has a parent.
  int LogicLinks(int task) {
    int count = 0;
    const CTask& t = Task(task);
    for (int i = t.FirstLink; i < t.FirstLink + t.PredecessorCount + t.SuccessorCount; ++i)
      count += IsHierarchyLinkKind(document->GetLink(i)->Kind) ? 0 : 1;
    return count;
  }
  int a = -1;
  int h = -1;
  int b = -1;
};

TEST_F(HammockLoop, DeclinedQuestionKeepsLinksAndType) {
  // The answer has to be scripted before the write, because the question is asked during it. A No
  // makes the write return 1 and leaves the plan as it was.
  test.Prompt().Script(PromptResult::No);
  EXPECT_EQ(Write(h, task_field::kTaskType, "Normal", true), 1);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, LoadResString(kStrHammockLoopQuestion));
  EXPECT_EQ(Task(h).TaskType, kTaskHammock);
  EXPECT_EQ(LogicLinks(h), 2);
}

// With messages off nothing is asked and the write goes ahead. The links must vanish from both
// ends, so a is counted as well as h, while b remains the parent of h.
TEST_F(HammockLoop, WithoutMessagesTheLogicLinksGoAndTheHierarchyStays) {
  EXPECT_EQ(Write(h, task_field::kTaskType, "Normal"), 0);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(Task(h).TaskType, kTaskNormal);
  EXPECT_EQ(LogicLinks(h), 0);
  EXPECT_EQ(LogicLinks(a), 0);
  int parent = -1;
  EXPECT_TRUE(Task(h).GetParentIndex(parent));
  EXPECT_EQ(parent, b);
}

// A single link from c to g closes no loop, so no question comes even with messages on, and the
// link outlives the change of type.
TEST_F(HammockLoop, HammockWithoutALoopKeepsItsLinks) {
  const int c = Add("C1");
  const int g = Add("G1", 0, kTaskHammock);
  ASSERT_TRUE(document->AddLink(c, g, 0, kLinkStartToStart, false));
  EXPECT_EQ(Write(g, task_field::kTaskType, "Finish Milestone", true), 0);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(Task(g).TaskType, kTaskFinishMilestone);
  EXPECT_EQ(LogicLinks(g), 1);
}

TEST_F(TaskTypeWriter, RemainingDurationLettersWriteTheType) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "h"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskHammock);
  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "N"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskNormal);
  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "s"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskStartMilestone);
  // Writing the type the task already has is accepted too, here with the capital letter.
  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "S"), 0);
  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "f"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskFinishMilestone);
  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "m"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskMonitor);
}

// Only the single letters stand for types in this field: "h" makes a hammock, while "hammock" is
// read as a duration, refused, and leaves the task normal.
TEST_F(TaskTypeWriter, WholeTypeWordsAreDurationTexts) {
  const int a = Add("A1");
  // The duration rule, not the type, decides these.
  EXPECT_NE(Write(a, task_field::kRemainingDuration, "hammock"), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskNormal);
  // A scratch record is never made a monitor task.
  CTask scratch = Task(a);
  // Index -1 together with a record directs the write to the caller's copy instead of a task of
  // the plan. The "m" is accepted with 0 but leaves the type alone.
  EXPECT_EQ(document->SetTaskField(-1, task_field::kRemainingDuration, &scratch, "m", false), 0);
  EXPECT_EQ(scratch.TaskType, kTaskNormal);
}

struct CalendarCase {
  const char* text;
  const char* expected;  // calendar name, "" for no calendar, nullptr refused
};

// "St" begins both Standard and Std5 and must pick Std5, while "stan" can only mean Standard. A
// text longer than the name, such as "Standardised", matches nothing.
TEST_F(TaskTypeWriter, CalendarNamesMatchInPasses) {
  ASSERT_TRUE(document->AddCalendar("Std5"));
  constexpr CalendarCase kCases[] = {
      {"St", "Std5"},          {"Standard", "Standard"},     {"std5", "Std5"},   {"stan", "Standard"},
      {"<no calendar>", ""},   {"<No Calendar>", ""},        {"7 day", "7 Day"}, {"6", "6 Day"},
      {"Nope", nullptr},       {"Standardised", nullptr},
  };
  for (const CalendarCase& c : kCases) {
    const int a = Add("C" + std::string(c.text));
    // Starts from a calendar that is neither the seven-day one nor -1: index 1 if the seven-day
    // calendar is 0, otherwise index 0. A refused name that wrongly fell back to either of those
    // would then show as a change.
    Task(a).Calendar = document->GetSevenDayCalendar() == 0 ? 1 : 0;
    const int before = Task(a).Calendar;
    test.Context().m_strLastError.clear();
    const int result = Write(a, task_field::kCalendar, c.text, true);
    if (c.expected == nullptr) {
      EXPECT_EQ(result, 1) << c.text;
      EXPECT_EQ(Task(a).Calendar, before) << c.text;
      // An unknown calendar is refused without an error text, and the check after the loop shows
      // that no prompt came either.
      EXPECT_EQ(LastError(), "") << c.text;
      continue;
    }
    EXPECT_EQ(result, 0) << c.text;
    // An empty expected name stands for no calendar, stored as -1. Other names are looked up, so
    // the test does not depend on the order of the calendars.
    const int expected = *c.expected == 0 ? -1 : document->FindCalendar(c.expected);
    EXPECT_EQ(Task(a).Calendar, expected) << c.text;
  }
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

// S1 starts as an ordinary task and becomes a summary only because A1 is moved under it. When its
// last child leaves, it turns normal again.
TEST_F(TaskTypeWriter, ParentTaskMovesTheTaskAndAsksForHint4) {
  const int s = Add("S1");
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kParentTask, "S1"), 0);
  int parent = -1;
  EXPECT_TRUE(Task(a).GetParentIndex(parent));
  EXPECT_EQ(parent, s);
  EXPECT_EQ(Task(s).TaskType, kTaskSummary);
  EXPECT_EQ(view.Count(kHintTaskFieldValues), 1);

  // An unknown parent ID is refused and sends no hint, so the count stays at 1 until the next
  // successful write.
  EXPECT_EQ(Write(a, task_field::kParentTask, "XX"), 1);
  EXPECT_EQ(view.Count(kHintTaskFieldValues), 1);

  // The empty text detaches it; its parent has no children left.
  EXPECT_EQ(Write(a, task_field::kParentTask, ""), 0);
  EXPECT_FALSE(Task(a).GetParentIndex(parent));
  EXPECT_EQ(Task(s).TaskType, kTaskNormal);
  EXPECT_EQ(view.Count(kHintTaskFieldValues), 2);
}

}  // namespace

}  // namespace quel
