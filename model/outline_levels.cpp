#include "model/outline_levels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/plan_records.h"
#include "model/summary_children.h"
#include "model/task_record.h"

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
    ForEachChildTask(records, record, [&](int child) { pending.emplace_back(child, value + 1); });
  }
}

void RecalcOutlineLevels(PlanRecords& records) {
  records.Tasks().ForEach([](CTask& task) { task.SummaryLevel = 0; });
  for (int i = 0; i < records.GetTaskCount(); ++i) {
    if (records.GetTask(i)->SummaryLevel == 0) SetOutlineLevel(records, i, 0);
  }
}
