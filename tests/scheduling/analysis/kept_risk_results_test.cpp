// Risk iterations that keep their results in the working data: the records
// lag until the results are stored, and then hold exactly what iterations
// storing every time leave; any other analysis, an iteration with events
// attached, and plans whose hammocks or monitor tasks read results from the
// records store them first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "scheduling/analysis/task_results_view.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// Two summaries (or, without them, two normal tasks in their places),
// progress before the data date (a started task, a finished one), links of
// every type with lags; optionally a hammock or a monitor task.
struct KeptResultsPlan {
  ScheduleTestPlan plan;
  int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;

  KeptResultsPlan(int method, int extraType, bool summaries = true) {
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    plan.analysis.Settings().CriticalityMethod = method;
    plan.analysis.Settings().CriticalFloat = 1;
    const int summaryType = summaries ? kTaskSummary : kTaskNormal;
    const int s1 = plan.AddTask(summaries ? 0 : 1, ScheduleTestPlan::kStandard, summaryType);
    a = plan.AddTask(3);
    b = plan.AddTask(4);
    c = plan.AddTask(2);
    const int s2 = plan.AddTask(summaries ? 0 : 1, ScheduleTestPlan::kStandard, summaryType);
    d = plan.AddTask(5);
    e = plan.AddTask(2, ScheduleTestPlan::kSixDay);
    f = plan.AddTask(6, ScheduleTestPlan::kSevenDay);
    plan.Task(a).ActualStart = plan.Date(2024, 5, 29);
    g = plan.AddTask(3);
    plan.Task(g).ActualStart = plan.Date(2024, 5, 20);
    plan.Task(g).ActualFinish = plan.Date(2024, 5, 22);
    for (const int child : {a, b, c}) {
      if (!summaries) break;
      plan.Task(child).SummaryLevel = 1;
      plan.Parent(s1, child);
    }
    for (const int child : {d, e}) {
      if (!summaries) break;
      plan.Task(child).SummaryLevel = 1;
      plan.Parent(s2, child);
    }
    plan.Link(a, b);
    plan.Link(a, c, kLinkStartToStart, 2);
    plan.Link(b, d, kLinkFinishToFinish, 1);
    plan.Link(c, e, kLinkStartToFinish, 3);
    plan.Link(s1, f, kLinkFinishToStart, -1, -1);
    plan.Link(g, d);
    if (extraType == kTaskHammock) {
      const int h = plan.AddTask(1, ScheduleTestPlan::kStandard, kTaskHammock);
      plan.Link(a, h, kLinkStartToStart);
      plan.Link(e, h, kLinkFinishToFinish);
    } else if (extraType == kTaskMonitor) {
      plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskMonitor);
    }
    plan.Run();
  }

  // Sets the durations of one iteration and names the changed tasks.
  void Sample(const std::vector<std::pair<int, int>>& durations, std::vector<int>& named) {
    named.clear();
    for (const auto& [task, duration] : durations) {
      plan.records.GetTask(task)->RemainingDuration = duration;
      named.push_back(task);
    }
    const std::vector<int> noLinks;
    plan.analysis.SetRiskIterationChanges({named, noLinks});
  }
};

void ExpectSameRecords(const ScheduleTestPlan& got, const ScheduleTestPlan& want, const std::string& where) {
  for (int t = 0; t < want.records.GetTaskCount(); ++t) {
    const CTask& g = got.Result(t);
    const CTask& w = want.Result(t);
    for (const auto& [name, gv, wv] : {std::tuple{"Start", g.Start, w.Start},
                                       std::tuple{"Finish", g.Finish, w.Finish},
                                       std::tuple{"EarlyStart", g.EarlyStart, w.EarlyStart},
                                       std::tuple{"EarlyFinish", g.EarlyFinish, w.EarlyFinish},
                                       std::tuple{"LateStart", g.LateStart, w.LateStart},
                                       std::tuple{"LateFinish", g.LateFinish, w.LateFinish},
                                       std::tuple{"TotalFloat", g.TotalFloat, w.TotalFloat},
                                       std::tuple{"TotalStartFloat", g.TotalStartFloat, w.TotalStartFloat},
                                       std::tuple{"FreeFloat", g.FreeFloat, w.FreeFloat},
                                       std::tuple{"FreeStartFloat", g.FreeStartFloat, w.FreeStartFloat},
                                       std::tuple{"CalculatedDuration", g.CalculatedDuration, w.CalculatedDuration},
                                       std::tuple{"ElapsedDuration", g.ElapsedDuration, w.ElapsedDuration},
                                       std::tuple{"SchedulingWarnings", g.SchedulingWarnings, w.SchedulingWarnings},
                                       std::tuple{"RemainingDuration", g.RemainingDuration, w.RemainingDuration},
                                       std::tuple{"Critical", std::int32_t{g.Critical}, std::int32_t{w.Critical}}})
      EXPECT_EQ(gv, wv) << where << " task " << t << " " << name;
  }
  for (int l = 0; l < want.records.GetLinkCount(); ++l)
    EXPECT_EQ(got.records.GetLink(l)->RelativeFloat, want.records.GetLink(l)->RelativeFloat)
        << where << " half " << l;
}

// The working data's results are those the storing plan has in its records.
void ExpectKeptLikeRecords(const ScheduleData& kept, const ScheduleTestPlan& want, const std::string& where) {
  for (int t = 0; t < want.records.GetTaskCount(); ++t) {
    const ScheduleTask& k = kept.tasks[static_cast<std::size_t>(t)];
    const CTask& w = want.Result(t);
    EXPECT_EQ(k.ScheduledStart, w.Start) << where << " task " << t;
    EXPECT_EQ(k.ScheduledFinish, w.Finish) << where << " task " << t;
    EXPECT_EQ(k.CalculatedDuration, w.CalculatedDuration) << where << " task " << t;
    EXPECT_EQ(k.Critical, w.Critical) << where << " task " << t;
  }
}

const std::vector<std::vector<std::pair<int, int>>>& KeptResultsSamples() {
  // Task indexes: a 1, b 2, c 3, d 5, e 6, f 7.
  static const std::vector<std::vector<std::pair<int, int>>> samples = {
      {{2, 9}, {5, 1}}, {{3, 7}}, {{2, 1}, {7, 12}}, {}, {{6, 8}, {5, 6}}, {{2, 4}, {3, 2}, {7, 6}}};
  return samples;
}

struct KeptResultsCase {
  const char* name;
  int method;
  // Without summaries the floats are computed on the backward pass's way,
  // the free ones when the results are stored.
  bool summaries = true;
};

class KeptRiskResultsTest : public ::testing::TestWithParam<KeptResultsCase> {};

TEST_P(KeptRiskResultsTest, StoredOnceTheyAreWhatStoringEveryIterationGives) {
  KeptResultsPlan kept(GetParam().method, kTaskNormal, GetParam().summaries);
  KeptResultsPlan stored(GetParam().method, kTaskNormal, GetParam().summaries);
  kept.plan.analysis.SetKeepRiskResults(true);
  std::vector<int> keptNamed;
  std::vector<int> storedNamed;
  int iteration = 0;
  for (const auto& sample : KeptResultsSamples()) {
    kept.Sample(sample, keptNamed);
    stored.Sample(sample, storedNamed);
    kept.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    stored.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    const std::string where = "iteration " + std::to_string(iteration);
    const ScheduleData* data = kept.plan.analysis.KeptRiskResults();
    ASSERT_NE(data, nullptr) << where;
    ExpectKeptLikeRecords(*data, stored.plan, where);
    ++iteration;
  }
  // The records still hold the results of the analysis before the run.
  EXPECT_NE(kept.plan.Result(kept.e).Finish, stored.plan.Result(stored.e).Finish);
  kept.plan.analysis.StoreKeptResults();
  EXPECT_EQ(kept.plan.analysis.KeptRiskResults(), nullptr);
  ExpectSameRecords(kept.plan, stored.plan, "after the store");
}

// An analysis of another kind reads the records: the kept results reach
// them first, and its own results are those of a plan that stored all
// along.
TEST_P(KeptRiskResultsTest, AnotherAnalysisStoresThemFirst) {
  KeptResultsPlan kept(GetParam().method, kTaskNormal, GetParam().summaries);
  KeptResultsPlan stored(GetParam().method, kTaskNormal, GetParam().summaries);
  kept.plan.analysis.SetKeepRiskResults(true);
  std::vector<int> named;
  for (KeptResultsPlan* p : {&kept, &stored}) {
    p->Sample({{2, 9}, {7, 2}}, named);
    p->plan.analysis.RunRiskIterationTimeAnalysis(0);
  }
  ASSERT_NE(kept.plan.analysis.KeptRiskResults(), nullptr);
  for (KeptResultsPlan* p : {&kept, &stored}) p->plan.analysis.MarkCriticalTasks(1);
  EXPECT_EQ(kept.plan.analysis.KeptRiskResults(), nullptr);
  ExpectSameRecords(kept.plan, stored.plan, "marking");

  for (KeptResultsPlan* p : {&kept, &stored}) {
    p->Sample({{3, 5}}, named);
    p->plan.analysis.RunRiskIterationTimeAnalysis(1);
    // An edit the iteration list does not name, then a full analysis.
    p->plan.records.GetTask(p->d)->RemainingDuration = 8;
    p->plan.analysis.RunTimeAnalysis(0, 0);
  }
  EXPECT_EQ(kept.plan.analysis.KeptRiskResults(), nullptr);
  ExpectSameRecords(kept.plan, stored.plan, "full analysis");
}

INSTANTIATE_TEST_SUITE_P(Methods, KeptRiskResultsTest,
                         ::testing::Values(KeptResultsCase{"TotalStartFloat", 0}, KeptResultsCase{"TotalFloat", 1},
                                           KeptResultsCase{"LongestPath", 2},
                                           KeptResultsCase{"TotalStartFloatNoSummaries", 0, false},
                                           KeptResultsCase{"TotalFloatNoSummaries", 1, false},
                                           KeptResultsCase{"LongestPathNoSummaries", 2, false}),
                         [](const ::testing::TestParamInfo<KeptResultsCase>& param) { return param.param.name; });

// An analysis whose first calculation is a kept risk iteration of a plan
// without summaries (as a risk run's copy of the plan is) never works out
// the free floats, and holds no column of them, until the store, which
// then writes what storing every iteration gives.
class FreshKeptRiskResultsTest : public ::testing::TestWithParam<int> {};

TEST_P(FreshKeptRiskResultsTest, HoldNoFreeFloatsUntilTheStore) {
  KeptResultsPlan kept(GetParam(), kTaskNormal, false);
  KeptResultsPlan stored(GetParam(), kTaskNormal, false);
  // A finished task's free floats as an older tool left them: no
  // calculation leaves them so.
  for (KeptResultsPlan* p : {&kept, &stored}) {
    p->plan.records.GetTask(p->g)->FreeFloat = 5;
    p->plan.records.GetTask(p->g)->FreeStartFloat = 4;
  }
  TimeAnalysis fresh(kept.plan.context, kept.plan.records, kept.plan.calendars, kept.plan.splits);
  fresh.Settings() = kept.plan.analysis.Settings();
  fresh.SetKeepRiskResults(true);
  std::vector<int> keptNamed;
  std::vector<int> storedNamed;
  const std::vector<int> noLinks;
  int iteration = 0;
  for (const auto& sample : KeptResultsSamples()) {
    kept.Sample(sample, keptNamed);
    stored.Sample(sample, storedNamed);
    fresh.SetRiskIterationChanges({keptNamed, noLinks});
    fresh.RunRiskIterationTimeAnalysis(iteration);
    stored.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    const std::string where = "iteration " + std::to_string(iteration);
    const ScheduleData* data = fresh.KeptRiskResults();
    ASSERT_NE(data, nullptr) << where;
    EXPECT_TRUE(data->deferred.empty()) << where;
    ExpectKeptLikeRecords(*data, stored.plan, where);
    ++iteration;
  }
  fresh.StoreKeptResults();
  ExpectSameRecords(kept.plan, stored.plan, "after the store");
}

INSTANTIATE_TEST_SUITE_P(Methods, FreshKeptRiskResultsTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(param.param == 0 ? "TotalStartFloat"
                                              : param.param == 1 ? "TotalFloat"
                                                                 : "LongestPath");
                         });

// Hammocks and monitor tasks read results through the records, and
// automation listeners may read them: such iterations store every time.
class KeptResultsEventCounter : public ITimeAnalysisEvents {
 public:
  void BeforeTimeAnalysis() override {}
  void AfterTimeAnalysis() override {}
  void BeforeRiskIteration(int) override {}
};

struct StoredAnywayCase {
  const char* name;
  int extraType;
  bool events;
};

class KeptRiskResultsStoredAnywayTest : public ::testing::TestWithParam<StoredAnywayCase> {};

TEST_P(KeptRiskResultsStoredAnywayTest, EveryIterationReachesTheRecords) {
  KeptResultsPlan kept(0, GetParam().extraType);
  KeptResultsPlan stored(0, GetParam().extraType);
  KeptResultsEventCounter events;
  kept.plan.analysis.SetKeepRiskResults(true);
  if (GetParam().events) kept.plan.analysis.SetEvents(&events);
  std::vector<int> named;
  int iteration = 0;
  for (const auto& sample : KeptResultsSamples()) {
    for (KeptResultsPlan* p : {&kept, &stored}) {
      p->Sample(sample, named);
      p->plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    }
    const std::string where = "iteration " + std::to_string(iteration);
    EXPECT_EQ(kept.plan.analysis.KeptRiskResults(), nullptr) << where;
    ExpectSameRecords(kept.plan, stored.plan, where);
    ++iteration;
  }
}

// Listeners attached in the middle of a run see the earlier iterations'
// results in the records before the next iteration's events.
TEST(KeptRiskResultsEventsTest, ListenersAttachedLaterFindTheRecordsCurrent) {
  KeptResultsPlan kept(0, kTaskNormal);
  KeptResultsPlan stored(0, kTaskNormal);
  kept.plan.analysis.SetKeepRiskResults(true);
  std::vector<int> named;
  for (KeptResultsPlan* p : {&kept, &stored}) {
    p->Sample({{2, 11}}, named);
    p->plan.analysis.RunRiskIterationTimeAnalysis(0);
  }
  ASSERT_NE(kept.plan.analysis.KeptRiskResults(), nullptr);
  struct Reader : ITimeAnalysisEvents {
    const ScheduleTestPlan* plan = nullptr;
    std::int32_t finishSeen = 0;
    void BeforeTimeAnalysis() override { finishSeen = plan->Result(7).Finish; }
    void AfterTimeAnalysis() override {}
    void BeforeRiskIteration(int) override {}
  } reader;
  reader.plan = &kept.plan;
  kept.plan.analysis.SetEvents(&reader);
  const std::int32_t wanted = stored.plan.Result(stored.f).Finish;
  kept.Sample({{2, 3}}, named);
  kept.plan.analysis.RunRiskIterationTimeAnalysis(1);
  EXPECT_EQ(reader.finishSeen, wanted);
}

INSTANTIATE_TEST_SUITE_P(Plans, KeptRiskResultsStoredAnywayTest,
                         ::testing::Values(StoredAnywayCase{"Hammock", kTaskHammock, false},
                                           StoredAnywayCase{"Monitor", kTaskMonitor, false},
                                           StoredAnywayCase{"Listeners", kTaskNormal, true}),
                         [](const ::testing::TestParamInfo<StoredAnywayCase>& param) { return param.param.name; });

// Services whose progress roll-up reads every task's calculated duration
// through the view, as the plan document's does.
class KeptResultsReadingServices final : public ITimeAnalysisServices {
 public:
  KeptResultsReadingServices(const ScheduleTestPlan& plan, bool readsKept) : plan_(plan), readsKept_(readsKept) {}
  bool ReadsKeptRiskResults() const override { return readsKept_; }
  void UpdateAssignmentProgress(bool /*force*/) override {
    const TaskResultsView results(plan_.analysis.KeptRiskResults());
    durations.clear();
    for (int t = 0; t < plan_.records.GetTaskCount(); ++t)
      durations.push_back(results.CalculatedDuration(plan_.Result(t), t));
    sawKept = results.IsKept();
  }
  void RollUpSummaryCosts() override { ++costRollUps; }
  void RollUpSummaryFloats(int /*summary*/) override { ++floatRollUps; }

  std::vector<std::int32_t> durations;
  bool sawKept = false;
  int costRollUps = 0;
  int floatRollUps = 0;

 private:
  const ScheduleTestPlan& plan_;
  bool readsKept_;
};

struct ReadingServicesCase {
  const char* name;
  bool readsKept;
  bool summaries;
  bool kept;  // the iterations keep their results
};

class KeptRiskResultsServicesTest : public ::testing::TestWithParam<ReadingServicesCase> {};

// Services that read kept results let the iterations of a plan without
// summaries keep theirs, and see each iteration's durations, never the
// records' older ones; other services, or summaries to roll up, make each
// iteration store as before. Either way the records end as a plan storing
// every time leaves them.
TEST_P(KeptRiskResultsServicesTest, TheRollUpsSeeEachIterationsResults) {
  const ReadingServicesCase& c = GetParam();
  KeptResultsPlan kept(0, kTaskNormal, c.summaries);
  KeptResultsPlan stored(0, kTaskNormal, c.summaries);
  KeptResultsReadingServices keptServices(kept.plan, c.readsKept);
  KeptResultsReadingServices storedServices(stored.plan, false);
  kept.plan.analysis.SetServices(&keptServices);
  stored.plan.analysis.SetServices(&storedServices);
  kept.plan.analysis.SetKeepRiskResults(true);
  std::vector<int> keptNamed;
  std::vector<int> storedNamed;
  int iteration = 0;
  for (const auto& sample : KeptResultsSamples()) {
    kept.Sample(sample, keptNamed);
    stored.Sample(sample, storedNamed);
    kept.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    stored.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    const std::string where = "iteration " + std::to_string(iteration);
    EXPECT_EQ(kept.plan.analysis.KeptRiskResults() != nullptr, c.kept) << where;
    EXPECT_EQ(keptServices.sawKept, c.kept) << where;
    EXPECT_EQ(keptServices.durations, storedServices.durations) << where;
    ++iteration;
  }
  EXPECT_EQ(keptServices.costRollUps, storedServices.costRollUps);
  EXPECT_EQ(keptServices.floatRollUps, storedServices.floatRollUps);
  kept.plan.analysis.StoreKeptResults();
  ExpectSameRecords(kept.plan, stored.plan, "after the store");
}

INSTANTIATE_TEST_SUITE_P(
    Services, KeptRiskResultsServicesTest,
    ::testing::Values(ReadingServicesCase{"ReadingKept", true, false, true},
                      ReadingServicesCase{"ReadingRecords", false, false, false},
                      ReadingServicesCase{"ReadingKeptWithSummaries", true, true, false}),
    [](const ::testing::TestParamInfo<ReadingServicesCase>& param) { return param.param.name; });

}  // namespace

}  // namespace quel
