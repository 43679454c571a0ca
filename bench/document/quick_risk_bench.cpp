// Quick risks over the large undo plan (large_undo_bench_plan.h): Duration
// Quick Risk over every task with overwrite on (every task is changed) and
// Percentage Lags "make lag 10 %" over 1,000 and every task, then the time
// analysis the command runs. Reported per case: the time of the command, of Undo
// and of Redo, the time analyses per replay, and the size the undo record
// reports and the heap it holds. The passes read the quick-risk settings
// once per command and stay linear in tasks plus links.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/document/large_undo_bench_plan.h"
#include "bench/document/undo_step_measure.h"
#include "document/brenmo_doc.h"
#include "document/risk/quick/duration_quick_risk.h"
#include "document/risk/quick/link_lag_quick_risk.h"

namespace quel {

namespace {

// Every task of the plan, in plan order.
const std::vector<int>& EveryLargePlanTask() {
  static const std::vector<int> tasks = [] {
    std::vector<int> all;
    for (int task = 0; task < kLargeUndoPlanTasks; ++task) all.push_back(task);
    return all;
  }();
  return tasks;
}

void BM_DurationQuickRiskEveryTask(benchmark::State& state) {
  LargeUndoBenchPlan& large = SharedLargeUndoBenchPlan();
  DurationQuickRiskSettings settings;
  settings.overwrite = true;
  settings.note = "quick";
  MeasureUndoStep(state, *large.plan, large.analyses, [&] {
    state.counters["tasks_changed"] = ApplyDurationQuickRisk(*large.plan, EveryLargePlanTask(), settings);
  });
}
BENCHMARK(BM_DurationQuickRiskEveryTask)->Iterations(1)->Unit(benchmark::kMillisecond);

// The step over the first n tasks, with its Undo and Redo.
void BM_PercentageLagsQuickRisk(benchmark::State& state) {
  LargeUndoBenchPlan& large = SharedLargeUndoBenchPlan();
  const std::vector<int> tasks(EveryLargePlanTask().begin(), EveryLargePlanTask().begin() + state.range(0));
  MeasureUndoStep(state, *large.plan, large.analyses, [&] {
    ApplyLinkLagQuickRisk(*large.plan, tasks, {10.0, kQuickLagMakePercent});
    large.plan->OnPlanDataChanged(1, false);
  });
}
BENCHMARK(BM_PercentageLagsQuickRisk)->Arg(1000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
