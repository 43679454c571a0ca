// The plan document's time analysis: the document hands the analysis its
// scheduling options and data date, runs it on its own tables, and shows
// the plan finish of the last run.
#include <gtest/gtest.h>

#include <memory>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/links/link_ends.h"
#include "model/records/task_record.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

class DocumentTimeAnalysis : public ::testing::Test {
 protected:
  // A task on "Standard" lasting `days` working days, made through the
  // document's own task operation.
  int AddTask(int days) {
    const int index = document->AppendNewTask(false);
    EXPECT_GE(index, 0);
    CTask* task = document->GetTask(index);
    task->Calendar = document->GetStandardCalendar();
    task->RemainingDuration = days * document->SubUnitsPerDay();
    return index;
  }
  // The first working period of "Standard" after `date`.
  int NextWorkingPeriod(int date) const {
    int next = date + 1;
    while (next < document->GetTimeAxisLength() && !document->IsWorkingPeriod(document->GetStandardCalendar(), next))
      ++next;
    return next;
  }

  // The last of `count` working periods counted from `start` (itself working).
  int NthWorkingPeriod(int start, int count) const {
    int date = start;
    for (int i = 1; i < count; ++i) date = NextWorkingPeriod(date);
    return date;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> document = context.MakeNewPlan();
};

TEST_F(DocumentTimeAnalysis, FinishToStartChainSchedulesSuccessorAfterPredecessor) {
  ASSERT_GE(document->GetStandardCalendar(), 0);
  const int a = AddTask(2);
  const int b = AddTask(3);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));

  EXPECT_EQ(document->RunTimeAnalysis(0, 0), 0);

  const CTask& first = *document->GetTask(a);
  const CTask& second = *document->GetTask(b);
  EXPECT_GE(first.Start, document->PlanInfo().TimeNow);
  EXPECT_EQ(first.Finish, NthWorkingPeriod(first.Start, 2 * document->SubUnitsPerDay()));
  EXPECT_EQ(second.Start, NextWorkingPeriod(first.Finish));
  EXPECT_EQ(second.Finish, NthWorkingPeriod(second.Start, 3 * document->SubUnitsPerDay()));
  EXPECT_EQ(document->GetTimeAnalysis().GetPlanFinish(), second.Finish);
  EXPECT_TRUE(second.Critical);
  EXPECT_TRUE(first.Critical);
  EXPECT_FALSE(document->GetTimeAnalysis().IsTimeAnalysisPending());
}

// A finish constraint the chain cannot meet gives negative float: the
// task records themselves (what the field table, views and files read)
// carry "very critical", not only the analysis' working data.
TEST_F(DocumentTimeAnalysis, NegativeFloatMarksTheTaskRecordsVeryCritical) {
  const int a = AddTask(2);
  const int b = AddTask(3);
  const int loose = AddTask(1);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  ASSERT_EQ(document->RunTimeAnalysis(0, 0), 0);
  CTask& second = *document->GetTask(b);
  second.ConstraintType = kConstraintFinishOnOrBefore;
  second.ConstraintDate = document->GetTask(a)->Finish + 1;

  EXPECT_EQ(document->RunTimeAnalysis(0, 0), 0);

  EXPECT_LT(document->GetTask(b)->TotalFloat, 0);
  EXPECT_LT(document->GetTask(a)->TotalFloat, 0);
  EXPECT_EQ(document->GetTask(b)->Critical, 2);
  EXPECT_EQ(document->GetTask(a)->Critical, 2);
  EXPECT_EQ(document->GetTaskFieldText(task_field::kCritical, *document->GetTask(b)), "Very Critical");
  EXPECT_EQ(document->GetTask(loose)->Critical, 0);
}

// The analysis takes the data date and the options the document holds at
// the time of the run, not those of construction.
TEST_F(DocumentTimeAnalysis, RunTakesCurrentSettingsAndDataDate) {
  const int a = AddTask(2);
  document->PlanInfo().TimeNow += 7 * document->SubUnitsPerDay();
  document->Settings().options.CriticalityMethod = 2;
  document->Settings().options.CriticalFloat = 5;
  document->Settings().options.FSLinkCalType = kLagCalendarNone;

  EXPECT_EQ(document->RunTimeAnalysis(0, 0), 0);

  const ScheduleSettings& used = document->GetTimeAnalysis().Settings();
  EXPECT_EQ(used.DataDate, document->PlanInfo().TimeNow);
  EXPECT_EQ(used.CriticalityMethod, 2);
  EXPECT_EQ(used.CriticalFloat, 5);
  EXPECT_EQ(used.FSLinkCalType, kLagCalendarNone);
  EXPECT_GE(document->GetTask(a)->Start, document->PlanInfo().TimeNow);
}

// Analyse is offered only while a change waits and no automatic analysis
// will run it.
TEST_F(DocumentTimeAnalysis, PlanDataChangeRunsOrLeavesAnalysePending) {
  AddTask(2);
  EXPECT_FALSE(document->IsAnalyseEnabled(false));

  EXPECT_EQ(document->OnPlanDataChanged(0, true), 0);
  EXPECT_TRUE(document->GetTimeAnalysis().IsTimeAnalysisPending());
  EXPECT_TRUE(document->IsAnalyseEnabled(true));
  EXPECT_FALSE(document->IsAnalyseEnabled(false));

  document->OnPlanDataChanged(0, false);
  EXPECT_FALSE(document->GetTimeAnalysis().IsTimeAnalysisPending());
  EXPECT_FALSE(document->IsAnalyseEnabled(true));
  EXPECT_GT(document->GetTimeAnalysis().GetPlanFinish(), 0);
}

}  // namespace

}  // namespace quel
