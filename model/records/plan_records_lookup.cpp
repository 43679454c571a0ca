// Finding tasks by ID and by reference text ("ID - Description").
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"

namespace quel {

namespace {

constexpr std::string_view kReferenceSeparator = " - ";

enum class ReferenceMatch { None, Prefix, Exact };

// How the text compares with the task's reference text "ID - Description",
// without building that text.
ReferenceMatch MatchReference(std::string_view text, const CTask& task) {
  const std::string_view parts[] = {task.ID, kReferenceSeparator, task.Description};
  std::size_t total = 0;
  for (const std::string_view part : parts) total += part.size();
  if (text.size() > total) return ReferenceMatch::None;
  std::string_view rest = text;
  for (const std::string_view part : parts) {
    const std::size_t n = rest.size() < part.size() ? rest.size() : part.size();
    if (rest.substr(0, n) != part.substr(0, n)) return ReferenceMatch::None;
    rest.remove_prefix(n);
  }
  return text.size() == total ? ReferenceMatch::Exact : ReferenceMatch::Prefix;
}

}  // namespace

CTask* PlanRecords::FindTaskById(std::string_view id) {
  const int index = GetTaskIndexById(id);
  return index < 0 ? nullptr : GetTask(index);
}

const CTask* PlanRecords::FindTaskById(std::string_view id) const {
  const int index = GetTaskIndexById(id);
  return index < 0 ? nullptr : GetTask(index);
}

int PlanRecords::GetTaskIndexById(std::string_view id) const {
  int index = -1;
  FindTaskIndexById(id, index);
  return index;
}

bool PlanRecords::FindTaskIndexById(std::string_view id, int& index) const {
  index = -1;
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int i = c * kTasksPerChunk;
    for (const CTask& task : tasks_.ChunkRecords(c)) {
      if (task.ID == id) {
        index = i;
        return true;
      }
      ++i;
    }
  }
  return false;
}

bool PlanRecords::GetTaskCopyById(std::string_view id, CTask& out) const {
  const CTask* task = FindTaskById(id);
  if (task == nullptr) return false;
  out = *task;
  return true;
}

void PlanRecords::IndexTaskId(const std::string& id, int index) {
  const auto [entry, added] = idIndex_.try_emplace(id, index);
  if (added) return;
  // The entry held the first task of the ID when it is shared the first time.
  firstOfSharedIds_.try_emplace(id, entry->second);
  entry->second = index;
}

void PlanRecords::RebuildTaskIdIndex() {
  idIndex_.clear();
  firstOfSharedIds_.clear();
  idIndex_.rehash(static_cast<std::size_t>(HashTableSizeFor(GetTaskCount())));
  // In index order; as with appends, a later task with the same ID takes
  // the entry over.
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int i = c * kTasksPerChunk;
    for (const CTask& task : std::as_const(tasks_).ChunkRecords(c)) IndexTaskId(task.ID, i++);
  }
  idIndexCurrent_ = true;
  ++idIndexRebuilds_;
}

bool PlanRecords::LookupTaskIndex(std::string_view id, int& index, bool bypass) {
  index = -1;
  if (!bypass && !idIndexCurrent_) RebuildTaskIdIndex();
  auto found = idIndex_.find(id);
  if (found == idIndex_.end()) return false;
  // Read in place (records shared with other stores stay so), stamped as
  // the writable accessor stamps it.
  if (IsTaskIndex(found->second)) MarkTaskWritten(found->second);
  const CTask* task = std::as_const(*this).TryGetTask(found->second);
  if (task == nullptr || task->ID != id) {
    // The entry is stale: a task's ID changed in place without the index
    // being told. Never hand out the wrong task.
    if (bypass) return false;
    RebuildTaskIdIndex();
    found = idIndex_.find(id);
    if (found == idIndex_.end()) return false;
  }
  index = found->second;
  return true;
}

bool PlanRecords::HasTaskId(std::string_view id) const {
  if (idIndexCurrent_) {
    const auto found = idIndex_.find(id);
    if (found != idIndex_.end()) {
      const CTask* task = tasks_.TryGet(found->second);
      if (task != nullptr && task->ID == id) return true;
    }
  }
  int index = -1;
  return FindTaskIndexById(id, index);
}

bool PlanRecords::LookupFirstTaskIndex(std::string_view id, int& index) {
  index = -1;
  if (!idIndexCurrent_) RebuildTaskIdIndex();
  const auto candidate = [&] {
    const auto shared = firstOfSharedIds_.find(id);
    if (shared != firstOfSharedIds_.end()) return shared->second;
    const auto found = idIndex_.find(id);
    return found == idIndex_.end() ? -1 : found->second;
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int found = candidate();
    if (found < 0) return false;
    const CTask* task = TryGetTask(found);
    if (task != nullptr && task->ID == id) {
      index = found;
      return true;
    }
    // A stale entry (an ID changed in place): never hand out the wrong task.
    if (attempt == 0) RebuildTaskIdIndex();
  }
  return false;
}

bool PlanRecords::FindTaskByReference(std::string_view text, int& index) const {
  index = -1;
  if (text.empty()) return false;
  int prefix = -1;
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int i = c * kTasksPerChunk;
    for (const CTask& task : tasks_.ChunkRecords(c)) {
      const ReferenceMatch match = MatchReference(text, task);
      if (match == ReferenceMatch::Exact) {
        index = i;
        return true;
      }
      if (match == ReferenceMatch::Prefix && prefix < 0) prefix = i;
      ++i;
    }
  }
  index = prefix;
  return prefix >= 0;
}

std::string PlanRecords::GetTaskReferenceText(std::string_view id) const {
  if (id.empty()) return LoadResString(kStrEntirePlan);
  int index = -1;
  if (!FindTaskIndexById(id, index)) return LoadResString(kStrTaskNotFound);
  const CTask& task = *GetTask(index);
  return Format("%s - %s", task.ID, task.Description);
}

}  // namespace quel
