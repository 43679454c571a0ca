// Painting the scatter plot of 10,000 iterations, each point a marker in its
// quadrant's colour, into a 1600 x 1000 image through the Qt canvas.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>


#include "platform/plot/plot_model.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

// The points come from a fixed start value, so every run paints the same picture.
PlotModel ScatterPaintModel(int points) {
  PlotModel model;
  model.Look().legendShown = true;
  model.AddXAxis("x");
  model.AddYAxis("y");
  PlotChannel& channel = model.Channels()[model.AddChannel("Points", PlotChannelKind::markers, "x", "y")];
  channel.markersShown = true;
  channel.markerSize = 2;
  unsigned state = 99;
  for (int i = 0; i < points; ++i) {
    state = state * 1103515245u + 12345u;
    const double x = static_cast<double>((state >> 8) % 1000);
    const double y = static_cast<double>((state >> 4) % 997);
    // Green where both values are below 500, red where neither is, and 0 where just one is: x =
    // 200, y = 700 gives 0.
    const ColourRef colour = x < 500 && y < 500 ? MakeRgb(0, 128, 0) : (x < 500 || y < 500 ? 0 : MakeRgb(255, 0, 0));
    channel.AddPoint(x, y, colour, colour);
  }
  // The axes are fitted after the points are added, since the fit depends on the channel's data.
  model.FitAxisToData("x");
  model.FitAxisToData("y");
  return model;
}

void BM_ScatterPaint10kMarkers(benchmark::State& state) {
  PlotModel model = ScatterPaintModel(10000);
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Wipes the picture of the pass before. The painter below lives for a single pass, so it has
    // finished with the image by the time this runs again.
    image.fill(Qt::white);
    QPainter painter(&image);
    QtChartCanvas canvas(painter);
    PaintPlotSnapshot(canvas, model, CanvasRect{0, 0, 1600, 1000}, false);
    // constBits reads the pixels without detaching the image, so no copy of it enters the timing.
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ScatterPaint10kMarkers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
