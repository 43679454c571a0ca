// An applier that gives the sampled durations straight to its plan's time
// analysis (and names those tasks no more), and that leaves the durations
// to the samples at each reset, schedules every iteration as one that
// leaves both to the records: the same records, the same results in the
// analysis, iteration after iteration, whatever the tasks' types, their
// ignore marks, the percentage lags and link and calendar risks, and
// whether the reset brings back the ignored tasks. So does one that keeps
// those durations out of the records as well (a copy whose records every
// worker reads in place), which then writes no task record while the
// analysis keeps its results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "risk/sampling/risk_random.h"
#include "scheduling/analysis/task_results_view.h"
#include "scheduling/analysis/time_analysis.h"
#include "scheduling/task_split_table.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {
namespace {

constexpr int kAnalysisInputsIterations = 40;

struct AnalysisInputsCase {
  const char* name;
  bool restoreIgnoredTasks;
  bool keepResults;
  bool linkAndCalendarRisks;
  bool ignoredSampledTask;
  bool existenceRisk = false;
  bool percentLag = true;
};

// Where the applier puts the sampled durations: into the records alone,
// into the analysis as well, or into the analysis alone where it may.
enum class DurationsTo { kRecords, kAnalysis, kAnalysisAlone };

// A network with a summary, milestones, a normal task whose sampled
// duration may be 0 (a milestone to the passes), a percentage lag measured
// on a sampled duration, and (by case) a links risk, a calendar risk and an
// ignored sampled task.
struct AnalysisInputsCopy {
  AnalysisInputsCopy(const AnalysisInputsCase& c, DurationsTo to) : restoreIgnored(c.restoreIgnoredTasks) {
    for (const char* id : {"P", "A", "B", "C", "S", "K1", "K2", "E"}) plan.AddTask(id, 8);
    plan.AddTask("Z", 2);
    plan.AddTask("M", 0, kTaskFinishMilestone);
    plan.AddTask("N", 0, kTaskStartMilestone);
    plan.Child("S", "K1");
    plan.Child("S", "K2");
    plan.Link("P", "A");
    plan.Link("P", "B");
    plan.Link("A", "C");
    plan.Link("B", "C");
    plan.Link("C", "Z");
    plan.Link("Z", "M");
    plan.Link("M", "E");
    plan.Link("N", "E");
    plan.Link("K1", "K2");
    for (CLink* half : {&plan.LinkHalf("K1", "K2"), &plan.SuccessorHalf("K1", "K2")}) {
      if (!c.percentLag) break;
      half->LagType = kLagAsPercent;
      half->LagPercent = 50.0;
      half->Lag = 4;
    }
    for (const char* id : {"P", "A", "B", "C", "K1", "K2", "E"}) plan.AddDurationRisk(id, 1.0, 20.0);
    plan.AddDurationRisk("Z", 0.0, 2.0);
    if (c.linkAndCalendarRisks) {
      plan.AddLinksRisk("C", {{"A", 50.0}, {"B", 50.0}});
      plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-09", 50.0, 0, 1)});
    }
    if (c.ignoredSampledTask) {
      plan.Task("B").IgnoreTask = true;
      plan.Task("B").SavedRemainingDuration = 8;
    }
    if (c.existenceRisk) plan.AddExistenceRisk("K2", 60.0, false);
    for (int t = 0; t < plan.records.GetTaskCount(); ++t)
      ignoreDurations.push_back(plan.records.GetTask(t)->SavedRemainingDuration);
    plan.runValues.dataDate = plan.Date(2025, 1, 1);
    plan.runValues.deterministicPlanFinish = plan.Date(2026, 1, 1);
    analysis.Settings().DataDate = plan.runValues.dataDate;
    analysis.SetKeepRiskResults(c.keepResults);
    if (to != DurationsTo::kRecords) {
      plan.applier.SetIterationAnalysis(&analysis);
      plan.applier.SetSamplesFollowEveryReset(true);
    }
    plan.applier.SetDurationsOutsideRecords(to == DurationsTo::kAnalysisAlone);
    plan.Prepare();
  }

  // One iteration as a run's worker schedules it, reading the changes the
  // applier names.
  void Iterate(int iteration, RiskRandomGenerator& draws) {
    plan.applier.SetRecordsWrittenElsewhere(false);
    plan.applier.ResetIterationState(restoreIgnored);
    for (const CRisk* risk : plan.list) plan.SetSample(*risk, draws.NextRandom());
    RiskRandomGenerator calendarDraws(static_cast<unsigned>(iteration + 7));
    plan.applier.ApplyRiskSamples(iteration, calendarDraws);
    std::span<const int> tasks;
    std::span<const int> links;
    if (plan.applier.IterationChanges(tasks, links)) analysis.SetRiskIterationChanges({tasks, links});
    analysis.RunRiskIterationTimeAnalysis(iteration);
  }

  // What the iteration left: every task's record and its results as the
  // run's readers see them (its remaining duration too), the links' lags
  // and ignore marks; the ignore durations where they are asked for.
  std::string Outcome(bool withIgnoreDurations) const {
    std::string text;
    const ScheduleData* kept = analysis.KeptRiskResults();
    const TaskResultsView results(kept);
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      const CTask& task = *plan.records.GetTask(t);
      const ScheduleTask* working = kept != nullptr ? &kept->tasks[static_cast<std::size_t>(t)] : nullptr;
      text += task.ID + " d" + std::to_string(results.RemainingDuration(task, t)) + "/" +
              (withIgnoreDurations ? std::to_string(task.SavedRemainingDuration) : std::string()) + " i" +
              std::to_string(task.IgnoreTask) + std::to_string(plan.applier.IsTaskRemovedInIteration(t)) + " " +
              std::to_string(working != nullptr ? working->ScheduledStart : task.Start) + "-" +
              std::to_string(working != nullptr ? working->ScheduledFinish : task.Finish) + " c" +
              std::to_string(working != nullptr ? working->CalculatedDuration : task.CalculatedDuration) + " f" +
              std::to_string(working != nullptr ? working->TotalFloat : task.TotalFloat) + ";";
    }
    for (int l = 0; l < plan.records.GetLinkCount(); ++l) {
      const CLink& link = *plan.records.GetLink(l);
      text += std::to_string(link.Lag) + "/" + std::to_string(link.Ignore) + " ";
    }
    return text + "finish " + std::to_string(analysis.GetPlanFinish());
  }

  IterationTestPlan plan;
  TaskSplitTable splits;
  TimeAnalysis analysis{plan.context, plan.records, plan.calendars, splits};
  bool restoreIgnored;
  std::vector<std::int32_t> ignoreDurations;  // the plan's, by task
};

void PrintTo(const AnalysisInputsCase& c, std::ostream* os) { *os << c.name; }

class IterationAnalysisInputsTest : public ::testing::TestWithParam<AnalysisInputsCase> {};

TEST_P(IterationAnalysisInputsTest, SchedulesEveryIterationAsTheRecordsAlone) {
  AnalysisInputsCopy throughRecords(GetParam(), DurationsTo::kRecords);
  AnalysisInputsCopy direct(GetParam(), DurationsTo::kAnalysis);
  AnalysisInputsCopy alone(GetParam(), DurationsTo::kAnalysisAlone);
  RiskRandomGenerator recordDraws(11);
  RiskRandomGenerator directDraws(11);
  RiskRandomGenerator aloneDraws(11);
  std::vector<std::string> outcomes;
  for (int i = 0; i < kAnalysisInputsIterations; ++i) {
    throughRecords.Iterate(i, recordDraws);
    direct.Iterate(i, directDraws);
    alone.Iterate(i, aloneDraws);
    // Where tasks are switched off, the ignore durations are the
    // samples' as before; elsewhere the copy leaves them as they were.
    const bool switches = GetParam().existenceRisk;
    const std::string expected = throughRecords.Outcome(switches);
    ASSERT_EQ(direct.Outcome(switches), expected) << "iteration " << i;
    ASSERT_EQ(alone.Outcome(switches), expected) << "iteration " << i;
    outcomes.push_back(expected);
    if (switches) continue;
    for (int t = 0; t < direct.plan.records.GetTaskCount(); ++t) {
      EXPECT_EQ(direct.plan.records.GetTask(t)->SavedRemainingDuration,
                direct.ignoreDurations[static_cast<std::size_t>(t)])
          << "iteration " << i << " task " << t;
    }
  }
  // Stored for a reader of the records, the durations held apart are the
  // last iteration's.
  alone.analysis.StoreKeptResults();
  for (int t = 0; t < alone.plan.records.GetTaskCount(); ++t) {
    EXPECT_EQ(alone.plan.records.GetTask(t)->RemainingDuration,
              throughRecords.plan.records.GetTask(t)->RemainingDuration)
        << throughRecords.plan.records.GetTask(t)->ID;
  }
  // With no samples to follow, the last reset puts the plan's own
  // durations back.
  direct.plan.applier.SetSamplesFollowEveryReset(false);
  alone.plan.applier.SetSamplesFollowEveryReset(false);
  throughRecords.plan.applier.ResetIterationState(false);
  direct.plan.applier.ResetIterationState(false);
  alone.plan.applier.ResetIterationState(false);
  for (int t = 0; t < direct.plan.records.GetTaskCount(); ++t) {
    const CTask& a = *throughRecords.plan.records.GetTask(t);
    for (const AnalysisInputsCopy* copy : {&direct, &alone}) {
      const CTask& b = *copy->plan.records.GetTask(t);
      EXPECT_EQ(b.RemainingDuration, a.RemainingDuration) << a.ID;
      EXPECT_EQ(b.SavedRemainingDuration, a.SavedRemainingDuration) << a.ID;
    }
  }
  // Guards the comparison: the samples do move the schedule.
  std::sort(outcomes.begin(), outcomes.end());
  outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
  EXPECT_GT(outcomes.size(), 30u);
}

TEST_P(IterationAnalysisInputsTest, DurationsHeldApartWriteNoTaskRecordWhileTheResultsAreKept) {
  const AnalysisInputsCase& c = GetParam();
  AnalysisInputsCopy alone(c, DurationsTo::kAnalysisAlone);
  RiskRandomGenerator draws(5);
  alone.Iterate(0, draws);
  const std::uint64_t clock = alone.plan.records.TakeChangeClock();
  for (int i = 1; i < 10; ++i) alone.Iterate(i, draws);
  int written = 0;
  for (int t = 0; t < alone.plan.records.GetTaskCount(); ++t)
    if (alone.plan.records.IsTaskChangedSince(t, clock)) ++written;
  // Switched tasks, percentage lags measured on the records' durations and
  // results stored in the records each write some.
  const bool apart = c.keepResults && !c.existenceRisk && !c.percentLag;
  if (apart) {
    EXPECT_EQ(written, 0);
  } else {
    EXPECT_GT(written, 0);
  }
}

TEST_P(IterationAnalysisInputsTest, NamesNoTaskWhoseDurationReachesTheAnalysis) {
  AnalysisInputsCopy direct(GetParam(), DurationsTo::kAnalysis);
  AnalysisInputsCopy throughRecords(GetParam(), DurationsTo::kRecords);
  std::span<const int> tasks;
  std::span<const int> links;
  if (GetParam().existenceRisk) {
    // Switched-off tasks spread through the network: nothing is named.
    EXPECT_FALSE(direct.plan.applier.IterationChanges(tasks, links));
    EXPECT_FALSE(throughRecords.plan.applier.IterationChanges(tasks, links));
    return;
  }
  ASSERT_TRUE(throughRecords.plan.applier.IterationChanges(tasks, links));
  const std::vector<int> everySampled(tasks.begin(), tasks.end());
  const std::vector<int> lagLinks(links.begin(), links.end());
  EXPECT_EQ(everySampled.size(), 8u);
  // The sampled tasks' durations reach the analysis without their
  // records; the links are named as before.
  ASSERT_TRUE(direct.plan.applier.IterationChanges(tasks, links));
  EXPECT_TRUE(tasks.empty());
  EXPECT_EQ(std::vector<int>(links.begin(), links.end()), lagLinks);
  // Detached again, the applier names every sampled task.
  direct.plan.applier.SetIterationAnalysis(nullptr);
  ASSERT_TRUE(direct.plan.applier.IterationChanges(tasks, links));
  EXPECT_EQ(std::vector<int>(tasks.begin(), tasks.end()), everySampled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IterationAnalysisInputsTest,
    ::testing::Values(AnalysisInputsCase{"KeptResults", false, true, false, false},
                      AnalysisInputsCase{"StoredResults", false, false, false, false},
                      AnalysisInputsCase{"RestoredIgnoredTasks", true, true, false, true},
                      AnalysisInputsCase{"IgnoredSampledTask", false, true, false, true},
                      AnalysisInputsCase{"LinkAndCalendarRisks", false, true, true, false},
                      AnalysisInputsCase{"LinkAndCalendarRisksStored", true, false, true, true},
                      AnalysisInputsCase{"ExistenceRisk", false, true, true, true, true},
                      AnalysisInputsCase{"ExistenceRiskRestoredIgnoredTasks", true, false, false, true, true},
                      AnalysisInputsCase{"KeptResultsNoPercentLag", false, true, false, false, false, false},
                      AnalysisInputsCase{"StoredResultsNoPercentLag", false, false, false, false, false, false},
                      AnalysisInputsCase{"LinkAndCalendarRisksNoPercentLag", false, true, true, false, false, false}),
    [](const ::testing::TestParamInfo<AnalysisInputsCase>& param) { return std::string(param.param.name); });

TEST(IterationAnalysisDurationTest, ADurationForNoTaskOfTheAnalysisChangesNothing) {
  // Before its first load the analysis has no tasks; past the end, before
  // the start and for a type the loader treats otherwise, nothing is taken.
  IterationTestPlan plan;
  plan.AddTask("A", 5);
  plan.AddTask("H", 0, kTaskHammock);
  TaskSplitTable splits;
  TimeAnalysis analysis(plan.context, plan.records, plan.calendars, splits);
  analysis.SetRiskIterationDuration(0, 9);
  EXPECT_EQ(analysis.Data().TaskCount(), 0);
  analysis.RunRiskIterationTimeAnalysis(0);
  ASSERT_EQ(analysis.Data().TaskCount(), 2);
  for (const int task : {-1, 2, 1000}) analysis.SetRiskIterationDuration(task, 9);
  analysis.SetRiskIterationDuration(1, 9);
  EXPECT_EQ(analysis.Data().tasks[0].RemainingDuration, 5);
  EXPECT_EQ(analysis.Data().tasks[1].RemainingDuration, 0);
  analysis.SetRiskIterationDuration(0, 9);
  EXPECT_EQ(analysis.Data().tasks[0].RemainingDuration, 9);
  EXPECT_EQ(plan.records.GetTask(0)->RemainingDuration, 5);
}

}  // namespace
}  // namespace quel
