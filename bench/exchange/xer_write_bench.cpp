// The XER writer on large plans: 5,000 and 50,000 tasks (two links each,
// one resource per 25 tasks, two assignments per task, 50 calendars) as
// versions 6 and 7; the native plan file of the same plan as the reference
// (the write should stay within about three times its time); the XER write
// and its import as one number; and a plan of calendars alone in hourly and
// quarter-hour plans. Time per task should stay flat: the 50,000 run within
// about 15 times the 5,000 one. "peak_MB" is the growth of the process's
// peak resident memory during the timed steps, "alloc_MB" what one write
// takes from the heap in all (a file held whole would show its size there).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/exchange/import_bench_support.h"
#include "bench/scheduling/batched_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/plan_resources.h"
#include "platform/archive.h"
#include "platform/files/atomic_file.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kCalendars = 50;
constexpr int kExceptionsPerCalendar = 20;
constexpr int kTasksPerResource = 25;

std::filesystem::path BenchFile(const std::string& extension) {
  return std::filesystem::temp_directory_path() /
         ("quel-xer-write-bench-" + std::to_string(::getpid()) + extension);
}

// Resident memory in kB from /proc/self/status ("VmRSS" now, "VmHWM" its
// peak); 0 where the system does not tell.
long StatusKilobytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key + ":") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

// Lets the next VmHWM read start from the present resident size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void AddCalendars(CBrenmoDoc& plan) {
  PlanCalendars& calendars = plan.GetCalendars();
  const int day = plan.GetSubUnitsPerDay();
  for (int c = 0; c < kCalendars; ++c) {
    const std::string name = "Calendar " + std::to_string(c);
    plan.AddCalendar(name);
    const int index = plan.FindCalendar(name);
    for (int e = 0; e < kExceptionsPerCalendar; ++e) {
      const int start = (e * 7 + c + 1) * day;
      calendars.ApplyCalendarException(index, calendars.AddCalendarException({}, start, start + day - 1, {}), true);
    }
  }
}

void BuildPlan(CBrenmoDoc& plan, int tasks) {
  AddCalendars(plan);
  const int resources = tasks / kTasksPerResource;
  for (int r = 0; r < resources; ++r)
    plan.AddResource("R" + std::to_string(r), "Resource " + std::to_string(r), r % 2 == 0 ? 2 : 3, 100.0 + r,
                     r % kCalendars, false, true, false);
  CTask task = plan.GetRecords().GetDefaultTask();
  for (int t = 0; t < tasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.Description = "Task " + std::to_string(t);
    task.RemainingDuration = 1 + t % 10;
    task.Calendar = t % kCalendars;
    plan.AppendTask(task, false);
  }
  LinkBatch links(plan.GetRecords(), plan.GetNetwork());
  for (int t = 1; t < tasks; ++t) {
    AddLinkThroughBatch(links, t - 1, t, t % 3, 2);
    if (t >= 10) AddLinkThroughBatch(links, t - 10, t, 0, 0);
  }
  links.Commit();
  AssignmentBatch batch(plan.GetRecords(), plan.GetPlanResources());
  CAssignment assignment;
  for (int t = 0; t < tasks && resources > 0; ++t) {
    for (int a = 0; a < 2; ++a) {
      const int resource = (t + a * 7) % resources;
      plan.NewAssignmentFromDefaults(assignment, resource);
      assignment.Remaining = 1 + a;
      batch.InsertAssignment(t, assignment, kAssignmentGroupResources);
    }
  }
  batch.Commit();
}

// The plan of a size, built once for every benchmark that writes it.
CBrenmoDoc& PlanOf(int tasks) {
  static ApplicationContext context;
  static std::map<int, std::unique_ptr<CBrenmoDoc>> plans;
  std::unique_ptr<CBrenmoDoc>& plan = plans[tasks];
  if (!plan) {
    plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    BuildPlan(*plan, tasks);
  }
  return *plan;
}

void ReportPlan(benchmark::State& state, int tasks, std::size_t bytes, long peakKilobytes, std::size_t allocated) {
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["alloc_MB"] = static_cast<double>(allocated) / 1e6 / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1e3;
  // Seconds per task, shown with their unit ("12.3us").
  state.counters["time_per_task"] = benchmark::Counter(
      static_cast<double>(tasks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_XerWritePlan(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const int version = static_cast<int>(state.range(1));
  CBrenmoDoc& plan = PlanOf(tasks);
  const std::filesystem::path file = BenchFile(".xer");
  std::size_t bytes = 0;
  ResetPeakMemory();
  const long before = StatusKilobytes("VmRSS");
  const std::size_t allocatedBefore = bench::AllocatedBytes();
  for (auto _ : state) {
    const CXERExport writer(plan, file, version);
    if (!writer.Written()) state.SkipWithError("the file was not written");
    bytes = writer.Bytes();
  }
  ReportPlan(state, tasks, bytes, StatusKilobytes("VmHWM") - before, bench::AllocatedBytes() - allocatedBefore);
  std::filesystem::remove(file);
}
BENCHMARK(BM_XerWritePlan)
    ->ArgNames({"tasks", "version"})
    ->Args({5000, kXerExportVersion6})
    ->Args({5000, kXerExportVersion7})
    ->Args({50000, kXerExportVersion6})
    ->Args({50000, kXerExportVersion7})
    ->Unit(benchmark::kMillisecond);

// The same plan saved as the program's own file: stored, then written
// through the same temporary-file-and-rename path.
void BM_NativeWritePlan(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  CBrenmoDoc& plan = PlanOf(tasks);
  const std::filesystem::path file = BenchFile(".plan");
  std::size_t bytes = 0;
  ResetPeakMemory();
  const long before = StatusKilobytes("VmRSS");
  const std::size_t allocatedBefore = bench::AllocatedBytes();
  for (auto _ : state) {
    PlanFileParts parts = BindPlanFileParts(plan);
    CArchive archive = CArchive::ForStoring(file.string());
    std::string error;
    if (!StorePlan(archive, parts) || !WriteFileAtomically(file, archive.GetBuffer(), error))
      state.SkipWithError("the plan file was not written");
    bytes = archive.GetLength();
  }
  ReportPlan(state, tasks, bytes, StatusKilobytes("VmHWM") - before, bench::AllocatedBytes() - allocatedBefore);
  std::filesystem::remove(file);
}
BENCHMARK(BM_NativeWritePlan)->ArgName("tasks")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Written as XER and read back into a new plan through the import run.
void BM_XerWriteAndImport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  CBrenmoDoc& plan = PlanOf(tasks);
  TemporaryRuntimeFolder runtime;
  const std::filesystem::path file = BenchFile(".xer");
  ApplicationContext context;
  BenchImportHost host(context);
  ImportReaders readers;
  XerReaderOptions options;
  options.tableReaders = XerTableReaders();
  RegisterXerReader(readers, options);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const CXERExport writer(plan, file, kXerExportVersion6);
    bytes = writer.Bytes();
    CImport run(context, host, readers);
    if (!writer.Written() || run.Import(file, false) != 1) state.SkipWithError("the round trip failed");
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove(file);
}
BENCHMARK(BM_XerWriteAndImport)->ArgName("tasks")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Calendars alone: the exception search over the whole axis dominates.
void BM_XerWriteCalendars(benchmark::State& state) {
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  std::string error;
  if (!plan.RestructureSubUnits(static_cast<int>(state.range(0)), nullptr, error)) state.SkipWithError(error.c_str());
  AddCalendars(plan);
  const std::filesystem::path file = BenchFile(".xer");
  for (auto _ : state) {
    const CXERExport writer(plan, file, kXerExportVersion7);
    if (!writer.Written()) state.SkipWithError("the file was not written");
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_XerWriteCalendars)->ArgName("periods_per_day")->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
