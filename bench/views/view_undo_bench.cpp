// Undo of view changes on a large plan: 50,000 tasks under 5,000 summaries,
// three open Gantt views. The Gantt layout step (a timescale change) and
// Contract All, each created and undone and redone, and the Reset record
// over every task (create, HasChanged, Undo, Redo). Reported per case: the
// times, the time analyses per replay, the size the record reports and the
// heap it holds (glibc's mallinfo2, what freeing it gives back).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/document/undo_step_measure.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_nudge_date_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "scheduling/analysis/time_analysis.h"
#include "views/barchart/view_barchart.h"
#include "views/common/timescale/timescale_dialog_fields.h"

namespace quel {

namespace {

constexpr int kViewUndoTasks = 50000;
constexpr int kViewUndoChildrenPerSummary = 9;
constexpr int kViewUndoViews = 3;


struct ViewUndoPlan {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::vector<std::unique_ptr<CViewBarchart>> views;
  UndoBenchAnalysisCount analyses;

  ViewUndoPlan() : plan(std::make_unique<CBrenmoDoc>(context)) {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    CTask task = doc.GetRecords().GetDefaultTask();
    int summary = -1;
    for (int i = 0; i < kViewUndoTasks; ++i) {
      const bool isSummary = i % (kViewUndoChildrenPerSummary + 1) == 0;
      task.ID = "T" + std::to_string(i);
      task.TaskType = isSummary ? kTaskSummary : kTaskNormal;
      task.SummaryLevel = isSummary ? 0 : 1;
      task.RemainingDuration = 1 + i % 7;
      doc.AppendTask(task, false);
      if (isSummary)
        summary = i;
      else
        doc.AddParentChildLinks(summary, i);
    }
    doc.RunTimeAnalysis(0, 0);
    for (int v = 0; v < kViewUndoViews; ++v) views.push_back(std::make_unique<CViewBarchart>(&doc));
    doc.GetTimeAnalysis().SetEvents(&analyses);
  }
};

ViewUndoPlan& ViewPlan() {
  static ViewUndoPlan plan;
  return plan;
}

// The command makes and adds its step; then Undo, Redo and Undo again.
template <typename Command>
void MeasureViewStep(benchmark::State& state, Command command) {
  ViewUndoPlan& large = ViewPlan();
  MeasureUndoStep(state, *large.plan, large.analyses, [&] { command(large); });
}

// A timescale change of the first view: the whole layout, both ways.
void BM_UndoGanttTimescale(benchmark::State& state) {
  MeasureViewStep(state, [](ViewUndoPlan& large) {
    CViewBarchart& view = *large.views[0];
    TimescaleDialogFields fields = view.GetTimescaleFields();
    fields.zoomLevel = fields.zoomLevel == 4 ? 3 : 4;
    view.ApplyTimescale(fields);
  });
}
BENCHMARK(BM_UndoGanttTimescale)->Iterations(1)->Unit(benchmark::kMillisecond);

// Contract to top level of the first view.
void BM_UndoContractAll(benchmark::State& state) {
  MeasureViewStep(state, [](ViewUndoPlan& large) {
    CViewBarchart& view = *large.views[0];
    view.OnExpandOneLevel();
    large.plan->ClearUndoList();
    view.OnContractToTopLevel();
  });
}
BENCHMARK(BM_UndoContractAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// The Reset record over every task, with every tenth nudge date changed:
// its creation, after-state and HasChanged, then Undo and Redo.
void BM_UndoResetNudgeDates(benchmark::State& state) {
  ViewUndoPlan& large = ViewPlan();
  CBrenmoDoc& plan = *large.plan;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    plan.ClearUndoList();
    const std::size_t heapBefore = UndoBenchHeapInUse();
    const auto t0 = Clock::now();
    auto record = std::make_unique<CUndoTaskPS>(plan, "reset");
    const auto t1 = Clock::now();
    for (int i = 1; i < kViewUndoTasks; i += 10) plan.GetTask(i)->NudgeDate = plan.GetTask(i)->Start + 3;
    record->SaveAfterState();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(record->HasChanged());
    const auto t3 = Clock::now();
    state.counters["reported_bytes"] = record->GetSize();
    state.counters["heap_bytes"] = static_cast<double>(UndoBenchHeapInUse()) - static_cast<double>(heapBefore);
    plan.AddUndo(std::move(record));
    large.analyses.count = 0;
    plan.OnUndo();
    const auto t4 = Clock::now();
    state.counters["analyses_undo"] = large.analyses.count;
    large.analyses.count = 0;
    plan.OnRedo();
    const auto t5 = Clock::now();
    state.counters["analyses_redo"] = large.analyses.count;
    plan.OnUndo();
    plan.ClearUndoList();
    state.counters["create_ms"] = UndoBenchMilliseconds(t1 - t0);
    state.counters["after_state_ms"] = UndoBenchMilliseconds(t2 - t1);
    state.counters["has_changed_ms"] = UndoBenchMilliseconds(t3 - t2);
    state.counters["undo_ms"] = UndoBenchMilliseconds(t4 - t3);
    state.counters["redo_ms"] = UndoBenchMilliseconds(t5 - t4);
  }
}
BENCHMARK(BM_UndoResetNudgeDates)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
