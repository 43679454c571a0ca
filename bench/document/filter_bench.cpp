// Matching every task of a plan against a filter, as a view refresh does:
// a few mixed criteria, and one text criterion, over 40,000 and 160,000
// tasks (the time per task should stay flat).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/duration_text.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter.h"
#include "model/filters/filter_matcher.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_field_values.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

// Field values straight from the records, as cheap as a reader can be.
class RecordFieldValues final : public ITaskFieldValues {
 public:
  // Knows only the ID and the description; any other field reads as empty text. The string is
  // returned by value, so a copy is part of each text comparison's time.
  std::string GetTaskFieldText(int fieldId, const CTask& task, int, int, bool, int) const override {
    return fieldId == task_field::kId ? task.ID
           : fieldId == task_field::kDescription ? task.Description : std::string();
  }
  // The baseline finish is kept in TargetFinish. Other date fields give 0.
  int GetTaskDateField(int fieldId, const CTask& task, bool, int) const override {
    return fieldId == task_field::kFinish ? task.Finish
           : fieldId == task_field::kBaselineFinish ? task.TargetFinish : 0;
  }
  // Covers the two numeric fields that the mixed filter tests. A criterion on another number would
  // compare against 0.0, so a new one needs its field added here.
  double GetTaskNumericField(int fieldId, const CTask& task) const override {
    return fieldId == task_field::kPriority ? task.Priority
           : fieldId == task_field::kBudgetCost ? task.BudgetCost : 0.0;
  }
  bool GetTaskFlagField(int fieldId, const CTask& task) const override {
    return fieldId == task_field::kBookmarked && task.Bookmark;
  }
};

// A plan whose values follow from the task's index alone, so every run matches the same tasks.
struct BenchPlan {
  explicit BenchPlan(int count) {
    InitTaskFieldTable(fields, {"Standard"});
    // One record is reused for all tasks: the loop sets what varies, and the rest keeps the
    // default task's values.
    CTask task = records.GetDefaultTask();
    for (int i = 0; i < count; ++i) {
      task.ID = "A" + std::to_string(10 * (i + 1));
      task.Description = i % 3 == 0 ? "Pour concrete slab " + std::to_string(i) : "Install formwork " + std::to_string(i);
      task.Priority = i % 100;
      // Finish runs from 1000 to 1499 against a fixed baseline of 1200, so the first 200 of every
      // 500 tasks finish earlier than their baseline.
      task.Finish = 1000 + i % 500;
      task.TargetFinish = 1200;
      // Costs run from 0 to 9,750 in steps of 250. The fifth step is exactly 1,000, which a test
      // for more than 1000 rejects, so 35 of every 40 tasks pass it.
      task.BudgetCost = (i % 40) * 250.0;
      task.Bookmark = i % 10 == 0;
      records.AppendTask(task);
    }
  }

  FilterPlanAccess Access() {
    return FilterPlanAccess{records, fields, values, numbers, dates, durations, calendars, 1100};
  }

  // Order matters from here on: dates is constructed from context, and durations from context and
  // numbers, so those must be declared first.
  ApplicationContext context;
  PlanRecords records;
  CTaskFields fields;
  RecordFieldValues values;
  PlanNumberFormat numbers;
  PlanDates dates{context};
  DurationText durations{context, numbers, DurationSettings{}};
  std::vector<FilterCalendar> calendars{{"Standard", {8.0, 5.0}}};
};

// Appends a criterion and fills it in place through the index that AppendCriterion returns. The
// reference is not kept past the call, so later appends cannot leave it dangling.
void AddCriterion(CFilter& filter, const CTaskFields& fields, int logic, int fieldId, int test,
                  const std::string& selection) {
  FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
  criterion.Logic = logic;
  criterion.FieldName = CFieldName(fields, fieldId);
  criterion.Test = test;
  criterion.Selection = selection;
}

// (Description contains "conc" OR Bookmarked) AND Priority >= 20 AND
// Finish < Baseline Finish AND Cost (Budget) > 1000.
void BM_MatchMixedCriteria(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchPlan plan(count);
  CFilter filter(&plan.fields);
  // Task 30 passes all of these: its text has concrete, its priority is 30, it finishes at 1030
  // before 1200, and it costs 7,500. Task 3 has the text too but fails on priority 3, and task 25
  // has neither the text nor a bookmark.
  AddCriterion(filter, plan.fields, kFilterAnd, 2, kFilterEqual, "conc");
  AddCriterion(filter, plan.fields, kFilterOr, 190, kFilterEqual, "Yes");
  AddCriterion(filter, plan.fields, kFilterAnd, 30, kFilterGreaterOrEqual, "20");
  // TF stands for the task's own baseline finish, so the limit is read from each task and is not
  // one fixed date.
  AddCriterion(filter, plan.fields, kFilterAnd, 15, kFilterLess, "TF");
  AddCriterion(filter, plan.fields, kFilterAnd, 34, kFilterGreater, "1000");
  for (auto _ : state) {
    // The matcher is built in every pass, so its preparation is timed too, spread over all the
    // tasks.
    const CFilterMatcher matcher(plan.Access(), filter, false);
    int passed = 0;
    // Counting the matches gives each result a use, so the compiler cannot drop the calls.
    plan.records.Tasks().ForEach([&](const CTask& task) { passed += matcher.MatchTask(task) ? 1 : 0; });
    benchmark::DoNotOptimize(passed);
  }
  // Items are tasks tested, not tasks passed, so the rates at both sizes can be compared directly.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MatchMixedCriteria)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

// One Description-contains criterion: the text comparison alone.
void BM_MatchDescriptionContains(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchPlan plan(count);
  CFilter filter(&plan.fields);
  // Every third description contains slab, so 13,334 of 40,000 tasks pass. In the others the
  // search finds nothing and has to cover the whole text.
  AddCriterion(filter, plan.fields, kFilterAnd, 2, kFilterEqual, "slab");
  for (auto _ : state) {
    const CFilterMatcher matcher(plan.Access(), filter, false);
    int passed = 0;
    plan.records.Tasks().ForEach([&](const CTask& task) { passed += matcher.MatchTask(task) ? 1 : 0; });
    benchmark::DoNotOptimize(passed);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MatchDescriptionContains)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
