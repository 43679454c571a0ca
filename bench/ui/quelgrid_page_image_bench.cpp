// One page of the grid painted through the Qt canvas into a 1280 x 800
// image, still and scrolled a page before each paint; the fonts are made
// once per face, size and style.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/quelgrid/quel_grid_bench_page.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {
namespace {

void PaintGridPageImage(benchmark::State& state, bool scroll) {
  bench::PageBenchGrid page;
  QuelGrid& grid = page.grid;
  QImage image(1280, 800, QImage::Format_RGB32);
  const QtTextMeasurer fonts;
  QtImageCache images;
  QtTextPixels textPixels;
  for (auto _ : state) {
    if (scroll) bench::ScrollPageBenchGrid(grid);
    QPainter painter(&image);
    QtChartCanvas canvas(painter, fonts);
    canvas.UseImageCache(images);
    canvas.UseTextPixels(textPixels);
    canvas.DrawAlone();
    grid.PaintGrid(canvas);
  }
}

void BM_QuelGridPageImage(benchmark::State& state) { PaintGridPageImage(state, false); }
BENCHMARK(BM_QuelGridPageImage)->Unit(benchmark::kMillisecond);

void BM_QuelGridScrolledPageImage(benchmark::State& state) { PaintGridPageImage(state, true); }
BENCHMARK(BM_QuelGridScrolledPageImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
