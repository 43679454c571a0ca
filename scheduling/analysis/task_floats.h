/*
 * Turns a task's scheduled and late dates into total floats, free floats and durations, counted in
 * working periods of its calendar view. ComputeFloatsInPass sets the total floats first, because
 * FreeFloatsOf starts from them and only cuts them down. Successor links become date limits in
 * AddFreeFloatLimit, and the two limits left become spans at the end. Calendars without gaps take
 * differences of running counts, the others a count per span. The free floats and the elapsed
 * duration go to the task's deferred results.
 */
#pragma once
// One task's floats and durations, inlined into the passes that compute
// them for every task (the backward pass on its way, the float pass); the
// others call ScheduleCalculation::ComputeFloats.
#include "scheduling/analysis/schedule_calculation.h"

namespace quel {

QUEL_ALWAYS_INLINE void ScheduleCalculation::AddFreeFloatLimit(FreeFloatBounds& bounds, ScheduleTask& task,
                                                               const ScheduleTask& successor,
                                                               const ScheduleLink& link) {
  // Bit 0 of the type picks the successor's date (clear for its start) and bit 1 the side of this
  // task that is limited (set for its finish). A finish-to-start link with lag 3 and no lag
  // calendar to a successor starting at 20 gives the limit 20 - 1 - 3 = 16.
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
  // Marks the side as limited, bit 0 for the start and bit 1 for the finish; a side without its
  // bit is not cut by links.
  bounds.sides |= 1u << side;
}

// The span functions turn a limit date into working periods after the scheduled start or finish.
// With `given` the successor links are not walked again. Returns the parent summary, or null,
// which spares the caller the lookup.
template <typename StartSpan, typename FinishSpan>
QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::FreeFloatsOf(ScheduleTask& task,
                                                                         DeferredTaskResults& deferred, bool milestone,
                                                                         StartSpan fromStart, FinishSpan fromFinish,
                                                                         const FreeFloatBounds* given) {
  int freeFinish = task.TotalFloat;
  int freeStart = task.TotalStartFloat;
  const ScheduleTask* parent =
      task.ParentSummary >= 0 ? &data_.tasks[static_cast<std::size_t>(task.ParentSummary)] : nullptr;
  // The parent's free floats are read as they stand, so the summary must have been computed before
  // its children.
  if (parent != nullptr) {
    if (parent->HasEngine(kTaskHasFinishSuccessors)) freeFinish = std::min(freeFinish, Deferred(*parent).FreeFloat);
    if (parent->HasEngine(kTaskHasStartSuccessors)) freeStart = std::min(freeStart, Deferred(*parent).FreeStartFloat);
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
    // A milestone has no duration, so what limits its start limits its finish as well.
    if (milestone) freeFinish = std::min(freeFinish, free);
  }
  deferred.FreeFloat = freeFinish;
  // The start never gets more free float than the finish: 7 at the start and 4 at the finish are
  // stored as 4 and 4.
  deferred.FreeStartFloat = std::min(freeStart, freeFinish);
  return parent;
}

// For calendars without gaps only. `startUpTo` and `finishUpTo` are the working periods up to the
// scheduled dates: with 40 up to the start and 43 up to the limit, the span is 3. A limit before
// the date can make it negative.
QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::ComputeFreeFloats(ScheduleTask& task,
                                                                              DeferredTaskResults& deferred,
                                                                              const WorkingTimeView& view,
                                                                              bool milestone, int startUpTo,
                                                                              int finishUpTo,
                                                                              const FreeFloatBounds* bounds) {
  return FreeFloatsOf(
      task, deferred, milestone, [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return WorkingUpTo(view, limit) - startUpTo; },
      [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return WorkingUpTo(view, limit) - finishUpTo; }, bounds);
}

QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::ComputeFreeFloats(ScheduleTask& task,
                                                                              DeferredTaskResults& deferred,
                                                                              const WorkingTimeView& view,
                                                                              bool milestone) {
  if (!EveryPeriodWorks(view) && view.gapCount == 0)
    return ComputeFreeFloats(task, deferred, view, milestone, WorkingUpTo(view, task.ScheduledStart),
                             WorkingUpTo(view, task.ScheduledFinish));
  return SpannedFreeFloats(task, deferred, view, milestone);
}

QUEL_ALWAYS_INLINE const ScheduleTask* ScheduleCalculation::SpannedFreeFloats(ScheduleTask& task,
                                                                              DeferredTaskResults& deferred,
                                                                              const WorkingTimeView& view,
                                                                              bool milestone,
                                                                              const FreeFloatBounds* bounds) {
  return FreeFloatsOf(
      task, deferred, milestone,
      [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return CountWorking(view, task.ScheduledStart, limit); },
      [&](int limit) QUEL_ALWAYS_INLINE_LAMBDA { return CountWorking(view, task.ScheduledFinish, limit); }, bounds);
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeFloatsInPass(int x, bool delayAsLateAsPossible,
                                                                bool freeFloats) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  ComputeFloatsInPass(task, TaskView(task), delayAsLateAsPossible, freeFloats);
}

// Both ends count, hence the start less one: started at 12 with data date 20, periods 12 to 19
// give 8 where every period works. The finished test comes first, so a finished milestone is
// counted over its actual dates too.
QUEL_ALWAYS_INLINE int ScheduleCalculation::ElapsedDurationOf(const ScheduleTask& task, const WorkingTimeView& view,
                                                             bool milestone) const {
  if (task.IsFinished()) return CountWorking(view, In(task).ActualStart - 1, In(task).ActualFinish);
  return milestone || !task.IsStarted() ? 0 : CountWorking(view, In(task).ActualStart - 1, settings_.DataDate - 1);
}

// Needs the scheduled and late dates in place. Without `freeFloats` it stops before the
// as-late-as-possible delay, so `delayAsLateAsPossible` then has no effect.
QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeFloatsInPass(ScheduleTask& task, const WorkingTimeView& view,
                                                                bool delayAsLateAsPossible, bool freeFloats,
                                                                const FreeFloatBounds* bounds) {
  const int dataDate = settings_.DataDate;

  if (task.IsFinished()) {
    task.CalculatedDuration = 0;
    task.TotalStartFloat = 0;
    task.TotalFloat = 0;
    // Left with the free floats where those are (CompleteFreeFloats).
    if (freeFloats) Deferred(task) = {0, 0, ElapsedDurationOf(task, view, false)};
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
  // The zeros stand in where the calendar has gaps or works throughout; the branches taken then do
  // not read them.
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
  // Cleared before the free floats, which start from these values and so cannot rise above zero.
  if (task.TaskType == kTaskMonitor) {
    task.TotalStartFloat = 0;
    task.TotalFloat = 0;
  }
  const bool milestone = IsMilestoneSchedType(task.SchedType);
  // As ElapsedDurationOf gives it, in the tests made here anyway.
  int elapsed = 0;
  if (milestone) {
    task.CalculatedDuration = 0;
  } else {
    // A started task without retained logic counts its duration from the data date. With data date
    // 20, scheduled start 25 and finish 29, all periods working, that is 10 periods instead of 5.
    int workStart = task.ScheduledStart;
    if (task.IsStarted()) {
      elapsed = CountWorking(view, In(task).ActualStart - 1, dataDate - 1);
      if (!settings_.RetainedLogic) workStart = dataDate;
    }
    task.CalculatedDuration = gapless ? finishUpTo - WorkingUpTo(view, workStart - 1)
                                      : CountWorking(view, workStart - 1, task.ScheduledFinish);
  }

  // The elapsed duration, which depends on the progress alone, is left with
  // the free floats.
  if (!freeFloats) return;
  DeferredTaskResults& deferred = Deferred(task);
  deferred.ElapsedDuration = elapsed;
  const ScheduleTask* parent = gapless
                                   ? ComputeFreeFloats(task, deferred, view, milestone, startUpTo, finishUpTo, bounds)
                                   : SpannedFreeFloats(task, deferred, view, milestone, bounds);

  if (delayAsLateAsPossible && task.Constraint == kConstraintAsLateAsPossible) {
    const bool parentHasFinishSuccessors = parent != nullptr && parent->HasEngine(kTaskHasFinishSuccessors);
    // Under a parent with finish successors the total start float is used up, otherwise only the
    // free start float. Both are at most zero for a started task, which therefore never moves
    // here.
    const int delay = parentHasFinishSuccessors ? task.TotalStartFloat : deferred.FreeStartFloat;
    if (delay > 0) {
      // The float counts periods after the scheduled start, so the walk begins one later. The
      // start moves first because the finish is walked from it. The floats and the calculated
      // duration stored above stay those of the dates before the move.
      task.ScheduledStart = WalkForward(view, task.ScheduledStart + 1, delay, task);
      task.NudgeBound = task.ScheduledStart;
      task.ScheduledFinish = WalkForward(view, task.ScheduledStart, task.RemainingDuration, task);
    }
  }
}

}  // namespace quel
