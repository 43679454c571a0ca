// Reading every built-in field of every task as text, as a sheet showing
// all columns or a full sort does: the cost per task must not grow with the
// plan, so the two sizes should give the same time per field.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/fields/task_fields.h"
#include "tests/support/task_field_reader_fixture.h"

namespace quel {

namespace {

// A chain of normal tasks, each linked finish-to-start (every third with a
// lag) to the next and using one resource, with dates, a baseline, costs
// and progress, on a calendar of the plan.
std::unique_ptr<ReaderPlan> MakeChainPlan(int taskCount) {
  auto plan = std::make_unique<ReaderPlan>();
  plan->settings.display.m_bDurShowLabel = true;
  const int resource = plan->AddResource("R1");
  const int day = plan->Day(2024, 1, 1);
  plan->info.TimeNow = day + taskCount / 2;
  for (int i = 0; i < taskCount; ++i) {
    const int t = plan->AddTask("A" + std::to_string(1000 + i));
    CTask& task = plan->Task(t);
    task.Description = "Task " + std::to_string(i);
    task.Calendar = 0;
    task.OriginalDuration = task.RemainingDuration = task.CalculatedDuration = 1 + i % 5;
    task.Start = task.EarlyStart = task.LateStart = day + i;
    task.Finish = task.EarlyFinish = task.LateFinish = day + i + task.OriginalDuration - 1;
    task.TargetStart = task.Start;
    task.TargetFinish = task.Finish;
    task.BudgetCost = 100.0 + i;
    task.ActualCost = i % 7;
    task.RemainingCost = 50.0;
    task.PercentComplete = i % 100;
    task.ConstraintType = i % 10 == 0 ? kConstraintStartOnOrAfter : kConstraintNone;
    task.ConstraintDate = i % 10 == 0 ? task.Start : 0;
    if (i > 0) plan->Connect(t - 1, t, ReaderPlan::MakeLink(kLinkFinishToStart, i % 3 == 0 ? 2 : 0));
    CAssignment assignment;
    assignment.Resource = resource;
    assignment.Amount = 2.0;
    assignment.Budget = 10.0;
    assignment.Loading = kLoadingNormal;
    plan->Assign(t, assignment);
  }
  plan->Build();
  return plan;
}

void BM_ReadAllFieldsOfAllTasks(benchmark::State& state) {
  const int taskCount = static_cast<int>(state.range(0));
  const auto plan = MakeChainPlan(taskCount);
  for (auto _ : state) {
    std::size_t characters = 0;
    for (int t = 0; t < taskCount; ++t) {
      const CTask& task = *plan->records.GetTask(t);
      for (int field = 0; field < kBuiltInFieldCount; ++field)
        characters += plan->reader.GetTaskFieldText(field, task, -1, -1, false, 0).size();
    }
    benchmark::DoNotOptimize(characters);
  }
  state.SetItemsProcessed(state.iterations() * taskCount * kBuiltInFieldCount);
}
BENCHMARK(BM_ReadAllFieldsOfAllTasks)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_NumericValuesOfAllTasks(benchmark::State& state) {
  const int taskCount = static_cast<int>(state.range(0));
  const auto plan = MakeChainPlan(taskCount);
  for (auto _ : state) {
    double sum = 0.0;
    for (int t = 0; t < taskCount; ++t) {
      const CTask& task = *plan->records.GetTask(t);
      for (int field = 0; field < kBuiltInFieldCount; ++field) sum += plan->reader.GetTaskNumericField(field, task);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * taskCount * kBuiltInFieldCount);
}
BENCHMARK(BM_NumericValuesOfAllTasks)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
