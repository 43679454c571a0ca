// Resizing columns and rows by dragging their borders in the headers, the
// sizer the pointer shows over such a border, and moving the split by
// dropping the split bar.
#include <algorithm>

#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

constexpr std::int16_t kNone = GridPointerState::kNone;

}  // namespace

GridSizer QuelGrid::SizerAt(std::int32_t x, std::int32_t y) {
  GridPointerState& p = pointer_;
  GridSizer sizer = GridSizer::None;
  const bool hitCell = !p.offCells && p.hitRow >= 0 && p.hitCol >= 0;
  // The caption row resizes nothing.
  if (CaptionEnabled_ && hitCell && p.hitRow == 0 && y <= layout_.FixedHeight()) return sizer;
  const auto master = [this](std::int16_t row, std::int16_t col) {
    const GridCellRecord* cell = FindCell({row, col});
    return cell != nullptr ? *cell : GridCellRecord{};
  };
  if (y <= layout_.FixedHeight() && p.borderCol != kNone && !p.resizingCol && hitCell) {
    std::int16_t border = p.borderCol;
    if (border >= FrozenCols && border < layout_.FirstCol() && ColumnTable[static_cast<std::size_t>(border)].Width != 0) {
      if (FrozenCols == 0) {
        p.borderCol = kNone;
        return sizer;
      }
      border = static_cast<std::int16_t>(FrozenCols - 1);
    }
    p.borderCol = border;
    const GridCellRecord covered = master(p.hitRow, border);
    const auto mr = static_cast<std::int16_t>(p.hitRow + covered.MasterRowOffset);
    const auto mc = static_cast<std::int16_t>(border + covered.MasterColOffset);
    const GridCellRecord head = master(mr, mc);
    const GridColumn& column = ColumnTable[static_cast<std::size_t>(border)];
    if (mc + (head.ColSpan > 0 ? head.ColSpan - 1 : 0) == border && column.Resizable && !column.Hidden) {
      sizer = GridSizer::Column;
    }
  }
  if (x <= layout_.FixedColsWidth() && p.borderRow != kNone && !p.resizingRow && hitCell) {
    std::int16_t border = p.borderRow;
    if (border >= fixedRows_ && border < layout_.FirstRow() && RowTable[static_cast<std::size_t>(border)].Height != 0) {
      if (fixedRows_ == 0) {
        p.borderRow = kNone;
        return GridSizer::None;
      }
      border = static_cast<std::int16_t>(fixedRows_ - 1);
    }
    p.borderRow = border;
    const GridCellRecord covered = master(border, p.hitCol);
    const auto mr = static_cast<std::int16_t>(border + covered.MasterRowOffset);
    const auto mc = static_cast<std::int16_t>(p.hitCol + covered.MasterColOffset);
    const GridCellRecord head = master(mr, mc);
    const GridRow& row = RowTable[static_cast<std::size_t>(border)];
    if (mr + (head.RowSpan > 0 ? head.RowSpan - 1 : 0) == border && row.Resizable && !row.Hidden) {
      sizer = GridSizer::Row;
    }
  }
  return sizer;
}

void QuelGrid::StartResize(std::int32_t x, std::int32_t y) {
  GridPointerState& p = pointer_;
  const GridBorderHit found = layout_.HitTestBorders(LayoutShape(), x, y);
  if (p.sizer == GridSizer::Column) {
    if (found.borderCol == kGridNoCell || p.borderCol == kNone) {
      SetSizer(GridSizer::None);
      return;
    }
    p.resizingCol = true;
    p.sizingCol = p.borderCol;
  } else if (p.sizer == GridSizer::Row) {
    if (found.borderRow == kGridNoCell || p.borderRow == kNone) {
      SetSizer(GridSizer::None);
      return;
    }
    p.resizingRow = true;
    p.sizingRow = p.borderRow;
    p.sizingOriginY = layout_.CalcCellOffset(LayoutShape(), p.sizingRow, 0).y;
  }
  if (p.Hovering()) LeaveHoveredCell();
}

void QuelGrid::TrackResize(std::int32_t x, std::int32_t y, std::int16_t button) {
  GridPointerState& p = pointer_;
  if (button == 0 || p.doubleClicked) {
    SetSizer(SizerAt(x, y));
    return;
  }
  if (p.resizingCol) TrackColResize(x);
  if (p.resizingRow) TrackRowResize(y);
}

void QuelGrid::TrackColResize(std::int32_t x) {
  const std::int16_t col = pointer_.sizingCol;
  if (col < 0 || col > LastColIndex) return;
  const std::int32_t origin = layout_.CalcCellOffset(LayoutShape(), 0, col).x;
  std::int32_t width = std::max(x, origin) - origin;
  // The part of the first column scrolled out on the left counts.
  if (col == layout_.FirstCol()) width -= layout_.ScrollOffsetX();
  GridColumn& column = ColumnTable[static_cast<std::size_t>(col)];
  const std::int32_t room = layout_.ClientWidth() - layout_.VBarWidth() - layout_.FixedWidth();
  if (col < FrozenCols) {
    width = std::min(width, room + column.Width);
  } else if (ScrollHBar_ != kGridScrollSmooth) {
    width = std::min(width, room);
  }
  auto shown = static_cast<std::int16_t>(std::clamp<std::int32_t>(width, 0, 32767));
  LiveRedraw = false;
  host_.ResizeCol(PublicCol(col), shown);
  LiveRedraw = Redraw_;
  ColumnTable[static_cast<std::size_t>(col)].Width = std::max<std::int16_t>(shown, 0);
  if (col >= FrozenCols && col < layout_.FirstCol()) layout_.SetFirstCol(col);
  if (shown <= 0 && layout_.FirstCol() >= FrozenCols) {
    std::int32_t next = layout_.FirstCol();
    while (next < LastColIndex && ColumnTable[static_cast<std::size_t>(next)].Width == 0) ++next;
    layout_.SetFirstCol(next);
  }
  // A drag shows each step, whatever Redraw says.
  const bool live = LiveRedraw;
  LiveRedraw = true;
  RecalcLayout();
  LiveRedraw = live;
}

void QuelGrid::TrackRowResize(std::int32_t y) {
  const std::int16_t row = pointer_.sizingRow;
  if (row < 0 || row > LastRowIndex) return;
  // With every row following, the rows above move during the drag: the start stays.
  if (!ResizingRows_) pointer_.sizingOriginY = layout_.CalcCellOffset(LayoutShape(), row, 0).y;
  const std::int32_t origin = pointer_.sizingOriginY;
  std::int32_t height = std::max(y, origin) - origin;
  GridRow& record = RowTable[static_cast<std::size_t>(row)];
  const std::int32_t room = layout_.ClientHeight() - layout_.HBarHeight() - layout_.FixedHeight();
  height = std::min(height, row < fixedRows_ ? room + record.Height : room);
  auto shown = static_cast<std::int16_t>(std::clamp<std::int32_t>(height, 0, 32767));
  LiveRedraw = false;
  host_.ResizeRow(PublicRow(row), shown);
  LiveRedraw = Redraw_;
  shown = std::max<std::int16_t>(shown, 0);
  if (row >= fixedRows_ && ResizingRows_) {
    DefaultHeight_ = shown;
    for (std::int16_t r = fixedRows_; r <= LastRowIndex; ++r) {
      GridRow& each = RowTable[static_cast<std::size_t>(r)];
      if (each.Resizable && !each.Hidden) each.Height = shown;
    }
  } else {
    RowTable[static_cast<std::size_t>(row)].Height = shown;
  }
  if (row >= fixedRows_ && row < layout_.FirstRow()) layout_.SetFirstRow(row);
  if (shown == 0 && layout_.FirstRow() >= fixedRows_) {
    std::int32_t next = layout_.FirstRow();
    while (next < LastRowIndex && RowTable[static_cast<std::size_t>(next)].Height == 0) ++next;
    layout_.SetFirstRow(next);
  }
  RecalcLayout();
}

void QuelGrid::SplitBarDropped(std::int32_t x) {
  const GridCellHit hit = layout_.CellFromPoint(LayoutShape(), x, layout_.CaptionHeight() + 1);
  const std::int32_t col = hit.col == kGridNoCell ? -1 : hit.col;
  if (col >= TotalCols - 2) return;
  if (col < fixedCols_) {
    SplitCols = 0;
  } else {
    if (!CanSplitAt(col)) return;
    SplitCols = static_cast<std::int16_t>(col - fixedCols_);
  }
  FrozenCols = static_cast<std::int16_t>(fixedCols_ + SplitCols);
  // Frozen columns wider than the grid leave nothing to scroll: no split then.
  std::int32_t frozenWidth = 0;
  for (std::int16_t c = 0; c < FrozenCols; ++c) frozenWidth += ColumnTable[static_cast<std::size_t>(c)].Width;
  if (frozenWidth > layout_.GridWidth()) {
    SplitCols = 0;
    FrozenCols = fixedCols_;
  }
  host_.SplitColsChanged(SplitCols);
  layout_.SetFirstCol(FrozenCols);
  RecalcLayout();
}

}  // namespace quel
