#include "model/links/logic_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Room between the labels of neighbours when the labels are spread: a
// plan's nodes times this stays far inside 64 bits, and a gap takes about
// 32 moves into it before the labels are spread again.
constexpr std::uint64_t kLabelSpacing = std::uint64_t{1} << 32;

constexpr int InNode(int task) { return 2 * task; }
constexpr int OutNode(int task) { return 2 * task + 1; }
std::size_t OrderSlot(int node) { return static_cast<std::size_t>(node); }

// Calls held(node) for every node `node` hangs on. Entries of a block that
// does not lie inside the link table, and entries naming no task, count for
// nothing, as in the loop walk.
template <typename F>
void ForEachHeld(const PlanRecords& records, int node, F&& held, const LeftOutEntry& leftOut = {}) {
  const int task = node / 2;
  const bool out = (node & 1) != 0;
  if (out) held(InNode(task));
  const CTask& record = *records.GetTask(task);
  if (record.PredecessorCount <= 0 || record.FirstLink < 0 ||
      std::int64_t{record.FirstLink} + record.PredecessorCount > records.GetLinkSlotCount())
    return;
  for (int i = record.FirstLink; i < record.FirstLink + record.PredecessorCount; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (!records.IsTaskIndex(entry.Task)) continue;
    if (task == leftOut.task && entry.Task == leftOut.other && entry.Kind == leftOut.kind) continue;
    if (entry.Kind == kLinkChildEntry) {
      if (out) held(OutNode(entry.Task));
    } else if (!out) {
      held(entry.Kind == kLinkParentEntry ? InNode(entry.Task) : OutNode(entry.Task));
    }
  }
}

}  // namespace

void LogicOrder::NextStamp() {
  if (mark_.size() < label_.size()) mark_.resize(label_.size(), 0);
  if (++stamp_ == 0) {
    // The stamp wrapped: forget every old mark once.
    std::fill(mark_.begin(), mark_.end(), 0u);
    stamp_ = 1;
  }
}

void LogicOrder::Append(int node) {
  const std::size_t slot = OrderSlot(node);
  label_[slot] = tail_ < 0 ? kLabelSpacing : label_[OrderSlot(tail_)] + kLabelSpacing;
  prev_[slot] = tail_;
  next_[slot] = -1;
  if (tail_ < 0) head_ = node;
  else next_[OrderSlot(tail_)] = node;
  tail_ = node;
}

void LogicOrder::Unlink(int node) {
  const std::int32_t before = prev_[OrderSlot(node)];
  const std::int32_t after = next_[OrderSlot(node)];
  if (before < 0) head_ = after;
  else next_[OrderSlot(before)] = after;
  if (after < 0) tail_ = before;
  else prev_[OrderSlot(after)] = before;
}

void LogicOrder::LinkBefore(int node, int before) {
  const std::int32_t earlier = prev_[OrderSlot(before)];
  prev_[OrderSlot(node)] = earlier;
  next_[OrderSlot(node)] = before;
  prev_[OrderSlot(before)] = node;
  if (earlier < 0) head_ = node;
  else next_[OrderSlot(earlier)] = node;
}

void LogicOrder::Relabel() {
  std::uint64_t label = 0;
  for (std::int32_t node = head_; node >= 0; node = next_[OrderSlot(node)]) label_[OrderSlot(node)] = label += kLabelSpacing;
}

bool LogicOrder::Rebuild(const PlanRecords& records, const LeftOutEntry& leftOut) {
  built_ = false;
  const int nodes = 2 * records.GetTaskCount();
  label_.assign(OrderSlot(nodes), 0);
  prev_.assign(OrderSlot(nodes), -1);
  next_.assign(OrderSlot(nodes), -1);
  head_ = tail_ = -1;
  // A depth-first walk that lists each node once everything it hangs on is
  // listed. state: 0 not reached, 1 being walked (on the current path),
  // 2 listed. A stack item is a node to walk, or with the top bit a node
  // whose walk ends there.
  std::vector<std::uint8_t> state(OrderSlot(nodes), 0);
  constexpr std::uint32_t kEnds = 0x80000000u;
  std::vector<std::uint32_t> work;
  for (int start = 0; start < nodes; ++start) {
    if (state[OrderSlot(start)] != 0) continue;
    work.assign(1, static_cast<std::uint32_t>(start));
    while (!work.empty()) {
      const std::uint32_t item = work.back();
      work.pop_back();
      const int node = static_cast<int>(item & ~kEnds);
      std::uint8_t& at = state[OrderSlot(node)];
      if ((item & kEnds) != 0) {
        at = 2;
        Append(node);
        continue;
      }
      // Reached again while its walk is open: a ring.
      if (at == 1) return false;
      if (at == 2) continue;
      at = 1;
      work.push_back(item | kEnds);
      bool ring = false;
      ForEachHeld(records, node, [&](int held) {
        const std::uint8_t heldState = state[OrderSlot(held)];
        if (heldState == 1) ring = true;
        else if (heldState == 0) work.push_back(static_cast<std::uint32_t>(held));
      }, leftOut);
      if (ring) return false;
    }
  }
  built_ = true;
  return true;
}

void LogicOrder::TakeAppendedTasks(int taskCount) {
  const int nodes = 2 * taskCount;
  if (nodes <= NodeCount()) return;
  const int first = NodeCount();
  label_.resize(OrderSlot(nodes), 0);
  prev_.resize(OrderSlot(nodes), -1);
  next_.resize(OrderSlot(nodes), -1);
  // A task's out hangs on its in: the in goes first.
  for (int node = first; node < nodes; ++node) Append(node);
}

bool LogicOrder::TakeEntry(const PlanRecords& records, int task, int other, std::int32_t kind) {
  if (!records.IsTaskIndex(task) || !records.IsTaskIndex(other)) return true;
  TakeAppendedTasks(records.GetTaskCount());
  const int hanging = kind == kLinkChildEntry ? OutNode(task) : InNode(task);
  const int held = kind == kLinkParentEntry ? InNode(other) : OutNode(other);
  if (hanging == held) return false;
  const std::uint64_t bound = label_[OrderSlot(hanging)];
  if (label_[OrderSlot(held)] < bound) return true;

  // What `held` reaches above the hanging node; reaching the hanging node
  // itself closes a ring.
  NextStamp();
  found_.clear();
  stack_.assign(1, held);
  Mark(held);
  while (!stack_.empty()) {
    const int node = stack_.back();
    stack_.pop_back();
    found_.push_back(node);
    bool ring = false;
    ForEachHeld(records, node, [&](int next) {
      if (next == hanging) ring = true;
      else if (label_[OrderSlot(next)] > bound && !Marked(next)) {
        Mark(next);
        stack_.push_back(next);
      }
    });
    if (ring) return false;
  }

  // Those nodes move just below the hanging node, in their order.
  std::sort(found_.begin(), found_.end(), [&](int a, int b) { return label_[OrderSlot(a)] < label_[OrderSlot(b)]; });
  for (const int node : found_) Unlink(node);
  for (const int node : found_) LinkBefore(node, hanging);
  const std::int32_t below = prev_[OrderSlot(found_.front())];
  const std::uint64_t low = below < 0 ? 0 : label_[OrderSlot(below)];
  const std::uint64_t step = (bound - low) / (found_.size() + 1);
  if (step == 0) {
    Relabel();
    return true;
  }
  std::uint64_t label = low;
  for (const int node : found_) label_[OrderSlot(node)] = label += step;
  return true;
}

}  // namespace quel
