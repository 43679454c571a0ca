// Single link records put into and taken out of their blocks with slack:
// the table keeps free slots, so a change moves only the owner's block, and
// closing the slack lays the table out once as if every change had moved
// the later records and block starts.
//
// The order closing gives the blocks is the one they would have: a block
// that started before the slack opened keeps its start as its place; one
// that moves to the table's end takes its place along; one begun meanwhile
// comes after all others, in the order they were begun (a dense table puts
// a new block at its end). A block that empties closes the slack first,
// since a dense table leaves an emptied block's start where it then was.
//
// Observers hear the indexes of the dense table: a record put in or taken
// out is told at the index it has there (the records before it in the
// order, and its place in its block), and moving blocks about or closing
// the slack tells nothing, since no dense index changes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/records/link_slack.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Free slots at least this many, and more than the records in use, close
// the slack.
constexpr int kLinkSlackCloseMinimum = 4096;

std::int64_t OwnedLinks(const CTask& task, int index, int owner, int delta) {
  return std::int64_t{task.PredecessorCount} + task.SuccessorCount - (index == owner ? delta : 0);
}

CLink FreeLinkSlot() {
  CLink free;
  free.Task = -1;
  return free;
}

}  // namespace

bool PlanRecords::OpenLinkSlack(int owner, int delta) {
  std::vector<std::pair<std::int32_t, std::int64_t>> blocks;
  bool countsValid = true;
  for (int c = 0; c < tasks_.ChunkCount() && countsValid; ++c) {
    int index = c * kTasksPerChunk;
    for (const CTask& task : tasks_.ChunkRecords(c)) {
      const std::int64_t size = OwnedLinks(task, index, owner, delta);
      countsValid = countsValid && task.PredecessorCount >= 0 && task.SuccessorCount >= 0 && size >= 0;
      if (size > 0) blocks.emplace_back(task.FirstLink, size);
      ++index;
    }
  }
  if (!countsValid) return false;
  if (!std::is_sorted(blocks.begin(), blocks.end())) std::sort(blocks.begin(), blocks.end());
  std::int64_t end = 0;
  for (const auto& [first, size] : blocks) {
    if (first != end) return false;
    end += size;
  }
  if (end != links_.Count()) return false;
  linkSlack_ = std::make_unique<LinkSlack>();
  LinkSlack& slack = *linkSlack_;
  slack.free.assign(static_cast<std::size_t>(links_.Count()), 0);
  slack.denseEnd = links_.Count();
  slack.nextKey = links_.Count();
  // Places for the blocks there now and for as many begun meanwhile.
  const std::size_t places = static_cast<std::size_t>(links_.Count()) + std::max<std::size_t>(4096, blocks.size());
  slack.counts.assign(places + 1, 0);
  for (const auto& [first, size] : blocks) slack.counts[static_cast<std::size_t>(first) + 1] = static_cast<int>(size);
  for (std::size_t i = 1; i <= places; ++i) {
    const std::size_t parent = i + (i & (~i + 1));
    if (parent <= places) slack.counts[parent] += slack.counts[i];
  }
  return true;
}

void PlanRecords::CompactLinks() {
  if (linkSlack_ == nullptr) return;
  // Link records and block starts move.
  MarkTablesChanged();
  CloseLinkSlackFor(-1, 0);
}

std::vector<int> PlanRecords::CloseLinkSlackFor(int owner, int delta) {
  const std::unique_ptr<LinkSlack> slack = std::move(linkSlack_);
  const int slots = links_.Count();
  std::vector<int> oldToNew(static_cast<std::size_t>(slots), -1);
  if (slack == nullptr) {
    for (int slot = 0; slot < slots; ++slot) oldToNew[static_cast<std::size_t>(slot)] = slot;
    return oldToNew;
  }

  struct Block {
    std::int64_t key;
    std::int32_t task;
  };
  std::vector<Block> blocks;
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int index = c * kTasksPerChunk;
    for (const CTask& task : tasks_.ChunkRecords(c)) {
      if (OwnedLinks(task, index, owner, delta) > 0) blocks.push_back({slack->KeyOf(task.FirstLink), index});
      ++index;
    }
  }
  std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.key < b.key; });

  std::vector<CLink> kept;
  kept.reserve(static_cast<std::size_t>(slots - slack->freeCount));
  linkBlockOrder_.clear();
  for (const Block& block : blocks) {
    CTask& task = tasks_[block.task];
    const auto size = static_cast<int>(OwnedLinks(task, block.task, owner, delta));
    const int newFirst = static_cast<int>(kept.size());
    for (int k = 0; k < size; ++k) {
      // Only the store lays blocks out while the slack is open; a slot
      // outside the table or taken twice is not copied.
      const int slot = task.FirstLink + k;
      if (slot < 0 || slot >= slots || oldToNew[static_cast<std::size_t>(slot)] >= 0) continue;
      oldToNew[static_cast<std::size_t>(slot)] = static_cast<int>(kept.size());
      kept.push_back(std::move(links_[slot]));
    }
    task.FirstLink = newFirst;
    linkBlockOrder_.push_back(block.task);
  }
  // The records go back into the table's own slots, which keep their
  // addresses.
  for (std::size_t i = 0; i < kept.size(); ++i) links_[static_cast<int>(i)] = std::move(kept[i]);
  links_.Truncate(static_cast<int>(kept.size()));
  // The blocks now follow one another in the order just made (owner's
  // counted as given).
  linkBlockOrderCurrent_ = true;
  linkBlockOrderFailed_ = false;

  return oldToNew;
}

bool PlanRecords::InsertLinkRecordWithSlack(int owner, int at, const CLink& link) {
  CTask* task = TryGetTask(owner);
  if (task == nullptr) return false;
  const std::int64_t oldSize = std::int64_t{task->PredecessorCount} + task->SuccessorCount - 1;
  if (oldSize < 0) return false;
  if (linkSlack_ == nullptr && !OpenLinkSlack(owner, 1)) return false;
  LinkSlack& slack = *linkSlack_;
  const int slots = links_.Count();
  const std::int32_t first = task->FirstLink;

  if (oldSize == 0) {
    // A new block, at the table's end and after every block in the order.
    if (first != slots || at != slots || links_.IsFull() || !slack.HasPlaceFor(slack.nextKey)) return false;
    links_.Append(link);
    slack.free.push_back(0);
    const std::int64_t key = slack.nextKey++;
    slack.movedKeys[first] = key;
    slack.Count(key, 1);
    NotifyInserted(PlanTable::Links, slack.RecordsBefore(key));
    return true;
  }
  const auto end = static_cast<std::int32_t>(first + oldSize);
  if (at < first || at > end) return false;
  const std::int64_t key = slack.KeyOf(first);
  const int denseAt = slack.RecordsBefore(key) + (at - first);

  if (end == slots || slack.free[static_cast<std::size_t>(end)] != 0) {
    // Room right after the block: the records from `at` move up one.
    const bool grows = end == slots;
    if (grows) {
      if (links_.IsFull()) return false;
      links_.Append(FreeLinkSlot());
      slack.free.push_back(0);
    } else {
      slack.free[static_cast<std::size_t>(end)] = 0;
      --slack.freeCount;
    }
    for (int slot = end; slot > at; --slot) links_[slot] = std::move(links_[slot - 1]);
    links_[at] = link;
    slack.Count(key, 1);
    NotifyInserted(PlanTable::Links, denseAt);
    return true;
  }

  // No room: the block moves to the table's end with as much again to grow
  // into, and leaves its slots free.
  const auto room = static_cast<int>(std::max<std::int64_t>(4, 2 * (oldSize + 1)));
  if (room > PlanRecords::LinkTable::kCapacity - slots) return false;
  if (first >= slack.denseEnd) slack.movedKeys.erase(first);
  for (int slot = first; slot < at; ++slot) links_.Append(links_[slot]);
  links_.Append(link);
  for (int slot = at; slot < end; ++slot) links_.Append(links_[slot]);
  while (links_.Count() < slots + room) links_.Append(FreeLinkSlot());
  slack.free.resize(static_cast<std::size_t>(slots + room), 1);
  for (int slot = slots; slot <= slots + oldSize; ++slot) slack.free[static_cast<std::size_t>(slot)] = 0;
  for (int slot = first; slot < end; ++slot) {
    links_[slot] = FreeLinkSlot();
    slack.free[static_cast<std::size_t>(slot)] = 1;
  }
  // The block's old slots and the new room beyond its records.
  slack.freeCount += static_cast<int>(oldSize) + (room - static_cast<int>(oldSize) - 1);
  slack.movedKeys[slots] = key;
  task->FirstLink = slots;
  slack.Count(key, 1);
  NotifyInserted(PlanTable::Links, denseAt);
  if (slack.freeCount >= kLinkSlackCloseMinimum && slack.freeCount > links_.Count() - slack.freeCount)
    CompactLinks();
  return true;
}

bool PlanRecords::RemoveLinkRecordWithSlack(int owner, int at) {
  CTask* task = TryGetTask(owner);
  if (linkSlack_ == nullptr || task == nullptr) return false;
  const std::int64_t size = std::int64_t{task->PredecessorCount} + task->SuccessorCount;
  const std::int32_t first = task->FirstLink;
  // An emptied block takes the start it has in a dense table.
  if (size <= 0 || at < first || at > first + size) return false;
  LinkSlack& slack = *linkSlack_;
  const std::int64_t key = slack.KeyOf(first);
  const int denseAt = slack.RecordsBefore(key) + (at - first);
  const auto end = static_cast<std::int32_t>(first + size);
  for (int slot = at; slot < end; ++slot) links_[slot] = std::move(links_[slot + 1]);
  links_[end] = FreeLinkSlot();
  slack.free[static_cast<std::size_t>(end)] = 1;
  ++slack.freeCount;
  slack.Count(key, -1);
  NotifyRemoved(PlanTable::Links, denseAt);
  return true;
}

}  // namespace quel
