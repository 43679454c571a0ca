// Whole-grid edits on the largest filled grid: each member costs one layout,
// and inserting, deleting and moving rows moves row records rather than
// copying cells one by one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {
namespace {

// Each benchmark fills one grid outside the timed loop and then repeats a single edit on it, so an
// edit that changed the row count would make later passes run on a different size. The host counts
// layout calls, and RunEditBench reads that count before and after the edit to get its cost. The
// benchmarks supply the edit as a lambda, and the two that set a property give it a new value in
// each pass.
class LayoutCountingBenchHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override {}
  void RepaintGrid() override {}
  void LayOut() override { ++layouts; }
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override { width = height = 0; }
  bool IsDesignTime() const override { return false; }
  long layouts = 0;
};

// One row less than the table holds, so that a move's inner insertion fits.
constexpr std::int16_t kEditBenchRows = 32766;
constexpr std::int16_t kEditBenchCols = 20;

std::unique_ptr<QuelGrid> FilledEditBenchGrid(LayoutCountingBenchHost& host) {
  auto grid = std::make_unique<QuelGrid>(host);
  grid->SetRedraw(false);
  grid->SetCols(kEditBenchCols);
  grid->SetRows(kEditBenchRows);
  for (std::int16_t r = 0; r < kEditBenchRows; ++r) {
    for (std::int16_t c = 0; c < kEditBenchCols; ++c) grid->SetText(r, c, "cell");
  }
  grid->SetRedraw(true);
  return grid;
}

template <class Edit>
void RunEditBench(benchmark::State& state, Edit edit) {
  // Declared before the grid, so it is destroyed after it and the grid's host outlives the grid.
  LayoutCountingBenchHost host;
  const std::unique_ptr<QuelGrid> grid = FilledEditBenchGrid(host);
  long layouts = 0;
  for (auto _ : state) {
    const long before = host.layouts;
    edit(*grid);
    // Overwritten in each pass: the counter shows the last edit, not a sum or a mean.
    layouts = host.layouts - before;
    benchmark::DoNotOptimize(grid->Rows());
  }
  state.counters["layouts_per_edit"] = static_cast<double>(layouts);
}

void BM_QuelGridDeleteThenInsertFirstRow(benchmark::State& state) {
  RunEditBench(state, [](QuelGrid& grid) {
    // The two calls go together to keep the row count level between passes; the layout counter
    // covers both.
    grid.DeleteRows(0);
    grid.InsertRows(0);
  });
}
BENCHMARK(BM_QuelGridDeleteThenInsertFirstRow)->Unit(benchmark::kMillisecond);

void BM_QuelGridMoveFirstRowFar(benchmark::State& state) {
  RunEditBench(state, [](QuelGrid& grid) { grid.MoveRow(0, 32000); });
}
BENCHMARK(BM_QuelGridMoveFirstRowFar)->Unit(benchmark::kMillisecond);

void BM_QuelGridColumnBackColour(benchmark::State& state) {
  std::int32_t colour = 0;
  // Passes set 1, 2, 3 and so on, kept to 24 bits, so consecutive passes differ in colour.
  RunEditBench(state, [&](QuelGrid& grid) { grid.SetColBackColor(3, ++colour & 0xFFFFFF); });
}
BENCHMARK(BM_QuelGridColumnBackColour)->Unit(benchmark::kMillisecond);

void BM_QuelGridCommonTextAlign(benchmark::State& state) {
  std::int32_t flags = 0;
  // Alternates 16, 0, 16, so each pass changes the value.
  RunEditBench(state, [&](QuelGrid& grid) { grid.SetCommonTextAlign((++flags & 1) * 16); });
}
BENCHMARK(BM_QuelGridCommonTextAlign)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
