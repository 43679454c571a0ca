/*
 * Runs the two Gantt commands that need an answer from a dialog before they change the plan. Each
 * function checks the document and rows, shows the dialog through the callback it is given, and
 * acts only when that returns true. The registered handlers find the active view at call time and
 * pass it on, ignoring the result.
 */
#include "views/barchart/commands/barchart_dialog_commands.h"

#include <utility>
#include <vector>

#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/edit_error.h"
#include "document/brenmo_doc.h"
#include "document/editing/serial_link_lags.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/tasks/task_renumber.h"
#include "document/view_notification.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/commands/barchart_structure_commands.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

constexpr int kMonitorLinkError = 115;

}  // namespace

// The order matters: the risk run and the selected rows are checked before the dialog opens, so
// the user isn't asked for a choice that would be refused. An empty dialog callback counts as a
// cancel.
bool LinkTasksOfBarchart(CViewBarchart& barchart, const LinkTasksDialog& dialog) {
  CBrenmoDoc* document = barchart.GetDocument();
  const ITaskListRows* rows = barchart.GetTaskRows();
  if (document == nullptr || rows == nullptr || document->IsRiskRunning(true)) return false;
  // One monitor anywhere in the selection refuses the whole command. Rows that give no task are
  // passed over.
  for (const int row : barchart.Selection().GetSelectedRows()) {
    const CTask* task = document->GetTask(rows->GetVisibleTask(row));
    if (task != nullptr && task->TaskType == kTaskMonitor) {
      ShowEditError(document->Context(), kMonitorLinkError, true);
      return false;
    }
  }
  SerialLinkChoice choice;
  if (!dialog || !dialog(choice)) return false;
  return barchart.LinkSelectedRows(choice.kind, choice.lag, choice.secondLag);
}

bool RenameTaskIdsOfBarchart(CViewBarchart& barchart, const RenameTaskIdsDialog& dialog) {
  CBrenmoDoc* document = barchart.GetDocument();
  const ITaskListRows* rows = barchart.GetTaskRows();
  if (document == nullptr || rows == nullptr || rows->GetVisibleCount() == 0 || !dialog) return false;
  // Holds row numbers of the view, not task indices; selected rows without a task are left out.
  std::vector<int> selected;
  for (const int row : barchart.Selection().GetSelectedRows())
    if (rows->GetVisibleTask(row) >= 0) selected.push_back(row);
  // The dialog works on this object, which refers to the document and rows and lives only for this
  // call.
  TaskRenumber renumber(*document, *rows, std::move(selected));
  if (!dialog(renumber)) return false;
  // Reached only when the dialog reports a renaming, so a cancel doesn't mark the plan modified
  // here.
  document->SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
  return true;
}

void RegisterBarchartDialogCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                    LinkTasksDialog linkDialog, RenameTaskIdsDialog renameDialog) {
  target.OnUpdate(kLinkTasksCommand, [activeBarchart](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewBarchart* barchart = activeBarchart();
    state.Enable(barchart != nullptr && barchart->CanLinkTasks());
  });
  // The dialog callback can be moved because this one handler uses it, while activeBarchart is
  // copied into all four.
  target.OnCommand(kLinkTasksCommand, [activeBarchart, linkDialog = std::move(linkDialog)](int) {
    if (CViewBarchart* barchart = activeBarchart()) LinkTasksOfBarchart(*barchart, linkDialog);
  });
  target.OnUpdate(kRenameTaskIdsCommand, [activeBarchart](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewBarchart* barchart = activeBarchart();
    state.Enable(barchart != nullptr && barchart->CanEditStructure());
  });
  target.OnCommand(kRenameTaskIdsCommand, [activeBarchart, renameDialog = std::move(renameDialog)](int) {
    if (CViewBarchart* barchart = activeBarchart()) RenameTaskIdsOfBarchart(*barchart, renameDialog);
  });
}

}  // namespace quel
