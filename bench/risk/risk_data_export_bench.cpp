// The plan's risk inputs written as comma-separated text: a plan of 10,000
// and of 50,000 tasks, each with a duration risk (every tenth with notes of
// two lines and a comma, every fifth correlated with the one before).
// Reported: the time of the whole export and the bytes of the file; the time
// should grow with the risk count alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/risk/duration_risk_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/export/doc_port.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

namespace {

void BM_RiskDataCsv(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  DurationRiskPlan source(tasks, "risk-data-export-bench");
  const std::filesystem::path output = source.folder.path() / "risks.csv";
  for (auto _ : state) {
    if (!CDocPort(*source.plan).ExportRiskData(output)) state.SkipWithError("export failed");
  }
  state.counters["risks"] = static_cast<double>(source.plan->GetRiskList().GetCount());
  state.counters["csv_bytes"] = static_cast<double>(std::filesystem::file_size(output));
}
BENCHMARK(BM_RiskDataCsv)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace quel
