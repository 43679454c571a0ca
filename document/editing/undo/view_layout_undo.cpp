/*
 * Undoes layout changes by streaming a view's settings to bytes and loading them back. The record
 * takes one Layout at construction and a second in SaveAfterState; Undo and Redo hand one of them
 * to Restore. Redo fails unless SaveAfterState ran while the view was still open.
 */
#include "document/editing/undo/view_layout_undo.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_size.h"
#include "document/editing/undo/view_list.h"
#include "document/string_ids.h"
#include "platform/archive.h"

namespace quel {
namespace {

// A load fails either by a CArchiveException or by check failures counted along the way. In both
// cases the view may already have taken some of the settings.
bool LoadViewLayout(ILayoutUndoView& view, const std::string& layout, ApplicationContext& context) {
  CArchive archive = CArchive::ForLoading(layout);
  archive.SetContext(&context);
  try {
    view.ExchangeLayout(archive);
  } catch (const CArchiveException&) {
    return false;
  }
  return archive.GetCheckFailureCount() == 0;
}

void ClearFreeTexts(ILayoutUndoView& view) {
  if (auto* barchart = dynamic_cast<IBarchartLayoutUndoView*>(&view)) barchart->DeleteAllFreeTextItems();
}

int LayoutHeapBytes(const std::string& settings, const CViewList* list) {
  int size = TextHeapBytes(settings);
  if (list != nullptr) size += HeapBlockBytes(sizeof(CViewList)) + list->GetSize();
  return size;
}

}  // namespace

std::string StoreViewLayout(ILayoutUndoView* view) {
  if (view == nullptr) return {};
  CArchive archive = CArchive::ForStoring();
  view->ExchangeLayout(archive);
  return archive.TakeBuffer();
}

bool ReplaceViewLayout(ILayoutUndoView& view, const std::string& layout, ApplicationContext& context,
                       void (*clear)(ILayoutUndoView&)) {
  // A view that cannot read the bytes back would otherwise keep a mix of
  // old and new settings that nobody chose: it goes back to what it showed.
  const std::string shown = StoreViewLayout(&view);
  if (clear != nullptr) clear(view);
  if (LoadViewLayout(view, layout, context)) return true;
  // The failed load may have added text boxes before it stopped, so they are cleared again before
  // the former layout appends its own.
  if (clear != nullptr) clear(view);
  LoadViewLayout(view, shown, context);
  return false;
}

// Take calls GetDocument, which works in the initializer list because the base class is
// constructed first.
CUndoLoadBarchartView::CUndoLoadBarchartView(CBrenmoDoc& document, IDocumentView& view)
    : CUndoViewBarchart(document, &view, LoadResString(kStrRetrieveView)), before_(Take(view)) {}

// Defined here, where CViewList is a complete type, as the unique_ptr in Layout needs it for
// deletion.
CUndoLoadBarchartView::~CUndoLoadBarchartView() = default;

CUndoLoadBarchartView::Layout CUndoLoadBarchartView::Take(IDocumentView& view) const {
  Layout layout;
  auto* barchart = dynamic_cast<IBarchartLayoutUndoView*>(&view);
  // Without the barchart interface the Layout keeps a null list, which Restore refuses.
  if (barchart == nullptr) return layout;
  layout.firstLeftColumn = barchart->GetFirstSheetColumn(false);
  layout.firstRightColumn = barchart->GetFirstSheetColumn(true);
  layout.list = std::make_unique<CViewList>(GetDocument(), view);
  layout.settings = StoreViewLayout(barchart);
  return layout;
}

int CUndoLoadBarchartView::GetSize() const {
  // The object's own size already includes both Layout structures, the optional one too, so only
  // the heap behind them is added.
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + LayoutHeapBytes(before_.settings, before_.list.get());
  if (after_) size += LayoutHeapBytes(after_->settings, after_->list.get());
  return size;
}

void CUndoLoadBarchartView::SaveAfterState() {
  if (IDocumentView* view = FindView()) after_ = Take(*view);
}

bool CUndoLoadBarchartView::Undo() { return Restore(before_); }

bool CUndoLoadBarchartView::Redo() { return after_ && Restore(*after_); }

bool CUndoLoadBarchartView::Restore(const Layout& layout) {
  auto* view = FindViewAs<IBarchartLayoutUndoView>();
  if (view == nullptr || layout.list == nullptr) return false;
  // The settings go first: if they cannot be loaded, the step ends before the columns and the task
  // list are touched.
  if (!ReplaceViewLayout(*view, layout.settings, GetDocument().Context(), ClearFreeTexts)) return false;
  view->SetFirstSheetColumns(layout.firstLeftColumn, layout.firstRightColumn);
  layout.list->Restore();
  return true;
}

}  // namespace quel
