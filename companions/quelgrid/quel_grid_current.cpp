// The current cell as the host places it, the step past hidden columns and
// rows, what shows of the scrolled part, and the rules for selecting and
// resizing with the mouse.
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

}  // namespace

std::int32_t QuelGrid::CurrentRow() const {
  if (VirtualPageSize_ > 0) return VirtualCurRow - fixedRows_ < 0 ? kGridNone : VirtualCurRow - fixedRows_;
  return CurRow < 0 ? kGridNone : CurRow - fixedRows_;
}

std::int16_t QuelGrid::CurrentCol() const {
  return CurCol < 0 ? kGridNone : static_cast<std::int16_t>(CurCol - fixedCols_);
}

void QuelGrid::LeaveCurrentCell(bool colSetter) {
  CurReset = false;
  if (EditRow >= 0) {
    // What was typed is in the cell already; the edit just ends, without AfterEdit.
    editors_.HideAll(false);
    EditorsChanged();
    host_.HideCustomWindow(CustomhWnd_);
  }
  if (!LiveRedraw) return;
  const bool exists = colSetter ? FocusRow >= 0 && FocusCol >= 0 : FocusRow >= fixedRows_ && FocusCol >= fixedCols_;
  if (exists) RedrawCell({FocusRow, FocusCol});
}

void QuelGrid::EnterCurrentCell(bool placesRecord) {
  const GridCellRecord* cell = FindCell({CurRow, CurCol});
  FocusRow = static_cast<std::int16_t>(CurRow + (cell != nullptr ? cell->MasterRowOffset : 0));
  FocusCol = static_cast<std::int16_t>(CurCol + (cell != nullptr ? cell->MasterColOffset : 0));
  if (placesRecord) VirtualCurRow = FocusRow + VirtualOffset_;
  EnsureVisibleInternal({CurRow, CurCol});
  if (LiveRedraw) RedrawCell({FocusRow, FocusCol});
  CurMoved = true;
  EditRow = EditCol = kGridNone;
}

void QuelGrid::SetCurrentCol(std::int16_t col) {
  LeaveCurrentCell(true);
  if (col < 0 || col >= cols_) return;
  if (CurRow < 0) {
    if (rows_ == 0) return;
    CurRow = FocusRow = fixedRows_;
  }
  const auto target = static_cast<std::int16_t>(col + fixedCols_);
  const GridColumn& column = ColumnTable[static_cast<std::size_t>(target)];
  std::int16_t reached = target;
  if (column.Width == 0 || column.Hidden) {
    std::int16_t row = CurRow;
    NavigateCell(target < CurCol ? kKeyLeft : kKeyRight, row, reached);
    if (reached == target) return;
  }
  CurCol = FocusCol = reached;
  EnterCurrentCell();
}

void QuelGrid::SetCurrentRow(std::int32_t row) {
  LeaveCurrentCell(false);
  if (row < 0) return;
  if (CurCol < 0) {
    if (cols_ == 0) return;
    CurCol = FocusCol = fixedCols_;
  }
  if (VirtualPageSize_ > 0) {
    if (row >= VirtualMax_) return;
    GoToVirtualRow(row);
  } else {
    if (row >= rows_) return;
    const auto target = static_cast<std::int16_t>(row + fixedRows_);
    const GridRow& record = RowTable[static_cast<std::size_t>(target)];
    std::int16_t reached = target;
    if (record.Height == 0 || record.Hidden) {
      std::int16_t col = CurCol;
      NavigateCell(target < CurRow ? kKeyUp : kKeyDown, reached, col);
      if (reached == target) return;
    }
    CurRow = FocusRow = reached;
  }
  if (CurRow < 0 || CurCol < 0) return;
  EnterCurrentCell(true);
}

void QuelGrid::CurrentPos(std::int32_t row, std::int16_t col) {
  LeaveCurrentCell(false);
  if (col < -fixedCols_ || col >= cols_ || row < -fixedRows_) return;
  if (VirtualPageSize_ > 0) {
    if (row >= VirtualMax_) return;
    CurCol = FocusCol = static_cast<std::int16_t>(col + fixedCols_);
    GoToVirtualRow(row);
    if (CurRow < 0) return;
  } else {
    if (row >= rows_) return;
    CurCol = FocusCol = static_cast<std::int16_t>(col + fixedCols_);
    CurRow = FocusRow = static_cast<std::int16_t>(row + fixedRows_);
  }
  EnterCurrentCell(true);
}

void QuelGrid::NavigateCell(int key, std::int16_t& row, std::int16_t& col) const {
  if (row < fixedRows_ || col < fixedCols_) return;
  const auto cellAt = [this](int r, int c) {
    return FindCell({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
  };
  const GridCellRecord* cell = cellAt(row, col);
  const int masterRow = row + (cell != nullptr ? cell->MasterRowOffset : 0);
  const int masterCol = col + (cell != nullptr ? cell->MasterColOffset : 0);
  const GridCellRecord* master = cellAt(masterRow, masterCol);
  const int rowSpan = master != nullptr ? master->RowSpan : 0;
  const int colSpan = master != nullptr ? master->ColSpan : 0;
  const auto width = [this](int c) { return ColumnTable[static_cast<std::size_t>(c)].Width; };
  const auto height = [this](int r) { return RowTable[static_cast<std::size_t>(r)].Height; };
  // A step lands on the master of the span it enters.
  const auto landOnColumn = [&](int c) {
    const GridCellRecord* landed = cellAt(row, c);
    col = static_cast<std::int16_t>(c + (landed != nullptr ? landed->MasterColOffset : 0));
    row = static_cast<std::int16_t>(row + (landed != nullptr ? landed->MasterRowOffset : 0));
  };
  const auto landOnRow = [&](int r) {
    const GridCellRecord* landed = cellAt(r, col);
    row = static_cast<std::int16_t>(r + (landed != nullptr ? landed->MasterRowOffset : 0));
    col = static_cast<std::int16_t>(col + (landed != nullptr ? landed->MasterColOffset : 0));
  };
  switch (key) {
    case kKeyLeft: {
      int c = masterCol - 1;
      while (c >= fixedCols_ && width(c) == 0) --c;
      if (c >= fixedCols_) landOnColumn(c);
      break;
    }
    case kKeyRight: {
      int c = colSpan >= 1 ? masterCol + colSpan : masterCol + 1;
      while (c <= LastColIndex && width(c) == 0) ++c;
      if (c <= LastColIndex) landOnColumn(c);
      break;
    }
    case kKeyUp: {
      int r = masterRow - 1;
      while (r >= fixedRows_ && height(r) == 0) --r;
      if (r >= fixedRows_) landOnRow(r);
      break;
    }
    case kKeyDown: {
      int r = rowSpan >= 1 ? masterRow + rowSpan : masterRow + 1;
      while (r <= LastRowIndex && height(r) == 0) ++r;
      if (r <= LastRowIndex) landOnRow(r);
      break;
    }
    default: break;
  }
}

bool QuelGrid::IsVisibleRow(std::int16_t row) const {
  if (row < 0) return true;
  const std::int32_t internal = row + fixedRows_;
  return layout_.FirstRow() <= internal && internal <= layout_.LastRow();
}

bool QuelGrid::IsVisibleCol(std::int16_t col) const {
  if (col < 0) return true;
  const std::int32_t internal = col + fixedCols_;
  if (internal > layout_.LastCol() || internal < layout_.FirstCol()) return false;
  // A first column scrolled partly out does not show whole.
  return !(internal == layout_.FirstCol() && layout_.ScrollOffsetX() < 0);
}

// --- Rules for the mouse -----------------------------------------------------

void QuelGrid::SetSelectMode(std::int32_t mode) {
  if (mode == SelectMode_) return;
  SelectMode_ = mode;
  // Whole rows or columns by any cell need one kind to select.
  if ((mode == 0 || mode == 3) && SelectByRowCol_) SelectByRowCol_ = false;
  Mark("SelectMode");
}

void QuelGrid::SetSelectByRowCol(bool byRowCol) {
  if (byRowCol == SelectByRowCol_) return;
  SelectByRowCol_ = byRowCol;
  if (byRowCol && (SelectMode_ == 0 || SelectMode_ == 3)) SelectMode_ = 1;
  Mark("SelectByRowCol");
}

void QuelGrid::SetResizeMode(std::int32_t mode) {
  if (mode == ResizeMode_) return;
  ResizeMode_ = mode;
  ApplyResizeMode();
  Mark("ResizeMode");
}

void QuelGrid::ApplyResizeMode() {
  if (ResizeMode_ >= 0 && ResizeMode_ <= 3) {
    RowsResizable = ResizeMode_ == 1 || ResizeMode_ == 3;
    ColsResizable = ResizeMode_ == 2 || ResizeMode_ == 3;
  }
  // Before the tables are built there is nothing to rewrite.
  for (int r = 0; r <= LastRowIndex && r < static_cast<int>(RowTable.size()); ++r) {
    RowTable[static_cast<std::size_t>(r)].Resizable = RowsResizable;
  }
  for (int c = 0; c <= LastColIndex && c < static_cast<int>(ColumnTable.size()); ++c) {
    ColumnTable[static_cast<std::size_t>(c)].Resizable = ColsResizable;
  }
}

void QuelGrid::SetResizingRows(bool all) {
  if (all == ResizingRows_) return;
  ResizingRows_ = all;
  Mark("ResizingRows");
}

void QuelGrid::SetResizingWidth(bool share) {
  if (share == ResizingWidth_) return;
  ResizingWidth_ = share;
  Mark("ResizingWidth");
}

}  // namespace quel
