// Painting a dense plot to the recording canvas: the curve is reduced to at
// most two segments per pixel column, markers and bars cost time linear in
// their count, and a layout pass does not look at the data.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/views/dense_plot.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_painter.h"

namespace quel {
namespace {

constexpr CanvasRect kBounds{0, 0, 1600, 1000};

void BM_PlotPaintRecording(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const PlotModel model = DensePlot(count, count, count / 20);
  FixedTextMeasurer measurer;
  const PlotLayout layout = LayoutPlot(model, kBounds, measurer);
  RecordingCanvas canvas(measurer);
  PlotPainter painter;
  for (auto _ : state) {
    canvas.Clear();
    painter.Paint(canvas, model, layout);
    benchmark::DoNotOptimize(canvas.Commands().data());
  }
  std::size_t curvePoints = 0;
  for (const CanvasCommand& c : canvas.Commands())
    if (c.kind == CanvasCommandKind::polyline) curvePoints = std::max(curvePoints, c.points.size());
  const auto columns = static_cast<std::size_t>(layout.data.Width());
  if (curvePoints > 2 * columns + 2) state.SkipWithError("the dense curve was not reduced per column");
  state.counters["curve_points_drawn"] = static_cast<double>(curvePoints);
  state.counters["data_columns"] = static_cast<double>(columns);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlotPaintRecording)->Arg(2500)->Arg(10000)->Arg(40000)->Complexity()->Unit(benchmark::kMillisecond);

// Layout reads axes and titles only, so its cost does not grow with the data.
void BM_PlotLayout(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const PlotModel model = DensePlot(count, count, 500);
  FixedTextMeasurer measurer;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutPlot(model, kBounds, measurer).data);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlotLayout)->Arg(1000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::o1);

}  // namespace
}  // namespace quel
