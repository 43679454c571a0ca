// A full analysis that follows another reads again only the records
// stamped as written since: a write through every kind of writable access
// is seen, by every analysis of the same records, each with its own
// working data; a write through a pointer taken before an analysis is not
// stamped, which the skipped record check reports, and is seen once it is
// marked.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/scheduling/analysis/schedule_values.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

constexpr int kStampedPlanTasks = 60;

// A summary over the first half, chains of finish-to-start and
// start-to-start links with lags, a constraint and a task with progress.
void BuildStampedLoadPlan(ScheduleTestPlan& plan) {
  const int planStart = plan.Date(2024, 1, 1);
  plan.analysis.Settings().DataDate = planStart + 2;
  const int summary = plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskSummary);
  for (int t = 1; t < kStampedPlanTasks; ++t) {
    const int task = plan.AddTask(1 + t % 5, t % 3);
    if (t < kStampedPlanTasks / 2) {
      plan.Task(task).SummaryLevel = 1;
      plan.Parent(summary, task);
    }
  }
  plan.Task(4).ActualStart = planStart;
  plan.Task(40).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(40).ConstraintDate = planStart + 30;
  for (int successor = 2; successor < kStampedPlanTasks; ++successor)
    plan.Link(successor - 1, successor, successor % 4 == 0 ? kLinkStartToStart : kLinkFinishToStart, successor % 3);
  plan.Link(3, 50);
  plan.Build();
}

// Every input, result and mark the analysis' working data holds.
std::vector<std::int64_t> StampedWorkingValues(const ScheduleData& data) {
  std::vector<std::int64_t> values;
  for (std::size_t t = 0; t < data.tasks.size(); ++t) {
    const ScheduleTask& task = data.tasks[t];
    for (const std::int64_t value :
         {std::int64_t{task.Flags}, std::int64_t{task.RemainingDuration}, std::int64_t{data.inputs[t].ActualStart},
          std::int64_t{task.Constraint}, std::int64_t{task.EarlyStart}, std::int64_t{task.EarlyFinish},
          std::int64_t{task.LateStart}, std::int64_t{task.LateFinish}, std::int64_t{task.ScheduledStart},
          std::int64_t{task.ScheduledFinish}, std::int64_t{task.TotalFloat}, std::int64_t{data.DeferredAt(t).FreeFloat},
          std::int64_t{task.CalculatedDuration}, std::int64_t{task.Critical},
          std::int64_t{data.rare[t].ConstraintDate}, std::int64_t{data.recordedCritical[t]}})
      values.push_back(value);
  }
  for (std::size_t h = 0; h < data.links.size(); ++h) {
    const ScheduleLink& link = data.links[h];
    for (const std::int64_t value : {std::int64_t{link.Task}, std::int64_t{link.Lag}, std::int64_t{data.linkFloats[h]},
                                     std::int64_t{link.Active}, std::int64_t{data.recordedLinkFloats[h]}})
      values.push_back(value);
  }
  return values;
}

// Runs `analysis` and then one that never ran on the records: the second
// finds nothing to write and ends with the same working data.
void ExpectStampedAnalysisAsFresh(ScheduleTestPlan& plan, TimeAnalysis& analysis) {
  analysis.RunTimeAnalysis(0, 0);
  const std::vector<std::int64_t> written = RecordedAnalysisValues(plan.records);
  TimeAnalysis fresh(plan.context, plan.records, plan.calendars, plan.splits);
  fresh.Settings() = analysis.Settings();
  fresh.RunTimeAnalysis(0, 0);
  EXPECT_EQ(FirstValueDifference(RecordedAnalysisValues(plan.records), written), "");
  EXPECT_EQ(FirstValueDifference(StampedWorkingValues(fresh.Data()), StampedWorkingValues(analysis.Data())), "");
}

// What the skipped record check reported, while a test listens.
std::vector<std::string>& StampedCheckReports() {
  static std::vector<std::string> reports;
  return reports;
}

void NoteStampedCheckReport(const char* message) { StampedCheckReports().emplace_back(message); }

// Listens to the skipped record check for the test's scope.
class StampedCheckListener {
 public:
  StampedCheckListener() : before_(ScheduleDataLoader::GetSkippedRecordCheck()) {
    StampedCheckReports().clear();
    ScheduleDataLoader::SetSkippedRecordCheck(&NoteStampedCheckReport);
  }
  ~StampedCheckListener() { ScheduleDataLoader::SetSkippedRecordCheck(before_); }
  StampedCheckListener(const StampedCheckListener&) = delete;
  StampedCheckListener& operator=(const StampedCheckListener&) = delete;

 private:
  ScheduleDataLoader::SkippedRecordCheck before_;
};

struct StampedLoadEdit {
  const char* name;
  std::function<void(PlanRecords&)> apply;
};

std::vector<StampedLoadEdit> StampedLoadEdits() {
  const auto half = [](PlanRecords& r, int task) { return FirstLogicPredecessorHalf(r, task); };
  return {
      {"GetTask", [](PlanRecords& r) { r.GetTask(7)->RemainingDuration += 4; }},
      {"TryGetTask", [](PlanRecords& r) {
         if (CTask* task = r.TryGetTask(45)) {
           task->ConstraintType = kConstraintMustStartOn;
           task->ConstraintDate = task->EarlyStart + 6;
         }
       }},
      {"SetTask", [](PlanRecords& r) {
         CTask task = *std::as_const(r).GetTask(12);
         task.RemainingDuration += 9;
         r.SetTask(12, task);
       }},
      {"the writable task table", [](PlanRecords& r) { r.Tasks()[33].RemainingDuration += 2; }},
      {"a result and mark written over", [](PlanRecords& r) {
         CTask& task = *r.GetTask(20);
         task.EarlyStart = 99999;
         task.TotalFloat = -4;
         task.Critical = 2;
       }},
      {"a summary's result written over", [](PlanRecords& r) { r.GetTask(0)->LateFinish = 3; }},
      {"GetLink", [half](PlanRecords& r) { r.GetLink(half(r, 30))->Lag = 5; }},
      {"TryGetLink", [half](PlanRecords& r) {
         if (CLink* link = r.TryGetLink(half(r, 31))) link->Ignore = 1;
       }},
      {"the writable link table", [half](PlanRecords& r) { r.Links()[half(r, 50)].Lag = 7; }},
      {"a link float written over", [half](PlanRecords& r) { r.GetLink(half(r, 8))->RelativeFloat = 777; }},
  };
}

TEST(ChangeStampsLoadTest, TheSuitesRunWithTheSkippedRecordCheck) {
  EXPECT_NE(ScheduleDataLoader::GetSkippedRecordCheck(), nullptr);
}

TEST(ChangeStampsLoadTest, AWriteThroughEachAccessIsSeenAndSoIsItsUndoing) {
  for (const StampedLoadEdit& edit : StampedLoadEdits()) {
    SCOPED_TRACE(edit.name);
    ScheduleTestPlan plan;
    BuildStampedLoadPlan(plan);
    plan.analysis.RunTimeAnalysis(0, 0);
    plan.analysis.RunTimeAnalysis(0, 0);
    std::vector<CTask> tasks;
    std::vector<CLink> links;
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) tasks.push_back(*std::as_const(plan.records).GetTask(t));
    for (int h = 0; h < plan.records.GetLinkCount(); ++h) links.push_back(*std::as_const(plan.records).GetLink(h));
    StampedCheckListener listener;
    edit.apply(plan.records);
    ExpectStampedAnalysisAsFresh(plan, plan.analysis);
    EXPECT_TRUE(plan.analysis.Data().LoopLinks == 0);
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) *plan.records.GetTask(t) = tasks[static_cast<std::size_t>(t)];
    for (int h = 0; h < plan.records.GetLinkCount(); ++h) *plan.records.GetLink(h) = links[static_cast<std::size_t>(h)];
    ExpectStampedAnalysisAsFresh(plan, plan.analysis);
    EXPECT_TRUE(StampedCheckReports().empty()) << StampedCheckReports().front();
  }
}

// The fault the stamps cannot see, and its mend: a pointer taken before an
// analysis writes unstamped after it; marking the record afterwards (or
// taking the pointer again) is seen.
TEST(ChangeStampsLoadTest, AWriteThroughAPointerTakenBeforeTheLoadIsReportedAndSeenOnceMarked) {
  struct Case {
    const char* name;
    std::function<void(ScheduleTestPlan&)> writeLate;
    std::function<void(PlanRecords&)> mend;
    const char* report;
  };
  const Case cases[] = {
      {"task", [](ScheduleTestPlan& plan) {
         CTask* early = plan.records.GetTask(9);
         plan.analysis.RunTimeAnalysis(0, 0);
         early->RemainingDuration += 6;
       }, [](PlanRecords& r) { r.MarkTaskWritten(9); }, "task 9, whose record changed in RemainingDuration"},
      {"task result", [](ScheduleTestPlan& plan) {
         CTask* early = plan.records.GetTask(9);
         plan.analysis.RunTimeAnalysis(0, 0);
         early->FreeFloat = 1234;
       }, [](PlanRecords& r) { r.MarkTaskWritten(9); }, "task 9, whose record changed in FreeFloat"},
      {"link half", [](ScheduleTestPlan& plan) {
         const int h = FirstLogicPredecessorHalf(plan.records, 30);
         CLink* early = plan.records.GetLink(h);
         plan.analysis.RunTimeAnalysis(0, 0);
         early->Lag += 3;
       }, [](PlanRecords& r) { r.MarkLinkWritten(FirstLogicPredecessorHalf(r, 30)); }, "whose record changed in Lag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleTestPlan plan;
    BuildStampedLoadPlan(plan);
    plan.analysis.RunTimeAnalysis(0, 0);
    StampedCheckListener listener;
    c.writeLate(plan);
    plan.analysis.RunTimeAnalysis(0, 0);
    ASSERT_EQ(StampedCheckReports().size(), 1u);
    EXPECT_NE(StampedCheckReports().front().find(c.report), std::string::npos) << StampedCheckReports().front();
    StampedCheckReports().clear();
    c.mend(plan.records);
    ExpectStampedAnalysisAsFresh(plan, plan.analysis);
    EXPECT_TRUE(StampedCheckReports().empty());
  }
}

// Two analyses and a bare load over one plan: each sees the edits and the
// other's stores, and none reads back its own.
TEST(ChangeStampsLoadTest, SeveralWorkingDataOverOnePlanEachSeeEveryWrite) {
  ScheduleTestPlan plan;
  BuildStampedLoadPlan(plan);
  TimeAnalysis second(plan.context, plan.records, plan.calendars, plan.splits);
  second.Settings() = plan.analysis.Settings();
  LoadedSchedule bare;
  const ScheduleSettings& settings = plan.analysis.Settings();
  StampedCheckListener listener;
  const auto expectBareAsFresh = [&](bool keptInputs) {
    bare.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, bare.sets, bare.data);
    EXPECT_EQ(bare.loader.LastFullLoadKeptInputs(), keptInputs);
    LoadedSchedule fresh;
    fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
    EXPECT_EQ(FirstValueDifference(StampedWorkingValues(fresh.data), StampedWorkingValues(bare.data)), "");
    EXPECT_EQ(FirstValueDifference(ScheduleValuesAfterRun(fresh, settings), ScheduleValuesAfterRun(bare, settings)),
              "");
  };
  expectBareAsFresh(false);
  ExpectStampedAnalysisAsFresh(plan, plan.analysis);
  ExpectStampedAnalysisAsFresh(plan, second);
  const std::function<void()> edits[] = {
      [&] { plan.records.GetTask(7)->RemainingDuration += 10; },
      [&] { plan.records.GetTask(40)->ConstraintDate += 12; },
      [&] { plan.records.GetLink(FirstLogicPredecessorHalf(plan.records, 30))->Lag += 4; },
      [&] { plan.records.GetTask(7)->RemainingDuration -= 10; },
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    SCOPED_TRACE("edit " + std::to_string(i));
    edits[i]();
    // The analyses in turns, each after the other stored its results.
    ExpectStampedAnalysisAsFresh(plan, i % 2 == 0 ? plan.analysis : second);
    expectBareAsFresh(true);
    ExpectStampedAnalysisAsFresh(plan, i % 2 == 0 ? second : plan.analysis);
    expectBareAsFresh(true);
  }
  EXPECT_TRUE(StampedCheckReports().empty()) << StampedCheckReports().front();
}

// Right after a store of every result and link float the analysis lets
// its next load take the working values as recorded, uncompared: whatever
// runs in between and writes the working data must leave that load
// comparing again. Each step below runs between two analyses; the second
// gives what a fresh analysis gives, and the check finds no working value
// taken as recorded that was not.
//
// The partial recalculation carries forward plans without summaries: a
// chain of finish-to-start and start-to-start links with lags.
void BuildStampedChainPlan(ScheduleTestPlan& plan) {
  plan.analysis.Settings().DataDate = plan.Date(2024, 1, 1) + 2;
  for (int t = 0; t < kStampedPlanTasks; ++t) plan.AddTask(1 + t % 5, t % 3);
  for (int successor = 1; successor < kStampedPlanTasks; ++successor)
    plan.Link(successor - 1, successor, successor % 4 == 0 ? kLinkStartToStart : kLinkFinishToStart, successor % 3);
  plan.Build();
}

TEST(ChangeStampsLoadTest, EveryStepBetweenAnalysesLeavesTheNextLoadRight) {
  struct Step {
    const char* name;
    std::function<void(ScheduleTestPlan&)> run;
    void (*build)(ScheduleTestPlan&) = &BuildStampedLoadPlan;
  };
  const Step steps[] = {
      {"another full analysis", [](ScheduleTestPlan& plan) { plan.analysis.RunTimeAnalysis(0, 0); }},
      {"a calculation of the full mode", [](ScheduleTestPlan& plan) {
         plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
       }},
      {"a calculation without the set-up pass", [](ScheduleTestPlan& plan) {
         plan.analysis.CalculateSchedule(kScheduleFullMode & ~kScheduleSetUp, 0);
       }},
      {"the marking alone", [](ScheduleTestPlan& plan) { plan.analysis.MarkCriticalTasks(0); }},
      {"risk iterations that keep their results", [](ScheduleTestPlan& plan) {
         plan.analysis.SetKeepRiskResults(true);
         plan.records.GetTask(7)->RemainingDuration += 5;
         plan.analysis.RunRiskIterationTimeAnalysis(0);
         plan.records.GetTask(7)->RemainingDuration -= 5;
         plan.analysis.RunRiskIterationTimeAnalysis(1);
         plan.analysis.StoreKeptResults();
         plan.analysis.SetKeepRiskResults(false);
       }},
      {"risk iterations that store their results", [](ScheduleTestPlan& plan) {
         plan.records.GetTask(7)->RemainingDuration += 5;
         plan.analysis.RunRiskIterationTimeAnalysis(0);
         plan.records.GetTask(7)->RemainingDuration -= 5;
         plan.analysis.RunRiskIterationTimeAnalysis(1);
       }},
      {"the hammocks placed again", [](ScheduleTestPlan& plan) { plan.analysis.CalculateHammocks(); }},
      {"a partial recalculation holding its floats", [](ScheduleTestPlan& plan) {
         plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
         CTask& nudged = *plan.records.GetTask(45);
         nudged.NudgeDate = nudged.EarlyStart + 4;
         const std::vector<int> tasks{45};
         const std::vector<std::uint32_t> later(static_cast<std::size_t>(plan.records.GetTaskCount()), 1);
         ASSERT_TRUE(plan.analysis.RecalculateNudgedTasks(tasks, later));
         plan.records.GetTask(45)->NudgeDate = 0;
       }, &BuildStampedChainPlan},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ScheduleTestPlan plan;
    step.build(plan);
    plan.analysis.RunTimeAnalysis(0, 0);
    StampedCheckListener listener;
    step.run(plan);
    ExpectStampedAnalysisAsFresh(plan, plan.analysis);
    EXPECT_TRUE(plan.analysis.Data().taskResultsAsRecorded);
    EXPECT_TRUE(plan.analysis.Data().linkFloatsAsRecorded);
    EXPECT_TRUE(StampedCheckReports().empty()) << StampedCheckReports().front();
  }
}

// The fault the notes could hide: a working result or link float written
// after the store while the note says they are as recorded. The check
// reports it; without the note the load puts the recorded value back.
TEST(ChangeStampsLoadTest, AWorkingValueNotedAsRecordedThatIsNotIsReported) {
  struct Case {
    const char* name;
    std::function<void(ScheduleData&, int half)> write;
    const char* report;
  };
  const Case cases[] = {
      {"task result", [](ScheduleData& data, int) {
         data.tasks[9].TotalFloat += 3;
         data.taskResultsAsRecorded = true;
       }, "task 9, whose record changed in working results (taken as recorded)"},
      {"link float", [](ScheduleData& data, int half) {
         data.linkFloats[static_cast<std::size_t>(half)] += 5;
         data.linkFloatsAsRecorded = true;
       }, "whose record changed in Float (taken as recorded)"},
  };
  for (const Case& c : cases) {
    for (const bool noted : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (noted ? ", noted" : ", not noted"));
      ScheduleTestPlan plan;
      BuildStampedLoadPlan(plan);
      const ScheduleSettings& settings = plan.analysis.Settings();
      LoadedSchedule bare;
      bare.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, bare.sets, bare.data);
      ScheduleCalculation calculation(bare.data, bare.sets, settings);
      calculation.Run(kScheduleFullMode);
      calculation.MarkCriticalTasks(false);
      StoreScheduleResults(bare.data, plan.records);
      StoreCriticality(bare.data, plan.records);
      const std::vector<std::int64_t> stored = StampedWorkingValues(bare.data);
      StampedCheckListener listener;
      c.write(bare.data, FirstLogicPredecessorHalf(plan.records, 30));
      if (!noted) bare.data.taskResultsAsRecorded = bare.data.linkFloatsAsRecorded = false;
      bare.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, bare.sets, bare.data);
      ASSERT_TRUE(bare.loader.LastFullLoadKeptInputs());
      EXPECT_FALSE(bare.data.taskResultsAsRecorded || bare.data.linkFloatsAsRecorded);
      if (noted) {
        ASSERT_EQ(StampedCheckReports().size(), 1u);
        EXPECT_NE(StampedCheckReports().front().find(c.report), std::string::npos) << StampedCheckReports().front();
      } else {
        EXPECT_TRUE(StampedCheckReports().empty()) << StampedCheckReports().front();
        EXPECT_EQ(FirstValueDifference(StampedWorkingValues(bare.data), stored), "");
      }
    }
  }
}

}  // namespace

}  // namespace quel
