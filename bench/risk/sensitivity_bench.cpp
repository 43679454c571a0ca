// Sensitivity of 10,000 tasks over 1,000 iterations: the statistics alone
// (results in memory) and the whole calculation over a results file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "tests/risk/run/sensitivity/sensitivity_fixtures.h"

namespace quel {

namespace {

// Times sensitivity calculations over generated data, with all set-up done before the timed loop.
// Two benchmarks share RunMemory, which fills a plan and an in-memory series and then runs one of
// two calculations. The third writes a results file first and times the rank calculation reading
// from it. kIterations counts the simulated iterations held in the data, not the passes of the
// benchmark loop, and the items reported are tasks.
constexpr int kTasks = 10000;
constexpr int kIterations = 1000;

// Deterministic spread of values: a small linear congruential sequence.
class Values {
 public:
  double Next() {
    // Unsigned arithmetic wraps on overflow, which the sequence relies on; a signed state would
    // make it undefined. From state 1 the first step gives 1103527590, shifted right by 8 is
    // 4310654, so the first value is 654. Results are whole numbers from 0 to 999.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<double>((state_ >> 8) % 1000u);
  }

 private:
  unsigned state_ = 1;
};

// Every task exists in most iterations (one in ten is absent in a fifth).
void BuildMemoryResults(FixtureSensitivityPlan& plan, MemorySensitivitySeries& results, int method) {
  Values values;
  std::vector<double> planDurations(kIterations);
  std::vector<double> planCosts(kIterations);
  for (int i = 0; i < kIterations; ++i) {
    planDurations[static_cast<std::size_t>(i)] = 500 + values.Next();
    planCosts[static_cast<std::size_t>(i)] = 1e5 + values.Next();
  }
  results.SetItem("", planDurations, planCosts);
  for (int t = 0; t < kTasks; ++t) {
    const std::string id = GeneratedTaskId(t);
    plan.AddTask(id);
    std::vector<double> durations(kIterations);
    std::vector<double> costs(kIterations);
    for (int i = 0; i < kIterations; ++i) {
      // Task 20, for example, is absent in iterations 0, 5, 10 and so on, 200 of the 1,000. An
      // absent entry draws nothing, so changing this pattern also shifts all later values.
      const bool absent = t % 10 == 0 && i % 5 == 0;
      durations[static_cast<std::size_t>(i)] = absent ? -1.0 : values.Next();
      costs[static_cast<std::size_t>(i)] = absent ? 0.0 : values.Next();
    }
    results.SetItem(id, durations, costs);
  }
  plan.settings = SensitivitySettings{true, true, method, method, 1, "", ""};
}

void RunMemory(benchmark::State& state, int method) {
  FixtureSensitivityPlan plan;
  MemorySensitivitySeries results(kIterations);
  BuildMemoryResults(plan, results, method);
  HeadlessRiskProgressHost host;
  for (auto _ : state) {
    CRiskCancel progress(host, false);
    // The method number picks the function here and was also stored in plan.settings by
    // BuildMemoryResults, so the two agree.
    const SensitivityOutcome outcome = method == 0 ? CalcSensitivityProductMoment(plan, results, progress, 0)
                                                   : CalcSensitivityRankCorrelation(plan, results, progress, 0);
    if (outcome != SensitivityOutcome::kCompleted) state.SkipWithError("sensitivity did not complete");
    benchmark::DoNotOptimize(plan.Task(1).DurationSensitivity);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTasks);
}

void BM_SensitivityProductMomentInMemory(benchmark::State& state) { RunMemory(state, 0); }
void BM_SensitivityRankInMemory(benchmark::State& state) { RunMemory(state, 1); }
BENCHMARK(BM_SensitivityProductMomentInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SensitivityRankInMemory)->Unit(benchmark::kMillisecond);

// The rank calculation as a run does it: every task's durations and costs
// read from a results file of 10,000 tasks and 1,000 iterations (240 MB).
void BM_SensitivityRankFromFile(benchmark::State& state) {
  GeneratedResultsFile results("sensitivity-bench");
  results.AddTasks(kTasks, false);
  FixtureSensitivityPlan plan;
  for (int t = 0; t < kTasks; ++t) plan.AddTask(GeneratedTaskId(t));
  Values values;
  // The lambda draws from one running sequence, so values keep changing from one iteration to the
  // next.
  const bool written = results.WriteRun(kIterations, [&](int /*iteration*/) {
    for (int t = 0; t < kTasks; ++t) {
      results.plan.Task(t).RemainingDuration = static_cast<int>(values.Next());
      results.plan.Task(t).RemainingCost = values.Next();
    }
    results.plan.dates = {1, 1, 500 + static_cast<int>(values.Next()), 0};
    results.plan.totalCost = 1e5 + values.Next();
  });
  if (!written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  plan.settings = SensitivitySettings{true, true, 1, 1, 1, "", ""};
  HeadlessRiskProgressHost host;
  for (auto _ : state) {
    // Constructed inside the loop, so each pass includes this set-up; series is built on file and
    // must not outlive it.
    CRiskFile file(&results.plan);
    RiskFileSensitivitySeries series(file);
    CRiskCancel progress(host, false);
    if (CalcSensitivityRankCorrelation(plan, series, progress, 0) != SensitivityOutcome::kCompleted)
      state.SkipWithError("sensitivity did not complete");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTasks);
}
// The fixed count keeps the library from calling the function again with growing counts, each call
// writing the large file anew.
BENCHMARK(BM_SensitivityRankFromFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace quel
