/*
 * Picks the source of the three values by result type: resource quantities and cash-flow figures
 * are asked of the plan directly, while the other types are worked out from one task or from a
 * pass over the whole plan. Values start at zero, and a type that a branch does not handle leaves
 * them so. The actual part is added to the deterministic value in one place at the end, so the
 * helpers must return the two separately.
 */
#include "risk/inputs/risk_reference_values.h"

#include <algorithm>

#include "model/records/plan_records.h"

namespace quel {

namespace {

// The earliest target start (0 starts left out) and the latest target
// finish of the tasks not ignored, both starting from the plan start.
void TargetSpan(const PlanRecords& records, int planStart, int& earliest, int& latest) {
  // Starting from the plan start means the earliest start can't come out later than it, nor the
  // latest finish earlier, even with no tasks.
  earliest = planStart;
  latest = planStart;
  for (int i = 0; i < records.GetTaskCount(); ++i) {
    const CTask& task = *records.GetTask(i);
    if (task.IgnoreTask) continue;
    const int start = task.GetTargetStart();
    if (start != 0) earliest = std::min(earliest, start);
    latest = std::max(latest, task.GetTargetFinish());
  }
}

RiskReferenceValues TaskValues(const IRiskResultsPlan& plan, int type, int index, const RiskPlanDates& dates) {
  RiskReferenceValues values;
  const CTask* task = plan.GetRecords().TryGetTask(index);
  if (task == nullptr) return values;
  switch (type) {
    case kResultDuration:
      values.deterministic = task->CalculatedDuration;
      values.target = task->OriginalDuration;
      // A started but unfinished task counts its actual duration up to the data date; an actual
      // start below 1 means not started and leaves the part at 0.
      if (task->ActualStart >= 1) {
        const int until = task->ActualFinish >= 1 ? task->ActualFinish : dates.dataDate;
        values.actualPart = plan.GetWorkingDuration(index, task->ActualStart, until);
      }
      break;
    case kResultStart:
      values.deterministic = task->Start;
      values.target = task->GetTargetStart();
      break;
    case kResultFinish:
      values.deterministic = task->Finish;
      values.target = task->GetTargetFinish();
      break;
    case kResultFloat:
      // Once the task has an actual start, its total float is taken in place of the start float.
      values.deterministic = task->ActualStart == 0 ? task->TotalStartFloat : task->TotalFloat;
      break;
    case kResultCost:
      values.deterministic = plan.GetTaskCost('r', index);
      values.target = plan.GetTaskCost('b', index);
      values.actualPart = plan.GetTaskCost('a', index);
      break;
    default:
      break;
  }
  return values;
}

RiskReferenceValues PlanValues(const IRiskResultsPlan& plan, int type, const RiskPlanDates& dates) {
  RiskReferenceValues values;
  const PlanRecords& records = plan.GetRecords();
  int earliest = 0;
  int latest = 0;
  switch (type) {
    case kResultDuration: {
      // Both end days count: data date 100 and plan finish 109 give 10 days.
      values.deterministic = static_cast<double>(dates.planFinish) - dates.dataDate + 1;
      TargetSpan(records, dates.planStart, earliest, latest);
      // Equal ends give 0, not the 1 that the inclusive count would yield, so a plan without a
      // target span has no target duration.
      values.target = latest == earliest ? 0.0 : static_cast<double>(latest) - earliest + 1;
      int firstActual = dates.dataDate;
      for (int i = 0; i < records.GetTaskCount(); ++i) {
        const CTask& task = *records.GetTask(i);
        if (!task.IgnoreTask && task.ActualStart != 0) firstActual = std::min(firstActual, task.ActualStart);
      }
      // The data date is left out because the deterministic part already counts it. With a first
      // actual start of 90, data date 100 and finish 109, the parts are 10 and 10, together the 20
      // days from 90 to 109.
      values.actualPart = static_cast<double>(dates.dataDate) - firstActual;
      break;
    }
    case kResultStart:
      values.deterministic = dates.dataDate;
      TargetSpan(records, dates.planStart, earliest, latest);
      values.target = earliest;
      break;
    case kResultFinish:
      values.deterministic = dates.planFinish;
      values.target = dates.planTargetFinish;
      break;
    case kResultCost:
      for (int i = 0; i < records.GetTaskCount(); ++i) {
        const CTask& task = *records.GetTask(i);
        if (task.IgnoreTask || task.TaskType == kTaskMonitor || !plan.IsTaskInPlanCostSums(i)) continue;
        values.deterministic += plan.GetTaskCost('r', i);
        values.target += plan.GetTaskCost('b', i);
        values.actualPart += plan.GetTaskCost('a', i);
      }
      break;
    default:
      break;
  }
  return values;
}

}  // namespace

RiskReferenceValues ComputeRiskReferenceValues(const IRiskResultsPlan& plan, int type, int task, int resource) {
  RiskReferenceValues values;
  switch (type) {
    case kResultResources:
      if (!plan.GetResourceQuantities(resource, values.deterministic, values.target, values.actualPart)) {
        // The call writes straight into the fields, so a failed one is wiped back to zeros.
        values = RiskReferenceValues();
      }
      break;
    case kResultIrr:
    case kResultNpv: {
      double npv = 0.0;
      double irr = 0.0;
      plan.ComputeCashFlow(npv, irr);
      // The rate is scaled by 100 into a percentage; the net present value is taken as it is.
      values.deterministic = type == kResultNpv ? npv : irr * 100.0;
      values.target = type == kResultNpv ? plan.GetNpvTarget() : plan.GetIrrTarget();
      break;
    }
    default: {
      const RiskPlanDates dates = plan.GetPlanDates();
      values = task >= 0 ? TaskValues(plan, type, task, dates) : PlanValues(plan, type, dates);
      break;
    }
  }
  if (plan.GetRiskResultsOptions().addActuals &&
      (type == kResultResources || type == kResultDuration || type == kResultCost)) {
    values.deterministic += values.actualPart;
  }
  return values;
}

}  // namespace quel
