#pragma once
// A kept order of what the tasks of a plan hang on, so that the check of
// one new link need not walk the network.
//
// Each task stands for two nodes: its own dates ("in": what its logic and
// its summary ask of it) and the dates others read from it ("out": for a
// summary, rolled up from its children). A predecessor entry makes a node
// hang on another: a logic entry makes the task's in hang on the other's
// out, a parent entry its in on the parent's in, a child entry its out on
// the child's out; every task's out hangs on its in. A loop the loop walk
// can meet is a ring of these, and the order only sees rings of them (it
// leaves nothing out: hammocks count as tasks here), so while no ring is
// possible the order settles a new link at once.
//
// The order gives every node a label, the labels rising from what is hung
// on to what hangs on it. A new entry that hangs a node on one with a lower
// label keeps the order; otherwise the nodes reachable from the one hung on
// whose labels lie above the hanging node's are looked for (only there can
// a ring run), and when the hanging node is not among them they are moved
// just below it, in the order they had (labels with room between them,
// spread again when a gap runs out).
#include <cstdint>
#include <vector>

namespace quel {

class PlanRecords;

// A predecessor entry an order is made without (one just added, for
// TakeEntry to take).
struct LeftOutEntry {
  int task = -1;
  int other = -1;
  std::int32_t kind = 0;
};

class LogicOrder {
 public:
  // Orders the plan's nodes afresh; false (and no order kept) when they
  // hang on each other in a ring.
  bool Rebuild(const PlanRecords& records, const LeftOutEntry& leftOut = {});
  bool IsBuilt() const { return built_; }
  void Forget() { built_ = false; }
  // Tasks appended since the order was made, without link entries: their
  // nodes go on top.
  void TakeAppendedTasks(int taskCount);
  // The plan holds a new predecessor entry of `kind` on `task` naming
  // `other`: true when the order takes it, false when it would close a ring
  // (the order then stays as it was).
  bool TakeEntry(const PlanRecords& records, int task, int other, std::int32_t kind);
  int NodeCount() const { return static_cast<int>(label_.size()); }

 private:
  void Append(int node);
  void Unlink(int node);
  void LinkBefore(int node, int before);
  // Labels spread evenly again over the whole list.
  void Relabel();
  bool Marked(int node) const { return mark_[static_cast<std::size_t>(node)] == stamp_; }
  void Mark(int node) { mark_[static_cast<std::size_t>(node)] = stamp_; }
  void NextStamp();

  bool built_ = false;
  std::vector<std::uint64_t> label_;
  // The nodes as a list in rising label order (-1 ends it).
  std::vector<std::int32_t> prev_;
  std::vector<std::int32_t> next_;
  std::int32_t head_ = -1;
  std::int32_t tail_ = -1;
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  std::vector<std::int32_t> stack_;
  std::vector<std::int32_t> found_;
};

}  // namespace quel
