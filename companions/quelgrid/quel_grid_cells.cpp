// Text, key, the bulk resets and the per-row and per-column fields the
// structure keeps.
#include <algorithm>
#include <memory>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

std::string QuelGrid::Text(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell ? cell->Text : std::string();
}

void QuelGrid::SetText(std::int16_t row, std::int16_t col, const std::string& text) {
  const Place place = Locate(row, col);
  // A blank cell that stays blank needs no record of its own.
  if (!text.empty() || FindCell(place)) CellRecord(place).Text = text;
  RedrawCell(place);
}

std::string QuelGrid::Key(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell ? cell->Key : std::string();
}

void QuelGrid::SetKey(std::int16_t row, std::int16_t col, const std::string& key) {
  const Place place = Locate(row, col);
  const GridCellRecord* cell = FindCell(place);
  if ((cell ? cell->Key : std::string()) == key) return;
  CellRecord(place).Key = key;
}

std::shared_ptr<void> QuelGrid::CellPicture(std::int16_t row, std::int16_t col) const {
  const GridCellRecord* cell = FindCell(Locate(row, col));
  return cell ? cell->Picture : nullptr;
}

void QuelGrid::SetCellPicture(std::int16_t row, std::int16_t col, std::shared_ptr<void> picture) {
  const Place place = Locate(row, col);
  if (picture || FindCell(place)) CellRecord(place).Picture = std::move(picture);
  RedrawCell(place);
}

void QuelGrid::ResetColumnRecord(std::int16_t index) {
  GridColumn fresh;
  fresh.LineColor = DefaultLineColor_;
  fresh.Resizable = ColsResizable;
  fresh.Look = BlankLook;
  fresh.Width = index < fixedCols_ ? DefaultWidthFixed_ : DefaultWidth_;
  fresh.OrderNo = static_cast<std::int16_t>(index - fixedCols_);
  ColumnTable[static_cast<std::size_t>(index)] = std::move(fresh);
}

void QuelGrid::ResetRowRecord(std::int16_t index, std::int16_t firstCol, std::int16_t lastCol) {
  GridRow& row = RowTable[static_cast<std::size_t>(index)];
  const bool fixedRow = index < fixedRows_;
  row.Hidden = false;
  row.LineColor = DefaultLineColor_;
  row.Resizable = RowsResizable;
  row.Selected = false;
  row.Height = fixedRow ? DefaultHeightFixed_ : DefaultHeight_;
  const auto templateFor = [&](std::int16_t col) { return fixedRow || col < fixedCols_ ? FixedLook : NormalLook; };
  if (row.Cells.empty()) {
    auto looks = std::make_shared<std::vector<GridLookRef>>(*row.Looks);
    for (auto c = firstCol; c <= lastCol; ++c) (*looks)[static_cast<std::size_t>(c)] = templateFor(c);
    row.Looks = looks;
    return;
  }
  for (auto c = firstCol; c <= lastCol; ++c) {
    GridCellRecord& cell = row.Cells[static_cast<std::size_t>(c)];
    cell.RowSpan = cell.ColSpan = cell.MasterRowOffset = cell.MasterColOffset = 0;
    cell.ButtonPressed = false;
    cell.Look = templateFor(c);
  }
}

void QuelGrid::ResetGrid() {
  for (std::int16_t c = 0; c <= LastColIndex; ++c) ResetColumnRecord(c);
  // Rows that shared a look list keep sharing the reset one.
  GridLookList fixedList;
  GridLookList otherList;
  for (std::int16_t r = 0; r <= LastRowIndex; ++r) {
    GridRow& row = RowTable[static_cast<std::size_t>(r)];
    const bool shared = row.Cells.empty();
    GridLookList& made = r < fixedRows_ ? fixedList : otherList;
    const GridLookList before = row.Looks;
    ResetRowRecord(r, 0, LastColIndex);
    if (!shared) continue;
    // The filler column keeps its look, so only lists alike reset alike.
    if (made && before && (*made)[static_cast<std::size_t>(TotalCols)] == (*before)[static_cast<std::size_t>(TotalCols)]) {
      row.Looks = made;
    } else {
      made = row.Looks;
    }
  }
  LayoutDirty = true;
  RecalcLayout();
}

void QuelGrid::ResetCells(std::int16_t row1, std::int16_t col1, std::int16_t row2, std::int16_t col2) {
  const Place a = Locate(row1, col1);
  const Place b = Locate(row2, col2);
  const auto colMin = std::min(a.col, b.col);
  const auto colMax = std::max(a.col, b.col);
  for (auto c = colMin; c <= colMax; ++c) ResetColumnRecord(c);
  for (auto r = std::min(a.row, b.row); r <= std::max(a.row, b.row); ++r) ResetRowRecord(r, colMin, colMax);
  LayoutDirty = true;
  RecalcLayout();
}

void QuelGrid::ClearCellTexts(Place place) {
  const GridRow& row = RowTable[static_cast<std::size_t>(place.row)];
  if (!row.Cells.empty()) {
    GridCellRecord& cell = CellRecord(place);
    cell.Text.clear();
    cell.Key.clear();
  }
  RedrawCell(place);
}

void QuelGrid::ClearRow(std::int16_t row, bool alsoFixedCells) {
  const std::int16_t internal = AddIn16Bits(row, fixedRows_);
  const auto clear = [&](std::int16_t c) {
    if (internal < 0 || internal > TotalRows) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
    ClearCellTexts({internal, c});
  };
  for (auto c = fixedCols_; c <= LastColIndex; ++c) clear(c);
  if (alsoFixedCells) {
    for (std::int16_t c = 0; c < fixedCols_; ++c) clear(c);
  }
}

void QuelGrid::ClearCol(std::int16_t col, bool alsoFixedCells) {
  const std::int16_t internal = AddIn16Bits(col, fixedCols_);
  const auto clear = [&](std::int16_t r) {
    if (internal < 0 || internal > TotalCols) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
    ClearCellTexts({r, internal});
  };
  for (auto r = fixedRows_; r <= LastRowIndex; ++r) clear(r);
  if (alsoFixedCells) {
    for (std::int16_t r = 0; r < fixedRows_; ++r) clear(r);
  }
}

// --- Row and column fields ---------------------------------------------------

std::int16_t QuelGrid::ColOrder(std::int16_t col) const {
  return ColumnTable[static_cast<std::size_t>(InternalCol(col))].OrderNo;
}

std::string QuelGrid::ColName(std::int16_t col) const {
  return ColumnTable[static_cast<std::size_t>(InternalCol(col))].Name;
}

void QuelGrid::SetColName(std::int16_t col, const std::string& name) {
  ColumnTable[static_cast<std::size_t>(InternalCol(col))].Name = name;
}

std::string QuelGrid::ColFormat(std::int16_t col) const {
  return ColumnTable[static_cast<std::size_t>(InternalCol(col))].ColFormat;
}

bool QuelGrid::RowSelected(std::int16_t row) const {
  return RowTable[static_cast<std::size_t>(InternalRow(row))].Selected;
}

void QuelGrid::SetRowSelected(std::int16_t row, bool selected) {
  // Fixed rows are not selected so, and a row past the table is left alone.
  if (row < 0 || AddIn16Bits(row, fixedRows_) > TotalRows) return;
  const std::int16_t internal = InternalRow(row);
  GridRow& record = RowTable[static_cast<std::size_t>(internal)];
  if (record.Selected == selected) return;
  // Rows and columns are never selected together.
  ClearColSelection();
  RequestGridRepaint();
  record.Selected = selected;
  if (selected) {
    RowSelection.push_back(internal);
  } else {
    RowSelection.erase(std::remove(RowSelection.begin(), RowSelection.end(), internal), RowSelection.end());
  }
}

std::int16_t QuelGrid::SelectItem(std::int16_t index) const {
  if (index < 1) return kGridNone;
  const auto at = [index](const std::vector<std::int16_t>& items) {
    return items[static_cast<std::size_t>(index) <= items.size() ? static_cast<std::size_t>(index) - 1 : 0];
  };
  if (!RowSelection.empty()) return static_cast<std::int16_t>(at(RowSelection) - fixedRows_);
  if (!ColSelection.empty()) return static_cast<std::int16_t>(at(ColSelection) - fixedCols_);
  return kGridNone;
}

namespace {

// Inverts the selected flags of `records` from `first` to `last`; the items
// of those left selected stay first in their order, the newly selected follow
// in ascending order. Gives the count newly selected.
template <class Record>
int InvertSelection(std::vector<Record>& records, std::vector<std::int16_t>& items, int first, int last) {
  std::erase_if(items, [first, last](std::int16_t item) { return item >= first && item <= last; });
  int added = 0;
  for (int i = first; i <= last && static_cast<std::size_t>(i) < records.size(); ++i) {
    Record& record = records[static_cast<std::size_t>(i)];
    record.Selected = !record.Selected;
    if (record.Selected) {
      items.push_back(static_cast<std::int16_t>(i));
      ++added;
    }
  }
  return added;
}

}  // namespace

std::int16_t QuelGrid::InvertSelect() {
  int added = 0;
  if (!ColSelection.empty()) added += InvertSelection(ColumnTable, ColSelection, fixedCols_, LastColIndex);
  if (!RowSelection.empty()) added += InvertSelection(RowTable, RowSelection, fixedRows_, LastRowIndex);
  RequestGridRepaint();
  return static_cast<std::int16_t>(added);
}

void QuelGrid::DeselectAll() {
  LiveRedraw = false;
  ClearColSelection();
  ClearRowSelection();
  LiveRedraw = Redraw_;
  RequestGridRepaint();
}

bool QuelGrid::ColSelected(std::int16_t col) const {
  return ColumnTable[static_cast<std::size_t>(InternalCol(col))].Selected;
}

void QuelGrid::SetColSelected(std::int16_t col, bool selected) {
  if (col < 0 || AddIn16Bits(col, fixedCols_) > TotalCols) return;
  const std::int16_t internal = InternalCol(col);
  GridColumn& record = ColumnTable[static_cast<std::size_t>(internal)];
  if (record.Selected == selected) return;
  ClearRowSelection();
  RequestGridRepaint();
  record.Selected = selected;
  if (selected) {
    ColSelection.push_back(internal);
  } else {
    ColSelection.erase(std::remove(ColSelection.begin(), ColSelection.end(), internal), ColSelection.end());
  }
}

}  // namespace quel
