// The Gantt view's keys on a plan of 50,000 tasks with every row selected:
// the questions the menus' enable rules ask of the selection, and a run of
// 1,000 Down keys with a repaint each, near the top and near the bottom.
// The questions cost the selection's blocks, not rows by columns; a key
// costs the same at row 10 as at row 49,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/views/gantt_bench_screen.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

constexpr int kKeyTasks = 50000;
constexpr int kDownKeys = 1000;

struct KeyScreen : GanttBenchScreen {
  KeyScreen()
      : GanttBenchScreen(
            kKeyTasks,
            [](int i, CTask& task) {
              task.ID = "K" + std::to_string(i);
              task.RemainingDuration = 3 + i % 5;
            },
            false) {}
};

KeyScreen& Screen() {
  static KeyScreen screen;
  return screen;
}

// Every row's first four cells, as Shift+Ctrl+End from the top would.
void BM_BarchartSelectionQueries(benchmark::State& state) {
  KeyScreen& screen = Screen();
  CCellSelection& selection = screen.view->Selection();
  selection.Select(0, 0);
  selection.ExtendTo(3, kKeyTasks - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(selection.HasMultipleRows(true));
    benchmark::DoNotOptimize(selection.HasMultipleRows(false));
    benchmark::DoNotOptimize(selection.IsUniformColumns());
  }
  state.counters["uniform"] = selection.IsUniformColumns() ? 1 : 0;
}
BENCHMARK(BM_BarchartSelectionQueries)->Unit(benchmark::kMicrosecond);

// range(0): the row the run starts from.
void BM_BarchartDownKeys(benchmark::State& state) {
  KeyScreen& screen = Screen();
  const int start = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    screen.view->MoveToCell(0, 0, 0, start, false, CellMove::New);
    state.ResumeTiming();
    for (int key = 0; key < kDownKeys; ++key) {
      screen.view->OnKeyDown(BarchartKey::Down, false, false);
      screen.view->OnKeyUp(BarchartKey::Down);
      RecordingCanvas canvas(screen.measurer);
      screen.view->Draw(canvas, true);
    }
  }
  state.counters["row"] = screen.view->CurrentRow();
}
BENCHMARK(BM_BarchartDownKeys)->Arg(10)->Arg(48000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quel
