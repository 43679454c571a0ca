// Painting cost on a 1920 x 1080 image through the Qt canvas: 10,000
// bordered bars and 10,000 texts. Pens, brushes, fonts and pattern textures
// are made once; text is measured through the font cache.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "platform/allocator_tuning.h"
#include "platform/drawing/shape_fill.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

void PaintBarsAndTexts(ChartCanvas& canvas, const std::vector<std::string>& labels, int kind) {
  const ShapeStyle style = MakeFillStyle(0x0080FF, 0xFFFFFF, 0, 0xFFFFFF, 0, 1, kind);
  LOGFONT font;
  font.lfHeight = -12;
  font.lfFaceName = "Arial";
  canvas.SetFont(font);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int y = static_cast<int>(i * 9 % 1070);
    const int x = static_cast<int>(i * 37 % 1700);
    FillShapeRect(canvas, style, {x, y, x + 200, y + 8});
    canvas.DrawText({x, y, x + 200, y + 9}, labels[i], kTextLeft | kTextSingleLine | kTextEndEllipsis);
  }
}

void BM_QtImageBarsAndTexts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) labels.push_back("Task " + std::to_string(i));
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtChartCanvas canvas(painter);
    PaintBarsAndTexts(canvas, labels, kind);
    // A gradient is laid over each bar; every other brush is made once.
    const int allowed = kind >= 2 && kind <= 5 ? count + 8 : 8;
    if (canvas.BrushesMade() > allowed) state.SkipWithError("brushes were made again");
  }
  state.SetComplexityN(count);
}
// Kind 1 solid bars, 2 gradient bars, 12 hatched bars.
BENCHMARK(BM_QtImageBarsAndTexts)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({10000, 12})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

int main(int argc, char** argv) {
  quel::TuneAllocatorForThreads();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  // Widgets as well: the progress window benchmark opens one.
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
