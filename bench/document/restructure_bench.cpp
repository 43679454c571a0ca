// Changing the planning units of a large plan: 50,000 tasks, 100,000 links
// and 1,000 duration risks converted from days to hours and back. The time
// analysis that follows a change is held off, so the figure is the rewrite
// alone; it should grow linearly with the records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// Task i precedes tasks i+1 and i+2 (finish-to-start, lag 1): each task's
// block holds its predecessor halves, then its successor halves.
void BuildPlan(CBrenmoDoc& plan, int tasks, int risks) {
  int next = 0;
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.RemainingDuration = 1 + i % 9;
    task.ActualStart = i % 7 == 0 ? plan.GetTimeAxisLength() / 2 + i % 100 : 0;
    task.PredecessorCount = std::min(i, 2);
    task.SuccessorCount = std::min(tasks - 1 - i, 2);
    task.FirstLink = next;
    next += task.PredecessorCount + task.SuccessorCount;
    plan.AppendTask(task, false);
  }
  for (int i = 0; i < tasks; ++i) {
    const CTask& task = *plan.GetTask(i);
    for (int p = task.PredecessorCount; p >= 1; --p) {
      CLink link;
      link.Task = i - p;
      link.Kind = kLinkFinishToStart;
      link.Lag = 1;
      plan.AppendLinkRecord(link);
    }
    for (int s = 1; s <= task.SuccessorCount; ++s) {
      CLink link;
      link.Task = i + s;
      link.Kind = kLinkFinishToStart;
      link.Lag = 1;
      plan.AppendLinkRecord(link);
    }
  }
  for (int r = 0; r < risks; ++r) plan.AddQuickTaskRisk(r * (tasks / risks));
}

void BM_RestructureDaysToHoursAndBack(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  BuildPlan(*plan, tasks, 1000);
  const TimeAnalysisSuspension suspension(context);
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plan->RestructureSubUnits(24, nullptr, error));
    benchmark::DoNotOptimize(plan->RestructureSubUnits(1, nullptr, error));
  }
  state.counters["links"] = static_cast<double>(plan->GetRecords().GetLinkCount());
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(tasks) * 2,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_RestructureDaysToHoursAndBack)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
