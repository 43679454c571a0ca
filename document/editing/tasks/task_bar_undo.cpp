/*
 * Keeps the values of one task before and after its bar is stretched or moved, and writes either
 * set back. Each constructor reads the before values, so it has to run ahead of the edit;
 * SaveAfterValues reads the same values once the edit is done, and HasChanged and Redo depend on
 * that call. The task is held by its ID and looked up at each read and write, so a record still
 * finds its task when the index has changed.
 */
#include "document/editing/tasks/task_bar_undo.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

int FindTask(CBrenmoDoc& document, const std::string& id) {
  int index = -1;
  return document.LookupTaskIndex(id, index) ? index : -1;
}

// Gives two numbers per assignment, the amount and then the remaining quantity: 3 assignments make
// 6 values, with the second assignment at positions 2 and 3. One missing record empties the whole
// list, so a partial set is never kept.
std::vector<double> AssignmentQuantities(const PlanRecords& records, const CTask& task) {
  std::vector<double> quantities;
  for (int i = 0; i < task.AssignmentCount; ++i) {
    const CAssignment* assignment = records.TryGetAssignment(task.FirstAssignment + i);
    if (assignment == nullptr) return {};
    quantities.push_back(assignment->Amount);
    quantities.push_back(assignment->Remaining);
  }
  return quantities;
}

// Puts back what AssignmentQuantities read, when the task still has the
// same number of assignments.
void RestoreAssignmentQuantities(PlanRecords& records, const CTask& task, const std::vector<double>& quantities) {
  // Values and assignments are paired by position alone, so a task with 2 assignments needs
  // exactly 4 values; otherwise its quantities stay as they are.
  if (quantities.size() != 2 * static_cast<std::size_t>(task.AssignmentCount)) return;
  for (int i = 0; i < task.AssignmentCount; ++i) {
    CAssignment* assignment = records.TryGetAssignment(task.FirstAssignment + i);
    if (assignment == nullptr) return;
    assignment->Amount = quantities[2 * static_cast<std::size_t>(i)];
    assignment->Remaining = quantities[2 * static_cast<std::size_t>(i) + 1];
  }
}

}  // namespace

// ---- Stretch ----

CUndoStretch::CUndoStretch(CBrenmoDoc& document, std::string_view taskId)
    : CUndoPlan(document, LoadResString(kStrTaskDuration)), m_strId(taskId) {
  m_before = Read();
}

CUndoStretch::Values CUndoStretch::Read() const {
  CBrenmoDoc& document = GetDocument();
  const CTask* task = document.GetRecords().TryGetTask(FindTask(document, m_strId));
  // A task that is gone reads as zeros and empty texts, so two such reads compare as equal.
  if (task == nullptr) return {};
  return {task->RemainingDuration, task->ActualFinish, document.GetTaskFieldText(task_field::kAssignedUnits, *task),
          AssignmentQuantities(document.GetRecords(), *task)};
}

void CUndoStretch::SaveAfterValues() { m_after = Read(); }

// Until SaveAfterValues has run, m_after holds only default values and the answer says nothing
// about the edit.
bool CUndoStretch::HasChanged() const { return !(m_after == m_before); }

int CUndoStretch::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strId) + TextHeapBytes(m_after.resources) +
         TextHeapBytes(m_before.resources) + VectorHeapBytes(m_after.quantities) + VectorHeapBytes(m_before.quantities);
}

void CUndoStretch::Write(const Values& values) {
  CBrenmoDoc& document = GetDocument();
  const int index = FindTask(document, m_strId);
  CTask* task = document.GetRecords().TryGetTask(index);
  if (task == nullptr) return;
  task->RemainingDuration = values.remainingDuration;
  task->ActualFinish = values.actualFinish;
  document.UpdatePercentLags(index, false);
  document.SetTaskField(index, task_field::kAssignedUnits, task, values.resources, false);
  // This follows the assigned units text because writing that field may set quantities of its own;
  // the saved numbers must be written last. The assignment count is also checked as it stands
  // after that write.
  RestoreAssignmentQuantities(document.GetRecords(), *task, values.quantities);
  AfterPlanChange(document);
}

bool CUndoStretch::Undo() {
  Write(m_before);
  return true;
}

bool CUndoStretch::Redo() {
  Write(m_after);
  return true;
}

// ---- Move ----

CUndoTaskMove::CUndoTaskMove(CBrenmoDoc& document, std::string_view taskId)
    : CUndoPlan(document, LoadResString(kStrTaskMove)), m_strId(taskId) {
  m_before = Read();
}

CUndoTaskMove::Values CUndoTaskMove::Read() const {
  CBrenmoDoc& document = GetDocument();
  const CTask* task = document.GetRecords().TryGetTask(FindTask(document, m_strId));
  if (task == nullptr) return {};
  return {task->RemainingDuration, task->NudgeDate, task->ActualStart, task->ActualFinish};
}

void CUndoTaskMove::SaveAfterValues() { m_after = Read(); }

bool CUndoTaskMove::HasChanged() const { return !(m_after == m_before); }

// The saved values are plain integers already counted in sizeof, so only the texts add heap bytes.
int CUndoTaskMove::GetSize() const { return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strId); }

void CUndoTaskMove::Write(const Values& values) {
  CBrenmoDoc& document = GetDocument();
  const int index = FindTask(document, m_strId);
  CTask* task = document.GetRecords().TryGetTask(index);
  if (task == nullptr) return;
  task->RemainingDuration = values.remainingDuration;
  task->NudgeDate = values.nudgeDate;
  task->ActualStart = values.actualStart;
  task->ActualFinish = values.actualFinish;
  // The parents are rolled up only after the task's own dates are back, or they would be worked
  // out from the old ones.
  document.RollUpParentDates(index, false);
  AfterPlanChange(document);
}

bool CUndoTaskMove::Undo() {
  Write(m_before);
  return true;
}

bool CUndoTaskMove::Redo() {
  Write(m_after);
  return true;
}

}  // namespace quel
