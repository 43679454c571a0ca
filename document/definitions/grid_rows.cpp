/*
 * Grid helpers that work on whole rows: one closes up a deleted row, the other finds a gap among
 * the filled ones.
 */
#include "document/definitions/grid_rows.h"

#include "platform/grid/grid_cell_model.h"

namespace quel {

void DeleteGridRow(GridCellModel& cells, int row) {
  const int last = cells.RowCount() - 1;
  for (int r = row; r < last; ++r)
    for (int column = 0; column < cells.ColumnCount(); ++column) *cells.Cell(r, column) = *cells.Cell(r + 1, column);
  for (int column = 0; column < cells.ColumnCount(); ++column) *cells.Cell(last, column) = GridCell{};
}

int LastContiguousRow(int rows, const std::function<bool(int row)>& isFilled, int& gapRow) {
  int filled = 0;
  for (int row = 1; row < rows; ++row) {
    if (!isFilled(row)) continue;
    // With rows 1, 2 and 5 filled, row 5 meets filled = 2, so gapRow becomes 4.
    if (row != filled + 1) {
      gapRow = row - 1;
      return -1;
    }
    filled = row;
  }
  return filled;
}

}  // namespace quel
