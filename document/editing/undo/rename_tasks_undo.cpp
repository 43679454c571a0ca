/*
 * Renames tasks back and forth for undo and redo, together with the plan's settings for numbering
 * new tasks. The record stores task numbers with their old and new IDs and a numbering state for
 * each side. Apply() renames the tasks one by one, writes the matching numbering state and
 * refreshes the risk texts and cache once at the end.
 */
#include "document/editing/undo/rename_tasks_undo.h"

#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_size.h"
#include "document/fields/task_field_writer_host.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"

namespace quel {

// The values must stay in the order of the struct's members, as they are matched by position.
TaskRenumberingState TaskRenumberingState::Read(const CBrenmoDoc& document) {
  const PlanDefaultTask& task = document.Settings().defaultTask;
  return {task.ID, task.IdDigits, task.IdPrefix, task.IdNumber, task.IdIncrement};
}

void TaskRenumberingState::Write(CBrenmoDoc& document) const {
  PlanDefaultTask& task = document.Settings().defaultTask;
  task.ID = nextIdText;
  task.IdDigits = digits;
  task.IdPrefix = prefix;
  task.IdNumber = nextNumber;
  task.IdIncrement = increment;
  // The next ID is held both in the settings and in the default task of the records, so both are
  // written to keep them equal.
  document.GetRecords().GetDefaultTask().ID = nextIdText;
}

void RenameTaskInPlace(CBrenmoDoc& document, int task, const std::string& newId) {
  CTask* record = document.GetTask(task);
  if (record == nullptr) return;
  // Must precede the assignment, because the record still supplies the old ID here.
  document.NotifyTaskRenumbered(record->ID, newId);
  record->ID = newId;
  // An index built earlier would still hold the old ID, so it is dropped once the new one is in
  // place.
  document.GetRecords().InvalidateTaskIdIndex();
  if (ITaskFieldWriterHost* host = document.GetTaskFieldWriterHost()) host->RefreshTaskObject(task);
}

// Meant to run once after a whole batch of renames, as Apply() does, not after each task.
void RefreshRenamedTaskReferences(CBrenmoDoc& document) {
  document.GetRiskList().CacheEntryTexts();
  document.UpdateRiskCache();
}

CUndoRenameTasks::CUndoRenameTasks(CBrenmoDoc& document) : CUndoPlan(document, LoadResString(kStrRenameTasksUndo)) {}

// Only notes a change; it does not rename the task.
void CUndoRenameTasks::AddChange(int task, std::string oldId, std::string newId) {
  changes_.emplace_back(task, std::move(oldId), std::move(newId));
}

int CUndoRenameTasks::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + VectorHeapBytes(changes_);
  for (const CUndoRenameTaskObject& change : changes_)
    size += TextHeapBytes(change.m_strOldId) + TextHeapBytes(change.m_strNewId);
  for (const TaskRenumberingState* state : {&before_, &after_})
    size += TextHeapBytes(state->nextIdText) + TextHeapBytes(state->prefix);
  return size;
}

// Tasks are found by number, not by ID, so one order serves both directions. With changes 10 to 20
// and 20 to 30, a redo briefly has two tasks called 20, yet the second still gets its own 30.
bool CUndoRenameTasks::Apply(bool old) {
  CBrenmoDoc& document = GetDocument();
  for (const CUndoRenameTaskObject& change : changes_)
    RenameTaskInPlace(document, change.m_nTask, old ? change.m_strOldId : change.m_strNewId);
  (old ? before_ : after_).Write(document);
  RefreshRenamedTaskReferences(document);
  return true;
}

}  // namespace quel
