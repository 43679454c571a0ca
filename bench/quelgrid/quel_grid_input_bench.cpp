// The grid with the mouse and keys on the largest grid: a thousand Down keys
// that scroll, a Shift-press that selects 30,000 rows, and fitting a column
// over every row, with the repaints and measurements each costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/quel_grid.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// Counts what a measurement asks of the fonts.
class CountingMeasurer final : public TextMeasurer {
 public:
  int TextWidth(const LOGFONT& font, std::string_view text) const override {
    ++widths;
    return fixed.TextWidth(font, text);
  }
  FontMetrics Metrics(const LOGFONT& font) const override { return fixed.Metrics(font); }
  FixedTextMeasurer fixed{7, 14};
  mutable long widths = 0;
};

class InputBenchHost final : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override { ++cellRepaints; }
  void RepaintGrid() override { ++gridRepaints; }
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 640;
    height = 480;
  }
  bool IsDesignTime() const override { return false; }
  const TextMeasurer* Measurer() const override { return &measurer; }
  long cellRepaints = 0;
  long gridRepaints = 0;
  CountingMeasurer measurer;
};

constexpr std::int16_t kInputBenchRows = 32767 - 1;  // with the fixed row, the largest table

std::unique_ptr<QuelGrid> InputBenchGrid(InputBenchHost& host) {
  auto grid = std::make_unique<QuelGrid>(host);
  grid->SetRedraw(false);
  grid->SetCols(6);
  grid->SetRows(kInputBenchRows);
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  grid->SetRedraw(true);
  return grid;
}

// 1,000 Down keys from the top: each moves the current cell, most scroll a row.
void BM_QuelGridDownKeys(benchmark::State& state) {
  InputBenchHost host;
  const std::unique_ptr<QuelGrid> grid = InputBenchGrid(host);
  long cells = 0;
  long pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid->CurrentPos(0, 0);
    grid->SetFirstRow(0);
    host.cellRepaints = host.gridRepaints = 0;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      std::int16_t key = 40;
      grid->KeyDown(key, 0);
    }
    cells = host.cellRepaints;
    pages = host.gridRepaints;
  }
  state.counters["cell_repaints_per_key"] = static_cast<double>(cells) / 1000.0;
  state.counters["grid_repaints_per_key"] = static_cast<double>(pages) / 1000.0;
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QuelGridDownKeys)->Unit(benchmark::kMillisecond);

// A press on the first row's header, then a Shift-press on row 30,000's.
void BM_QuelGridShiftSelect30000Rows(benchmark::State& state) {
  InputBenchHost host;
  const std::unique_ptr<QuelGrid> grid = InputBenchGrid(host);
  const auto press = [&](std::int16_t shift) {
    grid->MouseMove(0, 0, 30, 21 + 10);
    grid->MouseDown(1, shift, 30, 21 + 10);
    grid->MouseUp(1, shift, 30, 21 + 10);
  };
  long cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid->DeselectAll();
    grid->SetFirstRow(0);
    press(0);
    grid->SetFirstRow(29999);
    host.cellRepaints = host.gridRepaints = 0;
    state.ResumeTiming();
    press(1);
    cells = host.cellRepaints;
    benchmark::DoNotOptimize(grid->SelectedRowCount());
  }
  state.counters["selected"] = static_cast<double>(grid->SelectedRowCount());
  state.counters["cell_repaints"] = static_cast<double>(cells);
}
BENCHMARK(BM_QuelGridShiftSelect30000Rows)->Unit(benchmark::kMillisecond);

// AdjustWidth over every row of a column holding 100 distinct texts.
void BM_QuelGridAdjustWidthAllRows(benchmark::State& state) {
  InputBenchHost host;
  const std::unique_ptr<QuelGrid> grid = InputBenchGrid(host);
  for (std::int16_t r = 0; r < kInputBenchRows; ++r) grid->SetText(r, 1, "Risk factor " + std::to_string(r % 100));
  long widths = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grid->SetColWidth(1, 60);
    host.measurer.widths = 0;
    state.ResumeTiming();
    grid->AdjustWidth(1);
    widths = host.measurer.widths;
  }
  state.counters["texts_measured"] = static_cast<double>(widths);
  state.counters["width"] = grid->ColWidth(1);
}
BENCHMARK(BM_QuelGridAdjustWidthAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
