/*
 * Keeps the sheet's selection as a list of blocks plus flags that say whether they are cells,
 * whole rows, whole columns or the entire sheet. Select starts a new selection and sets the flags;
 * ExtendTo, AddCell and ToggleCell then work within that kind. A block keeps its corners as they
 * were dragged, with -1 for a direction it spans in full, so the queries put the corners in order
 * or clip them before use. In painting, PaintCell notes where the anchor cell is and
 * PaintAnchorFrame draws around it, so the frame comes after the cells.
 */
#include "views/barchart/editing/cell_selection.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

constexpr ColourRef kSelectionBlue = MakeRgb(0, 20, 180);
constexpr std::uint8_t kAnchorRowAlpha = 40;
constexpr std::uint8_t kSelectedAlpha = 100;
constexpr std::uint8_t kLogicHighlightAlpha = 120;
constexpr ColourRef kUnfocusedFrame = MakeRgb(128, 128, 128);

// A block dragged up or to the left has its corners reversed: rows 5 to 2 become 2 to 5. It works
// on a copy, so the stored block keeps its direction.
CellBlock Normalised(CellBlock block) {
  if (block.right < block.left) std::swap(block.left, block.right);
  if (block.bottom < block.top) std::swap(block.top, block.bottom);
  return block;
}

}  // namespace

void CCellSelection::Clear() {
  blocks_.clear();
  all_ = rows_ = columns_ = cells_ = false;
  anchorRow_ = -1;
  anchorColumn_ = -1;
}

// Replaces the selection with one block. A column or row of -1 selects the whole row or column,
// and -1 for both selects everything.
void CCellSelection::Select(int column, int row) {
  const bool hadOne = blocks_.size() == 1;
  const CellBlock old = hadOne ? blocks_.front() : CellBlock{};
  // kKeep must be replaced by the anchor's value before Clear, which sets the anchor to -1.
  if (column == kKeep) column = anchorColumn_;
  if (row == kKeep) row = anchorRow_;
  Clear();
  anchorColumn_ = column;
  anchorRow_ = row;
  const CellBlock block{column, row, column, row};
  // Selecting the same single block again changes nothing on screen, so the repaint is skipped.
  if (!hadOne || !(block == old)) view_.InvalidateSelection();
  blocks_.push_back(block);
  all_ = column == -1 && row == -1;
  rows_ = column == -1 && row != -1;
  columns_ = row == -1 && column != -1;
  cells_ = column != -1 && row != -1;
}

// Moves the free corner of the last block and leaves the anchor corner alone. The kind of
// selection stays as it was: a pointer that strays onto a header while cells are selected extends
// to column 0 or row 0, and one over the cells while rows or columns are selected still extends by
// whole rows or columns.
void CCellSelection::ExtendTo(int column, int row) {
  if (all_ || blocks_.empty()) return;
  if (column == -1) {
    if (columns_) return;
    if (cells_) column = 0;
    if (rows_ && row == -1) return;
  } else if (row == -1) {
    if (rows_) return;
    if (cells_) row = 0;
  } else if (columns_) {
    row = -1;
  } else if (rows_) {
    column = -1;
  }
  const CellBlock block{anchorColumn_, anchorRow_, column, row};
  // While the mouse moves within one cell the block stays equal, and no repaint is asked for.
  if (blocks_.back() == block) return;
  blocks_.back() = block;
  view_.InvalidateSelection();
}

// Keeps the kinds from mixing: a whole row cannot join cells or columns, a cell cannot join whole
// rows or columns, and a whole column cannot join cells or rows. The entire sheet cannot be added
// to a selection at all.
bool CCellSelection::RefusesSingle(int column, int row) const {
  if (column == -1 && row == -1) return true;
  if (column == -1 && (columns_ || cells_)) return true;
  if (column != -1 && row != -1 && (columns_ || rows_)) return true;
  return row == -1 && (rows_ || cells_);
}

void CCellSelection::AddCell(int column, int row) {
  if (RefusesSingle(column, row)) return;
  anchorColumn_ = column;
  anchorRow_ = row;
  blocks_.push_back({column, row, column, row});
  view_.InvalidateSelection();
}

void CCellSelection::ToggleCell(int column, int row) {
  if (RefusesSingle(column, row)) return;
  anchorColumn_ = column;
  anchorRow_ = row;
  const CellBlock cell{column, row, column, row};
  if (const auto found = std::find(blocks_.begin(), blocks_.end(), cell); found != blocks_.end()) blocks_.erase(found);
  // Taking away the only block would leave nothing selected, so the cell is put back.
  if (blocks_.empty()) AddCell(column, row);
  view_.InvalidateSelection();
}

int CCellSelection::GetCurrentRow() const {
  if (all_ || columns_ || blocks_.empty()) return -1;
  // The bottom of a block is its free corner, not its lowest row: a selection dragged from row 5
  // up to row 2 answers 2.
  return blocks_.back().bottom;
}

int CCellSelection::GetCurrentColumn() const {
  if (all_ || rows_ || blocks_.empty()) return -1;
  return blocks_.back().right;
}

bool CCellSelection::Contains(int column, int row) const {
  if (all_) return true;
  // Only the directions that the kind of selection limits are tested. A whole-column block holds
  // -1 for its rows, so comparing rows there would find no match.
  return std::any_of(blocks_.begin(), blocks_.end(), [&](const CellBlock& raw) {
    const CellBlock block = Normalised(raw);
    const bool inColumns = block.left <= column && column <= block.right;
    const bool inRows = block.top <= row && row <= block.bottom;
    if (columns_) return inColumns;
    if (cells_) return inColumns && inRows;
    if (rows_) return inRows;
    return false;
  });
}

std::vector<int> CCellSelection::GetSelectedRows() const {
  const int n = view_.SelectionRowCount();
  std::vector<int> selected;
  if (n <= 0) return selected;
  if (all_ || columns_) {
    selected.resize(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) selected[static_cast<std::size_t>(row)] = row;
    return selected;
  }
  // The spans are in order and share no rows, so the result rises and holds each row once, even
  // where blocks overlap.
  for (const RowSpan& span : SelectedRowSpans(n))
    for (int row = span.first; row <= span.last; ++row) selected.push_back(row);
  return selected;
}

std::vector<CCellSelection::RowSpan> CCellSelection::SelectedRowSpans(int rowCount) const {
  std::vector<RowSpan> spans;
  spans.reserve(blocks_.size());
  for (const CellBlock& raw : blocks_) {
    const CellBlock block = Normalised(raw);
    // Clips the block to the existing rows: with 10 rows, 8 to 20 becomes 8 to 9. A block wholly
    // past the end gives first above last and is dropped.
    const RowSpan span{std::max(block.top, 0), std::min(block.bottom, rowCount - 1)};
    if (span.first <= span.last) spans.push_back(span);
  }
  // The merge below compares a span with the last merged one only, which is enough because the
  // spans are sorted by their first row.
  std::sort(spans.begin(), spans.end(), [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; });
  // Overlapping spans become one; spans that only touch stay apart.
  std::vector<RowSpan> merged;
  // Rows 2 to 5, 4 to 7 and 8 to 9 give 2 to 7 and 8 to 9.
  for (const RowSpan& span : spans) {
    if (!merged.empty() && span.first <= merged.back().last)
      merged.back().last = std::max(merged.back().last, span.last);
    else
      merged.push_back(span);
  }
  return merged;
}

// With `contiguous` the spans must also follow each other without a gap: rows 3 and 4 selected
// apart pass, rows 3 and 5 do not.
bool CCellSelection::HasMultipleRows(bool contiguous) const {
  if (all_ || columns_) return true;
  const std::vector<RowSpan> spans = SelectedRowSpans(view_.SelectionRowCount());
  if (spans.empty() || (spans.size() == 1 && spans.front().first == spans.front().last)) return false;
  if (!contiguous) return true;
  for (std::size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first != spans[i - 1].last + 1) return false;
  return true;
}

// Steps through the blocks with a position held by the caller, starting at 0. With three blocks
// the position becomes 1, 2 and then 0 again, so a 0 after the call means that the last block was
// just returned. A position out of range is clamped, and an empty selection gives a block of
// zeros.
CellBlock CCellSelection::GetNextRect(int& position) const {
  if (blocks_.empty()) {
    position = 0;
    return {0, 0, 0, 0};
  }
  const auto index = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(blocks_.size()) - 1));
  position = index + 1 < blocks_.size() ? static_cast<int>(index) + 1 : 0;
  return blocks_[index];
}

CellBlock CCellSelection::GetBounds() const {
  const int n = view_.SelectionRowCount();
  if (n <= 0) return {};
  if (all_) return {0, 0, view_.SelectionColumnCount() - 1, n - 1};
  CellBlock bounds{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0};
  for (const CellBlock& block : blocks_) {
    // Both corners go into each minimum and maximum, so a block dragged backwards needs no
    // reordering first.
    bounds.left = std::min({bounds.left, block.left, block.right});
    bounds.top = std::min({bounds.top, block.top, block.bottom});
    bounds.right = std::max({bounds.right, block.left, block.right});
    bounds.bottom = std::max({bounds.bottom, block.top, block.bottom});
  }
  if (columns_) {
    bounds.top = 0;
    bounds.bottom = n - 1;
  }
  return bounds;
}

// Tells whether each selected row has the same columns selected, over at least two rows. It cuts
// the sheet at the top and bottom edges of the blocks and compares the columns of the resulting
// bands instead of going row by row.
bool CCellSelection::IsUniformColumns() const {
  const int n = view_.SelectionRowCount();
  const int columnCount = view_.SelectionColumnCount();
  if (all_ || columns_ || rows_ || n <= 0 || columnCount <= 0) return false;
  // The blocks inside the sheet; the rows between two of their edges share
  // one set of selected columns.
  std::vector<CellBlock> inside;
  std::vector<int> edges;
  for (const CellBlock& raw : blocks_) {
    CellBlock block = Normalised(raw);
    block.left = std::max(block.left, 0);
    block.right = std::min(block.right, columnCount - 1);
    block.top = std::max(block.top, 0);
    block.bottom = std::min(block.bottom, n - 1);
    if (block.left > block.right || block.top > block.bottom) continue;
    inside.push_back(block);
    edges.push_back(block.top);
    // One past the last row, so that a band runs from one edge to just before the next: a block
    // over rows 0 to 3 gives the edges 0 and 4.
    edges.push_back(block.bottom + 1);
  }
  if (inside.empty()) return false;
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<int, int>> first;
  int firstRow = -1;
  int lastRow = -1;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int top = edges[e];
    const int bottom = edges[e + 1] - 1;
    // The merged column runs of the blocks over these rows.
    std::vector<std::pair<int, int>> runs;
    for (const CellBlock& block : inside)
      if (block.top <= top && bottom <= block.bottom) runs.emplace_back(block.left, block.right);
    // Rows between blocks with nothing selected are passed over, so equal columns in rows 0 to 1
    // and 5 to 6 still count as uniform.
    if (runs.empty()) continue;
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& run : runs) {
      // Runs that only touch are joined too, unlike the row spans: columns 0 to 1 next to 2 to 2
      // must equal one block over 0 to 2.
      if (!merged.empty() && run.first <= merged.back().second + 1)
        merged.back().second = std::max(merged.back().second, run.second);
      else
        merged.push_back(run);
    }
    if (firstRow < 0) {
      first = std::move(merged);
      firstRow = top;
    } else if (merged != first) {
      return false;
    }
    lastRow = bottom;
  }
  // One row alone does not count, even when its columns are trivially the same.
  return lastRow > firstRow;
}

// The first case that fits wins: the anchor cell gets no fill and only has its rectangle noted, a
// selected cell gets the stronger blue, and the rest of the anchor's row gets a faint blue or,
// when one is given, the highlight colour.
void CCellSelection::PaintCell(ChartCanvas& canvas, int column, int row, const CanvasRect& cell,
                               const ColourRef* logicHighlight) {
  const bool isAnchor = column == anchorColumn_ && row == anchorRow_;
  if (isAnchor) {
    anchorRect_ = cell;
  } else if (Contains(column, row)) {
    canvas.FillRect(cell, CanvasBrush::Solid(kSelectionBlue, kSelectedAlpha));
  } else if (row == anchorRow_) {
    if (logicHighlight != nullptr)
      canvas.FillRect(cell, CanvasBrush::Solid(*logicHighlight, kLogicHighlightAlpha));
    else
      canvas.FillRect(cell, CanvasBrush::Solid(kSelectionBlue, kAnchorRowAlpha));
  }
}

void CCellSelection::PaintAnchorFrame(ChartCanvas& canvas, bool black) const {
  // A rectangle of -2 on all sides stands for no anchor cell to frame.
  if (anchorRect_.left == -2 && anchorRect_.top == -2 && anchorRect_.right == -2 && anchorRect_.bottom == -2) return;
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, black ? ColourRef{0} : kUnfocusedFrame});
  canvas.SetBrush(CanvasBrush::Null());
  // The extra outer rectangle is drawn for several blocks or for a single cell; one block over
  // more than a cell gets the thinner frame.
  const bool thick = blocks_.size() > 1 || (!blocks_.empty() && blocks_.back().left == blocks_.back().right &&
                                            blocks_.back().top == blocks_.back().bottom);
  const CanvasRect& r = anchorRect_;
  canvas.Rectangle(r);
  if (thick) canvas.Rectangle({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
  canvas.Rectangle({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
}

}  // namespace quel
