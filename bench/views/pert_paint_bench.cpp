// Painting a full-HD screen of a generated PERT network of 50,000 tasks and
// 100,000 links at its top, middle and bottom, and one scroll step. Every
// pass routes every link that can cross the screen through the lane grids;
// the grids and label buffers are kept between passes, so a pass after the
// first allocates nothing (reported as bytes_per_paint).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/allocation_counter.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_settings.h"

namespace quel {
namespace {

constexpr int kTasks = 50000;
constexpr int kRows = 200;
constexpr int kColumns = kTasks / kRows;

// A canvas that only counts what it is asked to draw.
class CountingCanvas final : public ChartCanvas {
 public:
  using ChartCanvas::ChartCanvas;
  void Polyline(std::span<const CanvasPoint> /*points*/) override { ++calls; }
  void Polygon(std::span<const CanvasPoint> /*points*/) override { ++calls; }
  void Rectangle(const CanvasRect& /*rect*/) override { ++calls; }
  void RoundRect(const CanvasRect& /*rect*/, int /*width*/, int /*height*/) override { ++calls; }
  void Ellipse(const CanvasRect& /*rect*/) override { ++calls; }
  void Arc(const CanvasRect& /*rect*/, double /*start*/, double /*sweep*/) override { ++calls; }
  void Pie(const CanvasRect& /*rect*/, double /*start*/, double /*sweep*/) override { ++calls; }
  void FillRect(const CanvasRect& /*rect*/, const CanvasBrush& /*brush*/) override { ++calls; }
  void DrawText(const CanvasRect& /*rect*/, std::string_view /*text*/, unsigned /*format*/) override { ++calls; }
  bool DrawImage(const CanvasRect& /*destination*/, const CanvasRect& /*source*/, const CDIB& /*image*/) override {
    return false;
  }
  long long calls = 0;

 protected:
  void StateChanged(unsigned /*changes*/) override {}
  void ClipChanged(const CanvasRect* /*pushed*/) override {}
  void DrawLine(CanvasPoint /*from*/, CanvasPoint /*to*/) override { ++calls; }
};

// Tasks in columns of 200 rows, each with two successors one to three
// columns on and a few rows away; one link in ten starts to start with a
// lag, one in ten finish to finish.
struct GeneratedNetwork {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> document = std::make_unique<CBrenmoDoc>(context);
  PertLayout layout;
  PertSettings settings;
  PertPaintBuffers buffers;

  GeneratedNetwork() {
    document->OnNewDocument();
    CTask task = document->GetRecords().GetDefaultTask();
    for (int t = 0; t < kTasks; ++t) {
      task.ID = "T" + std::to_string(t);
      task.Description = "Generated task number " + std::to_string(t);
      task.Critical = t % 3;
      document->AppendTask(task, false);
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(1, 3);
    std::uniform_int_distribution<int> drift(-3, 3);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int t = 0; t + 3 * kRows < kTasks; ++t) {
      for (int l = 0; l < 2; ++l) {
        const int row = std::clamp(t % kRows + drift(random), 0, kRows - 1);
        const int to = (t / kRows + step(random)) * kRows + row;
        const int k = kind(random);
        const int linkKind = k == 0 ? kLinkStartToStart : k == 1 ? kLinkFinishToFinish : kLinkFinishToStart;
        const int lag = k == 0 ? 2 : 0;
        document->AddImportedLinkHalf(t, to, lag, linkKind, true, 0.0);
        document->AddImportedLinkHalf(to, t, lag, linkKind, false, 0.0);
      }
    }
    document->FinishImportedLinks(false);
    layout.Reset(kColumns, kRows, kTasks);
    for (int t = 0; t < kTasks; ++t) layout.Place(t, t / kRows, t % kRows);
    layout.listTaskCount = kTasks;
    layout.longestIdLength = 6;
  }
};

GeneratedNetwork& Network() {
  static GeneratedNetwork network;
  return network;
}

PertPaintSetup ScreenSetup(int horizontalPosition, int verticalPosition) {
  PertPaintSetup setup;
  setup.areaWidth = 1920;
  setup.areaHeight = 1080;
  setup.clipHeight = 1080;
  setup.charWidth = 7;
  setup.lineHeight = 16;
  setup.horizontalPosition = horizontalPosition;
  setup.verticalPosition = verticalPosition;
  setup.boxFonts = MakePertBoxFonts("Arial", -11);
  setup.currentTask = kRows * (kColumns / 2) + kRows / 2;
  return setup;
}

void PaintScreens(benchmark::State& state, int firstPosition, int secondPosition, int verticalFirst,
                  int verticalSecond) {
  GeneratedNetwork& network = Network();
  FixedTextMeasurer measurer(7, 14);
  CountingCanvas canvas(measurer);
  const PertPaintSetup first = ScreenSetup(firstPosition, verticalFirst);
  const PertPaintSetup second = ScreenSetup(secondPosition, verticalSecond);
  const auto paint = [&](const PertPaintSetup& setup) {
    PERTPainter painter(canvas, *network.document, network.layout, network.settings, setup, network.buffers);
    return painter.Paint();
  };
  paint(first);  // sizes the grids and buffers
  paint(second);
  const std::size_t before = bench::AllocatedBytes();
  long long passes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(paint(first));
    ++passes;
    if (secondPosition != firstPosition || verticalSecond != verticalFirst) {
      benchmark::DoNotOptimize(paint(second));
      ++passes;
    }
  }
  state.counters["bytes_per_paint"] =
      static_cast<double>(bench::AllocatedBytes() - before) / static_cast<double>(passes > 0 ? passes : 1);
  state.counters["calls_per_paint"] = static_cast<double>(canvas.calls) / static_cast<double>(passes + 2);
}

void BM_PertPaintTop(benchmark::State& state) { PaintScreens(state, 0, 0, 0, 0); }
void BM_PertPaintMiddle(benchmark::State& state) { PaintScreens(state, kColumns, kColumns, kRows, kRows); }
void BM_PertPaintBottom(benchmark::State& state) {
  PaintScreens(state, 2 * kColumns - 12, 2 * kColumns - 12, 2 * kRows - 24, 2 * kRows - 24);
}
// One line down from the middle: the scroll repaint (two passes a round).
void BM_PertPaintScrollStep(benchmark::State& state) { PaintScreens(state, kColumns, kColumns, kRows, kRows + 1); }

BENCHMARK(BM_PertPaintTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PertPaintMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PertPaintBottom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PertPaintScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
