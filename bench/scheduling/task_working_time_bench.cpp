// Working time of tasks over long spans, on sets of several calendars: the
// questions the sheets, formulas and edits ask the plan document for every
// duration cell.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/calendars/task_working_time.h"

namespace quel {

namespace {

constexpr int kTaskCount = 1000;
constexpr int kExtraCalendars = 12;

// A plan at `u` periods per day with the three default calendars, twelve
// more (each with its own weekday off and holidays), resources on them and
// tasks whose sets mix their own calendar with one to three resources'
// calendars; every tenth task has two splits.
struct MixedPlan {
  explicit MixedPlan(int u) : calendars(Axis(u)) {
    calendars.CreateDefaultCalendars();
    for (int c = 0; c < kExtraCalendars; ++c) {
      calendars.AddCalendar("Site " + std::to_string(c));
      const int slot = calendars.GetCalendarCount() - 1;
      calendars.CopyCalendar(slot, 0);
      calendars.SetWorkWeekDay(slot, c % 5, false, true);
      for (int h = 0; h < 20; ++h) {
        const int day = 1000 + 53 * h + 7 * c;
        calendars.ApplyCalendarException(slot, calendars.AddCalendarException("", day * u, day * u + u - 1, {}),
                                         true);
      }
    }
    for (int r = 0; r < kExtraCalendars; ++r) {
      CResource resource;
      resource.ID = "R" + std::to_string(r);
      resource.Calendar = resource.WorkCalendar = 3 + r;
      records.AppendResource(resource);
    }
    for (int t = 0; t < kTaskCount; ++t) {
      CTask task;
      task.ID = "T" + std::to_string(t);
      task.Calendar = t % 3;
      task.FirstAssignment = records.GetAssignmentCount();
      task.AssignmentCount = 1 + t % 3;
      for (int a = 0; a < task.AssignmentCount; ++a) {
        CAssignment assignment;
        assignment.Resource = (t * 7 + a * 5) % kExtraCalendars;
        records.AppendAssignment(assignment);
      }
      if (t % 10 == 0) {
        task.FirstSplit = static_cast<int>(splits.Pairs().size());
        task.SplitCount = 2;
        splits.AppendSplit((2000 + t) * u, (2010 + t) * u);
        splits.AppendSplit((4000 + t) * u, (4030 + t) * u);
      }
      records.AppendTask(task);
    }
  }

  static CalendarAxis Axis(int u) {
    CalendarAxis axis;
    axis.subUnitsPerDay = u;
    axis.startYear = 1995;
    axis.startMonth = 1;
    return axis;
  }

  TaskWorkingTimeSources Sources() const { return TaskWorkingTimeSources{records, calendars, splits}; }

  // Meets every task's calendar set once, so the timed loop measures the
  // steady state (a set met for the first time costs one pass over the
  // bitmaps).
  void WarmUp() {
    const TaskWorkingTimeSources sources = Sources();
    for (int t = 0; t < kTaskCount; ++t) time.IsTaskNonWorkingSubUnit(sources, t, 0);
  }

  PlanRecords records;
  PlanCalendars calendars;
  TaskSplitTable splits;
  TaskWorkingTime time;
};

// Working durations over spans of `days` days, cycling through the tasks.
void BM_TaskWorkingDurationLongSpans(benchmark::State& state) {
  const int u = static_cast<int>(state.range(0));
  const int days = static_cast<int>(state.range(1));
  MixedPlan plan(u);
  plan.WarmUp();
  const TaskWorkingTimeSources sources = plan.Sources();
  int t = 0;
  std::int64_t sum = 0;
  for (auto _ : state) {
    const CTask& task = *plan.records.GetTask(t);
    const int first = (500 + t % 97) * u;
    sum += plan.time.GetTaskWorkingDuration(sources, task, first, first + days * u, t & 3);
    t = (t + 1) % kTaskCount;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * days * u);
}
BENCHMARK(BM_TaskWorkingDurationLongSpans)
    ->Args({1, 3650})
    ->Args({24, 3650})
    ->Args({96, 3650})
    ->Unit(benchmark::kMicrosecond);

// Moving dates by long working spans forward and back.
void BM_AddWorkingSubUnitsLongSpans(benchmark::State& state) {
  const int u = static_cast<int>(state.range(0));
  const int periods = static_cast<int>(state.range(1));
  MixedPlan plan(u);
  plan.WarmUp();
  const TaskWorkingTimeSources sources = plan.Sources();
  int t = 0;
  std::int64_t sum = 0;
  for (auto _ : state) {
    const CTask& task = *plan.records.GetTask(t);
    const int date = (3000 + t % 101) * u;
    sum += plan.time.AddWorkingSubUnits(sources, task, date, (t & 1) != 0 ? periods : -periods);
    t = (t + 1) % kTaskCount;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * periods);
}
BENCHMARK(BM_AddWorkingSubUnitsLongSpans)
    ->Args({1, 2000})
    ->Args({24, 20000})
    ->Args({96, 100000})
    ->Unit(benchmark::kMicrosecond);

// The first question on each new calendar set, as after opening a plan.
void BM_FirstQuestionPerCalendarSet(benchmark::State& state) {
  const int u = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<MixedPlan>(u);
    state.ResumeTiming();
    plan->WarmUp();
    benchmark::DoNotOptimize(plan.get());
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_FirstQuestionPerCalendarSet)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

// Through the plan document, as its callers ask: a new plan at one period
// per day, durations of up to thirty years on the default calendars.
void BM_DocumentWorkingDuration(benchmark::State& state) {
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  std::vector<CTask> tasks(3);
  for (int c = 0; c < 3; ++c) tasks[static_cast<std::size_t>(c)].Calendar = c;
  const int length = plan.GetTimeAxisLength();
  int i = 0;
  std::int64_t sum = 0;
  for (auto _ : state) {
    const CTask& task = tasks[static_cast<std::size_t>(i % 3)];
    sum += plan.GetTaskWorkingDuration(task, 100 + i % 50, length - 100 - i % 70, 1);
    ++i;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DocumentWorkingDuration)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace quel
