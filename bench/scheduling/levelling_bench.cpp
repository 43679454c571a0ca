// Resource levelling on generated plans: 1,000, 5,000, 10,000 and 50,000
// tasks in chains of finish-to-start links, on the "Standard" calendar at
// day periods, each asking one or two of four levelled resources (supplies
// 3 to 6); the 1,000-task plan also with splitting allowed. A cycle that
// only delayed tasks carries the last calculation forward over them (a
// split still calculates the whole plan), and the per-cycle walks look
// again only at what the cycle changed; the cycles grow with the plan
// (about 0.43 cycles per task), and about a quarter of them move the
// project end, which moves every late date: the late dates of every task
// not yet placed are stepped with the end (here all of them follow it: one
// calendar, no constraints, no lags) and their floats worked out from them
// and from kept successor limits, read by the built-in priority from the
// analysis' working data (the records get them when the run ends; those
// of the placed tasks wait until they are read); the list is mended in
// place, the tasks whose dates stayed keeping their order by total float.
// The demand and the used quantities are worked out again from the loads
// listed under the periods searched or changed, and a fit answer is lost
// only to a change of a profile the task loads. That end-move work is
// still one step per unplaced task, and the tasks waiting at the front of
// the levelled part, which the cycles test again and delay one by one,
// grow in number with the plan: the delays per task grow with the task
// count (about 7, 26, 50 and 190 at 1,000, 5,000, 10,000 and 50,000
// tasks), so the cost grows faster than the task count and the
// 50,000-task plan runs for about a minute. Every iteration starts
// from the unlevelled plan (levelled starts and splits cleared, plan
// analysed; not timed).
//
// With `priority` 1 the tasks are offered in the order of a sort on the keys
// a new plan's levelling priority has (priority, total start float, free
// start float), through the sort-specification priority the plan document
// sets; those keys read only values the carried-forward recalculation
// keeps current, and the order is kept between cycles and mended for the
// tasks the cycle changed.
//
// Counters: cycles of the run, tasks taken back after the recalculation
// moved them, and a checksum of all starts and finishes (so that a fast but
// wrong variant shows).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_field_table.h"
#include "model/fields/task_field_values.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/sorting/sort_engine.h"
#include "model/sorting/sort_spec.h"
#include "scheduling/levelling/levelling_priority.h"
#include "scheduling/levelling/levelling_split_runs.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/levelling/resource_levelling.h"
#include "scheduling/task_split_table.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

CalendarAxis DayAxis() {
  CalendarAxis axis;
  axis.startYear = 2000;
  return axis;
}

// The keys the bench sorts on are read from the records themselves.
class NoFieldValues final : public ITaskFieldValues {
 public:
  std::string GetTaskFieldText(int, const CTask&, int, int, bool, int) const override { return {}; }
  int GetTaskDateField(int, const CTask&, bool, int) const override { return 0; }
  double GetTaskNumericField(int, const CTask&) const override { return 0.0; }
  bool GetTaskFlagField(int, const CTask&) const override { return false; }
};

class LevellingPlan {
 public:
  LevellingPlan(int taskCount, bool splits)
      : calendars_(DayAxis()),
        analysis_(context_, records_, calendars_, splits_),
        runs_(records_),
        leveller_(records_, calendars_, splits_, runs_, analysis_) {
    calendars_.CreateDefaultCalendars();
    std::mt19937 random(static_cast<unsigned>(taskCount * 31 + (splits ? 1 : 0)));
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    analysis_.Settings().DataDate = calendars_.Dates().Date(2024, 1, 1);
    leveller_.Options().SplitDefaultAllowed = splits;
    leveller_.Options().SplitDefaultMinWork = 2;

    const int resourceCount = 4;
    for (int r = 0; r < resourceCount; ++r) {
      CResource resource;
      resource.Level = true;
      resource.SupplyType = kSupplyConstant;
      resource.SupplyAmount = 3.0 + r;
      records_.AppendResource(resource);
    }
    // Predecessors come from the 50 tasks before: long chains side by side.
    std::vector<std::vector<int>> predecessors(static_cast<std::size_t>(taskCount));
    std::vector<std::vector<int>> successors(static_cast<std::size_t>(taskCount));
    for (int t = 1; t < taskCount; ++t) {
      if (below(10) < 7) {
        const int p = t - 1 - below(std::min(t, 50));
        predecessors[static_cast<std::size_t>(t)].push_back(p);
        successors[static_cast<std::size_t>(p)].push_back(t);
      }
    }
    int link = 0;
    for (int t = 0; t < taskCount; ++t) {
      CTask task;
      task.Calendar = 0;
      task.RemainingDuration = 1 + below(10);
      task.FirstLink = link;
      task.PredecessorCount = static_cast<std::int32_t>(predecessors[static_cast<std::size_t>(t)].size());
      task.SuccessorCount = static_cast<std::int32_t>(successors[static_cast<std::size_t>(t)].size());
      for (const int p : predecessors[static_cast<std::size_t>(t)]) AppendLink(p);
      for (const int s : successors[static_cast<std::size_t>(t)]) AppendLink(s);
      link += task.PredecessorCount + task.SuccessorCount;
      task.FirstAssignment = records_.GetAssignmentCount();
      task.AssignmentCount = below(5) == 0 ? 2 : 1;
      const int first = below(resourceCount);
      for (int a = 0; a < task.AssignmentCount; ++a) {
        CAssignment assignment;
        assignment.Resource = (first + a) % resourceCount;
        assignment.Amount = 1.0 + below(2);
        assignment.Loading = kLoadingNormal;
        records_.AppendAssignment(assignment);
      }
      records_.AppendTask(task);
    }
  }

  // Back to the unlevelled plan.
  void Reset() {
    for (int t = 0; t < records_.GetTaskCount(); ++t) records_.GetTask(t)->NudgeDate = 0;
    leveller_.RemoveSplitsAfter(analysis_.Settings().DataDate);
    analysis_.RunTimeAnalysis(0, 0);
  }

  void Level() {
    analysis_.SetBulkRunActive(true);
    leveller_.BeginLevelling();
    leveller_.LevelResources(nullptr);
    leveller_.EndLevelling();
    analysis_.SetBulkRunActive(false);
  }

  std::int64_t Checksum() const {
    std::int64_t sum = 0;
    for (int t = 0; t < records_.GetTaskCount(); ++t)
      sum += records_.GetTask(t)->Start * 3LL + records_.GetTask(t)->Finish * 7LL;
    return sum;
  }
  const ResourceLeveller& Leveller() const { return leveller_; }

  // Offers the tasks in the order of a new plan's levelling priority.
  void UsePlanPriority() {
    InitTaskFieldTable(fields_, {"Standard"});
    CSortSpec spec(&fields_);
    for (const int field : {task_field::kPriority, task_field::kTotalStartFloat, task_field::kFreeStartFloat})
      spec.GetKey(spec.AddKey()).Field = CFieldName(fields_, field);
    for (int t = 0; t < records_.GetTaskCount(); ++t) records_.GetTask(t)->Priority = (t * 7) % 5;
    priority_ = std::make_unique<SortSpecLevellingPriority>(SortPlanAccess{records_, fields_, values_, numbers_}, spec);
    leveller_.SetPriority(priority_.get());
  }

 private:
  void AppendLink(int other) {
    CLink half;
    half.Task = other;
    half.Kind = kLinkFinishToStart;
    records_.AppendLinkRecord(half);
  }

  ApplicationContext context_;
  PlanRecords records_;
  PlanCalendars calendars_;
  TaskSplitTable splits_;
  TimeAnalysis analysis_;
  RecordTaskSplitRuns runs_;
  ResourceLeveller leveller_;
  CTaskFields fields_;
  NoFieldValues values_;
  PlanNumberFormat numbers_;
  std::unique_ptr<SortSpecLevellingPriority> priority_;
};

void BM_LevelResources(benchmark::State& state) {
  LevellingPlan plan(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (state.range(2) != 0) plan.UsePlanPriority();
  for (auto _ : state) {
    state.PauseTiming();
    plan.Reset();
    state.ResumeTiming();
    plan.Level();
  }
  state.counters["cycles"] = plan.Leveller().GetCycleCount();
  state.counters["released"] = plan.Leveller().GetReleasedCount();
  state.counters["checksum"] = static_cast<double>(plan.Checksum());
}

BENCHMARK(BM_LevelResources)
    ->ArgNames({"tasks", "splits", "priority"})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({5000, 0, 0})
    ->Args({10000, 0, 0})
    ->Args({50000, 0, 0})
    ->Args({1000, 0, 1})
    ->Args({5000, 0, 1})
    ->Args({10000, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

}  // namespace quel
