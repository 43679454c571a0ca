#include "risk/sampling/iteration_link_twins.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "core/parallel_runs.h"

#include "model/records/plan_records.h"

namespace quel {

namespace {

// A successor entry: its task, the task it names, its kind, its index.
struct SuccessorHalf {
  std::int32_t owner;
  std::int32_t other;
  std::int32_t kind;
  std::int32_t index;
};

bool KeyLess(const SuccessorHalf& a, const SuccessorHalf& b) {
  return std::tie(a.owner, a.other, a.kind, a.index) < std::tie(b.owner, b.other, b.kind, b.index);
}

// A predecessor half whose twin lies in the successor halves from `first`
// (the first of the key, found by search) to `end` (its task's block end).
struct PendingPair {
  int index;
  std::size_t first;
  std::size_t end;
};

}  // namespace

void LinkTwinTable::Build(const PlanRecords& records) {
  const int linkCount = records.GetLinkCount();
  twins_.assign(static_cast<std::size_t>(linkCount), -1);
  const int taskCount = std::max(records.GetTaskCount(), 0);
  const auto tasks = static_cast<std::size_t>(taskCount);
  // The walks read the records only and write each task's own slots, so
  // runs of tasks go on several threads; the pairing is made in task order.
  constexpr std::size_t kTasksPerRun = 4096;
  const auto taskAt = [&records](std::size_t t) -> const CTask& { return *records.GetTask(static_cast<int>(t)); };

  // Successor halves task by task, each task's sorted, so that each
  // predecessor half finds its twin by binary search in the block of the
  // task it names, whatever the tasks' fan-out.
  std::vector<std::size_t> blockStart(tasks + 1, 0);
  ForEachRunInParallel(tasks, kTasksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const CTask& task = taskAt(t);
      const bool listed = task.SuccessorCount > 0 && records.IsLinkBlockInTable(task);
      blockStart[t + 1] = listed ? static_cast<std::size_t>(task.SuccessorCount) : 0;
    }
  });
  for (std::size_t t = 0; t < tasks; ++t) blockStart[t + 1] += blockStart[t];
  std::vector<SuccessorHalf> successors(blockStart[tasks]);
  ForEachRunInParallel(tasks, kTasksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      if (blockStart[t + 1] == blockStart[t]) continue;
      const CTask& task = taskAt(t);
      const int firstLink = task.FirstLink + task.PredecessorCount;
      std::size_t at = blockStart[t];
      for (int i = firstLink; i < firstLink + task.SuccessorCount; ++i) {
        const CLink& link = *records.GetLink(i);
        successors[at++] = SuccessorHalf{static_cast<std::int32_t>(t), link.Task, link.Kind, i};
      }
      std::sort(successors.begin() + static_cast<std::ptrdiff_t>(blockStart[t]),
                successors.begin() + static_cast<std::ptrdiff_t>(blockStart[t + 1]), KeyLess);
    }
  });

  // Each predecessor half's search, run by run.
  std::vector<std::vector<PendingPair>> pendingOfRun((tasks + kTasksPerRun - 1) / kTasksPerRun);
  ForEachRunInParallel(tasks, kTasksPerRun, [&](std::size_t first, std::size_t last) {
    std::vector<PendingPair>& pending = pendingOfRun[first / kTasksPerRun];
    for (std::size_t t = first; t < last; ++t) {
      const CTask& task = taskAt(t);
      if (task.PredecessorCount <= 0 || !records.IsLinkBlockInTable(task)) continue;
      for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
        const CLink& link = *records.GetLink(i);
        // A task outside the table (damaged data) has no successor halves.
        if (link.Task < 0 || link.Task >= taskCount) continue;
        const auto other = static_cast<std::size_t>(link.Task);
        const auto begin = successors.begin() + static_cast<std::ptrdiff_t>(blockStart[other]);
        const auto end = successors.begin() + static_cast<std::ptrdiff_t>(blockStart[other + 1]);
        const SuccessorHalf key{link.Task, static_cast<std::int32_t>(t), link.Kind, -1};
        const auto it = std::lower_bound(begin, end, key, KeyLess);
        if (it == end || it->other != key.other || it->kind != key.kind) continue;
        pending.push_back(PendingPair{i, static_cast<std::size_t>(it - successors.begin()), blockStart[other + 1]});
      }
    }
  });
  for (const std::vector<PendingPair>& pending : pendingOfRun) {
    for (const PendingPair& pair : pending) {
      const SuccessorHalf& key = successors[pair.first];
      std::size_t at = pair.first;
      // Two links of the same kind between the same tasks (damaged data)
      // pair in order: skip halves already taken.
      while (at != pair.end && successors[at].other == key.other && successors[at].kind == key.kind &&
             twins_[static_cast<std::size_t>(successors[at].index)] != -1)
        ++at;
      if (at == pair.end || successors[at].other != key.other || successors[at].kind != key.kind) continue;
      twins_[static_cast<std::size_t>(pair.index)] = successors[at].index;
      twins_[static_cast<std::size_t>(successors[at].index)] = pair.index;
    }
  }
}

}  // namespace quel
