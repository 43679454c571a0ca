// Selecting whole rows and columns with a press: by the headers, or by any
// cell with SelectByRowCol; Shift extends from the anchor, Ctrl toggles.
#include <algorithm>

#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

// The shift state is compared as a whole, so both keys together, 3, act like a press with neither.
constexpr std::int16_t kShift = 1;
constexpr std::int16_t kCtrl = 2;
constexpr std::int32_t kSelectNone = 0;
constexpr std::int32_t kSelectRows = 1;
constexpr std::int32_t kSelectCols = 2;
constexpr std::int32_t kSelectBoth = 3;

}  // namespace

void QuelGrid::RepaintLine(bool column, std::int16_t index) {
  if (!LiveRedraw) return;
  // A row or column out of view has nothing on screen to repaint.
  if (column && index >= FrozenCols && (index < layout_.FirstCol() || index > layout_.PaintLastCol())) return;
  if (!column && index >= fixedRows_ && (index < layout_.FirstRow() || index > layout_.PaintLastRow())) return;
  // The cells in view only: the fixed ones, then the scrolled part.
  const auto each = [&](int fixed, std::int32_t first, std::int32_t last, auto paint) {
    // With 1 fixed row, a first scrolled row of 10 and a last of 20, this paints row 0 and then
    // jumps to 10 through 20.
    for (std::int32_t i = 0; i <= last; ++i) {
      if (i == fixed && first > fixed) i = first;
      if (i > last) break;
      paint(static_cast<std::int16_t>(i));
    }
  };
  if (column) {
    each(fixedRows_, layout_.FirstRow(), std::min<std::int32_t>(layout_.PaintLastRow(), LastRowIndex),
         [&](std::int16_t r) { RedrawCell({r, index}); });
  } else {
    each(FrozenCols, layout_.FirstCol(), std::min<std::int32_t>(layout_.PaintLastCol(), LastColIndex),
         [&](std::int16_t c) { RedrawCell({index, c}); });
  }
}

void QuelGrid::ClearSelectionShown(bool cols, bool rows) {
  if (cols) {
    // Copied because clearing empties the list, while the repaint has to wait until the columns
    // are no longer selected.
    const std::vector<std::int16_t> was = ColSelection;
    ClearColSelection();
    for (std::int16_t c : was) {
      if (c >= 0 && c < TotalCols) RepaintLine(true, c);
    }
  }
  if (rows) {
    const std::vector<std::int16_t> was = RowSelection;
    ClearRowSelection();
    for (std::int16_t r : was) {
      if (r >= 0 && r < TotalRows) RepaintLine(false, r);
    }
  }
}

// Selects the rows or columns the cell's span covers, or toggles them one by one without `force`.
// A ColSpan of 3 at column 2 covers 2 to 4, cut off at the last column; a span of 0 counts as 1.
// The last index is returned so that a caller's loop can step over the span.
std::int16_t QuelGrid::SelectSpan(std::int16_t row, std::int16_t col, bool force, bool alongCols) {
  const GridCellRecord* cell = FindCell({row, col});
  const std::int16_t span = cell != nullptr ? (alongCols ? cell->ColSpan : cell->RowSpan) : 0;
  const std::int16_t first = alongCols ? col : row;
  const std::int16_t lastIndex = alongCols ? LastColIndex : LastRowIndex;
  const auto last = static_cast<std::int16_t>(std::min<int>(first + std::max<int>(span, 1) - 1, lastIndex));
  std::vector<std::int16_t>& items = alongCols ? ColSelection : RowSelection;
  for (std::int16_t i = first; i <= last; ++i) {
    bool& selected = alongCols ? ColumnTable[static_cast<std::size_t>(i)].Selected
                               : RowTable[static_cast<std::size_t>(i)].Selected;
    const bool now = force || !selected;
    // A line already in the wanted state is neither repainted nor added to the list a second time.
    if (now == selected) continue;
    selected = now;
    RepaintLine(alongCols, i);
    if (now) {
      items.push_back(i);
    } else {
      std::erase(items, i);
    }
  }
  return last;
}

void QuelGrid::SelectColAt(std::int16_t row, std::int16_t col, std::int16_t shift) {
  if (col >= TotalCols || SelectMode_ == kSelectRows || (CaptionEnabled_ && row == 0)) return;
  GridPointerState& p = pointer_;
  if (shift == kShift) {
    // Tested before the clearing below, which would empty the list. With no column selected yet,
    // this press becomes the anchor. Otherwise the anchor stays: from 5, a Shift press on 2
    // selects 2 to 5, and a next one on 8 selects 5 to 8.
    if (ColSelection.empty()) p.anchorRow = row, p.anchorCol = col;
    ClearSelectionShown(true, true);
    const std::int16_t from = std::min(p.anchorCol, col);
    const std::int16_t to = std::max(p.anchorCol, col);
    for (int c = from; c <= to; ++c) c = SelectSpan(row, static_cast<std::int16_t>(c), true, true);
  } else {
    // After the clearing, the toggle in SelectSpan can but select, so a plain press leaves its own
    // span selected. With Ctrl the other columns stay and the pressed one changes over.
    if (shift != kCtrl) ClearSelectionShown(true, true);
    SelectSpan(row, col, false, true);
    p.anchorRow = row;
    p.anchorCol = col;
  }
  EndEdit();
}

void QuelGrid::SelectRowAt(std::int16_t row, std::int16_t col, std::int16_t shift) {
  if (row >= TotalRows || SelectMode_ == kSelectCols) return;
  GridPointerState& p = pointer_;
  if (shift == kShift) {
    if (RowSelection.empty()) p.anchorRow = row, p.anchorCol = col;
    ClearSelectionShown(true, true);
    const std::int16_t from = std::min(p.anchorRow, row);
    const std::int16_t to = std::max(p.anchorRow, row);
    // The returned index is the last row of the span, and the loop's increment moves past it.
    for (int r = from; r <= to; ++r) r = SelectSpan(static_cast<std::int16_t>(r), col, true, false);
  } else {
    if (shift != kCtrl) ClearSelectionShown(true, true);
    SelectSpan(row, col, false, false);
    p.anchorRow = row;
    p.anchorCol = col;
  }
  EndEdit();
}

void QuelGrid::SelectAt(std::int16_t row, std::int16_t col, std::int16_t shift) {
  if (SelectMode_ == kSelectNone || row < 0 || col < 0) return;
  const bool fixedRow = row < fixedRows_;
  const bool fixedCol = col < fixedCols_;
  if (!ColSelection.empty() || !RowSelection.empty()) {
    if (CaptionEnabled_ && row == 0) {
      ClearSelectionShown(true, true);
    } else if (SelectByRowCol_) {
      if (fixedCol && fixedRow) {
        ClearSelectionShown(true, true);
      } else if (SelectMode_ == kSelectRows) {
        // Columns cannot stay selected in this mode. Rows go only for a press in a fixed row; for
        // other cells SelectRowAt decides by the shift state.
        ClearSelectionShown(true, fixedRow);
      } else if (SelectMode_ == kSelectCols) {
        ClearSelectionShown(fixedCol, true);
      }
    } else {
      // A press on a row header keeps the rows and clears the columns, one on a column header does
      // the reverse, and an inner or corner cell clears both.
      ClearSelectionShown(fixedCol || !fixedRow, fixedRow || !fixedCol);
    }
  }
  if (SelectByRowCol_) {
    if (SelectMode_ == kSelectBoth) return;
    // Both calls may be made for an inner cell, as the method that does not fit the select mode
    // returns at once.
    if (!fixedRow) SelectRowAt(row, col, shift);
    if (!fixedCol) SelectColAt(row, col, shift);
  } else {
    if (fixedCol && !fixedRow) SelectRowAt(row, col, shift);
    if (!fixedCol && fixedRow) SelectColAt(row, col, shift);
  }
}

}  // namespace quel
