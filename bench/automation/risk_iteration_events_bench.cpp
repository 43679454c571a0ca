// The iteration events of a risk run on a 1,000-task plan in chains of 100,
// 10,000 iterations: with no sink on every thread and on one thread, and
// with an in-process sink of both iteration events, as a module advises it,
// which keeps the run on one thread. `added_share` is the sink's run against
// the one-thread run without it in the same process; `events` counts what
// the sink heard per run. Runs of one process each, alternated, compare
// better on a busy machine:
//   quel_risk_events_bench --benchmark_filter='sink:0/threads:1'
//   quel_risk_events_bench --benchmark_filter='sink:1'

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/risk/chained_risk_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "risk/run/risk_thread_count.h"

namespace quel {
namespace {

constexpr int kEventBenchTasks = 1000;
constexpr int kEventBenchIterations = 10000;

class CountingIterationSink final : public PlanEventsSink {
 public:
  HRESULT AfterRiskIteration(std::int32_t) override {
    ++events;
    return S_OK;
  }
  HRESULT BeforeRiskIteration(std::int32_t) override {
    ++events;
    return S_OK;
  }
  std::int64_t events = 0;
};

struct EventBenchPlan {
  BenchFolder folder{"risk-events-bench"};
  ApplicationContext context;
  HeadlessHost host{context};
  CBrenmoDoc* plan = nullptr;

  EventBenchPlan() {
    host.EventHub().SetStartupComplete(true);
    host.RunNewPlanCommand();
    plan = host.ActivePlanDocument();
    plan->SetPathName(folder.path() / "bench.plan", false);
    FillChainedRiskPlan(*plan, kEventBenchTasks);
  }
};

// The state's arguments: whether a sink listens, the thread count (0: every
// hardware thread).
void BM_RiskIterationEvents(benchmark::State& state) {
  const bool withSink = state.range(0) != 0;
  const int threads = static_cast<int>(state.range(1));
  if (threads > 0) {
    setenv(kRiskThreadsVariable, std::to_string(threads).c_str(), 1);
  } else {
    unsetenv(kRiskThreadsVariable);
  }
  EventBenchPlan bench;
  Ref<CountingIterationSink> sink = MakeRef<CountingIterationSink>();
  std::uint32_t cookie = 0;
  CCOMPlan& planObject = PlanAutomationLink::Of(bench.host, *bench.plan).PlanObject();
  if (withSink) planObject.Events()->Advise(Ref<Dispatch>(sink), cookie);
  double seconds = 0.0;
  bool completed = true;
  for (auto _ : state) {
    const int iterations = kEventBenchIterations;
    const auto start = std::chrono::steady_clock::now();
    completed = bench.plan->RunRiskAnalysis(&iterations, false, false) && completed;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bench.plan->SetRiskRunning(false);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  if (withSink) planObject.Events()->Unadvise(cookie);
  state.counters["threads"] = withSink ? 1 : RiskThreadCount(nullptr);
  unsetenv(kRiskThreadsVariable);
  if (!completed) state.SkipWithError("the run did not complete");
  const double perRun = seconds / static_cast<double>(state.iterations());
  static std::map<bool, double> oneThreadRun;  // by sink
  if (threads == 1) oneThreadRun[withSink] = perRun;
  state.counters["events"] = static_cast<double>(sink->events) / static_cast<double>(state.iterations());
  state.counters["us_per_iteration"] = 1e6 * perRun / kEventBenchIterations;
  const auto plain = oneThreadRun.find(false);
  if (withSink && plain != oneThreadRun.end()) state.counters["added_share"] = perRun / plain->second - 1.0;
}
// The one-thread run without a sink comes before the sink's, which is
// measured against it.
BENCHMARK(BM_RiskIterationEvents)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"sink", "threads"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
