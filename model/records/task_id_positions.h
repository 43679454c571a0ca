#pragma once
// Task positions by ID for code that looks many IDs up at once: the first
// task of each ID, as the linear search in index order finds it. The views
// are into the tasks' own IDs: the map holds while no task is added,
// removed or renamed.
#include <string_view>
#include <unordered_map>

namespace quel {

class PlanRecords;

std::unordered_map<std::string_view, int> IndexTasksById(const PlanRecords& records);

}  // namespace quel
