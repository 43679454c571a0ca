// Rename Task IDs and the automatic progress update on large plans: all of
// 50,000 tasks renamed and 25,000 of them (the test against kept IDs through
// a hash set), each with its Undo; and the update of 10,000 overtaken tasks
// with the Undo of its records. All should grow linearly with the tasks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/tasks/task_renumber.h"
#include "document/editing/undo/data_date_undo.h"
#include "document/plan_services/data_date/progress_update.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// Every task of the plan shown, in task order.
class AllTaskRows final : public ITaskListRows {
 public:
  explicit AllTaskRows(const CBrenmoDoc& plan) : plan_(plan) {}
  int GetVisibleCount() const override { return plan_.GetTaskCount(); }
  int GetVisibleTask(int row) const override { return row < plan_.GetTaskCount() ? row : -1; }

 private:
  const CBrenmoDoc& plan_;
};

std::unique_ptr<CBrenmoDoc> MakeRenamePlan(ApplicationContext& context, int tasks) {
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.RemainingDuration = 2 * plan->SubUnitsPerDay();
    plan->AppendTask(task, false);
  }
  return plan;
}

void MeasureRename(benchmark::State& state, bool all) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = MakeRenamePlan(context, tasks);
  const AllTaskRows rows(*plan);
  std::vector<int> selected;
  // Every other row: the other half keeps its IDs and is tested against.
  for (int row = 0; !all && row < tasks; row += 2) selected.push_back(row);
  const TimeAnalysisSuspension suspension(context);
  for (auto _ : state) {
    TaskRenumber renumber(*plan, rows, selected);
    benchmark::DoNotOptimize(renumber.OnOk("N1", "1", all));
    plan->OnUndo();
  }
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(tasks),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_RenameAllTasksAndUndo(benchmark::State& state) { MeasureRename(state, true); }
BENCHMARK(BM_RenameAllTasksAndUndo)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_RenameHalfTheTasksAndUndo(benchmark::State& state) { MeasureRename(state, false); }
BENCHMARK(BM_RenameHalfTheTasksAndUndo)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Tasks of two days from the plan start, all overtaken by a date a week on
// and all ticked; the Undo of the records (outside the timing) brings them
// back for the next round.
void BM_AutoProgressOvertakenTasks(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = MakeRenamePlan(context, tasks);
  plan->RunTimeAnalysis(0, 0);
  const int newDate = plan->GetTask(0)->Start + 7 * plan->SubUnitsPerDay();
  const TimeAnalysisSuspension suspension(context);
  for (auto _ : state) {
    CUndoTimeNow undo(*plan, plan->PlanInfo().TimeNow);
    CProgressUpdate update(*plan, newDate, &undo);
    update.ToggleSelectAll();
    benchmark::DoNotOptimize(update.OnOk());
    state.PauseTiming();
    undo.Undo();
    state.ResumeTiming();
  }
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(tasks),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoProgressOvertakenTasks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
