// What a risk iteration adds to its time analysis for quantities and costs
// (assignment progress, cost roll-up, the remaining totals of every
// resource through crews), and one resource's usage as the resource graph
// asks for it on every paint.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/text_format.h"
#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "model/records/plan_records.h"
#include "model/resources/sub_resource_profiles.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

constexpr int kTasks = 50000;
constexpr int kResources = 1000;

// 50,000 tasks on the Standard calendar of an hour plan (24 sub-units a
// day) spread over three years, one assignment each (50,000), on 1,000
// resources: 700 plain ones, then crews of two members three levels deep.
// Resource 0 carries every tenth assignment (5,000).
struct QuantitiesPlan {
  static constexpr int kUnitsPerDay = 24;
  static constexpr int kYearsDays = 3 * 365;

  QuantitiesPlan() : calendars(Axis()), quantities(records, profiles, calendars, splits, info, options) {
    calendars.CreateDefaultCalendars();
    for (int r = 0; r < kResources; ++r) {
      CResource resource;
      resource.ID = Format("R%04d", r);
      resource.Number = records.MakeResourceNumber();
      resource.Cost = 1.0 + r % 7;
      // Crews: 700-899 of plain members, 900-979 of those crews, 980-999 of
      // the second level.
      const int first = r >= 980 ? 900 : r >= 900 ? 700 : r >= 700 ? 0 : -1;
      const int span = r >= 980 ? 80 : r >= 900 ? 200 : 700;
      if (first >= 0) {
        resource.SubResources.push_back({first + (r * 7) % span, 0, 2.0, kSubResourceConstant, 0});
        resource.SubResources.push_back({first + (r * 13 + 1) % span, 0, 0.5, kSubResourceConstant, 0});
      }
      records.AppendResource(resource);
    }
    const int axisStart = 24 * kUnitsPerDay * 365;
    info.TimeNow = axisStart;
    for (int i = 0; i < kTasks; ++i) {
      CTask task = records.GetDefaultTask();
      task.ID = Format("T%05d", i);
      task.Calendar = 0;
      task.Start = axisStart + ((i * 7919) % (kYearsDays - 30)) * kUnitsPerDay + 8;
      task.CalculatedDuration = (5 + i % 20) * 8;
      task.RemainingDuration = task.CalculatedDuration;
      task.Finish = task.Start + (5 + i % 20) * 7 / 5 * kUnitsPerDay;
      task.PercentComplete = i % 3 == 0 ? 25.0 : 0.0;
      task.FirstAssignment = records.GetAssignmentCount();
      task.AssignmentCount = 1;
      records.AppendTask(task);
      CAssignment assignment;
      assignment.Resource = i % 10 == 0 ? 0 : (i * 31) % kResources;
      assignment.Amount = 1.0 + i % 3;
      assignment.Budget = 40.0;
      assignment.Loading = i % 4 == 0 ? kLoadingSpread : kLoadingNormal;
      records.AppendAssignment(assignment);
    }
    for (int i = 0; i < kTasks; ++i) rows.push_back(i);
  }

  static CalendarAxis Axis() {
    CalendarAxis axis;
    axis.startYear = 2000;
    axis.subUnitsPerDay = kUnitsPerDay;
    axis.periodMinutes = 60;
    return axis;
  }

  PlanRecords records;
  PlanCalendars calendars;
  TaskSplitTable splits;
  PlanInformation info;
  PlanScheduleOptions options;
  SubResourceProfiles profiles;
  ResourceQuantities quantities;
  std::vector<int> rows;
};

void BM_UpdateAssignmentProgress(benchmark::State& state) {
  QuantitiesPlan plan;
  for (auto _ : state) plan.quantities.UpdateAssignmentProgress();
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_UpdateAssignmentProgress)->Unit(benchmark::kMillisecond);

void BM_RollUpSummaryCosts(benchmark::State& state) {
  QuantitiesPlan plan;
  plan.quantities.UpdateAssignmentProgress();
  for (auto _ : state) plan.quantities.RollUpSummaryCosts();
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_RollUpSummaryCosts)->Unit(benchmark::kMillisecond);

// One pass over the assignments with the crews flattened into shares; the
// resource-by-resource walk would be 1,000 times as many visits.
void BM_ResourceRemainingTotals(benchmark::State& state) {
  QuantitiesPlan plan;
  plan.quantities.UpdateAssignmentProgress();
  std::vector<double> totals(kResources);
  for (auto _ : state) {
    plan.quantities.GetResourceRemainingTotals(totals);
    benchmark::DoNotOptimize(totals.data());
  }
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_ResourceRemainingTotals)->Unit(benchmark::kMillisecond);

// Resource 0's usage over the three years, hour by hour: its 5,000
// assignments, not the 50,000 tasks of the list.
void BM_OneResourceUsageOverThreeYears(benchmark::State& state) {
  QuantitiesPlan plan;
  const int start = plan.info.TimeNow;
  const int end = start + QuantitiesPlan::kYearsDays * QuantitiesPlan::kUnitsPerDay;
  std::vector<double> values;
  for (auto _ : state) {
    plan.quantities.Usage().GetResourceProfile(0, start, end, plan.rows, values);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["sub-units"] = static_cast<double>(values.size());
}
BENCHMARK(BM_OneResourceUsageOverThreeYears)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
