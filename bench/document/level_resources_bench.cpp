// The Level Resources command on 5,000 tasks that share 20 levelled
// resources of one unit each: reset first, one run with the headless
// window, and the undo record, which keeps only the tasks that moved.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/levelling/plan_level_commands.h"
#include "document/levelling/plan_level_model.h"
#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "scheduling/levelling/levelling_progress.h"

namespace quel {

namespace {

constexpr int kBenchLevelledResources = 20;

// Makes each resource a bottleneck: a task takes the whole supply of 1.0, so two tasks on the same
// resource cannot run at once within it. With 5,000 tasks each resource carries 250. No links are
// added, so the resources are what holds the tasks apart.
void BuildLevelledPlan(CBrenmoDoc& plan, int tasks) {
  for (int r = 0; r < kBenchLevelledResources; ++r) {
    const std::string id = "R" + std::to_string(r);
    plan.AddResource(id, id, kLoadingNormal, 0.0, -1, false, true, false);
    CResource& resource = *plan.GetResource(plan.FindResourceById(id));
    resource.Level = true;
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = 1.0;
  }
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    // As 5 divides 20, all tasks of one resource last equally long: R3 gets tasks 3, 23, 43 and so
    // on, each of 4 days, or 1,000 days of work in a row for its 250 tasks.
    task.RemainingDuration = (1 + i % 5) * plan.SubUnitsPerDay();
    plan.AppendTask(task, false);
    CAssignment assignment;
    assignment.Resource = plan.FindResourceById("R" + std::to_string(i % kBenchLevelledResources));
    assignment.Amount = 1.0;
    assignment.Loading = kLoadingNormal;
    // The assignment goes to the task just appended, which is the last one.
    plan.InsertAssignment(plan.GetRecords().GetTaskCount() - 1, assignment, 0);
  }
  plan.RunTimeAnalysis(0, 0);
  plan.Settings().levelling.LevelResetFirst = true;
}

void BM_LevelResourcesCommand(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  BuildLevelledPlan(*plan, tasks);
  HeadlessLevellingProgress window;
  for (auto _ : state) {
    // The callback stands in for the user: it accepts the model's settings as they are and returns
    // true.
    RunLevelResources(*plan, [](PlanLevelModel& model) {
      model.Ok();
      return true;
    }, &window);
  }
  const CUndo* record = plan->GetUndoHistory().GetNewestUndo();
  state.counters["undo_bytes"] = record != nullptr ? static_cast<double>(record->GetSize()) : 0.0;
}
// One iteration, since the plan is not rebuilt inside the loop: a second run would start from what
// the first one left, and its undo record would no longer describe the first levelling.
BENCHMARK(BM_LevelResourcesCommand)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace quel
