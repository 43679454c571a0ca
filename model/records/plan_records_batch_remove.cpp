// Many task records taken out of their table in one pass: removing them one
// at a time moves every later record for each one.
#include <cstddef>
#include <utility>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

bool IsFallingInside(std::span<const int> indexes, int count) {
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (indexes[i] < 0 || indexes[i] >= count) return false;
    if (i > 0 && indexes[i] >= indexes[i - 1]) return false;
  }
  return true;
}

}  // namespace

bool PlanRecords::RemoveTaskRecords(std::span<const int> indexes, const std::function<void(int)>& afterEach) {
  MarkTablesChanged();
  EndLinkRemovals();
  const int oldCount = tasks_.Count();
  if (!IsFallingInside(indexes, oldCount)) return false;
  if (indexes.empty()) return true;
  CompactLinks();
  MarkNetworkChanged();
  // removed[i]: old index i goes; removedBefore[i]: how many removed
  // records lie below old index i.
  std::vector<char> removed(static_cast<std::size_t>(oldCount), 0);
  for (const int index : indexes) removed[static_cast<std::size_t>(index)] = 1;
  std::vector<int> removedBefore(static_cast<std::size_t>(oldCount) + 1, 0);
  for (int i = 0; i < oldCount; ++i)
    removedBefore[static_cast<std::size_t>(i) + 1] =
        removedBefore[static_cast<std::size_t>(i)] + removed[static_cast<std::size_t>(i)];

  int written = indexes.back();
  for (int old = indexes.back(); old < oldCount; ++old) {
    if (removed[static_cast<std::size_t>(old)] != 0) continue;
    tasks_[written++] = std::move(tasks_[old]);
  }
  while (tasks_.Count() > written) tasks_.Remove(tasks_.Count() - 1);

  // As the removals one after the other renumber a held index: -1 for a
  // removed task, down by the removed below it otherwise, and one beyond
  // the table down by all of them.
  const int total = static_cast<int>(indexes.size());
  links_.ForEach([&](CLink& link) {
    const int held = link.Task;
    if (held < 0) return;
    if (held >= oldCount) {
      link.Task = held - total;
    } else if (removed[static_cast<std::size_t>(held)] != 0) {
      link.Task = -1;
    } else {
      link.Task = held - removedBefore[static_cast<std::size_t>(held)];
    }
  });
  idIndexCurrent_ = false;
  for (const int index : indexes) {
    NotifyRemoved(PlanTable::Tasks, index);
    if (afterEach) afterEach(index);
  }
  return true;
}

}  // namespace quel
