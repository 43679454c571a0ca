// The scatter plot at 10,000 iterations: loading both items into the plot,
// one drag step of a line (quadrant lists, shares, corner labels and
// percentage axes), and the lock tables.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/prompt.h"
#include "platform/drawing/text_measurer.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_window.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"

namespace quel {
namespace {

// Answers at once with the request's own default, so no benchmark waits for a reply.
class BenchScatterPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

// Owns a results run in a temporary folder named after the process, so that two runs at once do
// not share files. The constructor writes the run and the destructor removes the folder with all
// it holds.
class BenchScatterPlan final : public IScatterPlan {
 public:
  explicit BenchScatterPlan(int iterations)
      : folder(std::filesystem::temp_directory_path() / ("quel-scatter-bench-" + std::to_string(::getpid()))),
        results(folder / "bench.rsk") {
    // The folder has to exist before the run is written into it.
    std::filesystem::create_directories(folder);
    results.options.iterations = iterations;
    unsigned state = 7;
    // The callback sets the figures for the iteration about to be written. One draw, a, drives
    // both the date and the cost, so the points form a rising band: a = 0.5 gives 1250 and a cost
    // of 60000 plus 0 to 996.
    WriteResultsRun(results, iterations, [&](int) {
      state = state * 1103515245u + 12345u;
      const double a = static_cast<double>((state >> 8) % 10000) / 10000.0;
      results.dates = {1, 1, 1000 + static_cast<int>(a * 500), 1};
      results.totalCost = 50000 + 20000 * a + static_cast<double>((state >> 4) % 997);
    });
  }
  ~BenchScatterPlan() override {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  IRiskResultsPlan& ResultsPlan() override { return results; }
  IPrompt& Prompt() override { return prompt; }
  std::string PlanFile() override { return "bench.qpl"; }
  std::string FormatNumber(double value, int, int) override { return std::to_string(std::lround(value)) + "%"; }
  std::string StoredSettings() override { return {}; }
  // Names a file that this class does not create.
  std::filesystem::path DefaultSettingsFile() override { return folder / "none.xml"; }
  void StoreSettings(std::string_view) override {}
  CPageSetup* GraphPageSetup() override { return nullptr; }
  bool ShowsTotals() override { return results.options.addActuals; }
  void SetShowsTotals(bool totals) override { results.options.addActuals = totals; }

  // Declared before results, whose path is built from it; members are initialised in order of
  // declaration.
  std::filesystem::path folder;
  FixtureResultsPlan results;
  BenchScatterPrompt prompt;
};

// Built on first use and shared by the benchmarks here, which call it ahead of their timed loops,
// so writing the run is not measured. The folder goes when the static is destroyed at exit.
BenchScatterPlan& ScatterBenchPlan() {
  static BenchScatterPlan plan(10000);
  return plan;
}

void BM_ScatterLoadPlotData10k(benchmark::State& state) {
  FixedTextMeasurer measurer;
  CScatterPlotDlg model(ScatterBenchPlan(), measurer);
  model.Initialise();
  for (auto _ : state) {
    model.LoadPlotData();
    benchmark::DoNotOptimize(model.Plot().Channels().data());
  }
}
BENCHMARK(BM_ScatterLoadPlotData10k)->Unit(benchmark::kMillisecond);

void BM_ScatterDragStep10k(benchmark::State& state) {
  FixedTextMeasurer measurer;
  CScatterPlotDlg model(ScatterBenchPlan(), measurer);
  model.Initialise();
  // Starts the drag once, before timing; the passes then measure just the moves that follow.
  model.OnHighlighterMouseDown(kScatterXLine);
  const double from = model.Plot().FindAxis(kScatterXAxis)->min;
  const double span = model.Plot().FindAxis(kScatterXAxis)->span;
  int step = 0;
  for (auto _ : state) {
    // Sweeps the line from the axis minimum to 99 hundredths of its span and starts again: step 25
    // stands a quarter of the way along. The value is set first, and OnHighlighterMoved then
    // reacts to it.
    model.Plot().Limits()[kScatterXLine].value = from + span * static_cast<double>(step++ % 100) / 100;
    model.OnHighlighterMoved(kScatterXLine);
    benchmark::DoNotOptimize(model.Shares().lowerLeft);
  }
}
BENCHMARK(BM_ScatterDragStep10k)->Unit(benchmark::kMicrosecond);

// Each pass builds the tables again on the same initialised model with the same argument, so the
// passes are comparable.
void BM_ScatterBuildLockTables10k(benchmark::State& state) {
  FixedTextMeasurer measurer;
  CScatterPlotDlg model(ScatterBenchPlan(), measurer);
  model.Initialise();
  for (auto _ : state) {
    model.BuildLockTables(30);
    benchmark::DoNotOptimize(model.LockTables().xToY.size());
  }
}
BENCHMARK(BM_ScatterBuildLockTables10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
