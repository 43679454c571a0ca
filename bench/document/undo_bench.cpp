// Undo on a large plan: 50,000 tasks, 100,000 links, 20,000 assignments and
// 5,000 duration risks. Fill Down over 1,000 to 50,000 rows, deletion of
// 100 to 10,000 tasks and a quick duration risk over every task, each with
// its Undo and Redo; and a view's sorted task list following a deletion. Reported per case: the time of the command, of Undo
// and of Redo, the time analyses per replay, the size the record reports
// and the heap the record holds (glibc's mallinfo2, measured as what
// freeing the record gives back), and how far the one is off the other.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/document/large_undo_bench_plan.h"
#include "bench/document/undo_step_measure.h"
#include "bench/scheduling/random_forward_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/risk_undo.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/text_paste_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_filter_access.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

using LargePlan = LargeUndoBenchPlan;

LargePlan& Plan() { return SharedLargeUndoBenchPlan(); }

// Runs the command, Undo and Redo of the step it makes, and Undo again so
// the plan is as before.
template <typename Command>
void MeasureStep(benchmark::State& state, Command command) {
  LargePlan& large = Plan();
  CBrenmoDoc& plan = *large.plan;
  MeasureUndoStep(state, plan, large.analyses, [&] { command(plan); });
}

// Fill Down of a remaining duration over the first n rows.
void BM_UndoFillDown(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  MeasureStep(state, [rows](CBrenmoDoc& plan) {
    auto paste = std::make_unique<CUndoTextPaste>(plan);
    {
      const TimeAnalysisSuspension suspension(plan.Context());
      for (int i = 0; i < rows; ++i)
        EditTaskFieldInto(plan, i, task_field::kRemainingDuration, "9",
                          [&paste](std::unique_ptr<CUndoTextEdit> edit) { paste->AddEdit(std::move(edit)); },
                          false);
    }
    plan.OnPlanDataChanged(1, false);
    plan.AddUndo(std::move(paste));
  });
}
BENCHMARK(BM_UndoFillDown)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Delete Task on n tasks spread over the plan.
void BM_UndoDeleteTasks(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MeasureStep(state, [count](CBrenmoDoc& plan) {
    auto record = std::make_unique<CUndoMultipleTaskDelete>(plan);
    const int step = plan.GetTaskCount() / count;
    for (int i = 0; i < count; ++i) {
      record->AddTask(std::make_unique<CUndoDeleteTask>(plan, i * step));
      plan.GetTask(i * step)->Bookmark = true;
    }
    plan.PurgeDeletedTasks(1, nullptr);
    plan.OnPlanDataChanged(1, false);
    plan.AddUndo(std::move(record));
  });
}
BENCHMARK(BM_UndoDeleteTasks)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A view whose task list, sorted by remaining duration, follows the
// deletion notices of Delete Task on n spread tasks: taking the run
// together (second argument 1) or each notice as it comes, sorting again
// after each (0), as lists did before runs were told.
class FollowingListView final : public IDocumentView, public ITaskListView {
 public:
  FollowingListView(CBrenmoDoc& plan, bool together)
      : access_(plan), list_(access_.Get(), &plan.GetTaskFields(), plan.GetRecords()), together_(together) {
    CSortKey& key = list_.GetSortSpec().GetKey(list_.GetSortSpec().AddKey());
    key.Field = CFieldName(plan.GetTaskFields(), task_field::kRemainingDuration);
    list_.ApplyFilter(true);
  }
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  bool HasTaskList() const override { return true; }
  void OnTaskChange(IDocumentView* sender, int task, int row, int code) override {
    if (!together_ && (code == kTaskChangeDeletionsBegin || code == kTaskChangeDeletionsEnd)) return;
    list_.UpdateForTaskChange(sender == this, task, row, code);
  }
  int Rows() const { return list_.GetCount(); }

 private:
  PlanFilterAccess access_;
  CTaskList list_;
  bool together_;
};

void BM_TaskListFollowsDeletions(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CBrenmoDoc& plan = *Plan().plan;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    plan.ClearUndoList();
    FollowingListView view(plan, state.range(1) != 0);
    plan.AddView(&view);
    std::vector<int> tasks;
    const int step = plan.GetTaskCount() / count;
    for (int i = 0; i < count; ++i) tasks.push_back(i * step);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(DeleteTasksAsOneStep(plan, nullptr, tasks));
    state.counters["delete_ms"] = UndoBenchMilliseconds(Clock::now() - t0);
    state.PauseTiming();
    state.counters["rows_left"] = view.Rows();
    plan.RemoveView(&view);
    plan.OnUndo();
    plan.ClearUndoList();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TaskListFollowsDeletions)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A quick duration risk over every task.
void BM_UndoQuickRisk(benchmark::State& state) {
  MeasureStep(state, [](CBrenmoDoc& plan) {
    auto record = std::make_unique<CUndoRiskQuickRes>(plan);
    {
      const TimeAnalysisSuspension suspension(plan.Context());
      for (int i = 0; i < plan.GetTaskCount(); ++i)
        EditTaskFieldInto(plan, i, task_field::kDurationFunction, "Triangle(1;2;4)",
                          [&record](std::unique_ptr<CUndoTextEdit> edit) { record->AddEdit(std::move(edit)); },
                          false);
    }
    plan.OnPlanDataChanged(1, false);
    plan.AddUndo(std::move(record));
  });
}
BENCHMARK(BM_UndoQuickRisk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
