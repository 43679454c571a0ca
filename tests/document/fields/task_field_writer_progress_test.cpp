// Writing percent complete, actual and interim actual dates and the
// percent-complete method. The data date is 15/03/2024 (a Friday), as is
// today.
#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "platform/profile/profile.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

// The method texts have to match what the writer accepts letter for letter, spelling included;
// only case may differ, as the method test below shows.
constexpr const char* kEntered = "Entered (unlinked to any other task property)";
constexpr const char* kCalculated1 = "Calculated1 (remaining duration/original duration)";
constexpr const char* kCalculated2 = "Calculated2 (average of child remaing durations)";
constexpr const char* kCalculated4 = "Calculated4 (based on Data Date)";

class ProgressWriter : public TaskFieldWriterTest {
 protected:
  // Adds a task with the given original duration and percent-complete method and returns its
  // index. The task count in the name keeps names distinct when a test adds several tasks. The
  // fields are set directly, so none of the writer's checks run during setup.
  int NotStarted(int originalDays, int method) {
    const int a = Add("A" + std::to_string(document->GetTaskCount()), originalDays);
    Task(a).OriginalDuration = originalDays;
    Task(a).PercentCompleteDefinition = method;
    return a;
  }
};

struct PercentCase {
  const char* text;
  int remaining;
};

TEST_F(ProgressWriter, EnteredPercentSetsTheRemainingDurationByWholePercent) {
  document->Settings().options.EnteredPComUpdatesRDUR = true;
  // A fraction of a percent is dropped before the remaining days are worked out, and part of a day
  // left over counts as a whole one. 33.9 counts as 33, and 10 days less 3.3 leaves 6.7, expected
  // as 7. 99.99 counts as 99, and the 0.1 day left is expected as 1, so only 100 brings this task
  // to zero.
  constexpr PercentCase kCases[] = {{"50", 5}, {"33.9", 7}, {"0", 10}, {"100", 0}, {"99.99", 1}};
  for (const PercentCase& c : kCases) {
    const int a = NotStarted(10, 0);
    EXPECT_EQ(Write(a, task_field::kPercentComplete, c.text), 0) << c.text;
    EXPECT_EQ(Task(a).RemainingDuration, c.remaining) << c.text;
    // The entered percentage keeps its fraction; only the duration calculation works with whole
    // percents.
    EXPECT_DOUBLE_EQ(Task(a).EnteredPercentComplete, document->ParseNumber(c.text, true)) << c.text;
  }
  // With the option off the remaining duration stays.
  document->Settings().options.EnteredPComUpdatesRDUR = false;
  const int b = NotStarted(10, 0);
  EXPECT_EQ(Write(b, task_field::kPercentComplete, "50"), 0);
  EXPECT_EQ(Task(b).RemainingDuration, 10);
  EXPECT_DOUBLE_EQ(Task(b).PercentComplete, 50.0);
}

// Progress that changes a task's remaining duration moves the percentage
// lags measured on it, as an edit of the duration does: a start-to-start
// lag of 40% of the predecessor's 10 days starts at 4.
TEST_F(ProgressWriter, ProgressThatChangesTheRemainingDurationMovesPercentageLags) {
  // With automatic analysis off, the lags checked below change through the write alone.
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  document->Settings().options.EnteredPComUpdatesRDUR = true;
  struct ProgressLagCase {
    const char* name;
    int method;
    int field;
    const char* text;
    int remaining;
    int lag;
  };
  // The lag is 40% of the remaining duration in whole days: 5 days give 2, 3 days give 1.2 and so
  // 1, and 0 days give 0. The rows reach the new duration by three routes: the entered method, the
  // calculated method and an actual finish.
  const ProgressLagCase cases[] = {
      {"entered 50%", 0, 9, "50", 5, 2},
      {"calculated 70%", 1, 9, "70", 3, 1},
      {"actual finish", 1, 13, "13/03/2024", 0, 0},
  };
  for (const ProgressLagCase& row : cases) {
    SCOPED_TRACE(row.name);
    const int predecessor = NotStarted(10, row.method);
    const int successor = NotStarted(6, row.method);
    ASSERT_TRUE(document->AddLink(predecessor, successor, 0, kLinkStartToStart, false, kLagAsPercent, 40.0));
    const CTask& task = Task(predecessor);
    // A task's predecessor links come first from FirstLink on and its successor links follow, so
    // adding PredecessorCount gives the first successor link. The lag of 4 is asserted before the
    // write, so that the later check shows a real change.
    ASSERT_EQ(document->GetLink(task.FirstLink + task.PredecessorCount)->Lag, 4);
    EXPECT_EQ(Write(predecessor, row.field, row.text), 0);
    EXPECT_EQ(Task(predecessor).RemainingDuration, row.remaining);
    EXPECT_EQ(document->GetLink(task.FirstLink + task.PredecessorCount)->Lag, row.lag);
    const CTask& other = Task(successor);
    // The same link is looked up from the successor's side, where it is the first predecessor
    // link. Both ends must show the new lag.
    EXPECT_EQ(document->GetLink(other.FirstLink)->Lag, row.lag);
  }
}

TEST_F(ProgressWriter, PercentOutsideZeroToHundredIsRefused) {
  for (const char* text : {"100.5", "-0.1", "250"}) {
    const int a = NotStarted(10, 0);
    // Cleared for each row, so that a message left by the row before cannot satisfy the check.
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, task_field::kPercentComplete, text), 1) << text;
    EXPECT_EQ(LastError(), LoadResString(kStrPercentOutOfRange)) << text;
    // A refused write, which returns 1, must leave both the duration and the entered percentage as
    // they were.
    EXPECT_EQ(Task(a).RemainingDuration, 10) << text;
    EXPECT_DOUBLE_EQ(Task(a).EnteredPercentComplete, 0.0) << text;
  }
}

TEST_F(ProgressWriter, CalculatedPercentOnAnUnstartedTaskAsksToSwitchToEntered) {
  const int a = NotStarted(10, 1);
  // The answer is queued before the write that asks for it. The last argument of Write turns
  // messages on; without it no question is asked.
  test.Prompt().Script(PromptResult::No);
  EXPECT_EQ(Write(a, task_field::kPercentComplete, "40", true), 1);
  EXPECT_EQ(test.Prompt().Shown().at(0).text, LoadResString(kStrSetMethodToEntered));
  EXPECT_EQ(Task(a).PercentCompleteDefinition, 1);
  EXPECT_EQ(Task(a).RemainingDuration, 10);

  // Yes changes the method to entered and stores the 40 in the same write, so the user need not
  // enter it again.
  test.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(Write(a, task_field::kPercentComplete, "40", true), 0);
  EXPECT_EQ(Task(a).PercentCompleteDefinition, 0);
  EXPECT_DOUBLE_EQ(Task(a).EnteredPercentComplete, 40.0);

  // Without messages the calculated method sets the remaining duration.
  const int b = NotStarted(10, 1);
  EXPECT_EQ(Write(b, task_field::kPercentComplete, "40"), 0);
  EXPECT_EQ(Task(b).PercentCompleteDefinition, 1);
  // 40% of 10 days is done, which leaves 6, and the task keeps its calculated method.
  EXPECT_EQ(Task(b).RemainingDuration, 6);
}

TEST_F(ProgressWriter, CalculatedPercentOnAFinishedTaskIsRefused) {
  const int a = NotStarted(10, 1);
  // The dates are set directly to make a finished task without going through the writer. The flag
  // on Day gives the form in which an entered finish is stored.
  Task(a).ActualStart = Day("04/03/2024");
  Task(a).ActualFinish = Day("08/03/2024", true);
  EXPECT_EQ(Write(a, task_field::kPercentComplete, "40"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrTaskComplete));
  // A calculated percent on a milestone cannot be entered either.
  const int m = Add("M1", 0, kTaskStartMilestone);
  Task(m).PercentCompleteDefinition = 4;
  EXPECT_EQ(Write(m, task_field::kPercentComplete, "40"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed));
}

TEST_F(ProgressWriter, ActualStartMustLieBeforeTheDataDate) {
  const int a = NotStarted(5, 1);
  // The data date itself is already too late; the limit is exclusive.
  EXPECT_EQ(Write(a, task_field::kActualStart, "15/03/2024"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrActualDatesAfterDataDate));
  EXPECT_EQ(Task(a).ActualStart, 0);
  // Blank on a task with no actual start is accepted and changes nothing, while a day that does
  // not exist, such as 31 February, is refused.
  EXPECT_EQ(Write(a, task_field::kActualStart, ""), 0);
  EXPECT_EQ(Write(a, task_field::kActualStart, "31/02/2024"), 1);

  // A nudge date is planted to show that an accepted actual start clears it.
  Task(a).NudgeDate = Day("20/03/2024");
  EXPECT_EQ(Write(a, task_field::kActualStart, "11/03/2024"), 0);
  EXPECT_EQ(Task(a).ActualStart, Day("11/03/2024"));
  EXPECT_EQ(Task(a).InterimActStart, Day("11/03/2024"));
  EXPECT_EQ(Task(a).NudgeDate, 0);

  // Blank clears the progress.
  Task(a).PercentComplete = 30.0;
  EXPECT_EQ(Write(a, task_field::kActualStart, "  "), 0);
  EXPECT_EQ(Task(a).ActualStart, 0);
  EXPECT_EQ(Task(a).InterimActStart, 0);
  EXPECT_DOUBLE_EQ(Task(a).PercentComplete, 0.0);

  // Only normal tasks and start milestones have an actual start here.
  const int f = Add("F1", 0, kTaskFinishMilestone);
  EXPECT_EQ(Write(f, task_field::kActualStart, "11/03/2024"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed));
}

TEST_F(ProgressWriter, ActualStartOfAStartMilestoneFinishesIt) {
  const int m = Add("M1", 0, kTaskStartMilestone);
  // Monday 11/03: one working sub-unit earlier is Friday 08/03.
  EXPECT_EQ(Write(m, task_field::kActualStart, "11/03/2024"), 0);
  // This finish is worked out from the start, so it is compared with the plain Day value and not
  // with the form an entered finish takes.
  EXPECT_EQ(Task(m).ActualFinish, Day("08/03/2024"));
  EXPECT_EQ(Task(m).InterimActFinish, Task(m).ActualFinish);
  EXPECT_DOUBLE_EQ(Task(m).PercentComplete, 100.0);
}

TEST_F(ProgressWriter, ActualFinishWithoutActualStartEntersTheSameStart) {
  const int a = NotStarted(5, 1);
  EXPECT_EQ(Write(a, task_field::kActualFinish, "12/03/2024", true), 0);
  // An assert, because the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, LoadResString(kStrNoActualStart));
  // The start is a copy of the finish, so it carries the finish form of the date too.
  EXPECT_EQ(Task(a).ActualStart, Day("12/03/2024", true));
  EXPECT_EQ(Task(a).ActualFinish, Day("12/03/2024", true));
  EXPECT_EQ(Task(a).InterimActFinish, Task(a).ActualFinish);
  EXPECT_EQ(Task(a).RemainingDuration, 0);
  EXPECT_DOUBLE_EQ(Task(a).PercentComplete, 100.0);

  // Without messages no dialog is shown.
  const int b = NotStarted(5, 1);
  EXPECT_EQ(Write(b, task_field::kActualFinish, "12/03/2024"), 0);
  // The count is still 1 from the first write, so this one added no dialog.
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(Task(b).ActualStart, Day("12/03/2024", true));
}

TEST_F(ProgressWriter, NoActualStartWarningCanBeSwitchedOffForGood) {
  Profile& profile = test.GetProfile();
  const int a = NotStarted(5, 1);
  // The second argument ticks the box that stops the warning from being shown again.
  test.Prompt().Script(PromptResult::Ok, true);
  EXPECT_EQ(Write(a, task_field::kActualFinish, "12/03/2024", true), 0);
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
  // The default passed here is 1, so a missing entry would read as 1 and fail; 0 proves that the
  // choice was written to the profile.
  EXPECT_EQ(profile.GetProfileInt("dont_tell_me", "Warn_No_AS", 1), 0);

  const int b = NotStarted(5, 1);
  EXPECT_EQ(Write(b, task_field::kActualFinish, "12/03/2024", true), 0);
  // The count stays at 1 although messages are on. Only the warning is suppressed: the missing
  // start is still filled in from the finish.
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(Task(b).ActualStart, Day("12/03/2024", true));
}

TEST_F(ProgressWriter, ActualFinishBeforeActualStartIsStoredWithAWarning) {
  const int a = NotStarted(5, 1);
  Task(a).ActualStart = Day("12/03/2024");
  // The write returns 0 yet leaves a message in the last error, so the return value alone does not
  // tell a caller about the warning. Neither date is adjusted to put them in order.
  EXPECT_EQ(Write(a, task_field::kActualFinish, "08/03/2024"), 0);
  EXPECT_EQ(LastError(), LoadResString(kStrFinishBeforeStart));
  EXPECT_EQ(Task(a).ActualFinish, Day("08/03/2024", true));
  EXPECT_EQ(Task(a).ActualStart, Day("12/03/2024"));
}

TEST_F(ProgressWriter, ActualFinishOfAFinishMilestoneStartsItOneWorkingSubUnitLater) {
  const int m = Add("M1", 0, kTaskFinishMilestone);
  // Friday 08/03: the next working sub-unit is Monday 11/03.
  EXPECT_EQ(Write(m, task_field::kActualFinish, "08/03/2024"), 0);
  EXPECT_EQ(Task(m).ActualFinish, Day("08/03/2024", true));
  EXPECT_EQ(Task(m).ActualStart, Day("11/03/2024"));
  EXPECT_EQ(test.Prompt().Shown().size(), 0u);

  // Blank clears both dates of a milestone.
  EXPECT_EQ(Write(m, task_field::kActualFinish, ""), 0);
  EXPECT_EQ(Task(m).ActualFinish, 0);
  EXPECT_EQ(Task(m).ActualStart, 0);
}

struct MethodCase {
  int type;
  const char* text;
  int expected;  // -1 refused
};

TEST_F(ProgressWriter, MethodMustSuitTheTaskType) {
  // The text must match in full, regardless of case: the bare "Calculated1" is refused. Which
  // methods are allowed depends on the task type, so the same text can pass in one row and fail in
  // another.
  constexpr MethodCase kCases[] = {
      {kTaskNormal, kEntered, 0},
      {kTaskNormal, "calculated1 (REMAINING duration/original duration)", 1},
      {kTaskNormal, kCalculated2, -1},
      {kTaskNormal, "Calculated1", -1},
      {kTaskStartMilestone, kEntered, -1},
      {kTaskStartMilestone, kCalculated4, 4},
      {kTaskHammock, kCalculated1, -1},
      {kTaskSummary, kCalculated2, 2},
      {kTaskSummary, kCalculated4, -1},
  };
  for (const MethodCase& c : kCases) {
    const int a = Add("P" + std::to_string(document->GetTaskCount()), 1, c.type);
    // No row expects 3, so a refused write that changed the method and an accepted one that did
    // not would both show up.
    Task(a).PercentCompleteDefinition = 3;
    test.Context().m_strLastError.clear();
    const int result = Write(a, task_field::kPercentCompleteMethod, c.text);
    if (c.expected < 0) {
      EXPECT_EQ(result, 1) << c.text;
      EXPECT_EQ(LastError(), LoadResString(kStrPercentCompleteTypeNotValid)) << c.text;
      EXPECT_EQ(Task(a).PercentCompleteDefinition, 3) << c.text;
    } else {
      EXPECT_EQ(result, 0) << c.text;
      EXPECT_EQ(Task(a).PercentCompleteDefinition, c.expected) << c.text;
    }
  }
}

TEST_F(ProgressWriter, InterimActualStartAfterTodayWithoutMessagesIsStoredWithoutAQuestion) {
  const int a = NotStarted(5, 1);
  // The task starts with an actual start so that its removal by the later interim date can be
  // seen.
  Task(a).ActualStart = Day("11/03/2024");
  EXPECT_EQ(Write(a, task_field::kInterimActualStart, "20/03/2024"), 0);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(Task(a).InterimActStart, Day("20/03/2024"));
  // After the data date it is no actual start.
  EXPECT_EQ(Task(a).ActualStart, 0);
}

TEST_F(ProgressWriter, InterimActualStartBeforeTheDataDateIsAnActualStartToo) {
  const int a = NotStarted(5, 1);
  EXPECT_EQ(Write(a, task_field::kInterimActualStart, "11/03/2024", true), 0);
  EXPECT_EQ(Task(a).ActualStart, Day("11/03/2024"));
  EXPECT_EQ(Task(a).InterimActStart, Day("11/03/2024"));

  // A started task asks first; No changes nothing.
  test.Prompt().Script(PromptResult::No);
  // Declining returns 0, not 1: an answer of No is no refusal, and only the unchanged date shows
  // that nothing was stored.
  EXPECT_EQ(Write(a, task_field::kInterimActualStart, "12/03/2024", true), 0);
  EXPECT_EQ(test.Prompt().Shown().back().text, LoadResString(kStrAlreadyStarted));
  EXPECT_EQ(Task(a).InterimActStart, Day("11/03/2024"));

  // After today, with messages, Cancel keeps the old date.
  test.Prompt().Script(PromptResult::Yes);
  test.Prompt().Script(PromptResult::Cancel);
  EXPECT_EQ(Write(a, task_field::kInterimActualStart, "25/03/2024", true), 0);
  EXPECT_EQ(test.Prompt().Shown().back().text, LoadResString(kStrAfterToday));
  EXPECT_EQ(Task(a).InterimActStart, Day("11/03/2024"));
}

TEST_F(ProgressWriter, InterimActualFinishOfAMilestoneTakesItsInterimStart) {
  const int m = Add("M1", 0, kTaskStartMilestone);
  Task(m).InterimActStart = Day("20/03/2024");
  Task(m).InterimRemainingDuration = 4;
  // The entered 22/03 is not what gets stored: the milestone finishes on its interim start, 20/03.
  // The remaining duration of 4 was planted to show that the write sets it to zero.
  EXPECT_EQ(Write(m, task_field::kInterimActualFinish, "22/03/2024"), 0);
  EXPECT_EQ(Task(m).InterimActFinish, Day("20/03/2024"));
  EXPECT_EQ(Task(m).InterimRemainingDuration, 0);
  // Summaries have none.
  const int s = Add("S1", 0, kTaskSummary);
  EXPECT_EQ(Write(s, task_field::kInterimActualFinish, "22/03/2024"), 1);
}

}  // namespace

}  // namespace quel
