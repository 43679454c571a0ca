// The grid's side of its layout: the shape it hands the layout, the layout
// passes its setters run, the scroll position in public indexes and the
// bars' actions the view reports.
#include <algorithm>
#include <limits>
#include <utility>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

// Sets a flag and paints nothing: the layout step may ask more than once, and WithLayout turns the
// requests into one repaint after the host has laid out.
void QuelGrid::LayoutEvents::Paint() { grid_.paintRequested_ = true; }

void QuelGrid::LayoutEvents::EndEdit() {
  grid_.EndEdit();
  grid_.RetakeShape();
}

void QuelGrid::LayoutEvents::Scroll() {
  grid_.host_.Scrolled();
  grid_.RetakeShape();
}

void QuelGrid::LayoutEvents::ScrollTrackCol(std::int32_t col) {
  grid_.host_.ScrollTrackCol(ClampTo16(col));
  grid_.RetakeShape();
}

void QuelGrid::LayoutEvents::ScrollTrackRow(std::int32_t row) {
  grid_.host_.ScrollTrackRow(ClampTo16(row));
  grid_.RetakeShape();
}

void QuelGrid::RetakeShape() {
  // The host's handler may have resized the tables while a layout step runs:
  // the step goes on over them as they are now.
  if (shapeInStep_ == nullptr) return;
  // The step may have changed the split in its own shape, and WithLayout compares that value with
  // SplitCols afterwards. A fresh LayoutShape would put the old split back and lose the change.
  const std::int32_t split = shapeInStep_->splitCols;
  *shapeInStep_ = LayoutShape();
  shapeInStep_->splitCols = split;
}

std::int16_t QuelGrid::ClampTo16(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

GridShape QuelGrid::LayoutShape() const {
  GridShape shape;
  // The layout writes widths only in the percentage fit, which the const
  // members never run.
  auto& columns = const_cast<std::vector<GridColumn>&>(ColumnTable);
  // The spans point straight into the tables' storage, so a shape is good until the tables are
  // resized; the event handlers call RetakeShape for that. Their lengths leave out the filler
  // entry.
  shape.cols = std::span<GridColumn>(columns.data(), static_cast<std::size_t>(TotalCols));
  shape.rows = std::span<const GridRow>(RowTable.data(), static_cast<std::size_t>(TotalRows));
  shape.fixedCols = fixedCols_;
  shape.fixedRows = fixedRows_;
  shape.splitCols = SplitCols;
  shape.captionEnabled = CaptionEnabled_;
  shape.showSplit = ShowSplit_;
  shape.scrollHBar = ScrollHBar_;
  shape.scrollVBar = ScrollVBar_;
  shape.scrollBarSize = ScrollBarSize_;
  // Answers for a covered cell with its master's box: a cell in column 5 with column offset -2
  // takes the extents of the master in column 3. Without a record the cell stands alone as one by
  // one.
  shape.spanAt = [this](std::int32_t row, std::int32_t col) {
    const GridCellRecord* cell = FindCell({static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)});
    if (cell == nullptr) return GridSpanBox{row, col, 1, 1};
    const int masterRow = row + cell->MasterRowOffset;
    const int masterCol = col + cell->MasterColOffset;
    const GridCellRecord* master = FindCell({static_cast<std::int16_t>(masterRow), static_cast<std::int16_t>(masterCol)});
    if (master == nullptr) return GridSpanBox{masterRow, masterCol, 1, 1};
    return GridSpanBox{masterRow, masterCol, SpanExtent(master->RowSpan), SpanExtent(master->ColSpan)};
  };
  return shape;
}

// Runs one layout step on a current shape and then applies its results: the split, the host's
// layout and last the repaint. If a handler starts a further step from within, the inner one
// remembers the outer shape's pointer and the destructor restores it, even when the step throws.
template <class Step>
void QuelGrid::WithLayout(Step step) {
  GridShape shape = LayoutShape();
  paintRequested_ = false;
  struct ShapeInStep {
    GridShape*& current;
    GridShape* outer;
    ~ShapeInStep() { current = outer; }
  } inStep{shapeInStep_, std::exchange(shapeInStep_, &shape)};
  step(shape);
  if (shape.splitCols != SplitCols) {
    // The layout ended the split (the columns came to fit).
    SplitCols = ClampTo16(shape.splitCols);
    FrozenCols = static_cast<std::int16_t>(fixedCols_ + SplitCols);
  }
  host_.LayOut();
  if (paintRequested_) RequestGridRepaint();
}

void QuelGrid::RecalcLayout(bool sharePercents) {
  // Refreshed before the early returns, because CheckedMoveIndex and others use these indexes even
  // while LiveRedraw is off.
  LastRowIndex = static_cast<std::int16_t>(TotalRows - 1);
  LastColIndex = static_cast<std::int16_t>(TotalCols - 1);
  if (!LiveRedraw) return;
  // A layout pass asked for during painting is put off; the two flags record that it is owed.
  if (painting_) {
    repaintAfterPaint_ = true;
    LayoutDirty = true;
    return;
  }
  std::int32_t width = 0;
  std::int32_t height = 0;
  host_.ClientSize(width, height);
  // The shares come out of the width the vertical bar leaves.
  WithLayout([&](GridShape& shape) { layout_.RecalcLayout(shape, width, height, sharePercents); });
  LayoutDirty = false;
}

void QuelGrid::RedrawView() {
  if (!LiveRedraw) return;
  if (painting_) {
    repaintAfterPaint_ = true;
    return;
  }
  WithLayout([&](GridShape& shape) { layout_.RedrawView(shape); });
}

void QuelGrid::RequestGridRepaint() {
  if (!LiveRedraw) return;
  if (painting_) {
    repaintAfterPaint_ = true;
    return;
  }
  host_.RepaintGrid();
}

void QuelGrid::ClientResized() { RecalcLayout(HasPercentWidths); }

// --- Scroll position in public indexes -------------------------------------

std::int16_t QuelGrid::FirstCol() const { return ClampTo16(layout_.FirstCol() - fixedCols_); }

// Internal indexes count the fixed rows first, so with two fixed rows internal 7 is public 5.
std::int16_t QuelGrid::FirstRow() const { return ClampTo16(layout_.FirstRow() - fixedRows_); }

std::int16_t QuelGrid::LastCol() const { return ClampTo16(layout_.LastCol() - fixedCols_); }

std::int16_t QuelGrid::LastRow() const { return ClampTo16(layout_.LastRow() - fixedRows_); }

void QuelGrid::SetFirstCol(std::int16_t col) {
  if (col < 0) return;
  col = std::min<std::int16_t>(col, static_cast<std::int16_t>(std::max(cols_ - 1, 0)));
  // The first scrolled column cannot lie before FrozenCols: with one fixed and two split columns,
  // public 0 gives internal 1, which is raised to 3.
  const std::int32_t internal = std::max<std::int32_t>(col + fixedCols_, FrozenCols);
  // Even the same column needs work when it is partly scrolled, so the call ends early only at
  // offset zero.
  if (internal == layout_.FirstCol() && layout_.ScrollOffsetX() == 0) return;
  layout_.SetFirstCol(internal);
  RedrawView();
  Mark("FirstCol");
}

void QuelGrid::SetFirstRow(std::int16_t row) {
  if (row < 0) return;
  row = std::min<std::int16_t>(row, static_cast<std::int16_t>(std::max(rows_ - 1, 0)));
  const std::int32_t internal = row + fixedRows_;
  if (internal == layout_.FirstRow()) return;
  layout_.SetFirstRow(internal);
  ScrollVirtualPage(true);
  RedrawView();
  Mark("FirstRow");
}

void QuelGrid::SetLastCol(std::int16_t col) {
  // Unlike SetFirstCol, this ignores an index past the end instead of clamping it. The first
  // column has to be worked out backwards from the wanted last one, which takes a layout step;
  // with LiveRedraw off or during painting the request is dropped.
  if (col < 0 || col >= cols_) return;
  const std::int32_t internal = col + fixedCols_;
  if (internal == layout_.LastCol() && layout_.ScrollOffsetX() == 0) return;
  if (!LiveRedraw || painting_) return;
  WithLayout([&](GridShape& shape) {
    layout_.SetFirstCol(std::max<std::int32_t>(layout_.FirstColForLast(shape, internal), FrozenCols));
    layout_.RedrawView(shape);
  });
  Mark("LastCol");
}

void QuelGrid::SetLastRow(std::int16_t row) {
  if (row < 0 || row >= rows_) return;
  const std::int32_t internal = row + fixedRows_;
  if (internal == layout_.LastRow()) return;
  if (!LiveRedraw || painting_) return;
  WithLayout([&](GridShape& shape) {
    layout_.SetFirstRow(std::max<std::int32_t>(layout_.FirstRowForLast(shape, internal), fixedRows_));
    layout_.RedrawView(shape);
  });
  AfterVerticalScroll();
  Mark("LastRow");
}

// --- The bars and the pointer ----------------------------------------------

void QuelGrid::HBarAction(GridBarAction action) {
  WithLayout([&](GridShape& shape) { layout_.HBarAction(shape, action); });
}

void QuelGrid::HThumbTrack(std::int32_t value) {
  WithLayout([&](GridShape& shape) { layout_.HThumbTrack(shape, value); });
}

void QuelGrid::HThumbRelease() {
  WithLayout([&](GridShape& shape) { layout_.HThumbRelease(shape); });
}

void QuelGrid::VBarAction(GridBarAction action) {
  WithLayout([&](GridShape& shape) { layout_.VBarAction(shape, action); });
  // Vertical moves are followed up once the step is over; the horizontal actions above have no
  // such follow-up.
  AfterVerticalScroll();
}

void QuelGrid::VThumbTrack(std::int32_t value) {
  WithLayout([&](GridShape& shape) { layout_.VThumbTrack(shape, value); });
  AfterVerticalScroll();
}

void QuelGrid::VThumbRelease() {
  WithLayout([&](GridShape& shape) { layout_.VThumbRelease(shape); });
  AfterVerticalScroll();
}

bool QuelGrid::EnsureCellVisible(std::int16_t row, std::int16_t col) { return EnsureVisibleInternal(Locate(row, col)); }

bool QuelGrid::EnsureVisibleInternal(Place place) {
  bool moved = false;
  WithLayout([&](GridShape& shape) { moved = layout_.EnsureCellVisible(shape, place.row, place.col); });
  return moved;
}

bool QuelGrid::CellFromPoint(std::int32_t x, std::int32_t y, std::int16_t& row, std::int16_t& col) const {
  const GridCellHit hit = layout_.CellFromPoint(LayoutShape(), x, y);
  // The no-cell mark is tested before the fixed count is subtracted, or it would turn into an
  // ordinary index. Hits on fixed cells come out negative: internal 0 with two fixed rows gives
  // -2.
  row = hit.row == kGridNoCell ? kGridNone : ClampTo16(hit.row - fixedRows_);
  col = hit.col == kGridNoCell ? kGridNone : ClampTo16(hit.col - fixedCols_);
  return hit.hit;
}

GridPoint QuelGrid::CellOffset(std::int16_t row, std::int16_t col) const {
  const Place place = Locate(row, col);
  return layout_.CalcCellOffset(LayoutShape(), place.row, place.col);
}

bool QuelGrid::CanSplitAt(std::int32_t col) const {
  // The split would fall in front of internal column col, with at least one scrollable column
  // before it. With one fixed column, a span over columns 2 to 4 rules out 3 and 4 but allows 2,
  // where its master's offset is zero.
  if (col <= fixedCols_ || col >= TotalCols) return false;
  for (std::int32_t r = 0; r < TotalRows; ++r) {
    const GridCellRecord* cell = FindCell({static_cast<std::int16_t>(r), static_cast<std::int16_t>(col)});
    // A cell pointing left to its master lies inside a span that would be cut.
    if (cell != nullptr && cell->MasterColOffset < 0) return false;
  }
  return true;
}

void QuelGrid::SetFocusRect(std::int32_t mode) {
  if (mode == FocusRect_) return;
  FocusRect_ = mode;
  Mark("FocusRect");
}

void QuelGrid::SetHasFocus(bool focus) {
  if (focus == HasFocus_) return;
  HasFocus_ = focus;
  if (FocusRow >= 0 && FocusCol >= 0) RedrawCell({FocusRow, FocusCol});
}

}  // namespace quel
