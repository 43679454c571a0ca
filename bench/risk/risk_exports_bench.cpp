// Risk results leaving the plan: the iteration data of 1,000 tasks over
// 1,000 iterations exported as comma-separated text (5,001 columns), and
// the distribution document of the whole plan over 10,000 iterations.
// Reported: the time and the bytes of the results file read (the file is
// read once, in blocks of tasks) and written.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_run_services.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// A saved plan of numbered tasks with a results file of a run.
struct ExportPlan {
  explicit ExportPlan(int tasks, int iterations) : folder("risk-export-bench"), plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    plan->SetPathName(folder.path() / "bench.plan", false);
    CTask task = plan->GetRecords().GetDefaultTask();
    for (int t = 0; t < tasks; ++t) {
      task.ID = GeneratedTaskId(t);
      task.Description = "Task";
      task.RemainingDuration = 5 + t % 9;
      plan->AppendTask(task, false);
    }
    DocumentRiskRunServices services(*plan);
    services.SetRequestedIterations(iterations);
    written = WriteResultsRun(services, iterations, [&](int i) {
      CTask& moving = *plan->GetTask(i % tasks);
      moving.Start = 10 + i % 31;
      moving.Finish = moving.Start + 5 + i % 7;
    });
    resultsBytes = std::filesystem::file_size(plan->GetRiskFilePath());
  }

  ApplicationContext context;
  BenchFolder folder;
  std::unique_ptr<CBrenmoDoc> plan;
  bool written = false;
  std::uintmax_t resultsBytes = 0;
};

void BM_ExportIterationData(benchmark::State& state) {
  constexpr int kTasks = 1000;
  ExportPlan source(kTasks, 1000);
  if (!source.written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  std::vector<int> tasks(kTasks);
  std::iota(tasks.begin(), tasks.end(), 0);
  const std::filesystem::path output = source.folder.path() / "iterations.csv";
  std::string error;
  for (auto _ : state) {
    if (source.plan->ExportRiskIterationData(error, output, tasks, {}, {}) != 1) state.SkipWithError("export failed");
  }
  state.counters["results_bytes_read"] = static_cast<double>(source.resultsBytes);
  state.counters["csv_bytes"] = static_cast<double>(std::filesystem::file_size(output));
}
BENCHMARK(BM_ExportIterationData)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholePlanDistributionXml(benchmark::State& state) {
  ExportPlan source(10, 10000);
  if (!source.written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  DocumentRiskRunServices services(*source.plan);
  CRiskFile file(&services);
  if (!file.LoadTaskDistribution(kResultDuration, "")) {
    state.SkipWithError("the plan has no values");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    CXmlDocumentWrapper document;
    if (!file.WriteDistributionXml(document, {})) state.SkipWithError("the document was not written");
    bytes = document.GetXml().size();
  }
  state.counters["xml_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholePlanDistributionXml)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
