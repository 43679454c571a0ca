// The plan's risk inputs read back from the comma-separated text the risk
// export writes: 5,000 and 50,000 duration risks (every tenth with notes,
// every fifth correlated with the one before), the plan's risks replaced
// each round. The time should grow with the risk count alone: risks are
// found by number and partners by key through one map each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench/risk/duration_risk_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/export/doc_port.h"
#include "exchange/framework/import.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

namespace {

// The plan and the file its risk export wrote.
struct RiskTextPlan : DurationRiskPlan {
  explicit RiskTextPlan(int tasks) : DurationRiskPlan(tasks, "risk-text-import-bench") {
    file = folder.path() / "risks.csv";
    written = CDocPort(*plan).ExportRiskData(file);
  }

  std::filesystem::path file;
  bool written = false;
};

void BM_RiskTextImport(benchmark::State& state) {
  RiskTextPlan source(static_cast<int>(state.range(0)));
  if (!source.written) {
    state.SkipWithError("export failed");
    return;
  }
  CBrenmoDoc& plan = *source.plan;
  int errors = 0;
  for (auto _ : state) {
    std::ostringstream log;
    CImport run(source.context, plan);
    run.SetErrorFile(&log);
    const bool read = run.ImportRiskText(source.file, [&plan] {
      PlanRiskList& risks = plan.GetRiskList();
      HeldRiskDeletions held(risks);
      for (int index = risks.GetCount() - 1; index >= 0; --index) plan.DeleteRisk(index);
    });
    if (!read) state.SkipWithError("import failed");
    errors = run.GetErrorCount();
  }
  state.counters["risks"] = static_cast<double>(plan.GetRiskList().GetCount());
  state.counters["log_lines"] = static_cast<double>(errors);
}
BENCHMARK(BM_RiskTextImport)->ArgName("risks")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace quel
