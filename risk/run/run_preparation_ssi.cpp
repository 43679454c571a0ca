/*
 * Loads the plan's duration distribution, converts its deviation to days and writes each task's
 * index from it in parallel.
 */
#include "risk/run/run_preparation_ssi.h"

#include "model/records/plan_records.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/run_preparation_tasks.h"

namespace quel {

// For example, 50 percent criticality, 4 days of task deviation and 10 days of plan deviation give
// 20 percent.
double ScheduleSensitivityIndex(double criticalityIndex, double taskDeviationDays, double planDeviationDays) {
  if (planDeviationDays == 0.0) return 0.0;
  return criticalityIndex * taskDeviationDays / planDeviationDays;
}

bool ComputeScheduleSensitivity(PlanRecords& records, CRiskFile& results, int subUnitsPerDay) {
  // Must come first, since GetStdDeviation reads the loaded distribution.
  if (!results.LoadTaskDistribution(kResultDuration, "")) return false;
  const double planDeviation = results.GetStdDeviation() / static_cast<double>(subUnitsPerDay < 1 ? 1 : subUnitsPerDay);
  WriteEachTaskOnThreads(records, records.GetTaskCount(), [planDeviation](int, CTask& task) {
    task.ScheduleSensitivityIndex =
        ScheduleSensitivityIndex(task.CriticalityIndex, task.ElapsedDurationStdDeviation, planDeviation);
  });
  return true;
}

}  // namespace quel
