// Split Task on the Gantt chart: the task of the current row is split by
// the document, which records the step for Undo.
#include "views/barchart/view_barchart.h"

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/app/wait_cursor_scope.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "views/string_ids.h"

namespace quel {

// True for a single selected row that holds a normal task, so summaries, monitors and other
// special kinds cannot be split.
bool CViewBarchart::CanSplitTask() const {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr || document->IsRiskRunning()) return false;
  if (selection_.GetSelectedRows().size() != 1) return false;
  const int task = rows_.GetTaskAtRow(CurrentRow());
  // A row without a task gives a negative index, which is sorted out before the document is asked
  // for a record.
  const CTask* record = task >= 0 ? document->GetTask(task) : nullptr;
  return record != nullptr && record->TaskType == kTaskNormal;
}

// Leaves the splitting and its undo record to the document and returns the document's answer.
// False also stands for a command that did not get that far.
bool CViewBarchart::OnSplitTask() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return false;
  const WaitCursorScope waitCursor(document->Context());
  // Tested here as well as in CanSplitTask, so a call made with several rows selected gets an
  // explanation instead of a split of the current row alone.
  if (selection_.GetSelectedRows().size() > 1) {
    PromptRequest request;
    request.text = LoadResString(kStrSplitOneTaskOnly);
    request.buttons = PromptButtons::Ok;
    request.icon = PromptIcon::Information;
    document->Context().Prompt().Ask(request);
    return false;
  }
  const int row = CurrentRow();
  const int task = rows_.GetTaskAtRow(row);
  if (task < 0) return false;
  return document->SplitTask(this, task, row, true);
}

}  // namespace quel
