// Saving and reading a large plan in the native plan file format: 50,000
// tasks and 100,000 link halves, a few resources and assignments.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/native_plan_loader.h"
#include "document/native_plan_writer.h"
#include "document/plan_file_parts.h"
#include "model/plan_records.h"

namespace {

constexpr int kTasks = 50000;
constexpr int kLinkPairs = 50000;  // each link stands on both of its tasks

// The document is built on context, and parts is bound to document and companion, so these are
// declared ahead of what uses them and destroyed after it.
struct LargePlan {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> document;
  PlanFileCompanion companion;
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
      // Finds a task's records in the list appended below. Task 0 starts at record 0; a later task
      // i has its predecessor at 2i - 1 and, if it has a successor, that at 2i. Task 3 starts at
      // record 5, which names task 2, and record 6 names task 4. A change to the order of the link
      // records has to be matched here.
      task.FirstLink = i == 0 ? 0 : 2 * i - 1;
      records.AppendTask(task);
    }
    for (int i = 0; i < kLinkPairs; ++i) {
      CLink link;
      // Task names the other end of the link: the first record of pair i belongs to task i and
      // points to i + 1, the second belongs to i + 1 and points back to i. The remainder keeps the
      // number within the tasks.
      link.Task = (i + 1) % kTasks;
      link.Kind = kLinkFinishToStart;
      link.Lag = i % 5;
      records.AppendLinkRecord(link);
      // The same object is appended again with just its task changed, so both halves carry the
      // same kind and lag.
      link.Task = i;
      records.AppendLinkRecord(link);
    }
    for (int r = 0; r < 20; ++r) {
      CResource resource;
      resource.ID = "R" + std::to_string(r);
      resource.Number = r + 1;
      document->AppendResource(resource);
    }
    for (int a = 0; a < 1000; ++a) {
      CAssignment assignment;
      // Cycles through 0 to 19, matching the twenty resources appended above, with 50 assignments
      // for each.
      assignment.Resource = a % 20;
      assignment.Amount = 1.0;
      document->AppendAssignment(assignment);
    }
  }
};

// Built on the first call and shared, so the benchmarks store the same plan and the cost of
// building it stays outside their timed loops.
LargePlan& Plan() {
  static LargePlan plan;
  return plan;
}

void BM_StorePlanInMemory(benchmark::State& state) {
  LargePlan& plan = Plan();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new archive for each pass, so that the length read below is that of one stored plan.
    CArchive archive = CArchive::ForStoring("large.plan");
    StorePlan(archive, *plan.parts);
    bytes = archive.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_StorePlanInMemory)->Unit(benchmark::kMillisecond);

// The process number in the name keeps two runs apart. Each pass saves to the same path, so passes
// after the first meet an existing file, which is removed at the end.
void BM_SavePlanFile(benchmark::State& state) {
  LargePlan& plan = Plan();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("plan-file-bench-" + std::to_string(::getpid()) + ".plan");
  std::string error;
  for (auto _ : state) {
    if (!SavePlanFile(file, *plan.parts, error)) state.SkipWithError(error.c_str());
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_SavePlanFile)->Unit(benchmark::kMillisecond);

void BM_ReadPlanFile(benchmark::State& state) {
  LargePlan& plan = Plan();
  CArchive stored = CArchive::ForStoring("large.plan");
  StorePlan(stored, *plan.parts);
  // The plan is stored once, and every pass loads from these same bytes.
  const std::string bytes = stored.TakeBuffer();
  for (auto _ : state) {
    // Loading needs an empty document, so one is set up for each pass with the timer paused. The
    // measured time covers LoadPlan and the release of these objects at the end of the pass.
    state.PauseTiming();
    ApplicationContext context;
    auto document = std::make_unique<CBrenmoDoc>(context);
    PlanFileCompanion companion;
    PlanFileParts parts = BindPlanFileParts(*document, companion);
    CArchive archive = CArchive::ForLoading(bytes, "large.plan");
    PlanLoadHost host;
    state.ResumeTiming();
    const PlanLoadResult result = LoadPlan(archive, parts, host);
    if (!result.loaded) state.SkipWithError(result.failure.c_str());
    benchmark::DoNotOptimize(document->GetTaskCount());
  }
}
BENCHMARK(BM_ReadPlanFile)->Unit(benchmark::kMillisecond);

}  // namespace
