// The Gantt view's structure commands on a plan of 50,000 tasks under 5,000
// summaries: deleting 10,000 selected rows, demoting 1,000 contiguous rows,
// promoting one summary's rows, linking 1,000 rows. Each command is undone after it is
// timed, so every iteration starts from the same plan.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

constexpr int kStructureBenchTasks = 50000;
constexpr int kStructureBenchChildren = 9;

struct StructureBenchPlan {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<CViewBarchart> view;

  StructureBenchPlan() : plan(std::make_unique<CBrenmoDoc>(context)) {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    CTask task = doc.GetRecords().GetDefaultTask();
    int summary = -1;
    for (int i = 0; i < kStructureBenchTasks; ++i) {
      const bool isSummary = i % (kStructureBenchChildren + 1) == 0;
      task.ID = "T" + std::to_string(i);
      task.TaskType = isSummary ? kTaskSummary : kTaskNormal;
      task.SummaryLevel = isSummary ? 0 : 1;
      task.RemainingDuration = isSummary ? 0 : 1 + i % 7;
      doc.AppendTask(task, false);
      if (isSummary)
        summary = i;
      else
        doc.AddParentChildLinks(summary, i);
    }
    doc.RunTimeAnalysis(0, 0);
    view = std::make_unique<CViewBarchart>(&doc);
  }
};

StructureBenchPlan& StructurePlan() {
  static StructureBenchPlan plan;
  return plan;
}

// Selects `count` rows from `first` (every `step`th row) and times the
// command; its Undo runs untimed.
template <typename Command>
void MeasureStructureCommand(benchmark::State& state, int first, int count, int step, Command command) {
  StructureBenchPlan& large = StructurePlan();
  CViewBarchart& view = *large.view;
  for (auto _ : state) {
    state.PauseTiming();
    view.Selection().Select(-1, first);
    if (step == 1) {
      view.Selection().ExtendTo(-1, first + count - 1);
    } else {
      for (int i = 1; i < count; ++i) view.Selection().AddCell(-1, first + i * step);
    }
    state.ResumeTiming();
    command(view);
    state.PauseTiming();
    large.plan->OnUndo();
    large.plan->ClearUndoList();
    state.ResumeTiming();
  }
}

// 10,000 rows, each a task of its own (no summary row among them).
void BM_DeleteTenThousandRows(benchmark::State& state) {
  MeasureStructureCommand(state, 1, 10000, 5, [](CViewBarchart& view) { view.OnDeleteTask(); });
}
BENCHMARK(BM_DeleteTenThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DemoteThousandRows(benchmark::State& state) {
  MeasureStructureCommand(state, 20001, 1000, 1, [](CViewBarchart& view) { view.OnDemoteTask(); });
}
BENCHMARK(BM_DemoteThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Promote works on rows below the top level only: the nine tasks of one
// summary, the first of which adopts the rest.
void BM_PromoteOneSummarysRows(benchmark::State& state) {
  MeasureStructureCommand(state, 30001, 9, 1, [](CViewBarchart& view) { view.OnPromoteTask(); });
}
BENCHMARK(BM_PromoteOneSummarysRows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LinkThousandRows(benchmark::State& state) {
  MeasureStructureCommand(state, 40001, 1000, 1, [](CViewBarchart& view) { view.LinkSelectedRows(0, "", ""); });
}
BENCHMARK(BM_LinkThousandRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
