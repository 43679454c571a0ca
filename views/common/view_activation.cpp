/*
 * Settles an open cell edit and reports a newly active view to the status bar and to event
 * listeners. Both halves rest on state shared by the whole program: the slot with the current
 * editor, and the address of the view last reported, which is only compared here and never
 * dereferenced.
 */
#include "views/common/view_activation.h"

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/task_edit/cell_editor_ports.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "views/common/view_base.h"

namespace quel {

bool ViewActivation::CommitOpenCellEdit() {
  if (slot_ == nullptr) return true;
  // Committing may close the editor and empty the slot.
  const std::shared_ptr<CTopEdit> edit = slot_->current;
  if (edit == nullptr || edit->IsBusy()) return true;
  if (edit->IsPickerOpen()) return false;
  if (!edit->IsEditing() || edit->IsCommitPending()) return true;
  const int result = edit->CommitEdit(false, cell_keys::kNone);
  edit->SetCommitPending(false);
  return result != CTopEdit::kRefused;
}

void ViewActivation::ViewActivated(CViewBase& view) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return;
  std::string filterName;
  std::string sortName;
  document->ShowFilterSortInStatusBar(*view.GetFilterName(&filterName), *view.GetSortName(&sortName));
  document->ShowCostsInStatusBar(false);
  document->ShowPlanFinishInStatusBar(false);
  if (&view == lastReported_) return;
  // Recorded before the event fires, so a listener that activates this view again does not set off
  // a second event.
  lastReported_ = &view;
  document->Context().events.FireSelectedViewChange(document);
}

void ViewActivation::ViewDestroyed(const CViewBase& view) {
  if (lastReported_ == &view) lastReported_ = nullptr;
}

ViewActivation& ProgramViewActivation() {
  static ViewActivation activation;
  return activation;
}

}  // namespace quel
