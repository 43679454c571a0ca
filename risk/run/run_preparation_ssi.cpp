#include "risk/run/run_preparation_ssi.h"

#include <cstddef>
#include <vector>

#include "core/parallel_runs.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_file.h"

namespace quel {

double ScheduleSensitivityIndex(double criticalityIndex, double taskDeviationDays, double planDeviationDays) {
  if (planDeviationDays == 0.0) return 0.0;
  return criticalityIndex * taskDeviationDays / planDeviationDays;
}

bool ComputeScheduleSensitivity(PlanRecords& records, CRiskFile& results, int subUnitsPerDay) {
  if (!results.LoadTaskDistribution(kResultDuration, "")) return false;
  const double planDeviation = results.GetStdDeviation() / static_cast<double>(subUnitsPerDay < 1 ? 1 : subUnitsPerDay);
  // Every task record lies in cache lines of its own: a large plan's are
  // written on several threads, once the writable accessor has stamped
  // each in turn (it reads no record).
  std::vector<CTask*> tasks(static_cast<std::size_t>(records.GetTaskCount()));
  for (std::size_t t = 0; t < tasks.size(); ++t) tasks[t] = records.GetTask(static_cast<int>(t));
  constexpr std::size_t kTasksPerRun = 4096;
  ForEachRunInParallel(tasks.size(), kTasksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      CTask& task = *tasks[t];
      task.ScheduleSensitivityIndex =
          ScheduleSensitivityIndex(task.CriticalityIndex, task.ElapsedDurationStdDeviation, planDeviation);
    }
  });
  return true;
}

}  // namespace quel
