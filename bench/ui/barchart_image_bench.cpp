// The Gantt painter through the Qt canvas: one 1920 x 1080 repaint of
// generated plans of 5,000 and 50,000 tasks at the top, middle and bottom.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/drawing/text_measurer.h"
#include "platform/ui/qt_chart_canvas.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"

namespace quel {
namespace {

void BM_BarchartImageRepaint(benchmark::State& state) {
  // Static plans outlive a single run, so each size is generated once, on first use, and shared by
  // its three scroll positions. Any size up to 5,000 uses the first plan, and a filled plan is not
  // generated again for another count.
  static TestPaintPlan small;
  static TestPaintPlan large;
  const int tasks = static_cast<int>(state.range(0));
  TestPaintPlan& plan = tasks <= 5000 ? small : large;
  if (plan.tasks.empty()) GeneratePaintPlan(plan, tasks);
  BarchartSettings settings;
  settings.m_showTotals = 1;
  settings.m_showBaseline = 1;
  settings.m_percentCompleteDisplay = 1;
  settings.m_rightSplitterX = 1500;
  FixedTextMeasurer measurer(7, 14);
  BarchartGeometry geometry;
  LayOutPaintScreen(geometry, settings, measurer, 1920, 1080);
  // The second argument picks top, middle or bottom. With 5,000 tasks the first visible row is 0,
  // 2500 or 4980, the last leaving 20 rows to paint.
  geometry.m_firstVisibleRow = state.range(1) == 0 ? 0 : state.range(1) == 1 ? tasks / 2 : tasks - 20;
  BarchartDrawState drawState;
  drawState.initialised = true;
  drawState.planLoaded = true;
  drawState.planLast = 60;
  BarchartUsedStyles used;
  // Sized from the geometry, so the layout call must come first.
  QImage image(geometry.m_chartWidth, geometry.m_fullHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    // Ends with each iteration, since an image takes only one active painter at a time.
    QPainter painter(&image);
    QtChartCanvas canvas(painter, measurer);
    BarchartPainter barchart(settings, geometry, plan, used, false);
    DrawBarchart(geometry, settings, drawState, canvas, barchart);
  }
}
BENCHMARK(BM_BarchartImageRepaint)->ArgsProduct({{5000, 50000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
