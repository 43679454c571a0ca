// The Gantt painter on one 1920 x 1080 screen of generated plans of 5,000
// and 50,000 tasks: a whole repaint to the recording canvas at the top,
// middle and bottom of the plan, and 1,000 repaints scrolled one row each.
// The cost must not grow with the plan: only visible rows are visited.
// Links on, curved and with off-page links, and task and curtain downtime
// at three zoom levels, and custom bars with text boxes repaint the middle
// of the plan.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "views/barchart/painting/barchart_free_texts.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"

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

// One whole repaint to a recording canvas per timed iteration.
void RepaintWhileTimed(benchmark::State& state, PaintScreen& screen, const TestPaintPlan& plan) {
  RecordingCanvas canvas(screen.measurer);
  for (auto _ : state) {
    canvas.Clear();
    screen.Paint(canvas, plan);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
}

// range(0) tasks; range(1) 0 top, 1 middle, 2 bottom.
void BM_BarchartRepaint(benchmark::State& state) {
  const TestPaintPlan& plan = GeneratedPlan(static_cast<int>(state.range(0)));
  PaintScreen screen;
  const int rows = plan.RowCount();
  screen.geometry.m_firstVisibleRow = state.range(1) == 0 ? 0 : state.range(1) == 1 ? rows / 2 : rows - 20;
  RepaintWhileTimed(state, screen, plan);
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

// The same plans with about two links a task.
const TestPaintPlan& LinkedPlan(int tasks) {
  static TestPaintPlan small;
  static TestPaintPlan large;
  TestPaintPlan& plan = tasks <= 5000 ? small : large;
  if (plan.tasks.empty()) {
    GeneratePaintPlan(plan, tasks);
    AddGeneratedLinks(plan);
  }
  return plan;
}

// range(0) tasks; range(1) 0 links off, 1 on, 2 curved; range(2) off-page
// links shown. The screen is in the middle of the plan.
void BM_BarchartLinksRepaint(benchmark::State& state) {
  const TestPaintPlan& plan = LinkedPlan(static_cast<int>(state.range(0)));
  PaintScreen screen;
  screen.settings.m_showLinks = state.range(1) != 0 ? 1 : 0;
  screen.settings.m_curvedLinks = state.range(1) == 2 ? 1 : 0;
  screen.settings.m_showOffPageLinks = state.range(2) != 0 ? 1 : 0;
  screen.geometry.m_firstVisibleRow = plan.RowCount() / 2;
  RepaintWhileTimed(state, screen, plan);
}
BENCHMARK(BM_BarchartLinksRepaint)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Task and curtain downtime with 24 periods a day over ten years;
// range(0) tasks, range(1) the zoom level.
void BM_BarchartDowntimeRepaint(benchmark::State& state) {
  static TestPaintPlan small;
  static TestPaintPlan large;
  TestPaintPlan& plan = state.range(0) <= 5000 ? small : large;
  if (plan.tasks.empty()) {
    GeneratePaintPlan(plan, static_cast<int>(state.range(0)));
    AddGeneratedCalendars(plan, 24, 3650);
  }
  PaintScreen screen;
  screen.settings.m_downtimeMode = u'f';
  screen.settings.m_curtainMode = 1;
  screen.settings.m_curtainCalendarIndex = 1;
  screen.settings.m_zoomLevel = static_cast<int>(state.range(1));
  screen.geometry.UpdateTimeScale(screen.settings, 24);
  screen.geometry.m_firstVisibleRow = plan.RowCount() / 2;
  RepaintWhileTimed(state, screen, plan);
}
BENCHMARK(BM_BarchartDowntimeRepaint)->ArgsProduct({{5000, 50000}, {2, 3, 4}})->Unit(benchmark::kMicrosecond);

// The plan's tasks as text box anchors read them.
class PlanTasks final : public FreeTextTasks {
 public:
  explicit PlanTasks(const TestPaintPlan& plan) : plan_(plan) {}
  int TaskCount() const override { return plan_.TaskCount(); }
  const CTask& Task(int index) const override { return plan_.Task(index); }
  bool FindTaskIndexById(std::string_view, int&) const override { return false; }

 private:
  const TestPaintPlan& plan_;
};

// Three custom bars (one for summaries only, one in front with two texts)
// and ten text boxes on the page; range(0) tasks. The boxes' anchors are
// resolved on every repaint, as the view does.
void BM_BarchartCustomBarsAndTextBoxes(benchmark::State& state) {
  const TestPaintPlan& plan = GeneratedPlan(static_cast<int>(state.range(0)));
  PaintScreen screen;
  CCustomBars summaries;
  summaries.taskKind = 3;
  CCustomBars front;
  front.inFront = 1;
  front.row = 0;
  front.leftText = task_field::kStart;
  front.rightText = task_field::kFinish;
  screen.settings.m_customBars = {CCustomBars{}, summaries, front};
  for (int i = 0; i < 10; ++i) {
    CFreeTextItem& box = screen.settings.m_freeTextItems.emplace_back();
    box.timePos = 5 * 4 * i;
    box.rowPos = 5 * (plan.RowCount() / 2 + 3 * i);
    box.extentRight = 120;
    box.extentBottom = 40;
    box.text = "A note\non two lines";
  }
  screen.geometry.m_firstVisibleRow = plan.RowCount() / 2;
  BarchartRows rows;
  std::vector<int> visible(static_cast<std::size_t>(plan.RowCount()));
  for (std::size_t i = 0; i < visible.size(); ++i) visible[i] = static_cast<int>(i);
  rows.Rebuild(visible, plan.TaskCount());
  const PlanTasks tasks(plan);
  BarchartFreeTexts texts;
  RecordingCanvas canvas(screen.measurer);
  for (auto _ : state) {
    canvas.Clear();
    texts.Resolve(screen.settings.m_freeTextItems, tasks, rows);
    BarchartPainter painter(screen.settings, screen.geometry, plan, screen.used, false);
    painter.SetFreeTexts(&texts);
    DrawBarchart(screen.geometry, screen.settings, screen.state, canvas, painter);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
}
BENCHMARK(BM_BarchartCustomBarsAndTextBoxes)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
