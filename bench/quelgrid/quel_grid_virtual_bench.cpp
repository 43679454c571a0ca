// Virtual mode over a million records: Down keys, jumps to far records and
// an end-to-end scroll, with the rows each step asks the host for and the
// cell records the grid holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "bench/quelgrid/quel_grid_virtual_page.h"

namespace quel {
namespace {

constexpr std::int16_t kDownKey = 40;

void BM_QuelGridVirtualDownKeys(benchmark::State& state) {
  bench::VirtualBenchGrid page;
  QuelGrid& grid = page.grid;
  std::int64_t keys = 0;
  int largest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid.CurrentPos(0, 0);
    page.host.largestRequest = 0;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      std::int16_t key = kDownKey;
      grid.KeyDown(key, 0);
    }
    keys += 1000;
    largest = std::max(largest, page.host.largestRequest);
  }
  state.counters["current_record"] = grid.CurrentRow();
  state.counters["rows_asked_per_key"] = static_cast<double>(page.host.rowsFilled) / static_cast<double>(keys);
  state.counters["largest_request_rows"] = largest;
  state.counters["cell_records"] = static_cast<double>(grid.CellRecordCount());
}
BENCHMARK(BM_QuelGridVirtualDownKeys)->Unit(benchmark::kMillisecond);

void BM_QuelGridVirtualJumps(benchmark::State& state) {
  bench::VirtualBenchGrid page;
  QuelGrid& grid = page.grid;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> records(0, bench::kVirtualBenchRecords - 1);
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) grid.SetCurrentRow(records(random));
  }
  state.counters["cell_records"] = static_cast<double>(grid.CellRecordCount());
}
BENCHMARK(BM_QuelGridVirtualJumps)->Unit(benchmark::kMillisecond);

// Page after page from the first record to the last with the bar: the grid
// keeps the same cell records all the way.
void BM_QuelGridVirtualEndToEnd(benchmark::State& state) {
  bench::VirtualBenchGrid page;
  QuelGrid& grid = page.grid;
  const double recordsAtStart = static_cast<double>(grid.CellRecordCount());
  std::int64_t pages = 0;
  for (auto _ : state) {
    grid.SetCurrentRow(0);
    while (grid.VirtualOffset() + grid.Rows() < bench::kVirtualBenchRecords || grid.LastRow() < grid.Rows() - 1) {
      const std::int32_t before = grid.VirtualOffset() + grid.FirstRow();
      grid.VBarAction(GridBarAction::PageForward);
      ++pages;
      if (grid.VirtualOffset() + grid.FirstRow() == before) break;
    }
  }
  state.counters["pages"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
  state.counters["cell_records_start"] = recordsAtStart;
  state.counters["cell_records_end"] = static_cast<double>(grid.CellRecordCount());
  state.counters["last_offset"] = grid.VirtualOffset();
}
BENCHMARK(BM_QuelGridVirtualEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quel
