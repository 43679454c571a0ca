// The risk results file at run scale: appending 10,000 iteration records
// for a plan of 5,000 tasks (about 1.2 GB), reading items back into
// distributions, and reading every task of a large plan one after another.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/text_format.h"
#include "risk/engine/risk_results_file.h"
#include "tests/risk/engine/fixture_results_plan.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTasks = 5000;
constexpr int kIterations = 10000;

// A fresh folder under the system's temporary folder, removed with the object.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "risk-results-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Every fourth task has an assignment with a quantity risk; resource values
// are saved.
void BuildPlan(FixtureResultsPlan& plan, int tasks, int iterations) {
  plan.AddResource("ENG", "Engineer");
  for (int t = 0; t < tasks; ++t) {
    std::vector<CAssignment> assignments;
    if (t % 4 == 0) assignments.push_back(FixtureResultsPlan::Assignment(0, 2.0, 0));
    plan.AddTask(Format("A%05d", t), "Task", kTaskNormal, assignments);
    plan.Task(t).Start = 10 + t % 100;
    plan.Task(t).Finish = 20 + t % 100;
  }
  plan.options.iterations = iterations;
  plan.options.saveResourceInfo = true;
}

// One run: the header, then a record per iteration with a few values moving.
bool WriteRun(FixtureResultsPlan& plan, int iterations) {
  CRiskFile file(&plan);
  if (!file.OpenForWriting() || !file.WriteHeader()) return false;
  const int tasks = plan.records.GetTaskCount();
  for (int i = 0; i < iterations; ++i) {
    plan.Task(i % tasks).RemainingDuration = 5 + i % 17;
    plan.dates = {1, 1, 100 + i % 53, 0};
    plan.totalCost = 1000.0 + i % 101;
    plan.resourceTotals[0] = 2.0 * (i % 7);
    if (!file.AppendIteration()) return false;
  }
  return file.WriteConvergedIterations(0, 0) && file.WriteIterationCount(iterations);
}

void BM_AppendIterationRecords(benchmark::State& state) {
  BenchFolder folder;
  FixtureResultsPlan plan(folder.path() / "bench.rsk");
  BuildPlan(plan, kTasks, kIterations);
  for (auto _ : state) {
    if (!WriteRun(plan, kIterations)) state.SkipWithError("writing the results file failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(plan.file)));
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
    if (!file.LoadTaskDistribution(kResultDuration, Format("A%05d", t))) state.SkipWithError("a task has no values");
    file.BuildBars(-1.0);
    benchmark::DoNotOptimize(file.GetStdDeviation());
  }
}

void BM_ReadDistributionsLargeRecords(benchmark::State& state) {
  BenchFolder folder;
  FixtureResultsPlan plan(folder.path() / "bench.rsk");
  BuildPlan(plan, kTasks, kIterations);
  if (!WriteRun(plan, kIterations)) state.SkipWithError("writing the results file failed");
  for (auto _ : state) ReadBack(plan, kTasks, 100, state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (kTasks / 100 + 1) * kIterations);
}
BENCHMARK(BM_ReadDistributionsLargeRecords)->Unit(benchmark::kMillisecond);

// Small records (20 tasks) are read many per read call.
void BM_ReadDistributionsSmallRecords(benchmark::State& state) {
  constexpr int kSmallTasks = 20;
  BenchFolder folder;
  FixtureResultsPlan plan(folder.path() / "bench.rsk");
  BuildPlan(plan, kSmallTasks, kIterations);
  if (!WriteRun(plan, kIterations)) state.SkipWithError("writing the results file failed");
  for (auto _ : state) ReadBack(plan, kSmallTasks, 1, state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (kSmallTasks + 1) * kIterations);
}
BENCHMARK(BM_ReadDistributionsSmallRecords)->Unit(benchmark::kMillisecond);

// Every task's duration distribution and cost values, task after task, as
// the percentile and statistic fields and the sensitivity read them: a plan
// of 10,000 tasks over 1,000 iterations (240 MB of records of 240 kB).
void BM_ReadEveryTaskSeries(benchmark::State& state) {
  constexpr int kManyTasks = 10000;
  constexpr int kFewIterations = 1000;
  BenchFolder folder;
  FixtureResultsPlan plan(folder.path() / "bench.rsk");
  plan.AddResource("ENG", "Engineer");  // resource values are not saved
  for (int t = 0; t < kManyTasks; ++t) {
    plan.AddTask(Format("A%05d", t), "Task");
    plan.Task(t).Start = 10 + t % 100;
    plan.Task(t).Finish = 20 + t % 100;
  }
  plan.options.iterations = kFewIterations;
  if (!WriteRun(plan, kFewIterations)) state.SkipWithError("writing the results file failed");
  std::vector<double> costs;
  for (auto _ : state) {
    CRiskFile file(&plan);
    if (file.CheckStatus() != CRiskFile::kStatusCurrent) {
      state.SkipWithError("the results file is not current");
      break;
    }
    for (int t = 0; t < kManyTasks; ++t) {
      const std::string id = Format("A%05d", t);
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
