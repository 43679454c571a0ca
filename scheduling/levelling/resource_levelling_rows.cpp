// The built-in priority's list kept from one cycle to the next: between
// cycles only the tasks whose results the recalculation wrote can change
// their keys, and only some tasks are placed or taken back, so the list is
// mended instead of sorted again. The order is that of the sort: by key,
// ties in task order.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/levelling/levelling_packed_sort.h"
#include "scheduling/levelling/resource_levelling.h"

namespace quel {

namespace {

// Visits the named tasks once each, in task order (front to back through
// the tables rather than in the order they were named); marks is scratch,
// left cleared.
template <typename Visit>
void VisitInTaskOrder(const std::vector<std::int32_t>& named, std::vector<std::uint8_t>& marks, int taskCount,
                      Visit visit) {
  marks.resize(static_cast<std::size_t>(taskCount));
  for (const std::int32_t t : named) marks[static_cast<std::size_t>(t)] = 1;
  for (int t = 0; t < taskCount; ++t) {
    std::uint8_t& mark = marks[static_cast<std::size_t>(t)];
    if (mark == 0) continue;
    mark = 0;
    visit(t);
  }
}

}  // namespace

std::uint64_t ResourceLeveller::KeyOf(int task) const {
  if (!resultsInData_) return DefaultLevellingPriority::Key(*records_.GetTask(task));
  // The floats as the analysis worked them out: a listed task's record may
  // not hold them yet.
  const ScheduleTask& work = analysis_.Data().tasks[static_cast<std::size_t>(task)];
  return DefaultLevellingPriority::Key(work.TotalStartFloat,
                                       analysis_.Data().DeferredAt(static_cast<std::size_t>(task)).FreeStartFloat);
}

void ResourceLeveller::StartKeptPriorityList() {
  // DefaultLevellingPriority::Order, noting the keys.
  const std::size_t count = static_cast<std::size_t>(taskTotal_);
  keys_.resize(count);
  wasVisible_.assign(count, 0);
  freshPacked_.resize(listed_.size());
  for (std::size_t r = 0; r < listed_.size(); ++r) {
    const std::size_t t = static_cast<std::size_t>(listed_[r]);
    keys_[t] = KeyOf(listed_[r]);
    wasVisible_[t] = 1;
    freshPacked_[r] = PackedRow{keys_[t], static_cast<std::uint32_t>(r)};
  }
  SortPackedRows(freshPacked_);
  for (std::size_t r = 0; r < freshPacked_.size(); ++r) rows_[r] = listed_[freshPacked_[r].position];
  staleKeys_.clear();
  keysKept_ = true;
}

void ResourceLeveller::KeepRowsInPlace() {
  // The project end moved: most listed tasks have new keys, but the end
  // moves the total floats of the tasks whose dates stayed alike (on one
  // calendar), so in the old order their rows stay ordered by total float
  // and only the runs of equal total floats, ordered by free float, need
  // sorting again. The tasks whose dates moved and those listed afresh are
  // taken out, sorted on their own and merged in; when the rest moves too
  // far after all (other calendars, late dates of their own), it is sorted
  // outright.
  VisitInTaskOrder(staleKeys_, staleMarks_, taskTotal_, [this](int t) {
    if (wasVisible_[static_cast<std::size_t>(t)] == 1) keys_[static_cast<std::size_t>(t)] = KeyOf(t);
  });
  staleKeys_.clear();
  // Taken out (noted 2 until merged): the listed tasks whose dates moved,
  // and those listed again.
  freshPacked_.clear();
  const auto takeOut = [&](std::int32_t t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (visible_[i] == 0) {
      wasVisible_[i] = 0;
      return;
    }
    if (wasVisible_[i] == 2) return;
    if (wasVisible_[i] == 0) keys_[i] = KeyOf(t);
    wasVisible_[i] = 2;
    freshPacked_.push_back(PackedRow{keys_[i], static_cast<std::uint32_t>(t)});
  };
  for (const std::int32_t t : listDated_)
    if (wasVisible_[static_cast<std::size_t>(t)] == 1) takeOut(t);
  for (const std::int32_t t : listTouched_) takeOut(t);
  listDated_.clear();
  listTouched_.clear();
  // The kept rows, their tasks in `position`, in their old order.
  keptPacked_.clear();
  for (const std::int32_t t : rows_) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (visible_[i] == 0) {
      rowOf_[i] = -1;
      wasVisible_[i] = 0;
      continue;
    }
    if (wasVisible_[i] == 1) keptPacked_.push_back(PackedRow{keys_[i], static_cast<std::uint32_t>(t)});
  }
  const auto rowBefore = [](const PackedRow& a, const PackedRow& b) {
    return a.key != b.key ? a.key < b.key : a.position < b.position;
  };
  // Insertion, each row moving only within its run of equal total floats
  // while the order by total float holds; bounded, past which a whole sort
  // costs less.
  std::size_t steps = 0;
  const std::size_t stepBound = 8 * keptPacked_.size() + 1024;
  for (std::size_t r = 1; r < keptPacked_.size() && steps <= stepBound; ++r) {
    if (!rowBefore(keptPacked_[r], keptPacked_[r - 1])) continue;
    const PackedRow moving = keptPacked_[r];
    std::size_t to = r;
    for (; to > 0 && rowBefore(moving, keptPacked_[to - 1]); --to) keptPacked_[to] = keptPacked_[to - 1];
    keptPacked_[to] = moving;
    steps += r - to;
  }
  if (steps > stepBound) std::sort(keptPacked_.begin(), keptPacked_.end(), rowBefore);
  std::sort(freshPacked_.begin(), freshPacked_.end(), rowBefore);
  rows_.resize(keptPacked_.size() + freshPacked_.size());
  std::size_t row = 0;
  const auto put = [&](const PackedRow& packed) {
    rowOf_[packed.position] = static_cast<std::int32_t>(row);
    rows_[row++] = static_cast<std::int32_t>(packed.position);
  };
  auto fresh = freshPacked_.begin();
  for (const PackedRow& kept : keptPacked_) {
    while (fresh != freshPacked_.end() && rowBefore(*fresh, kept)) put(*fresh++);
    put(kept);
  }
  while (fresh != freshPacked_.end()) put(*fresh++);
  for (const PackedRow& packed : freshPacked_) wasVisible_[packed.position] = 1;
}

void ResourceLeveller::KeepPriorityList() {
  if (!anyParent_ && staleKeys_.size() * 16 > static_cast<std::size_t>(taskTotal_)) {
    KeepRowsInPlace();
    return;
  }
  const auto before = [this](std::int32_t a, std::int32_t b) {
    const std::uint64_t ka = keys_[static_cast<std::size_t>(a)];
    const std::uint64_t kb = keys_[static_cast<std::size_t>(b)];
    return ka != kb ? ka < kb : a < b;
  };
  // Tasks listed again, and listed ones whose keys moved, go in afresh.
  // After the last list a task was noted as listed exactly when it was
  // listed, so only the tasks whose keys or states changed since can differ
  // (every task with summaries, whose listing follows their children's).
  freshRows_.clear();
  listChanged_.clear();
  const auto stale = [&](std::int32_t t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (wasVisible_[i] == 0) return;
    const std::uint64_t key = KeyOf(t);
    if (key == keys_[i]) return;
    keys_[i] = key;
    // Out of the kept rows; back in below when it is still listed.
    wasVisible_[i] = 2;
    listChanged_.push_back(t);
  };
  if (staleKeys_.size() * 16 > static_cast<std::size_t>(taskTotal_)) {
    // Many (the keys moved with the project end): read in task order.
    VisitInTaskOrder(staleKeys_, staleMarks_, taskTotal_, stale);
  } else {
    for (const std::int32_t t : staleKeys_) stale(t);
  }
  staleKeys_.clear();
  const auto look = [&](std::int32_t t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (visible_[i] == 0) {
      // No longer listed (the merge below passes over unlisted rows).
      wasVisible_[i] = 0;
    } else if (wasVisible_[i] != 1) {
      if (wasVisible_[i] == 0) keys_[i] = KeyOf(t);
      freshRows_.push_back(t);
    }
  };
  listChanged_.insert(listChanged_.end(), listTouched_.begin(), listTouched_.end());
  // Many changes (every key moves with the project end): a walk over every
  // task costs less than putting them in task order.
  if (anyParent_ || listChanged_.size() * 16 > static_cast<std::size_t>(taskTotal_)) {
    for (int t = 0; t < taskTotal_; ++t) look(t);
  } else {
    std::sort(listChanged_.begin(), listChanged_.end());
    listChanged_.erase(std::unique(listChanged_.begin(), listChanged_.end()), listChanged_.end());
    for (const std::int32_t t : listChanged_) look(t);
  }
  listTouched_.clear();
  // Gathered in task order: the packed sort keeps that order among equal keys.
  freshPacked_.resize(freshRows_.size());
  for (std::size_t r = 0; r < freshRows_.size(); ++r)
    freshPacked_[r] = PackedRow{keys_[static_cast<std::size_t>(freshRows_[r])], static_cast<std::uint32_t>(r)};
  SortPackedRows(freshPacked_);
  mergedRows_.resize(freshRows_.size());
  for (std::size_t r = 0; r < freshPacked_.size(); ++r) mergedRows_[r] = freshRows_[freshPacked_[r].position];
  freshRows_.swap(mergedRows_);
  mergedRows_.clear();
  mergedRows_.reserve(rows_.size() + freshRows_.size());
  // Each row's number is noted as it goes in; a task going in afresh has its
  // old row passed over, before or after its new one.
  const auto put = [&](std::int32_t t) {
    rowOf_[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(mergedRows_.size());
    mergedRows_.push_back(t);
  };
  auto fresh = freshRows_.begin();
  for (const std::int32_t t : rows_) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (visible_[i] == 0) {
      rowOf_[i] = -1;
      continue;
    }
    if (wasVisible_[i] != 1) continue;
    while (fresh != freshRows_.end() && before(*fresh, t)) put(*fresh++);
    put(t);
  }
  while (fresh != freshRows_.end()) put(*fresh++);
  rows_.swap(mergedRows_);
  for (const std::int32_t t : freshRows_) wasVisible_[static_cast<std::size_t>(t)] = 1;
}

}  // namespace quel
