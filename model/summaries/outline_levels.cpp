#include "model/summaries/outline_levels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "model/summaries/summary_children.h"
#include "model/records/task_record.h"

namespace quel {

void SetOutlineLevel(PlanRecords& records, int task, int level) {
  if (!records.IsTaskIndex(task)) return;
  // A sound tree is at most as deep as the plan has tasks; a damaged one
  // that loops stops there.
  const int depthLimit = records.GetTaskCount();
  const int top = std::max(level, 0);
  std::vector<std::pair<int, int>> pending{{task, top}};
  while (!pending.empty()) {
    const auto [index, value] = pending.back();
    pending.pop_back();
    CTask& record = *records.GetTask(index);
    record.SummaryLevel = value;
    if (value - top >= depthLimit) continue;
    ForEachChildTask(records, record, [&, level = value + 1](int child) { pending.emplace_back(child, level); });
  }
}

void RecalcOutlineLevels(PlanRecords& records) {
  const int count = records.GetTaskCount();
  const PlanRecords& read = records;
  // -1: not yet known. Each task walks up to the top or to the first
  // ancestor whose level is known, then notes the levels of itself and of
  // the ancestors it passed; every task is noted once.
  std::vector<std::int32_t> levels(static_cast<std::size_t>(count), -1);
  const auto levelOf = [&levels](int task) -> std::int32_t& { return levels[static_cast<std::size_t>(task)]; };
  for (int t = 0; t < count; ++t) {
    if (levelOf(t) >= 0) continue;
    int depth = 0;  // steps from t to `current`
    int level = 0;  // t's level
    int current = t;
    for (int steps = count; steps > 0; --steps) {
      const int parent = GetParentTaskIndex(read, current);
      if (parent < 0 || parent == t) {
        level = depth;  // `current` is at the top
        break;
      }
      const std::int32_t known = levelOf(parent);
      if (known >= 0) {
        level = known + 1 + depth;
        break;
      }
      current = parent;
      level = ++depth;
    }
    current = t;
    for (int steps = count; steps > 0; --steps) {
      if (levelOf(current) >= 0) break;
      levelOf(current) = std::max(level--, 0);
      current = GetParentTaskIndex(read, current);
      if (current < 0) break;
    }
  }
  // Only the levels that differ are written, so that records read in place
  // (a risk run's copies) stay shared; every task is stamped all the same.
  records.MarkAllTasksWritten();
  for (int t = 0; t < count; ++t)
    if (read.GetTask(t)->SummaryLevel != levelOf(t)) records.GetTask(t)->SummaryLevel = levelOf(t);
}

}  // namespace quel
