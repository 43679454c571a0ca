/*
 * Keeps track of which view sits in which pane of a grid and shares the client area out among rows
 * and columns. Two records work together: panes_ says what occupies each pane now, while register_
 * remembers the pane a view belongs to even when it is hidden. Methods that move views empty panes
 * with TakeOut, place the view, then call ShowPlaceholder for what stayed empty. Sizes flow from
 * the ideal and minimum values through RecalcLayout into the current ones.
 */
#include "views/common/panes/multiple_splitter.h"

#include <algorithm>
#include <climits>

namespace quel {

namespace {
// What an entry squeezed out of the layout leaves its neighbour beyond the
// room itself: the border a bar would have drawn.
constexpr int kSqueezedBorder = 2;
}  // namespace

// With size 100, gap 7 and ideals 40 and 30 before the last entry, the first takes 40 and a bar 7,
// the second 30 and a bar 7, and the last gets the remaining 16. Entries from `count` on are not
// touched.
void LayoutRowCol(std::vector<SplitterRowCol>& entries, int count, int size, int gap) {
  count = std::min(count, static_cast<int>(entries.size()));
  if (count <= 0) return;
  size = std::max(size, 0);
  for (int i = 0; i < count - 1; ++i) {
    SplitterRowCol& entry = entries[static_cast<std::size_t>(i)];
    entry.current = entry.ideal < entry.minimum ? 0 : entry.ideal;
  }
  // A size larger than any room makes the last entry fall into the branch that cuts it to what is
  // left, so its own ideal size plays no part.
  entries[static_cast<std::size_t>(count - 1)].current = INT_MAX;
  for (int i = 0; i < count; ++i) {
    SplitterRowCol& entry = entries[static_cast<std::size_t>(i)];
    if (size == 0) {
      entry.current = 0;
      continue;
    }
    // Example with size 60, gap 7, a first ideal of 40 and a last minimum of 20: after the first
    // entry and the bar 13 are left, less than 20, so the last gets 0 and the first grows by 13 +
    // 2 to 55. The first entry is exempt because it has no neighbour before it to take the room.
    if (size < entry.minimum && i != 0) {
      entry.current = 0;
      entries[static_cast<std::size_t>(i - 1)].current += size + kSqueezedBorder;
      size = 0;
    } else if (entry.current == 0) {
      // Too small to be seen: it takes no room.
    } else if (size < entry.current) {
      entry.current = size;
      size = 0;
    } else {
      size -= entry.current;
    }
    if (i == count - 1) continue;
    if (size > gap) {
      size -= gap;
    } else {
      // No room for the bar: the entry takes what is left less the bar.
      entry.current += size;
      // With size 60, gap 7 and an ideal of 55, the 5 left cannot hold the bar: the entry grows to
      // 60 and gives back 7 - 2, ending at 55. Setting the size to 0 then gives every later entry
      // 0.
      if (entry.current > gap - kSqueezedBorder) entry.current -= gap - kSqueezedBorder;
      size = 0;
    }
  }
}

CMultipleSplitter::CMultipleSplitter(int rows, int columns) { ChangeRowsCols(rows, columns); }

CMultipleSplitter::Entry* CMultipleSplitter::Find(const CViewBase* view) {
  for (Entry& entry : register_)
    if (entry.view == view) return &entry;
  return nullptr;
}

const CMultipleSplitter::Entry* CMultipleSplitter::Find(const CViewBase* view) const {
  for (const Entry& entry : register_)
    if (entry.view == view) return &entry;
  return nullptr;
}

bool CMultipleSplitter::Inside(int row, int column) const {
  return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

// Panes are stored row by row: in a grid with 3 columns, row 1 and column 2 is index 5. There is
// no range check, so callers test Inside first.
CMultipleSplitter::Occupant& CMultipleSplitter::At(int row, int column) {
  return panes_[static_cast<std::size_t>(row * GetColumnCount() + column)];
}

const CMultipleSplitter::Occupant& CMultipleSplitter::At(int row, int column) const {
  return panes_[static_cast<std::size_t>(row * GetColumnCount() + column)];
}

// Clears the placeholder mark as well as the view, but leaves the register alone, so the view can
// be shown again later.
void CMultipleSplitter::TakeOut(int row, int column) { At(row, column) = Occupant{}; }

bool CMultipleSplitter::Occupied(const CViewBase* view, SplitterPane& pane) const {
  // An empty pane also holds null, so a null view would otherwise match it.
  if (view == nullptr) return false;
  for (int row = 0; row < GetRowCount(); ++row)
    for (int column = 0; column < GetColumnCount(); ++column)
      if (At(row, column).view == view) {
        pane = {column, row};
        return true;
      }
  return false;
}

CViewBase* CMultipleSplitter::ReplaceView(int row, int column, CViewBase* made) {
  if (!Inside(row, column)) return nullptr;
  CViewBase* previous = At(row, column).view;
  // Emptying the pane before the search below also covers putting the same view back: it is then
  // found in no pane and simply placed again.
  TakeOut(row, column);
  if (made == nullptr) {
    // ShowView refuses a view that is not registered; the pane is then still empty and the next
    // call marks it as a placeholder. If the view did come back, that call changes nothing.
    if (previous != nullptr) ShowView(previous);
    ShowPlaceholder(row, column);
    return nullptr;
  }
  SplitterPane former;
  // A view may occupy one pane only, so one shown elsewhere leaves that pane first.
  if (Occupied(made, former)) {
    TakeOut(former.row, former.column);
    ShowPlaceholder(former.row, former.column);
  }
  At(row, column).view = made;
  if (Entry* entry = Find(made))
    entry->pane = {column, row};
  else
    register_.push_back({made, {column, row}});
  return made;
}

bool CMultipleSplitter::ShowView(CViewBase* view, int row, int column) {
  Entry* entry = Find(view);
  if (entry == nullptr) return false;
  const SplitterPane target = row == -1 && column == -1 ? entry->pane : SplitterPane{column, row};
  if (!Inside(target.row, target.column)) return false;
  entry->pane = target;
  SplitterPane former;
  const bool occupied = Occupied(view, former);
  // Already in place: nothing moves and no new layout is made.
  if (occupied && former == target) return true;
  if (occupied) TakeOut(former.row, former.column);
  TakeOut(target.row, target.column);
  At(target.row, target.column).view = view;
  if (occupied) ShowPlaceholder(former.row, former.column);
  RecalcLayout();
  return true;
}

bool CMultipleSplitter::FindView(const CViewBase* view, int& column, int& row) const {
  const Entry* entry = Find(view);
  if (entry == nullptr) return false;
  column = entry->pane.column;
  row = entry->pane.row;
  return true;
}

bool CMultipleSplitter::RemoveView(CViewBase* view) {
  const Entry* entry = Find(view);
  if (entry == nullptr) return false;
  // Copied because `entry` points into the vector that the next line erases from. Occupied then
  // replaces the copy with the pane the view is really in, or leaves the registered one when the
  // view is hidden.
  SplitterPane pane = entry->pane;
  register_.erase(register_.begin() + (entry - register_.data()));
  if (Occupied(view, pane)) TakeOut(pane.row, pane.column);
  if (Inside(pane.row, pane.column)) ShowPlaceholder(pane.row, pane.column);
  return true;
}

CViewBase* CMultipleSplitter::GetViewAt(int row, int column) const {
  return Inside(row, column) ? At(row, column).view : nullptr;
}

void CMultipleSplitter::HideViewAt(int row, int column) {
  if (GetViewAt(row, column) == nullptr) return;
  TakeOut(row, column);
  ShowPlaceholder(row, column);
}

void CMultipleSplitter::SwapViews(int row1, int column1, int row2, int column2) {
  const SplitterPane first{column1, row1};
  const SplitterPane second{column2, row2};
  if (first == second || !Inside(row1, column1) || !Inside(row2, column2)) return;
  CViewBase* const view1 = At(row1, column1).view;
  CViewBase* const view2 = At(row2, column2).view;
  TakeOut(row1, column1);
  TakeOut(row2, column2);
  At(row2, column2).view = view1;
  At(row1, column1).view = view2;
  ShowPlaceholder(row1, column1);
  ShowPlaceholder(row2, column2);
  for (auto& [view, pane] : register_) {
    // Hidden views registered at either pane move along with it. The view tests keep the entry of
    // an occupant that already names the pane it lands in, and the else stops an entry from being
    // moved there and back.
    if (pane == first && view != view2)
      pane = second;
    else if (pane == second && view != view1)
      pane = first;
  }
  RecalcLayout();
}

void CMultipleSplitter::ChangeRowsCols(int rows, int columns) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  // The old panes and both old counts must be taken before the vectors are reassigned, since the
  // counts are the vectors' sizes. Going from 2 by 1 to 2 by 2, the view at row 1, column 0 moves
  // from index 1 to index 2.
  const std::vector<Occupant> before = panes_;
  const int rowsBefore = GetRowCount();
  const int columnsBefore = GetColumnCount();
  rows_.assign(static_cast<std::size_t>(rows), SplitterRowCol{});
  columns_.assign(static_cast<std::size_t>(columns), SplitterRowCol{});
  panes_.assign(static_cast<std::size_t>(rows * columns), Occupant{});
  for (int row = 0; row < std::min(rows, rowsBefore); ++row)
    for (int column = 0; column < std::min(columns, columnsBefore); ++column)
      At(row, column).view = before[static_cast<std::size_t>(row * columnsBefore + column)].view;
  // Row and column are corrected separately, so with 2 rows left a view at row 2, column 1 is
  // registered at row 0, column 1. It is not shown there until ShowView is called.
  for (auto& [view, pane] : register_) {
    if (pane.row >= rows) pane.row = 0;
    if (pane.column >= columns) pane.column = 0;
  }
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) ShowPlaceholder(row, column);
}

// Does nothing for an occupied pane or one outside the grid, so callers need not check first.
void CMultipleSplitter::ShowPlaceholder(int row, int column) {
  if (!Inside(row, column)) return;
  Occupant& pane = At(row, column);
  if (pane.view == nullptr) pane.placeholder = true;
}

bool CMultipleSplitter::IsPlaceholder(int row, int column) const {
  return Inside(row, column) && At(row, column).view == nullptr && At(row, column).placeholder;
}

bool CMultipleSplitter::IsShown(const CViewBase* view) const {
  SplitterPane pane;
  return Occupied(view, pane);
}

// The height is stored as given. In a known client area an ideal below the row's minimum lays the
// row out at 0, unless it is the last row laid out, which takes the rest.
int CMultipleSplitter::SetRowHeight(int row, int height) {
  if (row < 0 || row >= GetRowCount()) return 0;
  SplitterRowCol& entry = rows_[static_cast<std::size_t>(row)];
  const int previous = entry.ideal;
  entry.ideal = height;
  RecalcLayout();
  return previous;
}

int CMultipleSplitter::GetRowHeight(int row) const {
  return row >= 0 && row < GetRowCount() ? rows_[static_cast<std::size_t>(row)].current : 0;
}

int CMultipleSplitter::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[static_cast<std::size_t>(column)].current : 0;
}

// Takes effect at the next layout; none is made here.
void CMultipleSplitter::SetRowMinimum(int row, int minimum) {
  if (row >= 0 && row < GetRowCount()) rows_[static_cast<std::size_t>(row)].minimum = minimum;
}

void CMultipleSplitter::SetLayoutRowCount(int count) { layoutRows_ = std::max(count, 1); }

void CMultipleSplitter::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  RecalcLayout();
}

void CMultipleSplitter::RecalcLayout() {
  if (clientWidth_ <= 0 || clientHeight_ <= 0) {
    for (SplitterRowCol& row : rows_) row.current = row.ideal;
    for (SplitterRowCol& column : columns_) column.current = column.ideal;
    return;
  }
  // The borders come off both sides: a client height of 200 leaves 198 for the rows.
  LayoutRowCol(columns_, GetColumnCount(), clientWidth_ - 2 * kBorderX, kGap);
  LayoutRowCol(rows_, std::min(layoutRows_, GetRowCount()), clientHeight_ - 2 * kBorderY, kGap);
}

}  // namespace quel
