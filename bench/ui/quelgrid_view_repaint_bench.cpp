// The grid view repainting the benchmarks' page on screen (the window
// surface of the platform the benchmarks run on), as after a change: the
// grid painted, its bars and the page put on the window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/quelgrid/quel_grid_bench_page.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"

namespace quel {
namespace {

void BM_QuelGridViewRepaint(benchmark::State& state) {
  QuelGridWidget view;
  view.resize(1280, 800);
  bench::FillPageBenchGrid(view.Grid());
  view.show();
  // Shown once the window is mapped.
  for (int i = 0; i < 10 && !view.testAttribute(Qt::WA_Mapped); ++i) QApplication::processEvents();
  if (!view.testAttribute(Qt::WA_Mapped)) {
    state.SkipWithError("the view's window was never shown");
    return;
  }
  view.repaint();
  for (auto _ : state) view.repaint();
}
BENCHMARK(BM_QuelGridViewRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
