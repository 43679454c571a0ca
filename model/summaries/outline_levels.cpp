#include "model/summaries/outline_levels.h"

#include <algorithm>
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
  // -1: not yet known. Each task walks up to the top or to the first
  // ancestor whose level is known, then writes the levels of itself and of
  // the ancestors it passed; every task is written once.
  records.Tasks().ForEach([](CTask& task) { task.SummaryLevel = -1; });
  for (int t = 0; t < count; ++t) {
    if (records.GetTask(t)->SummaryLevel >= 0) continue;
    int depth = 0;  // steps from t to `current`
    int level = 0;  // t's level
    int current = t;
    for (int steps = count; steps > 0; --steps) {
      const int parent = GetParentTaskIndex(records, current);
      if (parent < 0 || parent == t) {
        level = depth;  // `current` is at the top
        break;
      }
      const std::int32_t known = records.GetTask(parent)->SummaryLevel;
      if (known >= 0) {
        level = known + 1 + depth;
        break;
      }
      current = parent;
      level = ++depth;
    }
    current = t;
    for (int steps = count; steps > 0; --steps) {
      CTask& task = *records.GetTask(current);
      if (task.SummaryLevel >= 0) break;
      task.SummaryLevel = std::max(level--, 0);
      current = GetParentTaskIndex(records, current);
      if (current < 0) break;
    }
  }
}

}  // namespace quel
