#include "document/editing/undo/view_state_undo.h"

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_list.h"
#include "document/string_ids.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"

namespace quel {
namespace {

std::string StoreLayout(ILayoutUndoView* view) {
  if (view == nullptr) return {};
  CArchive archive = CArchive::ForStoring();
  view->ExchangeLayout(archive);
  return archive.TakeBuffer();
}

bool LoadLayout(ILayoutUndoView& view, const std::string& layout, ApplicationContext& context) {
  CArchive archive = CArchive::ForLoading(layout);
  archive.SetContext(&context);
  try {
    view.ExchangeLayout(archive);
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

}  // namespace

CUndoZoom::CUndoZoom(CBrenmoDoc& document, const IDocumentView& view, int levelBefore, int levelAfter,
                     int firstVisibleTime)
    : CUndoViewBase(document, &view, LoadResString(kStrZoom)),
      firstVisibleTime_(firstVisibleTime),
      levelBefore_(levelBefore),
      levelAfter_(levelAfter) {}

bool CUndoZoom::Restore(int level) {
  auto* view = FindViewAs<IZoomUndoView>();
  if (view == nullptr) return false;
  view->RestoreZoom(level, firstVisibleTime_);
  return true;
}

CUndoTaskListState::CUndoTaskListState(CBrenmoDoc& document, IDocumentView& view, unsigned description,
                                       unsigned undoClosedMessage, unsigned redoClosedMessage)
    : CUndoViewBase(document, &view, LoadResString(description)),
      before_(std::make_unique<CViewList>(document, view)),
      undoClosedMessage_(undoClosedMessage),
      redoClosedMessage_(redoClosedMessage) {}

CUndoTaskListState::~CUndoTaskListState() = default;

int CUndoTaskListState::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + before_->GetSize() +
         (after_ != nullptr ? after_->GetSize() : 0);
}

void CUndoTaskListState::SaveAfterState() {
  if (IDocumentView* view = FindView()) after_ = std::make_unique<CViewList>(GetDocument(), *view);
}

bool CUndoTaskListState::Restore(CViewList* list, unsigned closedMessage) {
  if (FindView() == nullptr) {
    PromptRequest request;
    request.text = LoadResString(closedMessage);
    request.icon = PromptIcon::Warning;
    GetDocument().Context().Prompt().Ask(request);
    return false;
  }
  if (list == nullptr || !list->Restore()) return false;
  auto* view = FindViewAs<IUndoTaskListView>();
  if (CTaskList* tasks = view != nullptr ? view->GetUndoTaskList() : nullptr) tasks->BuildVisibleRows();
  return true;
}

CUndoFilter::CUndoFilter(CBrenmoDoc& document, IDocumentView& view)
    : CUndoTaskListState(document, view, kStrFilter, kStrFilterUndoClosed, kStrFilterRedoClosed) {}

CUndoSort::CUndoSort(CBrenmoDoc& document, IDocumentView& view)
    : CUndoTaskListState(document, view, kStrSort, kStrSortUndoClosed, kStrSortRedoClosed) {}

CUndoView::CUndoView(CBrenmoDoc& document, IDocumentView& view)
    : CUndoViewBase(document, &view, LoadResString(kStrRetrieveView)),
      before_(StoreLayout(dynamic_cast<ILayoutUndoView*>(&view))) {}

int CUndoView::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + static_cast<int>(before_.size()) +
         (after_ ? static_cast<int>(after_->size()) : 0);
}

void CUndoView::SaveAfterState() {
  if (auto* view = FindViewAs<ILayoutUndoView>()) after_ = StoreLayout(view);
}

bool CUndoView::Restore(const std::string& layout) {
  auto* view = FindViewAs<ILayoutUndoView>();
  if (view == nullptr) return false;
  // A view that cannot read the bytes back would otherwise keep a mix of
  // old and new settings that nobody chose: it goes back to what it showed.
  const std::string shown = StoreLayout(view);
  if (LoadLayout(*view, layout, GetDocument().Context())) return true;
  LoadLayout(*view, shown, GetDocument().Context());
  return false;
}

}  // namespace quel
