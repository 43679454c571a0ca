// The float pass: total and free floats, durations, and the delay of
// "As late as possible" tasks.
#include <algorithm>

#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/task_floats.h"

namespace quel {

QUEL_PROCESSOR_CLONES void ScheduleCalculation::FloatPassInTableOrder() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const int dataDate = settings_.DataDate;
  const auto clearDurationsMark = [](ScheduleTask& task) {
    task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);
  };
  // A task's floats read the scheduled dates of its successors, summaries
  // among them: every summary's start is moved to the data date first.
  for (const std::int32_t summary : data_.order.summaries) {
    ScheduleTask& task = tasks[static_cast<std::size_t>(summary)];
    clearDurationsMark(task);
    if (task.ScheduledFinish >= dataDate && task.ScheduledStart < dataDate) task.ScheduledStart = dataDate;
  }
  for (const std::int32_t summary : data_.order.summaries) ComputeFloats(summary, true);
  // No scheduled finish moves here: the plan finish is taken on the way.
  std::int32_t latest = 0;
  for (int t = data_.TaskCount() - 1; t >= 0; --t) {
    ScheduleTask& task = tasks[static_cast<std::size_t>(t)];
    const std::int8_t type = task.TaskType;
    if (type != kTaskMonitor) latest = std::max(latest, task.ScheduledFinish);
    if (type == kTaskSummary) continue;
    clearDurationsMark(task);
    if (type != kTaskHammock) ComputeFloatsInPass(t, true, true);
  }
  latestFinish_ = latest;
  planFinishSeen_ = true;
}

QUEL_PROCESSOR_CLONES void ScheduleCalculation::FloatPass() {
  planFinishSeen_ = false;
  if (floatsDone_) {
    // The backward pass computed them and took the plan finish.
    planFinishSeen_ = true;
    return;
  }
  TakeDeferred();
  if (setUpRan_ && !hasAsLateAsPossible_ && !parentAfterChild_ && data_.order.floatLoops == 0) {
    // The set-up pass saw no "As late as possible" task and the backward
    // pass no parent after its child: the loop below would take the
    // table-order branch.
    FloatPassInTableOrder();
    return;
  }
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const int dataDate = settings_.DataDate;
  const int taskCount = data_.TaskCount();
  bool delays = false;
  bool parentsFirst = true;
  for (int t = 0; t < taskCount; ++t) {
    ScheduleTask& task = tasks[static_cast<std::size_t>(t)];
    task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);
    if (task.TaskType == kTaskSummary && task.ScheduledFinish >= dataDate && task.ScheduledStart < dataDate)
      task.ScheduledStart = dataDate;
    if (task.Constraint == kConstraintAsLateAsPossible) delays = true;
    if (task.ParentSummary >= t) parentsFirst = false;
  }
  if (!delays && parentsFirst && data_.order.floatLoops == 0) {
    // Without "As late as possible" delays no scheduled date moves in this
    // pass, so a task's floats depend only on its parent summary's: the
    // order's steps give the same results as the summaries in outline order
    // (parents first), then every other task but the hammocks, each once.
    // The others go from the end of the table, where the successors they
    // read were just worked on.
    for (const std::int32_t summary : data_.order.summaries) ComputeFloats(summary, true);
    for (int t = taskCount - 1; t >= 0; --t) {
      const std::int8_t type = tasks[static_cast<std::size_t>(t)].TaskType;
      if (type != kTaskHammock && type != kTaskSummary) ComputeFloatsInPass(t, true, true);
    }
    return;
  }
  // A summary's floats come first where its children are limited by them
  // (the order's early steps), the others once the successors are through.
  if (!data_.order.floatsCurrent) {
    RecordFloatWalk(nullptr);
    data_.order.floatsCurrent = true;
  }
  const PassStep* const steps = data_.order.floats.data();
  const std::size_t count = data_.order.floats.size();
  for (std::size_t i = 0; i < count; ++i) {
    const PassStep& step = steps[i];
    if (step.what == kStepLeave) {
      ComputeFloatsInPass(step.task, true, true);
    } else if (step.what == kStepEarlyFloats) {
      ComputeFloats(step.task, false);
    } else {
      PassLoopStep(step);
    }
  }
}

int ScheduleCalculation::FreeFloatLimit(ScheduleTask& x, const ScheduleLink& link, int type) {
  const ScheduleTask& successor = data_.tasks[static_cast<std::size_t>(link.Task)];
  WorkingTimeView lagView = PlainView();
  const bool lagCalendar = LagView(link, successor, x, lagView);
  const int base = (type & 1) == 0 ? successor.ScheduledStart : successor.ScheduledFinish;
  return BackwardRuleDate(type, base, link.Lag, lagCalendar, lagView, x);
}

void ScheduleCalculation::CompleteFreeFloats() {
  TakeDeferred();
  for (ScheduleTask& task : data_.tasks) {
    if (task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock) continue;
    const WorkingTimeView view = TaskView(task);
    const bool milestone = IsMilestoneSchedType(task.SchedType);
    // The pass that left them gave a finished task its other floats alone.
    if (task.IsFinished()) {
      Deferred(task) = {0, 0, ElapsedDurationOf(task, view, milestone)};
      continue;
    }
    DeferredTaskResults& deferred = Deferred(task);
    deferred.ElapsedDuration = ElapsedDurationOf(task, view, milestone);
    ComputeFreeFloats(task, deferred, view, milestone);
  }
}

void ScheduleCalculation::ComputeFloats(int x, bool delayAsLateAsPossible, bool freeFloats) {
  if (freeFloats) TakeDeferred();
  ComputeFloatsInPass(x, delayAsLateAsPossible, freeFloats);
}

}  // namespace quel
