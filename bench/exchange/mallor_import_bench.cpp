// The older planner's import on generated projects of 2,000 and 20,000
// activities, each with two links and three log lines: the Btrieve files
// turned into working files, then read into a new plan. Log lines are
// sorted once and tasks found through the run's ID index, so time per
// activity should stay flat: the 20k/2k ratio below about 12.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

std::string MallorBenchId(int t) {
  char id[16];
  std::snprintf(id, sizeof id, "A%05d", t);
  return id;
}

std::filesystem::path WriteMallorBenchProject(int activities) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel-mallor-bench-" + std::to_string(activities));
  std::filesystem::create_directories(folder);
  MallorTestProject project("BIGP");
  project.Layout(1);
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 3, 4), 5, "Large project");
  project.AddCalendar({1, 5, "Five day", {68, 68, 68, 68, 68, 0, 0}});
  project.Resource("CREW", "Crew", "hrs", 4500, {{20, 0}});
  for (int t = 1; t <= activities; ++t) {
    project.Activity({.id = MallorBenchId(t), .description = "Activity " + std::to_string(t), .planned = 1 + t % 9,
                      .remaining = 1 + t % 9});
    for (int line = 3; line >= 1; --line) project.Log(MallorBenchId(t), line, "Note " + std::to_string(line));
    if (t > 1) project.Link({MallorBenchId(t - 1), MallorBenchId(t), 2, 0});
    if (t > 2) project.Link({MallorBenchId(t - 2), MallorBenchId(t), 1, 1});
    if (t % 4 == 0) project.Assignment(MallorBenchId(t), "CREW", 800, 0, 800);
  }
  return project.Write(folder);
}

const std::filesystem::path& MallorBenchProject(int activities) {
  static const std::filesystem::path small = WriteMallorBenchProject(2000);
  static const std::filesystem::path large = WriteMallorBenchProject(20000);
  return activities == 2000 ? small : large;
}

void BM_MallorImport(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  const std::filesystem::path& file = MallorBenchProject(activities);
  TemporaryRuntimeFolder runtime;
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    state.ResumeTiming();
    {
      CImport run(context, *plan);
      if (ImportMallor(run, file) != 1) state.SkipWithError("import failed");
    }
    benchmark::DoNotOptimize(plan->GetTaskCount());
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["activities"] = activities;
}

BENCHMARK(BM_MallorImport)->Arg(2000)->Arg(20000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
