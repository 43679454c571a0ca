/*
 * Builds and resizes the grid's row and column tables and converts between two index systems.
 * Callers count from the first non-fixed row or column, so fixed ones are negative; the tables
 * count from the first fixed one. Both tables hold one element more than their total, a filler at
 * index TotalRows or TotalCols. A row without cell records reads its looks from a list that rows
 * can share, until CellRecord gives it records. The count setters clear the selection while its
 * indexes still fit, store the count, resize the tables, recalculate the layout and then notify
 * the host.
 */
#include "companions/quelgrid/quel_grid.h"

#include <algorithm>
#include <memory>

#include "companions/quelgrid/layout/grid_layout.h"
#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"

namespace quel {
namespace {

// Cells hold the returned pointer rather than a copy, so a change made through it shows in every
// cell, column and list that refers to the same look.
GridLookRef BuildTemplateLook(std::int32_t mode, std::int32_t back, std::int32_t fore, std::int32_t style,
                              std::int32_t textAlign, const GridFont& font) {
  auto look = std::make_shared<GridCellLook>();
  look->Mode = mode;
  look->Style = style;
  StoreBackColorDerived(*look, back);
  look->ForeColor = fore;
  // Bit 2048 is forced on and the caller's other bits are kept: 4 becomes 2052, and a value that
  // already has the bit is unchanged.
  look->TextAlignment = textAlign | 2048;
  StoreFont(*look, font);
  return look;
}

}  // namespace

QuelGrid::QuelGrid(GridHost& host) : host_(host) {
  Font_.Name = "Sans Serif";
  // Copied after the name is set, so both fonts start with the same name.
  FontFixed_ = Font_;
  OpacityBlend_ = OpacityToBlend(Opacity_);
  LiveRedraw = host_.IsDesignTime() || Redraw_;
  // Must come last, because the template looks are built from the two fonts set above. The host is
  // held by reference and has to outlive the grid.
  BuildGrid();
}

// --- Indexes --------------------------------------------------------------

std::int16_t QuelGrid::InternalRow(std::int16_t row) const {
  // With 2 fixed rows, caller row 0 becomes 2 and -2 becomes 0, while -3 gives -1 and throws. The
  // upper bound is inclusive because the filler at TotalRows is a real element.
  const std::int16_t internal = AddIn16Bits(row, fixedRows_);
  if (internal < 0 || internal > TotalRows) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  return internal;
}

std::int16_t QuelGrid::InternalCol(std::int16_t col) const {
  const std::int16_t internal = AddIn16Bits(col, fixedCols_);
  if (internal < 0 || internal > TotalCols) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  return internal;
}

QuelGrid::Place QuelGrid::Locate(std::int16_t row, std::int16_t col) const {
  // Both sums are made before either table is reached, as the run time does.
  const std::int16_t internalRow = AddIn16Bits(row, fixedRows_);
  const std::int16_t internalCol = AddIn16Bits(col, fixedCols_);
  if (internalRow < 0 || internalRow > TotalRows || internalCol < 0 || internalCol > TotalCols) {
    throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  }
  return {internalRow, internalCol};
}

// Returns null for a row that has no cell records yet, which means there is nothing but a look for
// that cell. The place is not checked here, so it has to be in range already, as Locate
// guarantees.
const GridCellRecord* QuelGrid::FindCell(Place place) const {
  const GridRow& row = RowTable[static_cast<std::size_t>(place.row)];
  return row.Cells.empty() ? nullptr : &row.Cells[static_cast<std::size_t>(place.col)];
}

const GridCellLook& QuelGrid::LookAt(Place place) const {
  const GridRow& row = RowTable[static_cast<std::size_t>(place.row)];
  const auto col = static_cast<std::size_t>(place.col);
  // A row has either cell records or a look list to read from. With no records, Looks must be set
  // and reach this column, which is why each builder of a row fills it.
  return row.Cells.empty() ? *(*row.Looks)[col] : *row.Cells[col].Look;
}

// Use this for writing: it turns a look-only row into one with cell records first. Reading through
// FindCell or LookAt leaves the row as it is.
GridCellRecord& QuelGrid::CellRecord(Place place) {
  GridRow& row = RowTable[static_cast<std::size_t>(place.row)];
  MaterialiseRow(row);
  return row.Cells[static_cast<std::size_t>(place.col)];
}

std::size_t QuelGrid::CellRecordCount() const {
  std::size_t count = 0;
  // Rows still on a look list add 0, so this counts the records that exist and not rows times
  // columns.
  for (const GridRow& row : RowTable) count += row.Cells.size();
  return count;
}

const GridCellLook& QuelGrid::CellLook(std::int16_t row, std::int16_t col) const { return LookAt(Locate(row, col)); }

// --- Building -------------------------------------------------------------

GridColumn QuelGrid::NewColumn(std::int16_t index) const {
  GridColumn column;
  column.Width = DefaultWidth_;
  column.LineColor = DefaultLineColor_;
  column.Resizable = ColsResizable;
  column.Look = NormalLook;
  // Numbers the column from the first non-fixed one: with 1 fixed column, index 0 gets -1 and
  // index 1 gets 0.
  column.OrderNo = static_cast<std::int16_t>(index - fixedCols_);
  return column;
}

// Leaves the row with neither records nor looks. The caller must assign Looks before the row is
// read, since LookAt dereferences the list when Cells is empty.
GridRow QuelGrid::NewRow(std::int16_t height) const {
  GridRow row;
  row.Height = height;
  row.LineColor = DefaultLineColor_;
  row.Resizable = RowsResizable;
  return row;
}

GridLookList QuelGrid::LookListOf(const GridRow& row) const {
  // A look-only row hands out its own list, so both rows then share it. A row with records gets a
  // new list of the same look pointers, without the cells' texts.
  if (row.Cells.empty()) return row.Looks;
  auto looks = std::make_shared<std::vector<GridLookRef>>();
  looks->reserve(row.Cells.size());
  for (const GridCellRecord& cell : row.Cells) looks->push_back(cell.Look);
  return looks;
}

// Order matters: template looks come first because NewColumn uses them, totals precede the tables
// sized by them, and columns are finished before rows collect their looks.
void QuelGrid::BuildGrid() {
  // Fixed cells are drawn raised (style 2) and are never editors (mode 0).
  NormalLook = BuildTemplateLook(DefaultMode_, DefaultBkColor_, DefaultForeColor_, 0, DefaultTextAlign_, Font_);
  FixedLook = BuildTemplateLook(0, DefaultBkColorFixed_, DefaultForeColorFixed_, 2, DefaultTextAlignFixed_, FontFixed_);
  BlankLook = std::make_shared<GridCellLook>();
  TotalCols = static_cast<std::int16_t>(fixedCols_ + cols_);
  TotalRows = static_cast<std::int16_t>(fixedRows_ + rows_);
  LastColIndex = static_cast<std::int16_t>(TotalCols - 1);
  LastRowIndex = static_cast<std::int16_t>(TotalRows - 1);
  layout_.SetFirstCol(fixedCols_);
  layout_.SetFirstRow(fixedRows_);
  FrozenCols = static_cast<std::int16_t>(fixedCols_ + SplitCols);

  ColumnTable.assign(static_cast<std::size_t>(TotalCols) + 1, GridColumn{});
  for (std::int16_t c = 0; c <= TotalCols; ++c) {
    GridColumn& column = ColumnTable[static_cast<std::size_t>(c)];
    column = NewColumn(c);
    if (c < fixedCols_) {
      column.Width = DefaultWidthFixed_;
      column.Look = FixedLook;
    }
  }
  // The stored text shapes the columns it describes; their cells take the columns' looks.
  ReadColumnSettings(PropColumns_, ColumnSettings);
  // Runs before the looks are collected below, so that a look set for a column here reaches the
  // cells of that column.
  ApplySettingToNewColumns(fixedCols_);
  auto columnLooks = std::make_shared<std::vector<GridLookRef>>();
  for (const GridColumn& column : ColumnTable) columnLooks->push_back(column.Look);
  auto fixedLooks = std::make_shared<std::vector<GridLookRef>>(ColumnTable.size(), FixedLook);
  RowTable.clear();
  for (std::int16_t r = 0; r <= TotalRows; ++r) {
    const bool fixed = r < fixedRows_;
    GridRow row = NewRow(fixed ? DefaultHeightFixed_ : DefaultHeight_);
    if (fixed) row.LineColor = 0;
    // All fixed rows share one list and all other rows another, so an untouched grid needs two
    // lists however many rows it has.
    row.Looks = fixed ? GridLookList(fixedLooks) : GridLookList(columnLooks);
    RowTable.push_back(std::move(row));
  }
  WriteHeaderTexts(fixedCols_);
  ResetCurrentCell();
  // After the header texts on purpose: with a single fixed row, the caption and the first column's
  // header use the same cell, and the caption has to win.
  ApplyCaption();
  LayoutDirty = true;
}

// --- Counts ---------------------------------------------------------------

void QuelGrid::SetRows(std::int16_t count) {
  if (count < 0 || count == rows_) return;
  // The sum is discarded. The call stands ahead of every change, so if it throws on a total that
  // does not fit, the grid keeps its old state.
  AddIn16Bits(count, fixedRows_);
  // Ends paged filling: with a page size of 0, Refresh no longer raises the populate request.
  VirtualPageSize_ = 0;
  ClearRowSelection();
  rows_ = count;
  SetRowCount();
  // If the view started at row 8 and the total drops to 5, it now starts at row 4, the last real
  // row.
  if (TotalRows < layout_.FirstRow()) layout_.SetFirstRow(LastRowIndex);
  RecalcLayout();
  Mark("Rows");
}

void QuelGrid::SetCols(std::int16_t count) {
  if (count < 0 || count == cols_) return;
  AddIn16Bits(count, fixedCols_);
  ClearColSelection();
  cols_ = count;
  SetColCount();
  if (TotalCols < layout_.FirstCol()) layout_.SetFirstCol(LastColIndex);
  RecalcLayout();
  Mark("Cols");
}

void QuelGrid::SetFixedRows(std::int16_t count) {
  if (count < 0 || count == fixedRows_) return;
  AddIn16Bits(count, rows_);
  ClearRowSelection();
  // Remembers the scroll position relative to the fixed rows. With 1 fixed row and first row 6 the
  // distance is 5, so 3 fixed rows give first row 8, the same row as before.
  const auto firstShown = static_cast<std::int16_t>(std::max(layout_.FirstRow() - fixedRows_, 0));
  fixedRows_ = count;
  layout_.SetFirstRow(static_cast<std::int16_t>(count + firstShown));
  SetFixedRowCount();
  // The caption lives in a fixed row, so it is switched off with the last of them and stays off
  // when fixed rows return.
  if (count == 0) CaptionEnabled_ = false;
  ApplyCaption();
  LayoutDirty = true;
  RecalcLayout();
  Mark("FixedRows");
}

void QuelGrid::SetFixedCols(std::int16_t count) {
  if (count < 0 || count == fixedCols_) return;
  AddIn16Bits(count, cols_);
  ClearColSelection();
  const auto firstShown = static_cast<std::int16_t>(std::max(layout_.FirstCol() - fixedCols_, 0));
  fixedCols_ = count;
  layout_.SetFirstCol(static_cast<std::int16_t>(count + firstShown));
  // Frozen columns are counted from the table's start and include the fixed ones, so the limit
  // moves with them.
  FrozenCols = static_cast<std::int16_t>(count + SplitCols);
  SetFixedColCount();
  LayoutDirty = true;
  RecalcLayout();
  Mark("FixedCols");
}

void QuelGrid::SetRowCount() {
  // The table still has its old size here, and its last element is the filler, so size minus 2 is
  // the old last real row. The result is -1 if there was only the filler.
  const auto oldLast = static_cast<std::int16_t>(RowTable.size() - 2);
  TotalRows = static_cast<std::int16_t>(fixedRows_ + rows_);
  LastRowIndex = static_cast<std::int16_t>(TotalRows - 1);
  const auto size = static_cast<std::size_t>(TotalRows) + 1;
  if (oldLast < TotalRows && TotalRows != 0) {
    RowTable.resize(size);
    std::int16_t source = oldLast;
    // No normal row existed to copy from, so one is built from the templates. Going from 0 to 3
    // rows with 1 fixed row, row 1 is built here and rows 2 to 4, the last being the filler, take
    // its looks.
    if (oldLast <= fixedRows_ - 1 && rows_ > 0) {
      GridRow first = NewRow(DefaultHeight_);
      auto looks = std::make_shared<std::vector<GridLookRef>>();
      for (std::int16_t c = 0; c <= TotalCols; ++c) looks->push_back(c < fixedCols_ ? FixedLook : NormalLook);
      first.Looks = looks;
      RowTable[static_cast<std::size_t>(fixedRows_)] = std::move(first);
      source = fixedRows_;
    }
    // New rows continue the looks of the last row that existed before.
    const GridLookList looks = LookListOf(RowTable[static_cast<std::size_t>(source)]);
    // Starts at the old filler's index, so that element is replaced by a fresh row and whatever it
    // held does not turn up as data.
    for (auto r = static_cast<std::size_t>(source) + 1; r < size; ++r) {
      RowTable[r] = NewRow(DefaultHeight_);
      RowTable[r].Looks = looks;
    }
  } else {
    RowTable.resize(size);
    KeepCurrentCellInside();
    ClipSpansToTable();
  }
}

void QuelGrid::SetColCount() {
  const auto oldLast = static_cast<std::int16_t>(ColumnTable.size() - 2);
  TotalCols = static_cast<std::int16_t>(fixedCols_ + cols_);
  LastColIndex = static_cast<std::int16_t>(TotalCols - 1);
  const auto size = static_cast<std::size_t>(TotalCols) + 1;
  GridRowEditor fixedRows;
  GridRowEditor otherRows;
  // Shrinking cuts each row to the new size, and the element left at index TotalCols serves as the
  // filler.
  if (TotalCols <= oldLast || TotalCols == 0) {
    ColumnTable.resize(size);
    for (std::size_t r = 0; r < RowTable.size(); ++r) {
      GridRowEditor& editor = static_cast<std::int16_t>(r) < fixedRows_ ? fixedRows : otherRows;
      editor.Apply(RowTable[r], [&](auto& elements) { elements.resize(size); });
    }
    KeepCurrentCellInside();
    ClipSpansToTable();
    return;
  }
  // The old filler's index. Going from 4 to 6 total columns, the old last is 3, so elements 4 to 6
  // are made new and 6 becomes the filler.
  const auto first = static_cast<std::int16_t>(oldLast + 1);
  ColumnTable.resize(size);
  for (auto c = first; c <= TotalCols; ++c) ColumnTable[static_cast<std::size_t>(c)] = NewColumn(c);
  ApplySettingToNewColumns(std::max(first, fixedCols_));
  for (std::size_t r = 0; r < RowTable.size(); ++r) {
    if (static_cast<std::int16_t>(r) < fixedRows_) {
      fixedRows.Apply(RowTable[r], [&](auto& elements) {
        using Element = std::decay_t<decltype(elements[0])>;
        const bool onlyFixedBefore = fixedCols_ >= first || oldLast < 0;
        // Header cells continue the look of the last old column, or take the fixed look if only
        // fixed columns existed. The pointer is copied before the resize, which removes or may
        // move the elements.
        const GridLookRef look = onlyFixedBefore ? FixedLook : LookOf(elements[static_cast<std::size_t>(oldLast)]);
        elements.resize(static_cast<std::size_t>(first));
        while (elements.size() < size) elements.push_back(BlankElement<Element>(look));
      });
    } else {
      // The lambda is generic because a row's elements may be cell records or bare looks. New
      // cells take their column's look, so the column settings have to be applied before this
      // loop.
      otherRows.Apply(RowTable[r], [&](auto& elements) {
        using Element = std::decay_t<decltype(elements[0])>;
        elements.resize(static_cast<std::size_t>(first));
        for (std::size_t c = elements.size(); c < size; ++c) {
          elements.push_back(BlankElement<Element>(ColumnTable[c].Look));
        }
      });
    }
  }
  WriteHeaderTexts(first);
  ApplyCaption();
}

void QuelGrid::WriteHeaderTexts(std::int16_t first) {
  if (fixedRows_ <= 0) return;
  // Stops at the last real column, leaving the filler without a header. Empty texts are skipped,
  // so they neither clear a cell nor create records for the header row.
  for (int c = std::max(first, fixedCols_); c <= LastColIndex; ++c) {
    const std::string& text = ColumnTable[static_cast<std::size_t>(c)].HeaderText;
    if (!text.empty()) CellRecord({static_cast<std::int16_t>(fixedRows_ - 1), static_cast<std::int16_t>(c)}).Text = text;
  }
}

void QuelGrid::SetFixedRowCount() {
  // The last index of the unchanged table equals the old total, because of the filler.
  const auto oldUb = static_cast<std::int16_t>(RowTable.size() - 1);
  TotalRows = static_cast<std::int16_t>(fixedRows_ + rows_);
  LastRowIndex = static_cast<std::int16_t>(TotalRows - 1);
  if (TotalRows == oldUb) return;
  if (TotalRows > oldUb) {
    const auto added = static_cast<std::size_t>(TotalRows - oldUb);
    GridRow blank = NewRow(DefaultHeightFixed_);
    blank.Looks = std::make_shared<std::vector<GridLookRef>>(ColumnTable.size(), FixedLook);
    // Rows are added and removed at the front, so the fixed row next to the data, which carries
    // the header texts, stays in its place. The added copies share one look list.
    RowTable.insert(RowTable.begin(), added, blank);
  } else {
    RowTable.erase(RowTable.begin(), RowTable.begin() + (oldUb - TotalRows));
    ClipSpansToTable();
  }
  KeepCurrentCellInside();
}

void QuelGrid::SetFixedColCount() {
  const auto oldUb = static_cast<std::int16_t>(ColumnTable.size() - 1);
  TotalCols = static_cast<std::int16_t>(fixedCols_ + cols_);
  LastColIndex = static_cast<std::int16_t>(TotalCols - 1);
  if (TotalCols == oldUb) return;
  GridRowEditor editor;
  if (TotalCols > oldUb) {
    const auto added = static_cast<std::size_t>(TotalCols - oldUb);
    GridColumn blank;
    blank.Width = DefaultWidthFixed_;
    blank.LineColor = DefaultLineColor_;
    blank.Resizable = ColsResizable;
    blank.Look = BlankLook;
    ColumnTable.insert(ColumnTable.begin(), added, blank);
    // Sort columns refer to columns by index, so they are shifted by the same amount as the table;
    // otherwise they would point at the wrong columns.
    ShiftSortColumnsForInsert(0, static_cast<std::int16_t>(added));
    for (GridRow& row : RowTable) {
      editor.Apply(row, [&](auto& elements) {
        using Element = std::decay_t<decltype(elements[0])>;
        elements.insert(elements.begin(), added, BlankElement<Element>(FixedLook));
      });
    }
  } else {
    const auto dropped = static_cast<std::ptrdiff_t>(oldUb - TotalCols);
    ColumnTable.erase(ColumnTable.begin(), ColumnTable.begin() + dropped);
    ShiftSortColumnsForDelete(0, static_cast<std::int16_t>(dropped));
    for (GridRow& row : RowTable) {
      editor.Apply(row, [&](auto& elements) { elements.erase(elements.begin(), elements.begin() + dropped); });
    }
    ClipSpansToTable();
  }
  KeepCurrentCellInside();
}

// --- Current cell, selection, caption, painting ------------------------------

void QuelGrid::ResetCurrentCell() {
  CurRow = CurCol = FocusRow = FocusCol = kGridNone;
  VirtualCurRow = kGridNone;
  CurMoved = true;
}

void QuelGrid::KeepCurrentCellInside() {
  // The filler is never current: an index at or past the total resets the cell.
  const auto outside = [](std::int16_t index, std::int16_t total) { return index >= total; };
  // With no current cell there is nothing to lose, so CurReset is not raised.
  if (CurRow == kGridNone) return;
  if (outside(CurRow, TotalRows) || outside(FocusRow, TotalRows) || outside(CurCol, TotalCols) ||
      outside(FocusCol, TotalCols)) {
    ResetCurrentCell();
    CurReset = true;
  }
}

void QuelGrid::SetCurrentCell(std::int16_t row, std::int16_t col) {
  // Locate throws before anything is assigned, so a bad index keeps the old current cell. Internal
  // indexes are stored: with 1 fixed row and column, (0, 0) is kept as (1, 1).
  const Place place = Locate(row, col);
  CurRow = FocusRow = place.row;
  CurCol = FocusCol = place.col;
  CurMoved = true;
  CurReset = false;
}

void QuelGrid::ClearRowSelection() {
  for (std::int16_t r : RowSelection) {
    // Entries outside the table are skipped. The setters call this before resizing, while the
    // stored indexes still match the flagged rows.
    if (r >= 0 && static_cast<std::size_t>(r) < RowTable.size()) RowTable[static_cast<std::size_t>(r)].Selected = false;
  }
  RowSelection.clear();
}

void QuelGrid::ClearColSelection() {
  for (std::int16_t c : ColSelection) {
    if (c >= 0 && static_cast<std::size_t>(c) < ColumnTable.size()) {
      ColumnTable[static_cast<std::size_t>(c)].Selected = false;
    }
  }
  ColSelection.clear();
}

void QuelGrid::ApplyCaption() {
  // With no columns, index fixedCols_ is the filler, which exists in every row, so the write stays
  // in bounds.
  if (CaptionEnabled_ && fixedRows_ > 0 && cols_ >= 0) CellRecord({0, fixedCols_}).Text = Caption_;
}

void QuelGrid::RedrawCell(Place place) {
  if (!LiveRedraw) return;
  if (painting_) {
    // A cell drawer that changes the grid: one repaint once painting is over.
    repaintAfterPaint_ = true;
    return;
  }
  host_.RepaintCell(place.row, place.col);
}

void QuelGrid::Mark(std::string_view name) { host_.PropertyChanged(name); }

void QuelGrid::SetRedraw(bool redraw) {
  if (redraw == Redraw_) return;
  Redraw_ = redraw;
  LiveRedraw = redraw;
  if (host_.IsDesignTime()) {
    RecalcLayout();
  } else {
    // At run time, switching off ends here with no layout pass and no notice to the host; at
    // design time both directions get both.
    if (!redraw) return;
    RecalcLayout();
  }
  Mark("Redraw");
}

void QuelGrid::Refresh() {
  // Rows are requested before the layout is recalculated, using caller indexes: 20 rows ask for 0
  // to 19. Without a page size this step is skipped.
  if (VirtualPageSize_ > 0) RaisePopulateGrid(VirtualOffset_, 0, static_cast<std::int16_t>(rows_ - 1));
  layout_.ResetScrollOffset();
  RecalcLayout();
}


}  // namespace quel
