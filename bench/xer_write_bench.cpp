// The XER writer on large plans: 5,000 and 50,000 tasks (two links each,
// one resource per 25 tasks, two assignments per task, 50 calendars) as
// versions 6 and 7, and a plan of calendars alone in hourly and
// quarter-hour plans. Time per task should stay flat: the 50,000 run within
// about 15 times the 5,000 one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/xer/xer_export.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/plan_calendars.h"

namespace quel {
namespace {

constexpr int kCalendars = 50;
constexpr int kExceptionsPerCalendar = 20;
constexpr int kTasksPerResource = 25;

std::filesystem::path BenchFile() { return std::filesystem::temp_directory_path() / "quel_xer_write_bench.xer"; }

// Fills the plan with the benchmark's calendars. GetSubUnitsPerDay is read once at the top, so the
// plan's day length must be settled before this runs.
void AddCalendars(CBrenmoDoc& plan) {
  PlanCalendars& calendars = plan.GetCalendars();
  const int day = plan.GetSubUnitsPerDay();
  for (int c = 0; c < kCalendars; ++c) {
    const std::string name = "Calendar " + std::to_string(c);
    plan.AddCalendar(name);
    // The exceptions are filed by calendar index, so the new calendar is looked up again by its
    // name, which the counter keeps distinct.
    const int index = plan.FindCalendar(name);
    for (int e = 0; e < kExceptionsPerCalendar; ++e) {
      // Exceptions last one day and recur every seven, shifted by the calendar number. For c = 3
      // and e = 2 the start is day 18 and the last sub-unit is 19 * day - 1.
      const int start = (e * 7 + c + 1) * day;
      calendars.ApplyCalendarException(index, calendars.AddCalendarException({}, start, start + day - 1, {}), true);
    }
  }
}

void BuildPlan(CBrenmoDoc& plan, int tasks) {
  AddCalendars(plan);
  // Whole division: 5,000 tasks give 200 resources, and fewer than 25 tasks give none, which also
  // switches off the assignment loop below.
  const int resources = tasks / kTasksPerResource;
  for (int r = 0; r < resources; ++r)
    plan.AddResource("R" + std::to_string(r), "Resource " + std::to_string(r), r % 2 == 0 ? 2 : 3, 100.0 + r,
                     r % kCalendars, false, true, false);
  // One record, copied from the plan's default task, is reused for every append. Fields not set in
  // the loop keep their default values.
  CTask task = plan.GetRecords().GetDefaultTask();
  for (int t = 0; t < tasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.Description = "Task " + std::to_string(t);
    task.RemainingDuration = 1 + t % 10;
    task.Calendar = t % kCalendars;
    plan.AppendTask(task, false);
  }
  // Links join a lower index to a higher one, so they cannot form a loop. Tasks must therefore
  // exist before this pass starts.
  for (int t = 1; t < tasks; ++t) {
    plan.AddLink(t - 1, t, t % 3, 2, false);
    if (t >= 10) plan.AddLink(t - 10, t, 0, 0, false);
  }
  CAssignment assignment;
  for (int t = 0; t < tasks && resources > 0; ++t) {
    for (int a = 0; a < 2; ++a) {
      // The offset of 7 spreads a task over two resources. With 200 resources, task 195 takes 195
      // and (195 + 7) % 200 = 2.
      const int resource = (t + a * 7) % resources;
      plan.NewAssignmentFromDefaults(assignment, resource);
      assignment.Remaining = 1 + a;
      plan.InsertAssignment(t, assignment, 0);
    }
  }
}

// Only the loop body is timed: building the writer, its check and the size of its text. The same
// path is reused in each iteration and removed once after the loop.
void WriteOnce(benchmark::State& state, CBrenmoDoc& plan, int version) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const CXERExport writer(plan, BenchFile(), version);
    if (!writer.Written()) state.SkipWithError("the file was not written");
    bytes = writer.FileText().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove(BenchFile());
}

void BM_XerWritePlan(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const int version = static_cast<int>(state.range(1));
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  BuildPlan(plan, tasks);
  WriteOnce(state, plan, version);
  // The inverted rate gives time per task in microseconds. For example, 50,000 tasks at 0.5 s an
  // iteration give 0.05 / 0.5 = 0.1, inverted to 10.
  state.counters["us_per_task"] = benchmark::Counter(
      static_cast<double>(tasks) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_XerWritePlan)
    ->Args({5000, kXerExportVersion6})
    ->Args({50000, kXerExportVersion6})
    ->Args({50000, kXerExportVersion7})
    ->Unit(benchmark::kMillisecond);

// Calendars alone: the exception search over the whole axis dominates.
void BM_XerWriteCalendars(benchmark::State& state) {
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  std::string error;
  // The day must be divided before AddCalendars, which computes exception positions from the
  // sub-units per day.
  if (!plan.RestructureSubUnits(static_cast<int>(state.range(0)), nullptr, error)) state.SkipWithError(error.c_str());
  AddCalendars(plan);
  WriteOnce(state, plan, kXerExportVersion7);
}
BENCHMARK(BM_XerWriteCalendars)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
