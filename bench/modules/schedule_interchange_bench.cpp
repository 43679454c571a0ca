// The UN/CEFACT exchange's two style sheets on generated plans of 25,000
// and 50,000 tasks with 1.5 links per task (37,500 and 75,000 links), one
// summary per 20 tasks: the plan's own XML export, the export sheet (XML
// plan to UN/CEFACT) and the import sheet (back to an XML plan), each
// timed on its own. Each sheet should stay within 3 times the export
// (counters to_cefact_vs_export and from_cefact_vs_export), and the 50,000
// run within about twice the 25,000 (the sheets walk the outline and find
// a summary's children by key, never by a search per task or link).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "bench/risk/generated_results_file.h"
#include "bench/scheduling/batched_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "model/links/link_batch.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "modules/schedule_interchange/cefact_transform.h"

namespace quel {
namespace {

constexpr int kTasksPerSummary = 20;

std::filesystem::path StyleSheet(const char* name) {
  return std::filesystem::path(QUEL_SOURCE_DIR) / "resources" / "Others" / name;
}

// The logic links made.
int BuildExchangePlan(CBrenmoDoc& plan, int tasks) {
  int made = 0;
  LinkBatch links(plan.GetRecords(), plan.GetNetwork());
  links.Reserve(4 * static_cast<std::size_t>(tasks), static_cast<std::size_t>(tasks));
  int summary = -1;
  int previous = -1;
  for (int t = 0; t < tasks; ++t) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    task.Description = "Task " + std::to_string(t);
    task.RemainingDuration = task.OriginalDuration = 1 + t % 7;
    plan.AppendTask(task, false);
    const int index = plan.GetTaskCount() - 1;
    if (t % kTasksPerSummary == 0) {
      summary = index;
      continue;
    }
    plan.GetSummaryHierarchy().AttachChildTask(links, summary, index);
    // Every working task after the one before it, every second one also
    // after the one two before and every fourth after the one three
    // before: about 1.5 links per task.
    if (previous >= 0) {
      AddLinkThroughBatch(links, previous, index, 0, kLinkFinishToStart);
      ++made;
    }
    if (t % 2 == 0 && index - 2 > summary) {
      AddLinkThroughBatch(links, index - 2, index, 2, kLinkStartToStart);
      ++made;
    }
    if (t % 4 == 1 && index - 3 > summary) {
      AddLinkThroughBatch(links, index - 3, index, 1, kLinkFinishToFinish);
      ++made;
    }
    previous = index;
  }
  links.Commit();
  plan.UpdateTaskLinkEnds(-1);
  return made;
}

// What a step takes: the time the user waits (the export's includes writing
// its file) and the process's CPU time (both sides run on one thread; it
// swings less on a machine shared with builds).
struct StepTime {
  double wall = 0;
  double cpu = 0;
  StepTime& operator+=(const StepTime& other) {
    wall += other.wall;
    cpu += other.cpu;
    return *this;
  }
};

StepTime TimeOf(const std::function<void()>& run) {
  const auto cpu = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = cpu();
  run();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), cpu() - cpuStart};
}

void BM_CefactRoundTrip(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  BenchFolder folder("quel-cefact-bench");
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  const int links = BuildExchangePlan(plan, tasks);
  const std::filesystem::path planFile = folder.path() / "plan.plnx";
  const std::filesystem::path schedule = folder.path() / "schedule.xml";
  const std::filesystem::path back = folder.path() / "back.plnx";
  StepTime exportTime;
  StepTime toTime;
  StepTime fromTime;
  for (auto _ : state) {
    exportTime += TimeOf([&] { CQuellarionXMLExport(plan, planFile, nullptr); });
    toTime += TimeOf([&] {
      if (!cefact::TransformXmlFile(planFile, StyleSheet("QuellarionToCEFACT.xslt"), {}, schedule).Succeeded())
        state.SkipWithError("the export sheet failed");
    });
    fromTime += TimeOf([&] {
      if (!cefact::TransformXmlFile(schedule, StyleSheet("CEFACTToQuellarion.xslt"),
                                    {{"quellarionVersion", "1"}, {"includeUserFields", "Y"}}, back)
               .Succeeded())
        state.SkipWithError("the import sheet failed");
    });
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["export_s"] = exportTime.wall / rounds;
  state.counters["to_cefact_s"] = toTime.wall / rounds;
  state.counters["from_cefact_s"] = fromTime.wall / rounds;
  state.counters["to_cefact_vs_export"] = toTime.wall / exportTime.wall;
  state.counters["from_cefact_vs_export"] = fromTime.wall / exportTime.wall;
  state.counters["to_cefact_vs_export_cpu"] = toTime.cpu / exportTime.cpu;
  state.counters["from_cefact_vs_export_cpu"] = fromTime.cpu / exportTime.cpu;
  state.counters["links"] = links;
}
// Three runs of one round each; the medians count (a loaded machine makes
// single rounds swing).
BENCHMARK(BM_CefactRoundTrip)
    ->Arg(25000)
    ->Arg(50000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
BENCHMARK_MAIN();
