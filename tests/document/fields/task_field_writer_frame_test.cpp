// The frame of the task field writer: the checks before any field, the
// routing by field id and the after-change step.
#include <gtest/gtest.h>

#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/string_ids.h"
#include "platform/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_ends.h"
#include "document/plan_settings.h"
#include "model/string_ids.h"
#include "platform/archive.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

using TaskFieldWriterFrame = TaskFieldWriterTest;

// 101 is one above the range, so the priority stays at the new task's 50, yet the plan counts as
// modified: the flag is set before the field decides.
TEST_F(TaskFieldWriterFrame, RefusedWriteStillMarksThePlanModified) {
  const int a = Add("A1");
  document->SetModifiedFlag(false);
  EXPECT_EQ(Write(a, task_field::kPriority, "101"), 1);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Task(a).Priority, 50);
  EXPECT_EQ(LastError(), LoadResString(kStrPercentOutOfRange));
}

// The risk check comes before the modified flag is touched, which is why this refusal leaves the
// plan unmodified, unlike a refused field value.
TEST_F(TaskFieldWriterFrame, RiskRunRefusesOnceWithItsMessageUnlessTheCallerChecked) {
  const int a = Add("A1");
  document->SetModifiedFlag(false);
  document->SetRiskRunning(true);
  // Shown even though messages are off.
  EXPECT_EQ(Write(a, task_field::kDescription, "Dig"), 1);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, LoadResString(kStrNotDuringRiskRun));
  EXPECT_EQ(Task(a).Description, "New Task");
  EXPECT_FALSE(document->IsModified());

  // The last argument says the caller has already made the risk check. The write then goes through
  // although the risk run is still on, and no second message appears.
  EXPECT_EQ(document->SetTaskField(a, task_field::kDescription, nullptr, "Dig", false, 0, nullptr, true), 0);
  EXPECT_EQ(Task(a).Description, "Dig");
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
}

// With task and field both -1 no text is read. The analysis result is doubled before it is
// returned, 1 becoming 2, so it cannot be mistaken for the 1 of a refused field.
TEST_F(TaskFieldWriterFrame, NoFieldRunsOnlyTheAfterChangeStepAndDoublesTheAnalysisResult) {
  const int a = Add("A1");
  // Work that cannot fit on the time axis makes the analysis report 1.
  Task(a).RemainingDuration = document->GetTimeAxisLength();
  document->SetModifiedFlag(false);
  EXPECT_EQ(document->SetTaskField(-1, -1, nullptr, "ignored", false), 2);
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(document->GetTimeAnalysis().IsTimeAnalysisPending());

  // Five sub-units fit on the axis again, so the analysis reports 0 and twice 0 is 0.
  Task(a).RemainingDuration = 5;
  EXPECT_EQ(document->SetTaskField(-1, -1, nullptr, "", false), 0);
}

TEST_F(TaskFieldWriterFrame, TextFieldSendsRecalculatedHintWithoutAnAnalysis) {
  const int a = Add("A1");
  // Cleared first, so that finding it set after the write shows that the write itself asked for an
  // analysis.
  document->GetTimeAnalysis().SetTimeAnalysisPending(false);
  EXPECT_EQ(Write(a, task_field::kDescription, "Dig"), 0);
  EXPECT_EQ(view.Count(kHintRescheduled), 1);
  // Nothing ran the pending analysis.
  EXPECT_TRUE(document->GetTimeAnalysis().IsTimeAnalysisPending());

  // With automatic analysis off the views are not told it was recalculated.
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  view.hints.clear();
  EXPECT_EQ(Write(a, task_field::kDescription, "Pour"), 0);
  EXPECT_EQ(view.Count(kHintRescheduled), 0);
}

// A batch of writes under a suspended analysis (Fill Down, paste) leaves the
// stored link ends to one recomputation before the analysis or the save.
TEST_F(TaskFieldWriterFrame, LinkEndsOfABatchAreRecomputedBeforeTheAnalysisAndTheSave) {
  // The tasks start without links, so A1 has a free finish until A2 is made to follow it. That bit
  // is what goes stale if the stored ends are not recomputed.
  const int a = Add("A1");
  const int b = Add("A2");
  const int c = Add("A3");
  document->UpdateTaskLinkEnds(-1);
  ASSERT_NE(Task(a).LinkEnds & kLinkEndFinishFree, 0);
  // Computes the ends afresh from the current records with the plan's own options, so a stored
  // value is compared with what a full recomputation would give now.
  const auto expected = [&](int task) {
    LinkEndOptions options;
    options.retainedLogic = document->Settings().options.RetainedLogic;
    options.canStretchDefault = document->Settings().options.MinimiseStretch;
    return ComputeLinkEnds(document->GetRecords(), Task(task), options);
  };
  {
    // The inner block matters: the suspension ends at its closing brace, before the change step
    // below is called.
    const TimeAnalysisSuspension suspension(document->Context());
    EXPECT_EQ(Write(b, task_field::kPrecedingTasks, "A1"), 0);
  }
  document->OnPlanDataChanged(0, false);
  EXPECT_EQ(Task(a).LinkEnds & kLinkEndFinishFree, 0);
  EXPECT_EQ(Task(a).LinkEnds, expected(a));
  EXPECT_EQ(Task(b).LinkEnds, expected(b));

  {
    const TimeAnalysisSuspension suspension(document->Context());
    EXPECT_EQ(Write(c, task_field::kPrecedingTasks, "A2"), 0);
  }
  // No change step runs between this batch and the save, so here storing the plan must itself
  // bring the link ends up to date.
  CArchive archive = CArchive::ForStoring("plan.plan");
  ASSERT_TRUE(document->StorePlan(archive));
  EXPECT_EQ(Task(b).LinkEnds, expected(b));
  EXPECT_EQ(Task(c).LinkEnds, expected(c));
}

TEST_F(TaskFieldWriterFrame, WithoutAutomaticAnalysisTheTaskGetsProvisionalDates) {
  const int a = Add("A1", 3);
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  CTask& task = Task(a);
  // The floats start at non-zero values so that the zeros checked below prove they were reset.
  task.FreeFloat = 4;
  task.TotalFloat = 6;
  EXPECT_EQ(Write(a, task_field::kCalendar, "7 Day"), 0);
  const int dataDate = document->PlanInfo().TimeNow;
  EXPECT_EQ(task.Calendar, document->GetSevenDayCalendar());
  EXPECT_EQ(task.EarlyStart, dataDate);
  EXPECT_EQ(task.Start, dataDate);
  EXPECT_EQ(task.LateStart, dataDate);
  // The first sub-unit is worked on the data date itself, hence the minus one: a remaining
  // duration of 3 adds 2 working sub-units to reach the finish.
  EXPECT_EQ(task.EarlyFinish, document->AddWorkingSubUnits(task, dataDate, task.RemainingDuration - 1));
  EXPECT_EQ(task.Finish, task.EarlyFinish);
  EXPECT_EQ(task.LateFinish, task.EarlyFinish);
  EXPECT_EQ(task.CalculatedDuration, task.RemainingDuration);
  EXPECT_EQ(task.FreeFloat, 0);
  EXPECT_EQ(task.TotalFloat, 0);
  EXPECT_TRUE(document->GetTimeAnalysis().IsTimeAnalysisPending());

  // So does a suspended analysis with the automatic option on.
  document->GetTimeAnalysis().SetAutoTimeAnalyse(true);
  document->Context().SetTimeAnalysisSuspended(true);
  // Zeroed so that the data date found afterwards must come from this second write and not from
  // the first.
  task.Start = 0;
  EXPECT_EQ(Write(a, task_field::kCalendar, "Standard"), 0);
  EXPECT_EQ(task.Start, dataDate);
}

// A duration as long as the whole time axis has no finish on the calendar. The write still
// succeeds with a warning: the start moves to the data date, while the early finish keeps its
// marker 1234 and is copied to the finish.
TEST_F(TaskFieldWriterFrame, ProvisionalFinishOffTheCalendarRangeWarnsAndKeepsTheEarlyFinish) {
  const int a = Add("A1");
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  CTask& task = Task(a);
  task.EarlyFinish = 1234;
  task.RemainingDuration = document->GetTimeAxisLength();
  EXPECT_EQ(Write(a, task_field::kCalendar, "7 Day"), 0);
  EXPECT_EQ(LastError(), LoadResString(kStrCalendarRangeWarning));
  EXPECT_EQ(task.EarlyFinish, 1234);
  EXPECT_EQ(task.Finish, 1234);
  EXPECT_EQ(task.Start, document->PlanInfo().TimeNow);
}

// 77 is a marker no calculation here would give; finding it again shows that the provisional dates
// skip a summary.
TEST_F(TaskFieldWriterFrame, SummaryKeepsItsDatesWithoutAutomaticAnalysis) {
  const int s = Add("S1", 0, kTaskSummary);
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  Task(s).Start = 77;
  EXPECT_EQ(Write(s, task_field::kCalendar, "7 Day"), 0);
  EXPECT_EQ(Task(s).Start, 77);
}

// The lookup is case-sensitive, although writing an ID upper-cases it. An unknown ID gives -1,
// which a caller can tell from the 1 of a refused write.
TEST_F(TaskFieldWriterFrame, ByTaskIdFindsTheTaskByExactId) {
  const int a = Add("A1");
  EXPECT_EQ(document->SetTaskFieldByTaskId("a1", task_field::kDescription, "Dig", false), -1);
  EXPECT_EQ(document->SetTaskFieldByTaskId("ZZ", task_field::kDescription, "Dig", false), -1);
  EXPECT_EQ(Task(a).Description, "New Task");
  EXPECT_EQ(document->SetTaskFieldByTaskId("A1", task_field::kDescription, "Dig", false), 0);
  EXPECT_EQ(Task(a).Description, "Dig");
}

// Neither an index past the last task nor a negative one that names no task reaches a field.
TEST_F(TaskFieldWriterFrame, IndexWithoutATaskIsRefused) {
  Add("A1");
  EXPECT_EQ(Write(5, task_field::kDescription, "Dig"), 1);
  EXPECT_EQ(Write(-3, 2, "Dig"), 1);
}

TEST_F(TaskFieldWriterFrame, AssignmentFieldsNamingNoResourceAreRefusedAndChangeNothing) {
  const int a = Add("A1");
  // A full copy of the record, so that the comparison at the end catches a change to any field
  // that Equals looks at, not just the assignments.
  const CTask before = Task(a);
  // "1" names no resource (message of edit error 97); a normal task has no
  // summary resources (edit error 15).
  for (const int field : {task_field::kAssignedUnits, task_field::kBudgetUnits, task_field::kRemainingUnits,
                          task_field::kEarnedUnits, task_field::kActualUnits, task_field::kResourceLoading}) {
    // Cleared for each field, since the same message is expected every time and a leftover would
    // hide a field that sets none.
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, field, "1"), 1) << field;
    EXPECT_EQ(LastError(), LoadResString(kStrResourceDoesNotExist)) << field;
  }
  EXPECT_EQ(Write(a, task_field::kResourceFunctions, "1"), 1);
  test.Context().m_strLastError.clear();
  EXPECT_EQ(Write(a, task_field::kSummaryResourceId, "1"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed));
  EXPECT_TRUE(Task(a).Equals(before));
}

TEST_F(TaskFieldWriterFrame, UserFieldsGoToTheUserFieldWriter) {
  const int a = Add("A1");
  // The fraction is cut off, not rounded: 12.7 reads back as 12, where rounding would give 13.
  const int count = document->GetTaskFields().FindOrAddUserField("Count", 5);
  EXPECT_EQ(Write(a, count, "12.7"), 0);
  EXPECT_EQ(Read(count, a), "12");
  // A duration field reads in the column's unit; a text that does not read
  // is refused and the value stays.
  const int lead = document->GetTaskFields().FindOrAddUserField("Lead", 4);
  EXPECT_EQ(Write(a, lead, "3d"), 0);
  const std::string stored = Read(lead, a);
  EXPECT_NE(Write(a, lead, "three days"), 0);
  EXPECT_EQ(Read(lead, a), stored);
}

TEST_F(TaskFieldWriterFrame, MonitorTasksFollowAFieldTheirFilterTestsWhenNoAnalysisRuns) {
  const int a = Add("A1");
  const int m = Add("M1");
  ASSERT_EQ(document->MakeMonitorTask(m, false), kMonitorDone);
  // The filter tests field 9 for a text no task has, so it selects nothing. Writing percent
  // complete makes the monitor follow its filter again; writing the priority does not.
  ASSERT_EQ(document->SetMonitorFilter(m, Filter(9, "nothing")), kMonitorDone);
  document->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  Task(a).PercentCompleteDefinition = 0;
  // A filter that selects nothing leaves the monitor at the data date.
  Task(m).Start = 5;
  EXPECT_EQ(Write(a, task_field::kPercentComplete, "10"), 0);
  EXPECT_EQ(Task(m).Start, document->PlanInfo().TimeNow);

  // A field no filter tests leaves the monitor alone.
  Task(m).Start = 5;
  EXPECT_EQ(Write(a, task_field::kPriority, "20"), 0);
  EXPECT_EQ(Task(m).Start, 5);
}

TEST_F(TaskFieldWriterFrame, WithTheAutomaticAnalysisTheAnalysisRunsInsteadOfTheMonitorCheck) {
  const int a = Add("A1");
  const int m = Add("M1");
  ASSERT_EQ(document->MakeMonitorTask(m, false), kMonitorDone);
  ASSERT_EQ(document->SetMonitorFilter(m, Filter(9, "nothing")), kMonitorDone);
  Task(a).PercentCompleteDefinition = 0;
  Task(m).Start = 5;
  const int result = Write(a, task_field::kPercentComplete, "10");
  // The analysis part of a result is doubled and therefore even, so an odd value would mean that
  // the field was refused. What the analysis itself reports is left open.
  EXPECT_EQ(result % 2, 0);
  EXPECT_FALSE(document->GetTimeAnalysis().IsTimeAnalysisPending());
}

}  // namespace

}  // namespace quel
