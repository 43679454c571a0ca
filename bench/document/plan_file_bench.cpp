// Storing, saving and opening a large native plan: 50,000 tasks in an FS
// chain, 100,000 link halves, 200 resources with 20 crews, 5,000
// assignments. Opening covers reading every part, the password prompt's
// absence, the index checks, the conversions and the resource calendars.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "bench/document/native_load_bench_support.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/plan_file_open.h"
#include "document/files/native/plan_file_parts.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/resource_calendars.h"

namespace quel {

namespace {

constexpr int kTasks = 50000;
constexpr int kResources = 200;
// Crew r takes resource kCrews + r as its member, so kResources must be at least twice this.
constexpr int kCrews = 20;
constexpr int kAssignments = 5000;

// The plan in memory, made once.
struct LargePlan {
  // Must come before document, which is constructed with it and is destroyed first.
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> document;
  PlanFileCompanion companion;
  // Bound to document and companion, so both are declared ahead of it and outlive it.
  std::unique_ptr<PlanFileParts> parts;

  LargePlan() : document(std::make_unique<CBrenmoDoc>(context)) {
    document->OnNewDocument();
    parts = std::make_unique<PlanFileParts>(BindPlanFileParts(*document, companion));
    PlanRecords& records = document->GetRecords();
    for (int i = 0; i < kTasks; ++i) {
      CTask task = records.GetDefaultTask();
      task.ID = "T" + std::to_string(i);
      task.Description = "Task number " + std::to_string(i);
      task.RemainingDuration = 1 + i % 20;
      task.Calendar = i % 3 - 1;
      task.PredecessorCount = i > 0 ? 1 : 0;
      task.SuccessorCount = i + 1 < kTasks ? 1 : 0;
      // Each FS pair i adds record 2i (the half naming task i + 1) and record 2i + 1 (the half
      // naming task i). Task i therefore finds its predecessor half at 2i - 1 and its successor
      // half right after it at 2i: task 3 owns records 5 and 6. Task 0 has just its successor
      // half, at record 0.
      task.FirstLink = i == 0 ? 0 : 2 * i - 1;
      if (i < kAssignments) {
        task.FirstAssignment = i;
        task.AssignmentCount = 1;
      }
      records.AppendTask(task);
    }
    // The order of the two appends must match FirstLink above. Both halves carry the same lag, and
    // 49,999 pairs give 99,998 records.
    for (int i = 0; i + 1 < kTasks; ++i) {
      CLink link;
      link.Kind = kLinkFinishToStart;
      link.Lag = i % 5;
      link.Task = i + 1;
      records.AppendLinkRecord(link);
      link.Task = i;
      records.AppendLinkRecord(link);
    }
    for (int r = 0; r < kResources; ++r) {
      CResource resource;
      resource.ID = "R" + std::to_string(r);
      resource.Number = r + 1;
      resource.Cost = r;
      resource.Calendar = r % 3 - 1;
      // Resources 0 to 19 become crews whose single member is resource 20 to 39, so no crew
      // contains another crew. The member's index is stored before that resource is appended, and
      // is valid once the loop ends.
      if (r < kCrews) resource.SubResources.push_back({kCrews + r, 0, 2.0, -1, 0});
      document->AppendResource(resource);
    }
    // Record a belongs to task a, as set in the task loop, and each resource gets 25 of them.
    for (int a = 0; a < kAssignments; ++a) {
      CAssignment assignment;
      assignment.Resource = a % kResources;
      assignment.Amount = 1.0;
      document->AppendAssignment(assignment);
    }
    // Runs last, when all resources and their crew members are in place.
    RebuildResourceCalendars(records, document->GetCalendars(), nullptr);
  }
};

// Built on the first call; the benchmarks reach it before their timed loops, which keeps the build
// out of the measured time.
LargePlan& Plan() {
  static LargePlan plan;
  return plan;
}

// The bytes of the stored plan, made once.
const std::string& LargePlanBytes() {
  // The lambda runs once, on the first call, and the buffer is kept for the rest of the program.
  static const std::string bytes = [] {
    CArchive archive = CArchive::ForStoring("large.plan");
    StorePlan(archive, *Plan().parts);
    return archive.TakeBuffer();
  }();
  return bytes;
}

void BM_StorePlanInMemory(benchmark::State& state) {
  LargePlan& plan = Plan();
  std::size_t bytes = 0;
  for (auto _ : state) {
    CArchive archive = CArchive::ForStoring("large.plan");
    StorePlan(archive, *plan.parts);
    bytes = archive.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_StorePlanInMemory)->Unit(benchmark::kMillisecond);

void BM_SavePlanFile(benchmark::State& state) {
  LargePlan& plan = Plan();
  // The process ID keeps two runs at the same time from writing to one file. Every iteration saves
  // to this same path, so passes after the first replace an existing file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("plan-file-bench-" + std::to_string(::getpid()) + ".plan");
  std::string error;
  for (auto _ : state) {
    if (!SavePlanFile(file, *plan.parts, error)) state.SkipWithError(error.c_str());
  }
  // The overload with an error code does not throw, so a file that was never written does not end
  // the program here.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_SavePlanFile)->Unit(benchmark::kMillisecond);

void BM_LoadPlan50kTasks(benchmark::State& state) {
  // Fetched before the timed loads, so storing the plan is not part of them.
  const std::string& bytes = LargePlanBytes();
  TimeNativePlanLoads(state, bytes);
  state.counters["tasks"] = kTasks;
}
BENCHMARK(BM_LoadPlan50kTasks)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
