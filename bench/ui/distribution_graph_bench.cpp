// The distribution graph window on large results files (50,000 tasks x
// 1,000 iterations and 5,000 tasks x 10,000 iterations, about 1.2 GB each,
// written once into a temporary folder): opening the window on one task
// with the file's pages cached (warm) or dropped (cold), and a refresh that
// builds the graph and paints it to the recording canvas and to a 1600 x
// 1000 image. "read_bytes" counts what the process read through system
// calls per window: apart from the names it does not grow with the task
// count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/risk/generated_results_file.h"
#include "core/prompt.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"

namespace quel {
namespace {

// Every question takes its default answer.
class DefaultPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

class BenchGraphPlan final : public IDistributionGraphPlan {
 public:
  explicit BenchGraphPlan(FixtureResultsPlan& plan, std::string settings) : plan_(plan), settings_(std::move(settings)) {}
  IRiskResultsPlan& ResultsPlan() override { return plan_; }
  IPrompt& Prompt() override { return prompt_; }
  HistogramPlanFacts SettingsFacts(CRiskFile&) override {
    HistogramPlanFacts facts;
    facts.planPath = "bench.qpl";
    facts.hasTask = [this](std::string_view id) { return plan_.records.FindTaskById(id) != nullptr; };
    facts.resourceIndex = [](std::string_view) { return -1; };
    return facts;
  }
  std::string StoredSettings() override { return settings_; }
  std::filesystem::path DefaultSettingsFile() override { return {}; }
  void StoreSettings(const DistributionGraphSettings&) override {}
  void RerunWithResourceResults() override {}

 private:
  FixtureResultsPlan& plan_;
  std::string settings_;
  DefaultPrompt prompt_;
};

// What the process has read through system calls so far.
long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

void DropCachedPages(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// One results file per size, written on first use and kept for the run.
GeneratedResultsFile& ResultsFile(int tasks, int iterations) {
  static std::map<std::pair<int, int>, std::unique_ptr<GeneratedResultsFile>> files;
  auto& slot = files[{tasks, iterations}];
  if (!slot) {
    slot = std::make_unique<GeneratedResultsFile>("distribution-graph-bench");
    slot->AddTasks(tasks, true);
    FixtureResultsPlan& plan = slot->plan;
    slot->WriteRun(iterations, [&](int i) {
      plan.Task(tasks / 2).Finish = 100 + (i * 37) % 90;
      plan.dates = {1, 1, 200 + (i * 13) % 120, 0};
    });
  }
  return *slot;
}

// Settings that open the window on the middle task's finish dates.
std::string MiddleTaskSettings(FixtureResultsPlan& plan, int tasks) {
  CRiskFile file(&plan);
  file.CheckStatus();
  BenchGraphPlan graphPlan(plan, "");
  DistributionGraphSettings settings(graphPlan.SettingsFacts(file));
  settings.LoadSettings("", {});
  settings.SetSelectedTask(GeneratedTaskId(tasks / 2));
  return settings.BuildSettingsXml();
}

void BM_DistributionGraphOpen(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const int iterations = static_cast<int>(state.range(1));
  const bool cold = state.range(2) != 0;
  GeneratedResultsFile& results = ResultsFile(tasks, iterations);
  BenchGraphPlan graphPlan(results.plan, MiddleTaskSettings(results.plan, tasks));
  QtTextMeasurer measurer;
  long long bytes = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      DropCachedPages(results.plan.file);
      state.ResumeTiming();
    }
    const long long before = BytesReadSoFar();
    CHistogramDlg window(graphPlan, measurer);
    if (window.IsFailed() || !window.Initialise()) {
      state.SkipWithError("the window did not open");
      break;
    }
    bytes += BytesReadSoFar() - before;
    benchmark::DoNotOptimize(window.Plot().Channels().data());
  }
  state.counters["read_bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DistributionGraphOpen)
    ->Args({50000, 1000, 0})
    ->Args({50000, 1000, 1})
    ->Args({5000, 10000, 0})
    ->Args({5000, 10000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DistributionGraphRefreshAndPaint(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const int iterations = static_cast<int>(state.range(1));
  GeneratedResultsFile& results = ResultsFile(tasks, iterations);
  BenchGraphPlan graphPlan(results.plan, MiddleTaskSettings(results.plan, tasks));
  QtTextMeasurer measurer;
  CHistogramDlg window(graphPlan, measurer);
  if (window.IsFailed() || !window.Initialise()) {
    state.SkipWithError("the window did not open");
    return;
  }
  window.SetPlotSize(1600, 1000);
  QImage image(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    window.RefreshGraph();
    RecordingCanvas recording(measurer);
    PaintPlotSnapshot(recording, window.Plot(), {0, 0, 1600, 1000}, false);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtChartCanvas canvas(painter, measurer);
    PaintPlotSnapshot(canvas, window.Plot(), {0, 0, 1600, 1000}, false);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DistributionGraphRefreshAndPaint)->Args({50000, 1000})->Args({5000, 10000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
