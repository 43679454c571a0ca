/*
 * Wraps a caller's change to the view's settings in an undo record. Without a document the change,
 * layout and repaint still happen, but nothing is recorded or marked modified.
 */
#include "views/barchart/styles/layout_format_step.h"

#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

void TakeLayoutFormat(CViewBarchart& view, unsigned description, const std::function<void(BarchartSettings&)>& change) {
  CBrenmoDoc* document = view.GetDocument();
  std::unique_ptr<CUndoLoadBarchartView> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoLoadBarchartView>(*document, view);
    record->SetDescription(LoadResString(description));
  }
  change(view.Settings());
  view.RecalcLayout();
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  // Saved after both the change and RecalcLayout, so the step's after state is taken from the
  // finished layout.
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

}  // namespace quel
