// Risk results as a script takes them, on the 5,000-task sample plan with a
// duration risk on every normal task after a seeded run of 200 iterations
// (QUEL_RESULTS_BENCH_TASKS=50000 and QUEL_RESULTS_BENCH_ITERATIONS=1000
// take a generated plan of that many tasks, each with a duration risk, and
// that many iterations instead): RiskResult of every task in turn,
// GetTaskPercentile of every task in turn, and the same values read from
// one results reader for the whole walk; SetTaskPercentiles into a text
// field and ExportRiskData against one plain read of the results file, with
// the peak memory they add.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/binding/plan_wrapper.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/automation/generated_network_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_run_services.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/automation/variant.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/sampling/prepared_risk_inputs.h"

namespace quel {
namespace {

int ResultsBenchSetting(const char* name, int fallback) {
  const char* asked = std::getenv(name);
  const int value = asked != nullptr ? std::atoi(asked) : 0;
  return value > 0 ? value : fallback;
}

// The copied sample with its risks and results, made once for every benchmark.
struct RiskResultsBenchPlan {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel_risk_results_bench_" + std::to_string(::getpid()));
  ApplicationContext context;
  std::unique_ptr<HeadlessHost> host;
  CBrenmoDoc* plan = nullptr;
  std::unique_ptr<CPlanWrapper> wrapper;
  std::vector<std::string> ids;

  RiskResultsBenchPlan() {
    std::filesystem::create_directories(folder);
    const int generatedTasks = ResultsBenchSetting("QUEL_RESULTS_BENCH_TASKS", 0);
    if (generatedTasks > 0) {
      ApplicationContext writing;
      CBrenmoDoc generated(writing);
      generated.OnNewDocument();
      AppendGeneratedNetwork(generated, generatedTasks);
      generated.RunTimeAnalysis(0, 0);
      generated.OnSaveDocument(folder / "plan.plan");
    } else {
      const std::filesystem::path sample =
          std::filesystem::canonical("/proc/self/exe").parent_path() / "Samples" / "Speed Trial 5000 Tasks.plan";
      std::filesystem::copy_file(sample, folder / "plan.plan");
    }
    host = std::make_unique<HeadlessHost>(context);
    plan = host->OpenPlanDocument((folder / "plan.plan").string());
    for (int t = 0; t < plan->GetTaskCount(); ++t) {
      if (plan->GetTask(t)->TaskType == kTaskNormal) plan->AddQuickTaskRisk(t);
      ids.push_back(plan->GetTask(t)->ID);
    }
    wrapper = std::make_unique<CPlanWrapper>(*host, PlanAutomationLink::Of(*host, *plan).DocumentRef());
    wrapper->SetIterations(ResultsBenchSetting("QUEL_RESULTS_BENCH_ITERATIONS", 200));
    wrapper->SetUseRandomNumberSeed(true);
    wrapper->SetRandomNumberSeed(1);
    wrapper->Analyse();
  }
  ~RiskResultsBenchPlan() {
    wrapper.reset();
    host.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

RiskResultsBenchPlan& ResultsBenchPlan() {
  static RiskResultsBenchPlan plan;
  return plan;
}

void BM_RiskResultPerTask(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  std::size_t next = 0;
  for (auto _ : state) {
    Variant value;
    if (!bench.wrapper->RiskResult(1, 1, bench.ids[next], value)) state.SkipWithError("no result");
    benchmark::DoNotOptimize(value);
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_RiskResultPerTask);

void BM_GetTaskPercentilePerTask(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  std::size_t next = 0;
  for (auto _ : state) {
    Variant value;
    if (!bench.wrapper->GetTaskPercentile(bench.ids[next], 3, 80, value)) state.SkipWithError("no percentile");
    benchmark::DoNotOptimize(value);
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_GetTaskPercentilePerTask);

// The engine's own read of one iteration's value, with one reader kept.
void BM_IterationValueOneReader(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  DocumentRiskRunServices services(*bench.plan);
  CRiskFile file(&services);
  std::size_t next = 0;
  std::string error;
  for (auto _ : state) {
    double value = 0.0;
    if (!file.GetIterationValue(0, 1, bench.ids[next], error, value)) state.SkipWithError("no value");
    benchmark::DoNotOptimize(value);
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_IterationValueOneReader);

// Resident memory in kB from /proc/self/status ("VmHWM": its peak).
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

// Lets the next peak read start from the present resident size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void ReportPeak(benchmark::State& state, long before) {
  state.counters["peak_growth_MB"] = static_cast<double>(PeakKilobytes() - before) / 1024.0;
}

std::filesystem::path ResultsFileOf(CBrenmoDoc& plan) { return DocumentRiskRunServices(plan).GetRiskFilePath(); }

// The yardstick: the whole results file read once, in large sequential reads.
void BM_PlainReadOfResultsFile(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  const std::filesystem::path file = ResultsFileOf(*bench.plan);
  std::vector<char> block(8 << 20);
  std::size_t total = 0;
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    total = 0;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
      total += static_cast<std::size_t>(in.gcount());
    benchmark::DoNotOptimize(total);
  }
  state.counters["file_MB"] = static_cast<double>(total) / (1 << 20);
}
// The pass below reads and chooses on several threads: the figures compared
// are wall times, and the CPU column is that of the whole process.
BENCHMARK(BM_PlainReadOfResultsFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Every task's 80th duration percentile written into a text field, as a
// script's SetTaskPercentiles does it (no progress window).
void BM_SetTaskPercentilesText(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  bench.plan->GetTaskFields().FindOrAddUserField("Bench P80", kFieldTypeText);
  ResetPeakMemory();
  const long before = PeakKilobytes();
  for (auto _ : state) {
    if (!bench.wrapper->SetTaskPercentiles(1, "Bench P80", 80, false))
      state.SkipWithError(bench.wrapper->GetErrorText().c_str());
  }
  ReportPeak(state, before);
  state.counters["tasks"] = static_cast<double>(bench.ids.size());
}
BENCHMARK(BM_SetTaskPercentilesText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

// The engine's part of it: every task's percentile from one pass over the
// results file, with nothing written.
void BM_TaskPercentilesOnePass(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  DocumentRiskRunServices services(*bench.plan);
  CRiskFile file(&services);
  std::vector<double> byEntry;
  for (auto _ : state) {
    if (!file.ReadTaskPercentiles(static_cast<int>(state.range(0)), 0.8, byEntry)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(byEntry.data());
  }
  state.counters["tasks"] = static_cast<double>(byEntry.size());
}
BENCHMARK(BM_TaskPercentilesOnePass)
    ->Arg(kResultDuration)
    ->Arg(kResultFinish)
    ->Arg(kResultCost)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// GetTaskPercentile of every task, a new percentile on each pass so that no
// answer comes from a pass before.
void BM_GetTaskPercentileEveryTask(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  double percentile = 10;
  for (auto _ : state) {
    percentile += 1;
    for (const std::string& id : bench.ids) {
      Variant value;
      if (!bench.wrapper->GetTaskPercentile(id, 3, percentile, value)) state.SkipWithError("no percentile");
      benchmark::DoNotOptimize(value);
    }
  }
  state.counters["tasks"] = static_cast<double>(bench.ids.size());
}
BENCHMARK(BM_GetTaskPercentileEveryTask)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

// ExportRiskData of the whole plan and its first 1,000 tasks.
void BM_ExportRiskDataPlanAnd1000Tasks(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  std::string tasks = "<ENTIRE PLAN>";
  for (std::size_t t = 0; t < bench.ids.size() && t < 1000; ++t) tasks += "," + bench.ids[t];
  const std::filesystem::path out = bench.folder / "export.csv";
  ResetPeakMemory();
  const long before = PeakKilobytes();
  for (auto _ : state) {
    if (!bench.wrapper->ExportRiskData(out.string(), tasks, "", "")) state.SkipWithError("not exported");
  }
  ReportPeak(state, before);
  std::error_code error;
  state.counters["written_MB"] = static_cast<double>(std::filesystem::file_size(out, error)) / (1 << 20);
}
BENCHMARK(BM_ExportRiskDataPlanAnd1000Tasks)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 100-point General distribution on the first task's duration risk,
// sampled a million times through the plan wrapper against the engine's
// own lookup in one sampling table.
struct GeneralRiskBench {
  int index = -1;
  GeneralRiskBench() {
    RiskResultsBenchPlan& bench = ResultsBenchPlan();
    for (int t = 0; t < bench.plan->GetTaskCount() && index < 0; ++t)
      if (bench.plan->GetTask(t)->DurationRisk >= 0) index = bench.plan->GetTask(t)->DurationRisk;
    CRisk& risk = *bench.plan->GetRisk(index);
    risk.m_nType = kRiskTypeGeneral;
    risk.SetParam(kRiskParamMin, 0.0);
    risk.SetParam(kRiskParamMax, 101.0);
    risk.m_lstPoints.clear();
    for (int p = 1; p <= 100; ++p) risk.m_lstPoints.push_back({static_cast<double>(p), static_cast<double>(1 + p % 7)});
    bench.plan->SetModifiedFlag();
  }
};

GeneralRiskBench& GeneralRisk() {
  static GeneralRiskBench general;
  return general;
}

constexpr int kSamples = 1000000;

void BM_SampleFromDistributionWrapper(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  const int index = GeneralRisk().index;
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < kSamples; ++i) {
      double value = 0.0;
      bench.wrapper->SampleFromDistribution(index, (i + 0.5) / kSamples, value);
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SampleFromDistributionWrapper)->Unit(benchmark::kMillisecond);

void BM_SampleFromDistributionEngine(benchmark::State& state) {
  RiskResultsBenchPlan& bench = ResultsBenchPlan();
  const CRisk& risk = *std::as_const(*bench.plan).GetRisk(GeneralRisk().index);
  PreparedRiskInput input;
  if (!input.BuildSamplingTable(risk)) state.SkipWithError("no table");
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < kSamples; ++i) sum += input.InverseLookup(risk, (i + 0.5) / kSamples);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SampleFromDistributionEngine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
