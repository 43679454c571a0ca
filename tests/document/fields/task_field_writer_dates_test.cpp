// Writing durations, the start and nudged date, the computed dates, the
// baseline dates, the constraint, the just-in-time window and the
// suspend-and-resume settings. The plan counts in days; its data date is
// Friday 15/03/2024.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

class DatesWriter : public TaskFieldWriterTest {
 protected:
  // Durations are stored in sub-units of a day, so expected values are scaled by the plan's own
  // factor.
  int Days(int n) const { return n * document->SubUnitsPerDay(); }
  // Marks the analysis done so that a write that reaches the after-change
  // step shows as a pending analysis (automatic analysis off).
  void ExpectNoAfterChangeFrom(const std::function<void()>& write) {
    // Automatic analysis stays off after the helper returns. Later AfterChangeRan checks in the
    // same test build on that.
    document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
    document->GetTimeAnalysis().SetTimeAnalysisPending(false);
    write();
    EXPECT_FALSE(document->GetTimeAnalysis().IsTimeAnalysisPending());
  }
  // Reads the pending flag and nothing else, so the flag must have been cleared before the write
  // under test.
  bool AfterChangeRan() const { return document->GetTimeAnalysis().IsTimeAnalysisPending(); }
  void ResetAfterChange() { document->GetTimeAnalysis().SetTimeAnalysisPending(false); }
  // Schedules the plan once, so that tasks have their analysed dates.
  void Analyse() { ASSERT_EQ(document->SetTaskField(-1, -1, nullptr, "", false), 0); }
  // Start and finish of each suspended period, in stored order, so that a comparison also checks
  // the sequence.
  std::vector<std::pair<int, int>> Splits(int task) const {
    std::vector<std::pair<int, int>> splits;
    for (int i = 0; i < document->GetTask(task)->SplitCount; ++i)
      splits.emplace_back(document->GetSplitStart(task, i), document->GetSplitFinish(task, i));
    return splits;
  }
};

// ---- Original duration -----------------------------------------------------

struct DurationWriteCase {
  int type;
  const char* text;
  int result;
  // Refused rows carry -1 here, which is never compared: the test expects the old value 77 for
  // them.
  int days;  // stored on success
};

TEST_F(DatesWriter, OriginalDurationFollowsTheTaskType) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  // Milestones take a zero duration in either spelling, "0" or "0d", and refuse anything longer,
  // whereas a summary task accepts "4d".
  const DurationWriteCase kCases[] = {
      {kTaskNormal, "5d", 0, 5},          {kTaskNormal, "0", 0, 0},         {kTaskSummary, "4d", 0, 4},
      {kTaskStartMilestone, "5d", 1, -1}, {kTaskStartMilestone, "0", 0, 0}, {kTaskFinishMilestone, "1d", 1, -1},
      {kTaskFinishMilestone, "0d", 0, 0}, {kTaskNormal, "abc", 1, -1},      {kTaskNormal, "-2d", 1, -1},
  };
  for (const DurationWriteCase& c : kCases) {
    const int a = Add("A" + std::to_string(document->GetTaskCount()), 0, c.type);
    // 77 matches no row's result, so both a missed store and a store on refusal are seen.
    Task(a).OriginalDuration = 77;
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, task_field::kOriginalDuration, c.text), c.result) << c.text;
    EXPECT_EQ(Task(a).OriginalDuration, c.result == 0 ? Days(c.days) : 77) << c.text;
    // Bad text on a normal task is refused as well, but its message is left unchecked; only the
    // refusals due to the task type must say that the item is not allowed.
    if (c.result != 0 && c.type != kTaskNormal) {
      EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed)) << c.text;
    }
  }
}

TEST_F(DatesWriter, OriginalDurationOfAStartedTaskRecomputesItsPercentComplete) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1", 5);
  // Definition 1 derives the percentage from the durations. The 5 days remaining stay as they are
  // while the original goes from 5 to 10, so the result is 100 * (1 - 5/10) = 50.
  Task(a).PercentCompleteDefinition = 1;  // remaining over original
  Task(a).OriginalDuration = Days(5);
  Task(a).ActualStart = Day("11/03/2024");
  EXPECT_EQ(Write(a, task_field::kOriginalDuration, "10d"), 0);
  EXPECT_EQ(Task(a).OriginalDuration, Days(10));
  EXPECT_DOUBLE_EQ(Task(a).PercentComplete, 50.0);

  // Not started: nothing is recomputed.
  const int b = Add("B1", 5);
  Task(b).PercentCompleteDefinition = 1;
  // The durations would give 50 here too; 12 surviving shows that a task without an actual start
  // is left out of the recalculation.
  Task(b).PercentComplete = 12.0;
  EXPECT_EQ(Write(b, task_field::kOriginalDuration, "10d"), 0);
  EXPECT_DOUBLE_EQ(Task(b).PercentComplete, 12.0);
}

// ---- Remaining duration ----------------------------------------------------

TEST_F(DatesWriter, RemainingDurationEqualToTheStoredOneEndsWithoutTheAfterChangeStep) {
  const int a = Add("A1", 5);
  // Add gave the task 5 days remaining, so "5d" is the stored value. The helper also switches
  // automatic analysis off, which lets the "3d" write below leave its pending flag visible.
  ExpectNoAfterChangeFrom([&] { EXPECT_EQ(Write(a, task_field::kRemainingDuration, "5d"), 0); });
  EXPECT_EQ(Task(a).RemainingDuration, Days(5));

  EXPECT_EQ(Write(a, task_field::kRemainingDuration, "3d"), 0);
  EXPECT_EQ(Task(a).RemainingDuration, Days(3));
  EXPECT_TRUE(AfterChangeRan());
}

TEST_F(DatesWriter, RemainingDurationByTaskTypeAndProgress) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  struct Case {
    int type;
    bool finished;
    const char* text;
    int result;
    int days;     // stored on success
    int message;  // string of the refusal, 0 none
  };
  // A finished task accepts zero only. Start and finish milestones do the same, with a different
  // message. The summary and monitor rows show that for those types even "0" is refused, so the
  // type is what counts there, not the value.
  const Case kCases[] = {
      {kTaskNormal, false, "2d", 0, 2, 0},
      {kTaskNormal, true, "0", 0, 0, 0},
      {kTaskNormal, true, "2d", 1, 0, kStrTaskComplete},
      {kTaskStartMilestone, false, "2d", 1, 0, kStrItemNotAllowed},
      {kTaskStartMilestone, false, "0d", 0, 0, 0},
      {kTaskFinishMilestone, false, "0", 0, 0, 0},
      {kTaskSummary, false, "2d", 1, 0, kStrItemNotAllowed},
      {kTaskSummary, false, "0", 1, 0, kStrItemNotAllowed},
      {kTaskHammock, false, "2d", 1, 0, kStrItemNotAllowed},
      {kTaskMonitor, false, "0", 1, 0, kStrItemNotAllowed},
      {kTaskNormal, false, "two days", 1, 0, 0},
      {kTaskNormal, false, "-2d", 1, 0, 0},
  };
  for (const Case& c : kCases) {
    const int a = Add("R" + std::to_string(document->GetTaskCount()), 0, c.type);
    // The 9 is in raw sub-units, not days.
    Task(a).RemainingDuration = 9;  // unlike every text
    // Both actual dates are set, with the finish read as the end of its day by the second
    // argument.
    if (c.finished) {
      Task(a).ActualStart = Day("04/03/2024");
      Task(a).ActualFinish = Day("08/03/2024", true);
    }
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, task_field::kRemainingDuration, c.text), c.result) << c.type << " " << c.text;
    EXPECT_EQ(Task(a).RemainingDuration, c.result == 0 ? Days(c.days) : 9) << c.type << " " << c.text;
    // The rows with unreadable or negative text have message 0: they check the result and the kept
    // value, not the wording.
    if (c.message != 0) {
      EXPECT_EQ(LastError(), LoadResString(static_cast<unsigned>(c.message))) << c.text;
    }
  }
}

TEST_F(DatesWriter, RemainingDurationRecomputesPercentCompleteAndPercentLags) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1", 10);
  const int b = Add("B1", 7);
  // A lag of 50 percent has to be recalculated whenever the duration it is taken from changes.
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  Task(b).PercentCompleteDefinition = 1;
  Task(b).OriginalDuration = Days(8);
  // Without an actual start the percentage complete would not be recalculated.
  Task(b).ActualStart = Day("11/03/2024");
  EXPECT_EQ(Write(b, task_field::kRemainingDuration, "12d"), 0);
  const CTask& task = Task(a);
  // A task's links are stored predecessors first, so skipping PredecessorCount reaches its first
  // successor link. The percentage is taken of the successor's remaining duration: 50% of 12 days
  // is 6.
  EXPECT_EQ(document->GetLink(task.FirstLink + task.PredecessorCount)->Lag, Days(6));
  // 12 days left of 8 is no progress.
  EXPECT_DOUBLE_EQ(Task(b).PercentComplete, 0.0);
  EXPECT_EQ(Write(b, task_field::kRemainingDuration, "2d"), 0);
  // 100 * (1 - 2/8) = 75, and the lag shrinks with it to 50% of 2 days.
  EXPECT_DOUBLE_EQ(Task(b).PercentComplete, 75.0);
  EXPECT_EQ(document->GetLink(task.FirstLink + task.PredecessorCount)->Lag, Days(1));
}

TEST_F(DatesWriter, InterimRemainingDurationStoresNothing) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1");
  Task(a).InterimRemainingDuration = 4;
  ResetAfterChange();
  // The write returns 0 and goes through the after-change step like an accepted one, yet the field
  // keeps its value.
  EXPECT_EQ(Write(a, task_field::kInterimRemainingDuration, "9d"), 0);
  EXPECT_EQ(Task(a).InterimRemainingDuration, 4);
  EXPECT_TRUE(AfterChangeRan());
}

// ---- Start and nudged date -------------------------------------------------

TEST_F(DatesWriter, StartNudgesTheTaskToTheNextWorkingDay) {
  // Both fields write the same nudge, so each gets its own task and must give the same dates.
  for (const int field : {task_field::kStart, task_field::kNudgedDate}) {
    const int a = Add("N" + std::to_string(field));
    // Start is a computed value. Only after an analysis does it stand on the data date, which the
    // nudges below move away from.
    Analyse();
    ASSERT_EQ(Task(a).Start, Day("15/03/2024"));
    // Wednesday is a working day; Saturday moves on to Monday.
    EXPECT_EQ(Write(a, field, "20/03/2024"), 0) << field;
    EXPECT_EQ(Task(a).NudgeDate, Day("20/03/2024")) << field;
    EXPECT_EQ(Task(a).Start, Day("20/03/2024")) << field;
    // The stored nudge is the moved date itself, not the typed Saturday: 23/03 becomes 25/03 in
    // NudgeDate, in Start and in what the reader shows.
    EXPECT_EQ(Write(a, field, "23/03/2024"), 0) << field;
    EXPECT_EQ(Task(a).NudgeDate, Day("25/03/2024")) << field;
    EXPECT_EQ(Task(a).Start, Day("25/03/2024")) << field;
    EXPECT_EQ(Read(task_field::kNudgedDate, a), "25/03/2024") << field;
  }
}

TEST_F(DatesWriter, StartNotAfterTheEarlyStartClearsTheNudge) {
  const int a = Add("A1");
  Analyse();
  // The day before the early start of 15/03. Such a date is no error: the write returns 0, but no
  // nudge is left and the start stays where the analysis put it.
  EXPECT_EQ(Write(a, task_field::kStart, "14/03/2024"), 0);
  EXPECT_EQ(Task(a).NudgeDate, 0);
  EXPECT_EQ(Task(a).Start, Day("15/03/2024"));
}

TEST_F(DatesWriter, StartOfAFinishMilestoneMovesItsFinish) {
  const int m = Add("M1", 0, kTaskFinishMilestone);
  Analyse();
  EXPECT_EQ(Write(m, task_field::kStart, "21/03/2024"), 0);
  // The nudge is held as a start value, without the finish flag, although the task is a finish
  // milestone.
  EXPECT_EQ(Task(m).NudgeDate, Day("21/03/2024"));
}

TEST_F(DatesWriter, StartEqualToTheNudgedDateOrBlankWithoutOneChangesNothing) {
  const int a = Add("A1");
  Analyse();
  // Blank text with no nudge to clear ends early, just as the repeated date does further down.
  ExpectNoAfterChangeFrom([&] { EXPECT_EQ(Write(a, task_field::kStart, "  "), 0); });
  ASSERT_EQ(Write(a, task_field::kStart, "20/03/2024"), 0);
  // The nudge was set through kStart and is repeated through kNudgedDate; the two fields compare
  // against one stored date.
  ExpectNoAfterChangeFrom([&] { EXPECT_EQ(Write(a, task_field::kNudgedDate, "20/03/2024"), 0); });
  // Blank clears a nudged date.
  ResetAfterChange();
  EXPECT_EQ(Write(a, task_field::kStart, ""), 0);
  EXPECT_EQ(Task(a).NudgeDate, 0);
  EXPECT_TRUE(AfterChangeRan());
}

TEST_F(DatesWriter, StartIsRefusedOnMonitorsAndHammocksAndForBadDates) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  for (const int type : {kTaskMonitor, kTaskHammock}) {
    const int a = Add("T" + std::to_string(type), 0, type);
    // Set directly on the record, since the writer takes no nudge for these types.
    Task(a).NudgeDate = Day("20/03/2024");
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, task_field::kStart, "22/03/2024"), 1) << type;
    // Clearing is refused as well, so blank text is no way round the check on the task type.
    EXPECT_EQ(Write(a, task_field::kNudgedDate, ""), 1) << type;
    EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed)) << type;
    EXPECT_EQ(Task(a).NudgeDate, Day("20/03/2024")) << type;
  }
  const int a = Add("A1");
  Task(a).NudgeDate = Day("20/03/2024");
  // A day the month lacks, a word, and a month above 12. Each must fail as a whole and not be
  // rolled over to a nearby date.
  for (const char* text : {"31/02/2024", "soon", "15/13/2024"}) {
    EXPECT_EQ(Write(a, task_field::kStart, text), 1) << text;
    EXPECT_EQ(Task(a).NudgeDate, Day("20/03/2024")) << text;
  }
}

// ---- Computed dates --------------------------------------------------------

TEST_F(DatesWriter, ComputedDatesAndFloatsAreRefused) {
  const int a = Add("A1");
  Analyse();
  // A copy of the whole record, so the final comparison also catches a change to a field other
  // than the one written.
  const CTask before = Task(a);
  for (const int field : {task_field::kFinish, task_field::kEarlyStart, task_field::kEarlyFinish,
                          task_field::kLateStart, task_field::kLateFinish, task_field::kTotalStartFloat,
                          task_field::kTotalFinishFloat, task_field::kFreeStartFloat, task_field::kFreeFinishFloat,
                          task_field::kStartTaskIndicator, task_field::kFinishTaskIndicator}) {
    // Cleared for each field, or the message of the previous refusal would satisfy the check.
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, field, "20/03/2024"), 1) << field;
    EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed)) << field;
  }
  EXPECT_TRUE(Task(a).Equals(before));
}

// ---- Baseline dates --------------------------------------------------------

TEST_F(DatesWriter, BaselineDatesAreStoredClearedAndKeptOnBadText) {
  const int a = Add("A1");
  ResetAfterChange();
  // Adding the task may already have sent hints; from here on only the two baseline writes count.
  view.hints.clear();
  EXPECT_EQ(Write(a, task_field::kBaselineStart, "18/03/2024"), 0);
  EXPECT_EQ(Write(a, task_field::kBaselineFinish, "22/03/2024"), 0);
  EXPECT_EQ(Task(a).TargetStart, Day("18/03/2024"));
  // The finish is stored with the finish flag, the start without it. The same typed day therefore
  // depends on which end it was written to.
  EXPECT_EQ(Task(a).TargetFinish, Day("22/03/2024", true));
  // They leave the schedule alone: no analysis ran, the views were told.
  EXPECT_TRUE(AfterChangeRan());
  EXPECT_EQ(view.Count(kHintRescheduled), 2);

  EXPECT_EQ(Write(a, task_field::kBaselineFinish, "99/99/2024"), 1);
  EXPECT_EQ(Task(a).TargetFinish, Day("22/03/2024", true));
  // Blank clears only the end it is written to, unlike the just-in-time window, where it clears
  // both.
  EXPECT_EQ(Write(a, task_field::kBaselineStart, " "), 0);
  EXPECT_EQ(Task(a).TargetStart, 0);
  EXPECT_EQ(Task(a).TargetFinish, Day("22/03/2024", true));
}

// ---- Constraint ------------------------------------------------------------

TEST_F(DatesWriter, ConstraintTypeNamesInAnyCaseSetTheTypeAndDate) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  struct Case {
    const char* text;
    int type;
    bool fromStart;  // date from the early start, else finish; 0 for types 0, 9
  };
  // Names match with or without the abbreviation in parentheses. "Start on or before (SNLT)" must
  // give 2 although it begins with "start on", which on its own gives 1, so the longer name may
  // not be taken for the shorter.
  const Case kCases[] = {
      {"must start on", 4, true},
      {"MUST START ON", 4, true},
      {"Start on or before (SNLT)", 2, true},
      {"start on", 1, true},
      {"finish on or after (fnet)", 7, false},
      {"Must finish on", 8, false},
      {"None (ASAP)", 0, false},
      {"as late as possible", 9, false},
  };
  for (const Case& c : kCases) {
    const int a = Add("C" + std::to_string(document->GetTaskCount()));
    // The early dates are set by hand and hold because automatic analysis is off. They differ,
    // which shows which of the two the constraint date was copied from.
    Task(a).EarlyStart = Day("18/03/2024");
    Task(a).EarlyFinish = Day("22/03/2024", true);
    // No row expects type 3 or this April date, so a write that did nothing would fail each row.
    Task(a).ConstraintType = 3;
    Task(a).ConstraintDate = Day("01/04/2024");
    EXPECT_EQ(Write(a, task_field::kConstraintType, c.text), 0) << c.text;
    EXPECT_EQ(Task(a).ConstraintType, c.type) << c.text;
    // Types 0 and 9 need no date, so the old one is cleared to 0. In this table the start
    // constraints 1, 2 and 4 take the early start, and 7 and 8 the early finish.
    const int expected = c.type == 0 || c.type == 9 ? 0
                         : c.fromStart              ? Day("18/03/2024")
                                                    : Day("22/03/2024", true);
    EXPECT_EQ(Task(a).ConstraintDate, expected) << c.text;
  }
}

TEST_F(DatesWriter, ConstraintTypeTextThatNamesNoTypeStoresNothing) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1");
  Task(a).ConstraintType = 4;
  Task(a).ConstraintDate = Day("01/04/2024");
  // Part of a name, a name with a trailing blank, no text, and the abbreviation alone. The match
  // is exact apart from case, and a miss returns 0, not 1.
  for (const char* text : {"must start", "Must start on ", "", "SNLT"}) {
    EXPECT_EQ(Write(a, task_field::kConstraintType, text), 0) << text;
    EXPECT_EQ(Task(a).ConstraintType, 4) << text;
    EXPECT_EQ(Task(a).ConstraintDate, Day("01/04/2024")) << text;
  }
}

TEST_F(DatesWriter, ConstraintDateIsStoredWhateverTheType) {
  const int a = Add("A1");
  // Blank over an empty date is no change. The helper also leaves automatic analysis off for the
  // rest of the test.
  ExpectNoAfterChangeFrom([&] { EXPECT_EQ(Write(a, task_field::kConstraintDate, " "), 0); });
  for (const int type : {0, 4, 8, 9}) {
    Task(a).ConstraintType = type;
    // Read as a start only for the start constraints.
    const bool finish = type < 1 || type > 4;
    // The day is the type plus one, so each pass writes a new date: type 4 gives 05/04. Type 9
    // gives "010/04/2024", which reads as the 10th.
    EXPECT_EQ(Write(a, task_field::kConstraintDate, "0" + std::to_string(type + 1) + "/04/2024"), 0) << type;
    EXPECT_EQ(Task(a).ConstraintDate, Day("0" + std::to_string(type + 1) + "/04/2024", finish)) << type;
  }
  // The last pass stored the 10th as a finish for type 9, and the same date in its usual spelling
  // is recognised as equal.
  ExpectNoAfterChangeFrom([&] { EXPECT_EQ(Write(a, task_field::kConstraintDate, "10/04/2024"), 0); });
  // April has 30 days.
  EXPECT_EQ(Write(a, task_field::kConstraintDate, "31/04/2024"), 1);
  EXPECT_EQ(Task(a).ConstraintDate, Day("10/04/2024", true));
  ResetAfterChange();
  EXPECT_EQ(Write(a, task_field::kConstraintDate, ""), 0);
  EXPECT_EQ(Task(a).ConstraintDate, 0);
  EXPECT_TRUE(AfterChangeRan());
}

// ---- Just in time ----------------------------------------------------------

TEST_F(DatesWriter, JustInTimeDatesFillTheOtherEndOnce) {
  const int a = Add("A1");
  // With the window empty, the first date fills both ends with the very same value, so the finish
  // here lacks the finish flag.
  EXPECT_EQ(Write(a, task_field::kJustInTimeStart, "18/03/2024"), 0);
  EXPECT_EQ(Task(a).JustInTimeStart, Day("18/03/2024"));
  EXPECT_EQ(Task(a).JustInTimeFinish, Day("18/03/2024"));
  EXPECT_EQ(Write(a, task_field::kJustInTimeFinish, "22/03/2024"), 0);
  EXPECT_EQ(Task(a).JustInTimeFinish, Day("22/03/2024", true));
  // Once both ends are set, moving one leaves the other alone.
  EXPECT_EQ(Write(a, task_field::kJustInTimeStart, "19/03/2024"), 0);
  EXPECT_EQ(Task(a).JustInTimeStart, Day("19/03/2024"));
  EXPECT_EQ(Task(a).JustInTimeFinish, Day("22/03/2024", true));

  EXPECT_EQ(Write(a, task_field::kJustInTimeFinish, "32/03/2024"), 1);
  EXPECT_EQ(Task(a).JustInTimeFinish, Day("22/03/2024", true));
  // Blank in either clears both.
  EXPECT_EQ(Write(a, task_field::kJustInTimeFinish, " "), 0);
  EXPECT_EQ(Task(a).JustInTimeStart, 0);
  EXPECT_EQ(Task(a).JustInTimeFinish, 0);
  // The same filling from the other side: the start receives the finish value, flag included.
  EXPECT_EQ(Write(a, task_field::kJustInTimeFinish, "22/03/2024"), 0);
  EXPECT_EQ(Task(a).JustInTimeStart, Day("22/03/2024", true));
}

TEST_F(DatesWriter, JustInTimeOnAMilestoneKeepsStartOneAfterFinish) {
  for (const int type : {kTaskStartMilestone, kTaskFinishMilestone}) {
    const int m = Add("M" + std::to_string(type), 0, type);
    // On a normal task a finish already set would be kept. Here it must be overwritten, as a
    // milestone has no length.
    Task(m).JustInTimeFinish = Day("01/04/2024");
    EXPECT_EQ(Write(m, task_field::kJustInTimeStart, "18/03/2024"), 0);
    EXPECT_EQ(Task(m).JustInTimeStart, Day("18/03/2024"));
    // The end not written follows the one that was: writing the start sets the finish to one less,
    // and writing the finish below sets the start to one more.
    EXPECT_EQ(Task(m).JustInTimeFinish, Day("18/03/2024") - 1);
    EXPECT_EQ(Write(m, task_field::kJustInTimeFinish, "25/03/2024"), 0);
    EXPECT_EQ(Task(m).JustInTimeFinish, Day("25/03/2024", true));
    EXPECT_EQ(Task(m).JustInTimeStart, Day("25/03/2024", true) + 1);
  }
}

// ---- Suspend and resume ----------------------------------------------------

TEST_F(DatesWriter, SuspendDatesReplaceTheSplitsInTextOrder) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1", 10);
  // The second task has its own split, added after the first task's. Replacing one split by two on
  // the first task, and later removing them all, must leave it untouched.
  const int b = Add("B1", 10);
  ASSERT_GE(document->InsertTaskSplit(a, Day("02/05/2024"), Day("03/05/2024")), 0);
  ASSERT_GE(document->InsertTaskSplit(b, Day("06/05/2024"), Day("07/05/2024")), 0);
  EXPECT_EQ(Write(a, task_field::kSuspendDates, "19/03/2024,21/03/2024;26/03/2024,27/03/2024"), 0);
  const std::vector<std::pair<int, int>> expected{{Day("19/03/2024"), Day("21/03/2024")},
                                                  {Day("26/03/2024"), Day("27/03/2024")}};
  EXPECT_EQ(Splits(a), expected);
  // The reader gives back the text that was written, so the format survives a round trip.
  EXPECT_EQ(Read(task_field::kSuspendDates, a), "19/03/2024,21/03/2024;26/03/2024,27/03/2024");
  // The neighbour's splits are its own.
  EXPECT_EQ(Splits(b), (std::vector<std::pair<int, int>>{{Day("06/05/2024"), Day("07/05/2024")}}));

  // Empty text is valid and removes all splits. A single blank is not the same: the next test has
  // it among the bad texts.
  EXPECT_EQ(Write(a, task_field::kSuspendDates, ""), 0);
  EXPECT_TRUE(Splits(a).empty());
  EXPECT_EQ(Task(a).SplitCount, 0);
  EXPECT_EQ(Splits(b).size(), 1U);
}

TEST_F(DatesWriter, BadSuspendDatesChangeNothingAndReturnZero) {
  const int a = Add("A1", 10);
  ASSERT_GE(document->InsertTaskSplit(a, Day("19/03/2024"), Day("21/03/2024")), 0);
  const std::vector<std::pair<int, int>> before = Splits(a);
  // Every row must leave the existing split in place, which requires reading all periods before
  // the old ones are replaced. The resume must lie strictly after its suspend.
  const char* kBad[] = {
      "26/03/2024,27/03/2024,28/03/2024",    // three parts
      "26/03/2024",                          // one part
      "26/03/2024,never",                    // a date that reads as 0
      "26/03/2024,27/03/2024;",              // an empty period
      "26/03/2024,27/03/2024;28/03/2024,x",  // the second period is bad: the first is not applied
      "27/03/2024,26/03/2024",               // the resume before its suspend
      "26/03/2024,26/03/2024",               // the resume on its suspend
      " ",
  };
  for (const bool show : {false, true}) {
    for (const char* text : kBad) {
      // The prompt keeps what it has shown across passes, so each one is checked against the count
      // before it.
      const std::size_t shown = test.Prompt().Shown().size();
      test.Context().m_strLastError.clear();
      ExpectNoAfterChangeFrom([&] { EXPECT_EQ(Write(a, task_field::kSuspendDates, text, show), 0) << text; });
      EXPECT_EQ(Splits(a), before) << text;
      // The message is recorded whether or not it is shown; only the prompt depends on the show
      // argument.
      EXPECT_EQ(LastError(), "Invalid format") << text;
      if (show) {
        ASSERT_EQ(test.Prompt().Shown().size(), shown + 1) << text;
        EXPECT_EQ(test.Prompt().Shown().back().text, "Invalid format");
        EXPECT_EQ(test.Prompt().Shown().back().buttons, PromptButtons::Ok);
      } else {
        EXPECT_EQ(test.Prompt().Shown().size(), shown) << text;
      }
    }
  }
}

TEST_F(DatesWriter, SuspendableTakesYesNoOrTheDefault) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1");
  // Short forms and any case are taken, and text that is neither yes nor no falls back to the
  // default 0 without being refused.
  const std::pair<const char*, int> kCases[] = {{"Yes", 1},      {"y", 1},       {"no", -1}, {"Never", -1},
                                                {"Default", 0}, {"", 0},        {"maybe", 0}, {"YES", 1}};
  for (const auto& [text, mode] : kCases) {
    // 5 is no result of any row, so a write that stored nothing would be noticed.
    Task(a).SplitMode = 5;
    EXPECT_EQ(Write(a, task_field::kSuspendable, text), 0) << text;
    EXPECT_EQ(Task(a).SplitMode, mode) << text;
  }
  // What the reader shows writes back the same mode.
  for (const int mode : {-1, 0, 1}) {
    Task(a).SplitMode = mode;
    // The mode is changed between reading and writing back, so it can only be right again through
    // the shown text.
    const std::string shown = Read(task_field::kSuspendable, a);
    Task(a).SplitMode = 5;
    EXPECT_EQ(Write(a, task_field::kSuspendable, shown), 0) << shown;
    EXPECT_EQ(Task(a).SplitMode, mode) << shown;
  }
}

TEST_F(DatesWriter, MaximumSuspendsTakesUnlimitedOrALeadingNumber) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1");
  // Unlimited is stored as 0, and so is text without a leading number. Leading blanks are skipped
  // and reading stops at the first character that is no digit: " 12 splits" gives 12 and "7.9"
  // gives 7.
  const std::pair<const char*, int> kCases[] = {{"unlimited", 0}, {"U", 0},  {"3", 3},  {" 12 splits", 12},
                                                {"abc", 0},       {"", 0},   {"7.9", 7}};
  for (const auto& [text, count] : kCases) {
    Task(a).MaxSplitAllowed = 99;
    EXPECT_EQ(Write(a, task_field::kMaximumSuspends, text), 0) << text;
    EXPECT_EQ(Task(a).MaxSplitAllowed, count) << text;
  }
}

TEST_F(DatesWriter, WorkAndNonWorkPeriodsTakeDurationsAndKeepTheirValueOnBadText) {
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  const int a = Add("A1");
  // The two periods get different lengths, so a value stored in the wrong field would show.
  EXPECT_EQ(Write(a, task_field::kMinimumWorkPeriod, "2d"), 0);
  EXPECT_EQ(Task(a).MinDurationPerWorkPeriod, Days(2));
  EXPECT_EQ(Write(a, task_field::kMaximumNonWorkPeriod, "3d"), 0);
  EXPECT_EQ(Task(a).MaxDurationPerNonWorkPeriod, Days(3));
  for (const char* text : {"lots", "-1d"}) {
    // Both fields refuse unreadable and negative durations with 1, unlike the suspend count above,
    // which turns unreadable text into 0.
    EXPECT_EQ(Write(a, task_field::kMinimumWorkPeriod, text), 1) << text;
    EXPECT_EQ(Write(a, task_field::kMaximumNonWorkPeriod, text), 1) << text;
    EXPECT_EQ(Task(a).MinDurationPerWorkPeriod, Days(2)) << text;
    EXPECT_EQ(Task(a).MaxDurationPerNonWorkPeriod, Days(3)) << text;
  }
  // Only the non-work period can be unlimited.
  EXPECT_EQ(Write(a, task_field::kMaximumNonWorkPeriod, "Unlimited"), 0);
  EXPECT_EQ(Task(a).MaxDurationPerNonWorkPeriod, 0);
  EXPECT_EQ(Write(a, task_field::kMinimumWorkPeriod, "Unlimited"), 1);
  EXPECT_EQ(Task(a).MinDurationPerWorkPeriod, Days(2));
}

}  // namespace

}  // namespace quel
