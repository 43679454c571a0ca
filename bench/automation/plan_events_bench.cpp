// Plans from automation: a plan event with a by-reference Cancel delivered to
// a C++ sink (p50/p99), the same raise with no sink advised, and opening the
// 5,000-task sample through Plans.OpenPlan against the host's own open of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/ccom_plans.h"
#include "automation/plans/plan_automation_link.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"

namespace quel {
namespace {

using PlanBenchClock = std::chrono::steady_clock;

// The folder is found from the running executable through /proc/self/exe, so the bench can start
// from any working directory, but it needs Linux's /proc. canonical throws if the link cannot be
// resolved.
std::filesystem::path PlanBenchSamples() {
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "Samples";
}

class CancellingPlanSink final : public PlanEventsSink {
 public:
  // Writing through the pointer gives the raise a cancel to carry back into the caller's bool, so
  // the timing covers the by-reference round trip and not just the call.
  HRESULT BeforeSave(std::int16_t* Cancel) override {
    *Cancel = VARIANT_TRUE;
    return S_OK;
  }
};

struct PlanBenchHost {
  // The context comes before the host because the host is built from it; members are destroyed in
  // reverse order, so the host goes first.
  ApplicationContext context;
  HeadlessHost host{context};
};

void BM_PlanBeforeSaveToCppSink(benchmark::State& state) {
  PlanBenchHost bench;
  bench.host.RunNewPlanCommand();
  CCOMPlan& plan = PlanAutomationLink::Of(bench.host, *bench.host.ActivePlanDocument()).PlanObject();
  std::uint32_t cookie = 0;
  plan.Events()->Advise(Ref<Dispatch>(MakeRef<CancellingPlanSink>()), cookie);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = PlanBenchClock::now();
    bool cancel = false;
    plan.RaiseBeforeSave(cancel);
    // The clock is read before push_back runs, so a vector growth stays out of this sample, though
    // it still counts in the library's own time per iteration.
    micros.push_back(std::chrono::duration<double, std::micro>(PlanBenchClock::now() - start).count());
    benchmark::DoNotOptimize(cancel);
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  // With 1,000 sorted samples this picks index 990, and with a single sample index 0; the p50
  // above picks index 500 of 1,000.
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_PlanBeforeSaveToCppSink);

// A plan whose Plan object nobody listens to: the time analysis events pass
// the relay and the raise without a sink.
void BM_PlanEventRaiseWithoutSink(benchmark::State& state) {
  PlanBenchHost bench;
  bench.host.EventHub().SetStartupComplete(true);
  bench.host.RunNewPlanCommand();
  CBrenmoDoc& document = *bench.host.ActivePlanDocument();
  // Called for its effect: the link exists before the loop, where the result of Find is
  // dereferenced unchecked.
  PlanAutomationLink::Of(bench.host, document).PlanObject();
  for (auto _ : state) {
    // Each pass covers two raises, this one through the hub and BeforeSave directly on the Plan
    // object.
    bench.host.EventHub().FirePlanAfterTimeAnalysis(&document);
    bool cancel = false;
    PlanAutomationLink::Find(document)->PlanObject().RaiseBeforeSave(cancel);
    benchmark::DoNotOptimize(cancel);
  }
}
BENCHMARK(BM_PlanEventRaiseWithoutSink);

void BM_OpenSpeedTrialThroughPlans(benchmark::State& state) {
  PlanBenchHost bench;
  const std::string path = (PlanBenchSamples() / "Speed Trial 5000 Tasks.plan").string();
  Ref<CCOMPlans> plans = CCOMPlans::Create(bench.host);
  for (auto _ : state) {
    Ref<Dispatch> plan;
    plans->OpenPlan(path, 0, &plan);
    // Closing is left out of the timing, but the plan reference is released at the end of the
    // body, after timing resumes.
    state.PauseTiming();
    CallArguments close{{Variant::Bool(false)}, {}};
    plan->InvokeByName("Close", InvokeKind::Method, close);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSpeedTrialThroughPlans)->Unit(benchmark::kMillisecond);

void BM_OpenSpeedTrialByTheHost(benchmark::State& state) {
  PlanBenchHost bench;
  const std::string path = (PlanBenchSamples() / "Speed Trial 5000 Tasks.plan").string();
  for (auto _ : state) {
    CBrenmoDoc* plan = bench.host.OpenPlanDocument(path);
    state.PauseTiming();
    // A failed open returns null and leaves nothing to close.
    if (plan != nullptr) bench.host.ClosePlanDocument(*plan);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSpeedTrialByTheHost)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
