// The rows of a Gantt chart pane as a script reads them, on plans of 10,000
// and 50,000 tasks with the view layer's windows: ViewTaskDetails.Item(i)
// for every row against Tasks.Item(i).ID, and GetTaskRow for every task
// (linear in total: one hashed ID lookup and one row-of-task lookup each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/tasks/ccom_task.h"
#include "automation/views/ccom_gantt_chart.h"
#include "automation/views/ccom_view_task_details.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_factory.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {
namespace {

// A new plan of `count` tasks on a headless host whose plans have windows,
// its active Gantt chart showing every task.
struct ViewRowsPlan {
  // The host is built from this context, so the context must stay declared above it. Members are
  // destroyed in reverse order, which releases the automation references below before the host
  // goes.
  ApplicationContext context;
  HeadlessHost host{context};
  ViewFactory kinds;
  Ref<CCOMApplication> app;
  Ref<Dispatch> tasks;
  Ref<Dispatch> gantt;
  Ref<Dispatch> details;

  explicit ViewRowsPlan(int count) {
    RegisterBarchartView(kinds);
    RegisterResGraphView(kinds);
    // Must be set before RunNewPlanCommand, because the preparer is what gives the new plan its
    // windows, built from the view kinds registered above. The lambda captures this, so the object
    // has to stay at one address; the static locals in Plan are built in place and never moved.
    host.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds)); });
    host.EventHub().SetStartupComplete(true);
    app = CCOMApplication::Create(host);
    host.RunNewPlanCommand();
    CBrenmoDoc& plan = *host.ActivePlanDocument();
    CTask task = plan.GetRecords().GetDefaultTask();
    for (int i = 0; i < count; ++i) {
      task.ID = "T" + std::to_string(i);
      // Durations cycle through 1 to 7: task 0 gets 1, task 6 gets 7 and task 7 gets 1 again.
      task.RemainingDuration = 1 + i % 7;
      plan.AppendTask(task, false);
    }
    // The tasks were appended straight to the document, so the chart filters its rows once here,
    // before the row collection is fetched. The cast to a reference throws if the active view is
    // not a bar chart.
    dynamic_cast<CViewBarchart&>(*GetActivePlanView(plan)).RefilterTasks();
    CCOMPlan& object = PlanAutomationLink::Of(host, plan).PlanObject();
    object.get_Tasks(&tasks);
    object.get_ActiveGanttChart(&gantt);
    Ref<Dispatch> list;
    dynamic_cast<CCOMGanttChart&>(*gantt).get_TaskList(&list);
    dynamic_cast<CCOMTaskList&>(*list).get_Tasks(&details);
  }
};

// The first call builds both plans, whichever size it asks for, and later benchmarks share them.
// Every count other than 10000 gets the 50,000-task plan, so a new size needs its own static here.
ViewRowsPlan& Plan(int count) {
  static ViewRowsPlan small(10000);
  static ViewRowsPlan large(50000);
  return count == 10000 ? small : large;
}

void BM_TasksItemId(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ViewRowsPlan& plan = Plan(count);
  auto& tasks = dynamic_cast<TasksInterface&>(*plan.tasks);
  for (auto _ : state) {
    // Item positions start at 1, so the loop runs from 1 up to and including count.
    for (int i = 1; i <= count; ++i) {
      Ref<Dispatch> task;
      tasks.get_Item(Variant::I4(i), &task);
      std::string id;
      dynamic_cast<CCOMTask&>(*task).get_ID(&id);
      benchmark::DoNotOptimize(id);
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_ViewTaskDetailsItem(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ViewRowsPlan& plan = Plan(count);
  auto& details = dynamic_cast<CCOMViewTaskDetails&>(*plan.details);
  // Reported so a reader can check that the chart has a row for each of the count positions read
  // below.
  std::int32_t rows = 0;
  details.get_Count(&rows);
  state.counters["rows"] = rows;
  for (auto _ : state) {
    for (int i = 1; i <= count; ++i) {
      Ref<Dispatch> row;
      details.get_Item(Variant::I4(i), &row);
      benchmark::DoNotOptimize(row);
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_GetTaskRowOfEveryTask(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ViewRowsPlan& plan = Plan(count);
  auto& gantt = dynamic_cast<CCOMGanttChart&>(*plan.gantt);
  std::vector<std::string> ids;
  // Rebuilds the IDs the plan was filled with, T0 to T(count - 1), outside the timed loop so that
  // making strings is not measured.
  for (int i = 0; i < count; ++i) ids.push_back("T" + std::to_string(i));
  std::int64_t found = 0;
  for (auto _ : state) {
    for (const std::string& id : ids) {
      std::int32_t row = 0;
      gantt.GetTaskRow(id, &row);
      found += row > 0 ? 1 : 0;
    }
  }
  // The sum covers all iterations, so it is divided back to one pass: 30,000 hits in 3 iterations
  // give 10,000. The max keeps the divisor from being zero.
  state.counters["found"] = static_cast<double>(found / std::max<std::int64_t>(state.iterations(), 1));
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_TasksItemId)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewTaskDetailsItem)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTaskRowOfEveryTask)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
