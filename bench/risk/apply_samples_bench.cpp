// Applying one iteration's samples and resetting the plan, on generated
// plans of 10,000 and 50,000 tasks: summaries in two outline levels, one to
// three predecessors per task, duration risks on 40 % of the work tasks,
// quantity risks on assignments, probabilistic links, branches, existence
// risks (half of them removing links) and a calendar risk with a range that
// repeats every year.
//
// Counters: ns per task for reset, sampling and apply, and the number of
// tasks switched off in the last iteration (a plausibility check).
#include <benchmark/benchmark.h>

#include "bench/risk/generated_risk_plan.h"

namespace quel {

namespace {

using bench::GeneratedRiskPlan;

void BM_ApplySamplesAndReset(benchmark::State& state) {
  GeneratedRiskPlan plan(static_cast<int>(state.range(0)));
  int iteration = 0;
  for (auto _ : state) plan.Iterate(iteration++);
  state.counters["ns_per_task"] = benchmark::Counter(
      static_cast<double>(plan.TaskCount()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["switched_off"] = plan.SwitchedOff();
}
BENCHMARK(BM_ApplySamplesAndReset)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace quel
