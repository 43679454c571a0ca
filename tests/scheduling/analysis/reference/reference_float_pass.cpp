// The float pass: total and free floats, durations, and the delay of
// "As late as possible" tasks.
#include <algorithm>

#include "tests/scheduling/analysis/reference/reference_calculation.h"
#include "tests/scheduling/analysis/reference/reference_successor_walk.h"

namespace quel {

// Computes floats from successors back to predecessors. It clears last run's marks, then starts a
// walk from each task not yet done, and a task gets its final floats when the walk leaves it,
// after the successors it waits for. That order matters because ComputeFloats may delay a task,
// and its predecessors must measure against the delayed dates. The link callback is empty because
// ComputeFloats reads the successor links itself.
void ReferenceCalculation::FloatPass() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const int dataDate = settings_.DataDate;
  for (ScheduleTask& task : tasks) {
    SuccCursor(task) = 0;
    PushedCursor(task) = -1;
    // A done flag left from an earlier run would make the loop below skip the task and keep its
    // old floats.
    task.EngineFlags &=
        static_cast<std::uint8_t>(~(kTaskFloatDone | kTaskFloatStarted | kTaskEarlyRootFloats | kTaskDurationsCleared));
    // A summary in progress across the data date is measured from the data date: with data date
    // 10, dates 4 to 15 become 10 to 15, while dates 4 to 9 stay.
    if (task.TaskType == kTaskSummary && task.ScheduledFinish >= dataDate && task.ScheduledStart < dataDate)
      task.ScheduledStart = dataDate;
  }

  const int count = data_.TaskCount();
  for (int root = 0; root < count; ++root) {
    const ScheduleTask& rootTask = tasks[static_cast<std::size_t>(root)];
    if (rootTask.TaskType == kTaskHammock || rootTask.HasEngine(kTaskFloatDone)) continue;

    // A summary's floats come first so that its children can be limited by
    // them. A summary taken as a root keeps the ones it has before its
    // successors are done; one reached from a predecessor works them out
    // once its own successors and its parent are through, before its
    // children, and again once it is left.
    if (rootTask.TaskType == kTaskSummary && !rootTask.HasEngine(kTaskFloatStarted)) {
      ComputeFloats(root, false);
      tasks[static_cast<std::size_t>(root)].EngineFlags |= kTaskFloatStarted | kTaskEarlyRootFloats;
    }
    WalkSuccessors(
        root, [](const ScheduleTask& t) { return !t.HasEngine(kTaskFloatDone); },
        [&](int x, ScheduleTask& task) {
          // This runs for every child entry, so the started flag limits the early calculation to
          // the first one.
          if (task.HasEngine(kTaskFloatStarted) || task.TaskType != kTaskSummary) return;
          task.EngineFlags |= kTaskFloatStarted;
          ComputeFloats(x, false);
        },
        [](int, const ScheduleLink&) {},
        [&](int x, ScheduleTask& task) {
          // A summary with early root floats is not recalculated here, so the as-late-as-possible
          // delay never reaches it.
          if (!task.HasEngine(kTaskEarlyRootFloats)) ComputeFloats(x, true);
          task.EngineFlags |= kTaskFloatDone;
        });
  }
}

// Even types (0 and 2) are bound by the successor's start, odd ones by its finish.
int ReferenceCalculation::FreeFloatLimit(ScheduleTask& x, const ScheduleLink& link, int type) {
  const ScheduleTask& successor = data_.tasks[static_cast<std::size_t>(link.Task)];
  WorkingTimeView lagView;
  const bool lagCalendar = LagView(link, successor, x, lagView);
  const int base = (type & 1) == 0 ? successor.ScheduledStart : successor.ScheduledFinish;
  return BackwardRuleDate(type, base, link.Lag, lagCalendar, lagView, x);
}

// Can run twice for a summary; the first run passes false, so no dates move before its successors
// are through.
void ReferenceCalculation::ComputeFloats(int x, bool delayAsLateAsPossible) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  const WorkingTimeView view = TaskView(task);
  const int dataDate = settings_.DataDate;

  DeferredTaskResults& deferred = data_.WriteDeferred()[static_cast<std::size_t>(x)];
  if (task.IsFinished()) {
    task.CalculatedDuration = 0;
    task.TotalStartFloat = 0;
    task.TotalFloat = 0;
    deferred = {0, 0, CountWorking(view, In(task).ActualStart - 1, In(task).ActualFinish)};
    if (task.TaskType == kTaskMonitor) {
      task.RemainingDuration = 0;
      // FloatPass clears this flag at its start, so it tells of a duration zeroed in the current
      // run.
      task.EngineFlags |= kTaskDurationsCleared;
    }
    return;
  }

  // Counts exclude the first date and include the second: scheduled start 10 and late start 13,
  // all periods working, give 3.
  task.TotalStartFloat = task.IsStarted() ? 0 : CountWorking(view, task.ScheduledStart, task.LateStart);
  task.TotalFloat = CountWorking(view, task.ScheduledFinish, task.LateFinish);
  if (task.TaskType == kTaskMonitor) {
    task.TotalStartFloat = 0;
    task.TotalFloat = 0;
  }
  const bool milestone = IsMilestoneSchedType(task.SchedType);
  if (milestone) {
    deferred.ElapsedDuration = 0;
    task.CalculatedDuration = 0;
  } else {
    int workStart = task.ScheduledStart;
    deferred.ElapsedDuration = 0;
    if (task.IsStarted()) {
      // Covers the actual start up to the period before the data date: start 5 and data date 10
      // give 5 working periods, 5 to 9.
      deferred.ElapsedDuration = CountWorking(view, In(task).ActualStart - 1, dataDate - 1);
      if (!settings_.RetainedLogic) workStart = dataDate;
    }
    task.CalculatedDuration = CountWorking(view, workStart - 1, task.ScheduledFinish);
  }

  // Free floats start at the total floats and are only lowered, so without limiting links or
  // parent they equal them.
  int freeFinish = task.TotalFloat;
  int freeStart = task.TotalStartFloat;
  const ScheduleTask* parent =
      task.ParentSummary >= 0 ? &data_.tasks[static_cast<std::size_t>(task.ParentSummary)] : nullptr;
  if (parent != nullptr) {
    // Needs the parent's free floats already worked out, which is why FloatPass calculates a
    // summary before its children.
    const DeferredTaskResults parentFree = data_.DeferredAt(static_cast<std::size_t>(task.ParentSummary));
    if (parent->HasEngine(kTaskHasFinishSuccessors)) freeFinish = std::min(freeFinish, parentFree.FreeFloat);
    if (parent->HasEngine(kTaskHasStartSuccessors)) freeStart = std::min(freeStart, parentFree.FreeStartFloat);
  }
  for (int i = Fixed(task).SuccessorCount - 1; i >= 0; --i) {
    const ScheduleLink& link =
        data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + Fixed(task).PredecessorCount + i)];
    // Hierarchy links are left out because the parent's limit was applied above.
    if (!link.Active || IsHierarchyLinkKind(link.Kind)) continue;
    const ScheduleTask& successor = data_.tasks[static_cast<std::size_t>(link.Task)];
    if (successor.TaskType == kTaskHammock) continue;
    const int type = AdjustedType(link.Kind, task.SchedType, successor.SchedType);
    const int limit = FreeFloatLimit(task, link, type);
    // Types 2 and 3 leave from this task's finish, 0 and 1 from its start.
    if ((type & 2) != 0) {
      freeFinish = std::min(freeFinish, CountWorking(view, task.ScheduledFinish, limit));
    } else {
      const int free = CountWorking(view, task.ScheduledStart, limit);
      freeStart = std::min(freeStart, free);
      // A milestone's start limit holds its finish too.
      if (milestone) freeFinish = std::min(freeFinish, free);
    }
  }
  deferred.FreeFloat = freeFinish;
  deferred.FreeStartFloat = std::min(freeStart, freeFinish);

  if (delayAsLateAsPossible && task.Constraint == kConstraintAsLateAsPossible) {
    const bool parentHasFinishSuccessors = parent != nullptr && parent->HasEngine(kTaskHasFinishSuccessors);
    const int delay = parentHasFinishSuccessors ? task.TotalStartFloat : deferred.FreeStartFloat;
    if (delay > 0) {
      // The first period walked counts, hence the + 1: start 10 with delay 3 gives 13, if all
      // periods work. The floats stored above keep their values from before the move.
      task.ScheduledStart = WalkForward(view, task.ScheduledStart + 1, delay, task);
      task.NudgeBound = task.ScheduledStart;
      task.ScheduledFinish = WalkForward(view, task.ScheduledStart, task.RemainingDuration, task);
    }
  }
}

}  // namespace quel
