// Duration and cost sensitivity of the tasks, by product-moment and by
// rank correlation.
#include "risk/run/sensitivity/sensitivity.h"

#include <span>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/results/risk_results_types.h"
#include "risk/run/sensitivity/sensitivity_frame.h"
#include "risk/run/sensitivity/sensitivity_plan.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "risk/run/sensitivity/sensitivity_statistics.h"

namespace quel {

namespace {

// A reference series with what is measured of it once for all tasks.
struct Reference {
  std::vector<double> values;
  // Used by the product-moment method only, and left at 0 when there are fewer than two
  // iterations.
  double mean = 0.0;
  double stdDev = 0.0;
  // Filled by the rank method only, together with the ties flag that RankValues returns for them.
  std::vector<double> ranks;
  bool ties = false;
};

// Demands one value per iteration, because the correlations pair the reference and a task by
// position: index i has to mean the same iteration in both.
bool ReadReference(ISensitivitySeries& results, int type, const std::string& id, Reference& out) {
  return results.ReadSeries(type, id, out.values, nullptr) &&
         static_cast<int>(out.values.size()) == results.GetIterationCount();
}

// A read of a task's series that gives one value per iteration.
bool ReadTask(ISensitivitySeries& results, int type, const std::string& id, std::vector<double>& values,
              std::vector<int>* present, int iterations) {
  if (!results.ReadSeries(type, id, values, present)) return false;
  if (static_cast<int>(values.size()) != iterations) return false;
  // The presence flags are checked as well, since the caller indexes them alongside the values.
  return present == nullptr || present->size() == values.size();
}

}  // namespace

// The task calculations here consult this only when a reference task is set; against the whole
// plan they use duration whatever the setting says.
int SensitivityReferenceType(int referenceValue) {
  switch (referenceValue) {
    case 0:
      return kResultStart;
    case 2:
      return kResultFinish;
    default:
      return kResultDuration;
  }
}

// Handles just the kinds whose method is 0. With durationMethod 0 and costMethod 1 it writes
// DurationSensitivity and leaves CostSensitivity to the rank calculation.
SensitivityOutcome CalcSensitivityProductMoment(ISensitivityPlan& plan, ISensitivitySeries& results,
                                                CRiskCancel& progress, std::int64_t startClock) {
  const SensitivitySettings settings = plan.GetSensitivitySettings();
  const bool doDuration = settings.calcDuration && settings.durationMethod == 0;
  const bool doCost = settings.calcCost && settings.costMethod == 0;
  // Nothing to do counts as completed, even without readable results, and no figures are reported
  // as computed.
  if (!doDuration && !doCost) return SensitivityOutcome::kCompleted;
  if (!results.IsReadable()) return SensitivityOutcome::kNoResults;
  const int iterations = results.GetIterationCount();
  const auto n = static_cast<std::size_t>(iterations > 0 ? iterations : 0);

  // A reference task the results do not know is dropped: the whole plan
  // is used, and the setting says so from now on.
  std::string durationTask = settings.durationReferenceTask;
  if (!durationTask.empty() && !results.HasTask(durationTask)) {
    plan.ClearReferenceTask(false);
    // The reference is cleared in the plan's settings and in the register data alike; `settings`
    // is a copy taken earlier, so the local ID is cleared separately.
    plan.SetRegisterSensitivityValue("DurTask", "");
    durationTask.clear();
  }
  std::string costTask = settings.costReferenceTask;
  if (!costTask.empty() && !results.HasTask(costTask)) {
    plan.ClearReferenceTask(true);
    plan.SetRegisterSensitivityValue("CostTask", "");
    costTask.clear();
  }

  Reference durationRef;
  Reference costRef;
  if (doDuration) {
    const int type = durationTask.empty() ? kResultDuration : SensitivityReferenceType(settings.referenceValue);
    if (!ReadReference(results, type, durationTask, durationRef)) return SensitivityOutcome::kNoResults;
  }
  if (doCost && !ReadReference(results, kResultCost, costTask, costRef)) return SensitivityOutcome::kNoResults;
  // Measured once here and passed to each task's correlation; the loop below correlates only for n
  // >= 2, so smaller runs never use the zeros left behind.
  if (n > 1) {
    durationRef.mean = SeriesMean(durationRef.values);
    durationRef.stdDev = SeriesStdDev(durationRef.values, n, durationRef.mean);
    costRef.mean = SeriesMean(costRef.values);
    costRef.stdDev = SeriesStdDev(costRef.values, n, costRef.mean);
  }

  // Created after the references are read, so the failures above need no Restore, and before the
  // first task is written, so it keeps the old values.
  SensitivityFrame frame(plan, progress, startClock, doDuration, doCost);
  PlanRecords& records = plan.GetRecords();
  std::vector<double> values;
  for (int t = 0; t < frame.TaskCount(); ++t) {
    CTask* task = records.GetTask(t);
    const std::string id = task->ID;
    frame.ShowTask(t, id);
    const bool markDuration = plan.GetSensitivityMark(t, kSensitivityMarkDuration);
    const bool markCost = plan.GetSensitivityMark(t, kSensitivityMarkCost);
    const bool inResults = results.HasTask(id);
    if (doDuration) {
      // A task that is unmarked, absent from the results or run for fewer than two iterations is
      // written as 0 rather than keeping its old figure.
      double value = 0.0;
      if (markDuration && n >= 2 && inResults) {
        if (!ReadTask(results, kResultDuration, id, values, nullptr, iterations)) {
          // Earlier tasks already carry new figures by now, so they are put back before the
          // failure is reported.
          frame.Restore();
          return SensitivityOutcome::kNoResults;
        }
        // Scales the coefficient to percent: 0.85 becomes 85.
        value = 100.0 * ProductMomentCorrelation(durationRef.values, values, n, true, durationRef.mean,
                                                 durationRef.stdDev);
      }
      task->DurationSensitivity = value;
    }
    if (doCost) {
      double value = 0.0;
      if (markCost && n >= 2 && inResults) {
        if (!ReadTask(results, kResultCost, id, values, nullptr, iterations)) {
          frame.Restore();
          return SensitivityOutcome::kNoResults;
        }
        value = 100.0 * ProductMomentCorrelation(costRef.values, values, n, true, costRef.mean, costRef.stdDev);
      }
      task->CostSensitivity = value;
    }
    // Checked after the last task too, so a Cancel there still restores everything and reports
    // kStopped.
    if (!frame.FinishTask()) {
      frame.Restore();
      return SensitivityOutcome::kStopped;
    }
  }
  plan.SetSensitivityComputed(doDuration, doCost);
  return SensitivityOutcome::kCompleted;
}

namespace {

// The rank coefficient of a task's series with the reference over the
// iterations kept; the reference's own ranks are reused when every
// iteration is kept.
class RankCorrelator {
 public:
  // With every iteration kept, `ref.ranks` must already be filled. Otherwise both series are cut
  // down to the kept iterations and ranked afresh, because leaving values out changes the ranks of
  // the rest.
  double Correlate(std::span<const double> task, const Reference& ref, std::span<const int> present, bool all) {
    if (all) {
      if (task.size() <= 1) return 0.0;
      const bool ties = workspace_.RankValues(task, taskRanks_);
      return RankWorkspace::CorrelateRanks(taskRanks_, ties, ref.ranks, ref.ties);
    }
    keptTask_.clear();
    keptRef_.clear();
    for (std::size_t i = 0; i < task.size(); ++i) {
      // Drops the same iteration from both series to keep the pairs aligned: present {1, 0, 1},
      // task {5, -1, 7} and reference {10, 20, 12} leave {5, 7} and {10, 12}.
      if (present[i] == 0) continue;
      keptTask_.push_back(task[i]);
      keptRef_.push_back(ref.values[i]);
    }
    if (keptTask_.size() <= 1) return 0.0;
    return workspace_.RankCorrelation(keptTask_, keptRef_);
  }

 private:
  RankWorkspace workspace_;
  std::vector<double> taskRanks_;
  std::vector<double> keptTask_;
  std::vector<double> keptRef_;
};

}  // namespace

// Handles just the kinds whose method is 1. Unlike the product-moment figure, each coefficient is
// weighted by the percentage of iterations in which the task existed.
SensitivityOutcome CalcSensitivityRankCorrelation(ISensitivityPlan& plan, ISensitivitySeries& results,
                                                  CRiskCancel& progress, std::int64_t startClock) {
  const SensitivitySettings settings = plan.GetSensitivitySettings();
  const bool doDuration = settings.calcDuration && settings.durationMethod == 1;
  const bool doCost = settings.calcCost && settings.costMethod == 1;
  if (!doDuration && !doCost) return SensitivityOutcome::kCompleted;
  if (!results.IsReadable()) return SensitivityOutcome::kNoResults;
  const int iterations = results.GetIterationCount();
  PlanRecords& records = plan.GetRecords();

  Reference durationRef;
  Reference costRef;
  RankWorkspace workspace;
  if (doDuration) {
    std::string id = settings.durationReferenceTask;
    if (!id.empty() && !results.HasTask(id)) {
      plan.ClearReferenceTask(false);
      id.clear();
    }
    const int type = id.empty() ? kResultDuration : SensitivityReferenceType(settings.referenceValue);
    if (!ReadReference(results, type, id, durationRef)) return SensitivityOutcome::kNoResults;
    // Ranked once here and reused for each task that existed in all iterations.
    durationRef.ties = workspace.RankValues(durationRef.values, durationRef.ranks);
  }
  if (doCost) {
    std::string id = settings.costReferenceTask;
    if (!id.empty() && !results.HasTask(id)) {
      plan.ClearReferenceTask(true);
      id.clear();
    }
    // A reference task gone from the plan since the run measures against
    // the plan's costs.
    if (!id.empty() && records.GetTaskIndexById(id) < 0) id.clear();
    if (!ReadReference(results, kResultCost, id, costRef)) return SensitivityOutcome::kNoResults;
    costRef.ties = workspace.RankValues(costRef.values, costRef.ranks);
  }

  SensitivityFrame frame(plan, progress, startClock, doDuration, doCost);
  RankCorrelator correlator;
  std::vector<double> durations;
  std::vector<double> costs;
  // Comes from the duration read and serves the cost figure as well, which is why durations are
  // read even when only cost is calculated.
  std::vector<int> present;
  for (int t = 0; t < frame.TaskCount(); ++t) {
    CTask* task = records.GetTask(t);
    const std::string id = task->ID;
    frame.ShowTask(t, id);
    const bool markDuration = plan.GetSensitivityMark(t, kSensitivityMarkDuration);
    const bool markCost = plan.GetSensitivityMark(t, kSensitivityMarkCost);
    // Only saves the reads when both kinds are calculated; with a single kind, an unmarked task is
    // read and then held at 0 by the mark tests below.
    const bool bothOff = doDuration && doCost && !markDuration && !markCost;
    double durationValue = 0.0;
    double costValue = 0.0;
    // The iteration test also protects the division by `iterations` below.
    if (!bothOff && results.HasTask(id) && iterations > 0) {
      // The iterations in which the task existed are the ones its duration
      // is not -1; a task that always existed keeps all of them.
      if (!ReadTask(results, kResultDuration, id, durations, &present, iterations) ||
          (doCost && !ReadTask(results, kResultCost, id, costs, nullptr, iterations))) {
        frame.Restore();
        return SensitivityOutcome::kNoResults;
      }
      int kept = 0;
      for (const int p : present) kept += p != 0 ? 1 : 0;
      const bool all = kept == iterations;
      // Also does the scaling to percent. With 250 of 1000 iterations kept the share is 25, so a
      // coefficient of 0.8 gives 20; with all kept it gives 80.
      const double share = static_cast<double>(kept) * 100.0 / static_cast<double>(iterations);
      const bool milestone = IsMilestoneTaskType(task->TaskType);
      const bool finished = task->ActualFinish > 0;
      // Milestones are left out of the duration figure but not the cost figure, while finished
      // tasks get 0 for both. A correlation needs at least two kept iterations.
      if (doDuration && markDuration && !milestone && !finished && kept > 1)
        durationValue = correlator.Correlate(durations, durationRef, present, all) * share;
      if (doCost && markCost && !finished && kept > 1)
        costValue = correlator.Correlate(costs, costRef, present, all) * share;
    }
    if (doDuration) task->DurationSensitivity = durationValue;
    if (doCost) task->CostSensitivity = costValue;
    if (!frame.FinishTask()) {
      frame.Restore();
      return SensitivityOutcome::kStopped;
    }
  }
  // Reached only when each task has been written, so a stopped or failed calculation is not
  // recorded as matching the results.
  plan.SetSensitivityComputed(doDuration, doCost);
  return SensitivityOutcome::kCompleted;
}

}  // namespace quel
