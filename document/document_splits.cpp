// The split table's view of the plan's tasks: each task's run of split pairs
// is kept on its record.
#include "document/brenmo_doc.h"
#include "document/document_parts.h"

namespace quel {

TaskSplitRun CBrenmoDoc::GetSplitRun(int task) const {
  const CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return {};
  return {record->FirstSplit, record->SplitCount};
}

void CBrenmoDoc::SetSplitRun(int task, TaskSplitRun run) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record == nullptr) return;
  record->FirstSplit = run.first;
  record->SplitCount = run.count;
}

}  // namespace quel
