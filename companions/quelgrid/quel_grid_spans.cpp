// Spans (a master cell drawn over a rectangle whose other cells point back
// to it by offsets) and hidden rows and columns.
#include <algorithm>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/model/live_redraw_pause.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/text.h"

namespace quel {

// Looks a cell up without making one, for callers that have nothing to do where no record exists.
// The index TotalRows or TotalCols itself is allowed, and a row that holds no cells gives null.
GridCellRecord* QuelGrid::ExistingCell(std::int16_t row, std::int16_t col) {
  if (row < 0 || col < 0 || row > TotalRows || col > TotalCols) return nullptr;
  GridRow& record = RowTable[static_cast<std::size_t>(row)];
  return record.Cells.empty() ? nullptr : &record.Cells[static_cast<std::size_t>(col)];
}

void QuelGrid::RemoveSpan(Place master) {
  GridCellRecord* cell = ExistingCell(master.row, master.col);
  // A cell that starts no span is left alone, so callers may pass any place without testing it
  // first.
  if (!cell || (cell->RowSpan < 2 && cell->ColSpan < 2)) return;
  // A master in row 2 with a span of 3 ends in row 2 + 3 - 1 = 4; the minimum keeps a span from
  // running past the table.
  const int lastRow = std::min<int>(master.row + SpanExtent(cell->RowSpan) - 1, TotalRows);
  const int lastCol = std::min<int>(master.col + SpanExtent(cell->ColSpan) - 1, TotalCols);
  for (int r = master.row; r <= lastRow; ++r) {
    for (int c = master.col; c <= lastCol; ++c) {
      if (GridCellRecord* covered = ExistingCell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c))) {
        covered->MasterRowOffset = covered->MasterColOffset = 0;
      }
    }
  }
  // Both directions go together: removing a block of two rows by three columns leaves no span in
  // either one.
  cell->RowSpan = cell->ColSpan = 0;
}

void QuelGrid::RemoveCoveringSpan(Place place) {
  const GridCellRecord* cell = ExistingCell(place.row, place.col);
  if (!cell || !IsSpanCovered(*cell)) return;
  // The offsets are added to the covered place: a cell at row 5, column 3 with offsets -2 and -1
  // leads to the master at row 3, column 2.
  RemoveSpan({static_cast<std::int16_t>(place.row + cell->MasterRowOffset),
              static_cast<std::int16_t>(place.col + cell->MasterColOffset)});
}

// Sets the back offsets for a span of count cells and returns the count to store. The caller
// writes that into the master afterwards, since the old span is still read here. In a repair the
// whole block is pointed at the master again, and a span covering the master is not looked for.
std::int16_t QuelGrid::MarkSpan(Place master, std::int16_t count, bool repair, bool alongCols) {
  // "Along" is the direction the span is set in, "across" the other one.
  const int masterAlong = alongCols ? master.col : master.row;
  const int masterAcross = alongCols ? master.row : master.col;
  const int lastAlongIndex = alongCols ? LastColIndex : LastRowIndex;
  const int lastAcrossIndex = alongCols ? LastRowIndex : LastColIndex;
  // A count past the table is clamped to the entries that exist.
  const int totalAlong = alongCols ? TotalCols : TotalRows;
  // A count of 9 at column 3 of 5 becomes 2. The lower bound of 1 keeps the master itself in the
  // span when nothing lies behind it.
  count = std::min<std::int16_t>(SpanExtent(count), static_cast<std::int16_t>(std::max(totalAlong - masterAlong, 1)));
  // A cell cannot be a master and covered at once, so a span that covers it is removed before it
  // gets its own.
  if (!repair) RemoveCoveringSpan(master);
  GridCellRecord& cell = CellRecord(master);
  // The span already set in the other direction gives the block its breadth, so the covered cells
  // always form a full rectangle.
  const int lastAcross =
      std::min<int>(masterAcross + SpanExtent(alongCols ? cell.RowSpan : cell.ColSpan) - 1, lastAcrossIndex);
  const int old = SpanExtent(alongCols ? cell.ColSpan : cell.RowSpan);
  const int lastAlong = masterAlong + count - 1;
  // Visits the block's cells row by row, whichever direction is along.
  const auto forBlock = [&](int alongFrom, int alongTo, auto visit) {
    const int rowFrom = alongCols ? masterAcross : alongFrom;
    const int rowTo = alongCols ? lastAcross : alongTo;
    const int colFrom = alongCols ? alongFrom : masterAcross;
    const int colTo = alongCols ? alongTo : lastAcross;
    for (int r = rowFrom; r <= rowTo; ++r) {
      for (int c = colFrom; c <= colTo; ++c) visit(Place{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
    }
  };
  const auto point = [&](Place place) {
    GridCellRecord& target = CellRecord(place);
    target.MasterRowOffset = static_cast<std::int16_t>(master.row - place.row);
    target.MasterColOffset = static_cast<std::int16_t>(master.col - place.col);
  };
  if (repair) forBlock(masterAlong, std::min(lastAlong, lastAlongIndex), point);
  // Shrinking from 4 to 2 at column 3 frees columns 5 and 6. Cells without a record hold no
  // offsets and need nothing.
  if (count < old) {
    forBlock(masterAlong + count, std::min(masterAlong + old - 1, lastAlongIndex), [&](Place place) {
      if (GridCellRecord* freed = ExistingCell(place.row, place.col)) freed->MasterRowOffset = freed->MasterColOffset = 0;
    });
  } else {
    // Growing from 2 to 4 at column 3 takes in columns 5 and 6; an unchanged count gives an empty
    // range.
    forBlock(masterAlong + old, std::min(lastAlong, lastAlongIndex), [&](Place place) {
      if (const GridCellRecord* taken = ExistingCell(place.row, place.col)) {
        // A span that reaches into the new cells is removed whole, whether its master or a covered
        // cell is met. Otherwise its remaining cells would still point at a master that has become
        // part of this block.
        if (IsSpanMaster(*taken)) {
          RemoveSpan(place);
        } else if (IsSpanCovered(*taken)) {
          RemoveCoveringSpan(place);
        }
      }
      point(place);
    });
  }
  // A span of one cell is stored as 0, the same as no span.
  return count == 1 ? std::int16_t{0} : count;
}

void QuelGrid::ClipSpansToTable() {
  // After a shrink: masters end at the last real row and column, the filler
  // is no span's part, and a cell whose master was dropped is plain again.
  RepairSpansIn({0, 0, TotalRows + 1, TotalCols + 1});
}

// Gives the stored count, which is 0 for a plain cell and for one with no record.
std::int16_t QuelGrid::ColSpan(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell ? cell->ColSpan : std::int16_t{0};
}

std::int16_t QuelGrid::RowSpan(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell ? cell->RowSpan : std::int16_t{0};
}

void QuelGrid::SetColSpan(std::int16_t row, std::int16_t col, std::int16_t count) {
  const Place place = Locate(row, col);
  if (ColSpan(row, col) == count) return;
  // MarkSpan has to run before the new count is stored, because it compares with the old one to
  // know which cells to free or take in. The stored count can be smaller than the one asked for.
  const std::int16_t stored = MarkSpan(place, count, false, true);
  CellRecord(place).ColSpan = stored;
  RequestGridRepaint();
}

void QuelGrid::SetRowSpan(std::int16_t row, std::int16_t col, std::int16_t count) {
  const Place place = Locate(row, col);
  if (RowSpan(row, col) == count) return;
  // The same order as for columns. A column span the cell already has becomes the breadth of the
  // block, so the two calls together make a rectangle.
  const std::int16_t stored = MarkSpan(place, count, false, false);
  CellRecord(place).RowSpan = stored;
  RequestGridRepaint();
}

std::int16_t QuelGrid::ParentRow(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  // The offset is a difference between rows, so it can be added to the public number without
  // converting. An uncovered cell is its own parent.
  return static_cast<std::int16_t>(row + (cell ? cell->MasterRowOffset : 0));
}

std::int16_t QuelGrid::ParentCol(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return static_cast<std::int16_t>(col + (cell ? cell->MasterColOffset : 0));
}

bool QuelGrid::IsParent(std::int16_t row, std::int16_t col, std::int16_t parentRow, std::int16_t parentCol) const {
  const int r = row + fixedRows_;
  const int c = col + fixedCols_;
  // A place outside the real rows and columns belongs to no parent, so the answer is false.
  if (r < 0 || r >= TotalRows || c < 0 || c >= TotalCols) return false;
  const GridCellRecord* cell = FindCell({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
  const int masterRow = r + (cell ? cell->MasterRowOffset : 0);
  const int masterCol = c + (cell ? cell->MasterColOffset : 0);
  // An uncovered cell counts as its own parent, with the parent's numbers converted to internal
  // ones for the comparison.
  return masterRow == parentRow + fixedRows_ && masterCol == parentCol + fixedCols_;
}

// Joins neighbouring rows of one column that hold the same text or key, ignoring case. Empty
// values are joined like others.
void QuelGrid::SpanRows(std::int16_t col, bool useKey) {
  if (rows_ <= 0) return;
  {
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    const auto valueAt = [&](std::int16_t internalRow) {
      const std::int16_t publicRow = static_cast<std::int16_t>(internalRow - fixedRows_);
      return useKey ? Key(publicRow, col) : Text(publicRow, col);
    };
    const auto close = [&](std::int16_t start, int length) {
      // A single row is left untouched when going by key. When going by text it is passed on with
      // length 1, which takes away a row span it had before.
      if (useKey && length < 2) return;
      SetRowSpan(static_cast<std::int16_t>(start - fixedRows_), col, static_cast<std::int16_t>(length));
    };
    std::int16_t start = fixedRows_;
    std::string runValue = valueAt(start);
    // A run is closed by the first row that differs. For A, a, B, B in rows 1 to 4, row 3 closes
    // the run from row 1 with length 2 and starts the next one.
    for (int i = fixedRows_ + 1; i <= LastRowIndex; ++i) {
      std::string value = valueAt(static_cast<std::int16_t>(i));
      if (EqualsNoCase(value, runValue)) continue;
      close(start, i - start);
      start = static_cast<std::int16_t>(i);
      runValue = std::move(value);
    }
    // The last run has no differing row behind it and is closed here: a start of 3 and 5 rows in
    // total give a length of 2.
    if (TotalRows - start >= 2) close(start, TotalRows - start);
  }
  RequestGridRepaint();
}

void QuelGrid::RemoveSpanRows(std::int16_t col, std::int16_t cols) {
  if (cols < 1) return;
  {
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    const std::int16_t first = AddIn16Bits(col, fixedCols_);
    for (int c = first; c < first + cols; ++c) {
      for (int r = fixedRows_; r <= LastRowIndex;) {
        const Place place = Locate(static_cast<std::int16_t>(r - fixedRows_), static_cast<std::int16_t>(c - fixedCols_));
        const GridCellRecord* cell = FindCell(place);
        // Read before RemoveSpan, which sets it to 0; the step to the next row depends on it.
        const std::int16_t span = cell ? cell->RowSpan : std::int16_t{0};
        // This also removes a span that only runs across columns, as RemoveSpan looks at both
        // directions. A covered cell whose master lies outside the given columns is not changed.
        RemoveSpan(place);
        // A master in row 3 that spanned 4 rows makes row 7 the next one, as the rows between
        // belonged to it.
        r += span >= 1 ? span : 1;
      }
    }
  }
  RequestGridRepaint();
}

// The walk shared by hiding and showing: it turns public numbers into internal ones, lets the step
// change each row or column, and works out the layout once at the end.
template <class Step>
void QuelGrid::ChangeHidden(std::int16_t first, std::int16_t count, bool rows, Step step) {
  const std::int16_t fixedCount = rows ? fixedRows_ : fixedCols_;
  const std::int16_t frozen = rows ? fixedRows_ : FrozenCols;
  const std::int16_t total = rows ? TotalRows : TotalCols;
  const std::int16_t start = AddIn16Bits(first, fixedCount);
  for (int i = start; i < start + count; ++i) {
    // Negative public numbers can reach the fixed lines, since the check is on the internal index.
    // The index equal to the total is accepted.
    if (i < 0 || i > total) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
    step(static_cast<std::size_t>(i));
    // Marks the layout dirty for a change among the fixed rows or frozen columns; for other lines
    // the call after the loop is enough.
    if (i < frozen) LayoutDirty = true;
  }
  RecalcLayout();
}

void QuelGrid::HideCol(std::int16_t col, std::int16_t cols) {
  ChangeHidden(col, cols, false, [&](std::size_t i) {
    GridColumn& column = ColumnTable[i];
    // Hiding twice must not save again: the width is 0 by then and would overwrite the one ShowCol
    // needs.
    if (column.Hidden) return;
    column.HiddenWidth = column.Width;
    column.Width = 0;
    column.Hidden = true;
  });
}

void QuelGrid::ShowCol(std::int16_t col, std::int16_t cols) {
  ChangeHidden(col, cols, false, [&](std::size_t i) {
    GridColumn& column = ColumnTable[i];
    // A visible column has no use for HiddenWidth, which may be left from an earlier hiding and
    // would undo a later change of width.
    if (!column.Hidden) return;
    column.Width = column.HiddenWidth;
    column.Hidden = false;
  });
}

void QuelGrid::HideRow(std::int16_t row, std::int16_t rows) {
  ChangeHidden(row, rows, true, [&](std::size_t i) {
    GridRow& record = RowTable[i];
    // As with columns, the height is saved only on the first hiding, so that overlapping calls
    // keep the real one.
    if (record.Hidden) return;
    record.HiddenHeight = record.Height;
    record.Height = 0;
    record.Hidden = true;
  });
}

void QuelGrid::ShowRow(std::int16_t row, std::int16_t rows) {
  ChangeHidden(row, rows, true, [&](std::size_t i) {
    GridRow& record = RowTable[i];
    // Rows that are already visible keep their present height, so a range may mix hidden and
    // visible ones.
    if (!record.Hidden) return;
    record.Height = record.HiddenHeight;
    record.Hidden = false;
  });
}

}  // namespace quel
