/*
 * Gathers the task pointers on the calling thread, then hands them to the callback in parallel
 * runs.
 */
#include "risk/run/run_preparation_tasks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/parallel_runs.h"
#include "model/records/plan_records.h"

namespace quel {

void WriteEachTaskOnThreads(PlanRecords& records, int count, const std::function<void(int, CTask&)>& write) {
  // A negative count gives no tasks, and one above the table size is cut to it.
  std::vector<CTask*> tasks(static_cast<std::size_t>(std::clamp(count, 0, records.GetTaskCount())));
  for (std::size_t t = 0; t < tasks.size(); ++t) tasks[t] = records.TryGetTask(static_cast<int>(t));
  constexpr std::size_t kTasksPerRun = 4096;
  ForEachRunInParallel(tasks.size(), kTasksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      if (tasks[t] != nullptr) write(static_cast<int>(t), *tasks[t]);
    }
  });
}

}  // namespace quel
