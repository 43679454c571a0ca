// Pixels to cells and back, and bringing a cell into view.
#include <algorithm>

#include "companions/quelgrid/layout/grid_axis.h"
#include "companions/quelgrid/layout/grid_layout.h"

namespace quel {

// Works from the scroll position and extents of the last layout pass; an axis whose coordinate is
// outside the grid area keeps kGridNoCell, which is negative and so fails the hit test below.
GridCellHit GridLayout::CellFromPoint(const GridShape& shape, std::int32_t x, std::int32_t y) const {
  GridCellHit found;
  const auto width = [&shape](std::int32_t i) -> std::int32_t { return shape.cols[static_cast<std::size_t>(i)].Width; };
  const auto height = [&shape](std::int32_t i) -> std::int32_t {
    return shape.rows[static_cast<std::size_t>(i)].Height;
  };
  if (y >= 0 && y <= gridHeight_) {
    found.row = grid_axis::IndexAt(height, y, shape.fixedRows, firstRow_, 0, shape.LastRowIndex(), kGridNoCell);
  }
  if (x >= 0 && x <= gridWidth_) {
    found.col = grid_axis::IndexAt(width, x, shape.FrozenCols(), firstCol_, scrollOffsetX_, shape.LastColIndex(),
                                   kGridNoCell);
  }
  // The caption row is one cell.
  if (shape.captionEnabled && found.row == 0) found.col = shape.fixedCols;
  found.hit = found.row >= 0 && found.col >= 0;
  return found;
}

GridPoint GridLayout::CalcCellOffset(const GridShape& shape, std::int32_t row, std::int32_t col) const {
  const auto width = [&shape](std::int32_t i) -> std::int32_t { return shape.cols[static_cast<std::size_t>(i)].Width; };
  const auto height = [&shape](std::int32_t i) -> std::int32_t {
    return shape.rows[static_cast<std::size_t>(i)].Height;
  };
  GridPoint point;
  // The offset cuts into the first scrolled column only, so that column keeps its left edge and
  // the later ones shift. At -30 a first column of width 100 shows 70 pixels, and the next one
  // starts 30 pixels earlier.
  point.x = col > firstCol_ ? scrollOffsetX_ : 0;
  if (col >= 0) {
    point.x += grid_axis::StartOf(width, col, shape.FrozenCols(), firstCol_, shape.LastColIndex() + 1);
  }
  if (row >= 0) point.y = grid_axis::StartOf(height, row, shape.fixedRows, firstRow_, shape.LastRowIndex() + 1);
  return point;
}

// Returns whether the view had to move; a cell outside the grid moves nothing and gives false.
bool GridLayout::EnsureCellVisible(GridShape& shape, std::int32_t row, std::int32_t col) {
  if (row < 0 || col < 0 || row > shape.LastRowIndex() || col > shape.LastColIndex()) return false;
  GridSpanBox span{row, col, 1, 1};
  if (shape.spanAt) span = shape.spanAt(row, col);
  bool moved = false;
  // A smooth scroll can leave the first column cut at its left, although its index counts as in
  // view.
  if (col == firstCol_ && scrollOffsetX_ < 0) {
    scrollOffsetX_ = 0;
    moved = true;
  }
  if (col >= shape.fixedCols) {
    // Split columns also have indexes below firstCol_ but do not scroll, so they must not become
    // the first scrolled column.
    if (col >= shape.FrozenCols() && col < firstCol_) {
      firstCol_ = col;
      scrollOffsetX_ = 0;
      moved = true;
    } else if (col > lastCol_) {
      // The far end of the span, so that a spanned cell ends fully in view.
      firstCol_ = FirstColForLast(shape, span.col + std::max(span.cols, 1) - 1);
      scrollOffsetX_ = 0;
      moved = true;
    }
  }
  if (row >= shape.fixedRows) {
    if (row < firstRow_) {
      firstRow_ = row;
      moved = true;
    } else if (row > lastRow_) {
      // A span from row 4 over 3 rows asks for row 6 as the last one; the max treats an extent of
      // 0 as 1.
      firstRow_ = FirstRowForLast(shape, span.row + std::max(span.rows, 1) - 1);
      moved = true;
    }
  }
  // Row and column moves share one pass and one paint, at the same client size and without
  // refitting percentage columns.
  if (moved) RecalcLayout(shape, clientWidth_, clientHeight_, false);
  return moved;
}

}  // namespace quel
