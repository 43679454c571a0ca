#pragma once
// The virtual grid the virtual-mode benchmarks use: 1,000,000 records of 20
// columns in a 1280 x 800 view, a page of 100 rows that the host fills as
// records scroll in, counting the rows it was asked for.
#include <cstdint>
#include <string>

#include "bench/quelgrid/quel_grid_bench_page.h"

namespace quel::bench {

inline constexpr std::int32_t kVirtualBenchRecords = 1000000;
inline constexpr std::int16_t kVirtualBenchCols = 20;
inline constexpr std::int16_t kVirtualBenchPage = 100;

class VirtualBenchHost final : public PageBenchGridHost {
 public:
  void PopulateGrid(std::int32_t offset, std::int16_t startRow, std::int16_t endRow) override {
    ++requests;
    for (std::int16_t r = startRow; r <= endRow; ++r) {
      const std::int32_t record = offset + (r - startRow);
      for (std::int16_t c = 0; c < kVirtualBenchCols; ++c) {
        grid->SetText(r, c, c == 0 ? std::to_string(record + 1) : "Value " + std::to_string((record * 7 + c) % 997));
      }
    }
    rowsFilled += endRow - startRow + 1;
    if (endRow - startRow + 1 > largestRequest) largestRequest = endRow - startRow + 1;
  }
  QuelGrid* grid = nullptr;
  std::int64_t requests = 0;
  std::int64_t rowsFilled = 0;
  int largestRequest = 0;
};

struct VirtualBenchGrid {
  VirtualBenchGrid() {
    host.grid = &grid;
    grid.SetRedraw(false);
    grid.SetCols(kVirtualBenchCols);
    grid.SetFixedRows(1);
    for (std::int16_t c = 0; c < kVirtualBenchCols; ++c) grid.SetText(-1, c, "Column " + std::to_string(c + 1));
    grid.SetVirtualMax(kVirtualBenchRecords);
    grid.SetRedraw(true);
    grid.SetVirtualPageSize(kVirtualBenchPage);
    grid.SetCurrentCol(0);
    grid.SetCurrentRow(0);
  }
  VirtualBenchHost host;
  QuelGrid grid{host};
};

}  // namespace quel::bench
