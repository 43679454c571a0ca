// One page of the grid painted by the engine: onto the recording canvas (the
// painter's own cost plus keeping the display list), onto a canvas that
// draws nothing (what the painter allocates per cell), and scrolled a page
// before each paint.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/quelgrid/quel_grid_bench_page.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// Counts the cells' texts and draws nothing.
class CountingPaintBenchCanvas final : public ChartCanvas {
 public:
  using ChartCanvas::ChartCanvas;
  void Polyline(std::span<const CanvasPoint>) override {}
  void Polygon(std::span<const CanvasPoint>) override {}
  void Rectangle(const CanvasRect&) override {}
  void RoundRect(const CanvasRect&, int, int) override {}
  void Ellipse(const CanvasRect&) override {}
  void Arc(const CanvasRect&, double, double) override {}
  void Pie(const CanvasRect&, double, double) override {}
  void FillRect(const CanvasRect&, const CanvasBrush&) override { ++fills; }
  void DrawText(const CanvasRect&, std::string_view, unsigned) override { ++texts; }
  bool DrawImage(const CanvasRect&, const CanvasRect&, const CDIB&) override { return false; }
  long fills = 0;
  long texts = 0;

 protected:
  void StateChanged(unsigned) override {}
  void ClipChanged(const CanvasRect*) override {}
  void DrawLine(CanvasPoint, CanvasPoint) override {}
};

void BM_QuelGridPaintPageRecorded(benchmark::State& state) {
  bench::PageBenchGrid page;
  QuelGrid& grid = page.grid;
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  for (auto _ : state) {
    canvas.Clear();
    grid.PaintGrid(canvas);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
  state.counters["commands"] = static_cast<double>(canvas.Commands().size());
}
BENCHMARK(BM_QuelGridPaintPageRecorded)->Unit(benchmark::kMicrosecond);

void BM_QuelGridPaintPageAllocations(benchmark::State& state) {
  bench::PageBenchGrid page;
  QuelGrid& grid = page.grid;
  const FixedTextMeasurer measurer;
  CountingPaintBenchCanvas canvas(measurer);
  grid.PaintGrid(canvas);  // fonts and pens of the first paint are made once
  std::size_t bytes = 0;
  long texts = 0;
  for (auto _ : state) {
    canvas.texts = 0;
    const std::size_t before = bench::AllocatedBytes();
    grid.PaintGrid(canvas);
    bytes = bench::AllocatedBytes() - before;
    texts = canvas.texts;
  }
  state.counters["cells_with_text"] = static_cast<double>(texts);
  state.counters["bytes_per_page"] = static_cast<double>(bytes);
  state.counters["bytes_per_text_cell"] = texts > 0 ? static_cast<double>(bytes) / static_cast<double>(texts) : 0;
}
BENCHMARK(BM_QuelGridPaintPageAllocations)->Unit(benchmark::kMicrosecond);

void BM_QuelGridScrollPageRecorded(benchmark::State& state) {
  bench::PageBenchGrid page;
  QuelGrid& grid = page.grid;
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  for (auto _ : state) {
    bench::ScrollPageBenchGrid(grid);
    canvas.Clear();
    grid.PaintGrid(canvas);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
}
BENCHMARK(BM_QuelGridScrollPageRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
