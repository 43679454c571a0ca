/*
 * Converts a task record in place: the new type is written, progress is zeroed and the
 * percent-complete method is taken from the plan. The milestone and hammock changes look the task
 * up by index and also drop its duration risk and recompute its percentage lags, while the normal
 * change works on the record it is given and leaves risk, constraint and lags as they are.
 */
#include "model/task_type_change.h"

#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/task_type_services.h"

namespace quel {

namespace {

// The value of a drawing style that holds the symbol shape.
constexpr int kShapeStyleSymbolShape = 9;

void ResetProgress(CTask& task) {
  task.RemainingDuration = 0;
  task.OriginalDuration = 0;
  task.PercentComplete = 0.0;
  task.EnteredPercentComplete = 0.0;
}

void DeleteDurationRisk(ITaskTypeServices& plan, CTask& task) {
  const std::int32_t risk = task.DurationRisk;
  // Cleared before the deletion, which renumbers the risk indexes held in task records; a negative
  // index means there is no risk to delete.
  task.DurationRisk = -1;
  if (risk >= 0) plan.DeleteTaskRisk(risk);
}

}  // namespace

int MakeMilestoneTask(PlanRecords& records, ITaskTypeServices& plan, int task, bool report, std::int32_t type) {
  CTask* record = records.TryGetTask(task);
  if (record == nullptr || !IsMilestoneTaskType(type)) return 0;
  record->TaskType = type;
  ResetProgress(*record);
  record->PercentCompleteDefinition = plan.MilestonePercentCompleteMethod();
  record->ShapeStyles[0].Value(kShapeStyleSymbolShape) = -1;
  DeleteDurationRisk(plan, *record);
  // Runs last, when the record already holds its new type and zero durations.
  plan.RecomputePercentLags(task, report);
  return 0;
}

int MakeHammockTask(PlanRecords& records, ITaskTypeServices& plan, int task, bool report) {
  CTask* record = records.TryGetTask(task);
  if (record == nullptr) return 0;
  record->TaskType = kTaskHammock;
  ResetProgress(*record);
  record->PercentCompleteDefinition = plan.NormalPercentCompleteMethod();
  record->ConstraintType = kConstraintNone;
  record->ConstraintDate = 0;
  DeleteDurationRisk(plan, *record);
  plan.RecomputePercentLags(task, report);
  return 0;
}

int MakeNormalTask(ITaskTypeServices& plan, CTask& task) {
  task.TaskType = kTaskNormal;
  ResetProgress(task);
  task.PercentCompleteDefinition = plan.NormalPercentCompleteMethod();
  return 0;
}

}  // namespace quel
