// The Gantt view's outline commands: contracting and expanding the selected
// summaries, contracting the plan to its top level and expanding it by one
// level, each recorded for undo. They change the display only.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// Changes the task list but leaves the view's rows as they are; the callers rebuild those
// afterwards. The row numbers gathered at the start therefore stay usable through the whole loop.
// Each summary gets an undo step of its own.
void ShowSelectedSummaries(CViewBarchart& view, CTaskList& list, CBrenmoDoc& document, bool expand) {
  std::vector<int> rows = view.Selection().GetSelectedRows();
  // Contracting a summary would show it again when it lies under one
  // contracted before it: the lower rows go first.
  if (!expand) std::reverse(rows.begin(), rows.end());
  for (const int row : rows) {
    const int task = view.GetTaskAtRow(row);
    const CTask* record = document.GetTask(task);
    // Selected rows without a task, and tasks that are not summaries, are passed over without a
    // message.
    if (record == nullptr || record->TaskType != kTaskSummary) continue;
    if (expand) {
      list.ExpandTask(task, true);
      document.AddUndo(std::make_unique<CUndoExpandTask>(document, view, record->ID));
    } else {
      list.CollapseTask(task, true);
      document.AddUndo(std::make_unique<CUndoContractTask>(document, view, record->ID));
    }
  }
}

}  // namespace

// The rows are rebuilt after the task list has changed and before the other views are told, so
// this view already shows the contracted outline when they update.
void CViewBarchart::OnContractSummary() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  ShowSelectedSummaries(*this, *taskList_, *document, false);
  RebuildRows();
  document->UpdateViewBases(this, kHintGeneral);
}

void CViewBarchart::OnExpandSummary() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  ShowSelectedSummaries(*this, *taskList_, *document, true);
  RebuildRows();
  document->UpdateViewBases(this, kHintGeneral);
}

// Hides everything below the top level, recorded as one undo step, and afterwards looks for a
// sensible place for the cursor.
void CViewBarchart::OnContractToTopLevel() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  // Kept as an ID because row numbers change when the list is contracted.
  const std::optional<std::string> current = CurrentTaskId();
  // Made before the list changes, since it has to hold the outline as it was; SaveAfterState adds
  // the outline that results. Swapping these steps would leave Undo with nothing to go back to.
  auto record = std::make_unique<CUndoExpandContractAll>(*document, *this);
  taskList_->CollapseAll();
  record->SaveAfterState();
  record->SetDescription(LoadResString(kStrContractAllUndo));
  // A plan already contracted to its top level gives no undo step.
  if (record->HasChanged()) document->AddUndo(std::move(record));
  RebuildRows();
  // The current task may now be hidden under a contracted summary, or there was none. The view
  // then goes to the first row and scrolls to the top; otherwise the cursor stays with its task.
  if (!current.has_value() || FindRowOfTask(*current, false) < 0) {
    geometry_.m_firstVisibleRow = 0;
    MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, 0, false, CellMove::New);
  } else {
    MoveToTaskId(current, false);
  }
  document->UpdateViewBases(this, kHintGeneral);
}

void CViewBarchart::OnExpandOneLevel() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  // Remembered by ID, as expanding puts new rows in between. There is no fallback to the first row
  // here: expanding hides nothing, so a task that was shown keeps a row.
  const std::optional<std::string> current = CurrentTaskId();
  auto record = std::make_unique<CUndoExpandContractAll>(*document, *this);
  taskList_->ExpandOneLevel();
  record->SaveAfterState();
  // Once every level is open nothing changes, and no undo step is added.
  if (record->HasChanged()) document->AddUndo(std::move(record));
  RebuildRows();
  MoveToTaskId(current, false);
  document->UpdateViewBases(this, kHintGeneral);
}

}  // namespace quel
