// Merging ten plans of 5,000 tasks and 10,000 links into one new plan, and
// writing them back by de-merge, against opening the ten plans. Target:
// the merge within about 3x of the opens (task IDs are checked through one
// set, not a scan per task).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/plan_file_open.h"
#include "document/merge/demerge.h"
#include "document/merge/merge_plans.h"
#include "document/merge/plan_merge_entries.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr int kMergedPlans = 10;
constexpr int kTasksPerPlan = 5000;

// Ten saved plans, each task linked to the next two (10,000 links a plan).
struct MergeBenchPlans {
  MergeBenchPlans() {
    folder = fs::temp_directory_path() / ("merge-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (int p = 0; p < kMergedPlans; ++p) {
      CBrenmoDoc plan(context);
      plan.OnNewDocument();
      for (int t = 0; t < kTasksPerPlan; ++t) {
        CTask task = plan.GetRecords().GetDefaultTask();
        task.ID = "T" + std::to_string(t);
        task.RemainingDuration = 1 + t % 5;
        plan.AppendTask(task, false);
      }
      for (int t = 0; t < kTasksPerPlan; ++t)
        for (int step = 1; step <= 2; ++step)
          if (t + step < kTasksPerPlan) plan.AddLink(t, t + step, 0, kLinkFinishToStart, false);
      const fs::path file = folder / ("Plan " + std::to_string(p) + ".plan");
      plan.OnSaveDocument(file);
      CMergeScriptObject entry;
      entry.path = file.string();
      entry.nameText = "P" + std::to_string(p) + "-";
      entry.namePlacement = kScriptTextAtStart;
      entry.summaryTaskId = "S" + std::to_string(p);
      entries.push_back(entry);
    }
  }
  ~MergeBenchPlans() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
  ApplicationContext context;
  fs::path folder;
  std::vector<CMergeScriptObject> entries;
};

MergeBenchPlans& BenchPlans() {
  static MergeBenchPlans plans;
  return plans;
}

void BM_OpenTenPlans(benchmark::State& state) {
  MergeBenchPlans& plans = BenchPlans();
  for (auto _ : state) {
    for (const CMergeScriptObject& entry : plans.entries) {
      OpenedPlan opened = OpenPlanFile(plans.context, entry.path);
      benchmark::DoNotOptimize(opened.document.get());
    }
  }
}
BENCHMARK(BM_OpenTenPlans)->Unit(benchmark::kMillisecond);

// Argument: each plan under a summary task of its own (1) or not (0).
void BM_MergeTenPlans(benchmark::State& state) {
  MergeBenchPlans& plans = BenchPlans();
  std::vector<CMergeScriptObject> entries = plans.entries;
  for (CMergeScriptObject& entry : entries) entry.createSummaryTask = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<MergeSource> sources;
    CBrenmoDoc target(plans.context);
    target.OnNewDocument();
    if (!ReadMergeSources(plans.context, entries, sources) || !MergeSourcesIntoPlan(target, sources))
      state.SkipWithError("merge failed");
    benchmark::DoNotOptimize(target.GetTaskCount());
  }
}
BENCHMARK(BM_MergeTenPlans)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DemergeTenPlans(benchmark::State& state) {
  MergeBenchPlans& plans = BenchPlans();
  std::vector<MergeSource> sources;
  CBrenmoDoc master(plans.context);
  master.OnNewDocument();
  if (!ReadMergeSources(plans.context, plans.entries, sources) || !MergeSourcesIntoPlan(master, sources)) {
    state.SkipWithError("merge failed");
    return;
  }
  std::vector<CMergeObject> entries = GetPlanMergeEntries(master);
  for (CMergeObject& entry : entries) entry.demergePath = entry.originalPath + ".out.plan";
  for (auto _ : state) benchmark::DoNotOptimize(RunDemerge(master, entries));
}
BENCHMARK(BM_DemergeTenPlans)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
