// The task selector on 50,000 tasks (1,000 summaries of 49 tasks each):
// loading the nodes and populating the tree (no search, a search, a filter),
// ticking 10,000 IDs, a heading sort of the list and the cells of 40 shown
// rows. Ticking goes through the nodes by an ID index (O(k + N)); the list
// holds no per-row objects, so a row's cells are read when asked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/task_select/task_list_model.h"
#include "document/task_select/task_selector.h"
#include "document/task_select/task_tree_model.h"
#include "model/fields/field_name.h"
#include "model/fields/task_schedule_fields.h"
#include "model/filters/filter.h"
#include "model/filters/filter_criterion.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// Measures loading, ticking, sorting and cell reading against one plan that is built on first use
// and then shared by every benchmark here. Each benchmark makes its own model over that plan: the
// load case makes a new tree in each iteration, while the others prepare theirs before the loop so
// that only the repeated operation is timed. Results go to DoNotOptimize so the work cannot be
// dropped.
constexpr int kSelectorTasks = 50000;
constexpr int kSelectorGroup = 50;

// The context is declared before the plan because members are built in declaration order: the
// document takes the context in the initialiser list, and is destroyed before it.
struct SelectorBenchPlan {
  SelectorBenchPlan() : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    for (int i = 0; i < kSelectorTasks; ++i) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = "T" + std::to_string(i);
      task.Description = (i % 3 == 0 ? "Pour " : "Fit ") + std::to_string(i % 977);
      task.RemainingDuration = 1 + i % 9;
      plan->AppendTask(task, false);
    }
    // Tasks 0, 50, 100 and so on become summaries; task 50 takes 51 to 99. The second bound on the
    // child matters only if the group size stops dividing the task count.
    for (int top = 0; top < kSelectorTasks; top += kSelectorGroup) {
      plan->GetTask(top)->TaskType = kTaskSummary;
      for (int child = top + 1; child < top + kSelectorGroup && child < kSelectorTasks; ++child)
        plan->AttachChildTask(top, child);
    }
    plan->RecalcOutlineLevels();
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

SelectorBenchPlan& SharedSelectorPlan() {
  static SelectorBenchPlan plan;
  return plan;
}

void BM_SelectorLoadAndPopulate(benchmark::State& state) {
  CBrenmoDoc& plan = *SharedSelectorPlan().plan;
  CFilter filter(&plan.GetTaskFields());
  FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
  criterion.FieldName = CFieldName(plan.GetTaskFields(), 2);
  criterion.Test = kFilterEqual;
  criterion.Selection = "Pour";
  criterion.Position = 1;
  // Argument 0 is the plain load, 1 passes the search text and 2 the filter. The filter is built
  // in all three cases, outside the timing.
  const char* search = state.range(0) == 1 ? "pour 9" : "";
  const CFilter* applied = state.range(0) == 2 ? &filter : nullptr;
  for (auto _ : state) {
    TaskTreeModel tree;
    tree.LoadTasks(&plan);
    tree.Populate(true, true, search, applied);
    benchmark::DoNotOptimize(tree.ItemCount());
  }
}
BENCHMARK(BM_SelectorLoadAndPopulate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SelectorTickTenThousand(benchmark::State& state) {
  CBrenmoDoc& plan = *SharedSelectorPlan().plan;
  TaskSelector selector(&plan, true, true, "");
  selector.Initialise();
  std::vector<std::string> ids;
  // Every fifth ID, T0 to T49995, gives 10,000, of which 1,000 are summaries, since multiples of
  // 50 are included.
  for (int i = 0; i < kSelectorTasks; i += 5) ids.push_back("T" + std::to_string(i));
  for (auto _ : state) {
    selector.SetSelectedTasks(ids);
    benchmark::DoNotOptimize(selector.GetSelectedTasks().size());
  }
}
BENCHMARK(BM_SelectorTickTenThousand)->Unit(benchmark::kMillisecond);

void BM_SelectorListSort(benchmark::State& state) {
  CBrenmoDoc& plan = *SharedSelectorPlan().plan;
  TaskListModel list;
  list.SetUpColumns(&plan);
  list.Populate(true, "", nullptr);
  // The list is kept between iterations, so each later sort starts from the order the last one
  // left.
  for (auto _ : state) {
    list.SortByColumn(1);
    benchmark::DoNotOptimize(list.TaskAtRow(1));
  }
}
BENCHMARK(BM_SelectorListSort)->Unit(benchmark::kMillisecond);

void BM_SelectorVisibleCells(benchmark::State& state) {
  CBrenmoDoc& plan = *SharedSelectorPlan().plan;
  TaskListModel list;
  list.SetUpColumns(&plan);
  list.Populate(true, "", nullptr);
  // Rows 25000 to 25039 in three columns make 120 cell reads per iteration.
  const int first = kSelectorTasks / 2;
  for (auto _ : state) {
    std::size_t characters = 0;
    for (int row = first; row < first + 40; ++row)
      for (int column = 0; column < 3; ++column) characters += list.CellText(row, column).size();
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_SelectorVisibleCells)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
