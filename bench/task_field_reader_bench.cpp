// Reading every built-in field of every task as text, as a sheet showing
// all columns or a full sort does: the cost per task must not grow with the
// plan, so the two sizes should give the same time per field.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/plan_settings.h"
#include "document/fields/task_field_reader.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_fields.h"
#include "scheduling/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/task_working_time.h"

namespace quel {

namespace {

// A chain of normal tasks, each linked finish-to-start (every third with a
// lag) to the next and using one resource, with dates, a baseline, costs
// and progress, on a calendar of the plan.
struct ChainPlan {
  // Records are appended in one pass: a task's links and assignment go in before the task itself,
  // and it refers to them by first index and count. Dates are written directly and no scheduling
  // runs, so they do not follow from the links.
  explicit ChainPlan(int taskCount) {
    calendars.AddCalendar("Standard");
    InitTaskFieldTable(fields, {"Standard"});
    settings.display.m_bDurShowLabel = true;
    CResource resource;
    resource.ID = "R1";
    records.AppendResource(resource);
    int day = 0;
    dates.PartsToDate(2024, 1, 1, 0, 0, false, day);
    // Starts advance one day per task, so this puts the current date halfway along the chain at
    // either size, with tasks on both sides of it.
    info.TimeNow = day + taskCount / 2;
    for (int i = 0; i < taskCount; ++i) {
      CTask task;
      task.ID = "A" + std::to_string(1000 + i);
      task.Description = "Task " + std::to_string(i);
      task.Calendar = 0;
      // Durations cycle through 1 to 5 days. The finish day is inclusive: task 7 lasts 3 days,
      // from day + 7 to day + 9, and a one-day task starts and finishes on the same day.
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
      // Taken before this task's links are appended, so its predecessor link, if any, and then its
      // successor link follow from this index. Task 0 has one link, so task 1 starts at index 1
      // and task 2 at index 3.
      task.FirstLink = records.GetLinkCount();
      if (i > 0) {
        AppendLink(i - 1, i % 3 == 0 ? 2 : 0);
        task.PredecessorCount = 1;
      }
      if (i + 1 < taskCount) {
        // Each link is stored twice, once from either end. The lag depends on the later task's
        // index in both copies, so they agree: tasks 2 and 3 both record a lag of 2.
        AppendLink(i + 1, (i + 1) % 3 == 0 ? 2 : 0);
        task.SuccessorCount = 1;
      }
      task.FirstAssignment = records.GetAssignmentCount();
      task.AssignmentCount = 1;
      CAssignment assignment;
      assignment.Resource = 0;
      assignment.Amount = 2.0;
      assignment.Budget = 10.0;
      assignment.Loading = kLoadingNormal;
      records.AppendAssignment(assignment);
      records.AppendTask(task);
    }
  }
  // The other task is held by index alone, so a successor link can be appended before that task's
  // record exists.
  void AppendLink(int other, int lag) {
    CLink link;
    link.Task = other;
    link.Kind = kLinkFinishToStart;
    link.Lag = lag;
    records.AppendLinkRecord(link);
  }

  // Members are initialised in declaration order. The reader is built from the members above it,
  // so it must stay last, and the context must come before the dates.
  ApplicationContext context;
  PlanDates dates{context};
  PlanRecords records;
  PlanCalendars calendars{CalendarAxis{1, 1980, 1}};
  TaskSplitTable splits;
  PlanNumberFormat numbers;
  CTaskFields fields;
  PlanSettings settings = MakeBuiltInPlanSettings();
  PlanInformation info;
  TaskWorkingTime workingTime;
  NoTaskRisks risks;
  TaskFieldReader reader{TaskFieldReaderSources{records, calendars, splits, dates, numbers, fields, settings, info,
                                                workingTime, &risks}};
};

void BM_ReadAllFieldsOfAllTasks(benchmark::State& state) {
  const int taskCount = static_cast<int>(state.range(0));
  const auto plan = std::make_unique<ChainPlan>(taskCount);
  for (auto _ : state) {
    // The summed text lengths give the compiler a result that depends on each read, so the calls
    // cannot be dropped as unused.
    std::size_t characters = 0;
    for (int t = 0; t < taskCount; ++t) {
      const CTask& task = *plan->records.GetTask(t);
      for (int field = 0; field < kBuiltInFieldCount; ++field)
        characters += plan->reader.GetTaskFieldText(field, task, -1, -1, false, 0).size();
    }
    benchmark::DoNotOptimize(characters);
  }
  // One item is one field of one task, so the item rates of the two sizes can be compared directly
  // although an iteration at 50,000 tasks does ten times the reads.
  state.SetItemsProcessed(state.iterations() * taskCount * kBuiltInFieldCount);
}
BENCHMARK(BM_ReadAllFieldsOfAllTasks)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same walk through the numeric reader, to set the cost of getting values beside that of
// getting text.
void BM_NumericValuesOfAllTasks(benchmark::State& state) {
  const int taskCount = static_cast<int>(state.range(0));
  const auto plan = std::make_unique<ChainPlan>(taskCount);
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
