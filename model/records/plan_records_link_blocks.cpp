// The kept order of the tasks' link blocks: a record inserted into or taken
// out of one block moves the starts of the blocks after it, found in the
// order instead of by looking at every task.
//
// The order lists the tasks with non-empty blocks by rising start. It is
// trusted only as far as it is seen to hold: the blocks after the changed
// one must follow one another without a gap up to the table's end, each
// where the order says, or the order is dropped (after the moves made so
// far are taken back) and every task is looked at as before. It is made
// again from all tasks after such a scan, unless the blocks did not tile
// the table then and nothing has been laid out anew since (a damaged plan
// is then scanned each time, as it always was).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/records/plan_records.h"

namespace quel {

namespace {

std::int64_t LinkBlockSize(const CTask& task) { return std::int64_t{task.PredecessorCount} + task.SuccessorCount; }

}  // namespace

void PlanRecords::ForgetLinkBlockOrder() {
  linkBlockOrderCurrent_ = false;
  linkBlockOrderFailed_ = false;
}

void PlanRecords::RebuildLinkBlockOrder() {
  linkBlockOrder_.clear();
  linkBlockOrderCurrent_ = false;
  for (int c = 0; c < tasks_.ChunkCount(); ++c) {
    int index = c * kTasksPerChunk;
    for (const CTask& task : tasks_.ChunkRecords(c)) {
      if (task.PredecessorCount + task.SuccessorCount != 0) linkBlockOrder_.push_back(index);
      ++index;
    }
  }
  const auto start = [this](std::int32_t t) { return tasks_[t].FirstLink; };
  if (!std::is_sorted(linkBlockOrder_.begin(), linkBlockOrder_.end(),
                      [&](std::int32_t a, std::int32_t b) { return start(a) < start(b); }))
    std::stable_sort(linkBlockOrder_.begin(), linkBlockOrder_.end(),
                     [&](std::int32_t a, std::int32_t b) { return start(a) < start(b); });
  std::int64_t end = 0;
  for (const std::int32_t t : linkBlockOrder_) {
    const CTask& task = tasks_[t];
    if (task.PredecessorCount < 0 || task.SuccessorCount < 0 || task.FirstLink != end) {
      linkBlockOrderFailed_ = true;
      linkBlockOrder_.clear();
      return;
    }
    end += LinkBlockSize(task);
  }
  linkBlockOrderFailed_ = end != links_.Count();
  linkBlockOrderCurrent_ = !linkBlockOrderFailed_;
  if (linkBlockOrderFailed_) linkBlockOrder_.clear();
}

bool PlanRecords::ShiftLinkBlocksInOrder(int owner, int at, int delta) {
  CTask* task = TryGetTask(owner);
  if (!linkBlockOrderCurrent_ || task == nullptr) return false;
  const std::int64_t size = LinkBlockSize(*task);
  // The owner's block as it is now (its counts already changed) and as it
  // was: the change lies inside it.
  const std::int64_t oldSize = size - delta;
  const std::int32_t first = task->FirstLink;
  if (size < 0 || oldSize < 0 || at < first || at > first + std::max(size, oldSize) - 1) return false;

  const auto position = std::lower_bound(linkBlockOrder_.begin(), linkBlockOrder_.end(), first,
                                         [this](std::int32_t t, std::int32_t start) { return tasks_[t].FirstLink < start; });
  auto next = position;
  if (position != linkBlockOrder_.end() && *position == owner) {
    ++next;
  } else if (oldSize == 0 && delta > 0) {
    // The block was empty: the owner joins the order where its block
    // starts, before the block that starts there now.
    next = linkBlockOrder_.insert(position, owner) + 1;
  } else {
    return false;
  }
  // The block before must end where the owner's starts.
  const auto self = next - 1;
  if (self != linkBlockOrder_.begin()) {
    const CTask& before = tasks_[*(self - 1)];
    if (before.FirstLink + LinkBlockSize(before) != first) {
      if (oldSize == 0) linkBlockOrder_.erase(self);
      return false;
    }
  } else if (first != 0) {
    if (oldSize == 0) linkBlockOrder_.erase(self);
    return false;
  }

  std::int64_t expected = first + oldSize;
  auto moved = next;
  for (; moved != linkBlockOrder_.end(); ++moved) {
    CTask& later = tasks_[*moved];
    if (later.FirstLink != expected || later.PredecessorCount + later.SuccessorCount <= 0) break;
    expected += LinkBlockSize(later);
    later.FirstLink += delta;
  }
  if (moved != linkBlockOrder_.end() || expected != links_.Count() - delta) {
    // Not as the order says: the moves go back, and the caller looks at
    // every task.
    for (auto back = next; back != moved; ++back) tasks_[*back].FirstLink -= delta;
    linkBlockOrderCurrent_ = false;
    return false;
  }
  if (size == 0) linkBlockOrder_.erase(self);
  return true;
}

void PlanRecords::ShiftLinkBlocksOf(int owner, int at, int delta) {
  if (ShiftLinkBlocksInOrder(owner, at, delta)) return;
  ShiftLinkBlocks(owner, delta > 0 ? at : at + 1, delta);
  if (!linkBlockOrderFailed_) RebuildLinkBlockOrder();
}

}  // namespace quel
