// Export to Mallor Project's batch input file for generated plans of 5,000
// and 50,000 tasks (chains of 100, a crew on every tenth task, a duration
// risk on every fourth), through the in-process object model as the module
// reads it. The counter "analyses" must stay 0: the export writes its WBS
// and branch settings with automatic time analysis suspended.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "automation/headless/headless_host.h"
#include "bench/modules/bench_application_registry.h"
#include "bench/risk/chained_risk_plan.h"
#include "core/app/application_events.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/mallor_export/batch/batch_operations.h"
#include "modules/mallor_export/plan_batch_content.h"

namespace quel::mallor {
namespace {

class MallorAnalysisCounter final : public IApplicationEvents {
 public:
  explicit MallorAnalysisCounter(ApplicationEventHub& hub) : hub_(hub) { hub_.Join(*this); }
  ~MallorAnalysisCounter() override { hub_.Leave(*this); }
  MallorAnalysisCounter(const MallorAnalysisCounter&) = delete;
  MallorAnalysisCounter& operator=(const MallorAnalysisCounter&) = delete;
  void PlanAfterTimeAnalysis(CBrenmoDoc* /*plan*/) override { ++analyses; }
  int analyses = 0;

 private:
  ApplicationEventHub& hub_;
};

struct MallorBenchPlan {
  ApplicationContext context;
  HeadlessHost host{context};
  ClassRegistry registry;
  ModuleHost moduleHost;
  Ref<Dispatch> application;
  Ref<Dispatch> plan;
  Ref<Dispatch> information;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel_mallor_bench_" + std::to_string(::getpid()));

  explicit MallorBenchPlan(int tasks) {
    RegisterBenchApplication(registry, host);
    SetModuleHost(&moduleHost);
    host.RunNewPlanCommand();
    FillChainedRiskPlan(*host.ActivePlanDocument(), tasks, 10, 4);
    plan = GetObjectValue(ProgramApplication(application), "ActivePlan");
    information = GetObjectValue(*plan, "Information");
    CallMethod(*plan, "TimeAnalyse");
    std::filesystem::create_directories(folder);
  }
  ~MallorBenchPlan() {
    information = Ref<Dispatch>();
    plan = Ref<Dispatch>();
    application = Ref<Dispatch>();
    SetModuleHost(nullptr);
    SetProcessClassRegistry(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// One plan at a time: a 50,000-task plan is large.
MallorBenchPlan& BenchPlanOf(int tasks) {
  static std::map<int, std::unique_ptr<MallorBenchPlan>> plans;
  if (!plans.contains(tasks)) {
    plans.clear();
    plans[tasks] = std::make_unique<MallorBenchPlan>(tasks);
  }
  return *plans[tasks];
}

void BM_MallorBatchExport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  MallorBenchPlan& bench = BenchPlanOf(tasks);
  const std::string path = (bench.folder / "ABCD.txt").string();
  MallorAnalysisCounter counter(bench.host.EventHub());
  for (auto _ : state) {
    BatchOperations writer;
    writer.SetProjectName("ABCD");
    writer.SetUserName("PLANNER");
    writer.CreateTextFile(path);
    WriteBatchContent(*bench.plan, *bench.information, writer, false);
    writer.CloseTextFile();
  }
  state.counters["analyses"] = counter.analyses;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_MallorBatchExport)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel::mallor

BENCHMARK_MAIN();
