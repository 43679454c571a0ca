// Sorting 32,767 rows by a text, a number or a date column: keys are made
// once per row and each row record is moved once.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/quelgrid/quel_grid_bench_page.h"

namespace quel {
namespace {

constexpr std::int16_t kSortRows = 32767;

void FillSortGrid(QuelGrid& grid) {
  grid.SetRedraw(false);
  grid.SetCols(3);
  grid.SetRows(kSortRows);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> numbers(0, 999999);
  for (std::int16_t r = 0; r < kSortRows; ++r) {
    const int n = numbers(random);
    grid.SetText(r, 0, "Task " + std::to_string(n));
    grid.SetText(r, 1, std::to_string(n % 10000) + "." + std::to_string(n % 100));
    grid.SetText(r, 2, std::to_string(2000 + n % 30) + "-" + std::to_string(1 + n % 12) + "-" + std::to_string(1 + n % 28));
  }
  grid.SetRedraw(true);
}

void SortBy(benchmark::State& state, std::int32_t type) {
  bench::PageBenchGridHost host;
  QuelGrid grid(host);
  FillSortGrid(grid);
  const auto col = static_cast<std::int16_t>(type);
  grid.SetSortOrder(col, 1);
  grid.SetSortType(col, type);
  double keys = 0;
  double moves = 0;
  for (auto _ : state) {
    // Each pass sorts the other way round, so every pass has rows to move.
    grid.SetSortOrder(col, 1);
    grid.Sort();
    keys += grid.LastSortCounts().keysMade;
    moves += grid.LastSortCounts().rowsMoved;
  }
  const double passes = static_cast<double>(state.iterations()) * kSortRows;
  state.counters["keys_per_row"] = keys / passes;
  state.counters["moves_per_row"] = moves / passes;
}

void BM_QuelGridSortText(benchmark::State& state) { SortBy(state, 0); }
BENCHMARK(BM_QuelGridSortText)->Unit(benchmark::kMillisecond);
void BM_QuelGridSortNumber(benchmark::State& state) { SortBy(state, 1); }
BENCHMARK(BM_QuelGridSortNumber)->Unit(benchmark::kMillisecond);
void BM_QuelGridSortDate(benchmark::State& state) { SortBy(state, 2); }
BENCHMARK(BM_QuelGridSortDate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
