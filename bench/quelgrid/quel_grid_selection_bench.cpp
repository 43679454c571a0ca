// Selecting whole rows on the largest grid: selecting them one by one grows
// the selection in selection order, reading a place in that order costs the
// same wherever it is, and inverting or clearing the selection is one pass
// with one repaint.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {
namespace {

class RepaintCountingBenchHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override { ++repaints; }
  void RepaintGrid() override { ++repaints; }
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override { width = height = 0; }
  bool IsDesignTime() const override { return false; }
  long repaints = 0;
};

constexpr std::int16_t kSelectBenchRows = 32767;

std::unique_ptr<QuelGrid> SelectBenchGrid(RepaintCountingBenchHost& host, std::int16_t rows) {
  auto grid = std::make_unique<QuelGrid>(host);
  grid->SetCols(5);
  grid->SetRows(rows);
  return grid;
}

// Rows 0 .. n-1 selected one by one: linear in n when each selection costs the same.
void BM_QuelGridSelectRowsOneByOne(benchmark::State& state) {
  RepaintCountingBenchHost host;
  const std::unique_ptr<QuelGrid> grid = SelectBenchGrid(host, kSelectBenchRows);
  const auto count = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    grid->DeselectAll();
    state.ResumeTiming();
    for (int r = 0; r < count; ++r) grid->SetRowSelected(static_cast<std::int16_t>(r), true);
    benchmark::DoNotOptimize(grid->SelectedRowCount());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_QuelGridSelectRowsOneByOne)->Arg(7500)->Arg(15000)->Arg(30000)->Complexity()->Unit(benchmark::kMillisecond);

// SelectItem(1 .. 30000) over 30,000 selected rows.
void BM_QuelGridSelectItemEveryPlace(benchmark::State& state) {
  RepaintCountingBenchHost host;
  const std::unique_ptr<QuelGrid> grid = SelectBenchGrid(host, kSelectBenchRows);
  const auto count = static_cast<std::int16_t>(state.range(0));
  for (int r = count - 1; r >= 0; --r) grid->SetRowSelected(static_cast<std::int16_t>(r), true);
  for (auto _ : state) {
    long sum = 0;
    for (int place = 1; place <= count; ++place) sum += grid->SelectItem(static_cast<std::int16_t>(place));
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_QuelGridSelectItemEveryPlace)->Arg(7500)->Arg(15000)->Arg(30000)->Complexity()->Unit(benchmark::kMicrosecond);

// InvertSelect then DeselectAll on 32,767 rows, half of them selected, with the repaints they cost.
void BM_QuelGridInvertThenDeselectAll(benchmark::State& state) {
  RepaintCountingBenchHost host;
  const std::unique_ptr<QuelGrid> grid = SelectBenchGrid(host, kSelectBenchRows);
  long invertRepaints = 0;
  long clearRepaints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int r = 0; r < kSelectBenchRows; r += 2) grid->SetRowSelected(static_cast<std::int16_t>(r), true);
    state.ResumeTiming();
    long before = host.repaints;
    benchmark::DoNotOptimize(grid->InvertSelect());
    invertRepaints = host.repaints - before;
    before = host.repaints;
    grid->DeselectAll();
    clearRepaints = host.repaints - before;
  }
  state.counters["invert_repaints"] = static_cast<double>(invertRepaints);
  state.counters["deselect_repaints"] = static_cast<double>(clearRepaints);
}
BENCHMARK(BM_QuelGridInvertThenDeselectAll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
