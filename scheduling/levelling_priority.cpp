/*
 * Puts task indexes into the sequence in which levelling takes them, either by a stable sort on
 * the virtual Before or by passing the list to the plan's sort engine with a stored specification.
 */
#include "scheduling/levelling_priority.h"

#include <algorithm>
#include <vector>

#include "model/records/plan_records.h"

namespace quel {

// Every pair ties here, so the stable sort in Order leaves the tasks in their given sequence.
bool ILevellingPriority::Before(const CTask& /*a*/, const CTask& /*b*/) const { return false; }

void ILevellingPriority::Order(const PlanRecords& records, std::span<const int> tasks, std::span<int> ordered) const {
  // The records are looked up once, not in every comparison.
  struct Row {
    const CTask* record;
    int task;
  };
  std::vector<Row> rows;
  rows.reserve(tasks.size());
  for (int t : tasks) rows.push_back(Row{records.GetTask(t), t});
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return Before(*a.record, *b.record); });
  for (std::size_t r = 0; r < rows.size() && r < ordered.size(); ++r) ordered[r] = rows[r].task;
}

void SortSpecLevellingPriority::Order(const PlanRecords& /*records*/, std::span<const int> tasks,
                                      std::span<int> ordered) const {
  CSortEngine::Sort(plan_, spec_, ordered, tasks);
}

}  // namespace quel
