// The plan's undo and redo commands on its undo history.
#include <memory>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/document_file_state.h"
#include "document/document_shell.h"

namespace quel {

// The history takes over the record; the result is the history's own.
bool CBrenmoDoc::AddUndo(std::unique_ptr<CUndo> record, IDocumentView* view) {
  return undo_->AddUndo(std::move(record), view);
}

bool CBrenmoDoc::ClearUndoList() { return undo_->ClearUndoList(); }

// Tells the user with a beep when there is nothing to undo, and does nothing while a risk run is
// on. The shell may be null, so each use of it is guarded.
void CBrenmoDoc::OnUndo() {
  IPlanDocumentShell* shell = file_->shell;
  if (!undo_->CanUndo()) {
    if (shell != nullptr) shell->Beep(true);
    return;
  }
  if (IsRiskRunning(true)) return;
  // The history knows views by number. The first function tells it whether such a view is still
  // open, the second brings that view to the front.
  const PlanUndoHistory::StepResult result = undo_->Undo(
      [this](int view) { return FindViewByNumber(view) != nullptr; },
      [this, shell](int view) {
        if (shell != nullptr) shell->FocusView(FindViewByNumber(view));
      });
  // The view the record needs is gone, so the plan is left without a refresh.
  if (result == PlanUndoHistory::StepResult::ViewClosed) {
    if (shell != nullptr) shell->Beep(true);
    return;
  }
  // A record that refused to replay is gone; the plan is refreshed alike.
  if (shell != nullptr) shell->UpdateTaskBox();
  SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
}

void CBrenmoDoc::OnRedo() {
  IPlanDocumentShell* shell = file_->shell;
  if (!undo_->CanRedo()) {
    if (shell != nullptr) shell->Beep(true);
    return;
  }
  if (IsRiskRunning(true)) return;
  // The result is not used: the plan is refreshed whether or not the record could be replayed.
  // Unlike undo, no view is looked up or focused.
  undo_->Redo();
  if (shell != nullptr) shell->UpdateTaskBox();
  SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
}

// Without a shell there is no edit bar, so editing counts as false. The history builds the menu
// item from the two states.
UndoMenuItem CBrenmoDoc::OnUpdateUndo() const {
  const bool editing = file_->shell != nullptr && file_->shell->IsEditBarEditing();
  return undo_->GetUndoMenuItem(IsRiskRunning(), editing);
}

UndoMenuItem CBrenmoDoc::OnUpdateRedo() const {
  const bool editing = file_->shell != nullptr && file_->shell->IsEditBarEditing();
  return undo_->GetRedoMenuItem(IsRiskRunning(), editing);
}

// The keyboard's way in. It also stays silent while a module command runs and passes false to
// Beep() where the menu command passes true. The checks come before OnUndo(), which repeats them
// for callers that go to it directly.
void CBrenmoDoc::OnUndoKey() {
  IPlanDocumentShell* shell = file_->shell;
  if (shell != nullptr && shell->IsModuleCommandRunning()) return;
  if (!undo_->CanUndo()) {
    if (shell != nullptr) shell->Beep(false);
    return;
  }
  if (!IsRiskRunning(true)) OnUndo();
}

// Follows the same steps as OnUndoKey(), with the redo list.
void CBrenmoDoc::OnRedoKey() {
  IPlanDocumentShell* shell = file_->shell;
  if (shell != nullptr && shell->IsModuleCommandRunning()) return;
  if (!undo_->CanRedo()) {
    if (shell != nullptr) shell->Beep(false);
    return;
  }
  if (!IsRiskRunning(true)) OnRedo();
}

}  // namespace quel
