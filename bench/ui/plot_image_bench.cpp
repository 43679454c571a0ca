// Painting a dense plot (10,000-point curve, 10,000 two-colour markers,
// 500 bars) on a 1600 x 1000 image through the Qt canvas. Bars of fill
// style 6 show what Qt's pattern fill costs on tall narrow bars.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/views/dense_plot.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_painter.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {
namespace {

void BM_PlotPaintImage(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const PlotModel model = DensePlot(count, count, 500, static_cast<int>(state.range(1)));
  QImage image(1600, 1000, QImage::Format_RGB32);
  QtTextMeasurer measurer;
  const PlotLayout layout = LayoutPlot(model, {0, 0, image.width(), image.height()}, measurer);
  PlotPainter painter;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter qtPainter(&image);
    QtChartCanvas canvas(qtPainter, measurer);
    painter.Paint(canvas, model, layout);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlotPaintImage)->Args({2500, 0})->Args({10000, 0})->Args({10000, 6})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
