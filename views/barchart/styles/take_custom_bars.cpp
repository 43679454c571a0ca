/*
 * Replaces the view's whole list of custom bars, then lays out and repaints; without a document it
 * does so with no undo record.
 */
#include "views/barchart/styles/take_custom_bars.h"

#include <memory>
#include <utility>

#include "document/brenmo_doc.h"
#include "views/barchart/commands/barchart_layout_undo.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

void TakeCustomBars(CViewBarchart& view, std::vector<CCustomBars> definitions) {
  CBrenmoDoc* document = view.GetDocument();
  std::unique_ptr<CUndoCustomBars> record;
  if (document != nullptr) record = std::make_unique<CUndoCustomBars>(*document, view);
  // The old list is gone after this move, so the undo record has to be built before it.
  view.Settings().m_customBars = std::move(definitions);
  view.RecalcLayout();
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, &view, 0);
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

}  // namespace quel
