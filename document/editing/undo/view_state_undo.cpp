/*
 * Puts a view's zoom, outline, task list or layout back on undo and redo. Every replay looks the
 * view up again instead of trusting a stored pointer. Records that hold snapshots take the
 * before-state in their constructor, so they have to be made ahead of the change, and
 * SaveAfterState has to run after it while the view is still open. Undo and Redo then hand one of
 * the two states to a shared restore method. The zoom and single-task records need no second call,
 * since their constructor arguments describe both directions.
 */
#include "document/editing/undo/view_state_undo.h"

#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/editing/undo/view_list.h"
#include "document/string_ids.h"
#include "model/sorting/task_list.h"

namespace quel {

void ShowViewClosedMessage(CBrenmoDoc& document, unsigned message) {
  PromptRequest request;
  request.text = LoadResString(message);
  request.icon = PromptIcon::Warning;
  request.buttons = PromptButtons::Ok;
  document.Context().Prompt().Ask(request);
}

// One first visible time serves both directions. For a zoom from level 3 to level 5 at time t,
// undo calls RestoreZoom(3, t) and redo calls RestoreZoom(5, t).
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

// Defined here because the header only forward-declares CViewList, and unique_ptr needs the
// complete type to delete it.
CUndoTaskListState::~CUndoTaskListState() = default;

int CUndoTaskListState::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + HeapBlockBytes(sizeof(CViewList)) + before_->GetSize();
  // The after-state counts only once it is saved, so the reported size grows with SaveAfterState.
  if (after_ != nullptr) size += HeapBlockBytes(sizeof(CViewList)) + after_->GetSize();
  return size;
}

void CUndoTaskListState::SaveAfterState() {
  // With the view gone after_ stays null, and a later Redo fails. A second call replaces the
  // earlier snapshot.
  if (IDocumentView* view = FindView()) after_ = std::make_unique<CViewList>(GetDocument(), *view);
}

bool CUndoTaskListState::Restore(CViewList* list, unsigned closedMessage) {
  // Checked apart from the restore below, because CViewList::Restore returns the same false for a
  // closed view and for a missing copy, and only the closed view calls for a message.
  if (FindView() == nullptr) {
    ShowViewClosedMessage(GetDocument(), closedMessage);
    return false;
  }
  // The list is null when Redo comes without a saved after-state; that fails without a message.
  return list != nullptr && list->Restore();
}

CUndoFilter::CUndoFilter(CBrenmoDoc& document, IDocumentView& view)
    : CUndoTaskListState(document, view, kStrFilter, kStrFilterUndoClosed, kStrFilterRedoClosed) {
  // A view without one of these interfaces keeps the false defaults, and RestoreModes passes over
  // it in the same way.
  if (const auto* bookmarks = dynamic_cast<const IBookmarkedOnlyView*>(&view)) {
    bookmarkBefore_ = bookmarks->IsBookmarkedOnly();
    bookmarkAfter_ = bookmarkBefore_;
  }
  if (const auto* chains = dynamic_cast<const IChainFilterView*>(&view)) {
    chainBefore_ = chains->GetChainFlags();
    chainAfter_ = chainBefore_;
  }
}

void CUndoFilter::SaveAfterState() {
  // The list and the modes must describe the same moment, so this has to run once both the switch
  // and the filtering are done.
  CUndoTaskListState::SaveAfterState();
  if (const auto* bookmarks = FindViewAs<IBookmarkedOnlyView>()) bookmarkAfter_ = bookmarks->IsBookmarkedOnly();
  if (const auto* chains = FindViewAs<IChainFilterView>()) chainAfter_ = chains->GetChainFlags();
}

// Reached only after the list itself was restored, through the && in Undo and Redo. A view lacking
// either mode is no failure, hence the constant true.
bool CUndoFilter::RestoreModes(bool bookmarkedOnly, ChainFilterFlags chain) {
  if (auto* bookmarks = FindViewAs<IBookmarkedOnlyView>()) bookmarks->SetBookmarkedOnlyUnrecorded(bookmarkedOnly);
  if (auto* chains = FindViewAs<IChainFilterView>()) chains->SetChainFlagsUnrecorded(chain);
  return true;
}

CUndoOutlineTask::CUndoOutlineTask(CBrenmoDoc& document, IDocumentView& view, std::string taskId, bool expanded)
    : CUndoViewBase(document, &view, LoadResString(expanded ? kStrExpandTaskUndo : kStrContractTaskUndo)),
      taskId_(std::move(taskId)),
      expanded_(expanded) {}

bool CUndoOutlineTask::Show(bool expanded) {
  auto* view = FindViewAs<IUndoTaskListView>();
  CTaskList* list = view != nullptr ? view->GetUndoTaskList() : nullptr;
  int task = -1;
  // The index is looked up at each replay because edits in between may have moved the task.
  // Everything is checked before the first change, so a false result leaves the list as it was.
  if (list == nullptr || !GetDocument().FindTaskIndexById(taskId_, task)) return false;
  if (expanded)
    list->ExpandTask(task, false);
  else
    list->CollapseTask(task, false);
  // The order matters: the rows are built from the flags just changed, and the view is told only
  // when the rows match them.
  list->BuildVisibleRows();
  view->OnUndoTaskListRestored();
  return true;
}

CUndoExpandTask::CUndoExpandTask(CBrenmoDoc& document, IDocumentView& view, std::string taskId)
    : CUndoOutlineTask(document, view, std::move(taskId), true) {}

CUndoContractTask::CUndoContractTask(CBrenmoDoc& document, IDocumentView& view, std::string taskId)
    : CUndoOutlineTask(document, view, std::move(taskId), false) {}

CUndoExpandContractAll::CUndoExpandContractAll(CBrenmoDoc& document, IDocumentView& view)
    : CUndoViewBase(document, &view, LoadResString(kStrExpandAllUndo)),
      before_(std::make_unique<CViewList>(document, view)) {}

CUndoExpandContractAll::~CUndoExpandContractAll() = default;

int CUndoExpandContractAll::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + HeapBlockBytes(sizeof(CViewList)) + before_->GetSize();
  if (after_ != nullptr) size += HeapBlockBytes(sizeof(CViewList)) + after_->GetSize();
  return size;
}

void CUndoExpandContractAll::SaveAfterState() {
  if (IDocumentView* view = FindView()) after_ = std::make_unique<CViewList>(GetDocument(), *view);
}

// False until SaveAfterState has stored a state. Only collapsed and hidden flags and the task
// count are compared, so a different row order alone does not count as a change.
bool CUndoExpandContractAll::HasChanged() const { return after_ != nullptr && !before_->HasSameOutline(*after_); }

bool CUndoExpandContractAll::Restore(CViewList* list) {
  // The result is dropped on purpose: a null list or a closed view still counts as a completed
  // step, unlike in CUndoTaskListState.
  if (list != nullptr) list->Restore();
  return true;
}

CUndoSort::CUndoSort(CBrenmoDoc& document, IDocumentView& view)
    : CUndoTaskListState(document, view, kStrSort, kStrSortUndoClosed, kStrSortRedoClosed) {}

CUndoView::CUndoView(CBrenmoDoc& document, IDocumentView& view)
    : CUndoViewBase(document, &view, LoadResString(kStrRetrieveView)),
      before_(StoreViewLayout(dynamic_cast<ILayoutUndoView*>(&view))) {}

int CUndoView::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + static_cast<int>(before_.size()) +
         (after_ ? static_cast<int>(after_->size()) : 0);
}

void CUndoView::SaveAfterState() {
  // Left unset when the view is closed. The optional keeps "never saved", which makes Redo fail,
  // apart from a saved layout that has no bytes.
  if (auto* view = FindViewAs<ILayoutUndoView>()) after_ = StoreViewLayout(view);
}

bool CUndoView::Restore(const std::string& layout) {
  auto* view = FindViewAs<ILayoutUndoView>();
  return view != nullptr && ReplaceViewLayout(*view, layout, GetDocument().Context());
}

}  // namespace quel
