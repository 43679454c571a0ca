// Inserting, deleting, moving, exchanging and copying columns and rows. Spans
// cut by a change are widened, shortened or given a new master; selections,
// the current cell and the caption cell keep step with the moved entries.
#include <algorithm>
#include <set>
#include <utility>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/model/live_redraw_pause.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {
namespace {

// What a cell shows, as opposed to the span it takes part in.
void CopyCellContent(GridCellRecord& target, const GridCellRecord& source) {
  // The span fields are not touched, so a caller that wants part of a span to travel copies those
  // fields itself, as CopyAlongColumn and CopyRow do.
  target.Text = source.Text;
  target.Key = source.Key;
  target.Picture = source.Picture;
  target.ButtonPressed = source.ButtonPressed;
  target.Look = source.Look;
}

void SwapContent(GridCellRecord& a, GridCellRecord& b) {
  std::swap(a.Text, b.Text);
  std::swap(a.Key, b.Key);
  std::swap(a.Picture, b.Picture);
  std::swap(a.ButtonPressed, b.ButtonPressed);
  std::swap(a.Look, b.Look);
}
// A row is held either as full cell records or, while its Cells list is empty, as a bare list of
// looks. The GridLookRef overloads let one generic lambda handle both forms; a look carries no
// span, so the reference is the whole content.
void SwapContent(GridLookRef& a, GridLookRef& b) { std::swap(a, b); }

// Column copies carry the vertical span pair; the horizontal pair stays.
void CopyAlongColumn(GridCellRecord& target, const GridCellRecord& source) {
  CopyCellContent(target, source);
  target.RowSpan = source.RowSpan;
  target.MasterRowOffset = source.MasterRowOffset;
}
void CopyAlongColumn(GridLookRef& target, const GridLookRef& source) { target = source; }

// An entry at the insertion point moves too, since the new ones go in front of it: with first 4
// and count 2, {3, 4, 7} becomes {3, 6, 9}.
void ShiftSelectionForInsert(std::vector<std::int16_t>& selection, std::int16_t first, std::int16_t count) {
  for (std::int16_t& index : selection) {
    if (index >= first) index = static_cast<std::int16_t>(index + count);
  }
}

// Drops the indexes inside the range before shifting the later ones; in the other order a shifted
// index could land in the range and be dropped as well. With first 3 and count 2, {2, 4, 5, 7}
// loses 4 and becomes {2, 3, 5}.
void ShiftSelectionForDelete(std::vector<std::int16_t>& selection, std::int16_t first, std::int16_t count) {
  const int end = first + count;
  selection.erase(std::remove_if(selection.begin(), selection.end(),
                                 [&](std::int16_t index) { return index >= first && index < end; }),
                  selection.end());
  for (std::int16_t& index : selection) {
    if (index >= end) index = static_cast<std::int16_t>(index - count);
  }
}

void SwapInSelection(std::vector<std::int16_t>& selection, std::int16_t a, std::int16_t b) {
  for (std::int16_t& index : selection) {
    if (index == a) {
      index = b;
    } else if (index == b) {
      index = a;
    }
  }
}

// A span box's position and extent in the direction being edited.
int& StartOf(GridSpanBox& box, bool alongCols) { return alongCols ? box.col : box.row; }
int& ExtentOf(GridSpanBox& box, bool alongCols) { return alongCols ? box.cols : box.rows; }

}  // namespace

// --- Span repair -------------------------------------------------------------------

std::vector<GridSpanBox> QuelGrid::SpansThrough(bool alongCols, int index) {
  // Finds the spans that touch one column or row, including those whose master lies elsewhere: a
  // covered cell's offsets are added to its own position, so offset -2 in row 4 leads to row 2.
  // The boxes are snapshots in the indexes of this moment, so callers take them before they shift
  // entries.
  std::vector<GridSpanBox> found;
  std::set<std::pair<int, int>> seen;
  const auto visit = [&](int r, int c) {
    const GridCellRecord* cell = ExistingCell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
    if (!cell || (!IsSpanMaster(*cell) && !IsSpanCovered(*cell))) return;
    const int masterRow = r + cell->MasterRowOffset;
    const int masterCol = c + cell->MasterColOffset;
    if (!seen.insert({masterRow, masterCol}).second) return;
    const GridCellRecord* master = ExistingCell(static_cast<std::int16_t>(masterRow), static_cast<std::int16_t>(masterCol));
    if (!master || !IsSpanMaster(*master)) return;
    found.push_back({masterRow, masterCol, SpanExtent(master->RowSpan), SpanExtent(master->ColSpan)});
  };
  if (alongCols) {
    for (int r = 0; r <= TotalRows; ++r) visit(r, index);
  } else {
    for (int c = 0; c <= TotalCols; ++c) visit(index, c);
  }
  return found;
}

// Turns the box back into single cells, without creating records for cells that have none. It has
// to run on the old extent before MarkSpanBox writes a smaller one, or cells outside the new box
// would still point at the old master.
void QuelGrid::ClearSpanBox(const GridSpanBox& box) {
  const int lastRow = std::min(box.row + box.rows - 1, static_cast<int>(TotalRows));
  const int lastCol = std::min(box.col + box.cols - 1, static_cast<int>(TotalCols));
  for (int r = box.row; r <= lastRow; ++r) {
    for (int c = box.col; c <= lastCol; ++c) {
      if (GridCellRecord* cell = ExistingCell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c))) {
        cell->RowSpan = cell->ColSpan = cell->MasterRowOffset = cell->MasterColOffset = 0;
      }
    }
  }
}

// Gives each cell of the box its distance back to the master, zero or negative, and the master
// alone the extents. It does not clear what lay there before, so callers run ClearSpanBox first.
void QuelGrid::MarkSpanBox(const GridSpanBox& box) {
  // A span never reaches the filler row or column.
  const int rows = std::clamp(box.rows, 1, std::max(TotalRows - box.row, 1));
  // The lower bound of one keeps clamp's limits in order when the box starts at the filler. With
  // ten real columns, a box at column 8 asking for five gets two, columns 8 and 9.
  const int cols = std::clamp(box.cols, 1, std::max(TotalCols - box.col, 1));
  const Place master{static_cast<std::int16_t>(box.row), static_cast<std::int16_t>(box.col)};
  // A single cell is no span, so nothing is written here; its old fields must have been cleared
  // beforehand.
  if (rows == 1 && cols == 1) return;
  for (int r = box.row; r < box.row + rows; ++r) {
    for (int c = box.col; c < box.col + cols; ++c) {
      GridCellRecord& cell = CellRecord({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
      cell.MasterRowOffset = static_cast<std::int16_t>(master.row - r);
      cell.MasterColOffset = static_cast<std::int16_t>(master.col - c);
    }
  }
  GridCellRecord& cell = CellRecord(master);
  cell.RowSpan = static_cast<std::int16_t>(rows > 1 ? rows : 0);
  cell.ColSpan = static_cast<std::int16_t>(cols > 1 ? cols : 0);
}

// The boxes carry the masters' full extents and may reach beyond the area. The copy methods call
// this before they write, because overwriting a master loses the extent that tells which cells
// depended on it.
std::vector<GridSpanBox> QuelGrid::MasterBoxesIn(const GridSpanBox& area) {
  std::vector<GridSpanBox> boxes;
  for (int r = area.row; r < area.row + area.rows; ++r) {
    for (int c = area.col; c < area.col + area.cols; ++c) {
      const GridCellRecord* cell = ExistingCell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
      if (cell && IsSpanMaster(*cell)) boxes.push_back({r, c, SpanExtent(cell->RowSpan), SpanExtent(cell->ColSpan)});
    }
  }
  return boxes;
}

// Brings the span fields back in line with the table after a copy or a row exchange. The walk runs
// from the top left, so a master inside the area has been shortened before the cells it covers are
// tested against it.
void QuelGrid::RepairSpansIn(const GridSpanBox& area) {
  const int lastRow = std::min(area.row + area.rows - 1, static_cast<int>(TotalRows));
  const int lastCol = std::min(area.col + area.cols - 1, static_cast<int>(TotalCols));
  for (int r = std::max(area.row, 0); r <= lastRow; ++r) {
    for (int c = std::max(area.col, 0); c <= lastCol; ++c) {
      GridCellRecord* cell = ExistingCell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
      if (!cell) continue;
      if (r == TotalRows || c == TotalCols) {
        // The filler is no span's part.
        cell->RowSpan = cell->ColSpan = cell->MasterRowOffset = cell->MasterColOffset = 0;
        continue;
      }
      // A master ends at the last real row and column.
      if (cell->RowSpan > TotalRows - r) cell->RowSpan = static_cast<std::int16_t>(TotalRows - r);
      if (cell->ColSpan > TotalCols - c) cell->ColSpan = static_cast<std::int16_t>(TotalCols - c);
      if (cell->RowSpan == 1) cell->RowSpan = 0;
      if (cell->ColSpan == 1) cell->ColSpan = 0;
      if (!IsSpanCovered(*cell)) continue;
      // An offset must lead to a master whose span covers the cell.
      const int masterRow = r + cell->MasterRowOffset;
      const int masterCol = c + cell->MasterColOffset;
      const GridCellRecord* master = ExistingCell(static_cast<std::int16_t>(masterRow), static_cast<std::int16_t>(masterCol));
      const bool leads = master && IsSpanMaster(*master) && masterRow + SpanExtent(master->RowSpan) > r &&
                         masterCol + SpanExtent(master->ColSpan) > c;
      // A span of three rows from row 2 reaches row 4, since 2 + 3 > 4, but not row 5. A cell that
      // fails the test loses its offsets and keeps its content.
      if (!leads) cell->MasterRowOffset = cell->MasterColOffset = 0;
    }
  }
}

void QuelGrid::RepairSpansAfterCopy(const GridSpanBox& copied, const std::vector<GridSpanBox>& replacedMasters) {
  RepairSpansIn(copied);
  // Cells that pointed at a master the copy replaced.
  for (const GridSpanBox& box : replacedMasters) RepairSpansIn(box);
}

// --- Caption cell ------------------------------------------------------------------

QuelGrid::SavedCaption QuelGrid::SaveCaptionCell() {
  // The caption sits in row 0 at the first scrollable column. The cell is taken by value because
  // the callers then shift or overwrite the entry it came from. With the caption off or no fixed
  // row the result is marked unsaved, and RestoreCaptionCell does nothing.
  if (!CaptionEnabled_ || fixedRows_ <= 0) return {};
  return {true, CellOrBlank({0, fixedCols_})};
}

void QuelGrid::RestoreCaptionCell(const SavedCaption& saved) {
  if (!saved.saved) return;
  CopyCellContent(CellRecord({0, fixedCols_}), saved.cell);
}

// --- Shifting entries --------------------------------------------------------------

void QuelGrid::InsertEntries(bool alongCols, std::int16_t first, std::int16_t count) {
  // Opens a gap of count blank entries in front of internal index first. The filler entry sits at
  // TotalCols or TotalRows, so first may equal that total, and the filler then moves back. Spans
  // are not widened here; the insert methods do that afterwards.
  const auto at = static_cast<std::ptrdiff_t>(first);
  if (alongCols) {
    GridColumn fresh;
    fresh.Resizable = ColsResizable;
    fresh.LineColor = DefaultLineColor_;
    fresh.Width = DefaultWidth_;
    fresh.Look = BlankLook;
    ColumnTable.insert(ColumnTable.begin() + at, static_cast<std::size_t>(count), fresh);
    // Fixed and scrollable rows never share a look list, so each gets its own editor.
    GridRowEditor fixedRows;
    GridRowEditor otherRows;
    for (std::size_t r = 0; r < RowTable.size(); ++r) {
      // The first scrollable column has no scrollable neighbour to its left, and without fixed
      // columns first - 1 would be -1, so there the look comes from FixedLook or NormalLook by the
      // kind of row.
      const bool fixedRow = static_cast<std::int16_t>(r) < fixedRows_;
      (fixedRow ? fixedRows : otherRows).Apply(RowTable[r], [&](auto& elements) {
        using Element = std::decay_t<decltype(elements[0])>;
        // New cells continue the look of the cell to their left.
        const GridLookRef look =
            first == fixedCols_ ? (fixedRow ? FixedLook : NormalLook) : LookOf(elements[static_cast<std::size_t>(first - 1)]);
        elements.insert(elements.begin() + at, static_cast<std::size_t>(count), BlankElement<Element>(look));
      });
    }
    cols_ = static_cast<std::int16_t>(cols_ + count);
    TotalCols = static_cast<std::int16_t>(TotalCols + count);
    LastColIndex = static_cast<std::int16_t>(TotalCols - 1);
    ShiftSelectionForInsert(ColSelection, first, count);
    ShiftSortColumnsForInsert(first, count);
    return;
  }
  GridRow fresh = NewRow(DefaultHeight_);
  if (first == fixedRows_) {
    // The inserted rows are copies of one record and share this list, so a later change to one
    // row's looks needs a new list, as CopyRow makes. The loop includes TotalCols because the
    // filler column needs an entry too.
    auto looks = std::make_shared<std::vector<GridLookRef>>();
    for (int c = 0; c <= TotalCols; ++c) looks->push_back(c < fixedCols_ ? FixedLook : NormalLook);
    fresh.Looks = looks;
  } else {
    // New rows continue the looks of the row above.
    fresh.Looks = LookListOf(RowTable[static_cast<std::size_t>(first - 1)]);
  }
  RowTable.insert(RowTable.begin() + at, static_cast<std::size_t>(count), fresh);
  rows_ = static_cast<std::int16_t>(rows_ + count);
  TotalRows = static_cast<std::int16_t>(TotalRows + count);
  LastRowIndex = static_cast<std::int16_t>(TotalRows - 1);
  ShiftSelectionForInsert(RowSelection, first, count);
}

// Repairs no spans, so callers clear the cut ones before and mark them after. Erasing is the same
// for fixed and scrollable rows, so one editor serves both.
void QuelGrid::DeleteEntries(bool alongCols, std::int16_t first, std::int16_t count) {
  const auto from = static_cast<std::ptrdiff_t>(first);
  const auto to = from + count;
  if (alongCols) {
    ColumnTable.erase(ColumnTable.begin() + from, ColumnTable.begin() + to);
    GridRowEditor editor;
    for (GridRow& row : RowTable) {
      editor.Apply(row, [&](auto& elements) { elements.erase(elements.begin() + from, elements.begin() + to); });
    }
    cols_ = static_cast<std::int16_t>(cols_ - count);
    TotalCols = static_cast<std::int16_t>(TotalCols - count);
    LastColIndex = static_cast<std::int16_t>(TotalCols - 1);
    ShiftSelectionForDelete(ColSelection, first, count);
    ShiftSortColumnsForDelete(first, count);
    return;
  }
  RowTable.erase(RowTable.begin() + from, RowTable.begin() + to);
  rows_ = static_cast<std::int16_t>(rows_ - count);
  TotalRows = static_cast<std::int16_t>(TotalRows - count);
  LastRowIndex = static_cast<std::int16_t>(TotalRows - 1);
  ShiftSelectionForDelete(RowSelection, first, count);
}

// Turns a public index, which starts after the fixed entries, into an internal one and refuses the
// filler, which lies one past the last index. Callers rule out negative indexes first.
std::int16_t QuelGrid::CheckedMoveIndex(bool alongCols, std::int16_t index) const {
  const std::int16_t internal = AddIn16Bits(index, alongCols ? fixedCols_ : fixedRows_);
  if (internal > (alongCols ? LastColIndex : LastRowIndex)) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  return internal;
}

// --- Inserting and deleting -----------------------------------------------------------

void QuelGrid::InsertCols(std::int16_t col, std::int16_t cols) {
  if (col < 0 || col > cols_ || cols <= 0) return;
  AddIn16Bits(TotalCols, cols);
  const auto first = static_cast<std::int16_t>(col + fixedCols_);
  const SavedCaption caption = col == 0 ? SaveCaptionCell() : SavedCaption{};
  // The former caption cell moves right and must not show the caption twice.
  if (caption.saved) CellRecord({0, first}).Text.clear();
  // Taken before the shift, in old indexes. A span over columns 2 to 4 with two columns inserted
  // at 3 grows from three columns to five; the offsets right of the gap are then two short, which
  // is why the box is cleared and marked afresh.
  std::vector<GridSpanBox> cut = SpansThrough(true, first);
  InsertEntries(true, first, cols);
  for (GridSpanBox& box : cut) {
    if (box.col >= first) continue;  // it moved whole
    box.cols += cols;
    ClearSpanBox(box);
    MarkSpanBox(box);
  }
  if (layout_.FirstCol() > TotalCols) layout_.SetFirstCol(LastColIndex);
  RestoreCaptionCell(caption);
  layout_.ResetScrollOffset();
  if (first < FrozenCols) LayoutDirty = true;
  RecalcLayout();
}

void QuelGrid::InsertRows(std::int16_t row, std::int16_t rows) {
  if (row < 0 || row > rows_ || rows <= 0) return;
  AddIn16Bits(TotalRows, rows);
  const auto first = static_cast<std::int16_t>(row + fixedRows_);
  std::vector<GridSpanBox> cut = SpansThrough(false, first);
  InsertEntries(false, first, rows);
  for (GridSpanBox& box : cut) {
    if (box.row >= first) continue;
    box.rows += rows;
    ClearSpanBox(box);
    MarkSpanBox(box);
  }
  if (layout_.FirstRow() > TotalRows) layout_.SetFirstRow(LastRowIndex);
  RecalcLayout();
}

// Pairs each cut span's box in the indexes before the deletion with the box to mark after it.
// Spans wholly inside the range go with it and spans beyond it move whole, so neither is listed.
std::vector<std::pair<GridSpanBox, GridSpanBox>> QuelGrid::SpansCutByDelete(bool alongCols, int first,
                                                                                        int count) {
  const int end = first + count;
  const int total = alongCols ? TotalCols : TotalRows;
  std::vector<std::pair<GridSpanBox, GridSpanBox>> repairs;
  if (first > 0) {
    // Spans reaching into the range from before it end before it, or lose
    // the deleted entries when they reach past it.
    for (GridSpanBox box : SpansThrough(alongCols, first - 1)) {
      const int last = StartOf(box, alongCols) + ExtentOf(box, alongCols) - 1;
      if (last < first) continue;
      GridSpanBox after = box;
      // Deleting columns 4 and 5: a span over 2 to 6 reaches end 6 and keeps 5 - 2 = 3 columns,
      // while one over 2 to 5 stops inside the range and keeps 4 - 2 = 2.
      ExtentOf(after, alongCols) = last >= end ? ExtentOf(box, alongCols) - count : first - StartOf(box, alongCols);
      repairs.emplace_back(box, after);
    }
  }
  if (end < total) {
    // Spans whose master goes but which reach past the range: the first
    // entry after it becomes the master of what is left, with its own content.
    for (GridSpanBox box : SpansThrough(alongCols, end)) {
      const int start = StartOf(box, alongCols);
      // Spans starting before the range were handled above, and one starting at end is not cut.
      // Deleting columns 3 and 4 from a span over 4 to 7 leaves 4 + 4 - 5 = 3 columns, now
      // starting at 3.
      if (start < first || start >= end) continue;
      GridSpanBox after = box;
      StartOf(after, alongCols) = first;
      ExtentOf(after, alongCols) = start + ExtentOf(box, alongCols) - end;
      repairs.emplace_back(box, after);
    }
  }
  return repairs;
}

void QuelGrid::DeleteCols(std::int16_t col, std::int16_t cols) {
  if (col < 0 || cols <= 0) return;
  const std::int16_t first = AddIn16Bits(col, fixedCols_);
  if (first > TotalCols) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  // A range running onto the filler column stops before it.
  const auto count = static_cast<std::int16_t>(std::min<int>(cols, TotalCols - first));
  if (count <= 0) return;
  // The order matters: the old boxes are cleared while their indexes still fit the table, then the
  // entries go, then the new boxes, counted in the indexes after the deletion, are marked.
  const auto repairs = SpansCutByDelete(true, first, count);
  for (const auto& repair : repairs) ClearSpanBox(repair.first);
  // Deleting the first scrollable column takes the caption's cell with it. The content goes to the
  // column that takes its place, or the caption is switched off when no scrollable column is left.
  const SavedCaption caption = first == fixedCols_ ? SaveCaptionCell() : SavedCaption{};
  DeleteEntries(true, first, count);
  for (const auto& repair : repairs) MarkSpanBox(repair.second);
  if (layout_.FirstCol() >= TotalCols) layout_.SetFirstCol(std::max(LastColIndex, fixedCols_));
  // The filler is never current; a current cell before it stays.
  if (CurCol != kGridNone && CurCol >= TotalCols) ResetCurrentCell();
  if (CaptionEnabled_ && cols_ < 1) {
    CaptionEnabled_ = false;
  } else {
    RestoreCaptionCell(caption);
  }
  layout_.ResetScrollOffset();
  if (first < FrozenCols) LayoutDirty = true;
  if (first + count - 1 <= fixedCols_) ApplyCaption();
  RecalcLayout();
}

void QuelGrid::DeleteRows(std::int16_t row, std::int16_t rows) {
  if (row < 0 || rows <= 0) return;
  const std::int16_t first = AddIn16Bits(row, fixedRows_);
  if (first > TotalRows) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  const auto count = static_cast<std::int16_t>(std::min<int>(rows, TotalRows - first));
  if (count <= 0) return;
  const auto repairs = SpansCutByDelete(false, first, count);
  for (const auto& repair : repairs) ClearSpanBox(repair.first);
  DeleteEntries(false, first, count);
  for (const auto& repair : repairs) MarkSpanBox(repair.second);
  if (layout_.FirstRow() >= TotalRows) layout_.SetFirstRow(std::max(LastRowIndex, fixedRows_));
  if (CurRow != kGridNone && CurRow >= TotalRows) ResetCurrentCell();
  RecalcLayout();
}

// --- Moving and exchanging ----------------------------------------------------------

void QuelGrid::MoveCol(std::int16_t col, std::int16_t toCol) {
  // Moves by inserting a blank column, copying into it and deleting the original. Both indexes are
  // checked before anything changes. The selection is taken off first, so the copied record does
  // not carry it along, and is added again at the target.
  if (col < 0 || toCol < 0 || col == toCol) return;
  const std::int16_t source = CheckedMoveIndex(true, col);
  CheckedMoveIndex(true, toCol);
  const bool selected = ColumnTable[static_cast<std::size_t>(source)].Selected;
  if (selected) SetColSelected(col, false);
  std::int16_t removed = col;
  {
    // The whole move is painted once, by the final deletion's layout.
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    // toCol is the place after the move. From 1 to 3 the blank goes in at 4, and deleting 1 brings
    // it back to 3. From 3 to 1 it goes in at 1, which pushes the original to 4, the column then
    // deleted.
    const auto target = static_cast<std::int16_t>(toCol < col ? toCol : toCol + 1);
    if (toCol < col) removed = static_cast<std::int16_t>(col + 1);
    InsertCols(target, 1);
    CopyCol(removed, target);
    const auto targetIndex = static_cast<std::size_t>(target + fixedCols_);
    ColumnTable[targetIndex] = ColumnTable[static_cast<std::size_t>(removed + fixedCols_)];
    if (selected) {
      ColumnTable[targetIndex].Selected = true;
      ColSelection.push_back(static_cast<std::int16_t>(targetIndex));
    }
    // A sort position goes with its column.
    for (std::int16_t& sortCol : SortColumns) {
      if (sortCol == removed + fixedCols_) sortCol = static_cast<std::int16_t>(targetIndex);
    }
  }
  // Stands outside the block so that the pause has ended and the layout pass can run.
  DeleteCols(removed, 1);
}

void QuelGrid::MoveRow(std::int16_t row, std::int16_t toRow) {
  if (row < 0 || toRow < 0 || row == toRow) return;
  const std::int16_t source = CheckedMoveIndex(false, row);
  CheckedMoveIndex(false, toRow);
  const bool selected = RowTable[static_cast<std::size_t>(source)].Selected;
  if (selected) SetRowSelected(row, false);
  std::int16_t removed = row;
  {
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    const auto target = static_cast<std::int16_t>(toRow < row ? toRow : toRow + 1);
    if (toRow < row) removed = static_cast<std::int16_t>(row + 1);
    InsertRows(target, 1);
    CopyRow(removed, target);
    // Taken after InsertRows, since inserting into the vector invalidates earlier references to
    // its rows.
    GridRow& moved = RowTable[static_cast<std::size_t>(target + fixedRows_)];
    const GridRow& from = RowTable[static_cast<std::size_t>(removed + fixedRows_)];
    // Only the sizes and flags travel: hidden state stays that of a new row.
    moved.Height = from.Height;
    moved.LineColor = from.LineColor;
    moved.Resizable = from.Resizable;
    moved.Spare = from.Spare;
    if (selected) {
      moved.Selected = true;
      RowSelection.push_back(static_cast<std::int16_t>(target + fixedRows_));
    }
  }
  DeleteRows(removed, 1);
}

void QuelGrid::SwapCols(std::int16_t col1, std::int16_t col2) {
  if (col1 < 0 || col2 < 0 || col1 == col2) return;
  const std::int16_t a = CheckedMoveIndex(true, col1);
  const std::int16_t b = CheckedMoveIndex(true, col2);
  const SavedCaption caption = col1 == 0 || col2 == 0 ? SaveCaptionCell() : SavedCaption{};
  std::swap(ColumnTable[static_cast<std::size_t>(a)], ColumnTable[static_cast<std::size_t>(b)]);
  SwapInSelection(ColSelection, a, b);
  SwapInSelection(SortColumns, a, b);
  // Contents change places; the spans stay where they are.
  GridRowEditor editor;
  for (GridRow& row : RowTable) {
    editor.Apply(row, [&](auto& elements) {
      SwapContent(elements[static_cast<std::size_t>(a)], elements[static_cast<std::size_t>(b)]);
    });
  }
  RestoreCaptionCell(caption);
  layout_.ResetScrollOffset();
  if (a < FrozenCols || b < FrozenCols) LayoutDirty = true;
  RecalcLayout();
}

void QuelGrid::SwapRows(std::int16_t row1, std::int16_t row2) {
  if (row1 < 0 || row2 < 0 || row1 == row2) return;
  GridRow& first = RowTable[static_cast<std::size_t>(CheckedMoveIndex(false, row1))];
  GridRow& second = RowTable[static_cast<std::size_t>(CheckedMoveIndex(false, row2))];
  // If one row has cell records and the other only looks, both are given records so that the loop
  // below can pair their fields. With looks alone there are no span fields, and the loop does not
  // run.
  if (!first.Cells.empty() || !second.Cells.empty()) {
    MaterialiseRow(first);
    MaterialiseRow(second);
  }
  // Whole records change places (heights, colours and flags with the cells);
  // the vertical span fields stay with their rows.
  std::swap(first, second);
  for (std::size_t c = 0; c < first.Cells.size(); ++c) {
    std::swap(first.Cells[c].RowSpan, second.Cells[c].RowSpan);
    std::swap(first.Cells[c].MasterRowOffset, second.Cells[c].MasterRowOffset);
  }
  SwapInSelection(RowSelection, static_cast<std::int16_t>(row1 + fixedRows_), static_cast<std::int16_t>(row2 + fixedRows_));
  // Cells now combine one row's vertical fields with another's horizontal ones, so an offset may
  // lead to no master. Spans can reach other rows, hence the whole table is gone through.
  RepairSpansIn({0, 0, TotalRows + 1, TotalCols + 1});
  RecalcLayout();
}

// --- Copying ------------------------------------------------------------------------

void QuelGrid::CopyCol(std::int16_t col, std::int16_t toCol) {
  const std::int16_t source = InternalCol(col);
  const std::int16_t target = InternalCol(toCol);
  const SavedCaption caption = toCol == 0 ? SaveCaptionCell() : SavedCaption{};
  const GridSpanBox copied{0, target, TotalRows, 1};
  const std::vector<GridSpanBox> replaced = MasterBoxesIn(copied);
  GridRowEditor editor;
  for (int r = 0; r <= LastRowIndex; ++r) {
    editor.Apply(RowTable[static_cast<std::size_t>(r)], [&](auto& elements) {
      CopyAlongColumn(elements[static_cast<std::size_t>(target)], elements[static_cast<std::size_t>(source)]);
    });
  }
  RestoreCaptionCell(caption);
  layout_.ResetScrollOffset();
  if (source < FrozenCols || target < FrozenCols) LayoutDirty = true;
  RepairSpansAfterCopy(copied, replaced);
  RecalcLayout();
}

void QuelGrid::CopyRow(std::int16_t row, std::int16_t toRow) {
  const std::int16_t source = InternalRow(row);
  const std::int16_t target = InternalRow(toRow);
  GridRow& from = RowTable[static_cast<std::size_t>(source)];
  GridRow& to = RowTable[static_cast<std::size_t>(target)];
  const GridSpanBox copied{target, 0, 1, TotalCols};
  const std::vector<GridSpanBox> replaced = MasterBoxesIn(copied);
  if (from.Cells.empty() && to.Cells.empty()) {
    // The target may share its list with other rows, so a fresh one is built. It starts as the
    // target's own list and takes TotalCols entries from the source, which leaves the target's
    // filler look in place.
    auto looks = std::make_shared<std::vector<GridLookRef>>(*to.Looks);
    std::copy(from.Looks->begin(), from.Looks->begin() + TotalCols, looks->begin());
    to.Looks = looks;
  } else {
    MaterialiseRow(to);
    // Row copies carry the horizontal span pair; the vertical pair stays.
    for (int c = 0; c <= LastColIndex; ++c) {
      // Read as a value, which gives a blank cell with the right look when the source row has no
      // records and leaves that row without them.
      const GridCellRecord cell = CellOrBlank({source, static_cast<std::int16_t>(c)});
      GridCellRecord& into = to.Cells[static_cast<std::size_t>(c)];
      CopyCellContent(into, cell);
      into.ColSpan = cell.ColSpan;
      into.MasterColOffset = cell.MasterColOffset;
    }
  }
  if (source < fixedRows_ || target < fixedRows_) LayoutDirty = true;
  RepairSpansAfterCopy(copied, replaced);
  RecalcLayout();
}

// Reads without creating records: a row with no cells yields a blank element bearing the look its
// list holds for the column. The place must be internal and within the table, for neither index is
// checked.
GridCellRecord QuelGrid::CellOrBlank(Place place) const {
  const GridRow& row = RowTable[static_cast<std::size_t>(place.row)];
  const auto col = static_cast<std::size_t>(place.col);
  return row.Cells.empty() ? BlankElement<GridCellRecord>((*row.Looks)[col]) : row.Cells[col];
}

void QuelGrid::CopyCell(std::int16_t row, std::int16_t col, std::int16_t toRow, std::int16_t toCol) {
  const Place source = Locate(row, col);
  const Place target = Locate(toRow, toCol);
  GridCellRecord copy = CellOrBlank(source);
  const GridSpanBox copied{target.row, target.col, 1, 1};
  const std::vector<GridSpanBox> replaced = MasterBoxesIn(copied);
  CellRecord(target) = std::move(copy);
  // Offsets copied from elsewhere, or cells that pointed at a replaced
  // master, must not lead nowhere.
  RepairSpansAfterCopy(copied, replaced);
  RedrawCell(target);
}

// Gives public indexes in the order of the internal list, which need not be ascending, as MoveCol
// appends at the end. With two fixed columns, internal 5 is reported as 3.
std::vector<std::int16_t> QuelGrid::SelectedCols() const {
  std::vector<std::int16_t> selected;
  for (std::int16_t index : ColSelection) selected.push_back(static_cast<std::int16_t>(index - fixedCols_));
  return selected;
}

std::vector<std::int16_t> QuelGrid::SelectedRows() const {
  std::vector<std::int16_t> selected;
  for (std::int16_t index : RowSelection) selected.push_back(static_cast<std::int16_t>(index - fixedRows_));
  return selected;
}

}  // namespace quel
