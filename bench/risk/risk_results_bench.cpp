// The risk results file at run scale: appending 10,000 iteration records
// for a plan of 5,000 tasks (about 1.2 GB), reading items back into
// distributions, and reading every task of a large plan one after another.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

constexpr int kTasks = 5000;
constexpr int kIterations = 10000;

// Every fourth task has an assignment with a quantity risk; resource values
// are saved.
void BuildPlan(GeneratedResultsFile& results, int tasks) {
  results.plan.AddResource("ENG", "Engineer");
  results.AddTasks(tasks, true, 4);
  results.plan.options.saveResourceInfo = true;
}

// One run: a record per iteration with a few values moving.
bool WriteRun(GeneratedResultsFile& results, int iterations) {
  FixtureResultsPlan& plan = results.plan;
  const int tasks = plan.records.GetTaskCount();
  return results.WriteRun(iterations, [&](int i) {
    plan.Task(i % tasks).RemainingDuration = 5 + i % 17;
    plan.dates = {1, 1, 100 + i % 53, 0};
    plan.totalCost = 1000.0 + i % 101;
    plan.resourceTotals[0] = 2.0 * (i % 7);
  });
}

void BM_AppendIterationRecords(benchmark::State& state) {
  GeneratedResultsFile results("risk-results-bench");
  BuildPlan(results, kTasks);
  for (auto _ : state) {
    if (!WriteRun(results, kIterations)) state.SkipWithError("writing the results file failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(results.plan.file)));
}
BENCHMARK(BM_AppendIterationRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reads the whole plan and every 100th task into duration distributions,
// with their statistics and automatic bars.
void ReadBack(FixtureResultsPlan& plan, int tasks, int step, benchmark::State& state) {
  CRiskFile file(&plan);
  if (file.CheckStatus() != CRiskFile::kStatusCurrent) {
    state.SkipWithError("the results file is not current");
    return;
  }
  if (!file.LoadTaskDistribution(kResultDuration, "")) state.SkipWithError("the plan has no values");
  file.BuildBars(-1.0);
  benchmark::DoNotOptimize(file.GetPercentileValue(0.8, false, false));
  for (int t = 0; t < tasks; t += step) {
    if (!file.LoadTaskDistribution(kResultDuration, GeneratedTaskId(t))) state.SkipWithError("a task has no values");
    file.BuildBars(-1.0);
    benchmark::DoNotOptimize(file.GetStdDeviation());
  }
}

void BM_ReadDistributionsLargeRecords(benchmark::State& state) {
  GeneratedResultsFile results("risk-results-bench");
  BuildPlan(results, kTasks);
  if (!WriteRun(results, kIterations)) state.SkipWithError("writing the results file failed");
  for (auto _ : state) ReadBack(results.plan, kTasks, 100, state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (kTasks / 100 + 1) * kIterations);
}
BENCHMARK(BM_ReadDistributionsLargeRecords)->Unit(benchmark::kMillisecond);

// Small records (20 tasks) are read many per read call.
void BM_ReadDistributionsSmallRecords(benchmark::State& state) {
  constexpr int kSmallTasks = 20;
  GeneratedResultsFile results("risk-results-bench");
  BuildPlan(results, kSmallTasks);
  if (!WriteRun(results, kIterations)) state.SkipWithError("writing the results file failed");
  for (auto _ : state) ReadBack(results.plan, kSmallTasks, 1, state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (kSmallTasks + 1) * kIterations);
}
BENCHMARK(BM_ReadDistributionsSmallRecords)->Unit(benchmark::kMillisecond);

// Every task's duration distribution and cost values, task after task, as
// the percentile and statistic fields and the sensitivity read them: a plan
// of 10,000 tasks over 1,000 iterations (240 MB of records of 240 kB).
void BM_ReadEveryTaskSeries(benchmark::State& state) {
  constexpr int kManyTasks = 10000;
  constexpr int kFewIterations = 1000;
  GeneratedResultsFile results("risk-results-bench");
  results.plan.AddResource("ENG", "Engineer");  // resource values are not saved
  results.AddTasks(kManyTasks, true);
  if (!WriteRun(results, kFewIterations)) state.SkipWithError("writing the results file failed");
  std::vector<double> costs;
  for (auto _ : state) {
    CRiskFile file(&results.plan);
    if (file.CheckStatus() != CRiskFile::kStatusCurrent) {
      state.SkipWithError("the results file is not current");
      break;
    }
    for (int t = 0; t < kManyTasks; ++t) {
      const std::string id = GeneratedTaskId(t);
      if (!file.LoadTaskDistribution(kResultDuration, id) || !file.ReadTaskValues(kResultCost, id, costs)) {
        state.SkipWithError("a task has no values");
        break;
      }
      benchmark::DoNotOptimize(file.GetStdDeviation());
      benchmark::DoNotOptimize(costs.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kManyTasks);
}
BENCHMARK(BM_ReadEveryTaskSeries)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace quel
