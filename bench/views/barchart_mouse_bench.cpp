// The Gantt view's mouse on a plan of 50,000 tasks: one hover step (the hit
// test, the cursor and both tips) and one step of a bar drag with its tip,
// at the top and at the bottom of the plan. Neither may grow with the plan:
// rows come from the row index and the tips count working periods over the
// task's own span.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/views/gantt_bench_screen.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

constexpr int kMouseTasks = 50000;

struct MouseScreen : GanttBenchScreen {
  MouseScreen()
      : GanttBenchScreen(
            kMouseTasks,
            [](int i, CTask& task) {
              task.ID = "T" + std::to_string(i);
              task.RemainingDuration = 5 + i % 7;
              task.ConstraintType = kConstraintStartOnOrAfter;
            },
            false) {}
  // The first shown row; the chart starts a little before its bar.
  void ShowRow(int row) {
    view->ScrollRowsTo(row);
    view->Settings().m_firstVisibleTime = plan->GetTask(view->GetTaskAtRow(row))->Start - 5;
    view->RecalcLayout();
  }
  int BarY() const {
    const BarchartGeometry& g = view->Geometry();
    return g.m_headerHeight + 1 + g.m_barOffset + g.m_lineHeight / 2;
  }
  int FinishX(int row) const {
    const CTask& task = *plan->GetTask(view->GetTaskAtRow(row));
    return view->Geometry().GetBarFinishX(task.Finish + 1);
  }
};

MouseScreen& Screen() {
  static MouseScreen screen;
  return screen;
}

int RowOf(MouseScreen& screen, benchmark::State& state) {
  return state.range(0) == 0 ? 0 : screen.view->Rows().RowCount() - 30;
}

// range(0): 0 top, 1 bottom.
void BM_BarchartHoverStep(benchmark::State& state) {
  MouseScreen& screen = Screen();
  const int row = RowOf(screen, state);
  screen.ShowRow(row);
  const int x = screen.view->Geometry().GetBarStartX(screen.plan->GetTask(screen.view->GetTaskAtRow(row))->Start) + 2;
  int step = 0;
  for (auto _ : state) {
    // Alternate points so that the tips are worked out each time.
    screen.view->OnMouseMove(x + (step++ & 1), screen.BarY());
    benchmark::DoNotOptimize(screen.view->Overlay().constraintTip.has_value());
  }
  state.counters["tip"] = screen.view->Overlay().constraintTip.has_value() ? 1 : 0;
}
BENCHMARK(BM_BarchartHoverStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BarchartStretchDragStep(benchmark::State& state) {
  MouseScreen& screen = Screen();
  const int row = RowOf(screen, state);
  screen.ShowRow(row);
  const int x = screen.FinishX(row) - 2;
  screen.view->OnMouseMove(x, screen.BarY());
  screen.view->OnLButtonDown(x, screen.BarY(), false, false);
  int step = 0;
  for (auto _ : state) {
    screen.view->OnMouseMove(x + 10 + (step++ % 40), screen.BarY());
    benchmark::DoNotOptimize(screen.view->Overlay().dragTip.has_value());
  }
  state.counters["tip"] = screen.view->Overlay().dragTip.has_value() ? 1 : 0;
  screen.view->CancelMouseDrag();
}
BENCHMARK(BM_BarchartStretchDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
