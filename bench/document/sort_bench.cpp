// Sorting a view's tasks: one text key and two numeric keys over 50,000 and
// 160,000 tasks, flat and with the summary structure kept (time per task
// should stay flat); and a view's refresh of 50,000 tasks: the filter pass
// followed by the sort.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_field_values.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/filters/filter_matcher.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/sorting/sort_engine.h"
#include "model/sorting/sort_spec.h"
#include "model/summaries/outline_levels.h"

namespace quel {

namespace {

// Supplies field values straight from the task record for the sort and the filter. Only
// description, priority and budget cost are answered; any other field gives empty text, zero or
// false.
class RecordFieldValues final : public ITaskFieldValues {
 public:
  std::string GetTaskFieldText(int fieldId, const CTask& task, int, int, bool, int) const override {
    return fieldId == task_field::kDescription ? task.Description : std::string();
  }
  int GetTaskDateField(int, const CTask&, bool, int) const override { return 0; }
  double GetTaskNumericField(int fieldId, const CTask& task) const override {
    return fieldId == task_field::kPriority ? task.Priority
           : fieldId == task_field::kBudgetCost ? task.BudgetCost : 0.0;
  }
  bool GetTaskFlagField(int, const CTask&) const override { return false; }
};

// Tasks in summaries of 20 under summaries of 20 (three levels).
struct SortBenchPlan {
  explicit SortBenchPlan(int count) {
    InitTaskFieldTable(fields, {"Standard"});
    CTask task = records.GetDefaultTask();
    for (int i = 0; i < count; ++i) {
      task.ID = "A" + std::to_string(10 * (i + 1));
      // 7919 is prime and divides neither 50,000 nor 160,000, so each task gets a different
      // number, scattered against plan order: with 50,000 tasks, task 7 gets 55,433 % 50,000 =
      // 5,433. The product stays within a 32-bit int up to about 271,000 tasks.
      task.Description = (i % 3 == 0 ? "Pour concrete slab " : "Install formwork ") + std::to_string((i * 7919) % count);
      task.OriginalDuration = (i * 31) % 97;
      task.Priority = i % 100;
      // Costs repeat over 40 values, from 0 to 9,750 in steps of 250.
      task.BudgetCost = ((i * 13) % 40) * 250.0;
      network.AppendTask(task, false);
    }
    LinkBatch links(records, network);
    for (int i = 0; i < count; ++i) {
      // Every 400th task is a top-level summary and has no parent.
      if (i % 400 == 0) continue;
      // A multiple of 20 hangs under the start of its block of 400, any other task under the
      // multiple of 20 before it. Task 425 goes under 420, and 420 under 400; tasks 1 to 19 sit
      // directly under 0. The parent always has the lower index.
      links.AddParentChildLinks(i % 20 == 0 ? i - i % 400 : i - i % 20, i);
    }
    // The links have to be committed before the outline levels are recalculated from the records.
    links.Commit();
    RecalcOutlineLevels(records);
    for (int i = 0; i < count; ++i) source.push_back(i);
  }

  SortPlanAccess Access() const { return SortPlanAccess{records, fields, values, numbers}; }
  CSortSpec Spec(bool keepSummaryStructure) {
    CSortSpec spec(&fields);
    spec.SetKeepSummaryStructure(keepSummaryStructure);
    // Keys are added in order of precedence: description ascending, then original duration
    // descending, then budget cost ascending.
    for (const auto& [field, descending] : std::vector<std::pair<int, bool>>{
             {task_field::kDescription, false},
             {task_field::kOriginalDuration, true},
             {task_field::kBudgetCost, false}}) {
      CSortKey& key = spec.GetKey(spec.AddKey());
      key.Field = CFieldName(fields, field);
      key.Descending = descending;
    }
    return spec;
  }

  // Members are constructed in the order declared, and later ones take earlier ones as arguments:
  // resources needs context, records and numbers, and network needs resources as well. Keep that
  // order when adding or moving members.
  ApplicationContext context;
  PlanRecords records;
  PlanNumberFormat numbers;
  PlanResources resources{context, records, numbers};
  PlanNetwork network{context, records, resources};
  CTaskFields fields;
  RecordFieldValues values;
  PlanDates dates{context};
  DurationText durations{context, numbers, DurationSettings{}};
  std::vector<FilterCalendar> calendars{{"Standard", {8.0, 5.0}}};
  std::vector<int> source;
};

// Builds the plan for a task count on first use and keeps it for the rest of the run, so the flat,
// structured and filter cases at 50,000 tasks share one plan. A benchmark must therefore leave it
// unchanged. The reference stays valid as further sizes are added, since each plan is held by
// pointer.
SortBenchPlan& PlanOf(int count) {
  static std::map<int, std::unique_ptr<SortBenchPlan>> plans;
  auto& plan = plans[count];
  if (!plan) plan = std::make_unique<SortBenchPlan>(count);
  return *plan;
}

void BM_SortTextAndTwoNumericKeys(benchmark::State& state) {
  SortBenchPlan& plan = PlanOf(static_cast<int>(state.range(0)));
  // The second benchmark argument is the flag for keeping the summary structure, 0 or 1.
  const CSortSpec spec = plan.Spec(state.range(1) != 0);
  std::vector<int> sorted(plan.source.size());
  for (auto _ : state) {
    CSortEngine::Sort(plan.Access(), spec, sorted, plan.source);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortTextAndTwoNumericKeys)
    ->ArgNames({"tasks", "keepSummaries"})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Args({160000, 0})
    ->Args({160000, 1})
    ->Unit(benchmark::kMillisecond);

// A view's refresh: the tasks that pass its filter (priority of 20 or
// more), sorted with the summary structure kept.
void BM_FilterThenSort(benchmark::State& state) {
  SortBenchPlan& plan = PlanOf(static_cast<int>(state.range(0)));
  const CSortSpec spec = plan.Spec(true);
  CFilter filter(&plan.fields);
  FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
  criterion.FieldName = CFieldName(plan.fields, task_field::kPriority);
  criterion.Test = kFilterGreaterOrEqual;
  criterion.Selection = "20";
  const FilterPlanAccess access{plan.records, plan.fields, plan.values, plan.numbers,
                                plan.dates,   plan.durations, plan.calendars, 0};
  // Set up once outside the loop, so the timing covers matching and sorting but not preparing the
  // filter.
  const CFilterMatcher matcher(access, filter, false);
  std::vector<int> passing;
  std::vector<int> sorted;
  for (auto _ : state) {
    // Clearing keeps the capacity, so after the first iteration the pass refills the vector
    // without growing it again.
    passing.clear();
    for (int t : plan.source)
      if (matcher.MatchTask(*plan.records.GetTask(t))) passing.push_back(t);
    // The output is sized to the tasks that passed: priorities run 0 to 99 evenly, so 40,000 of
    // 50,000 reach 20 or more.
    sorted.resize(passing.size());
    CSortEngine::Sort(plan.Access(), spec, sorted, passing);
    benchmark::DoNotOptimize(sorted.data());
  }
  // Counts every task the filter examined, not just those sorted.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterThenSort)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
