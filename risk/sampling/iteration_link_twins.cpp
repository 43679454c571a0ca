#include "risk/sampling/iteration_link_twins.h"

#include <algorithm>
#include <tuple>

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

}  // namespace

void LinkTwinTable::Build(const PlanRecords& records) {
  const int linkCount = records.GetLinkCount();
  twins_.assign(static_cast<std::size_t>(linkCount), -1);

  // Successor halves task by task, each task's sorted, so that each
  // predecessor half finds its twin by binary search in the block of the
  // task it names, whatever the tasks' fan-out.
  std::vector<SuccessorHalf> successors;
  successors.reserve(static_cast<std::size_t>(std::max(linkCount, 0)) / 2);
  const int taskCount = records.GetTaskCount();
  std::vector<std::size_t> blockStart(static_cast<std::size_t>(std::max(taskCount, 0)) + 1, 0);
  for (int t = 0; t < taskCount; ++t) {
    const std::size_t start = successors.size();
    blockStart[static_cast<std::size_t>(t)] = start;
    const CTask& task = *records.GetTask(t);
    if (task.SuccessorCount <= 0 || !records.IsLinkBlockInTable(task)) continue;
    const int first = task.FirstLink + task.PredecessorCount;
    for (int i = first; i < first + task.SuccessorCount; ++i) {
      const CLink& link = *records.GetLink(i);
      successors.push_back(SuccessorHalf{t, link.Task, link.Kind, i});
    }
    std::sort(successors.begin() + static_cast<std::ptrdiff_t>(start), successors.end(), KeyLess);
  }
  if (taskCount > 0) blockStart[static_cast<std::size_t>(taskCount)] = successors.size();

  for (int t = 0; t < taskCount; ++t) {
    const CTask& task = *records.GetTask(t);
    if (task.PredecessorCount <= 0 || !records.IsLinkBlockInTable(task)) continue;
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
      const CLink& link = *records.GetLink(i);
      // A task outside the table (damaged data) has no successor halves.
      if (link.Task < 0 || link.Task >= taskCount) continue;
      const auto other = static_cast<std::size_t>(link.Task);
      const auto begin = successors.begin() + static_cast<std::ptrdiff_t>(blockStart[other]);
      const auto end = successors.begin() + static_cast<std::ptrdiff_t>(blockStart[other + 1]);
      const SuccessorHalf key{link.Task, t, link.Kind, -1};
      auto it = std::lower_bound(begin, end, key, KeyLess);
      // Two links of the same kind between the same tasks (damaged data)
      // pair in order: skip halves already taken.
      while (it != end && it->other == key.other && it->kind == key.kind &&
             twins_[static_cast<std::size_t>(it->index)] != -1)
        ++it;
      if (it == end || it->other != key.other || it->kind != key.kind) continue;
      twins_[static_cast<std::size_t>(i)] = it->index;
      twins_[static_cast<std::size_t>(it->index)] = i;
    }
  }
}

}  // namespace quel
