// Quick risks over the large undo plan (large_undo_bench_plan.h): Duration
// Quick Risk over every task with overwrite on (every task is changed) and
// Percentage Lags "make lag 10 %" over every task, then the time analysis
// the command runs. Reported per case: the time of the command, of Undo
// and of Redo, the time analyses per replay, and the size the undo record
// reports and the heap it holds. The passes read the quick-risk settings
// once per command and stay linear in tasks plus links.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/document/large_undo_bench_plan.h"
#include "bench/document/undo_step_measure.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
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

// The command alone over every task, on a plan of its own (its Undo replays
// each task's link texts through the link list writer, which removes and
// adds every link again: see the next case).
void BM_PercentageLagsQuickRiskEveryTask(benchmark::State& state) {
  static LargeUndoBenchPlan own;
  CBrenmoDoc& plan = *own.plan;
  for (auto _ : state) {
    plan.ClearUndoList();
    const auto t0 = std::chrono::steady_clock::now();
    ApplyLinkLagQuickRisk(plan, EveryLargePlanTask(), {10.0, kQuickLagMakePercent});
    const auto t1 = std::chrono::steady_clock::now();
    own.analyses.count = 0;
    plan.OnPlanDataChanged(1, false);
    const auto t2 = std::chrono::steady_clock::now();
    const CUndo* record = plan.GetUndoHistory().GetNewestUndo();
    state.counters["reported_bytes"] = record != nullptr ? record->GetSize() : 0;
    state.counters["apply_ms"] = UndoBenchMilliseconds(t1 - t0);
    state.counters["analysis_ms"] = UndoBenchMilliseconds(t2 - t1);
    state.counters["analyses"] = own.analyses.count;
  }
}
BENCHMARK(BM_PercentageLagsQuickRiskEveryTask)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole step with its Undo and Redo over the first n tasks of the
// shared plan.
void BM_PercentageLagsQuickRiskUndo(benchmark::State& state) {
  LargeUndoBenchPlan& large = SharedLargeUndoBenchPlan();
  const std::vector<int> tasks(EveryLargePlanTask().begin(), EveryLargePlanTask().begin() + state.range(0));
  MeasureUndoStep(state, *large.plan, large.analyses, [&] {
    ApplyLinkLagQuickRisk(*large.plan, tasks, {10.0, kQuickLagMakePercent});
    large.plan->OnPlanDataChanged(1, false);
  });
}
BENCHMARK(BM_PercentageLagsQuickRiskUndo)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
