/*
 * Turns the text held in each task's Comment into its ID, and refreshes the references once after
 * the loop, only if an ID really changed.
 */
#include "exchange/xml/xml_pending_task_ids.h"

#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/undo/rename_tasks_undo.h"
#include "model/records/task_record.h"

namespace quel {

void ApplyPendingTaskIds(CBrenmoDoc& plan) {
  bool renamed = false;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask* task = plan.GetTask(t);
    if (task == nullptr || task->Comment.empty()) continue;
    std::string id = std::move(task->Comment);
    // A moved-from string may still hold text.
    task->Comment.clear();
    if (id != task->ID) {
      RenameTaskInPlace(plan, t, id);
      renamed = true;
    }
  }
  if (renamed) RefreshRenamedTaskReferences(plan);
}

}  // namespace quel
