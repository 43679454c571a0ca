// The distribution analyzer on data files of 10 and 50 distributions of
// 10,000 iterations: opening (parse, readers, chart, grid, fingerprint),
// storing the display state, one addition to the file, a click on the
// probability axis and the copied percentiles.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

constexpr int kBenchIterations = 10000;

// Writes the file once per distribution count and returns its path. A file already there, even
// from an earlier run, is used as it is, so a change to the text written here takes effect once
// the old file is gone.
std::filesystem::path AnalyzerBenchFile(int distributions) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("quel_analyzer_bench_" + std::to_string(distributions) + ".xml");
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version='1.0' encoding='UTF-8'?><Distribution_Analyzer><Distributions>";
  for (int d = 0; d < distributions; ++d) {
    out << "<Distribution ObjectId=\"{" << d << "}\"><Plan>Bench</Plan><RawData><Iterations>";
    // Values run from 1000 to 5999: iteration 1 of distribution 1 gives 7950 % 5000 = 2950, so
    // 3950. As 7919 shares no factor with 5000, the 10,000 iterations hit each value exactly
    // twice, in scattered order.
    for (int i = 0; i < kBenchIterations; ++i)
      out << "<Iteration><number>" << i << "</number><value>" << (1000 + (i * 7919 + d * 31) % 5000)
          << ".000000</value></Iteration>";
    out << "</Iterations></RawData><Type>" << (d % 2 == 0 ? "Cost" : "Duration") << "</Type><Iterations>"
        << kBenchIterations << "</Iterations><ID>Entire Plan</ID></Distribution>";
  }
  out << "</Distributions></Distribution_Analyzer>";
  return path;
}

void BM_AnalyzerOpen(benchmark::State& state) {
  const auto path = AnalyzerBenchFile(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Read before the model exists, so the difference covers construction, Initialise and the tab
    // change. Each pass overwrites it, and the counter reports the last one.
    const std::size_t before = bench::AllocatedBytes();
    CDistrAnalyzerDlg model(nullptr, path, false);
    model.Initialise();
    // The last tab is opened as part of the measured work.
    model.OnActiveTabChanged(static_cast<int>(model.Tabs().size()) - 1);
    bytes = bench::AllocatedBytes() - before;
    benchmark::DoNotOptimize(model.GetDataFingerprint());
  }
  state.counters["allocated_MB"] = static_cast<double>(bytes) / 1e6;
  // The process's peak so far (the larger files are opened last).
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, hence the division by 1e3. It is a high-water mark that
  // does not fall when memory is released.
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}
BENCHMARK(BM_AnalyzerOpen)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The model is opened once, outside the timed loop, so the passes measure storing alone, each on
// the same model.
void BM_AnalyzerStoreDisplayState(benchmark::State& state) {
  CDistrAnalyzerDlg model(nullptr, AnalyzerBenchFile(static_cast<int>(state.range(0))), false);
  model.Initialise();
  for (auto _ : state) model.StoreDisplayStateInData();
}
BENCHMARK(BM_AnalyzerStoreDisplayState)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Every pass adds to a new copy of the ten-distribution file. Without the copy the target would
// carry over from pass to pass and the passes would not measure the same addition.
void BM_AnalyzerAddOne(benchmark::State& state) {
  const auto source = AnalyzerBenchFile(10);
  const auto target = std::filesystem::temp_directory_path() / "quel_analyzer_bench_add.xml";
  std::vector<double> values(kBenchIterations);
  for (int i = 0; i < kBenchIterations; ++i) values[static_cast<std::size_t>(i)] = 1000.0 + (i * 7919) % 5000;
  CRiskFile results(nullptr, values, kResultCost);
  for (auto _ : state) {
    state.PauseTiming();
    // The target is still there from the pass before, and copy_file would throw on it without
    // overwrite_existing. The copy is made while the timer is paused.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    benchmark::DoNotOptimize(AddToAnalyzerFile(results, target));
  }
}
BENCHMARK(BM_AnalyzerAddOne)->Unit(benchmark::kMillisecond);

// A click on the probability axis: the dynamic arrow moved and every
// highlighter of "All" drawn again (lines, heads and connectors).
void BM_AnalyzerAxisClick(benchmark::State& state) {
  CDistrAnalyzerDlg model(nullptr, AnalyzerBenchFile(static_cast<int>(state.range(0))), false);
  model.Initialise();
  model.OnActiveTabChanged(static_cast<int>(model.Tabs().size()) - 1);
  // FindAxis is dereferenced without a check, so the cumulative axis has to exist by now. That is
  // why the model is initialised and its last tab opened first.
  const std::size_t axis = model.Plot().AxisIndex(*model.Plot().FindAxis(kAnalyzerCumulativeAxis));
  double value = 0.1;
  for (auto _ : state) {
    // Moves on by 0.05 and returns to 0.1 once past 0.9, so successive clicks land on different
    // places and stay within 0.1 to 0.95.
    value = value > 0.9 ? 0.1 : value + 0.05;
    benchmark::DoNotOptimize(model.OnChartAxisClick(axis, true, value));
  }
}
BENCHMARK(BM_AnalyzerAxisClick)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Opening the file is left out of the timing; each pass asks the same model for the percentiles
// text again.
void BM_AnalyzerCopyPercentiles(benchmark::State& state) {
  CDistrAnalyzerDlg model(nullptr, AnalyzerBenchFile(static_cast<int>(state.range(0))), false);
  model.Initialise();
  for (auto _ : state) benchmark::DoNotOptimize(model.PercentilesText());
}
BENCHMARK(BM_AnalyzerCopyPercentiles)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
