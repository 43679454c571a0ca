// A page of the million-record virtual grid painted through the Qt canvas
// into a 1280 x 800 image after each page scrolled: the cost of painting a
// page the user pages to.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/quelgrid/quel_grid_virtual_page.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {
namespace {

void BM_QuelGridVirtualPageScrolledAndPainted(benchmark::State& state) {
  bench::VirtualBenchGrid page;
  QuelGrid& grid = page.grid;
  QImage image(1280, 800, QImage::Format_RGB32);
  const QtTextMeasurer fonts;
  QtImageCache images;
  QtTextPixels textPixels;
  for (auto _ : state) {
    const std::int32_t before = grid.VirtualOffset() + grid.FirstRow();
    grid.VBarAction(GridBarAction::PageForward);
    if (grid.VirtualOffset() + grid.FirstRow() == before) grid.SetCurrentRow(0);
    QPainter painter(&image);
    QtChartCanvas canvas(painter, fonts);
    canvas.UseImageCache(images);
    canvas.UseTextPixels(textPixels);
    canvas.DrawAlone();
    grid.PaintGrid(canvas);
  }
  state.counters["cell_records"] = static_cast<double>(grid.CellRecordCount());
}
BENCHMARK(BM_QuelGridVirtualPageScrolledAndPainted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
