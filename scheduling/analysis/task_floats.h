#pragma once
// One task's floats and durations, inlined into the passes that compute
// them for every task (the backward pass on its way, the float pass); the
// others call ScheduleCalculation::ComputeFloats.
#include "scheduling/analysis/schedule_calculation.h"

namespace quel {

QUEL_ALWAYS_INLINE void ScheduleCalculation::AddFreeFloatLimit(FreeFloatBounds& bounds, ScheduleTask& task,
                                                               const ScheduleTask& successor,
                                                               const ScheduleLink& link) {
  const int type = AdjustedType(link.Kind, task.SchedType, successor.SchedType);
  // A lag without calendar (or none) is plain arithmetic on the
  // successor's date: a finish-to-start link allows the period before its
  // start, less the lag, a start- or finish-to-finish link the period of
  // its date, less the lag, with no walk (most links of most plans). A
  // start-to-finish link may walk on the task's calendars.
  const int limit = type != kLinkStartToFinish && (link.Lag == 0 || link.LagSet == kLagNoCalendar)
                        ? ((type & 1) == 0 ? successor.ScheduledStart : successor.ScheduledFinish) -
                              (type == kLinkFinishToStart ? 1 : 0) - link.Lag
                        : FreeFloatLimit(task, link, type);
  // A span counts the working periods up to its date, never fewer for a
  // later one: each side's least limit gives its least span.
  const unsigned side = (static_cast<unsigned>(type) >> 1) & 1;
  bounds.limits[side] = std::min(bounds.limits[side], limit);
  bounds.sides |= 1u << side;
}

template <typename StartSpan, typename FinishSpan>
QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::FreeFloatsOf(ScheduleTask& task, bool milestone,
                                                                         StartSpan fromStart, FinishSpan fromFinish,
                                                                         const FreeFloatBounds* given) {
  int freeFinish = task.TotalFloat;
  int freeStart = task.TotalStartFloat;
  const ScheduleTask* parent =
      task.ParentSummary >= 0 ? &data_.tasks[static_cast<std::size_t>(task.ParentSummary)] : nullptr;
  if (parent != nullptr) {
    if (parent->HasEngine(kTaskHasFinishSuccessors)) freeFinish = std::min(freeFinish, parent->FreeFloat);
    if (parent->HasEngine(kTaskHasStartSuccessors)) freeStart = std::min(freeStart, parent->FreeStartFloat);
  }
  FreeFloatBounds own;
  if (given == nullptr) {
    for (int i = Fixed(task).SuccessorCount - 1; i >= 0; --i) {
      const ScheduleLink& link =
          data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + Fixed(task).PredecessorCount + i)];
      if (!link.Active || IsHierarchyLinkKind(link.Kind)) continue;
      const ScheduleTask& successor = data_.tasks[static_cast<std::size_t>(link.Task)];
      if (successor.TaskType == kTaskHammock) continue;
      AddFreeFloatLimit(own, task, successor, link);
    }
    given = &own;
  }
  if ((given->sides & 2) != 0) freeFinish = std::min(freeFinish, fromFinish(given->limits[1]));
  if ((given->sides & 1) != 0) {
    const int free = fromStart(given->limits[0]);
    freeStart = std::min(freeStart, free);
    if (milestone) freeFinish = std::min(freeFinish, free);
  }
  task.FreeStartFloat = std::min(freeStart, freeFinish);
  task.FreeFloat = freeFinish;
  return parent;
}

QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::ComputeFreeFloats(ScheduleTask& task,
                                                                              const WorkingTimeView& view,
                                                                              bool milestone, int startUpTo,
                                                                              int finishUpTo,
                                                                              const FreeFloatBounds* bounds) {
  return FreeFloatsOf(
      task, milestone, [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return WorkingUpTo(view, limit) - startUpTo; },
      [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return WorkingUpTo(view, limit) - finishUpTo; }, bounds);
}

QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::ComputeFreeFloats(ScheduleTask& task,
                                                                              const WorkingTimeView& view,
                                                                              bool milestone) {
  if (!EveryPeriodWorks(view) && view.gapCount == 0)
    return ComputeFreeFloats(task, view, milestone, WorkingUpTo(view, task.ScheduledStart),
                             WorkingUpTo(view, task.ScheduledFinish));
  return SpannedFreeFloats(task, view, milestone);
}

QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::SpannedFreeFloats(ScheduleTask& task,
                                                                              const WorkingTimeView& view,
                                                                              bool milestone,
                                                                              const FreeFloatBounds* bounds) {
  return FreeFloatsOf(
      task, milestone,
      [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return CountWorking(view, task.ScheduledStart, limit); },
      [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return CountWorking(view, task.ScheduledFinish, limit); }, bounds);
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeFloatsInPass(int x, bool delayAsLateAsPossible,
                                                                bool freeFloats) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  ComputeFloatsInPass(task, TaskView(task), delayAsLateAsPossible, freeFloats);
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeFloatsInPass(ScheduleTask& task, const WorkingTimeView& view,
                                                                bool delayAsLateAsPossible, bool freeFloats,
                                                                const FreeFloatBounds* bounds) {
  const int dataDate = settings_.DataDate;

  if (task.IsFinished()) {
    task.ElapsedDuration = CountWorking(view, task.ActualStart - 1, task.ActualFinish);
    task.CalculatedDuration = 0;
    task.TotalStartFloat = 0;
    task.TotalFloat = 0;
    task.FreeStartFloat = 0;
    task.FreeFloat = 0;
    if (task.TaskType == kTaskMonitor) {
      task.RemainingDuration = 0;
      task.EngineFlags |= kTaskDurationsCleared;
    }
    return;
  }

  // On calendars without gaps the spans from the scheduled start and
  // finish count each of these dates once (where every period works they
  // are plain differences anyway).
  const bool gapless = !EveryPeriodWorks(view) && view.gapCount == 0;
  const int startUpTo = gapless ? WorkingUpTo(view, task.ScheduledStart) : 0;
  const int finishUpTo = gapless ? WorkingUpTo(view, task.ScheduledFinish) : 0;
  if (task.IsStarted()) {
    task.TotalStartFloat = 0;
  } else {
    task.TotalStartFloat = gapless ? WorkingUpTo(view, task.LateStart) - startUpTo
                                   : CountWorking(view, task.ScheduledStart, task.LateStart);
  }
  task.TotalFloat = gapless ? WorkingUpTo(view, task.LateFinish) - finishUpTo
                            : CountWorking(view, task.ScheduledFinish, task.LateFinish);
  if (task.TaskType == kTaskMonitor) {
    task.TotalStartFloat = 0;
    task.TotalFloat = 0;
  }
  const bool milestone = IsMilestoneSchedType(task.SchedType);
  if (milestone) {
    task.ElapsedDuration = 0;
    task.CalculatedDuration = 0;
  } else {
    int workStart = task.ScheduledStart;
    task.ElapsedDuration = 0;
    if (task.IsStarted()) {
      task.ElapsedDuration = CountWorking(view, task.ActualStart - 1, dataDate - 1);
      if (!settings_.RetainedLogic) workStart = dataDate;
    }
    task.CalculatedDuration = gapless ? finishUpTo - WorkingUpTo(view, workStart - 1)
                                      : CountWorking(view, workStart - 1, task.ScheduledFinish);
  }

  if (!freeFloats) return;
  const ScheduleTask* parent = gapless ? ComputeFreeFloats(task, view, milestone, startUpTo, finishUpTo, bounds)
                                       : SpannedFreeFloats(task, view, milestone, bounds);

  if (delayAsLateAsPossible && task.Constraint == kConstraintAsLateAsPossible) {
    const bool parentHasFinishSuccessors = parent != nullptr && parent->HasEngine(kTaskHasFinishSuccessors);
    const int delay = parentHasFinishSuccessors ? task.TotalStartFloat : task.FreeStartFloat;
    if (delay > 0) {
      task.ScheduledStart = WalkForward(view, task.ScheduledStart + 1, delay, task);
      task.NudgeBound = task.ScheduledStart;
      task.ScheduledFinish = WalkForward(view, task.ScheduledStart, task.RemainingDuration, task);
    }
  }
}

}  // namespace quel
