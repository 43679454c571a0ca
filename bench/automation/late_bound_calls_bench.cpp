// The generic call path of the object model on its own, on a generated
// 1,000-task plan in process: `Tasks.Item` by ID called by name with one
// text argument, as a script calls it, and a task's `RemainingDuration` got
// and put by dispatch id with the argument list kept between calls, as a
// module's bound members call it. Each call is one non-inlined function, so
// a profile can be limited to it:
//   valgrind --tool=callgrind --toggle-collect='*LateBoundItemByName*'
//     quel_late_bound_calls_bench --benchmark_filter=ItemByName
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/automation/generated_network_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "modules/common/automation_calls.h"

namespace quel {
namespace {

constexpr int kLateBoundTasks = 1000;
// Task.RemainingDuration.
constexpr DispId kRemainingDurationId = 18;

struct LateBoundPlan {
  ApplicationContext context;
  HeadlessHost host{context};
  Ref<Dispatch> tasks;
  std::vector<std::string> ids;

  LateBoundPlan() {
    host.RunNewPlanCommand();
    CBrenmoDoc& plan = *host.ActivePlanDocument();
    AppendGeneratedNetwork(plan, kLateBoundTasks);
    const Ref<Dispatch> planObject(&PlanAutomationLink::Of(host, plan).PlanObject());
    PutValue(*planObject, "AutoTimeAnalyse", {Variant::Bool(false)});
    tasks = GetObjectValue(*planObject, "Tasks");
    for (int i = 0; i < kLateBoundTasks; ++i) ids.push_back("T" + std::to_string(i));
  }
};

[[gnu::noinline]] Ref<Dispatch> LateBoundItemByName(Dispatch& tasks, const std::string& id) {
  return GetObjectValue(tasks, "Item", {Variant::Text(id)});
}

[[gnu::noinline]] std::int64_t LateBoundGetById(Dispatch& task, CallArguments& kept) {
  return task.Invoke(kRemainingDurationId, InvokeKind::PropertyGet, kept).value.IntValue();
}

[[gnu::noinline]] HRESULT LateBoundPutById(Dispatch& task, CallArguments& kept, std::int32_t value) {
  kept.positional.push_back(Variant::I4(value));
  const HRESULT hr = task.Invoke(kRemainingDurationId, InvokeKind::PropertyPut, kept).hr;
  kept.positional.clear();
  return hr;
}

void BM_LateBoundItemByName(benchmark::State& state) {
  LateBoundPlan bench;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LateBoundItemByName(*bench.tasks, bench.ids[next]));
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_LateBoundItemByName);

// The first task with an argument list kept between calls, as a bound
// member holds them.
struct LateBoundTask {
  LateBoundPlan plan;
  Ref<Dispatch> task = GetObjectValue(*plan.tasks, "Item", {Variant::I4(1)});
  CallArguments kept;
  LateBoundTask() { kept.positional.reserve(2); }
};

void BM_LateBoundGetById(benchmark::State& state) {
  LateBoundTask bench;
  for (auto _ : state) benchmark::DoNotOptimize(LateBoundGetById(*bench.task, bench.kept));
}
BENCHMARK(BM_LateBoundGetById);

void BM_LateBoundPutById(benchmark::State& state) {
  LateBoundTask bench;
  std::int32_t value = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LateBoundPutById(*bench.task, bench.kept, value));
    value = value % 9 + 1;
  }
}
BENCHMARK(BM_LateBoundPutById);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
