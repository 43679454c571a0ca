// The Gantt view's text boxes and pictures under the mouse, and the one
// selected.
#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "views/barchart/commands/text_box_undo.h"
#include "views/barchart/document_cell_plan.h"
#include "views/barchart/editing/barchart_keys.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// The left and top edges belong to the rectangle, the right and bottom ones do not: from 10 to 20,
// x matches 10 through 19.
bool Contains(const CanvasRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

// Returns the index of the first box in list order under the point, so the lower index wins where
// boxes overlap, or -1 for none.
int CViewBarchart::HitTestTextBox(int x, int y) {
  if (cellPlan_ == nullptr) return -1;
  // Only the chart's rows hold boxes.
  const int right = std::min(settings_.m_rightSplitterX, geometry_.m_chartWidth - 1);
  if (y < geometry_.m_headerHeight || y > geometry_.m_chartHeight || x < settings_.m_leftSplitterX + 4 || x > right)
    return -1;
  for (std::size_t i = 0; i < settings_.m_freeTextItems.size(); ++i) {
    CFreeTextItem& item = settings_.m_freeTextItems[i];
    // Anchors are resolved before placing; a box whose anchors cannot be resolved is passed over
    // and cannot be hit.
    if (ResolveFreeTextAnchors(item, *cellPlan_, rows_) && Contains(PlaceFreeTextItem(item, geometry_), x, y))
      return static_cast<int>(i);
  }
  return -1;
}

void CViewBarchart::SelectFreeText(int position) {
  // An index past the end turns into no selection before the comparison below, so clearing an
  // empty selection causes no repaint.
  if (position >= static_cast<int>(settings_.m_freeTextItems.size())) position = -1;
  if (position == m_selectedFreeText) return;
  m_selectedFreeText = position;
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

bool CViewBarchart::DeleteSelectedFreeText() {
  CBrenmoDoc* document = GetDocument();
  std::vector<CFreeTextItem>& items = settings_.m_freeTextItems;
  if (document == nullptr || m_selectedFreeText < 0 || m_selectedFreeText >= static_cast<int>(items.size()))
    return false;
  const auto at = items.begin() + m_selectedFreeText;
  // The record takes the item and its index while the item is still in the list; erase invalidates
  // the iterator.
  auto record = std::make_unique<CUndoTextBoxDelete>(*document, *this, *at);
  record->SetItemIndex(m_selectedFreeText);
  items.erase(at);
  // The old index would now name the next box or lie past the end: after erasing 1 of 0, 1, 2, the
  // former box 2 sits at 1.
  m_selectedFreeText = -1;
  document->AddUndo(std::move(record), this);
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  return true;
}

bool CViewBarchart::GetSelectedFreeTextRect(CanvasRect& rect) {
  // The list may have been replaced (a load, an undo) since the selection.
  if (cellPlan_ == nullptr || m_selectedFreeText < 0 ||
      m_selectedFreeText >= static_cast<int>(settings_.m_freeTextItems.size()))
    return false;
  CFreeTextItem& item = settings_.m_freeTextItems[static_cast<std::size_t>(m_selectedFreeText)];
  if (!ResolveFreeTextAnchors(item, *cellPlan_, rows_)) return false;
  rect = PlaceFreeTextItem(item, geometry_);
  return true;
}

// The rectangle comes from the selection, not from the index passed in, so that box must already
// be selected; EndTextBoxTrack later moves the item at the index. If the selected box cannot be
// placed, no drag starts.
void CViewBarchart::BeginTextBoxTrack(int box, int x, int y) {
  CanvasRect rect;
  if (!GetSelectedFreeTextRect(rect)) return;
  drag_.textBox = box;
  drag_.textBoxGrip = -1;
  const std::array<CanvasRect, 8> handles = FreeTextTrackerHandles(rect);
  // Where handles overlap, the last one containing the point wins. If none does, the grip stays -1
  // and the drag moves the whole box.
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (Contains(handles[i], x, y)) drag_.textBoxGrip = static_cast<int>(i);
  drag_.textBoxStart = rect;
  drag_.textBoxRect = rect;
  drag_.pressX = x;
  drag_.pressY = y;
  drag_.captured = true;
  overlay_.focusClip = {settings_.m_leftSplitterX + 4, geometry_.m_headerHeight,
                        std::min(settings_.m_rightSplitterX, geometry_.m_chartWidth), geometry_.m_chartHeight};
  if (IViewHost* host = GetHost()) host->SetCapture();
}

void CViewBarchart::TrackTextBox(int x, int y) {
  // Offsets are taken from the press point and applied to the starting rectangle on every move, so
  // clamping does not accumulate and bringing the pointer back restores the start.
  const int dx = x - drag_.pressX;
  const int dy = y - drag_.pressY;
  CanvasRect rect = drag_.textBoxStart;
  // Handles: the corners clockwise from the top left, then the middles of
  // the top, right, bottom and left edges.
  const int grip = drag_.textBoxGrip;
  // A corner moves two edges, a middle handle one: grip 0 sets left and top, grip 5 only right.
  const bool left = grip == 0 || grip == 3 || grip == 7;
  const bool right = grip == 1 || grip == 2 || grip == 5;
  const bool top = grip == 0 || grip == 1 || grip == 4;
  const bool bottom = grip == 2 || grip == 3 || grip == 6;
  if (grip < 0) {
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    ScrollUnderMovedBox(rect);
  } else {
    // A dragged edge stops one unit short of the opposite one, so the box cannot turn inside out.
    // With left 10 and right 50, a dx of 60 gives left 49.
    if (left) rect.left = std::min(rect.left + dx, rect.right - 1);
    if (right) rect.right = std::max(rect.right + dx, rect.left + 1);
    if (top) rect.top = std::min(rect.top + dy, rect.bottom - 1);
    if (bottom) rect.bottom = std::max(rect.bottom + dy, rect.top + 1);
  }
  drag_.textBoxRect = rect;
  // Only the overlay follows the pointer; the item itself stays unchanged until EndTextBoxTrack.
  overlay_.focus = rect;
  if (IViewHost* host = GetHost()) host->UpdateOverlay();
}

// A box being moved (never one being sized) scrolls the view when its
// centre nears the chart's edges, so it can be taken beyond them.
void CViewBarchart::ScrollUnderMovedBox(const CanvasRect& rect) {
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  if (cx < settings_.m_leftSplitterX + 4)
    ScrollChartLine(0);
  else if (cx > std::min(settings_.m_rightSplitterX, geometry_.m_chartWidth))
    ScrollChartLine(1);
  // At least 1, because the row height is a divisor below.
  const int rowHeight = std::max(geometry_.m_rowHeight, 1);
  const int below = cy - geometry_.m_headerHeight - 1;
  // With a header of 40, a chart height of 240 and rows of 20 there are 10 whole rows. A centre at
  // 241 gives below = 200, which is row 10, and scrolls down; at 240 it is still row 9.
  const int wholeRows = (geometry_.m_chartHeight - geometry_.m_headerHeight) / rowHeight;
  if (below < 0 && geometry_.m_firstVisibleRow > 0)
    ScrollRowsLine(0);
  else if (below >= 0 && below / rowHeight >= wholeRows && geometry_.m_firstVisibleRow < rows_.RowCount() - 1)
    ScrollRowsLine(1);
}

void CViewBarchart::ScrollChartLine(int direction) {
  OnHScrollBar(direction == 0 ? kLineUp : kLineDown, 0, 1);
  // ScrollUnderMovedBox goes on to read geometry_ after this call, so it has to match the new
  // scroll position.
  SyncGeometry();
}

void CViewBarchart::ScrollRowsLine(int direction) { ScrollRows(direction == 0 ? kLineUp : kLineDown, 0, true); }

void CViewBarchart::EndTextBoxTrack() {
  const int box = drag_.textBox;
  drag_.textBox = -1;
  overlay_.focus.reset();
  const CanvasRect& to = drag_.textBoxRect;
  const CanvasRect& from = drag_.textBoxStart;
  const bool changed = to.left != from.left || to.top != from.top || to.right != from.right || to.bottom != from.bottom;
  CBrenmoDoc* document = GetDocument();
  // A press without movement leaves both rectangles equal and adds no undo step. The index is
  // checked again because the list may have changed during the drag.
  if (changed && cellPlan_ != nullptr && box >= 0 && box < static_cast<int>(settings_.m_freeTextItems.size())) {
    CFreeTextItem& item = settings_.m_freeTextItems[static_cast<std::size_t>(box)];
    // Built from the item before the move, with the after state stored once it has moved; in
    // another order both states would be the same.
    auto record = std::make_unique<CUndoTextBoxEdit>(*document, *this, item, box);
    MoveFreeTextItemTo(item, to, geometry_, *cellPlan_, rows_);
    record->SetItemAfter(item);
    document->AddUndo(std::move(record), this);
    document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  }
  if (IViewHost* host = GetHost()) host->Invalidate();
}

// Both anchors are tested separately, since one item may refer to the same task in each. No undo
// step is added and nothing is repainted here.
void CViewBarchart::RenameTextBoxTaskRefs(std::string_view oldId, std::string_view newId) {
  for (CFreeTextItem& item : settings_.m_freeTextItems) {
    if (item.vertTaskId == oldId) item.vertTaskId = newId;
    if (item.horizTaskId == oldId) item.horizTaskId = newId;
  }
}

}  // namespace quel
