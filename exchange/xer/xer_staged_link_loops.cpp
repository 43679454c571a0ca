#include "exchange/xer/xer_staged_link_loops.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The plan as the walk sees it with the links added: per task its
// predecessor entries in the table and the waiting links that end at it.
// What the walk asks of each task is copied out of the task table once.
class StagedNetwork {
 public:
  StagedNetwork(const PlanRecords& records, std::span<const StagedLink> links)
      : records_(records), firstStaged_(At(records.GetTaskCount()) + 1, 0) {
    const std::size_t tasks = At(records.GetTaskCount());
    firstLink_.reserve(tasks);
    predecessorCount_.reserve(tasks);
    hammock_.reserve(tasks);
    records.Tasks().ForEach([this](const CTask& task) {
      firstLink_.push_back(task.FirstLink);
      predecessorCount_.push_back(task.PredecessorCount);
      hammock_.push_back(task.TaskType == kTaskHammock ? 1 : 0);
    });
    for (const StagedLink& link : links) ++firstStaged_[At(link.successor) + 1];
    for (std::size_t t = 1; t < firstStaged_.size(); ++t) firstStaged_[t] += firstStaged_[t - 1];
    stagedPredecessors_.resize(links.size());
    std::vector<int> next(firstStaged_.begin(), firstStaged_.end() - 1);
    for (const StagedLink& link : links) stagedPredecessors_[At(next[At(link.successor)]++)] = link.predecessor;
  }

  int TaskCount() const { return records_.GetTaskCount(); }
  // Entries of task t: its table entries, then the waiting links.
  int EntryCount(int t) const { return predecessorCount_[At(t)] + firstStaged_[At(t) + 1] - firstStaged_[At(t)]; }
  // The node entry e of task t leads to when the walk may take it, else -1.
  // Node 2t is task t entered otherwise, 2t + 1 entered from a child.
  int Target(int t, bool fromChild, int e) const {
    const std::int32_t predecessors = predecessorCount_[At(t)];
    int other = 0;
    std::int32_t kind = kLinkFinishToStart;
    if (e < predecessors) {
      const CLink& entry = *records_.GetLink(firstLink_[At(t)] + e);
      other = entry.Task;
      kind = entry.Kind;
    } else {
      other = stagedPredecessors_[At(firstStaged_[At(t)] + e - predecessors)];
    }
    // A parent walking its children is not entered again from a child.
    if (fromChild && kind == kLinkChildEntry) return -1;
    if (!records_.IsTaskIndex(other) || IsHammock(other)) return -1;
    return 2 * other + (kind == kLinkParentEntry ? 1 : 0);
  }
  bool IsHammock(int t) const { return hammock_[At(t)] != 0; }

 private:
  const PlanRecords& records_;
  std::vector<std::int32_t> firstLink_;
  std::vector<std::int32_t> predecessorCount_;
  std::vector<std::uint8_t> hammock_;
  std::vector<int> firstStaged_;
  std::vector<int> stagedPredecessors_;
};

// The plan holds hierarchy entries only, each block inside the table.
bool HoldsTreeOnly(const PlanRecords& records) {
  for (int l = 0; l < records.GetLinkCount(); ++l)
    if (!IsHierarchyLinkKind(records.GetLink(l)->Kind)) return false;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    if (task.PredecessorCount < 0 || task.SuccessorCount < 0) return false;
    if (task.PredecessorCount + task.SuccessorCount > 0 && !records.IsLinkBlockInTable(task)) return false;
  }
  return true;
}

// Depth-first search for a cycle over every node, without recursion.
bool HasCycle(const StagedNetwork& network) {
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  const std::size_t nodes = 2 * At(network.TaskCount());
  std::vector<std::uint8_t> mark(nodes, kUnseen);
  std::vector<int> cursor(nodes, 0);
  std::vector<int> path;
  for (std::size_t start = 0; start < nodes; ++start) {
    if (mark[start] != kUnseen) continue;
    mark[start] = kOnPath;
    path.assign(1, static_cast<int>(start));
    while (!path.empty()) {
      const int node = path.back();
      const int task = node / 2;
      const bool fromChild = node % 2 != 0;
      int& e = cursor[At(node)];
      if (network.IsHammock(task) || e >= network.EntryCount(task)) {
        mark[At(node)] = kDone;
        path.pop_back();
        continue;
      }
      const int next = network.Target(task, fromChild, e++);
      if (next < 0 || mark[At(next)] == kDone) continue;
      if (mark[At(next)] == kOnPath) return true;
      mark[At(next)] = kOnPath;
      path.push_back(next);
    }
  }
  return false;
}

}  // namespace

bool StagedLinksCloseNoLoop(const PlanRecords& records, std::span<const StagedLink> links) {
  for (const StagedLink& link : links) {
    if (!records.IsTaskIndex(link.predecessor) || !records.IsTaskIndex(link.successor)) return false;
    if (records.GetTask(link.predecessor)->TaskType == kTaskHammock &&
        records.GetTask(link.successor)->TaskType == kTaskHammock)
      return false;
  }
  if (!HoldsTreeOnly(records)) return false;
  return !HasCycle(StagedNetwork(records, links));
}

}  // namespace quel
