// The Gantt painter on one 1920 x 1080 screen of generated plans of 5,000
// and 50,000 tasks: a whole repaint to the recording canvas at the top,
// middle and bottom of the plan, and 1,000 repaints scrolled one row each.
// The cost must not grow with the plan: only visible rows are visited.
#include <benchmark/benchmark.h>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "views/barchart/barchart_painter.h"

namespace quel {
namespace {

const TestPaintPlan& GeneratedPlan(int tasks) {
  static TestPaintPlan small;
  static TestPaintPlan large;
  TestPaintPlan& plan = tasks <= 5000 ? small : large;
  if (plan.tasks.empty()) GeneratePaintPlan(plan, tasks);
  return plan;
}

struct PaintScreen {
  BarchartSettings settings;
  BarchartGeometry geometry;
  FixedTextMeasurer measurer{7, 14};
  BarchartUsedStyles used;
  BarchartDrawState state;

  PaintScreen() {
    settings.m_showTotals = 1;
    settings.m_showBaseline = 1;
    settings.m_percentCompleteDisplay = 1;
    settings.m_timescaleOption1 = 4;
    settings.m_rightSplitterX = 1500;
    LayOutPaintScreen(geometry, settings, measurer, 1920, 1080);
    state.initialised = true;
    state.planLoaded = true;
    state.planLast = 60;
  }
  void Paint(ChartCanvas& canvas, const TestPaintPlan& plan) {
    BarchartPainter painter(settings, geometry, plan, used, false);
    DrawBarchart(geometry, settings, state, canvas, painter);
  }
};

// range(0) tasks; range(1) 0 top, 1 middle, 2 bottom.
void BM_BarchartRepaint(benchmark::State& state) {
  const TestPaintPlan& plan = GeneratedPlan(static_cast<int>(state.range(0)));
  PaintScreen screen;
  const int rows = plan.RowCount();
  screen.geometry.m_firstVisibleRow = state.range(1) == 0 ? 0 : state.range(1) == 1 ? rows / 2 : rows - 20;
  RecordingCanvas canvas(screen.measurer);
  for (auto _ : state) {
    canvas.Clear();
    screen.Paint(canvas, plan);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
}
BENCHMARK(BM_BarchartRepaint)->ArgsProduct({{5000, 50000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_BarchartScrollRepaints(benchmark::State& state) {
  const TestPaintPlan& plan = GeneratedPlan(static_cast<int>(state.range(0)));
  PaintScreen screen;
  RecordingCanvas canvas(screen.measurer);
  for (auto _ : state) {
    for (int step = 0; step < 1000; ++step) {
      screen.geometry.m_firstVisibleRow = step;
      canvas.Clear();
      screen.Paint(canvas, plan);
    }
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BarchartScrollRepaints)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
