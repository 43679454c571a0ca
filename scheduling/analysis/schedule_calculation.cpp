#include "scheduling/analysis/schedule_calculation.h"

#include <algorithm>

namespace quel {

ScheduleCalculation::ScheduleCalculation(ScheduleData& data, const CalendarSetTable& sets,
                                         const ScheduleSettings& settings)
    : data_(data),
      taskRows_(data.tasks.data()),
      fixedRows_(data.fixed.data()),
      inputRows_(data.inputs.data()),
      sets_(sets),
      time_(sets.Time()),
      axisEnd_(time_.End()),
      settings_(settings) {}

bool ScheduleCalculation::Run(int mode) {
  walkFlags_ = 0;
  setUpRan_ = false;
  floatsAsked_ = (mode & kScheduleFloats) != 0;
  floatsDone_ = false;
  freeFloatsLeft_ = false;
  planFinishSeen_ = false;
  projectEndFixed_ = false;
  projectEnd_ = 0;
  data_.MaxActualFinish = 0;
  data_.MaxTargetFinish = 0;
  data_.LoopLinks = 0;
  data_.FirstLoopTask = -1;
  data_.FirstLoopOther = -1;
  // Only the hammocks this call's forward pass meets are placed afterwards.
  data_.hammocks.clear();

  if (!data_.order.current) BuildOrder();
  const std::vector<PassStep>& backward = data_.order.backward;

  if ((mode & kScheduleSetUp) != 0) SetUpConstraints(true);
  if ((mode & kScheduleForward) != 0) ForwardPass();
  if ((mode & kScheduleBackward) != 0) {
    if (!settings_.RiskAnalysisRunning) {
      // The just-in-time pass works in the late dates; its results are moved
      // to the just-in-time fields. It does not walk the monitor tasks, which
      // keep their late dates in both; the ordinary pass sets every other
      // task's late dates afresh.
      BackwardPass(true, backward);
      std::vector<RareTaskFields>& rare = data_.rare.Edit();
      for (std::size_t t = 0; t < data_.tasks.size(); ++t) {
        rare[t].JustInTimeStart = data_.tasks[t].LateStart;
        rare[t].JustInTimeFinish = data_.tasks[t].LateFinish;
      }
      if (usedScheduledDates_ || data_.order.hasMonitors) {
        // This time the walk goes through the monitor tasks too.
        BackwardPass(false, data_.order.hasMonitors ? data_.order.backwardAgain : backward);
      } else {
        // No link met its successor's scheduled dates and the ordinary pass
        // would take the same steps: its late dates are these, and it would
        // pass over the same loops again.
        data_.LoopLinks += data_.order.floatLoops;
      }
    } else {
      BackwardPass(false, backward);
    }
  }
  if ((mode & kScheduleFloats) != 0) {
    FloatPass();
    if (hasAsLateAsPossible_) {
      // The delays act as nudges: the passes run again from the set-up
      // pass's initial dates.
      SetUpInitialDates();
      ForwardPass();
      BackwardPass(false, backward);
      FloatPass();
    }
  }

  std::int32_t finish = projectEndFixed_ ? projectEnd_ : 0;
  // A monitor task still holds the dates of the last monitor update, which
  // follows the calculation: they must not keep the plan finish late.
  if (planFinishSeen_) {
    finish = std::max(finish, latestFinish_);
  } else {
    for (const ScheduleTask& task : data_.tasks)
      if (task.TaskType != kTaskMonitor) finish = std::max(finish, task.ScheduledFinish);
  }
  data_.PlanFinish = finish;
  return walkFlags_ != 0;
}

void ScheduleCalculation::ReadyWalk() {
  if (data_.cursors.size() != data_.tasks.size()) data_.cursors.resize(data_.tasks.size());
  // Only the walks that record the order use the stack, so that the working
  // data of a plan whose order is sorted (or taken from another copy) holds
  // none. A walk pushes a task only at a link it waits on, at most once per
  // cursor (the second time there the links loop and the cursor moves on);
  // cursors only move forwards, and a summary that goes back to a child
  // waiting for its start or late finish leaves its cursor where it stands,
  // to go on from there later. So each (task, cursor) is pushed at most once
  // per walk and the stack never holds more entries than there are link
  // halves.
  const std::size_t needed = data_.links.size() + 1;
  if (data_.stack.capacity() < needed) data_.stack.reserve(needed);
}

int ScheduleCalculation::WalkForwardOnCalendar(const WorkingTimeView& view, int t, int n, ScheduleTask& placed) {
  int flags = 0;
  const int result = time_.WalkForward(view, t, n, flags);
  if (flags != 0) {
    placed.SchedulingWarnings |= flags;
    walkFlags_ |= flags;
  }
  return result;
}

int ScheduleCalculation::WalkBackwardOnCalendar(const WorkingTimeView& view, int t, int n, ScheduleTask& placed) {
  int flags = 0;
  const int result = time_.WalkBackward(view, t, n, flags);
  if (flags != 0) {
    placed.SchedulingWarnings |= flags;
    walkFlags_ |= flags;
  }
  return result;
}

void ScheduleCalculation::NoteLoop(int task, int other) {
  if (data_.LoopLinks++ == 0) {
    data_.FirstLoopTask = task;
    data_.FirstLoopOther = other;
  }
}

bool ScheduleCalculation::GivesStartToWaitingChild(int summary) const {
  if (data_.stack.empty()) return false;
  const ScheduleTask& waiting = data_.tasks[static_cast<std::size_t>(data_.stack.back())];
  if (Cursor(waiting).pred >= Fixed(waiting).PredecessorCount) return false;
  const ScheduleLink& entry = data_.links[static_cast<std::size_t>(Fixed(waiting).FirstLink + Cursor(waiting).pred)];
  const std::size_t s = static_cast<std::size_t>(summary);
  return entry.Task == summary &&
         IsSummaryWaitingForChildren(data_.tasks[s], data_.fixed[s], data_.cursors[s], entry, data_.links);
}

bool ScheduleCalculation::GivesFinishToWaitingChild(int summary) const {
  if (data_.stack.empty()) return false;
  const ScheduleTask& waiting = data_.tasks[static_cast<std::size_t>(data_.stack.back())];
  if (Cursor(waiting).succ >= Fixed(waiting).SuccessorCount) return false;
  const ScheduleLink& entry = data_.links[static_cast<std::size_t>(
      Fixed(waiting).FirstLink + Fixed(waiting).PredecessorCount + Cursor(waiting).succ)];
  const std::size_t s = static_cast<std::size_t>(summary);
  return entry.Task == summary &&
         IsSummaryBusyWithChildren(data_.tasks[s], data_.fixed[s], data_.cursors[s], entry, data_.links);
}

// ---- Set-up pass ------------------------------------------------------------

void ScheduleCalculation::SetUpConstraints(bool initialDates) {
  hasAsLateAsPossible_ = false;
  parentAfterChild_ = false;
  setUpRan_ = true;
  const int dataDate = settings_.DataDate;
  const bool plainDates = initialDates && dataDate >= 2 && dataDate < axisEnd_;
  const std::uint64_t allWorkingSets = AllWorkingSets();
  ScheduleTask* const taskData = data_.tasks.data();
  const RareTaskFields* const rareData = data_.rare.data();
  const std::size_t count = data_.tasks.size();
  data_.bounds.clear();
  for (std::size_t t = 0; t < count; ++t) {
    ScheduleTask& task = taskData[t];
    const RareTaskFields& rare = rareData[t];
    task.SchedulingWarnings = 0;
    task.ParentSummary = -1;
    task.MandatoryStart = 0;
    task.NudgeBound = rare.NudgeDate;
    if (plainDates && SetUpPlainTask(task, dataDate, allWorkingSets)) continue;
    const WorkingTimeView view = TaskView(task);
    const int d = rare.ConstraintDate;
    const int duration = task.RemainingDuration;
    // A summary's finish comes from its children, never from its start.
    const bool summary = task.TaskType == kTaskSummary;
    TaskBounds bounds{static_cast<std::int32_t>(t)};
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
    // The task's initial dates depend on its own fields alone: set while
    // its line is at hand.
    if (initialDates) SetUpInitialDatesInPass(task, view, bounds);
  }
}

void ScheduleCalculation::SetUpInitialDates() {
  for (ScheduleTask& task : data_.tasks) SetUpInitialDatesInPass(task, TaskView(task), data_.BoundsOf(task));
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::SetUpInitialDatesInPass(ScheduleTask& task, const WorkingTimeView& view,
                                                                    const TaskBounds& bounds) {
  const int dataDate = settings_.DataDate;
  const int end = time_.End();
  const bool retained = settings_.RetainedLogic;
  // Monitor tasks are not scheduled; links never wait for them.
  if (task.TaskType == kTaskMonitor) return;
  if (view.everyPeriodWorks && !task.IsStarted() && !task.IsFinished() && task.MandatoryStart == 0 &&
      bounds.EarliestStart == 0 && bounds.LatestFinish == 0 && task.SchedType != kTaskFinishMilestone &&
      task.Has(kTaskHasActivePredecessor) && dataDate >= 2 && dataDate < end) {
    // Most tasks: nothing of their own places them, their predecessors
    // will; every period works, so the walks below would give these.
    task.EarlyStart = task.ScheduledStart = dataDate;
    task.EarlyFinish = task.ScheduledFinish = dataDate - 1;
    task.LateFinish = task.LateStart = end;
    return;
  }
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

  if (task.Has(kTaskHasActivePredecessor)) return;  // the forward pass places it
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
    return;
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

void ScheduleCalculation::SetUpInitialDates(ScheduleTask& task) {
  SetUpInitialDatesInPass(task, TaskView(task), data_.BoundsOf(task));
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::SetUpPlainTask(ScheduleTask& task, int dataDate,
                                                            std::uint64_t allWorkingSets) const {
  // No constraint sets a bound or a fixed start, a duration keeps it from
  // being a milestone, and its predecessors will place it: the walks of
  // the initial dates stay where they start.
  if (!EveryPeriodWorksFor(task, allWorkingSets) || task.Constraint != kConstraintNone ||
      task.TaskType != kTaskNormal || task.RemainingDuration == 0 || task.Progress != 0 ||
      !task.Has(kTaskHasActivePredecessor))
    return false;
  task.SchedType = kTaskNormal;
  task.EarlyStart = task.ScheduledStart = dataDate;
  task.EarlyFinish = task.ScheduledFinish = dataDate - 1;
  task.LateFinish = task.LateStart = axisEnd_;
  return true;
}

}  // namespace quel
