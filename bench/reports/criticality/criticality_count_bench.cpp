// The criticality distribution report's count through the in-process object
// model: every task's type, actual finish and criticality index read by the
// module's own calls, on plans of 5,000 and 50,000 tasks. The count should
// grow linearly with the tasks.
#include <benchmark/benchmark.h>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "modules/common/automation_calls.h"
#include "modules/criticality_dist_report/criticality_count.h"

namespace quel {
namespace {

void BM_CountTasksByCriticality(benchmark::State& state) {
  ApplicationContext context;
  HeadlessHost host(context);
  host.EventHub().SetStartupComplete(true);
  const Ref<Dispatch> application(CCOMApplication::Create(host));
  host.RunNewPlanCommand();
  CBrenmoDoc& plan = *host.ActivePlanDocument();
  const auto tasks = static_cast<int>(state.range(0));
  for (int i = 0; i < tasks; ++i) {
    CTask& task = *plan.GetTask(plan.AppendNewTask(false));
    task.ID = "T" + std::to_string(i + 1);
    task.CriticalityIndex = (i * 7) % 101;
    if (i % 10 == 0) task.TaskType = kTaskSummary;
  }
  const Ref<Dispatch> planTasks = GetObjectValue(*GetObjectValue(*application, "ActivePlan"), "Tasks");
  for (auto _ : state) {
    const CriticalityCounts counts = CountTasksByCriticality(*planTasks);
    benchmark::DoNotOptimize(counts.incompleteNormal);
  }
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_CountTasksByCriticality)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
