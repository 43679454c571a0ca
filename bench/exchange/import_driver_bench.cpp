// The import driver's work after a reader: the tail that makes the new plan
// consistent and scheduled (milestone dates, outline levels, resource
// calendars, summary roll-up, link ends, the time analysis, the views), on
// plans of 5,000 and 50,000 tasks that a fake reader builds (blocks of a
// summary over 49 tasks chained by finish-to-start links, every tenth a
// milestone with equal actual dates); and 50,000 task lookups by ID after
// one sort of the plan's tasks. Time per task should stay flat: the ratio of
// the 50,000 to the 5,000 run stays well below 15.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kBlock = 50;

void StageHierarchy(CBrenmoDoc& plan, int parent, int child) {
  plan.AddImportedLinkHalf(child, parent, 0, kLinkParentEntry, false, 0.0);
  plan.AddImportedLinkHalf(parent, child, 0, kLinkParentEntry, true, 0.0);
  plan.AddImportedLinkHalf(child, parent, 0, kLinkChildEntry, true, 0.0);
  plan.AddImportedLinkHalf(parent, child, 0, kLinkChildEntry, false, 0.0);
}

// What a reader of a large file leaves: tasks, summaries and links.
void BuildPlan(CBrenmoDoc& plan, int tasks) {
  const int start = plan.PlanInfo().StartDate;
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.RemainingDuration = task.OriginalDuration = 1 + i % 7;
    if (i % kBlock == 0) {
      task.TaskType = kTaskSummary;
    } else if (i % 10 == 5) {
      task.TaskType = kTaskStartMilestone;
      task.RemainingDuration = task.OriginalDuration = 0;
      task.ActualStart = task.ActualFinish = start + 1;
    }
    plan.AppendTask(task, false);
  }
  for (int i = 0; i < tasks; ++i) {
    if (i % kBlock == 0) continue;
    const int summary = i - i % kBlock;
    StageHierarchy(plan, summary, i);
    if (i % kBlock > 1) {
      plan.AddImportedLinkHalf(i, i - 1, 0, kLinkFinishToStart, false, 0.0);
      plan.AddImportedLinkHalf(i - 1, i, 0, kLinkFinishToStart, true, 0.0);
    }
  }
  plan.FinishImportedLinks(true);
}

void BM_ImportDriverTail(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  BenchImportHost host(context);
  ImportReaders readers;
  readers.Register(ImportReaderKind::Xer, [&state, tasks](CImport& run, const ImportReaderCall&) {
    state.PauseTiming();
    BuildPlan(*run.GetDocument(), tasks);
    state.ResumeTiming();
    return 1;
  });
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quel-import-bench.xer";
  { std::ofstream(file) << "x"; }
  for (auto _ : state) {
    CImport run(context, host, readers);
    benchmark::DoNotOptimize(run.Import(file, false));
  }
  std::filesystem::remove(file);
  state.counters["ns_per_task"] =
      benchmark::Counter(static_cast<double>(tasks), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportDriverTail)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FindTaskIndexAfterSort(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  BuildPlan(plan, tasks);
  std::vector<std::string> ids;
  for (int i = 0; i < tasks; ++i) ids.push_back("T" + std::to_string((i * 7919) % tasks));
  for (auto _ : state) {
    CImport run(context, plan);
    run.SortTasksById();
    int found = 0;
    for (const std::string& id : ids) {
      int index = -1;
      found += run.FindTaskIndex(id, index) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["ns_per_lookup"] =
      benchmark::Counter(static_cast<double>(tasks), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindTaskIndexAfterSort)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
