#include "model/records/plan_records.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/parallel_runs.h"
#include "core/resource_strings.h"
#include "model/records/link_slack.h"
#include "model/records/record_removal_pass.h"
#include "model/string_ids.h"

namespace quel {

namespace {

constexpr const char* kInitialTaskIdPattern = "0010+10";

bool HasLinkBlock(const CTask& task) { return task.PredecessorCount + task.SuccessorCount > 0; }
bool HasAssignmentBlock(const CTask& task) { return task.AssignmentCount + task.SummaryAssignmentCount > 0; }

// A block [first, first + count) lies inside a table of `size` records.
bool IsBlockInTable(std::int32_t first, std::int64_t count, int size) {
  if (count <= 0) return count == 0;
  return first >= 0 && first + count <= size;
}

bool SameLinkBlock(const CTask& a, const CTask& b) {
  return a.FirstLink == b.FirstLink && a.PredecessorCount == b.PredecessorCount &&
         a.SuccessorCount == b.SuccessorCount;
}

// A block start held while the slack closed: where its record went (one
// at or beyond the old end stays beyond the new one).
std::int32_t FollowClosedSlack(std::int32_t first, const std::vector<int>& oldToNew, int newCount) {
  if (first < 0) return first;
  const auto slots = static_cast<std::int32_t>(oldToNew.size());
  if (first >= slots) return newCount + (first - slots);
  while (first < slots && oldToNew[static_cast<std::size_t>(first)] < 0) ++first;
  return first < slots ? oldToNew[static_cast<std::size_t>(first)] : newCount;
}

}  // namespace

PlanRecords::PlanRecords() : defaultTask_(this) {
  defaultTask_.ID = kInitialTaskIdPattern;
  defaultTask_.Description = LoadResString(kStrNewTaskDescription);
}

PlanRecords::~PlanRecords() = default;

// ---- Tasks ----

bool PlanRecords::GetTaskCopy(int index, CTask& out) const {
  const CTask* task = TryGetTask(index);
  if (task == nullptr) return false;
  out = *task;
  return true;
}

bool PlanRecords::SetTask(int index, const CTask& task) {
  CTask* slot = TryGetTask(index);
  if (slot == nullptr) return false;
  if (linkSlack_ != nullptr && !SameLinkBlock(*slot, task)) {
    // A block laid out by hand, against the slots as they were.
    MarkTablesChanged();
    const std::vector<int> oldToNew = CloseLinkSlackFor(-1, 0);
    *slot = task;
    slot->FirstLink = FollowClosedSlack(task.FirstLink, oldToNew, links_.Count());
  } else {
    *slot = task;
  }
  MarkNetworkChanged();
  // A record in this store belongs to this store, wherever it was copied from.
  slot->Document = this;
  idIndexCurrent_ = false;
  return true;
}

bool PlanRecords::AppendTask(const CTask& task, bool notify) { return AppendFilledTask(task, {}, notify); }

bool PlanRecords::AppendFilledTask(const CTask& from, const std::function<void(CTask&)>& fill, bool notify) {
  if (HasLinkBlock(from)) CompactLinks();
  if (!tasks_.Append(from)) return false;
  const int index = tasks_.Count() - 1;
  CTask& slot = tasks_[index];
  slot.Document = this;
  if (fill) {
    try {
      fill(slot);
    } catch (...) {
      tasks_.Truncate(index);
      throw;
    }
  }
  taskStamps_.Mark(index, changeClock_);
  if (HasLinkBlock(slot)) MarkNetworkChanged();
  if (idIndexCurrent_) IndexTaskId(slot.ID, index, TakeChangeClock());
  if (notify) NotifyTaskAppended(index);
  return true;
}

bool PlanRecords::ShareTasksOf(const PlanRecords& source, std::shared_ptr<const void> keep, bool notify) {
  if (tasks_.Count() != 0) return false;
  // A record copied out of a shared chunk belongs to this store, as an
  // appended one does.
  const auto adopt = [](CTask& task, void* store) { task.Document = static_cast<PlanRecords*>(store); };
  bool linkBlocks = false;
  source.Tasks().ForEach([&linkBlocks](const CTask& task) { linkBlocks = linkBlocks || HasLinkBlock(task); });
  if (linkBlocks) CompactLinks();
  if (!tasks_.ShareChunksOf(source.tasks_, std::move(keep), adopt, this)) return false;
  // Every record new to the readers, without a stamp of each; those that
  // stamp each record later find room for exactly this many.
  taskStamps_.MarkAll(changeClock_);
  taskStamps_.Reserve(tasks_.Count());
  if (linkBlocks) MarkNetworkChanged();
  idIndexCurrent_ = false;
  if (notify)
    for (int index = 0; index < tasks_.Count(); ++index) NotifyTaskAppended(index);
  return true;
}

bool PlanRecords::CopyTasksOf(const PlanRecords& source) {
  if (tasks_.Count() != 0) return false;
  const auto adopt = [](CTask& task, void* store) { task.Document = static_cast<PlanRecords*>(store); };
  bool linkBlocks = false;
  source.Tasks().ForEach([&linkBlocks](const CTask& task) { linkBlocks = linkBlocks || HasLinkBlock(task); });
  if (linkBlocks) CompactLinks();
  // A task's copy takes its texts and lists anew: eight chunks (about a
  // thousand tasks) a run.
  const auto runChunks = [](std::size_t chunks, const auto& copy) {
    ForEachRunInParallel(chunks, 8, [&copy](std::size_t first, std::size_t last) { copy(first, last); });
  };
  if (!tasks_.CopyChunksOf(source.tasks_, runChunks, adopt, this)) return false;
  taskStamps_.MarkAll(changeClock_);
  if (linkBlocks) MarkNetworkChanged();
  idIndexCurrent_ = false;
  return true;
}

bool PlanRecords::LendTasksTo(PlanRecords& holder, std::shared_ptr<const void> keep) {
  if (&holder == this || holder.tasks_.Count() != 0) return false;
  // A record this store copies out of a lent chunk is still its own.
  const auto adopt = [](CTask& task, void* store) { task.Document = static_cast<PlanRecords*>(store); };
  if (!tasks_.LendChunksTo(holder.tasks_, std::move(keep), adopt, this)) return false;
  // The holder's lookups by ID walk its records until they index them.
  holder.idIndexCurrent_ = false;
  return true;
}

bool PlanRecords::TakeBackTasksFrom(PlanRecords& holder) {
  if (!tasks_.TakeBackChunksFrom(holder.tasks_)) return false;
  holder.idIndexCurrent_ = false;
  return true;
}

bool PlanRecords::ShareLinksOf(const PlanRecords& source, std::shared_ptr<const void> keep) {
  CompactLinks();
  if (links_.Count() != 0 || !links_.ShareChunksOf(source.Links(), std::move(keep))) return false;
  // As appended ones: every record new to the readers.
  linkStamps_.MarkAll(changeClock_);
  MarkNetworkChanged();
  return true;
}

bool PlanRecords::InsertTaskRecord(int index, const CTask& task) {
  MarkTablesChanged();
  if (!IsTaskIndex(index) && index != GetTaskCount()) return false;
  CompactLinks();
  if (!tasks_.Insert(index, task)) return false;
  MarkNetworkChanged();
  tasks_[index].Document = this;
  links_.ForEach([index](CLink& link) { link.Task = RenumberAfterInsert(link.Task, index); });
  idIndexCurrent_ = false;
  NotifyInserted(PlanTable::Tasks, index);
  return true;
}

bool PlanRecords::RemoveTaskRecord(int index) {
  MarkTablesChanged();
  if (!IsTaskIndex(index)) return false;
  CompactLinks();
  if (!tasks_.Remove(index)) return false;
  MarkNetworkChanged();
  links_.ForEach([index](CLink& link) { link.Task = RenumberAfterRemove(link.Task, index); });
  idIndexCurrent_ = false;
  NotifyRemoved(PlanTable::Tasks, index);
  return true;
}

// ---- Links ----

bool PlanRecords::GetLinkCopy(int index, CLink& out) const {
  const CLink* link = TryGetLink(index);
  if (link == nullptr) return false;
  out = *link;
  return true;
}

void PlanRecords::ShiftLinkBlocks(int owner, int from, int delta) {
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int index = c * kTasksPerChunk;
    for (CTask& task : tasks_.ChunkRecords(c)) {
      if (index != owner && HasLinkBlock(task) && task.FirstLink >= from) task.FirstLink += delta;
      ++index;
    }
  }
}

int PlanRecords::FollowLinkSlackClosing(int owner, int at, int delta) {
  // A position inside owner's block keeps its place in the block; any other
  // follows the record that held it.
  const CTask* task = TryGetTask(owner);
  const std::int32_t first = task != nullptr ? task->FirstLink : 0;
  const std::int64_t oldSize =
      task != nullptr ? std::int64_t{task->PredecessorCount} + task->SuccessorCount - delta : 0;
  const bool inBlock = task != nullptr && at >= first && at <= first + std::max<std::int64_t>(oldSize, 0);
  const int slots = links_.Count();
  const std::vector<int> oldToNew = CloseLinkSlackFor(owner, delta);
  // A block begun at the table's end begins at its new end.
  if (inBlock && oldSize == 0 && first == slots) tasks_[owner].FirstLink = links_.Count();
  if (inBlock) return tasks_[owner].FirstLink + (at - first);
  return FollowClosedSlack(at, oldToNew, links_.Count());
}

bool PlanRecords::InsertLinkRecord(int owner, int at, const CLink& link) {
  MarkTablesChanged();
  EndLinkRemovals();
  if (!IsOwner(owner)) return false;
  if (InsertLinkRecordWithSlack(owner, at, link)) {
    ++networkRevision_;
    return true;
  }
  if (linkSlack_ != nullptr) at = FollowLinkSlackClosing(owner, at, 1);
  if (!links_.Insert(at, link)) return false;
  // A new entry, in a layout the block order follows itself.
  ++networkRevision_;
  ShiftLinkBlocksOf(owner, at, 1);
  NotifyInserted(PlanTable::Links, at);
  return true;
}

bool PlanRecords::RemoveLinkRecord(int owner, int at) {
  MarkTablesChanged();
  if (linkRemovals_ != nullptr) {
    if (RemoveLinkRecordInPass(owner, at)) return true;
    EndLinkRemovals();
  }
  if (!IsOwner(owner)) return false;
  if (RemoveLinkRecordWithSlack(owner, at)) return true;
  if (linkSlack_ != nullptr) at = FollowLinkSlackClosing(owner, at, -1);
  if (!links_.Remove(at)) return false;
  ShiftLinkBlocksOf(owner, at, -1);
  NotifyRemoved(PlanTable::Links, at);
  return true;
}

bool PlanRecords::IsLinkBlockInTable(const CTask& task) const {
  return task.PredecessorCount >= 0 && task.SuccessorCount >= 0 &&
         IsBlockInTable(task.FirstLink, std::int64_t{task.PredecessorCount} + task.SuccessorCount,
                        GetLinkSlotCount());
}

// ---- Resources ----

bool PlanRecords::GetResourceCopy(int index, CResource& out) const {
  const CResource* resource = TryGetResource(index);
  if (resource == nullptr) return false;
  out = *resource;
  return true;
}

bool PlanRecords::SetResource(int index, const CResource& resource) {
  CResource* slot = TryGetResource(index);
  if (slot == nullptr) return false;
  *slot = resource;
  return true;
}

bool PlanRecords::AppendResource(const CResource& resource) {
  if (!resources_.Append(resource)) return false;
  nextResourceNumber_ = std::max(nextResourceNumber_, resource.Number + 1);
  return true;
}

bool PlanRecords::InsertResourceRecord(int index, const CResource& resource) {
  if (!resources_.Insert(index, resource)) return false;
  nextResourceNumber_ = std::max(nextResourceNumber_, resource.Number + 1);
  assignments_.ForEach([index](CAssignment& a) { a.Resource = RenumberAfterInsert(a.Resource, index); });
  for (int r = 0; r < resources_.Count(); ++r) {
    // The inserted record's own entries already use the new numbering.
    if (r == index) continue;
    for (CSubResourceEntry& entry : resources_[r].SubResources)
      entry.Resource = RenumberAfterInsert(entry.Resource, index);
  }
  NotifyInserted(PlanTable::Resources, index);
  return true;
}

bool PlanRecords::RemoveResourceRecord(int index) {
  if (!resources_.Remove(index)) return false;
  assignments_.ForEach([index](CAssignment& a) { a.Resource = RenumberAfterRemove(a.Resource, index); });
  resources_.ForEach([index](CResource& resource) {
    for (CSubResourceEntry& entry : resource.SubResources)
      entry.Resource = RenumberAfterRemove(entry.Resource, index);
  });
  NotifyRemoved(PlanTable::Resources, index);
  return true;
}

// ---- Assignments ----

bool PlanRecords::GetAssignmentCopy(int index, CAssignment& out) const {
  const CAssignment* assignment = TryGetAssignment(index);
  if (assignment == nullptr) return false;
  out = *assignment;
  return true;
}

void PlanRecords::ShiftAssignmentBlocks(int owner, int from, int delta) {
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int index = c * kTasksPerChunk;
    for (CTask& task : tasks_.ChunkRecords(c)) {
      if (index != owner && HasAssignmentBlock(task) && task.FirstAssignment >= from) task.FirstAssignment += delta;
      ++index;
    }
  }
}

bool PlanRecords::InsertAssignmentRecord(int owner, int at, const CAssignment& assignment) {
  MarkTablesChanged();
  EndAssignmentRemovals();
  const bool atTableEnd = at == assignments_.Count();
  if (!IsOwner(owner) || !assignments_.Insert(at, assignment)) return false;
  if (!atTableEnd || assignmentAppends_ == 0) ShiftAssignmentBlocks(owner, at, 1);
  NotifyInserted(PlanTable::Assignments, at);
  return true;
}

bool PlanRecords::RemoveAssignmentRecord(int owner, int at) {
  MarkTablesChanged();
  if (assignmentRemovals_ != nullptr) {
    if (RemoveAssignmentRecordInPass(owner, at)) return true;
    EndAssignmentRemovals();
  }
  if (!IsOwner(owner) || !assignments_.Remove(at)) return false;
  ShiftAssignmentBlocks(owner, at + 1, -1);
  NotifyRemoved(PlanTable::Assignments, at);
  return true;
}

bool PlanRecords::BeginAssignmentAppends() {
  if (assignmentAppends_ == 0 && !BlocksAllowRemovalPass(tasks_, kAssignmentBlockMembers, assignments_.Count()))
    return false;
  ++assignmentAppends_;
  return true;
}

void PlanRecords::EndAssignmentAppends() {
  if (assignmentAppends_ > 0) --assignmentAppends_;
}

bool PlanRecords::IsAssignmentBlockInTable(const CTask& task) const {
  return task.AssignmentCount >= 0 && task.SummaryAssignmentCount >= 0 &&
         IsBlockInTable(task.FirstAssignment,
                        std::int64_t{task.AssignmentCount} + task.SummaryAssignmentCount, GetAssignmentCount());
}

// ---- Calendar references ----

bool PlanRecords::IsCalendarUsedByTasks(int calendar) const {
  bool used = false;
  tasks_.ForEach([&](const CTask& task) { used = used || task.Calendar == calendar; });
  return used;
}

bool PlanRecords::IsCalendarUsedByResources(int calendar) const {
  bool used = false;
  resources_.ForEach([&](const CResource& resource) { used = used || resource.Calendar == calendar; });
  return used;
}

void PlanRecords::RenumberCalendarReferences(int deleted, int (*renumberIndex)(int, int),
                                             int (*renumberLagCode)(int, int)) {
  MarkTablesChanged();
  tasks_.ForEach([&](CTask& task) { task.Calendar = renumberIndex(task.Calendar, deleted); });
  defaultTask_.Calendar = renumberIndex(defaultTask_.Calendar, deleted);
  resources_.ForEach([&](CResource& resource) {
    resource.Calendar = renumberIndex(resource.Calendar, deleted);
    resource.WorkCalendar = renumberIndex(resource.WorkCalendar, deleted);
  });
  links_.ForEach([&](CLink& link) { link.LagCalendar = renumberLagCode(link.LagCalendar, deleted); });
  defaultLink_.LagCalendar = renumberLagCode(defaultLink_.LagCalendar, deleted);
}

// ---- Renumbering notification ----

void PlanRecords::AddRecordObserver(IRecordRenumberingObserver* observer) {
  if (observer == nullptr || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
  observers_.push_back(observer);
  ++observerChanges_;
}

void PlanRecords::RemoveRecordObserver(IRecordRenumberingObserver* observer) {
  if (std::erase(observers_, observer) > 0) ++observerChanges_;
}

namespace {

// Calls every observer that is still registered when its turn comes (an
// observer may remove itself or others while it is told). `changes` counts
// the list's changes: while it stays, every observer of the copy is still
// in the list. The usual few are copied onto the stack, as a task appended
// tells them once per task.
template <typename F>
void ForEachObserver(const std::vector<IRecordRenumberingObserver*>& observers, const std::uint64_t& changes,
                     F&& tell) {
  constexpr std::size_t kOnStack = 8;
  std::array<IRecordRenumberingObserver*, kOnStack> held{};
  std::vector<IRecordRenumberingObserver*> many;
  const std::size_t count = observers.size();
  IRecordRenumberingObserver* const* snapshot = held.data();
  if (count <= kOnStack) {
    std::copy(observers.begin(), observers.end(), held.begin());
  } else {
    many = observers;
    snapshot = many.data();
  }
  const std::uint64_t before = changes;
  for (std::size_t i = 0; i < count; ++i) {
    IRecordRenumberingObserver* observer = snapshot[i];
    if (changes == before || std::find(observers.begin(), observers.end(), observer) != observers.end())
      tell(*observer);
  }
}

}  // namespace

void PlanRecords::NotifyInserted(PlanTable table, int index) {
  ForEachObserver(observers_, observerChanges_,
                  [&](IRecordRenumberingObserver& o) { o.OnRecordInserted(table, index); });
}

void PlanRecords::NotifyInserted(PlanTable table, std::span<const int> positions) {
  // One copy of the list serves every position while the observers leave
  // it as it is; a call that changes it makes the next position copy it
  // again, as a notice of its own would.
  // While no notice changes the list, every observer of the copy is still
  // in it and needs no search.
  std::vector<IRecordRenumberingObserver*> snapshot = observers_;
  std::uint64_t snapshotChanges = observerChanges_;
  for (const int position : positions) {
    if (observerChanges_ != snapshotChanges && snapshot != observers_) snapshot = observers_;
    snapshotChanges = observerChanges_;
    for (IRecordRenumberingObserver* observer : snapshot)
      if (observerChanges_ == snapshotChanges ||
          std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
        observer->OnRecordInserted(table, position);
  }
}

void PlanRecords::NotifyRemoved(PlanTable table, int index) {
  ForEachObserver(observers_, observerChanges_,
                  [&](IRecordRenumberingObserver& o) { o.OnRecordRemoved(table, index); });
}

void PlanRecords::NotifyTaskAppended(int index) {
  ForEachObserver(observers_, observerChanges_, [&](IRecordRenumberingObserver& o) { o.OnTaskAppended(index); });
}

}  // namespace quel
