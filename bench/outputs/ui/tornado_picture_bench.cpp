// The tornado graph with its statistics as the picture that prints and is
// copied, on a window of 50,000 tasks of a plan built from the risk register
// (every task kind shown): written to an SVG file, and printed to a PDF file
// on an A4 landscape page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/outputs/bench_tornado_plan.h"
#include "document/print/page_setup.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_print.h"
#include "outputs/tornado/tornado_window.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {
namespace {

constexpr int kPictureTasks = 50000;

// The window on the generated results, opened once for the benchmarks.
struct TornadoPictureWindow {
  TornadoPictureWindow() : file("tornado-picture-bench") {
    file.AddTasks(kPictureTasks, false);
    written = file.WriteRun(2, [](int) {});
    plan = std::make_unique<BenchTornadoPlan>(file, kPictureTasks);
    plan->settings = EveryKindSettings(0);
    window = std::make_unique<CTornadoDlgV8>(*plan, measurer);
    window->Initialise();
  }
  GeneratedResultsFile file;
  bool written = false;
  QtTextMeasurer measurer;
  std::unique_ptr<BenchTornadoPlan> plan;
  std::unique_ptr<CTornadoDlgV8> window;
};

TornadoPictureWindow& PictureWindow() {
  static TornadoPictureWindow window;
  return window;
}

// The body of an A4 landscape page by the window's page setup.
CanvasRect PictureBody(CTornadoDlgV8& window) { return GraphPictureBodyOf(window.PageSetup(), 2970, 2100); }

void BM_TornadoPictureToSvg50k(benchmark::State& state) {
  TornadoPictureWindow& picture = PictureWindow();
  if (!picture.written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  const CanvasRect body = PictureBody(*picture.window);
  const std::filesystem::path path = picture.file.folder.path() / "tornado.svg";
  std::string error;
  for (auto _ : state) {
    const bool saved = ExportChartSvg(path, body.Width(), body.Height(), "Tornado", [&](ChartCanvas& canvas) {
      picture.window->RenderGraphAndStatistics(canvas, body, true);
    }, error);
    if (!saved) state.SkipWithError(error.c_str());
  }
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
}
BENCHMARK(BM_TornadoPictureToSvg50k)->Unit(benchmark::kMillisecond);

void BM_TornadoPictureToPdf50k(benchmark::State& state) {
  TornadoPictureWindow& picture = PictureWindow();
  if (!picture.written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  const std::filesystem::path path = picture.file.folder.path() / "tornado.pdf";
  CTornadoDlgV8& window = *picture.window;
  std::string error;
  for (auto _ : state) {
    auto printer = MakePdfPrinter(path, 600, true);
    const bool printed = PrintGraphPicture(
        *printer, "Tornado",
        [&window](ChartCanvas& canvas, const CanvasRect& body) { window.RenderGraphAndStatistics(canvas, body, true); },
        error, &window.PageSetup());
    if (!printed) state.SkipWithError(error.c_str());
  }
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
}
BENCHMARK(BM_TornadoPictureToPdf50k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
