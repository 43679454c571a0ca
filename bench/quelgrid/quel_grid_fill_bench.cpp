// Filling the largest grid with painting off, then single cell lets with
// painting on: time per cell and the heap bytes a filled cell costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/allocation_counter.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {
namespace {

// Every pass builds a new host and grid, so their construction and destruction are timed along
// with the work. The byte reading starts once the grid is constructed, which leaves out what its
// constructor allocates. One benchmark sizes, fills and then rewrites cells, while the other just
// sizes the grid, which gives the cost of cells without text. Bytes and layouts are those of the
// last pass.
class CountingBenchGridHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override { ++repaints; }
  void RepaintGrid() override {}
  void LayOut() override { ++layouts; }
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override { width = height = 0; }
  bool IsDesignTime() const override { return false; }
  long repaints = 0;
  long layouts = 0;
};

void BM_QuelGridFillThenLetTexts(benchmark::State& state) {
  const auto rows = static_cast<std::int16_t>(state.range(0));
  constexpr std::int16_t kBenchCols = 20;
  std::size_t bytes = 0;
  long layoutsPerLet = 0;
  for (auto _ : state) {
    CountingBenchGridHost host;
    QuelGrid grid(host);
    const std::size_t before = bench::AllocatedBytes();
    grid.SetRedraw(false);
    grid.SetCols(kBenchCols);
    grid.SetRows(rows);
    // With 32767 rows, r ends at the largest std::int16_t and the test stops the loop before
    // another increment could overflow.
    for (std::int16_t r = 0; r < rows; ++r) {
      for (std::int16_t c = 0; c < kBenchCols; ++c) grid.SetText(r, c, "cell");
    }
    grid.SetRedraw(true);
    // Read after painting is back on, so a layout caused by SetRedraw(true) is not charged to the
    // lets.
    const long layoutsBefore = host.layouts;
    for (int i = 0; i < 1000; ++i) {
      // Walks a diagonal: i = 25 writes row 25, column 5. The smallest grid has 1024 rows, so the
      // 1000 lets all fall on different rows.
      grid.SetText(static_cast<std::int16_t>(i % rows), static_cast<std::int16_t>(i % kBenchCols), "again");
    }
    layoutsPerLet = host.layouts - layoutsBefore;
    // Taken after the lets, so their allocations count too.
    bytes = bench::AllocatedBytes() - before;
    benchmark::DoNotOptimize(grid.CellRecordCount());
  }
  const double cells = static_cast<double>(rows) * kBenchCols;
  // Items are the filled cells, 20480 a pass for 1024 rows; the lets add time but no items.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * static_cast<std::int64_t>(cells)));
  state.counters["bytes_per_cell"] = static_cast<double>(bytes) / cells;
  state.counters["layouts_in_1000_lets"] = static_cast<double>(layoutsPerLet);
}
BENCHMARK(BM_QuelGridFillThenLetTexts)->Arg(1024)->Arg(8192)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_QuelGridEmptyLargest(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountingBenchGridHost host;
    QuelGrid grid(host);
    const std::size_t before = bench::AllocatedBytes();
    grid.SetCols(20);
    grid.SetRows(32767);
    bytes = bench::AllocatedBytes() - before;
    benchmark::DoNotOptimize(grid.CellRecordCount());
  }
  state.counters["bytes_per_cell"] = static_cast<double>(bytes) / (32767.0 * 20.0);
}
BENCHMARK(BM_QuelGridEmptyLargest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
