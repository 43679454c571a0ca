/*
 * Copies the plan's task IDs with their indexes into a sorted vector and answers lookups by binary
 * search.
 */
#include "exchange/framework/import_task_index.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"

namespace quel {

void ImportTaskIndex::Build(const CBrenmoDoc& plan) {
  entries_.clear();
  const int count = plan.GetTaskCount();
  entries_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) entries_.emplace_back(plan.GetTask(i)->ID, i);
  std::sort(entries_.begin(), entries_.end());
}

bool ImportTaskIndex::Find(std::string_view id, int& index) const {
  // Stops at the first entry not below the ID; equal IDs are sorted by index, so that is the
  // lowest one.
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                      [](const auto& entry, std::string_view sought) { return entry.first < sought; });
  if (found == entries_.end() || found->first != id) return false;
  index = found->second;
  return true;
}

}  // namespace quel
