/*
 * Keeps task snapshots in the order they were added and finds them by a linear search on position
 * or key. Adding, fetching and removing work on the same list of entries, and both fetching and
 * removing go through one lookup that throws when nothing matches.
 */
#include "companions/msp_addin/progress_wizard/cls_tasks.h"

#include <stdexcept>

#include "core/text.h"

namespace quel {

// The new collection is kept, so later calls return the same one.
std::shared_ptr<clsTasks> clsTask::GetClsTasks() {
  if (!children_) children_ = std::make_shared<clsTasks>();
  return children_;
}

std::shared_ptr<clsTask> clsTasks::Add(Variant remainingDuration, Variant actualDuration, Variant actualFinish,
                                       Variant actualStart, Variant finish, Variant start, std::int32_t id,
                                       std::shared_ptr<clsTasks> children, std::string_view key) {
  // An empty key means no key: any number of entries may have it, and no lookup by key finds them.
  if (!key.empty()) {
    for (const Entry& entry : entries_)
      if (!entry.key.empty() && EqualsNoCase(entry.key, key))
        throw std::runtime_error("This key is already associated with an element of this collection");
  }
  auto task = std::make_shared<clsTask>();
  task->RemainingDuration = std::move(remainingDuration);
  task->ActualDuration = std::move(actualDuration);
  task->ActualFinish = std::move(actualFinish);
  task->ActualStart = std::move(actualStart);
  task->Finish = std::move(finish);
  task->Start = std::move(start);
  task->ID = id;
  if (children) task->SetClsTasks(std::move(children));
  entries_.push_back({std::string(key), task});
  return task;
}

// Turns a 1-based position or a key into a vector index. With three entries, position 1 gives 0
// and position 3 gives 2, while 0 and 4 throw.
std::size_t clsTasks::PositionOf(const IndexKey& indexKey) const {
  if (const long* position = std::get_if<long>(&indexKey)) {
    if (*position < 1 || *position > Count()) throw std::out_of_range("Invalid procedure call or argument");
    return static_cast<std::size_t>(*position - 1);
  }
  const std::string& key = std::get<std::string>(indexKey);
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].key.empty() && EqualsNoCase(entries_[i].key, key)) return i;
  throw std::out_of_range("Invalid procedure call or argument");
}

std::shared_ptr<clsTask> clsTasks::Item(const IndexKey& indexKey) const { return entries_[PositionOf(indexKey)].task; }

// Later entries move down one position, so a caller removing by position while counting upwards
// would skip entries.
void clsTasks::Remove(const IndexKey& indexKey) {
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(PositionOf(indexKey)));
}

// The list is a copy, so the collection may change during a walk, but the tasks in it are shared.
std::vector<std::shared_ptr<clsTask>> clsTasks::NewEnum() const {
  std::vector<std::shared_ptr<clsTask>> tasks;
  for (const Entry& entry : entries_) tasks.push_back(entry.task);
  return tasks;
}

}  // namespace quel
