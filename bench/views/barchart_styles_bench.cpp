// Individual Task Styles and text boxes on large plans. OK of the styles
// dialog over 10,000 selected tasks must stay linear in the selection and
// make one undo record; the text-box hit test a mouse move runs must not
// grow with the plan (anchors find their task through the cached index and
// its row through the row index).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/views/gantt_bench_screen.h"
#include "document/editing/undo/undo_list.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/individual_styles_command.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

void FillStyledTask(int i, CTask& task) {
  task.ID = "T" + std::to_string(i);
  task.RemainingDuration = 3 + i % 5;
}

// range(0): the number of tasks, all selected.
void BM_IndividualStylesOk(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  GanttBenchScreen screen(count, FillStyledTask, false);
  std::vector<int> tasks(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) tasks[static_cast<std::size_t>(i)] = i;
  IndividualStyleFields fields = LoadIndividualStyles(*screen.view, tasks);
  fields.textColour = 0x0000FF;
  fields.fontAttributes[0] = 1;
  IndividualStyleFields::ChangeMasks masks;
  ShapeStyle bar = fields.barStyle;
  bar.Value(ShapeStyle::kColor1) = 0x00FF00;
  masks.bar = ShapeStyleMerge(bar);
  masks.bar.SetSame(ShapeStyle::kColor1, false);
  int records = 0;
  for (auto _ : state) {
    const int before = screen.plan->GetUndoHistory().GetUndoCount();
    TakeIndividualStyles(*screen.view, tasks, fields, masks);
    records = screen.plan->GetUndoHistory().GetUndoCount() - before;
    state.PauseTiming();
    screen.plan->OnUndo();
    state.ResumeTiming();
  }
  state.counters["undo records"] = records;
  state.SetComplexityN(count);
}
BENCHMARK(BM_IndividualStylesOk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

constexpr int kBoxes = 20;

struct TextBoxScreen : GanttBenchScreen {
  explicit TextBoxScreen(int tasks) : GanttBenchScreen(tasks, FillStyledTask, false) {
    // Boxes anchored to tasks spread over the plan, one on the first row.
    for (int i = 0; i < kBoxes; ++i) {
      CFreeTextItem box;
      box.extentRight = 100;
      box.extentBottom = 50;
      const int task = i == 0 ? 0 : tasks - 1 - i * (tasks / kBoxes - 1);
      box.vertFromPage = 0;
      box.vertTaskId = plan->GetTask(task)->ID;
      box.horizFromPage = 0;
      box.horizTaskId = box.vertTaskId;
      view->Settings().m_freeTextItems.push_back(box);
    }
    view->Settings().m_firstVisibleTime = plan->GetTask(0)->Start - 2;
    view->RecalcLayout();
  }
};

// range(0): the plan's tasks. A move over the chart beside the first box.
void BM_TextBoxHitTestPerMove(benchmark::State& state) {
  static TextBoxScreen small(5000);
  static TextBoxScreen large(50000);
  TextBoxScreen& screen = state.range(0) == 5000 ? small : large;
  const BarchartGeometry& g = screen.view->Geometry();
  const int y = g.m_headerHeight + g.m_rowHeight / 2;
  const int x = screen.view->Settings().m_leftSplitterX + 40;
  int step = 0;
  for (auto _ : state) {
    screen.view->OnMouseMove(x + (step++ & 1), y);
    benchmark::DoNotOptimize(screen.view->HitTestTextBox(x, y));
  }
}
BENCHMARK(BM_TextBoxHitTestPerMove)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
