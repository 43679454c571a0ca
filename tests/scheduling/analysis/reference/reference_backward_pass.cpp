// The backward pass: late dates from the successors, in a normal and a
// just-in-time form.
#include <algorithm>

#include "tests/scheduling/analysis/reference/reference_calculation.h"
#include "tests/scheduling/analysis/reference/reference_successor_walk.h"

namespace quel {

// The tasks' late dates are first set to caps from the project end, and the walk then lowers them
// link by link, finishing a task's dates once its successor links are applied. The successor
// cursors must stand at the first link beforehand, which is why Run sets them back to 0 between
// the just-in-time pass and the normal one.
void ReferenceCalculation::BackwardPass(bool justInTime) {
  std::vector<ScheduleTask>& tasks = data_.tasks;

  // Later passes of the same Run reuse this end, so the repeat for as-late-as-possible tasks still
  // walks back from the end found the first time, although the forward pass has moved dates since.
  if (!projectEndFixed_) {
    // The project end is fixed by the first backward pass of a calculation.
    std::int32_t end = 0;
    std::int32_t actualFinish = 0;
    std::int32_t targetFinish = 0;
    for (const ScheduleTask& task : tasks) {
      if (task.TaskType == kTaskMonitor) continue;
      // A start milestone finishes one period before it starts: one at 50 has finish 49, so its
      // start is what counts here.
      end = std::max(end, task.SchedType == kTaskStartMilestone ? task.ScheduledStart : task.ScheduledFinish);
      actualFinish = std::max(actualFinish, In(task).ActualFinish);
      targetFinish = std::max(targetFinish, Rare(task).TargetFinish);
    }
    projectEnd_ = end;
    projectEndFixed_ = true;
    data_.MaxActualFinish = actualFinish;
    data_.MaxTargetFinish = targetFinish;
  }
  for (ScheduleTask& task : tasks) {
    PushedCursor(task) = -1;
    // A monitor task is not scheduled: all its dates, the late ones too, are
    // set from the tasks it monitors once the calculation is done. It does
    // not count in the project end, so walking back from that end would
    // leave the time axis in a plan that has nothing but monitors.
    if (task.TaskType == kTaskMonitor) continue;
    // ApplyBackwardLink sets these flags again from the links, so values from an earlier pass must
    // not remain.
    task.EngineFlags &= static_cast<std::uint8_t>(~(kTaskHasStartSuccessors | kTaskHasFinishSuccessors));
    SetInitialLateDates(task);
  }

  const int count = data_.TaskCount();
  for (int root = 0; root < count; ++root) {
    ScheduleTask& rootTask = tasks[static_cast<std::size_t>(root)];
    if (rootTask.TaskType == kTaskMonitor) continue;
    // With its cursor at the end a hammock no longer counts as waiting, so this loop starts no
    // walk from it.
    if (rootTask.TaskType == kTaskHammock) {
      SuccCursor(rootTask) = Fixed(rootTask).SuccessorCount;
      continue;
    }
    // Such a task has no successors or was completed in the walk from an earlier root. Without
    // successors it keeps its initial late dates.
    if (SuccCursor(rootTask) >= Fixed(rootTask).SuccessorCount) continue;

    WalkSuccessors(
        root, [this](const ScheduleTask& t) { return SuccCursor(t) < Fixed(t).SuccessorCount; },
        [](int, ScheduleTask&) {}, [&](int x, const ScheduleLink& link) { ApplyBackwardLink(x, link, justInTime); },
        [&](int, ScheduleTask& task) {
          if (task.Has(kTaskHasActiveSuccessor)) ComputeBackwardDates(task);
        });
  }
}

void ReferenceCalculation::SetInitialLateDates(ScheduleTask& task) {
  const WorkingTimeView view = TaskView(task);
  int finish = projectEnd_;
  const std::int32_t latestFinish = data_.BoundsOf(task).LatestFinish;
  // Zero means no limit, and a limit can only pull the finish in: with a project end of 100, a
  // limit of 80 gives 80 and one of 120 gives 100.
  if (latestFinish != 0 && latestFinish < finish) finish = latestFinish;
  if (task.SchedType == kTaskStartMilestone) finish -= 1;
  task.LateFinish = WalkBackward(view, finish, 1, task);
  if (task.IsStarted() && !settings_.RetainedLogic) {
    task.LateStart = In(task).ActualStart;
  } else if (task.MandatoryStart != 0) {
    task.LateStart = task.MandatoryStart;
  } else {
    task.LateStart = WalkBackward(view, task.LateFinish, task.RemainingDuration, task);
  }
  // The late finish equals the scheduled one, which leaves the task no finish float whatever the
  // project end or its constraint says.
  if (task.Has(kTaskAlwaysCritical)) {
    task.LateFinish = task.ScheduledFinish;
    task.LateStart = WalkBackward(view, task.ScheduledFinish, task.RemainingDuration, task);
  }
}

// The base is the successor's start for FS and SS and its finish for FF and SF; the result limits
// the finish of x for FS and FF and its start for SS and SF. A finish is the last period worked,
// so with base 20 and no lag FS gives 19 and SF gives 21. An FS lag of 3 without a calendar gives
// 16.
int ReferenceCalculation::BackwardRuleDate(int type, int base, int lag, bool lagCalendar, const WorkingTimeView& lagView,
                                          ScheduleTask& x) {
  int date = 0;
  switch (type) {
    case kLinkFinishToStart:
      if (lag == 0) {
        date = base - 1;
      } else if (!lagCalendar) {
        date = base - 1 - lag;
      } else if (lag > 0) {
        // The walk returns the first period of the lag, and the predecessor must finish just
        // before it. If all periods are working, base 20 and lag 3 walk from 19 to 17 and give 16,
        // as without a calendar.
        date = WalkBackward(lagView, base - 1, lag, x) - 1;
      } else {
        date = WalkBackward(lagView, base, lag - 1, x) - 1;
      }
      break;
    case kLinkFinishToFinish:
      if (lag == 0) {
        date = base;
      } else if (!lagCalendar) {
        date = base - lag;
      } else if (lag > 0) {
        date = WalkBackward(lagView, base, lag, x) - 1;
      } else {
        date = WalkBackward(lagView, base + 1, lag, x);
      }
      break;
    case kLinkStartToStart:
      if (lag == 0) {
        date = base;
      } else if (!lagCalendar) {
        date = base - lag;
      } else if (lag > 0) {
        date = WalkBackward(lagView, base - 1, lag, x);
      } else {
        date = WalkForward(lagView, WalkBackward(lagView, base, lag, x) + 1, 1, x);
      }
      break;
    default:  // SF
      if (lag == 0) {
        date = base + 1;
      } else if (!lagCalendar) {
        date = base + 1 - lag;
      } else if (lag > 0) {
        date = WalkBackward(lagView, base, lag, x);
      } else {
        date = WalkBackward(lagView, base + 1, lag, x) + 1;
      }
      // ComputeBackwardDates later moves a late start back to working time. If 21 and 22 are
      // non-working, a start of 21 would fall back to 20 there, so it is moved on to 23 first.
      if (x.SchedType != kTaskFinishMilestone && lag <= 0) date = WalkForward(TaskView(x), date, 1, x);
      break;
  }
  return date;
}

void ReferenceCalculation::ApplyBackwardLink(int x, const ScheduleLink& link, bool justInTime) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  ScheduleTask& successor = data_.tasks[static_cast<std::size_t>(link.Task)];
  const bool hierarchy = IsHierarchyLinkKind(link.Kind);
  // Hierarchy links act as SS (summary to child) and FF (child to summary),
  // without lag.
  const int type = AdjustedType(link.Kind, task.SchedType, successor.SchedType);
  int lag = hierarchy ? 0 : link.Lag;
  WorkingTimeView lagView;
  const bool lagCalendar = !hierarchy && LagView(link, successor, task, lagView);
  // In the just-in-time pass, links of the chosen category hold the predecessor to the successor's
  // scheduled dates instead of its late ones.
  const bool scheduledDates = justInTime && link.Category == settings_.LinkForJustInTime;
  const bool retained = settings_.RetainedLogic;
  const int dataDate = settings_.DataDate;

  int date = 0;
  switch (type) {
    case kLinkFinishToStart: {
      // Working time since the actual finish uses up the lag: 5 periods with 3 gone leave 2, and
      // the result never drops below 0.
      if (retained && task.IsFinished())
        lag = successor.IsFinished() ? 0 : std::max(0, lag - CountWorking(lagView, In(task).ActualFinish, dataDate - 1));
      const int base = scheduledDates ? successor.ScheduledStart : successor.LateStart;
      date = BackwardRuleDate(type, base, lag, lagCalendar, lagView, task);
      task.LateFinish = std::min(task.LateFinish, date);
      break;
    }
    case kLinkStartToStart: {
      const int lateStart = scheduledDates ? successor.ScheduledStart : successor.LateStart;
      int base = lateStart;
      if (retained && !settings_.UseActualStartForSS) {
        if (task.IsStarted()) {
          // With no working time for the successor between the data date and its late start, the
          // limit is measured from the data date.
          if (successor.LateStart > dataDate && CountWorking(TaskView(successor), dataDate, successor.LateStart) <= 0)
            base = dataDate;
          lag = std::max(0, lag - CountWorking(lagView, In(task).ActualStart - 1, dataDate - 1));
        }
      } else if (successor.IsStarted()) {
        base = In(successor).ActualStart;
      }
      if (retained && task.IsFinished() && successor.IsFinished()) lag = 0;
      date = BackwardRuleDate(type, base, lag, lagCalendar, lagView, task);
      task.LateStart = std::min(task.LateStart, date);
      break;
    }
    default: {  // FF and SF measure from the successor's late finish
      if (task.IsFinished()) lag = 0;
      int base = scheduledDates ? successor.ScheduledFinish : successor.LateFinish;
      // The successor's finish is rebuilt here from its late start and remaining duration,
      // replacing the base chosen above.
      if (In(task).Stretch != 0 && successor.Has(kTaskCompressToFinish))
        base = WalkForward(TaskView(successor), successor.LateStart, successor.RemainingDuration, task);
      date = BackwardRuleDate(type, base, lag, lagCalendar, lagView, task);
      if (type == kLinkFinishToFinish) {
        task.LateFinish = std::min(task.LateFinish, date);
      } else {
        task.LateStart = std::min(task.LateStart, date);
      }
      break;
    }
  }

  if (task.TaskType == kTaskSummary) {
    if (link.Kind == kLinkParentEntry) {
      successor.ParentSummary = x;
    } else if (!hierarchy) {
      // The link's own kind decides the flag, not the type adjusted for milestones.
      task.EngineFlags |= (link.Kind & 2) != 0 ? kTaskHasFinishSuccessors : kTaskHasStartSuccessors;
    }
  }
}

void ReferenceCalculation::ComputeBackwardDates(ScheduleTask& task) {
  const WorkingTimeView view = TaskView(task);
  const int duration = task.RemainingDuration;
  if (task.SchedType == kTaskStartMilestone)
    task.LateFinish = std::min(task.LateFinish, WalkBackward(view, task.LateStart, 1, task) - 1);
  // The finish must be on working time before the duration is walked back from it below.
  task.LateFinish = WalkBackward(view, task.LateFinish, 1, task);
  task.LateStart = task.MandatoryStart != 0 ? task.MandatoryStart : WalkBackward(view, task.LateStart, 1, task);
  const int latest = WalkBackward(view, task.LateFinish, duration, task);
  // The earlier start wins. With all periods working, a late finish of 20 and duration 5 give 16:
  // a start limit of 12 stays, while one of 18 becomes 16, even if it is a mandatory start.
  if (latest < task.LateStart) {
    task.LateStart = latest;
    if (task.Has(kTaskAlwaysCritical)) {
      task.LateFinish = task.ScheduledFinish;
      task.LateStart = WalkBackward(view, task.ScheduledFinish, duration, task);
    }
  }
}

}  // namespace quel
