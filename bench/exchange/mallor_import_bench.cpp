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
#include <vector>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// Pads the number to five digits, so 42 becomes A00042 and text order equals numeric order up to
// 99999, well above the 20,000 used here.
std::string MallorBenchId(int t) {
  char id[16];
  std::snprintf(id, sizeof id, "A%05d", t);
  return id;
}

// The size is part of the folder name, so the two projects, both called BIGP, do not overwrite
// each other.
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
    // Lines are added as 3, 2, 1, so the import's sort of the log gets input that is out of order.
    for (int line = 3; line >= 1; --line) project.Log(MallorBenchId(t), line, "Note " + std::to_string(line));
    // The guards keep links from naming an activity before the first. 2,000 activities therefore
    // give 1,999 links here and 1,998 from the next line.
    if (t > 1) project.Link({MallorBenchId(t - 1), MallorBenchId(t), 2, 0});
    if (t > 2) project.Link({MallorBenchId(t - 2), MallorBenchId(t), 1, 1});
    if (t % 4 == 0) project.Assignment(MallorBenchId(t), "CREW", 800, 0, 800);
  }
  return project.Write(folder);
}

// The first call writes both projects, whichever size it asks for, and later calls reuse them. Any
// size other than 2000 returns the large one, so a new Arg needs its own entry here.
const std::filesystem::path& MallorBenchProject(int activities) {
  static const std::filesystem::path small = WriteMallorBenchProject(2000);
  static const std::filesystem::path large = WriteMallorBenchProject(20000);
  return activities == 2000 ? small : large;
}

void BM_MallorImport(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  // Fetched before the timing helper runs, so generating the files stays out of the measurement.
  const std::filesystem::path& file = MallorBenchProject(activities);
  TimeImportsIntoNewPlans(state, [&file](ApplicationContext& context, CBrenmoDoc& plan) {
    CImport run(context, plan);
    return ImportMallor(run, file);
  });
  state.counters["activities"] = activities;
}

BENCHMARK(BM_MallorImport)->Arg(2000)->Arg(20000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Projects of 1,000 and 10,000 activities with 20 activity codes, 8 data
// items and a WBS of three levels (about one node per five activities):
// nodes, parents and fields are found through maps and cached ids, so the
// 10k/1k ratio should stay below about 12.
std::filesystem::path WriteMallorStructuredProject(int activities) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel-mallor-wbs-bench-" + std::to_string(activities));
  std::filesystem::create_directories(folder);
  MallorTestProject project("WBSP");
  project.Layout(1);
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 3, 4), 5, "Structured project");
  project.AddCalendar({1, 5, "Five day", {68, 68, 68, 68, 68, 0, 0}});
  project.WbsMask({{2, '.'}, {2, '.'}});
  project.CodeLengths(std::vector<int>(20, 2));
  for (int code = 1; code <= 20; ++code) {
    project.Title(code, "C" + std::to_string(code), "Code " + std::to_string(code));
    for (int value = 0; value < 5; ++value) project.CodeValue(code, "V" + std::to_string(value), "Value", value);
  }
  std::vector<MallorTestItem> items;
  for (int item = 0; item < 8; ++item) items.push_back({"IT" + std::to_string(item), 'C', 4, "Item"});
  project.Items(true, items);
  // 1,000 activities give 2 top nodes, each with 10 middle nodes and 90 leaves, 202 nodes in all.
  // The count must be at least 500, as the leaf choice below divides by tops * 90, and tops must
  // stay within 100 for two-digit codes.
  const int tops = activities / 500;
  char code[16];
  for (int top = 0; top < tops; ++top) {
    std::snprintf(code, sizeof code, "%02d", top);
    project.WbsNode(1, code, "Top");
    for (int middle = 0; middle < 10; ++middle) {
      std::snprintf(code, sizeof code, "%02d%02d", top, middle);
      project.WbsNode(2, code, "Middle");
      for (int leaf = 0; leaf < 9; ++leaf) {
        std::snprintf(code, sizeof code, "%02d%02d%02d", top, middle, leaf);
        project.WbsNode(3, code, "Leaf");
      }
    }
  }
  // Two characters for each of the 20 codes, matching the lengths set above.
  const std::string codes(40, 'V');
  BtrieveBytes values;
  // Joined in item order with the width of 4 declared for the items. Every activity shares the
  // result, so it is built once.
  for (int item = 0; item < 8; ++item) values = values + MallorCharacterValue(std::to_string(item), 4);
  for (int t = 1; t <= activities; ++t) {
    const int leaf = t % (tops * 90);
    project.Activity({.id = MallorBenchId(t), .description = "Activity", .planned = 3, .remaining = 3, .codes = codes});
    project.ActivityValues(MallorBenchId(t), values);
    // Splits the running leaf number into the three code parts written above. With 1,000
    // activities, t = 1000 gives leaf 1000 % 180 = 100, hence top 1, middle 11 % 10 = 1, leaf 1
    // and the code 010101.
    std::snprintf(code, sizeof code, "%02d%02d%02d", leaf / 90, leaf / 9 % 10, leaf % 9);
    project.Wbs(MallorBenchId(t), code);
    if (t > 1) project.Link({MallorBenchId(t - 1), MallorBenchId(t), 2, 0});
  }
  return project.Write(folder);
}

void BM_MallorStructuredImport(benchmark::State& state) {
  const int activities = static_cast<int>(state.range(0));
  // Static because the library may call this function several times while it settles the iteration
  // count.
  static const std::filesystem::path small = WriteMallorStructuredProject(1000);
  static const std::filesystem::path large = WriteMallorStructuredProject(10000);
  const std::filesystem::path& file = activities == 1000 ? small : large;
  TemporaryRuntimeFolder runtime;
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    state.ResumeTiming();
    {
      // The inner block ends the run while its plan still exists, and counts the run's destruction
      // in the measured time.
      CImport run(context, *plan);
      if (ImportMallor(run, file) != 1) state.SkipWithError("import failed");
    }
    benchmark::DoNotOptimize(plan->GetTaskCount());
    state.PauseTiming();
    // Frees the plan off the clock and before the context it was built on. The timer must run
    // again before the loop tests for another iteration.
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["activities"] = activities;
}

BENCHMARK(BM_MallorStructuredImport)->Arg(1000)->Arg(10000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
