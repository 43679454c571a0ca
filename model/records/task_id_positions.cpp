/*
 * Maps each task ID to its lowest index in one pass over the table.
 */
#include "model/records/task_id_positions.h"

#include <cstddef>

#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

std::unordered_map<std::string_view, int> IndexTasksById(const PlanRecords& records) {
  std::unordered_map<std::string_view, int> byId;
  byId.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  int index = 0;
  // The index advances for a duplicate ID too, so later tasks keep their true positions.
  records.Tasks().ForEach([&](const CTask& task) { byId.try_emplace(task.ID, index++); });
  return byId;
}

}  // namespace quel
