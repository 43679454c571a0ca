// Finding tasks by ID and by reference text ("ID - Description").
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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
  // While the ID index holds, a hit its record confirms is the answer; a
  // miss, or an entry an ID changed in place has made stale, walks.
  bool stale = false;
  if (idIndexCurrent_) {
    if (const int* found = FindFirstIndexedTask(id, stale)) {
      index = *found;
      return true;
    }
  }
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

const std::string* PlanRecords::TaskIdAt(int index) const {
  const CTask* task = tasks_.TryGet(index);
  return task != nullptr ? &task->ID : nullptr;
}

struct PlanRecords::TaskIdRecords {
  const PlanRecords& plan;
  const std::string* KeyOf(int index) const { return plan.TaskIdAt(index); }
  bool UnchangedSince(int index, std::uint64_t clock) const { return !plan.taskStamps_.WrittenSince(index, clock); }
  bool AnyWrittenSince(std::uint64_t clock) const { return plan.taskStamps_.AnyWrittenSince(clock); }
  std::uint64_t TakeClock() const { return plan.TakeChangeClock(); }
};

void PlanRecords::IndexTaskId(const std::string& id, int index, std::uint64_t checkedAt) {
  const TaskIdRecords records{*this};
  const int before = idIndex_.Put(id, index, records, checkedAt);
  // The entry held the first task of the ID when it is shared the first time.
  if (before >= 0) firstOfSharedIds_.TryEmplace(id, before, records, checkedAt);
}

void PlanRecords::OnTaskIdChanged(int index, const std::string& oldId) {
  const std::string* now = TaskIdAt(index);
  if (!idIndexCurrent_ || now == nullptr || *now == oldId) {
    if (now == nullptr || *now != oldId) InvalidateTaskIdIndex();
    return;
  }
  const TaskIdRecords records{*this};
  // A shared ID (either one) keeps a first task of its own: rebuilt later.
  bool stale = false;
  const bool shared = firstOfSharedIds_.Find(oldId, records, &stale) != nullptr ||
                      firstOfSharedIds_.Find(*now, records, &stale) != nullptr ||
                      idIndex_.Find(*now, records, &stale) != nullptr;
  if (shared || stale || !idIndex_.Erase(oldId, index)) {
    InvalidateTaskIdIndex();
    return;
  }
  idIndex_.TryEmplace(*now, index, records, TakeChangeClock());
}

void PlanRecords::RebuildTaskIdIndex() {
  idIndex_.Clear();
  firstOfSharedIds_.Clear();
  idIndex_.Reserve(static_cast<std::size_t>(GetTaskCount()));
  const std::uint64_t checkedAt = TakeChangeClock();
  // In index order; as with appends, a later task with the same ID takes
  // the entry over.
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int i = c * kTasksPerChunk;
    for (const CTask& task : std::as_const(tasks_).ChunkRecords(c)) IndexTaskId(task.ID, i++, checkedAt);
  }
  idIndexCurrent_ = true;
  ++idIndexRebuilds_;
}

bool PlanRecords::LookupTaskIndex(std::string_view id, int& index, bool bypass) {
  index = -1;
  if (!bypass && !idIndexCurrent_) RebuildTaskIdIndex();
  // No confirming: the task found is stamped as written just below.
  const TaskIdRecords records{*this};
  bool stale = false;
  const int* found = idIndex_.Find(id, records, &stale);
  if (found == nullptr) {
    // A task's ID changed in place without the index being told: the
    // index no longer says where the ID is. Never miss or hand out the
    // wrong task for it.
    if (!stale || bypass) return false;
    RebuildTaskIdIndex();
    found = idIndex_.Find(id, records);
    if (found == nullptr) return false;
  }
  // Read in place (records shared with other stores stay so), stamped as
  // the writable accessor stamps it.
  if (IsTaskIndex(*found)) MarkTaskWritten(*found);
  index = *found;
  return true;
}

bool PlanRecords::HasTaskId(std::string_view id) const {
  int index = -1;
  return FindTaskIndexById(id, index);
}

const int* PlanRecords::FindFirstIndexedTask(std::string_view id, bool& stale) const {
  const TaskIdRecords records{*this};
  const int* found = firstOfSharedIds_.Find(id, records, &stale);
  if (found == nullptr && !stale) found = idIndex_.Find(id, records, &stale);
  return found;
}

const int* PlanRecords::ConfirmFirstIndexedTask(std::string_view id, bool& stale) {
  const TaskIdRecords records{*this};
  const int* found = firstOfSharedIds_.FindAndConfirm(id, records, &stale);
  if (found == nullptr && !stale) found = idIndex_.FindAndConfirm(id, records, &stale);
  return found;
}

bool PlanRecords::LookupFirstTaskIndex(std::string_view id, int& index) {
  index = -1;
  if (!idIndexCurrent_) RebuildTaskIdIndex();
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool stale = false;
    if (const int* found = ConfirmFirstIndexedTask(id, stale)) {
      index = *found;
      return true;
    }
    if (!stale) return false;
    // A stale entry (an ID changed in place): look again in a fresh index.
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
