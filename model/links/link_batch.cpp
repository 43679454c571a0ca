#include "model/links/link_batch.h"

#include <algorithm>
#include <span>
#include <utility>

#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/record_blocks.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_children.h"

namespace quel {

namespace {

constexpr int kKeyTaskBits = 20;
constexpr int kKeyKindBits = 8;
static_assert(PlanRecords::kMaxTasks < (1 << kKeyTaskBits));

bool HasEntries(const CTask& task) { return task.PredecessorCount + task.SuccessorCount > 0; }
bool IsKeyKind(std::int32_t kind) { return kind >= 0 && kind < (1 << kKeyKindBits); }

// Every non-empty block inside the table and no two sharing a record: the
// shape in which halves can be placed list by list.
bool IsTableWellFormed(const PlanRecords& records) {
  std::vector<RecordBlock> blocks;
  bool inTable = true;
  records.Tasks().ForEach([&](const CTask& task) {
    if (task.PredecessorCount < 0 || task.SuccessorCount < 0) inTable = false;
    if (!inTable || !HasEntries(task)) return;
    if (!records.IsLinkBlockInTable(task)) {
      inTable = false;
      return;
    }
    blocks.emplace_back(task.FirstLink, task.FirstLink + task.PredecessorCount + task.SuccessorCount);
  });
  return inTable && RecordBlocksAreDisjoint(blocks);
}

}  // namespace

int LinkBatch::PendingBlock::PendingCount() const {
  std::size_t count = 0;
  for (const std::vector<CLink>& list : lists) count += list.size();
  return static_cast<int>(count);
}

LinkBatch::LinkBatch(PlanRecords& records, PlanNetwork& network, LinkPlacement placement)
    : records_(records), network_(network),
      batched_(placement == LinkPlacement::OnePass && IsTableWellFormed(records)),
      tableCount_(records.GetLinkCount()), tasksAtStart_(records.GetTaskCount()) {}

LinkBatch::~LinkBatch() { Commit(); }

std::uint64_t LinkBatch::HalfKey(int task, int other, std::int32_t kind, bool successorSide) {
  return static_cast<std::uint64_t>(task) | static_cast<std::uint64_t>(other) << kKeyTaskBits |
         static_cast<std::uint64_t>(kind) << (2 * kKeyTaskBits) |
         static_cast<std::uint64_t>(successorSide ? 1 : 0) << (2 * kKeyTaskBits + kKeyKindBits);
}

LinkBatch::ListEnd LinkBatch::EndFor(std::int32_t kind, bool successorSide) {
  // Entries go to the front of their list, except a parent's: its entries
  // naming its children close its successor list (kind 4) and its
  // predecessor list (kind 7).
  if (successorSide) return kind == kLinkParentEntry ? ListEnd::SuccessorEnd : ListEnd::SuccessorFront;
  return kind == kLinkChildEntry ? ListEnd::PredecessorEnd : ListEnd::PredecessorFront;
}

LinkBatch::PendingBlock& LinkBatch::Touch(int task) {
  auto [it, added] = blocks_.try_emplace(task);
  if (!added) return it->second;
  const CTask& record = *records_.GetTask(task);
  it->second.hadEntries = HasEntries(record);
  // The halves the task holds already.
  const int successorsFrom = record.FirstLink + record.PredecessorCount;
  const int end = successorsFrom + record.SuccessorCount;
  for (int i = it->second.hadEntries ? record.FirstLink : end; i < end; ++i) {
    const CLink& entry = *records_.GetLink(i);
    if (!IsKeyKind(entry.Kind) || !records_.IsTaskIndex(entry.Task)) continue;
    known_.insert(HalfKey(task, entry.Task, entry.Kind, i >= successorsFrom));
  }
  return it->second;
}

bool LinkBatch::AddHalf(int task, int other, const LinkValues& values, bool successorSide) {
  if (task == other || !records_.IsTaskIndex(task) || !records_.IsTaskIndex(other) || !LinkValuesFitRecord(values))
    return false;
  PendingBlock& block = Touch(task);
  const std::int32_t mirrored = MirroredLinkKind(values.kind);
  if (known_.contains(HalfKey(task, other, values.kind, successorSide)) ||
      known_.contains(HalfKey(task, other, mirrored, !successorSide)))
    return false;
  if (!block.hadEntries && block.PendingCount() == 0) {
    // An empty block starts at the end of the table as it is now.
    block.createdAt = tableCount_ + pendingCount_;
    block.createdOrder = creations_++;
  }
  block.lists[static_cast<int>(EndFor(values.kind, successorSide))].push_back(
      MakeLinkRecord(records_.GetDefaultLink(), other, values));
  known_.insert(HalfKey(task, other, values.kind, successorSide));
  ++pendingCount_;
  return true;
}

void LinkBatch::RemoveLastHalf(int task, int other, std::int32_t kind, bool successorSide) {
  // Only the half just added is taken back: the duplicate check let it in,
  // so it is the one entry of its list that names the other task so.
  blocks_.at(task).lists[static_cast<int>(EndFor(kind, successorSide))].pop_back();
  known_.erase(HalfKey(task, other, kind, successorSide));
  --pendingCount_;
}

bool LinkBatch::KeepsBatching(int task, int other, std::int32_t kind) {
  if (!batched_) return false;
  const auto appendedWithBlock = [this](int index) {
    return index >= tasksAtStart_ && records_.IsTaskIndex(index) && HasEntries(*records_.GetTask(index));
  };
  // A task appended with a block of its own was not part of the check; a
  // kind outside the duplicate keys cannot be checked here.
  if (!appendedWithBlock(task) && !appendedWithBlock(other) && IsKeyKind(kind) && IsKeyKind(MirroredLinkKind(kind)))
    return true;
  Commit();
  batched_ = false;
  return false;
}

bool LinkBatch::AddParentChildLinks(int parent, int child) {
  if (!KeepsBatching(parent, child, kLinkParentEntry)) return network_.AddParentChildLinks(parent, child);
  LinkValues down;
  down.kind = kLinkParentEntry;
  LinkValues up;
  up.kind = kLinkChildEntry;
  if (!AddHalf(parent, child, down, true)) return false;
  if (!AddHalf(child, parent, down, false)) {
    RemoveLastHalf(parent, child, kLinkParentEntry, true);
    return false;
  }
  if (!AddHalf(child, parent, up, true)) return false;
  if (!AddHalf(parent, child, up, false)) {
    RemoveLastHalf(child, parent, kLinkChildEntry, true);
    return false;
  }
  return true;
}

bool LinkBatch::AddLinkHalf(int task, int other, const LinkValues& values, bool successorSide) {
  if (!KeepsBatching(task, other, values.kind)) return network_.AddLinkHalf(task, other, values, successorSide);
  return AddHalf(task, other, values, successorSide);
}

int LinkBatch::ParentOf(int task) const {
  if (batched_) {
    const auto it = blocks_.find(task);
    // The first parent entry of the predecessor list: the newest of those
    // waiting at its front, else one the table holds.
    if (it != blocks_.end()) {
      const std::vector<CLink>& front = it->second.lists[static_cast<int>(ListEnd::PredecessorFront)];
      for (auto entry = front.rbegin(); entry != front.rend(); ++entry)
        if (entry->Kind == kLinkParentEntry) return entry->Task;
    }
  }
  return GetParentTaskIndex(records_, task);
}

void LinkBatch::Commit() {
  if (!batched_ || blocks_.empty()) return;
  struct Placed {
    int task;
    PendingBlock* block;
  };
  std::vector<Placed> inTable;
  std::vector<Placed> appended;
  for (auto& [task, block] : blocks_) {
    if (block.hadEntries) inTable.push_back({task, &block});
    else if (block.PendingCount() > 0) appended.push_back({task, &block});
    else if (block.createdAt >= 0) records_.GetTask(task)->FirstLink = block.createdAt;
  }
  std::sort(inTable.begin(), inTable.end(), [this](const Placed& a, const Placed& b) {
    return records_.GetTask(a.task)->FirstLink < records_.GetTask(b.task)->FirstLink;
  });
  std::sort(appended.begin(), appended.end(),
            [](const Placed& a, const Placed& b) { return a.block->createdOrder < b.block->createdOrder; });

  std::vector<int> positions;
  std::vector<CLink> links;
  positions.reserve(static_cast<std::size_t>(pendingCount_));
  links.reserve(static_cast<std::size_t>(pendingCount_));
  struct Layout {
    int task;
    std::int32_t first;
    std::int32_t predecessors;
    std::int32_t successors;
  };
  std::vector<Layout> layouts;
  int inserted = 0;
  const auto place = [&](const Placed& placed, int at) {
    const CTask& task = *records_.GetTask(placed.task);
    const std::int32_t predecessors = placed.block->hadEntries ? task.PredecessorCount : 0;
    const std::int32_t successors = placed.block->hadEntries ? task.SuccessorCount : 0;
    std::vector<CLink>(&lists)[kListEnds] = placed.block->lists;
    const auto put = [&](const CLink& link) {
      positions.push_back(at++);
      links.push_back(link);
      ++inserted;
    };
    const std::int32_t first = at;
    const auto& predecessorFront = lists[static_cast<int>(ListEnd::PredecessorFront)];
    for (auto it = predecessorFront.rbegin(); it != predecessorFront.rend(); ++it) put(*it);
    at += predecessors;
    for (const CLink& link : lists[static_cast<int>(ListEnd::PredecessorEnd)]) put(link);
    const auto& successorFront = lists[static_cast<int>(ListEnd::SuccessorFront)];
    for (auto it = successorFront.rbegin(); it != successorFront.rend(); ++it) put(*it);
    at += successors;
    for (const CLink& link : lists[static_cast<int>(ListEnd::SuccessorEnd)]) put(link);
    const std::int32_t predecessorsAfter = predecessors +
        static_cast<std::int32_t>(predecessorFront.size() + lists[static_cast<int>(ListEnd::PredecessorEnd)].size());
    layouts.push_back({placed.task, first, predecessorsAfter, at - first - predecessorsAfter});
  };
  for (const Placed& placed : inTable) place(placed, records_.GetTask(placed.task)->FirstLink + inserted);
  for (const Placed& placed : appended) place(placed, tableCount_ + inserted);

  records_.InsertLinkRecords(positions, links);
  for (const Layout& layout : layouts) {
    CTask& task = *records_.GetTask(layout.task);
    task.FirstLink = layout.first;
    task.PredecessorCount = layout.predecessors;
    task.SuccessorCount = layout.successors;
  }
  blocks_.clear();
  known_.clear();
  tableCount_ = records_.GetLinkCount();
  pendingCount_ = 0;
  creations_ = 0;
}

}  // namespace quel
