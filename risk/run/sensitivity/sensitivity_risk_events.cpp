// Sensitivity of the risk events of a plan built from the risk register:
// how the occurrence of each event's first impact task moves with the
// references.
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_types.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_frame.h"
#include "risk/run/sensitivity/sensitivity_plan.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "risk/run/sensitivity/sensitivity_statistics.h"

namespace quel {

namespace {

// A reference task of the register's settings, emptied (and written back
// empty) when the results do not know it.
std::string RegisterReferenceTask(ISensitivityPlan& plan, ISensitivitySeries& results, std::string_view key) {
  // Blanks around the stored ID would keep it from matching a task, and an ID of blanks alone
  // counts as none. An empty result makes the caller's ReadSeries take the whole plan as the
  // reference.
  std::string id = Trim(plan.GetRegisterSensitivityValue(key), "\t\n ");
  if (!id.empty() && !results.HasTask(id)) {
    plan.SetRegisterSensitivityValue(key, "");
    id.clear();
  }
  return id;
}

}  // namespace

// Correlates each reference series with a 0/1 series of the iterations in which the task existed,
// and stores 100 times the coefficient. Reference durations 10, 20, 10, 20 with a task present
// only in the second and fourth iteration give a coefficient of 1, stored as 100.
SensitivityOutcome CalcRiskEventSensitivity(ISensitivityPlan& plan, ISensitivitySeries& results,
                                            CRiskCancel& progress, std::int64_t startClock) {
  if (!results.IsReadable()) return SensitivityOutcome::kNoResults;
  const int iterations = results.GetIterationCount();
  // A negative count must become 0 before the cast, which would otherwise turn it into a huge
  // unsigned size.
  const auto n = static_cast<std::size_t>(iterations > 0 ? iterations : 0);

  const std::string durationTask = RegisterReferenceTask(plan, results, "DurTask");
  const std::string startDurFin = plan.GetRegisterSensitivityValue("StartDurFin");
  const int referenceValue = startDurFin.empty() ? 0 : ParseIntPrefix(startDurFin);
  const std::string costTask = RegisterReferenceTask(plan, results, "CostTask");

  std::vector<double> durationRef;
  std::vector<double> costRef;
  // StartDurFin matters only with a reference task; the whole plan is measured by its duration.
  const int durationType = durationTask.empty() ? kResultDuration : SensitivityReferenceType(referenceValue);
  // The correlation pairs values by iteration index, so both references need exactly n values.
  // Failing here leaves the tasks' earlier figures as they were.
  if (!results.ReadSeries(durationType, durationTask, durationRef, nullptr) ||
      !results.ReadSeries(kResultCost, costTask, costRef, nullptr) || durationRef.size() != n || costRef.size() != n)
    return SensitivityOutcome::kNoResults;
  double durationMean = 0.0;
  double durationStdDev = 0.0;
  double costMean = 0.0;
  double costStdDev = 0.0;
  // The references are measured once and passed on as known for every task. With fewer than two
  // iterations these zeros go unused, because the loop asks for n > 1 too.
  if (n > 1) {
    durationMean = SeriesMean(durationRef);
    durationStdDev = SeriesStdDev(durationRef, n, durationMean);
    costMean = SeriesMean(costRef);
    costStdDev = SeriesStdDev(costRef, n, costMean);
  }

  // The register's results are user fields, not the task fields the frame
  // keeps; a cancelled calculation leaves what it wrote.
  SensitivityFrame frame(plan, progress, startClock, false, false);
  PlanRecords& records = plan.GetRecords();
  std::vector<double> durations;
  std::vector<int> present;
  std::vector<double> occurrence;
  for (int t = 0; t < frame.TaskCount(); ++t) {
    const std::string id = records.GetTask(t)->ID;
    frame.ShowTask(t, id);
    if (plan.GetTaskUserFieldText(t, "RiskTaskType") == "RiskImpact" &&
        plan.GetTaskUserFieldText(t, "RiskFirstEvent") == "Yes") {
      // The zeros are written as they stand for a task the results do not know and for runs of
      // fewer than two iterations, where the correlation would return 1 and show as 100.
      double durationValue = 0.0;
      double costValue = 0.0;
      if (n > 1 && results.HasTask(id)) {
        // Only the presence flags are used; the durations are read because the flags come with
        // them.
        if (!results.ReadSeries(kResultDuration, id, durations, &present) || present.size() != n)
          return SensitivityOutcome::kNoResults;
        occurrence.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) occurrence[i] = present[i] != 0 ? 1.0 : 0.0;
        // An event that occurs in every iteration, or in none, makes a constant series, whose
        // coefficient is 0.
        durationValue = 100.0 * ProductMomentCorrelation(durationRef, occurrence, n, true, durationMean, durationStdDev);
        costValue = 100.0 * ProductMomentCorrelation(costRef, occurrence, n, true, costMean, costStdDev);
      }
      plan.SetTaskNumberUserField(t, "RiskDurationSens", durationValue);
      plan.SetTaskNumberUserField(t, "RiskCostSens", costValue);
    }
    if (!frame.FinishTask()) return SensitivityOutcome::kStopped;
  }
  // Set only once the loop has passed every task; a stop or an unreadable series returns earlier
  // and leaves both values alone.
  plan.SetRegisterSensitivityValue("RiskDurSensitivityUTD", "1");
  plan.SetRegisterSensitivityValue("RiskCostSensitivityUTD", "1");
  return SensitivityOutcome::kCompleted;
}

}  // namespace quel
