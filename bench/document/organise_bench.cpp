// Organise and restore on a large plan: tasks grouped by WBS and OBS with
// 500 distinct values each, organised by both fields and put back, and the
// plan statistics of the same plan. Both should grow near linearly with the
// tasks (summaries found by path in a hash table, unique IDs through the
// hashed ID index, statistics in one pass).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/organise_undo.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/plan_statistics.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kDistinctValues = 500;

void BuildPlan(CBrenmoDoc& plan, int tasks) {
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.WBS = "W" + std::to_string(i % kDistinctValues);
    task.OBS = "O" + std::to_string((i / 7) % kDistinctValues);
    task.RemainingDuration = 1 + i % 9;
    plan.AppendTask(task, false);
  }
  plan.GetFileCompanion().values.organiseFields = {CFieldName(plan.GetTaskFields(), task_field::kWbs),
                                                   CFieldName(plan.GetTaskFields(), task_field::kObs)};
}

void MeasureOrganiseAndRestore(benchmark::State& state, LinkPlacement placement) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  BuildPlan(*plan, tasks);
  const TimeAnalysisSuspension suspension(context);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunOrganise(*plan, OrganiseMode::Build, placement));
    benchmark::DoNotOptimize(RunOrganise(*plan, OrganiseMode::Restore, placement));
  }
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(tasks),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_OrganiseAndRestore(benchmark::State& state) { MeasureOrganiseAndRestore(state, LinkPlacement::OnePass); }
BENCHMARK(BM_OrganiseAndRestore)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the hierarchy links written one relation at a time (each
// half moves the later link records and block starts): the reference the
// one-pass placement is measured against; 5,000 tasks only, as it grows
// with the square of the plan.
void BM_OrganiseAndRestoreOneByOne(benchmark::State& state) {
  MeasureOrganiseAndRestore(state, LinkPlacement::OneByOne);
}
BENCHMARK(BM_OrganiseAndRestoreOneByOne)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Undo of an organisation: the generated summaries taken out (in one pass,
// or one deletion each as the reference, 5,000 tasks only as it grows with
// the square of the plan) and the tree written back.
void MeasureOrganiseUndo(benchmark::State& state, LinkPlacement placement) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  BuildPlan(*plan, tasks);
  const TimeAnalysisSuspension suspension(context);
  for (auto _ : state) {
    state.PauseTiming();
    CUndoOrganise undo(*plan, OrganiseMode::Build, placement);
    RunOrganise(*plan, OrganiseMode::Build);
    state.ResumeTiming();
    benchmark::DoNotOptimize(undo.Undo());
  }
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(tasks),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_OrganiseUndo(benchmark::State& state) { MeasureOrganiseUndo(state, LinkPlacement::OnePass); }
BENCHMARK(BM_OrganiseUndo)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OrganiseUndoOneByOne(benchmark::State& state) { MeasureOrganiseUndo(state, LinkPlacement::OneByOne); }
BENCHMARK(BM_OrganiseUndoOneByOne)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlanStatistics(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  BuildPlan(*plan, tasks);
  for (auto _ : state) benchmark::DoNotOptimize(ComputePlanStatistics(*plan));
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(tasks),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanStatistics)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
