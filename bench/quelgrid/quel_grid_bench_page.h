#pragma once
// The grid both paint benchmarks draw: a 1280 x 800 view of 2,000 rows and
// 20 columns of text (about 37 rows on a page), a gradient column and a
// check-box column, one fixed row and column.
#include <cstdint>
#include <string>
#include <string_view>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel::bench {

class PageBenchGridHost : public GridHost {
 public:
  void RepaintCell(std::int16_t, std::int16_t) override {}
  void RepaintGrid() override {}
  void LayOut() override {}
  void PropertyChanged(std::string_view) override {}
  void ClientSize(std::int32_t& width, std::int32_t& height) const override {
    width = 1280;
    height = 800;
  }
  bool IsDesignTime() const override { return false; }
};

inline constexpr int kPageBenchCols = 20;
inline constexpr int kPageBenchRows = 2000;

inline void FillPageBenchGrid(QuelGrid& grid) {
  grid.SetRedraw(false);
  grid.SetCols(kPageBenchCols);
  grid.SetRows(kPageBenchRows);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (std::int16_t c = 0; c < kPageBenchCols; ++c) grid.SetText(-1, c, "Column " + std::to_string(c));
  for (std::int16_t r = 0; r < kPageBenchRows; ++r) {
    grid.SetText(r, -1, std::to_string(r + 1));
    for (std::int16_t c = 0; c < kPageBenchCols; ++c) grid.SetText(r, c, "Text " + std::to_string(r * c));
    grid.SetCellGradientEnd(r, 3, 0x00C0FF);
    grid.SetCellGradientMode(r, 3, 1);
    grid.SetCellMode(r, 5, 1);
    grid.SetText(r, 5, r % 2 == 0 ? "1" : "0");
  }
  grid.SetRedraw(true);
}

// The filled grid with its host.
struct PageBenchGrid {
  PageBenchGrid() { FillPageBenchGrid(grid); }
  PageBenchGridHost host;
  QuelGrid grid{host};
};

// Pages down, back to the top after the last page.
inline void ScrollPageBenchGrid(QuelGrid& grid) {
  const std::int16_t before = grid.FirstRow();
  grid.VBarAction(GridBarAction::PageForward);
  if (grid.FirstRow() == before) grid.SetFirstRow(0);
}

}  // namespace quel::bench
