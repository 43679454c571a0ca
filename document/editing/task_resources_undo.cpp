/*
 * Swaps a task's assignments between two saved lists. Undo and Redo differ only in the list they
 * hand to Apply, which finds the task, restores the records and then triggers the follow-up
 * update.
 */
#include "document/editing/task_resources_undo.h"

#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/task_resources_edit.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"

namespace quel {

CUndoTaskResources::CUndoTaskResources(CBrenmoDoc& document, std::string_view taskId,
                                       std::vector<CAssignment> before, std::vector<CAssignment> after)
    : CUndoPlan(document, LoadResString(kStrResourcesDescription)),
      m_strTaskId(taskId),
      m_before(std::move(before)),
      m_after(std::move(after)) {}

int CUndoTaskResources::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strTaskId) +
         VectorHeapBytes(m_before) + VectorHeapBytes(m_after);
}

// The ID is looked up on each run because the task's index may have changed since the step was
// recorded. Failure is reported before anything is altered. The saved lists are only read, so the
// step can be replayed repeatedly.
bool CUndoTaskResources::Apply(const std::vector<CAssignment>& assignments) {
  CBrenmoDoc& document = GetDocument();
  int task = -1;
  if (!document.FindTaskIndexById(m_strTaskId, task)) return false;
  RestoreOwnAssignments(document, task, assignments);
  // What follows a change of the task's fields (the schedule, the views).
  document.SetTaskField(task, -1, nullptr, std::string(), false);
  return true;
}

bool CUndoTaskResources::Undo() { return Apply(m_before); }

bool CUndoTaskResources::Redo() { return Apply(m_after); }

}  // namespace quel
