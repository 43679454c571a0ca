// Sorting the scrolling rows by the sort positions: keys built once per row
// and position, a Shell sort of row numbers with Knuth's gaps (the order of
// equal keys is what it leaves), then each row record moved once.
#include <algorithm>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/model/grid_sort_keys.h"
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/prompt.h"

namespace quel {

namespace {

// Negative, so that it can never be an internal column number; the range check in Sort turns it
// into an error.
constexpr std::int16_t kSortColumnRemoved = -1;

// What one position needs from its column, copied once before the rows are read. The column number
// is internal, fixed columns included.
struct SortPosition {
  std::int16_t col;
  std::int32_t type;
  bool descending;
  bool useKey;
};

}  // namespace

// Positions count from 1, so 0 is free to mean that the column is not sorted by. A column named
// twice reports its first position.
std::int16_t QuelGrid::SortOrder(std::int16_t col) const {
  const int internal = col + fixedCols_;
  for (std::size_t p = 0; p < SortColumns.size(); ++p) {
    if (SortColumns[p] == internal) return static_cast<std::int16_t>(p + 1);
  }
  return 0;
}

// Positions are meant to be set in rising order, because the list is cut or grown to the given
// one: setting position 1 again drops positions 2 and up. With one fixed column and an empty list,
// column 4 at position 2 gives {0, 5}. Values out of range are ignored without an error.
void QuelGrid::SetSortOrder(std::int16_t col, std::int16_t position) {
  if (position < 1 || position > fixedCols_ + TotalCols) return;
  const int internal = col + fixedCols_;
  if (internal < 0 || internal >= TotalCols) return;
  // Positions skipped over name the grid's first column.
  SortColumns.resize(static_cast<std::size_t>(position), 0);
  SortColumns.back() = static_cast<std::int16_t>(internal);
  GridColumn& column = ColumnTable[static_cast<std::size_t>(internal)];
  // Naming a column again turns its direction round; one that is not ascending yet becomes
  // ascending.
  column.SortCriteria = column.SortCriteria == kGridOrderAsc ? kGridOrderDesc : kGridOrderAsc;
}

std::int32_t QuelGrid::SortCriteria(std::int16_t col) const { return ColumnAt(col).SortCriteria; }
// Called after SetSortOrder, this replaces the direction that call has just turned.
void QuelGrid::SetSortCriteria(std::int16_t col, std::int32_t criteria) { ColumnAt(col).SortCriteria = criteria; }
std::int32_t QuelGrid::SortType(std::int16_t col) const { return ColumnAt(col).SortType; }
void QuelGrid::SetSortType(std::int16_t col, std::int32_t type) { ColumnAt(col).SortType = type; }
bool QuelGrid::SortUseKey(std::int16_t col) const { return ColumnAt(col).SortUseKey; }
void QuelGrid::SetSortUseKey(std::int16_t col, bool useKey) { ColumnAt(col).SortUseKey = useKey; }

void QuelGrid::ShiftSortColumnsForInsert(std::int16_t first, std::int16_t count) {
  for (std::int16_t& col : SortColumns) {
    // The column at the insertion point moves as well: inserting two at 3 turns {1, 3} into {1,
    // 5}.
    if (col >= first) col = static_cast<std::int16_t>(col + count);
  }
}

void QuelGrid::ShiftSortColumnsForDelete(std::int16_t first, std::int16_t count) {
  // A position keeps its place when its column goes, so that sorting by it
  // fails instead of sorting by whatever column came next.
  for (std::int16_t& col : SortColumns) {
    // Deleting two columns at 2 turns 5 into 3, marks 3 as removed and leaves 1 alone. Columns
    // behind the gap are tested first, so the second test catches just the deleted ones.
    if (col >= first + count) {
      col = static_cast<std::int16_t>(col - count);
    } else if (col >= first) {
      col = kSortColumnRemoved;
    }
  }
}

void QuelGrid::Sort() {
  if (SortColumns.empty()) {
    if (IPrompt* prompt = host_.Prompt()) {
      PromptRequest request;
      request.text =
          "You have not set the SortOrder property (or incorrectly set). \nFor example : SortOrder(3)=1 to sort by column 3.";
      request.caption = "QuelGrid - Sort Property";
      request.icon = PromptIcon::Warning;
      prompt->Ask(request);
    }
    return;
  }
  ClearRowSelection();
  // The edited cell is known by its row number, so the edit is closed before records change rows.
  if (EditRow >= 0) EndEdit();
  LastSortCounts_ = {};

  std::vector<SortPosition> positions;
  positions.reserve(SortColumns.size());
  for (const std::int16_t col : SortColumns) {
    // A removed column is caught here, before a key is made or a row moved.
    if (col < 0 || col >= TotalCols) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
    const GridColumn& column = ColumnTable[static_cast<std::size_t>(col)];
    positions.push_back({col, column.SortType, column.SortCriteria == kGridOrderDesc, column.SortUseKey});
  }
  const int first = fixedRows_;
  const int last = LastRowIndex;
  const std::size_t width = positions.size();
  const UserLocale& locale = host_.Locale();
  // keys[(row - first) * width + p]: every cell read and converted once.
  std::vector<GridSortKey> keys(static_cast<std::size_t>(last - first + 1) * width);
  for (int r = first; r <= last; ++r) {
    for (std::size_t p = 0; p < width; ++p) {
      const SortPosition& position = positions[p];
      const GridCellRecord* cell = FindCell({static_cast<std::int16_t>(r), position.col});
      const std::string empty;
      const std::string& source = cell == nullptr ? empty : (position.useKey ? cell->Key : cell->Text);
      // One value that cannot be converted stops the sort. All keys are made before any record
      // moves, so the rows are then still in their old order.
      if (!MakeGridSortKey(source, position.type, locale, keys[static_cast<std::size_t>(r - first) * width + p])) {
        throw GridError(GridErrorNumber::kTypeMismatch);
      }
      ++LastSortCounts_.keysMade;
    }
  }
  // order[j - first]: the row whose record goes to place j.
  std::vector<std::int16_t> order(static_cast<std::size_t>(last - first + 1));
  for (int r = first; r <= last; ++r) order[static_cast<std::size_t>(r - first)] = static_cast<std::int16_t>(r);
  // The first position that tells the two rows apart decides. Rows equal in every position give
  // false, so an equal row is not shifted past the pivot.
  const auto after = [&](std::int16_t row, std::int16_t pivot) {
    const GridSortKey* a = &keys[static_cast<std::size_t>(row - first) * width];
    const GridSortKey* b = &keys[static_cast<std::size_t>(pivot - first) * width];
    for (std::size_t p = 0; p < width; ++p) {
      bool decided = false;
      const bool result = GridSortKeyAfter(a[p], b[p], positions[p].type, positions[p].descending, decided);
      if (decided) return result;
    }
    return false;
  };
  const auto at = [&](int place) -> std::int16_t& { return order[static_cast<std::size_t>(place - first)]; };
  // The gap grows past the row count and is divided before each pass. For 20 rows it climbs 1, 4,
  // 13, 40, and the passes use 13, 4 and 1; the last one, with gap 1, is what makes the order
  // complete.
  int gap = 1;
  while (gap <= rows_) gap = 3 * gap + 1;
  do {
    gap /= 3;
    for (int j = first + gap; j <= last; ++j) {
      const std::int16_t pivot = at(j);
      if (!after(at(j - gap), pivot)) continue;
      int d = j - gap;
      // Rows that belong after the pivot slide up by one gap until its place is found; d may step
      // below first, which ends the loop before the index is used.
      while (d >= first && after(at(d), pivot)) {
        at(d + gap) = at(d);
        d -= gap;
      }
      at(d + gap) = pivot;
    }
  } while (gap > 1);
  // Until here only row numbers were rearranged; the records move now, by the finished order.
  MoveRowsToOrder(order);
  if (LiveRedraw) RequestGridRepaint();
}

// Expects each scrolling row exactly once in the order, and uses it up: an entry becomes -1 when
// its place is filled.
void QuelGrid::MoveRowsToOrder(std::vector<std::int16_t>& order) {
  const int first = fixedRows_;
  const auto source = [&](int place) -> std::int16_t& { return order[static_cast<std::size_t>(place - first)]; };
  // A span over several rows would be torn apart by rows that move.
  for (int r = 0; r <= LastRowIndex; ++r) {
    GridRow& row = RowTable[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      const GridCellRecord& cell = row.Cells[c];
      // A span across columns only lies within one row and travels with its record.
      if (cell.RowSpan < 2) continue;
      bool moves = false;
      // Fixed rows stay put, so only the scrolling part of the span is tested. One row that
      // changes place is enough to remove the span, even if all its rows would move together.
      for (int covered = std::max(r, first); covered <= std::min<int>(r + cell.RowSpan - 1, LastRowIndex); ++covered) {
        moves = moves || source(covered) != covered;
      }
      if (moves) RemoveSpan({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
    }
  }
  // Kept apart because CurRow is overwritten on the way; comparing with the new value could match
  // a second record and move the mark again.
  const std::int16_t oldCurrent = CurRow;
  for (int j = first; j <= LastRowIndex; ++j) {
    // This place was filled by a cycle that began at an earlier row.
    if (source(j) < 0) continue;
    if (source(j) == j) {  // already in its place
      source(j) = -1;
      continue;
    }
    // Follow the cycle through j: each record moves once, one set aside.
    GridRow aside = std::move(RowTable[static_cast<std::size_t>(j)]);
    int place = j;
    // With sources 3, 1, 2 for places 1 to 3, row 1 is set aside, place 1 takes row 3, place 3
    // takes row 2, and place 2, whose source is the starting row, gets the record set aside. Each
    // place is read only after its own record has left.
    while (source(place) != j) {
      const int from = source(place);
      if (from == oldCurrent) CurRow = FocusRow = static_cast<std::int16_t>(place);
      RowTable[static_cast<std::size_t>(place)] = std::move(RowTable[static_cast<std::size_t>(from)]);
      ++LastSortCounts_.rowsMoved;
      source(place) = -1;
      place = from;
    }
    if (j == oldCurrent) CurRow = FocusRow = static_cast<std::int16_t>(place);
    RowTable[static_cast<std::size_t>(place)] = std::move(aside);
    ++LastSortCounts_.rowsMoved;
    source(place) = -1;
  }
  // The virtual row number follows the focus to its new place; without a focused row it is left
  // alone.
  if (FocusRow >= 0) VirtualCurRow = FocusRow + VirtualOffset_;
}

}  // namespace quel
