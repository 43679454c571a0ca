/*
 * Keeps a grid's cells in one flat vector, row after row, and applies the rules of editing,
 * sorting, merging and focus to it. Callers name cells by row and column; a position outside the
 * grid yields a null cell, which the cell setters answer with false. An edit runs from StartEdit,
 * which tells the view what to open, to CommitText or FinishColourChoice, which store the answer
 * and ask the owner's hook. Merges and the focus are held as row numbers beside the cells, so code
 * that resizes the grid or removes rows has to adjust them as well.
 */
#include "platform/grid/grid_cell_model.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

#include "core/text.h"
#include "core/text_format.h"

namespace quel {
namespace {

// The right and bottom edges lie outside the rectangle, so a box from 0 to 16 takes the points 0
// to 15.
bool Contains(const CanvasRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

// A centred box gets half of the spare width on its left: in a cell 64 wide it runs from 24 to 40.
// StartEdit tests clicks against this rectangle and printing places the picture by it, so both
// follow a change made here.
CanvasRect CheckBoxRect(const GridCell& cell, int cellWidth) {
  const int left = cell.format == kCellFormatCentre ? (cellWidth - kCheckBoxSize) / 2 : 0;
  return CanvasRect{left, 0, left + kCheckBoxSize, kCheckBoxSize};
}

std::optional<CanvasRect> ComboButtonRect(const GridCell& cell, bool editing, int cellWidth, int cellHeight,
                                       int buttonWidth, int buttonHeight) {
  // The width must exceed the button's while the height may equal it. A 64 x 20 cell with a 16 x
  // 18 button gives the rectangle 48, 0, 64, 18.
  if (cell.readOnly || editing || cellWidth <= buttonWidth || cellHeight < buttonHeight) return std::nullopt;
  return CanvasRect{cellWidth - buttonWidth, 0, cellWidth, buttonHeight};
}

namespace {

// The digits of the text as one whole number, without leading zeros.
std::string_view DigitsOf(std::string_view text, std::string& buffer) {
  buffer.clear();
  for (const char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) && !(buffer.empty() && c == '0')) buffer += c;
  return buffer;
}

}  // namespace

// Works on digit strings rather than integers, so long numbers cannot overflow. "1:05" becomes
// "105" and "0:59" becomes "59", so the first is larger by its length alone. A text without digits
// and a text of zeros both become empty and compare equal.
int CompareGridDigits(std::string_view a, std::string_view b) {
  // Each text needs its own buffer, because the views returned by DigitsOf point into them.
  std::string bufferA;
  std::string bufferB;
  const std::string_view x = DigitsOf(a, bufferA);
  const std::string_view y = DigitsOf(b, bufferB);
  // Numbers of any length: the longer digit string is the larger number.
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  // With equal lengths and no leading zeros, alphabetical order is also numeric order.
  const int order = x.compare(y);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CompareGridTextNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b); }

void GridCellModel::SetSize(int rows, int columns) {
  rows_ = rows < 0 ? 0 : rows;
  columns_ = columns < 0 ? 0 : columns;
  // Every cell starts afresh here, unlike in SetRowCount, which keeps the rows that stay.
  cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), GridCell{});
  // Columns that remain keep their widths. The -1 marks a new column as having no width of its
  // own, which GetColumnWidth turns into the default.
  widths_.resize(static_cast<std::size_t>(columns_), -1);
  merges_.clear();
  focus_ = {};
}

void GridCellModel::SetRowCount(int rows) {
  rows = rows < 0 ? 0 : rows;
  // Rows lie one after another and the column count is unchanged, so growing or cutting the end of
  // the vector leaves the other cells at their indexes.
  cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
  rows_ = rows;
  // A block that reaches past the new last row is dropped whole, not shortened.
  std::erase_if(merges_, [rows](const GridMergedCells& merge) { return merge.LastRow() >= rows; });
  if (focus_.row >= rows) focus_ = {};
}

bool GridCellModel::DeleteRow(int row) {
  if (row < 0 || row >= rows_) return false;
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(row, 0));
  cells_.erase(first, first + columns_);
  --rows_;
  // A merge that covers the deleted row goes entirely, even if it has other rows. This must come
  // before the shift below, which then moves just the merges that lie wholly beneath: deleting row
  // 2 turns a merge at row 4 into one at row 3.
  std::erase_if(merges_, [row](const GridMergedCells& merge) { return merge.row <= row && row <= merge.LastRow(); });
  for (GridMergedCells& merge : merges_)
    if (merge.row > row) --merge.row;
  if (focus_.row == row) focus_ = {};
  else if (focus_.row > row) --focus_.row;
  return true;
}

bool GridCellModel::MergeCells(int row, int first, int last) { return MergeCellBlock(row, first, row, last); }

bool GridCellModel::MergeCellBlock(int top, int left, int bottom, int right) {
  if (!IsValid(top, left) || !IsValid(bottom, right) || bottom < top || right < left || (bottom == top && right == left))
    return false;
  // A new merge replaces those it overlaps.
  std::erase_if(merges_, [&](const GridMergedCells& merge) {
    // Two blocks overlap when both their row ranges and their column ranges meet; all bounds are
    // inclusive.
    return merge.row <= bottom && top <= merge.LastRow() && merge.first <= right && left <= merge.last;
  });
  // The last field is a row count, not an end: rows 2 to 4 are stored as row 2 with 3 rows. The
  // covered cells keep their own contents.
  merges_.push_back({top, left, right, bottom - top + 1});
  return true;
}

void GridCellModel::UnmergeCells(int row) {
  // Matches the top row of a merge, so a block that starts higher and merely passes through this
  // row stays.
  std::erase_if(merges_, [row](const GridMergedCells& merge) { return merge.row == row; });
}

int GridCellModel::GetColumnWidth(int column) const {
  if (column < 0 || column >= columns_) return 0;
  const int width = widths_[static_cast<std::size_t>(column)];
  return width < 0 ? kDefaultColumnWidth : width;
}

void GridCellModel::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= columns_) return;
  // A negative width is stored as 0, since a negative entry would read back as the default width.
  // The value is in place before the hook runs, so a hook that asks the grid sees the new width.
  widths_[static_cast<std::size_t>(column)] = width < 0 ? 0 : width;
  if (columnWidth_) columnWidth_(column, GetColumnWidth(column));
}

void GridCellModel::ExpandColumnsToFit(int totalWidth) {
  int shown = 0;
  int used = 0;
  for (int column = 0; column < columns_; ++column) {
    const int width = GetColumnWidth(column);
    if (width > 0) {
      ++shown;
      used += width;
    }
  }
  // Columns only grow: a grid narrower than its columns scrolls.
  if (shown == 0 || used >= totalWidth) return;
  // Three columns of 64 in a width of 200 leave 8 pixels: a share of 2 each and a remainder of 2,
  // which goes one pixel at a time to the leftmost columns, giving 67, 67 and 66.
  const int difference = totalWidth - used;
  const int share = difference / shown;
  int remainder = difference - share * shown;
  for (int column = 0; column < columns_; ++column) {
    const int width = GetColumnWidth(column);
    // Columns of width 0 were not counted in the share and must stay at 0.
    if (width <= 0) continue;
    const int extra = share + (remainder > 0 ? 1 : 0);
    if (remainder > 0) --remainder;
    SetColumnWidth(column, width + extra);
  }
}

bool GridCellModel::SortItems(int column, bool ascending) {
  if (column < 0 || column >= columns_) return false;
  // The sort state is recorded before the early return below, so a header click also flips the
  // direction when there are too few rows to reorder.
  sortColumn_ = column;
  sortAscending_ = ascending;
  const int first = std::min(fixedRows_, rows_);
  // With 5 rows, 1 fixed row and the last row held, first is 1 and end is 4, so rows 1 to 3 are
  // sorted.
  const int end = !sortLastRow_ && rows_ > first ? rows_ - 1 : rows_;
  if (end - first < 2) return true;
  // The hook may return null for a column, which selects the case-insensitive text order just as
  // having no hook does.
  const GridTextCompare compare = sortCompare_ ? sortCompare_(column) : nullptr;
  const GridTextCompare order = compare != nullptr ? compare : &CompareGridTextNoCase;
  std::vector<int> rows(static_cast<std::size_t>(end - first));
  std::iota(rows.begin(), rows.end(), first);
  // Row numbers are sorted first and the cells stay put until the order is final, because the
  // comparison reads its texts from them. Descending order tests for greater instead of reversing
  // the result, so rows with equal texts keep their order both ways.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const int result = order(GetItemText(a, column), GetItemText(b, column));
    return ascending ? result < 0 : result > 0;
  });
  std::vector<GridCell> sorted;
  sorted.reserve(static_cast<std::size_t>(end - first) * static_cast<std::size_t>(columns_));
  for (const int row : rows)
    for (int c = 0; c < columns_; ++c) sorted.push_back(std::move(cells_[IndexOf(row, c)]));
  // The rows were moved out into a second vector, so none is overwritten before it has been read;
  // now they go back as one run.
  std::move(sorted.begin(), sorted.end(), cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(first, 0)));
  focus_ = {};
  return true;
}

bool GridCellModel::ClickHeader(int column) {
  if (!headerSort_) return false;
  // Clicking another column starts ascending; clicking the same one again turns its direction
  // round.
  const bool ascending = column == sortColumn_ ? !sortAscending_ : true;
  return SortItems(column, ascending);
}

bool GridCellModel::IsValid(int row, int column) const {
  return row >= 0 && column >= 0 && row < rows_ && column < columns_;
}

std::size_t GridCellModel::IndexOf(int row, int column) const {
  // No range check here: callers test the position first. With 5 columns, row 2 and column 3 give
  // index 13.
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

// The pointer leads into the cell vector, so look the cell up again after SetSize, SetRowCount or
// DeleteRow.
GridCell* GridCellModel::Cell(int row, int column) {
  return IsValid(row, column) ? &cells_[IndexOf(row, column)] : nullptr;
}

const GridCell* GridCellModel::Cell(int row, int column) const {
  return IsValid(row, column) ? &cells_[IndexOf(row, column)] : nullptr;
}

std::string GridCellModel::GetItemText(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  if (cell == nullptr) return {};
  // SortItems reads its texts through this method, so a column of bare check boxes sorts by these
  // two words.
  if (cell->type == GridCellType::checkBox && !cell->withText) return cell->checked ? "TRUE" : "FALSE";
  return cell->text;
}

bool GridCellModel::SetItemText(int row, int column, std::string_view text) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->text = text;
  return true;
}

bool GridCellModel::SetItemData(int row, int column, std::int64_t data) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->itemData = data;
  return true;
}

std::int64_t GridCellModel::GetItemData(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell == nullptr ? 0 : cell->itemData;
}

bool GridCellModel::SetReadOnly(int row, int column, bool readOnly) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->readOnly = readOnly;
  return true;
}

bool GridCellModel::IsCellEditable(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell != nullptr && !cell->readOnly && row >= fixedRows_;
}

bool GridCellModel::SetChoices(int row, int column, std::vector<std::string> choices) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->choices = std::move(choices);
  return true;
}

bool GridCellModel::SetTime(int row, int column, const OleDateTime& time) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr || cell->type != GridCellType::dateTime) return false;
  cell->time = time;
  // The invalid value is still stored, so GetTime returns it although the text is empty. The text
  // is made just once here, so the time style has to be set beforehand.
  if (!time.IsValid()) {
    cell->text.clear();
  } else if (cell->timeStyle) {
    cell->text = Format("%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
  } else {
    cell->text = Format("%02d/%02d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
  }
  return true;
}

OleDateTime GridCellModel::GetTime(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell == nullptr ? OleDateTime() : cell->time;
}

bool GridCellModel::GetCheck(int row, int column) const {
  const GridCell* cell = Cell(row, column);
  return cell != nullptr && cell->checked;
}

// Sets the state silently; the check-changed hook hears of toggles made through StartEdit.
bool GridCellModel::SetCheck(int row, int column, bool checked) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return false;
  cell->checked = checked;
  return true;
}

bool GridCellModel::SetCellClass(int row, int column, std::string_view className, bool withTime) {
  GridCell* cell = Cell(row, column);
  const std::optional<GridCellType> type = GridCellTypeOfClass(className);
  if (virtualMode_ || cell == nullptr || !type) return false;
  // A fresh cell is built and then put in place of the old one, so a refused call leaves the old
  // cell untouched.
  GridCell made;
  made.type = *type;
  made.CopyContentsFrom(*cell);
  // White is given just to a cell without a background, so a colour chosen earlier survives a
  // change of type.
  if ((made.type == GridCellType::colour || made.type == GridCellType::calendar) && !made.background) {
    made.background = kWhiteCell;
  }
  // Set after the contents are copied, since the old cell's flag would otherwise replace the one
  // asked for.
  if (made.type == GridCellType::dateTime) made.dateOnly = !withTime;
  *cell = std::move(made);
  return true;
}

void GridCellModel::SetFocusCell(GridCellPos cell) {
  if (cell == focus_) return;
  // The old position is saved before the focus moves, as it names the cell that may turn plain.
  // With no focus before, it is -1, -1 and the lookup gives null.
  const GridCellPos left = focus_;
  focus_ = IsValid(cell.row, cell.column) ? cell : GridCellPos{};
  if (const GridCell* old = Cell(left.row, left.column); old != nullptr && !KeepsTypeOnFocusLoss(old->type)) {
    SetCellClass(left.row, left.column, GridCellClassName(GridCellType::plain));
  }
}

bool GridCellModel::Validate(int row, int column, const std::string& text) const {
  return !validate_ || validate_(row, column, text);
}

// Nothing is opened here; the returned action tells the view what to show. A check cell with text
// still offers its editor when the click misses the box or a key is typed.
GridEditAction GridCellModel::StartEdit(int row, int column, const GridEditStart& start) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr || !IsCellEditable(row, column)) return GridEditAction::none;
  switch (cell->type) {
    case GridCellType::checkBox: {
      const bool toggles = start.kind == GridEditStart::Kind::space ||
                           (start.kind == GridEditStart::Kind::point &&
                            Contains(CheckBoxRect(*cell, start.cellWidth), start.x, start.y));
      if (toggles) {
        cell->checked = !cell->checked;
        if (checkChanged_) checkChanged_(row, column, cell->checked);
        return GridEditAction::none;
      }
      return cell->withText ? GridEditAction::textBesideBox : GridEditAction::none;
    }
    case GridCellType::colour:
      return GridEditAction::colourDialog;
    case GridCellType::calendar:
      // The answer is ignored: the call tells the owner that the cell was used, and no text is
      // there to take back.
      Validate(row, column, std::string());
      return GridEditAction::none;
    case GridCellType::dateTime:
      return GridEditAction::dateEditor;
    case GridCellType::task:
      return GridEditAction::taskEditor;
    case GridCellType::combo:
      return GridEditAction::comboEditor;
    case GridCellType::plain:
      return GridEditAction::textEditor;
  }
  return GridEditAction::none;
}

void GridCellModel::FinishColourChoice(int row, int column, std::optional<ColourRef> chosen) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr) return;
  // A cancelled dialog gives no colour, and the cell keeps its background.
  if (chosen) cell->background = *chosen;
  Validate(row, column, std::string());
}

bool GridCellModel::CommitText(int row, int column, std::string_view text) {
  GridCell* cell = Cell(row, column);
  if (cell == nullptr || !IsCellEditable(row, column)) return false;
  if (beginEdit_) beginEdit_(row, column);
  std::string old = std::move(cell->text);
  cell->text = text;
  // Suppose the hook answers kDeleteRowText in row 3 by deleting that row and returning false. The
  // former row 4 is now row 3, and the changed row count keeps the old text from being written
  // into it.
  const int rowsBefore = rows_;
  if (!Validate(row, column, cell->text)) {
    // The hook may have changed the grid; find the cell again. When it
    // removed or added rows the cell there belongs to another row now.
    if (rows_ != rowsBefore) return false;
    if (GridCell* again = Cell(row, column)) again->text = std::move(old);
    return false;
  }
  if (endEdit_) endEdit_(row, column);
  return true;
}

bool GridCellModel::PressDelete() {
  // Without a focus cell the position is -1, -1, which is not editable, so the key does nothing.
  if (!IsCellEditable(focus_.row, focus_.column)) return false;
  return CommitText(focus_.row, focus_.column, kDeleteRowText);
}

}  // namespace quel
