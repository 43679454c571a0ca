// The Gantt view's text boxes and pictures under the mouse, and the one
// selected.
#include <algorithm>

#include "views/barchart/document_cell_plan.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

bool Contains(const CanvasRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

int CViewBarchart::HitTestTextBox(int x, int y) {
  if (cellPlan_ == nullptr) return -1;
  // Only the chart's rows hold boxes.
  const int right = std::min(settings_.m_rightSplitterX, geometry_.m_chartWidth - 1);
  if (y < geometry_.m_headerHeight || y > geometry_.m_chartHeight || x < settings_.m_leftSplitterX + 4 || x > right)
    return -1;
  for (std::size_t i = 0; i < settings_.m_freeTextItems.size(); ++i) {
    CFreeTextItem& item = settings_.m_freeTextItems[i];
    if (ResolveFreeTextAnchors(item, *cellPlan_, rows_) && Contains(PlaceFreeTextItem(item, geometry_), x, y))
      return static_cast<int>(i);
  }
  return -1;
}

void CViewBarchart::SelectFreeText(int position) {
  if (position >= static_cast<int>(settings_.m_freeTextItems.size())) position = -1;
  if (position == m_selectedFreeText) return;
  m_selectedFreeText = position;
  if (IViewHost* host = GetHost()) host->Invalidate(true);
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

void CViewBarchart::RenameTextBoxTaskRefs(std::string_view oldId, std::string_view newId) {
  for (CFreeTextItem& item : settings_.m_freeTextItems) {
    if (item.vertTaskId == oldId) item.vertTaskId = newId;
    if (item.horizTaskId == oldId) item.horizTaskId = newId;
  }
}

}  // namespace quel
