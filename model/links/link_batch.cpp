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
bool IsLinkTableWellFormed(const PlanRecords& records) {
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

// A slot holds its key plus one, so that the empty slot is zero and a new
// table is made by clearing memory (keys stay far below the top bit).
std::size_t LinkBatch::HalfKeySet::SlotOf(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::uint64_t mixed = key * 0x9E3779B97F4A7C15ULL;
  mixed ^= mixed >> 29;
  std::size_t slot = static_cast<std::size_t>(mixed) & mask;
  while (slots_[slot] != kEmpty && slots_[slot] != key + 1) slot = (slot + 1) & mask;
  return slot;
}

bool LinkBatch::HalfKeySet::Contains(std::uint64_t key) const {
  return used_ > 0 && slots_[SlotOf(key)] == key + 1;
}

void LinkBatch::HalfKeySet::Rehash(std::size_t slots) {
  std::vector<std::uint64_t> old(slots, kEmpty);
  old.swap(slots_);
  used_ = 0;
  for (const std::uint64_t held : old)
    if (held != kEmpty) Insert(held - 1);
}

void LinkBatch::HalfKeySet::Grow() { Rehash(std::max<std::size_t>(64, 2 * slots_.size())); }

void LinkBatch::HalfKeySet::Reserve(std::size_t more) {
  // At most half the slots used, as Insert keeps it.
  std::size_t slots = std::max<std::size_t>(64, slots_.size());
  while (slots < 2 * (used_ + more)) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

void LinkBatch::HalfKeySet::Insert(std::uint64_t key) { InsertNew(key); }

bool LinkBatch::HalfKeySet::InsertNew(std::uint64_t key) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::size_t slot = SlotOf(key);
  if (slots_[slot] == key + 1) return false;
  slots_[slot] = key + 1;
  ++used_;
  return true;
}

void LinkBatch::HalfKeySet::Erase(std::uint64_t key) {
  if (used_ == 0) return;
  const std::size_t freed = SlotOf(key);
  if (slots_[freed] != key + 1) return;
  slots_[freed] = kEmpty;
  --used_;
  // The rest of the run is placed again, so no key sits behind the gap
  // where a search would stop.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t next = (freed + 1) & mask; slots_[next] != kEmpty; next = (next + 1) & mask) {
    const std::uint64_t moved = slots_[next];
    slots_[next] = kEmpty;
    slots_[SlotOf(moved - 1)] = moved;
  }
}

void LinkBatch::HalfKeySet::Clear() {
  // Most batches end with their commit: the slots are given back rather
  // than emptied one by one (a batch going on grows them again).
  std::vector<std::uint64_t>().swap(slots_);
  used_ = 0;
}

LinkBatch::LinkBatch(PlanRecords& records, PlanNetwork& network, LinkPlacement placement)
    : records_(records), network_(network),
      batched_(placement == LinkPlacement::OnePass && IsLinkTableWellFormed(records)),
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

int LinkBatch::TouchFirst(int task) {
  if (static_cast<std::size_t>(task) >= blockOf_.size())
    blockOf_.resize(static_cast<std::size_t>(std::max(task + 1, records_.GetTaskCount())), -1);
  int& position = blockOf_[static_cast<std::size_t>(task)];
  if (position >= 0) return position;
  position = static_cast<int>(blocks_.size());
  PendingBlock block;
  block.task = task;
  const CTask& record = *records_.GetTask(task);
  block.hadEntries = HasEntries(record);
  // The halves the task holds already.
  const int successorsFrom = record.FirstLink + record.PredecessorCount;
  const int end = successorsFrom + record.SuccessorCount;
  for (int i = block.hadEntries ? record.FirstLink : end; i < end; ++i) {
    const CLink& entry = *records_.GetLink(i);
    if (!IsKeyKind(entry.Kind) || !records_.IsTaskIndex(entry.Task)) continue;
    known_.Insert(HalfKey(task, entry.Task, entry.Kind, i >= successorsFrom));
  }
  blocks_.push_back(block);
  return position;
}

bool LinkBatch::AddHalf(int task, int other, const LinkValues& values, bool successorSide) {
  if (task == other || !records_.IsTaskIndex(task) || !records_.IsTaskIndex(other) || !LinkValuesFitRecord(values))
    return false;
  const int position = Touch(task);
  const std::int32_t mirrored = MirroredLinkKind(values.kind);
  // Refused when the task holds the half or its mirror; nothing after this
  // refuses it, so the half's key goes in with the search for it.
  if (known_.Contains(HalfKey(task, other, mirrored, !successorSide)) ||
      !known_.InsertNew(HalfKey(task, other, values.kind, successorSide)))
    return false;
  PendingBlock& block = blocks_[static_cast<std::size_t>(position)];
  if (!block.hadEntries && block.pending == 0) {
    // An empty block starts at the end of the table as it is now.
    block.createdAt = tableCount_ + static_cast<std::int32_t>(halves_.size());
    block.createdOrder = creations_++;
  }
  const ListEnd end = EndFor(values.kind, successorSide);
  int& newest = block.newest[static_cast<int>(end)];
  halves_.push_back({MakeLinkRecord(records_.GetDefaultLink(), other, values), position, newest, end});
  newest = static_cast<int>(halves_.size()) - 1;
  ++block.pending;
  return true;
}

void LinkBatch::RemoveLastHalf(int task, int other, std::int32_t kind, bool successorSide) {
  // Only the half just added is taken back: the duplicate check let it in,
  // and the mirror that would have followed it was refused.
  const PendingHalf& last = halves_.back();
  PendingBlock& block = blocks_[static_cast<std::size_t>(last.block)];
  block.newest[static_cast<int>(last.end)] = last.previous;
  --block.pending;
  halves_.pop_back();
  known_.Erase(HalfKey(task, other, kind, successorSide));
}

bool LinkBatch::KeepsBatching(int task, int other, std::int32_t kind) {
  if (!batched_) return false;
  // Nothing waits: others may have changed the table since the last commit,
  // and blocks made from here start after its records as they are now.
  if (blocks_.empty()) tableCount_ = records_.GetLinkCount();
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
  if (batched_ && task >= 0 && static_cast<std::size_t>(task) < blockOf_.size() &&
      blockOf_[static_cast<std::size_t>(task)] >= 0) {
    // The first parent entry of the predecessor list: the newest of those
    // waiting at its front, else one the table holds.
    const PendingBlock& block = blocks_[static_cast<std::size_t>(blockOf_[static_cast<std::size_t>(task)])];
    for (int h = block.newest[static_cast<int>(ListEnd::PredecessorFront)]; h >= 0;
         h = halves_[static_cast<std::size_t>(h)].previous) {
      const CLink& entry = halves_[static_cast<std::size_t>(h)].link;
      if (entry.Kind == kLinkParentEntry) return entry.Task;
    }
  }
  if (!batched_ || !records_.IsTaskIndex(task)) return GetParentTaskIndex(records_, task);
  // The summary tree is walked up from each child attached: the table's
  // entries of a task are read once per batch.
  const auto slot = static_cast<std::size_t>(task);
  if (slot >= tableParents_.size())
    tableParents_.resize(std::max(slot + 1, static_cast<std::size_t>(records_.GetTaskCount())), kUnread);
  int& parent = tableParents_[slot];
  if (parent == kUnread && !records_.GetTask(task)->GetParentIndex(parent)) parent = -1;
  return records_.IsTaskIndex(parent) ? parent : -1;
}

void LinkBatch::Reserve(std::size_t halves, std::size_t tasks) {
  if (!batched_) return;
  halves_.reserve(halves_.size() + halves);
  blocks_.reserve(blocks_.size() + tasks);
  blockOf_.reserve(std::max(blockOf_.size(), static_cast<std::size_t>(records_.GetTaskCount()) + tasks));
  // Each half is one key, and so is each half the touched tasks held
  // before: at most the table's records.
  known_.Reserve(halves + static_cast<std::size_t>(std::max(records_.GetLinkCount(), 0)));
}

void LinkBatch::Commit() {
  // What the table held is read again after a commit: others may change
  // it then.
  tableParents_.clear();
  if (!batched_ || blocks_.empty()) return;
  // The blocks the table holds in the order of their starts (no two share
  // one), each with its start; the new ones in the order they were made.
  struct HeldBlock {
    std::int32_t firstLink;
    const PendingBlock* block;
  };
  std::vector<HeldBlock> inTable;
  std::vector<const PendingBlock*> appended;
  inTable.reserve(blocks_.size());
  for (const PendingBlock& block : blocks_) {
    if (block.hadEntries) inTable.push_back({records_.GetTask(block.task)->FirstLink, &block});
    else if (block.pending > 0) appended.push_back(&block);
    else if (block.createdAt >= 0) records_.GetTask(block.task)->FirstLink = block.createdAt;
  }
  std::sort(inTable.begin(), inTable.end(),
            [](const HeldBlock& a, const HeldBlock& b) { return a.firstLink < b.firstLink; });
  std::sort(appended.begin(), appended.end(),
            [](const PendingBlock* a, const PendingBlock* b) { return a->createdOrder < b->createdOrder; });

  std::vector<int> positions;
  std::vector<CLink> links;
  positions.reserve(halves_.size());
  links.reserve(halves_.size());
  struct Layout {
    int task;
    std::int32_t first;
    std::int32_t predecessors;
    std::int32_t successors;
  };
  std::vector<Layout> layouts;
  layouts.reserve(inTable.size() + appended.size());
  std::vector<int> oldestFirst;
  int inserted = 0;
  const auto place = [&](const PendingBlock& block, int at) {
    const CTask& task = *records_.GetTask(block.task);
    const std::int32_t predecessors = block.hadEntries ? task.PredecessorCount : 0;
    const std::int32_t successors = block.hadEntries ? task.SuccessorCount : 0;
    std::int32_t put = 0;
    const auto putHalf = [&](int h) {
      positions.push_back(at++);
      links.push_back(halves_[static_cast<std::size_t>(h)].link);
      ++put;
    };
    // A front list goes in newest first, an end list oldest first.
    const auto putFront = [&](ListEnd end) {
      for (int h = block.newest[static_cast<int>(end)]; h >= 0; h = halves_[static_cast<std::size_t>(h)].previous)
        putHalf(h);
    };
    const auto putEnd = [&](ListEnd end) {
      oldestFirst.clear();
      for (int h = block.newest[static_cast<int>(end)]; h >= 0; h = halves_[static_cast<std::size_t>(h)].previous)
        oldestFirst.push_back(h);
      for (auto h = oldestFirst.rbegin(); h != oldestFirst.rend(); ++h) putHalf(*h);
    };
    const std::int32_t first = at;
    putFront(ListEnd::PredecessorFront);
    at += predecessors;
    putEnd(ListEnd::PredecessorEnd);
    const std::int32_t predecessorsAfter = predecessors + put;
    putFront(ListEnd::SuccessorFront);
    at += successors;
    putEnd(ListEnd::SuccessorEnd);
    layouts.push_back({block.task, first, predecessorsAfter, at - first - predecessorsAfter});
    inserted += put;
  };
  for (const HeldBlock& held : inTable) place(*held.block, held.firstLink + inserted);
  for (const PendingBlock* block : appended) place(*block, tableCount_ + inserted);

  records_.InsertLinkRecords(positions, links);
  for (const Layout& layout : layouts) {
    CTask& task = *records_.GetTask(layout.task);
    task.FirstLink = layout.first;
    task.PredecessorCount = layout.predecessors;
    task.SuccessorCount = layout.successors;
  }
  for (const PendingBlock& block : blocks_) blockOf_[static_cast<std::size_t>(block.task)] = -1;
  blocks_.clear();
  halves_.clear();
  known_.Clear();
  tableCount_ = records_.GetLinkCount();
  creations_ = 0;
}

}  // namespace quel
