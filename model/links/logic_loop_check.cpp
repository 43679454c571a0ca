#include "model/links/logic_loop_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/fields/task_schedule_fields.h"

namespace quel {

namespace {

// The task's predecessor entries [first, first + count); none when its
// block does not lie inside the link table (a damaged plan).
struct EntrySpan {
  int first = 0;
  int count = 0;
};

EntrySpan PredecessorEntries(const PlanRecords& records, const CTask& task) {
  if (task.PredecessorCount <= 0 || task.FirstLink < 0 ||
      std::int64_t{task.FirstLink} + task.PredecessorCount > records.GetLinkSlotCount())
    return {};
  return {task.FirstLink, task.PredecessorCount};
}

std::size_t NodeSlot(int index) { return static_cast<std::size_t>(index); }

// An internal result: the walk touched more tasks than it was allowed.
constexpr int kWalkGaveUp = -1;

// The share of the plan's tasks up to which the check of a new link walks
// on its own; past it the whole network is checked. A walk that jumps from
// task to task costs several times as much per task as the check of the
// whole network, which takes the tasks in table order.
constexpr int kLocalWalkShare = 32;
// Small plans are always walked from the new link.
constexpr int kLocalWalkMinimum = 1024;

// The ends of a hammock a link arrives at or leaves from.
constexpr std::uint8_t kStartEnd = 1;
constexpr std::uint8_t kFinishEnd = 2;

// The end of the succeeding task a logic link arrives at (0 for hierarchy
// entries): start-to-start and finish-to-start arrive at the start.
std::uint8_t ArrivingEnd(std::int32_t kind) {
  switch (kind) {
    case kLinkStartToStart:
    case kLinkFinishToStart:
      return kStartEnd;
    case kLinkStartToFinish:
    case kLinkFinishToFinish:
      return kFinishEnd;
    default:
      return 0;
  }
}

// The end of the preceding task a logic link leaves from.
std::uint8_t LeavingEnd(std::int32_t kind) {
  return kind == kLinkStartToStart || kind == kLinkStartToFinish ? kStartEnd : kFinishEnd;
}

}  // namespace

void LogicLoopCheck::EndMarks::Begin(std::size_t size) {
  if (stamp.size() < size) {
    ends.resize(size);
    stamp.resize(size, 0);
  }
  if (++search == 0) {
    // The stamp wrapped: forget every old mark once.
    std::fill(stamp.begin(), stamp.end(), 0u);
    search = 1;
  }
}

bool LogicLoopCheck::EndMarks::Mark(int task, std::uint8_t end) {
  if (stamp[NodeSlot(task)] != search) {
    stamp[NodeSlot(task)] = search;
    ends[NodeSlot(task)] = 0;
  }
  if ((ends[NodeSlot(task)] & end) != 0) return false;
  ends[NodeSlot(task)] |= end;
  return true;
}

bool LogicLoopCheck::EndMarks::IsMarked(int task, std::uint8_t end) const {
  return stamp[NodeSlot(task)] == search && (ends[NodeSlot(task)] & end) != 0;
}

void LogicLoopCheck::Begin(int n) {
  if (state_.size() < NodeSlot(n)) state_.resize(NodeSlot(n));
  if (++check_ == 0) {
    // The stamp wrapped: forget every old mark once.
    for (TaskState& task : state_) task.stamp = 0;
    check_ = 1;
  }
  stack_.clear();
  touched_ = 0;
  moves_ = 0;
}

void LogicLoopCheck::Touch(int t) {
  TaskState& task = state_[NodeSlot(t)];
  if (task.stamp == check_) return;
  task = {check_, 0, -1};
  ++touched_;
}

LogicLoopFinding LogicLoopCheck::Walk(const PlanRecords& records, int firstStart, int endStart, bool repair,
                                      int touchLimit) {
  // Whether the walk may go on from an entry of kind `kind` into task p.
  auto enterable = [&](int p, std::int32_t kind) {
    const CTask* task = records.TryGetTask(p);
    if (task == nullptr || task->TaskType == kTaskHammock) return false;
    const EntrySpan entries = PredecessorEntries(records, *task);
    Touch(p);
    const int cursor = state_[NodeSlot(p)].cursor;
    if (cursor >= entries.count) return false;
    // From a child back into its parent while the parent walks its children.
    return !(kind == kLinkParentEntry && records.GetLink(entries.first + cursor)->Kind == kLinkChildEntry);
  };
  // The entry a task on the stack walks on to.
  auto entryAt = [&](int t) -> const CLink& {
    return *records.GetLink(PredecessorEntries(records, *records.GetTask(t)).first + state_[NodeSlot(t)].cursor);
  };

  for (int start = firstStart; start < endStart; ++start) {
    Touch(start);
    int current = start;
    stack_.clear();
    for (;;) {
      const CTask& task = *records.GetTask(current);
      const EntrySpan entries = PredecessorEntries(records, task);
      std::int32_t& cursor = state_[NodeSlot(current)].cursor;
      if (cursor >= entries.count || task.TaskType == kTaskHammock) {
        if (stack_.empty()) break;
        const Step left = stack_.back();
        stack_.pop_back();
        current = left.task;
        state_[NodeSlot(current)].top = left.below;
        ++moves_;
        continue;
      }
      const CLink& entry = *records.GetLink(entries.first + cursor);
      const int predecessor = entry.Task;
      if (!enterable(predecessor, entry.Kind)) {
        ++cursor;
        ++moves_;
        continue;
      }
      if (touched_ > touchLimit) return {kWalkGaveUp};
      // Back at a task on the stack with no cursor moved since it was left:
      // the walk would go round the same entries for ever.
      const std::int32_t top = state_[NodeSlot(predecessor)].top;
      if (top >= 0 && stack_[NodeSlot(top)].moves == moves_) {
        if (!repair) return {kLogicLoopFound};
        // A logic entry of the loop can be removed; hierarchy entries cannot.
        if (!IsHierarchyLinkKind(entry.Kind)) return {kLogicLoopRemoved, predecessor, current, entry.Lag, entry.Kind};
        for (std::size_t s = NodeSlot(top); s < stack_.size(); ++s) {
          const CLink& onLoop = entryAt(stack_[s].task);
          if (!IsHierarchyLinkKind(onLoop.Kind))
            return {kLogicLoopRemoved, onLoop.Task, stack_[s].task, onLoop.Lag, onLoop.Kind};
        }
        return {kLogicLoopFound};
      }
      stack_.push_back({current, state_[NodeSlot(current)].top, moves_});
      state_[NodeSlot(current)].top = static_cast<std::int32_t>(stack_.size() - 1);
      current = predecessor;
    }
  }
  return {};
}

namespace {

// One search item: a task's end, as the task index times two plus the end.
std::int32_t Item(int task, std::uint8_t end) { return 2 * task + (end == kFinishEnd ? 1 : 0); }
int ItemTask(std::int32_t item) { return item / 2; }
std::uint8_t ItemEnd(std::int32_t item) { return (item % 2) != 0 ? kFinishEnd : kStartEnd; }

const CTask* Hammock(const PlanRecords& records, int index) {
  const CTask* task = records.TryGetTask(index);
  return task != nullptr && task->TaskType == kTaskHammock ? task : nullptr;
}

// The task's successor entries; none for a block outside the table.
EntrySpan SuccessorEntries(const PlanRecords& records, const CTask& task) {
  if (task.SuccessorCount <= 0 || task.PredecessorCount < 0 || !records.IsLinkBlockInTable(task)) return {};
  return {task.FirstLink + task.PredecessorCount, task.SuccessorCount};
}

}  // namespace

bool LogicLoopCheck::HammockSearchMeetsItself(const PlanRecords& records, int hammock) {
  ahead_.Begin(NodeSlot(records.GetTaskCount()));
  searchStack_.clear();
  for (const std::uint8_t end : {kStartEnd, kFinishEnd}) {
    ahead_.Mark(hammock, end);
    searchStack_.push_back(Item(hammock, end));
  }
  while (!searchStack_.empty()) {
    const std::int32_t item = searchStack_.back();
    searchStack_.pop_back();
    const EntrySpan entries = PredecessorEntries(records, *records.GetTask(ItemTask(item)));
    for (int i = entries.first; i < entries.first + entries.count; ++i) {
      const CLink& entry = *records.GetLink(i);
      if (Hammock(records, entry.Task) == nullptr || ArrivingEnd(entry.Kind) != ItemEnd(item)) continue;
      if (entry.Task == hammock) return true;
      if (ahead_.Mark(entry.Task, LeavingEnd(entry.Kind))) searchStack_.push_back(Item(entry.Task, LeavingEnd(entry.Kind)));
    }
  }
  return false;
}

bool LogicLoopCheck::NewHammockLinkClosesLoop(const PlanRecords& records, int from, int to, std::int32_t kind) {
  const std::uint8_t arriving = ArrivingEnd(kind);
  if (arriving == 0) return false;
  const std::size_t size = NodeSlot(records.GetTaskCount());

  // Ahead: from the end of `from` the new link leaves, the hammocks whose
  // entries the search meets (`from` itself is met through the new entry).
  ahead_.Begin(size);
  searchStack_.clear();
  metHammocks_.assign(1, from);
  ahead_.Mark(from, LeavingEnd(kind));
  searchStack_.push_back(Item(from, LeavingEnd(kind)));
  while (!searchStack_.empty()) {
    const std::int32_t item = searchStack_.back();
    searchStack_.pop_back();
    const EntrySpan entries = PredecessorEntries(records, *records.GetTask(ItemTask(item)));
    for (int i = entries.first; i < entries.first + entries.count; ++i) {
      const CLink& entry = *records.GetLink(i);
      if (Hammock(records, entry.Task) == nullptr || ArrivingEnd(entry.Kind) != ItemEnd(item)) continue;
      metHammocks_.push_back(entry.Task);
      if (ahead_.Mark(entry.Task, LeavingEnd(entry.Kind))) searchStack_.push_back(Item(entry.Task, LeavingEnd(entry.Kind)));
    }
  }

  // Back: the hammock ends from which a search arrives at the new entry's
  // end of `to`, following successor entries the other way.
  back_.Begin(size);
  back_.Mark(to, arriving);
  searchStack_.push_back(Item(to, arriving));
  while (!searchStack_.empty()) {
    const std::int32_t item = searchStack_.back();
    searchStack_.pop_back();
    const EntrySpan entries = SuccessorEntries(records, *records.GetTask(ItemTask(item)));
    for (int i = entries.first; i < entries.first + entries.count; ++i) {
      const CLink& entry = *records.GetLink(i);
      const std::uint8_t end = ArrivingEnd(entry.Kind);
      if (Hammock(records, entry.Task) == nullptr || end == 0 || LeavingEnd(entry.Kind) != ItemEnd(item)) continue;
      if (back_.Mark(entry.Task, end)) searchStack_.push_back(Item(entry.Task, end));
    }
  }

  for (const int hammock : metHammocks_) {
    if (back_.IsMarked(hammock, kStartEnd) || back_.IsMarked(hammock, kFinishEnd)) return true;
  }
  return false;
}

LogicLoopFinding LogicLoopCheck::CheckNetwork(const PlanRecords& records, bool repair) {
  const int n = records.GetTaskCount();
  Begin(n);
  const LogicLoopFinding finding = Walk(records, 0, n, repair, n);
  if (finding.result != kNoLogicLoop) return finding;
  for (int t = 0; t < n; ++t) {
    if (records.GetTask(t)->TaskType == kTaskHammock && HammockSearchMeetsItself(records, t))
      return {kLogicLoopFound};
  }
  return {};
}

bool LogicLoopCheck::FindsLoopFrom(const PlanRecords& records, int from, int to, std::int32_t kind) {
  if (!records.IsTaskIndex(from) || !records.IsTaskIndex(to)) return false;
  const int n = records.GetTaskCount();
  Begin(n);
  const int result = Walk(records, from, from + 1, false, std::max(n / kLocalWalkShare, kLocalWalkMinimum)).result;
  if (result == kWalkGaveUp) return CheckNetwork(records, false).result != kNoLogicLoop;
  if (result != kNoLogicLoop) return true;
  return Hammock(records, from) != nullptr && Hammock(records, to) != nullptr &&
         NewHammockLinkClosesLoop(records, from, to, kind);
}

bool LogicLoopCheck::NewLinkClosesLoop(const PlanRecords& records, int from, int to, std::int32_t kind,
                                       std::uint64_t revisionBefore) {
  if (!records.IsTaskIndex(from) || !records.IsTaskIndex(to)) return false;
  const std::uint64_t now = records.GetNetworkRevision();
  // The order of the network before the link: kept, or made again without
  // the link's predecessor half (on `to`), unless the network is known to
  // hang on itself in a ring the order cannot hold.
  bool before = order_.IsBuilt() && ordered_ == &records && orderRevision_ == revisionBefore &&
                now == revisionBefore + 2;
  if (!before && !(ordered_ == &records && ringRevision_ == revisionBefore)) {
    ordered_ = &records;
    before = order_.Rebuild(records, {to, from, kind});
    if (!before) ringRevision_ = revisionBefore;
  }
  // The entry the order has to take; one it cannot take leaves it as it was.
  const bool ordered = before && order_.TakeEntry(records, to, from, kind);
  if (before) orderRevision_ = now;
  // A link between two hammocks is searched for as before all the same: the
  // search runs only along hammocks, and it reads successor entries, which
  // the order does not.
  if (ordered && (Hammock(records, from) == nullptr || Hammock(records, to) == nullptr)) return false;
  const bool loop = FindsLoopFrom(records, from, to, kind);
  if (!before) {
    // The ring stays, with the link or without it.
    ringRevision_ = now;
  } else if (!loop && !ordered) {
    // The link stays in a ring the order cannot hold: no order until the
    // network changes otherwise.
    order_.Forget();
    ringRevision_ = now;
  }
  // A link that closes a loop is taken out again by the caller, which
  // leaves a network the order holds.
  return loop;
}

}  // namespace quel
