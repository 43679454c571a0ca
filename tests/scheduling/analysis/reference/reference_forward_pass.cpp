// The forward pass: early and scheduled dates from the predecessors.
#include <algorithm>
#include <climits>

#include "tests/scheduling/analysis/reference/reference_calculation.h"

namespace quel {

// Settles each task after its predecessors by a depth-first descent that keeps the waiting tasks
// on data_.stack instead of recursing. PredCursor counts the predecessor links already dealt with,
// so a task is done once it equals PredecessorCount. The cursor is read here without being reset,
// so it must be prepared before the pass.
void ReferenceCalculation::ForwardPass() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  std::vector<std::int32_t>& stack = data_.stack;
  data_.hammocks.clear();
  // Minus one matches no cursor position, so the first wait on a link is never mistaken for a
  // loop.
  for (ScheduleTask& task : tasks) PushedCursor(task) = -1;

  const int count = data_.TaskCount();
  for (int root = 0; root < count; ++root) {
    ScheduleTask& rootTask = tasks[static_cast<std::size_t>(root)];
    if (rootTask.TaskType == kTaskMonitor) continue;
    if (rootTask.TaskType == kTaskHammock) {
      // Moving the cursor to the end makes a hammock count as done. It gets no dates here and is
      // only collected in data_.hammocks.
      PredCursor(rootTask) = Fixed(rootTask).PredecessorCount;
      data_.hammocks.push_back(root);
      continue;
    }
    // Skips tasks that an earlier root's descent has already settled, and tasks without
    // predecessor links, which keep the dates they came with.
    if (PredCursor(rootTask) >= Fixed(rootTask).PredecessorCount) continue;

    stack.clear();
    int x = root;
    while (x >= 0) {
      ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
      int next = -1;
      bool startGiven = false;
      while (PredCursor(task) < Fixed(task).PredecessorCount) {
        const ScheduleLink& link = links[static_cast<std::size_t>(Fixed(task).FirstLink + PredCursor(task))];
        // The cursor stays on this child link, so the summary still counts as unfinished. A later
        // visit resumes here and computes its dates then.
        if (link.Kind == kLinkChildEntry && GivesStartToWaitingChild(x)) {
          // A summary entered for a child's start has it: back to the child.
          startGiven = true;
          break;
        }
        PrefetchLinkTask(Fixed(task).FirstLink + PredCursor(task) + 1,
                         Fixed(task).FirstLink + Fixed(task).PredecessorCount);
        if (!link.Active) {
          ++PredCursor(task);
          continue;
        }
        const int p = link.Task;
        ScheduleTask& predecessor = tasks[static_cast<std::size_t>(p)];
        // A hammock pushes nothing: its link gets a float of zero and the task moves on without
        // waiting.
        if (predecessor.TaskType == kTaskHammock) {
          FloatOf(link) = 0;
          ++PredCursor(task);
          continue;
        }
        if (PredCursor(predecessor) < Fixed(predecessor).PredecessorCount) {
          // A summary busy with its children's links passes its present
          // dates on to them instead of waiting for them.
          if (!IsSummaryWaitingForChildren(predecessor, Fixed(predecessor), CursorOf(predecessor), link, links)) {
            if (PushedCursor(task) == PredCursor(task)) {
              // Stuck on the same link a second time: the links loop.
              NoteLoop(x, p);
              ++PredCursor(task);
              continue;
            }
            // The cursor is not advanced before the descent, so the same link is tried again on
            // return. If the predecessor is still unfinished then, the equal PushedCursor reveals
            // the loop and the link is passed over, which keeps the walk finite.
            PushedCursor(task) = PredCursor(task);
            stack.push_back(x);
            next = p;
            break;
          }
        }
        ApplyForwardLink(x, link);
        ++PredCursor(task);
      }
      if (next >= 0) {
        x = next;
        continue;
      }
      // Only a task that some active link reaches is placed here; the others
      // keep the dates of the set-up pass.
      if (!startGiven && task.Has(kTaskHasActivePredecessor)) ComputeForwardDates(x);
      x = -1;
      // Entries that were completed while they waited are dropped; the walk resumes at the nearest
      // one that still has links to handle.
      while (!stack.empty()) {
        const int top = stack.back();
        stack.pop_back();
        const ScheduleTask& waiting = tasks[static_cast<std::size_t>(top)];
        if (PredCursor(waiting) < Fixed(waiting).PredecessorCount) {
          x = top;
          break;
        }
      }
    }
  }
}

// Picks the predecessor date from which a start-based link is measured. The settings decide
// between actual and scheduled start, and a MandatoryStart of zero means there is none.
int ReferenceCalculation::ForwardPredecessorStart(const ScheduleTask& x, const ScheduleTask& p, bool startToFinish) {
  const int dataDate = settings_.DataDate;
  const bool retained = settings_.RetainedLogic;
  if (!startToFinish) {
    if (!retained || settings_.UseActualStartForSS) {
      if (p.IsStarted()) return In(p).ActualStart;
      return p.MandatoryStart != 0 ? p.MandatoryStart : p.ScheduledStart;
    }
    if (!p.IsStarted()) return p.MandatoryStart != 0 ? p.MandatoryStart : p.ScheduledStart;
    // Under retained logic a started predecessor whose remaining work begins after the data date
    // still counts from the data date if only idle time lies between the two.
    if (p.EarlyStart > dataDate && CountWorking(TaskView(p), dataDate, p.EarlyStart) <= 0) return dataDate;
    return p.ScheduledStart;
  }
  int base = p.ScheduledStart;
  if (!retained) {
    if (p.IsStarted()) return In(p).ActualStart;
  } else if (p.IsStarted() && !(p.IsFinished() && x.IsFinished())) {
    if (p.EarlyStart > dataDate && CountWorking(TaskView(p), dataDate, p.EarlyStart - 1) <= 0) base = dataDate;
  }
  return p.MandatoryStart != 0 ? p.MandatoryStart : base;
}

// Turns one link into a bound on the task's early start or finish. Bounds only ever raise the
// dates, so the order of the links does not matter. The raw bound is also kept in the link's float
// slot, even where another link's later date wins.
void ReferenceCalculation::ApplyForwardLink(int x, const ScheduleLink& link) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  const ScheduleTask& predecessor = data_.tasks[static_cast<std::size_t>(link.Task)];

  if (link.Kind == kLinkParentEntry) {
    const int base = std::max(predecessor.EarlyStart, predecessor.NudgeBound);
    FloatOf(link) = base;
    task.EarlyStart = std::max(task.EarlyStart, base);
    // A finish milestone finishes on the day before its start, hence the minus one.
    if (task.SchedType == kTaskFinishMilestone) task.EarlyFinish = std::max(task.EarlyFinish, base - 1);
    return;
  }
  // A fixed start or finish is not moved by links that push the finish.
  const bool finishFixed = task.Constraint == kConstraintMustFinishOn ||
                           (task.Constraint == kConstraintMustStartOn && task.TaskType != kTaskSummary);
  if (link.Kind == kLinkChildEntry) {
    const int base =
        predecessor.SchedType == kTaskStartMilestone ? predecessor.ScheduledStart : predecessor.ScheduledFinish;
    FloatOf(link) = base;
    if (!finishFixed) task.EarlyFinish = std::max(task.EarlyFinish, base);
    return;
  }

  const int type = AdjustedType(link.Kind, predecessor.SchedType, task.SchedType);
  WorkingTimeView lagView;
  const bool lagCalendar = LagView(link, task, predecessor, lagView);
  // The lag is cut on a local copy, so the link keeps its own value for other passes.
  int lag = link.Lag;
  if (settings_.RetainedLogic) {
    // Lag already spent before the data date does not count again.
    const int dataDate = settings_.DataDate;
    // This branch measures the spent lag from the predecessor's actual finish, the other from the
    // day before its actual start. With a lag of 5 and 3 working days gone before the data date, 2
    // remain; with 7 gone, the lag is 0.
    if ((type & 2) != 0) {
      if (predecessor.IsFinished())
        lag = task.IsFinished() ? 0 : std::max(0, lag - CountWorking(lagView, In(predecessor).ActualFinish, dataDate - 1));
    } else if (predecessor.IsFinished() && task.IsFinished()) {
      lag = 0;
    } else if (predecessor.IsStarted() && (type == kLinkStartToFinish || !settings_.UseActualStartForSS)) {
      lag = std::max(0, lag - CountWorking(lagView, In(predecessor).ActualStart - 1, dataDate - 1));
    }
  }

  const WorkingTimeView own = TaskView(task);
  int date = 0;
  switch (type) {
    // A finish names the last day worked, so the successor starts a day later: finish 10 and lag 0
    // give 11, and a plain lag of 3 gives 14. The calendar walk returns the last day of the lag,
    // 13 if every day is worked, so it also needs one more day.
    case kLinkFinishToStart: {
      const int base = predecessor.ScheduledFinish;
      if (lag == 0) {
        date = base + 1;
      } else if (!lagCalendar) {
        date = base + 1 + lag;
      } else if (lag > 0) {
        date = WalkForward(lagView, base + 1, lag, task) + 1;
      } else {
        date = WalkForward(lagView, base, lag, task);
      }
      task.EarlyStart = std::max(task.EarlyStart, date);
      break;
    }
    // Same arithmetic as finish-to-start, but the base is already a start, so lag 0 adds no day.
    case kLinkStartToStart: {
      const int base = ForwardPredecessorStart(task, predecessor, false);
      if (lag == 0) {
        date = base;
      } else if (!lagCalendar) {
        date = base + lag;
      } else if (lag > 0) {
        date = WalkForward(lagView, base, lag, task) + 1;
      } else {
        date = WalkForward(lagView, base - 1, lag, task);
      }
      task.EarlyStart = std::max(task.EarlyStart, date);
      break;
    }
    // The bound is itself a finish, so the forward walk's last day is used as it is, without the
    // extra day.
    case kLinkFinishToFinish: {
      const int base = predecessor.ScheduledFinish;
      if (lag == 0) {
        date = base;
      } else if (!lagCalendar) {
        date = base + lag;
      } else if (lag > 0) {
        date = WalkForward(lagView, base + 1, lag, task);
      } else {
        date = WalkBackward(lagView, WalkForward(lagView, base, lag, task) - 1, 1, task);
      }
      if (!finishFixed) {
        task.EarlyFinish = std::max(task.EarlyFinish, date);
        if (lag != 0 && task.SchedType == kTaskFinishMilestone)
          task.EarlyStart = std::max(task.EarlyStart, WalkForward(own, date + 1, 1, task));
      }
      break;
    }
    // The finish falls on the day before the predecessor's start: start 20 gives 19 with lag 0 and
    // 21 with a plain lag of 2.
    default: {  // SF
      const int base = ForwardPredecessorStart(task, predecessor, true);
      if (lag == 0) {
        date = base - 1;
      } else if (!lagCalendar) {
        date = base - 1 + lag;
      } else if (lag > 0) {
        date = WalkForward(lagView, base, lag, task);
      } else {
        date = WalkForward(lagView, base - 1, lag, task) - 1;
      }
      // ComputeForwardDates rounds early finishes forward. On a Monday to Friday calendar a bound
      // left on Sunday would become Monday, so it is first drawn back to Friday.
      if (task.SchedType != kTaskFinishMilestone && lag <= 0) date = WalkBackward(own, date, 1, task);
      task.EarlyFinish = std::max(task.EarlyFinish, date);
      break;
    }
  }
  FloatOf(link) = date;
}

// Replaces the summary's early start with the earliest start among its active children, hammocks
// excepted, or with the data date if there are none. Child links stand last in the predecessor
// block, so the scan runs backwards and stops at the first other kind.
void ReferenceCalculation::ComputeSummaryEarlyStart(ScheduleTask& task) {
  int least = INT_MAX;
  for (int i = Fixed(task).PredecessorCount - 1; i >= 0; --i) {
    const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
    if (link.Kind != kLinkChildEntry) break;
    if (!link.Active) continue;
    const ScheduleTask& child = data_.tasks[static_cast<std::size_t>(link.Task)];
    if (child.TaskType == kTaskHammock) continue;
    int start = child.ScheduledStart;
    // With a finish on Friday 14 and a start on Monday 17, the milestone counts from 15, the day
    // after its finish.
    if (child.SchedType == kTaskFinishMilestone) start = std::min(child.ScheduledFinish + 1, child.ScheduledStart);
    least = std::min(least, start);
  }
  task.EarlyStart = least == INT_MAX ? settings_.DataDate : least;
}

// Turns the bounds gathered by ApplyForwardLink into early and scheduled dates. Call it after the
// last link is applied, because EarlyStart and EarlyFinish hold raw bounds until then.
void ReferenceCalculation::ComputeForwardDates(int x) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  const WorkingTimeView view = TaskView(task);
  const int dataDate = settings_.DataDate;
  const bool retained = settings_.RetainedLogic;
  const int duration = task.RemainingDuration;

  if (task.TaskType == kTaskSummary) ComputeSummaryEarlyStart(task);

  if (task.IsFinished()) {
    if (retained) {
      // A zero-length point that still passes its predecessors' logic on.
      task.EarlyStart = task.EarlyStart > task.EarlyFinish ? task.EarlyStart : task.EarlyFinish + 1;
      task.ScheduledStart = task.EarlyStart;
      task.EarlyFinish = task.EarlyStart - 1;
      task.ScheduledFinish = task.EarlyFinish;
    } else {
      task.EarlyFinish = In(task).ActualFinish;
      task.ScheduledFinish = In(task).ActualFinish;
    }
    return;
  }

  // The finish is rounded to a working day first, since a finish milestone takes its start from
  // it.
  task.EarlyFinish = WalkForward(view, task.EarlyFinish, 1, task);
  task.EarlyStart = task.SchedType == kTaskFinishMilestone ? WalkForward(view, task.EarlyFinish + 1, 1, task)
                                                           : WalkForward(view, task.EarlyStart, 1, task);
  int workStart = 0;
  if (task.IsStarted()) {
    if (retained) {
      task.ScheduledStart = task.EarlyStart;
      workStart = task.EarlyStart;
    } else {
      // Progress override: what is left starts at the data date whatever
      // the predecessors say; the scheduled start keeps its set-up value.
      task.EarlyStart = In(task).ActualStart;
      workStart = dataDate;
    }
  } else if (task.MandatoryStart != 0) {
    task.EarlyStart = task.MandatoryStart;
    task.ScheduledStart = task.MandatoryStart;
    if (task.SchedType == kTaskFinishMilestone) task.EarlyFinish = task.MandatoryStart - 1;
    workStart = task.MandatoryStart;
  } else {
    task.ScheduledStart = task.EarlyStart;
    workStart = task.EarlyStart;
  }
  // The later of the pushed finish and the laid-out work wins: 5 days from day 10 end on 14 if
  // every day is worked, but a link pushing the finish to 17 gives 17.
  task.EarlyFinish = std::max(task.EarlyFinish, WalkForward(view, workStart, duration, task));
  task.ScheduledFinish = task.EarlyFinish;

  // Zero means no nudge. A nudge moves only the scheduled dates, so the early dates still show
  // what the links alone allow.
  if (task.NudgeBound != 0) {
    if (task.SchedType == kTaskFinishMilestone && task.EarlyFinish < task.NudgeBound) {
      task.ScheduledFinish = task.NudgeBound;
      task.ScheduledStart = WalkForward(view, task.NudgeBound + 1, 1, task);
    } else if (task.EarlyStart < task.NudgeBound) {
      task.ScheduledStart = WalkForward(view, task.NudgeBound, 1, task);
    }
    task.ScheduledFinish = std::max(task.ScheduledFinish, WalkForward(view, task.ScheduledStart, duration, task));
  }

  // A milestone, and a task that is to keep its duration, start late enough
  // to finish where their finish was pushed; other tasks keep their early
  // start and stretch.
  if (IsMilestoneSchedType(task.SchedType) || (In(task).Stretch != 0 && task.Has(kTaskCompressToFinish)))
    task.ScheduledStart = std::max(task.ScheduledStart, WalkBackward(view, task.ScheduledFinish, duration, task));
}

}  // namespace quel
