/*
 * Lets a dialog edit the resources of the view's current task and turns the outcome into one undo
 * step. Copies of the task's assignments from before and after the dialog show whether there is a
 * step to record. An accepted dialog, and a cancelled one whose grid had changed, both run on into
 * the same refresh at the end.
 */
#include "views/common/task_resources_command.h"

#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/editing/task_resources_edit.h"
#include "document/editing/task_resources_undo.h"
#include "document/view_notification.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/value_archive.h"
#include "views/common/view_base.h"
#include "views/common/view_host.h"

namespace quel {

bool RunTaskResourcesCommand(CViewBase& view, const TaskResourcesDialogRunner& runDialog) {
  CBrenmoDoc* document = view.GetDocument();
  int task = -1;
  if (document == nullptr || !runDialog || !view.GetCurrentTask(&task)) return false;
  const CTask* record = document->GetRecords().TryGetTask(task);
  if (record == nullptr) return false;
  constexpr int kField = task_field::kAssignedUnits;
  // The ID is copied before the dialog runs, and the undo step names the task by it, not by the
  // index.
  const std::string taskId = record->ID;
  std::vector<CAssignment> assignmentsBefore = CopyOwnAssignments(*document, task);

  TaskResourcesEdit edit(*document, task, kField);
  const bool ok = runDialog(edit);
  if (ok) {
    std::vector<CAssignment> assignmentsAfter = CopyOwnAssignments(*document, task);
    // OK without a real difference adds no undo step and leaves the modified state alone, yet the
    // refresh below still runs.
    if (assignmentsAfter != assignmentsBefore) {
      auto undo = std::make_unique<CUndoTaskResources>(*document, taskId, std::move(assignmentsBefore),
                                                       std::move(assignmentsAfter));
      // The PERT chart names the step in lower case.
      if (view.GetViewType() == static_cast<int>(StoredViewKind::Pert))
        undo->SetDescription(MakeLower(undo->GetDescription()));
      document->AddUndo(std::move(undo));
      document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
    }
  } else {
    // The task as it was when the dialog opened (the dialog may have put
    // it back already).
    edit.Cancel();
    // A changed grid falls through to the refresh, so the views show the restored task; the result
    // is still false.
    if (!edit.Grid().Changed()) return false;
  }
  document->OnPlanDataChanged(1, false);
  if (IViewHost* host = view.GetHost()) host->Invalidate();
  document->UpdateViewBases(&view, kHintGeneral);
  return ok;
}

}  // namespace quel
