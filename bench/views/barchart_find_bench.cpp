// Find in Columns over a Gantt view of 50,000 tasks with 12 sheet columns:
// one whole search (every visible cell's text read once and searched), with
// and without the whole-word rule. Reported per search.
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
#include "views/barchart/find/barchart_find.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

constexpr int kFindTasks = 50000;
constexpr int kFindColumns = 12;

// Twelve columns: the default seven, the left sheet's again and a second
// Description.
void ShowTwelveColumns(CViewBarchart& view) {
  BarchartSettings& settings = view.Settings();
  const auto defaults = settings.m_columns;
  const int shown = settings.ColumnCount();
  for (int column = shown; column < kFindColumns; ++column)
    settings.m_columns[static_cast<std::size_t>(column)] = defaults[static_cast<std::size_t>(column % shown)];
  settings.m_leftColumnCount = kFindColumns - settings.m_rightColumnCount;
}

struct FindScreen : GanttBenchScreen {
  FindScreen()
      : GanttBenchScreen(
            kFindTasks,
            [](int i, CTask& task) {
              const char* words[] = {"Pour slab", "Form walls", "Planner review", "pour columns, level 2",
                                     "Strip forms"};
              task.ID = "F" + std::to_string(i);
              task.Description = words[i % 5];
              task.RemainingDuration = 3 + i % 5;
            },
            true, ShowTwelveColumns) {}
};

FindScreen& Screen() {
  static FindScreen screen;
  return screen;
}

// range(0): 1 for whole words only.
void BM_BarchartFindInColumns(benchmark::State& state) {
  FindScreen& screen = Screen();
  FindHistory history;
  BarchartFind find(history);
  find.SetView(screen.view.get());
  find.Search().SetSearchText("pour");
  for (auto _ : state) {
    find.Search().SetOptions({false, state.range(0) != 0, false});
    find.FindNext();
  }
  state.counters["matches"] = find.Search().MatchCount();
  state.counters["cells"] = static_cast<double>(screen.view->Rows().RowCount()) * kFindColumns;
}
BENCHMARK(BM_BarchartFindInColumns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
