// The time analysis driver: events and roll-ups in their order, the plan
// without tasks, the risk iteration, automatic analysis and the Analyse
// command's rule, just-in-time dates, and no allocation once warm.
#include "scheduling/analysis/time_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scheduling/allocation_counter.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

class Recorder final : public ITimeAnalysisEvents, public ITimeAnalysisServices {
 public:
  void BeforeTimeAnalysis() override { log.push_back("before"); }
  void AfterTimeAnalysis() override { log.push_back("after"); }
  void BeforeRiskIteration(int iterationNumber) override { log.push_back("risk " + std::to_string(iterationNumber)); }
  void ShowWaitCursor(bool show) override { log.push_back(show ? "cursor on" : "cursor off"); }
  void UpdateAllPercentComplete() override { log.push_back("percent"); }
  void RollUpSummaryFloats(int summary) override { log.push_back("summary floats " + std::to_string(summary)); }
  void UpdateAssignmentProgress(bool force) override { log.push_back(force ? "progress 1" : "progress 0"); }
  void UpdateSummaryResourceAssignments() override { log.push_back("summary resources"); }
  void RollUpSummaryCosts() override { log.push_back("costs"); }
  void UpdateAllMonitorTasks() override { log.push_back("monitors"); }
  void CalculateHammocks(std::span<const int> hammocks) override {
    log.push_back("hammocks " + std::to_string(hammocks.size()));
  }
  void UpdateViewTaskLists(int code) override { log.push_back("task lists " + std::to_string(code)); }
  void UpdateViewBases(int hint) override { log.push_back("views " + std::to_string(hint)); }
  void ShowPlanFinishInStatusBar() override { log.push_back("status finish"); }
  void ShowCostsInStatusBar() override { log.push_back("status costs"); }
  void OnLinkLoop(int task, int other, int count) override {
    log.push_back("loop " + std::to_string(task) + " " + std::to_string(other) + " " + std::to_string(count));
  }
  std::vector<std::string> log;
};

class TimeAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    plan.analysis.SetEvents(&recorder);
    plan.analysis.SetServices(&recorder);
  }
  int D(int month, int day) const { return plan.Date(2024, month, day); }
  Plan plan;
  Recorder recorder;
};

// The full analysis: events around the core, the roll-ups in their order,
// critical marks, views and status bar.
TEST_F(TimeAnalysisTest, FullAnalysisRunsEverythingInOrder) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int c = plan.AddTask(2);
  plan.Task(c).SummaryLevel = 1;
  plan.Parent(s, c);
  const int monitor = plan.AddTask(0, Plan::kStandard, kTaskMonitor);
  const int n = plan.AddTask(3);
  (void)monitor;
  (void)n;
  plan.analysis.SetTimeAnalysisPending(true);
  plan.Build();
  EXPECT_EQ(plan.analysis.RunTimeAnalysis(0, 1), 0);
  const std::vector<std::string> expected = {
      "before",       "cursor on",         "task lists 7", "percent",       "summary floats 0", "progress 0",
      "summary resources", "costs",    "monitors",     "views 3",       "status finish",    "status costs",
      "cursor off",   "after"};
  EXPECT_EQ(recorder.log, expected);
  EXPECT_FALSE(plan.analysis.IsTimeAnalysisPending());
  EXPECT_EQ(plan.analysis.GetMaxOutlineLevel(), 1);
  EXPECT_EQ(plan.Result(s).Finish, D(6, 4));
}

TEST_F(TimeAnalysisTest, NoViewHintWithoutNotifyAndNoTaskListsDuringBulkRuns) {
  plan.AddTask(1);
  plan.Build();
  plan.analysis.SetBulkRunActive(true);
  plan.analysis.RunTimeAnalysis(0, 0);
  for (const std::string& entry : recorder.log) {
    EXPECT_NE(entry, "views 3");
    EXPECT_NE(entry, "task lists 7");
  }
}

// A plan without tasks raises the two before-events only, clears the
// pending mark and returns 0.
TEST_F(TimeAnalysisTest, PlanWithoutTasks) {
  plan.analysis.SetTimeAnalysisPending(true);
  EXPECT_EQ(plan.analysis.RunTimeAnalysis(1, 1), 0);
  const std::vector<std::string> expected = {"before", "cursor on", "cursor off"};
  EXPECT_EQ(recorder.log, expected);
  EXPECT_FALSE(plan.analysis.IsTimeAnalysisPending());
}

// A risk iteration: its own events, no warning box, no refresh, no
// after-event, the just-in-time dates untouched, the pending mark left
// alone; durations changed in the records are taken.
TEST_F(TimeAnalysisTest, RiskIteration) {
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(3);
  plan.Link(a, b);
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int c = plan.AddTask(1);
  plan.Task(c).SummaryLevel = 1;
  plan.Parent(s, c);
  plan.Run();
  recorder.log.clear();
  plan.records.GetTask(b)->JustInTimeStart = 4242;
  plan.records.GetTask(b)->JustInTimeFinish = 4343;
  plan.records.GetTask(a)->RemainingDuration = 4;  // as a sampled duration would
  plan.analysis.SetTimeAnalysisPending(true);

  plan.analysis.RunRiskIterationTimeAnalysis(0);
  const std::vector<std::string> expected = {"before", "risk 1", "summary floats 2", "progress 1", "costs"};
  EXPECT_EQ(recorder.log, expected);
  EXPECT_EQ(plan.Result(a).Finish, D(6, 6));
  EXPECT_EQ(plan.Result(b).Start, D(6, 7));
  EXPECT_EQ(plan.Result(b).JustInTimeStart, 4242);
  EXPECT_EQ(plan.Result(b).JustInTimeFinish, 4343);
  EXPECT_TRUE(plan.analysis.IsTimeAnalysisPending());

  recorder.log.clear();
  plan.analysis.RunRiskIterationTimeAnalysis(41);
  EXPECT_EQ(recorder.log.at(1), "risk 42");
}

// Results written over in the records between two analyses are written
// again, though the analysis works out the same results as the last time;
// a risk iteration leaves the just-in-time dates as the records hold them.
// The plan has a hammock, whose placing rolls the summary's dates up in the
// records between the load and the store.
TEST_F(TimeAnalysisTest, ResultsOverwrittenInTheRecordsAreWrittenAgain) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  const int h = plan.AddTask(0, Plan::kStandard, kTaskHammock);
  const int b = plan.AddTask(3);
  for (const int child : {a, h, b}) {
    plan.Task(child).SummaryLevel = 1;
    plan.Parent(s, child);
  }
  plan.Task(a).ActualStart = D(6, 3);
  plan.Link(a, b, kLinkFinishToStart, 1);
  plan.Link(a, h, kLinkStartToStart);
  plan.Link(h, b, kLinkFinishToFinish);
  plan.Run();
  ASSERT_FALSE(plan.analysis.Data().hammocks.empty());
  const CTask expected = plan.Result(b);
  using ResultField = std::int32_t TaskScheduleFields::*;
  const ResultField kOverwrittenResultFields[] = {
      &TaskScheduleFields::EarlyStart,       &TaskScheduleFields::EarlyFinish,
      &TaskScheduleFields::LateStart,        &TaskScheduleFields::LateFinish,
      &TaskScheduleFields::Start,            &TaskScheduleFields::Finish,
      &TaskScheduleFields::TotalFloat,       &TaskScheduleFields::TotalStartFloat,
      &TaskScheduleFields::FreeFloat,        &TaskScheduleFields::FreeStartFloat,
      &TaskScheduleFields::CalculatedDuration, &TaskScheduleFields::ElapsedDuration,
      &TaskScheduleFields::SchedulingWarnings, &TaskScheduleFields::JustInTimeStart,
      &TaskScheduleFields::JustInTimeFinish};
  for (const bool risk : {false, true}) {
    for (const ResultField field : kOverwrittenResultFields) {
      const bool justInTime =
          field == &TaskScheduleFields::JustInTimeStart || field == &TaskScheduleFields::JustInTimeFinish;
      // From records that hold the analysis' results.
      plan.analysis.RunTimeAnalysis(0, 0);
      plan.records.GetTask(b)->*field = 99999;
      plan.records.GetTask(b)->StretchedByHammock = true;
      if (risk) {
        plan.analysis.RunRiskIterationTimeAnalysis(0);
      } else {
        plan.analysis.RunTimeAnalysis(0, 0);
      }
      EXPECT_EQ(plan.Result(b).*field, risk && justInTime ? 99999 : expected.*field)
          << (risk ? "risk iteration" : "full analysis");
      EXPECT_FALSE(plan.Result(b).StretchedByHammock);
      plan.records.GetTask(b)->*field = expected.*field;
    }
  }
}

// A risk iteration never shows the calendar-range warning in a box.
TEST_F(TimeAnalysisTest, RiskIterationShowsNoWarningBox) {
  const int x = plan.AddTask(100, -1);
  plan.Task(x).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(x).ConstraintDate = plan.calendars.GetTimeAxisLength() - 10;
  plan.Build();
  plan.analysis.RunRiskIterationTimeAnalysis(0);
  EXPECT_TRUE(plan.prompt->Shown().empty());
  EXPECT_EQ(plan.Result(x).SchedulingWarnings & kSchedulingWarning1, kSchedulingWarning1);
}

// Under a float criticality method a risk iteration leaves the link floats
// alone; under the longest path it recalculates them.
TEST_F(TimeAnalysisTest, RiskIterationLinkFloatsOnlyForLongestPath) {
  for (const int method : {0, 2}) {
    SCOPED_TRACE(method);
    Plan p2;
    p2.analysis.Settings().DataDate = p2.Date(2024, 6, 3);
    p2.analysis.Settings().CriticalityMethod = method;
    const int a = p2.AddTask(2);
    const int b = p2.AddTask(1);
    const int c = p2.AddTask(5);
    p2.Link(a, c);
    p2.Link(b, c);
    p2.Run();
    EXPECT_EQ(p2.PredecessorHalf(c, b)->RelativeFloat, 1);
    p2.analysis.RunRiskIterationTimeAnalysis(0);
    if (method == 2) {
      EXPECT_EQ(p2.PredecessorHalf(c, b)->RelativeFloat, 1);
    } else {
      EXPECT_NE(p2.PredecessorHalf(c, b)->RelativeFloat, 1);
    }
  }
}

// Automatic analysis after a change, unless suspended or switched off; the
// Analyse command is enabled while something is pending that no automatic
// analysis will run.
TEST_F(TimeAnalysisTest, AutomaticAnalysisAndTheAnalyseCommand) {
  plan.AddTask(2);
  plan.Build();
  EXPECT_EQ(plan.analysis.OnPlanDataChanged(0, true), 0);
  EXPECT_TRUE(plan.analysis.IsTimeAnalysisPending());
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_TRUE(IsAnalyseEnabled(plan.analysis.IsTimeAnalysisPending(), true, plan.analysis.GetAutoTimeAnalyse()));
  plan.analysis.RunTimeAnalysis(1, 1);
  EXPECT_FALSE(IsAnalyseEnabled(plan.analysis.IsTimeAnalysisPending(), true, true));

  recorder.log.clear();
  plan.analysis.OnPlanDataChanged(0, false);
  EXPECT_FALSE(plan.analysis.IsTimeAnalysisPending());
  EXPECT_EQ(recorder.log.front(), "before");
  EXPECT_FALSE(IsAnalyseEnabled(plan.analysis.IsTimeAnalysisPending(), false, true));

  recorder.log.clear();
  plan.analysis.SetAutoTimeAnalyse(false);
  plan.analysis.OnPlanDataChanged(0, false);
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_TRUE(IsAnalyseEnabled(plan.analysis.IsTimeAnalysisPending(), false, false));
}

TEST(AnalyseCommandTest, EnablingRule) {
  struct Case {
    bool pending, suspended, automatic, enabled;
  };
  for (const Case c :
       {Case{false, false, true, false}, Case{true, false, true, false}, Case{true, true, true, true},
        Case{true, false, false, true}, Case{false, true, false, false}, Case{true, true, false, true}}) {
    EXPECT_EQ(IsAnalyseEnabled(c.pending, c.suspended, c.automatic), c.enabled)
        << c.pending << c.suspended << c.automatic;
  }
}

// Just-in-time dates: links of the plan's just-in-time category meet their
// successors' scheduled dates instead of their late dates.
TEST_F(TimeAnalysisTest, JustInTimeDates) {
  for (const int category : {2, 0}) {
    SCOPED_TRACE(category);
    Plan p2;
    p2.analysis.Settings().DataDate = p2.Date(2024, 6, 3);
    const int a = p2.AddTask(2);
    const int b = p2.AddTask(3);  // 5 to 7 June, late 12 to 14 June
    p2.AddTask(10);
    p2.Link(a, b, kLinkFinishToStart, 0, 0, category);
    p2.Run();
    EXPECT_EQ(p2.Result(a).LateFinish, p2.Date(2024, 6, 11));
    EXPECT_EQ(p2.Result(a).LateStart, p2.Date(2024, 6, 10));
    if (category == 2) {
      EXPECT_EQ(p2.Result(a).JustInTimeFinish, p2.Date(2024, 6, 4));
      EXPECT_EQ(p2.Result(a).JustInTimeStart, p2.Date(2024, 6, 3));
    } else {
      EXPECT_EQ(p2.Result(a).JustInTimeFinish, p2.Result(a).LateFinish);
      EXPECT_EQ(p2.Result(a).JustInTimeStart, p2.Result(a).LateStart);
    }
  }
}

// Hammocks met by the forward pass are handed over for their own
// calculation.
TEST_F(TimeAnalysisTest, HammocksAreHandedOver) {
  const int a = plan.AddTask(2);
  const int h = plan.AddTask(0, Plan::kStandard, kTaskHammock);
  const int b = plan.AddTask(2);
  plan.Link(a, h, kLinkStartToStart);
  plan.Link(h, b, kLinkFinishToFinish);
  plan.Run();
  EXPECT_NE(std::find(recorder.log.begin(), recorder.log.end(), "hammocks 1"), recorder.log.end());
  EXPECT_EQ(plan.analysis.Data().hammocks.at(0), h);
  // Links from and to hammocks neither drive nor are driven.
  EXPECT_EQ(plan.PredecessorHalf(h, a)->RelativeFloat, 0);
  EXPECT_EQ(plan.Result(b).Start, D(6, 3));
}

// A calendar changed during a risk run (a calendar risk) is taken by the
// next iteration.
TEST_F(TimeAnalysisTest, RiskIterationAfterACalendarChange) {
  const int x = plan.AddTask(3);
  plan.Run();
  ASSERT_EQ(plan.Result(x).Finish, D(6, 5));
  const int tuesday = D(6, 4);
  plan.calendars.ApplyCalendarException(Plan::kStandard,
                                        plan.calendars.AddCalendarException("Closed", tuesday, tuesday, {}), false);
  plan.analysis.RunRiskIterationTimeAnalysis(0);
  EXPECT_EQ(plan.Result(x).Finish, D(6, 6));
  // Checking the calendars again allocates nothing (the recorder would).
  plan.analysis.SetEvents(nullptr);
  plan.analysis.SetServices(nullptr);
  const long before = AllocationCount();
  plan.analysis.RunRiskIterationTimeAnalysis(1);
  EXPECT_EQ(AllocationCount(), before);
}

// A resource that works to another calendar slot in a risk run (a crew's
// calendar derived again after a member's changed) takes its tasks to the
// sets of that slot in the next iteration, and back; once both sets are
// known, switching between them allocates nothing.
TEST_F(TimeAnalysisTest, RiskIterationFollowsAResourceOntoAnotherCalendar) {
  const int x = plan.AddTask(3);
  plan.AssignResource(x, Plan::kSevenDay);
  const int y = plan.AddTask(3);
  plan.Run();
  ASSERT_EQ(plan.Result(x).Finish, D(6, 5));
  const int tuesday = D(6, 4);
  plan.calendars.ApplyCalendarException(Plan::kSixDay,
                                        plan.calendars.AddCalendarException("Closed", tuesday, tuesday, {}), false);
  CResource& resource = *plan.records.GetResource(0);
  resource.WorkCalendar = Plan::kSixDay;
  plan.analysis.RunRiskIterationTimeAnalysis(0);
  EXPECT_EQ(plan.Result(x).Finish, D(6, 6)) << "the closed Tuesday of the resource's new calendar";
  EXPECT_EQ(plan.Result(y).Finish, D(6, 5)) << "a task without the resource";
  resource.WorkCalendar = Plan::kSevenDay;
  plan.analysis.RunRiskIterationTimeAnalysis(1);
  EXPECT_EQ(plan.Result(x).Finish, D(6, 5));

  plan.analysis.SetEvents(nullptr);
  plan.analysis.SetServices(nullptr);
  const int growth = plan.analysis.GrowthCount();
  const long before = AllocationCount();
  for (int n = 2; n < 6; ++n) {
    resource.WorkCalendar = n % 2 == 0 ? Plan::kSixDay : Plan::kSevenDay;
    plan.analysis.RunRiskIterationTimeAnalysis(n);
    EXPECT_EQ(plan.Result(x).Finish, n % 2 == 0 ? D(6, 6) : D(6, 5)) << "iteration " << n;
  }
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_EQ(plan.analysis.GrowthCount(), growth);
  plan.analysis.RunTimeAnalysis(0, 0);
  EXPECT_EQ(plan.Result(x).Finish, D(6, 5)) << "a full analysis reads the slot the resource has";
}

// The working data is a plain value: a copy runs on its own, with its own
// durations, and leaves the analysis' data alone.
TEST_F(TimeAnalysisTest, CopiesOfTheWorkingDataRunApart) {
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(3);
  plan.Link(a, b);
  plan.Run();
  ScheduleData copy = plan.analysis.Data();
  copy.tasks[static_cast<std::size_t>(a)].RemainingDuration = 5;
  ScheduleSettings settings = plan.analysis.Settings();
  settings.RiskAnalysisRunning = true;
  ScheduleCalculation(copy, plan.analysis.CalendarSets(), settings).Run(kScheduleRiskMode);
  EXPECT_EQ(copy.tasks[static_cast<std::size_t>(b)].ScheduledStart, D(6, 10));
  EXPECT_EQ(plan.analysis.Data().tasks[static_cast<std::size_t>(b)].ScheduledStart, D(6, 5));
  EXPECT_EQ(plan.Result(b).Start, D(6, 5));
}

// Links moved to other tasks between two analyses (same table layout and
// counts, as an edit that retargets links leaves it): the analysis pairs
// the halves again and gives what a fresh analysis of the new links gives,
// also when a risk iteration saw the change first.
TEST(TimeAnalysisRelinkTest, RetargetedLinksGiveTheResultsOfAFreshAnalysis) {
  const auto build = [](Plan& plan, bool retargeted) {
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    const int a = plan.AddTask(2);
    const int c = plan.AddTask(6);
    const int e = plan.AddTask(4);
    const int b = plan.AddTask(1);
    const int d = plan.AddTask(1);
    plan.Link(a, retargeted ? d : b);
    plan.Link(c, retargeted ? b : d);
    plan.Link(e, b);
    plan.Link(e, d, kLinkFinishToStart, 1);
  };
  for (const bool riskIterationFirst : {false, true}) {
    Plan fresh;
    build(fresh, true);
    fresh.Run();
    Plan plan;
    build(plan, false);
    plan.Run();
    ASSERT_EQ(plan.records.GetLinkCount(), fresh.records.GetLinkCount());
    for (int l = 0; l < plan.records.GetLinkCount(); ++l) *plan.records.GetLink(l) = *fresh.records.GetLink(l);
    if (riskIterationFirst) plan.analysis.RunRiskIterationTimeAnalysis(0);
    plan.analysis.RunTimeAnalysis(0, 0);
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      const CTask& got = plan.Result(t);
      const CTask& want = fresh.Result(t);
      EXPECT_EQ(got.Start, want.Start) << "task " << t;
      EXPECT_EQ(got.LateFinish, want.LateFinish) << "task " << t;
      EXPECT_EQ(got.FreeFloat, want.FreeFloat) << "task " << t;
    }
    for (int l = 0; l < plan.records.GetLinkCount(); ++l)
      EXPECT_EQ(plan.records.GetLink(l)->RelativeFloat, fresh.records.GetLink(l)->RelativeFloat)
          << "link half " << l << (riskIterationFirst ? " after a risk iteration" : "");
  }
}

// A plan of every kind of task, link and calendar: analysed again, and in
// risk iterations, the calculation allocates nothing and gives the same
// results.
TEST(TimeAnalysisAllocationTest, NoAllocationOnceWarm) {
  for (const int method : {0, 2}) {
    Plan plan;
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    plan.analysis.Settings().CriticalityMethod = method;
    plan.analysis.Settings().RetainedLogic = method == 2;
    const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
    std::vector<int> tasks;
    for (int i = 0; i < 40; ++i) {
      const int t = plan.AddTask(1 + i % 5, i % 3 == 0 ? Plan::kSixDay : Plan::kStandard);
      plan.Task(t).SummaryLevel = 1;
      plan.Parent(s, t);
      tasks.push_back(t);
      if (i > 0) plan.Link(tasks[static_cast<std::size_t>(i - 1)], t, i % 4, i % 3 - 1, -(i % 4));
      if (i % 7 == 0) plan.AssignResource(t, Plan::kSevenDay);
      if (i % 9 == 0) plan.AddSplit(t, plan.Date(2024, 6, 10), plan.Date(2024, 6, 13));
    }
    plan.Task(tasks[5]).ConstraintType = kConstraintAsLateAsPossible;
    plan.Task(tasks[3]).ActualStart = plan.Date(2024, 5, 30);
    plan.Task(tasks[1]).ActualStart = plan.Date(2024, 5, 27);
    plan.Task(tasks[1]).ActualFinish = plan.Date(2024, 5, 29);
    const int h = plan.AddTask(0, Plan::kStandard, kTaskHammock);
    plan.Link(tasks[0], h);
    plan.AddTask(0, Plan::kStandard, kTaskMonitor);
    plan.Run();
    const int growth = plan.analysis.GrowthCount();
    std::vector<std::int32_t> first;
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      const CTask& task = plan.Result(t);
      for (const std::int32_t value : {task.EarlyStart, task.LateFinish, task.Start, task.Finish, task.TotalFloat,
                                       task.FreeFloat, task.JustInTimeFinish, std::int32_t{task.Critical}})
        first.push_back(value);
    }

    const long before = AllocationCount();
    EXPECT_EQ(plan.analysis.RunTimeAnalysis(0, 1), 0);
    EXPECT_EQ(AllocationCount(), before) << "full analysis, method " << method;
    std::size_t i = 0;
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      const CTask& task = plan.Result(t);
      for (const std::int32_t value : {task.EarlyStart, task.LateFinish, task.Start, task.Finish, task.TotalFloat,
                                       task.FreeFloat, task.JustInTimeFinish, std::int32_t{task.Critical}})
        ASSERT_EQ(value, first[i++]) << "task " << t;
    }
    const long afterCompare = AllocationCount();
    for (int n = 0; n < 3; ++n) plan.analysis.RunRiskIterationTimeAnalysis(n);
    EXPECT_EQ(AllocationCount(), afterCompare) << "risk iterations, method " << method;
    EXPECT_EQ(plan.analysis.GrowthCount(), growth);
  }
}

}  // namespace

}  // namespace quel
