/*
 * Each record keeps copies of the layout values from both sides of a change and writes one of them
 * back to a view it looks up afresh at every step. Undo and Redo differ only in the copy they hand
 * to Apply. The custom bars record copies the settings once when it is made and again in
 * SaveAfterState, so the change has to happen between the two.
 */
#include "views/barchart/commands/barchart_layout_undo.h"

#include "core/resource_strings.h"
#include "document/editing/undo/undo_size.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// The strings' heap blocks lie outside the vector's storage, so they are added bar by bar.
int CustomBarsHeapBytes(const std::vector<CCustomBars>& bars) {
  int size = VectorHeapBytes(bars);
  for (const CCustomBars& bar : bars) size += TextHeapBytes(bar.description) + TextHeapBytes(bar.conditionValue);
  return size;
}

}  // namespace

CUndoCustomBars::CUndoCustomBars(CBrenmoDoc& document, CViewBarchart& view)
    : CUndoViewBarchart(document, &view, LoadResString(kStrCustomBarsUndo)), before_(view.Settings().m_customBars) {}

int CUndoCustomBars::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + CustomBarsHeapBytes(before_) + CustomBarsHeapBytes(after_);
}

// Without a view, after_ keeps what it held, which is an empty list on the first call.
void CUndoCustomBars::SaveAfterState() {
  if (auto* view = FindViewAs<CViewBarchart>()) after_ = view->Settings().m_customBars;
}

bool CUndoCustomBars::Apply(const std::vector<CCustomBars>& bars) {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) return false;
  view->Settings().m_customBars = bars;
  // The rows make room for the bars they draw.
  view->RecalcLayout();
  // A view without a host has nothing to repaint, and the step still succeeds.
  if (IViewHost* host = view->GetHost()) host->Invalidate(true);
  return true;
}

// The new spacing comes before the old one; both are ints, so swapped arguments compile and make
// Undo and Redo trade places.
CUndoRowHeight::CUndoRowHeight(CBrenmoDoc& document, CViewBarchart& view, int spacingAfter, int spacingBefore)
    : CUndoViewBarchart(document, &view, LoadResString(kStrRowHeightUndo)),
      after_(spacingAfter),
      before_(spacingBefore) {}

int CUndoRowHeight::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()); }

bool CUndoRowHeight::Apply(int spacing) {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) return false;
  view->SetRowSpacing(spacing);
  return true;
}

}  // namespace quel
