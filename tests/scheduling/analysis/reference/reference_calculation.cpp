#include "tests/scheduling/analysis/reference/reference_calculation.h"

#include <algorithm>
#include <utility>

namespace quel {

ReferenceCalculation::ReferenceCalculation(ScheduleData& data, const CalendarSetTable& sets,
                                         const ScheduleSettings& settings)
    : data_(data), sets_(sets), time_(sets.Time()), settings_(settings) {}

bool ReferenceCalculation::Run(int mode) {
  walkFlags_ = 0;
  projectEndFixed_ = false;
  projectEnd_ = 0;
  data_.MaxActualFinish = 0;
  data_.MaxTargetFinish = 0;
  data_.LoopLinks = 0;
  data_.FirstLoopTask = -1;
  data_.FirstLoopOther = -1;
  // Only the hammocks this call's forward pass meets are placed afterwards.
  data_.hammocks.clear();
  ReserveStack();

  if ((mode & kScheduleSetUp) != 0) {
    SetUpConstraints();
    SetUpInitialDates();
  }
  if ((mode & kScheduleForward) != 0) ForwardPass();
  if ((mode & kScheduleBackward) != 0) {
    if (!settings_.RiskAnalysisRunning) {
      // The just-in-time pass works in the late dates; its results are moved
      // to the just-in-time fields and the late dates put back.
      for (ScheduleTask& task : data_.tasks) {
        Rare(task).JustInTimeStart = task.LateStart;
        Rare(task).JustInTimeFinish = task.LateFinish;
      }
      BackwardPass(true);
      for (ScheduleTask& task : data_.tasks) {
        std::swap(task.LateStart, Rare(task).JustInTimeStart);
        std::swap(task.LateFinish, Rare(task).JustInTimeFinish);
        SuccCursor(task) = 0;
      }
    }
    BackwardPass(false);
  }
  if ((mode & kScheduleFloats) != 0) {
    FloatPass();
    if (hasAsLateAsPossible_) {
      // The delays act as nudges: the passes run again from the set-up
      // pass's initial dates.
      SetUpInitialDates();
      ForwardPass();
      BackwardPass(false);
      FloatPass();
    }
  }

  std::int32_t finish = projectEndFixed_ ? projectEnd_ : 0;
  // A monitor task still holds the dates of the last monitor update, which
  // follows the calculation: they must not keep the plan finish late.
  for (const ScheduleTask& task : data_.tasks)
    if (task.TaskType != kTaskMonitor) finish = std::max(finish, task.ScheduledFinish);
  data_.PlanFinish = finish;
  return walkFlags_ != 0;
}

void ReferenceCalculation::ReserveStack() {
  // A task is pushed only at a link it waits on, at most once per cursor
  // (the second time there the links loop and the cursor moves on); cursors
  // only move forwards, and a summary that goes back to a child waiting for
  // its start or late finish leaves its cursor where it stands, to go on
  // from there later. So each (task, cursor) is pushed at most once per
  // pass and the stack never holds more entries than there are link halves.
  const std::size_t needed = data_.links.size() + 1;
  if (data_.stack.capacity() < needed) data_.stack.reserve(needed);
  if (data_.hammocks.capacity() < data_.tasks.size()) data_.hammocks.reserve(data_.tasks.size());
}

int ReferenceCalculation::WalkForward(const WorkingTimeView& view, int t, int n, ScheduleTask& placed) {
  int flags = 0;
  const int result = time_.WalkForward(view, t, n, flags);
  if (flags != 0) {
    placed.SchedulingWarnings |= flags;
    walkFlags_ |= flags;
  }
  return result;
}

int ReferenceCalculation::WalkBackward(const WorkingTimeView& view, int t, int n, ScheduleTask& placed) {
  int flags = 0;
  const int result = time_.WalkBackward(view, t, n, flags);
  if (flags != 0) {
    placed.SchedulingWarnings |= flags;
    walkFlags_ |= flags;
  }
  return result;
}

bool ReferenceCalculation::LagView(const ScheduleLink& link, const ScheduleTask& successor,
                                  const ScheduleTask& predecessor, WorkingTimeView& view) const {
  switch (link.LagSet) {
    case kLagNoCalendar:
      return false;
    case kLagSuccessorCalendars:
      view = SetView(Fixed(successor).CalendarSet);
      return true;
    case kLagPredecessorCalendars:
      view = SetView(Fixed(predecessor).CalendarSet);
      return true;
    default:
      view = SetView(link.LagSet);
      return true;
  }
}

int ReferenceCalculation::AdjustedType(int kind, std::int32_t predecessorType, std::int32_t successorType) {
  int type = kind & 3;
  if (predecessorType == kTaskStartMilestone) type &= ~2;
  if (predecessorType == kTaskFinishMilestone) type |= 2;
  if (successorType == kTaskStartMilestone) type &= ~1;
  if (successorType == kTaskFinishMilestone) type |= 1;
  return type;
}

void ReferenceCalculation::NoteLoop(int task, int other) {
  if (data_.LoopLinks++ == 0) {
    data_.FirstLoopTask = task;
    data_.FirstLoopOther = other;
  }
}

bool ReferenceCalculation::GivesStartToWaitingChild(int summary) const {
  if (data_.stack.empty()) return false;
  const ScheduleTask& waiting = data_.tasks[static_cast<std::size_t>(data_.stack.back())];
  if (PredCursor(waiting) >= Fixed(waiting).PredecessorCount) return false;
  const ScheduleLink& entry = data_.links[static_cast<std::size_t>(Fixed(waiting).FirstLink + PredCursor(waiting))];
  return entry.Task == summary &&
         IsSummaryWaitingForChildren(data_.tasks[static_cast<std::size_t>(summary)],
                                     data_.fixed[static_cast<std::size_t>(summary)],
                                     CursorOf(data_.tasks[static_cast<std::size_t>(summary)]), entry, data_.links);
}

bool ReferenceCalculation::GivesFinishToWaitingChild(int summary) const {
  if (data_.stack.empty()) return false;
  const ScheduleTask& waiting = data_.tasks[static_cast<std::size_t>(data_.stack.back())];
  if (SuccCursor(waiting) >= Fixed(waiting).SuccessorCount) return false;
  const ScheduleLink& entry = data_.links[static_cast<std::size_t>(
      Fixed(waiting).FirstLink + Fixed(waiting).PredecessorCount + SuccCursor(waiting))];
  return entry.Task == summary &&
         IsSummaryBusyWithChildren(data_.tasks[static_cast<std::size_t>(summary)],
                                   data_.fixed[static_cast<std::size_t>(summary)],
                                   CursorOf(data_.tasks[static_cast<std::size_t>(summary)]), entry, data_.links);
}

// ---- Set-up pass ------------------------------------------------------------

void ReferenceCalculation::SetUpConstraints() {
  hasAsLateAsPossible_ = false;
  data_.bounds.clear();
  for (ScheduleTask& task : data_.tasks) {
    task.SchedulingWarnings = 0;
    task.ParentSummary = -1;
    task.MandatoryStart = 0;
    TaskBounds bounds{static_cast<std::int32_t>(&task - data_.tasks.data())};
    task.NudgeBound = Rare(task).NudgeDate;
    const WorkingTimeView view = TaskView(task);
    const int d = Rare(task).ConstraintDate;
    const int duration = task.RemainingDuration;
    // A summary's finish comes from its children, never from its start.
    const bool summary = task.TaskType == kTaskSummary;
    switch (task.Constraint) {
      case kConstraintStartOn:
        bounds.EarliestStart = d;
        if (!summary) bounds.LatestFinish = WalkForward(view, d, duration, task);
        break;
      case kConstraintStartOnOrBefore:
        if (!summary) bounds.LatestFinish = WalkForward(view, d, duration, task);
        break;
      case kConstraintStartOnOrAfter:
        bounds.EarliestStart = d;
        break;
      case kConstraintMustStartOn:
        task.MandatoryStart = d;
        break;
      case kConstraintFinishOn:
        bounds.EarliestStart = WalkBackward(view, d, duration, task);
        bounds.LatestFinish = d;
        break;
      case kConstraintFinishOnOrBefore:
        bounds.LatestFinish = d;
        break;
      case kConstraintFinishOnOrAfter:
        bounds.EarliestStart = WalkBackward(view, d, duration, task);
        break;
      case kConstraintMustFinishOn:
        bounds.LatestFinish = d;
        task.MandatoryStart = WalkBackward(view, d, duration, task);
        break;
      case kConstraintAsLateAsPossible:
        hasAsLateAsPossible_ = true;
        break;
      default:
        break;
    }
    if (HasDatedConstraint(task.Constraint)) data_.bounds.push_back(bounds);
    task.SchedType = task.TaskType;
    if (task.TaskType == kTaskNormal && duration == 0 && !task.IsStarted()) task.SchedType = kTaskFinishMilestone;
  }
}

void ReferenceCalculation::SetUpInitialDates() {
  const int dataDate = settings_.DataDate;
  const int end = time_.End();
  const bool retained = settings_.RetainedLogic;
  for (ScheduleTask& task : data_.tasks) {
    PushedCursor(task) = -1;
    if (task.TaskType == kTaskMonitor) {
      // Monitor tasks are not scheduled; links never wait for them.
      PredCursor(task) = Fixed(task).PredecessorCount;
      SuccCursor(task) = Fixed(task).SuccessorCount;
      continue;
    }
    const WorkingTimeView view = TaskView(task);
    const bool milestone = IsMilestoneSchedType(task.SchedType);
    bool finishedUnderOverride = false;
    if (task.IsStarted()) task.ScheduledStart = In(task).ActualStart;
    if (task.IsFinished() && !retained) {
      task.EarlyStart = 0;
      task.LateStart = 0;
      task.EarlyFinish = In(task).ActualFinish;
      task.LateFinish = In(task).ActualFinish;
      task.ScheduledFinish = In(task).ActualFinish;
      finishedUnderOverride = true;
    } else {
      int start = dataDate;
      const TaskBounds bounds = data_.BoundsOf(task);
      if (!task.IsStarted() && task.MandatoryStart != 0) {
        start = task.MandatoryStart;
      } else if (!task.IsStarted() && bounds.EarliestStart != 0 && bounds.EarliestStart >= dataDate) {
        start = bounds.EarliestStart;
      } else if (task.SchedType == kTaskFinishMilestone && !task.IsFinished()) {
        start = dataDate + 1;
      }
      task.EarlyStart = start;
      task.EarlyFinish = start - 1;
      task.LateFinish = bounds.LatestFinish == 0
                            ? end
                            : WalkBackward(view, milestone ? bounds.LatestFinish - 1 : bounds.LatestFinish, 1, task);
      task.LateStart = end;
      if (!task.IsFinished()) {
        task.EarlyStart = WalkForward(view, task.EarlyStart, 1, task);
        task.EarlyFinish = WalkBackward(view, task.EarlyFinish, 1, task);
        task.ScheduledStart = task.EarlyStart;
        task.ScheduledFinish = task.EarlyFinish;
      }
    }

    PredCursor(task) = 0;
    SuccCursor(task) = 0;
    if (task.Has(kTaskHasActivePredecessor)) continue;  // the forward pass places it
    PredCursor(task) = Fixed(task).PredecessorCount;
    if (task.IsFinished()) {
      // Under retained logic a finished task is a zero-length point at the
      // data date that still passes its predecessors' logic on; nothing
      // drives this one, so it sits there.
      if (retained && !finishedUnderOverride) {
        task.EarlyStart = task.EarlyStart > task.EarlyFinish ? task.EarlyStart : task.EarlyFinish + 1;
        task.ScheduledStart = task.EarlyStart;
        task.EarlyFinish = task.EarlyStart - 1;
        task.ScheduledFinish = task.EarlyFinish;
      }
      continue;
    }
    const int duration = task.RemainingDuration;
    if (duration != 0) task.EarlyFinish = WalkForward(view, task.EarlyStart, duration, task);
    bool nudged = false;
    bool finishMilestoneNudged = false;
    if (retained || !task.IsStarted()) {
      if (task.SchedType == kTaskFinishMilestone && task.NudgeBound != 0 && task.EarlyFinish < task.NudgeBound) {
        task.ScheduledStart = WalkForward(view, task.NudgeBound + 1, 1, task);
        nudged = finishMilestoneNudged = true;
      } else if (task.NudgeBound > task.EarlyStart) {
        task.ScheduledStart = WalkForward(view, task.NudgeBound, 1, task);
        nudged = true;
      } else {
        task.ScheduledStart = task.EarlyStart;
      }
    } else {
      // Started under progress override: the remaining work starts at the
      // first working period from the data date.
      task.ScheduledStart = task.EarlyStart;
    }
    if (task.Has(kTaskIgnored)) {
      task.ScheduledFinish = task.ScheduledStart - 1;
    } else if (finishMilestoneNudged) {
      task.ScheduledFinish = task.NudgeBound;
    } else if (milestone && !nudged) {
      task.ScheduledFinish = task.ScheduledStart - 1;
    } else {
      task.ScheduledFinish = WalkForward(view, task.ScheduledStart, duration, task);
    }
  }
}

PassesBesideReference RunBesideReference(const ScheduleData& loaded, const CalendarSetTable& sets,
                                         const ScheduleSettings& settings) {
  const bool risk = settings.RiskAnalysisRunning;
  const int mode = risk ? kScheduleRiskMode : kScheduleFullMode;
  PassesBesideReference run{loaded, loaded};
  ReferenceCalculation reference(run.reference, sets, settings);
  run.referenceOut = reference.Run(mode);
  reference.MarkCriticalTasks(risk);
  ScheduleCalculation calculation(run.passes, sets, settings);
  run.passesOut = calculation.Run(mode);
  calculation.MarkCriticalTasks(risk);
  return run;
}

}  // namespace quel
