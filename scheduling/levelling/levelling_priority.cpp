#include "scheduling/levelling/levelling_priority.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/levelling/levelling_packed_sort.h"

namespace quel {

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

void DefaultLevellingPriority::Order(const PlanRecords& records, std::span<const int> tasks,
                                     std::span<int> ordered) const {
  // The position in the list breaks ties, so the order is the stable one.
  std::vector<PackedRow> rows(tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i)
    rows[i] = PackedRow{Key(*records.GetTask(tasks[i])), static_cast<std::uint32_t>(i)};
  SortPackedRows(rows);
  for (std::size_t r = 0; r < rows.size() && r < ordered.size(); ++r) ordered[r] = tasks[rows[r].position];
}

void SortSpecLevellingPriority::Order(const PlanRecords& /*records*/, std::span<const int> tasks,
                                      std::span<int> ordered) const {
  CSortEngine::Sort(plan_, spec_, ordered, tasks);
}

}  // namespace quel
