/*
 * Works out which part of the grid fits the client area, how the scroll bars stand and which cells
 * a paint has to cover. RecalcLayout runs the whole chain: fixed extents, the choice of bars, the
 * area left beside them, the bar ranges and at last DrawGrid, which finds the last whole column
 * and row and raises the paint event. Each step reads members that the one before it has set, so
 * their order matters. The shape is the caller's and is changed in places: percent columns get new
 * widths, and a split is dropped when no horizontal bar is needed.
 */
#include "companions/quelgrid/layout/grid_layout.h"

#include <algorithm>

#include "companions/quelgrid/layout/grid_axis.h"

namespace quel {

namespace {

// The returned function holds a reference to the shape, so it must not outlive it; here it is
// passed straight into a grid_axis walk.
auto ColWidths(const GridShape& shape) {
  return [&shape](std::int32_t i) -> std::int32_t { return shape.cols[static_cast<std::size_t>(i)].Width; };
}
auto RowHeights(const GridShape& shape) {
  return [&shape](std::int32_t i) -> std::int32_t { return shape.rows[static_cast<std::size_t>(i)].Height; };
}

}  // namespace

// Visible columns without a percentage keep their width, and the others share what is left. With
// 101 pixels left and columns of 33, 33 and 34 percent, the first two get 33 each and the third,
// which completes the hundred, gets 101 - 66 = 35.
void SharePercentColumns(std::span<GridColumn> cols, std::int32_t gridWidth) {
  std::int32_t avail = gridWidth;
  for (const GridColumn& column : cols) {
    if (!column.Hidden && column.WidthPercent == 0) avail -= column.Width;
  }
  avail = std::max(avail, 0);
  std::int32_t percentSoFar = 0;
  std::int32_t widthSoFar = 0;
  for (GridColumn& column : cols) {
    // Hidden columns count towards the hundred but get no width.
    percentSoFar += column.WidthPercent;
    if (column.Hidden || column.WidthPercent == 0) continue;
    if (percentSoFar == 100) {
      // The column that completes the hundred takes the rounding remainder.
      column.Width = static_cast<std::int16_t>(std::clamp(avail - widthSoFar, 0, 32767));
      percentSoFar = 0;
      continue;
    }
    // Halves go to the even neighbour.
    const std::int32_t twice = 2 * avail * column.WidthPercent;
    // Working in two-hundredths shows a half as a rest of exactly 100. For 50 pixels, 25 percent
    // gives 2500 / 200 = 12 rest 100 and stays 12, while 27 percent gives 13 rest 100 and becomes
    // 14.
    std::int32_t width = twice / 200;
    const std::int32_t rest = twice % 200;
    if (rest > 100 || (rest == 100 && width % 2 == 1)) ++width;
    column.Width = static_cast<std::int16_t>(std::clamp(width, 0, 32767));
    widthSoFar += column.Width;
  }
}

void GridLayout::Reset(const GridShape& shape) {
  firstCol_ = shape.FrozenCols();
  firstRow_ = shape.fixedRows;
  scrollOffsetX_ = 0;
  hScrollPos_ = 0;
  CalcFixedExtents(shape);
}

void GridLayout::CalcFixedExtents(const GridShape& shape) {
  // The min stops the sum at the last existing row when fixedRows is larger; an end below 0 gives
  // a sum of 0.
  fixedHeight_ = grid_axis::SumOf(RowHeights(shape), 0, std::min(shape.fixedRows, shape.LastRowIndex() + 1) - 1);
  const std::int32_t columns = shape.LastColIndex() + 1;
  fixedWidth_ = grid_axis::SumOf(ColWidths(shape), 0, std::min(shape.FrozenCols(), columns) - 1);
  fixedColsWidth_ = grid_axis::SumOf(ColWidths(shape), 0, std::min(shape.fixedCols, columns) - 1);
}

void GridLayout::CalcGridArea() {
  gridWidth_ = std::max(clientWidth_ - vBarWidth_, 0);
  gridHeight_ = std::max(clientHeight_ - hBarHeight_, 0);
}

void GridLayout::RecalcLayout(GridShape& shape, std::int32_t clientWidth, std::int32_t clientHeight,
                              bool fitColumns) {
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  // The caption is row 0, so its height is already part of fixedHeight_; it is kept apart because
  // the vertical bar starts below it.
  captionHeight_ = shape.captionEnabled && shape.fixedRows > 0 && !shape.rows.empty() ? shape.rows[0].Height : 0;
  events_.EndEdit();
  CalcFixedExtents(shape);
  DecideScrollBars(shape, fitColumns);
  CalcGridArea();
  painted_ = false;
  SetupScrollBars(shape);
  if (!painted_) DrawGrid(shape);
}

// Only updates the column widths and the bar decision; it neither ends an edit nor paints.
void GridLayout::FitPercentColumns(GridShape& shape, std::int32_t clientWidth, std::int32_t clientHeight) {
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  CalcFixedExtents(shape);
  DecideScrollBars(shape, true);
}

// Reuses the client size, extents and bar sizes of the last layout, so a changed row height or
// column width needs RecalcLayout instead.
void GridLayout::RedrawView(GridShape& shape) {
  events_.EndEdit();
  painted_ = false;
  SetupScrollBars(shape);
  if (!painted_) DrawGrid(shape);
}

// Rows are measured first because a vertical bar narrows the width that percent columns share.
// Column widths are final only after that, so the horizontal check comes later.
void GridLayout::DecideScrollBars(GridShape& shape, bool fitColumns) {
  vBarWidth_ = 0;
  hBarHeight_ = 0;
  std::int32_t restH = clientHeight_ - fixedHeight_;
  if (shape.scrollVBar > 0) {
    for (std::int32_t r = shape.fixedRows; r <= shape.LastRowIndex(); ++r) {
      restH -= shape.rows[static_cast<std::size_t>(r)].Height;
      if (restH < 0) {
        vBarWidth_ = shape.scrollBarSize;
        break;
      }
    }
  }
  if (fitColumns && shape.splitCols == 0 && shape.LastColIndex() + 1 > shape.fixedCols) {
    CalcGridArea();
    SharePercentColumns(shape.cols, gridWidth_);
    // Sharing may have resized fixed columns too, and restW below starts from fixedWidth_.
    CalcFixedExtents(shape);
  }
  std::int32_t restW = clientWidth_ - fixedWidth_;
  if (shape.scrollHBar > 0) {
    for (std::int32_t c = shape.FrozenCols(); c <= shape.LastColIndex(); ++c) {
      restW -= shape.cols[static_cast<std::size_t>(c)].Width;
      if (restW < 0) {
        hBarHeight_ = shape.scrollBarSize;
        break;
      }
    }
  }
  // A bar can push the other direction over.
  if (restW - vBarWidth_ < 0 && shape.scrollHBar > 0) hBarHeight_ = shape.scrollBarSize;
  if (restH - hBarHeight_ < 0 && shape.scrollVBar > 0) vBarWidth_ = shape.scrollBarSize;
}

void GridLayout::SetupScrollBars(GridShape& shape) {
  if (hideBarsFirst_) hBar_.Visible = vBar_.Visible = false;
  corner_ = GridBox{};
  if (clientWidth_ <= 0 || clientHeight_ <= 0) {
    // Nothing to lay out in an empty window.
    hBar_.Visible = vBar_.Visible = splitBoxShown_ = false;
    return;
  }
  if (shape.captionEnabled && shape.fixedRows > 0 && !shape.rows.empty() && shape.rows[0].Height >= gridHeight_) {
    hBar_.Visible = false;
    // Giving up the bar's height before CalcGridArea returns its strip to the grid.
    hBarHeight_ = 0;
    CalcGridArea();
    return;
  }
  // With kGridNoScrollBar the setup runs even at height 0, so the scroll range is still worked
  // out.
  if (hBarHeight_ > 0 || shape.scrollHBar == kGridNoScrollBar) {
    splitBoxShown_ = shape.showSplit && shape.splitCols == 0;
    const std::int32_t left = splitBoxShown_ ? kSplitBoxWidth : 0;
    hBar_.Left = left;
    hBar_.Top = gridHeight_;
    hBar_.Width = std::max(gridWidth_ - left, 0);
    hBar_.Height = hBarHeight_;
    SetupHScrollBar(shape);
    hBar_.Visible = true;
  } else {
    // The columns fit: no bar, no offset and no split.
    hBar_.Visible = false;
    scrollOffsetX_ = 0;
    splitBoxShown_ = false;
    // Must come before splitCols is cleared, since the test reads it; without a split only the
    // fixed columns are frozen.
    if (shape.splitCols > 0) fixedWidth_ = fixedColsWidth_;
    shape.splitCols = 0;
    firstCol_ = shape.fixedCols;
  }
  if (vBarWidth_ > 0 || shape.scrollVBar == kGridNoScrollBar) {
    vBar_.Left = gridWidth_;
    vBar_.Top = captionHeight_;
    vBar_.Width = vBarWidth_;
    vBar_.Height = std::max(gridHeight_ - captionHeight_, 0);
    SetupVScrollBar(shape);
    vBar_.Visible = true;
  } else {
    vBar_.Visible = false;
    firstRow_ = shape.fixedRows;
  }
  if (hBarHeight_ != 0 && vBarWidth_ != 0) corner_ = GridBox{gridWidth_, gridHeight_, shape.scrollBarSize, shape.scrollBarSize};
}

void GridLayout::SetupHScrollBar(const GridShape& shape) {
  if (Smooth(shape)) {
    hBar_.Min = 0;
    hBar_.Max = HScrollMaxPos(shape);
    // The bar follows the position it is given; no page is read into that.
    hBar_.Value = std::min(ScrollPosOfCol(shape, firstCol_) - scrollOffsetX_, hBar_.Max);
    hScrollPos_ = hBar_.Value;
    hBar_.SmallChange = 20;
    // With 5 columns, 1 of them fixed, and Max 600, the page is 600 / 5 = 120. A page of 0 leaves
    // LargeChange as it was.
    const std::int32_t page = hBar_.Max / (shape.LastColIndex() + 1 - shape.fixedCols + 1);
    if (page > 0) hBar_.LargeChange = page;
    return;
  }
  hBar_.Min = grid_axis::FirstShown(ColWidths(shape), shape.FrozenCols(), shape.LastColIndex());
  // The furthest start that still shows the last column whole. With a view of 100, a frozen part
  // of 20 and columns 1 to 5 of 30 each, columns 5 and 4 reach 80 and column 3 would reach 110, so
  // Max is 4.
  hBar_.Max = FirstColForLast(shape, shape.LastColIndex());
  // If no column follows the frozen ones, Min lies above Max; this order of min and max then
  // yields Max, where std::clamp would be undefined.
  firstCol_ = std::min(std::max(firstCol_, hBar_.Min), hBar_.Max);
  hBar_.Value = firstCol_;
  hBar_.SmallChange = 1;
  // A page of 2 is a marker the change handling turns into a real page.
  hBar_.LargeChange = hBar_.Max - hBar_.Min > 1 ? 2 : 1;
}

// Rows scroll by whole entries even when columns scroll smoothly, so firstRow_ is always the bar's
// value.
void GridLayout::SetupVScrollBar(const GridShape& shape) {
  vBar_.Min = grid_axis::FirstShown(RowHeights(shape), shape.fixedRows, shape.LastRowIndex());
  vBar_.Max = FirstRowForLast(shape, shape.LastRowIndex());
  firstRow_ = std::min(std::max(firstRow_, vBar_.Min), vBar_.Max);
  vBar_.Value = firstRow_;
  vBar_.SmallChange = 1;
  vBar_.LargeChange = vBar_.Max - vBar_.Min > 1 ? 2 : 1;
}

std::int32_t GridLayout::FirstColForLast(const GridShape& shape, std::int32_t col) const {
  return grid_axis::FirstForLast(ColWidths(shape), col, shape.FrozenCols(), fixedWidth_, gridWidth_);
}

std::int32_t GridLayout::FirstRowForLast(const GridShape& shape, std::int32_t row) const {
  return grid_axis::FirstForLast(RowHeights(shape), row, shape.fixedRows, fixedHeight_, gridHeight_);
}

void GridLayout::DrawGrid(const GridShape& shape) {
  // What shows whole: the column and row walks of the whole-grid paint.
  const std::int32_t lastColIndex = shape.LastColIndex();
  const std::int32_t lastRowIndex = shape.LastRowIndex();
  lastCol_ = lastColIndex;
  if (lastRowIndex >= 0) {
    // Starts at minus the room left for scrolling columns, so a sum above 0 means column c is cut
    // off. With a grid of 100, a frozen part of 20 and columns of 30, the sums are -50, -20 and
    // 10, so the third is cut.
    std::int32_t sum = scrollOffsetX_ + fixedWidth_ - gridWidth_;
    for (std::int32_t c = firstCol_; c <= lastColIndex; ++c) {
      sum += shape.cols[static_cast<std::size_t>(c)].Width;
      if (sum > 0) {
        lastCol_ = c - 1;
        break;
      }
    }
  }
  // A first column wider than the view still counts as shown, so lastCol_ never falls below
  // firstCol_.
  lastCol_ = std::max(lastCol_, firstCol_);
  // One more than the last whole column, so that a partly visible one is painted too.
  paintLastCol_ = std::min(lastCol_ + 1, lastColIndex);
  lastRow_ = lastRowIndex;
  std::int32_t y = 0;
  for (std::int32_t r = 0; r <= lastRowIndex; ++r) {
    // Jumps from the fixed rows straight to the first scrolled one, as rows in between take no
    // space on screen.
    if (r == shape.fixedRows && firstRow_ > r) r = firstRow_;
    if (r > lastRowIndex) break;
    y += shape.rows[static_cast<std::size_t>(r)].Height;
    if (y > gridHeight_) {
      lastRow_ = r - 1;
      break;
    }
  }
  lastRow_ = std::max(lastRow_, firstRow_);
  paintLastRow_ = std::min(lastRow_ + 1, lastRowIndex);
  painted_ = true;
  if (clientWidth_ > 0 && clientHeight_ > 0) events_.Paint();
}

}  // namespace quel
