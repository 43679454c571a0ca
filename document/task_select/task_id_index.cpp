/*
 * Maps each task's whole ID to its index in one pass; for repeated IDs the first task wins, and
 * Find answers as of the last Build.
 */
#include "document/task_select/task_id_index.h"

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"

namespace quel {

void TaskIdIndex::Build(const CBrenmoDoc* document) {
  tasks_.clear();
  if (document == nullptr) return;
  const int count = document->GetTaskCount();
  tasks_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int task = 0; task < count; ++task) tasks_.emplace(document->GetTask(task)->ID, task);
}

int TaskIdIndex::Find(std::string_view id) const {
  const auto found = tasks_.find(std::string(id));
  return found != tasks_.end() ? found->second : -1;
}

}  // namespace quel
