// The forward pass: early and scheduled dates from the predecessors.
#include <algorithm>
#include <climits>

#include "scheduling/analysis/schedule_calculation.h"

namespace quel {

// Runs the recorded steps in order. A link step raises its task's EarlyStart or EarlyFinish and a
// leave step turns the two into scheduled dates. Later link steps read those dates, so a
// predecessor's leave step has to come before its successors' link steps.
void ScheduleCalculation::ForwardPass() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  data_.hammocks.assign(data_.order.hammocks.begin(), data_.order.hammocks.end());
  // During this pass linkFloats holds the date each applied link asked for. ComputeLinkFloats
  // later overwrites those dates with floats in place, so the mark has to be cleared here or the
  // new dates would be read as floats.
  data_.linkFloatsComputed = false;
  const PassStep* const steps = data_.order.forward.data();
  const std::size_t count = data_.order.forward.size();
  // The tables keep their places through the pass.
  ScheduleTask* const taskData = tasks.data();
  const ScheduleLink* const linkData = data_.links.data();
  std::int32_t* const floatData = data_.linkFloats.data();
  const bool retained = settings_.RetainedLogic;
  const std::uint64_t allWorkingSets = AllWorkingSets();
  // The task whose steps this pass found not all plain: its other steps
  // take the general way without asking again.
  std::int32_t generalTask = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const PassStep& step = steps[i];
    // A step's what, when not negative, is the index of a link half and of its slot in linkFloats;
    // the step kinds are negative.
    if (step.what >= 0) {
      ScheduleTask& task = taskData[step.task];
      if (step.task != generalTask) {
        // The task's links from normal tasks in one run, its early start in
        // hand; in a sorted order they come together, its leave step next.
        if (IsPlainTaskForward(task, allWorkingSets)) {
          const PassStep* next = &step;
          const PassStep* const last = steps + count;
          const std::int32_t owner = step.task;
          // The running maximum starts from the task's present early start, so a bound set before
          // the pass reached these links still counts.
          int early = task.EarlyStart;
          do {
            const ScheduleLink& link = linkData[next->what];
            const ScheduleTask& predecessor = taskData[link.Task];
            if (link.Kind != kLinkFinishToStart || link.Lag != 0 || predecessor.TaskType != kTaskNormal ||
                predecessor.SchedType == kTaskStartMilestone || (retained && predecessor.IsFinished()))
              break;
            // A finish is the last period worked, so a predecessor finishing in period 9 asks for
            // a start in period 10.
            const int date = predecessor.ScheduledFinish + 1;
            early = std::max(early, date);
            floatData[next->what] = date;
          } while (++next != last && next->what >= 0 && next->task == owner);
          // When the very first link already failed the test, next has not moved; the step then
          // falls through to the general way and the task is remembered there.
          if (next != &step) {
            // With links at steps 5 to 7 and the leave step at 8, j is 8. If the task is placed, i
            // becomes 8 and the loop goes on at 9; otherwise i becomes 7 and step 8 is taken by
            // itself.
            const auto j = static_cast<std::size_t>(next - steps);
            const bool leave = next != last && next->what == kStepLeave && next->task == owner;
            if (leave && PlaceTaskForward(task, early)) {
              i = j;
            } else {
              // The maximum lived in a local so far. PlaceTaskForward writes nothing when it
              // refuses, so it must be stored before the remaining steps read the task.
              task.EarlyStart = early;
              i = j - 1;
            }
            continue;
          }
        }
        generalTask = step.task;
      }
      const ScheduleLink& link = linkData[step.what];
      const ScheduleTask& predecessor = taskData[link.Task];
      std::int32_t& asked = floatData[step.what];
      if (predecessor.TaskType == kTaskHammock) {
        // A hammock asks nothing of its successors; 0 stands for no date, and ComputeLinkFloats
        // gives such a link a float of 0.
        asked = 0;
      } else if (!ApplyPlainForwardLink(task, predecessor, link, asked, retained) &&
                 !ApplyHierarchyForwardLink(task, predecessor, link, asked)) {
        ApplyForwardLink(step.task, step.what);
      }
    } else if (step.what == kStepLeave) {
      ScheduleTask& task = taskData[step.task];
      // A refused placement leaves the task as it was, so the full computation starts from the
      // same accumulated dates.
      if (step.task == generalTask || !IsPlainTaskForward(task, allWorkingSets) ||
          !PlaceTaskForward(task, task.EarlyStart))
        ComputeForwardDatesInPass(step.task);
    } else {
      PassLoopStep(step);
    }
  }
}

// The start from which SS links (startToFinish false) and SF links measure. Without retained logic
// a started predecessor answers with its actual start; an unstarted one prefers its mandatory
// start to the scheduled one.
int ScheduleCalculation::ForwardPredecessorStart(const ScheduleTask& x, const ScheduleTask& p, bool startToFinish) {
  const int dataDate = settings_.DataDate;
  const bool retained = settings_.RetainedLogic;
  if (!startToFinish) {
    if (!retained || settings_.UseActualStartForSS) {
      if (p.IsStarted()) return In(p).ActualStart;
      return p.MandatoryStart != 0 ? p.MandatoryStart : p.ScheduledStart;
    }
    if (!p.IsStarted()) return p.MandatoryStart != 0 ? p.MandatoryStart : p.ScheduledStart;
    // When no working period lies after the data date up to and including the early start, the
    // remaining work counts as starting at the data date.
    if (p.EarlyStart > dataDate && CountWorking(TaskView(p), dataDate, p.EarlyStart) <= 0) return dataDate;
    return p.ScheduledStart;
  }
  int base = p.ScheduledStart;
  if (!retained) {
    if (p.IsStarted()) return In(p).ActualStart;
  } else if (p.IsStarted() && !(p.IsFinished() && x.IsFinished())) {
    // Here the early start itself is left out of the count. With data date 10, early start 13 and
    // periods 11 and 12 not working, the base is 10.
    if (p.EarlyStart > dataDate && CountWorking(TaskView(p), dataDate, p.EarlyStart - 1) <= 0) base = dataDate;
  }
  return p.MandatoryStart != 0 ? p.MandatoryStart : base;
}

// Applies one link half: FS and SS raise the task's EarlyStart, FF and SF its EarlyFinish. Dates
// are raised through a maximum, so the order of a task's links does not change the result.
void ScheduleCalculation::ApplyForwardLink(int x, int half) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  const ScheduleLink& link = data_.links[static_cast<std::size_t>(half)];
  const ScheduleTask& predecessor = data_.tasks[static_cast<std::size_t>(link.Task)];
  std::int32_t& asked = data_.linkFloats[static_cast<std::size_t>(half)];

  if (ApplyHierarchyForwardLink(task, predecessor, link, asked)) return;
  // A fixed start or finish is not moved by links that push the finish.
  const bool finishFixed = task.Constraint == kConstraintMustFinishOn ||
                           (task.Constraint == kConstraintMustStartOn && task.TaskType != kTaskSummary);

  const int type = AdjustedType(link.Kind, predecessor.SchedType, task.SchedType);
  WorkingTimeView lagView = PlainView();
  const bool lagCalendar = LagView(link, task, predecessor, lagView);
  int lag = link.Lag;
  if (settings_.RetainedLogic) {
    // Lag already spent before the data date does not count again.
    const int dataDate = settings_.DataDate;
    // These kinds measure from the predecessor's finish. If it finished in period 5, the data date
    // is 10 and every period works, periods 6 to 9 are spent and a lag of 6 leaves 2. A negative
    // lag becomes 0.
    if ((type & 2) != 0) {
      if (predecessor.IsFinished())
        lag = task.IsFinished() ? 0
                                : std::max(0, lag - CountWorking(lagView, In(predecessor).ActualFinish, dataDate - 1));
    } else if (predecessor.IsFinished() && task.IsFinished()) {
      lag = 0;
    } else if (predecessor.IsStarted() && (type == kLinkStartToFinish || !settings_.UseActualStartForSS)) {
      // The actual start counts as a spent period, hence the -1. SS links set to use the actual
      // start are left out, because ForwardPredecessorStart then returns that start and the whole
      // lag runs from it.
      lag = std::max(0, lag - CountWorking(lagView, In(predecessor).ActualStart - 1, dataDate - 1));
    }
  }

  int date = 0;
  switch (type) {
    case kLinkFinishToStart: {
      const int base = predecessor.ScheduledFinish;
      if (lag == 0) {
        date = base + 1;
      } else if (!lagCalendar) {
        date = base + 1 + lag;
      } else if (lag > 0) {
        // The walk returns the last period of the lag, and the successor starts after it: finish 9
        // and lag 2 cover 10 and 11 and give 12, as the plain sum does when every period works.
        date = WalkForward(lagView, base + 1, lag, task) + 1;
      } else {
        date = WalkForward(lagView, base, lag, task);
      }
      task.EarlyStart = std::max(task.EarlyStart, date);
      break;
    }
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
      // A fixed finish only keeps the task's date from moving; the asked date is still stored
      // below, so the link gets its float.
      if (!finishFixed) {
        task.EarlyFinish = std::max(task.EarlyFinish, date);
        if (lag != 0 && task.SchedType == kTaskFinishMilestone)
          task.EarlyStart = std::max(task.EarlyStart, WalkForward(TaskView(task), date + 1, 1, task));
      }
      break;
    }
    default: {  // SF
      const int base = ForwardPredecessorStart(task, predecessor, true);
      if (lag == 0) {
        // The successor's last period is the one before the predecessor starts: a start in 10 asks
        // for a finish in 9.
        date = base - 1;
      } else if (!lagCalendar) {
        date = base - 1 + lag;
      } else if (lag > 0) {
        date = WalkForward(lagView, base, lag, task);
      } else {
        date = WalkForward(lagView, base - 1, lag, task) - 1;
      }
      if (task.SchedType != kTaskFinishMilestone && lag <= 0) date = WalkBackward(TaskView(task), date, 1, task);
      task.EarlyFinish = std::max(task.EarlyFinish, date);
      break;
    }
  }
  asked = date;
}

// Sets a summary's early start to the least start among its children, replacing whatever its links
// had accumulated. The children's scheduled dates must therefore be final for this step.
void ScheduleCalculation::ComputeSummaryEarlyStart(ScheduleTask& task) {
  int least = INT_MAX;
  for (int i = Fixed(task).PredecessorCount - 1; i >= 0; --i) {
    const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
    // Reading from the end and stopping at the first other kind relies on the child entries being
    // stored last in the task's block.
    if (link.Kind != kLinkChildEntry) break;
    if (!link.Active) continue;
    const ScheduleTask& child = data_.tasks[static_cast<std::size_t>(link.Task)];
    if (child.TaskType == kTaskHammock) continue;
    int start = child.ScheduledStart;
    // A finish milestone's start is walked on to a working period. With finish 4 and start 7 after
    // a gap, the summary takes 5.
    if (child.SchedType == kTaskFinishMilestone) start = std::min(child.ScheduledFinish + 1, child.ScheduledStart);
    least = std::min(least, start);
  }
  task.EarlyStart = least == INT_MAX ? settings_.DataDate : least;
}

// Turns the accumulated early dates into scheduled ones: snap both to working periods, choose
// where the work starts, add the remaining duration, then apply the nudge and the late start of
// milestones.
QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeForwardDatesInPass(int x) {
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
      // The finish lies one period before the start, so an FS link without lag asks for the start
      // again: 12 gives a finish of 11, and the successor is asked for 12.
      task.EarlyFinish = task.EarlyStart - 1;
      task.ScheduledFinish = task.EarlyFinish;
    } else {
      task.EarlyFinish = In(task).ActualFinish;
      task.ScheduledFinish = In(task).ActualFinish;
    }
    return;
  }

  // The finish is moved to a working period first, because a finish milestone's start is derived
  // from it on the next line.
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
  // A finish pushed by links survives if it is later than the work needs: work from 10 for 5
  // periods ends in 14, but a pushed finish of 20 stays.
  task.EarlyFinish = std::max(task.EarlyFinish, WalkForward(view, workStart, duration, task));
  task.ScheduledFinish = task.EarlyFinish;

  // The bound moves the scheduled dates and leaves the early dates alone. The finish is then
  // counted again from the moved start and can only grow.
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

void ScheduleCalculation::ComputeForwardDates(int x) { ComputeForwardDatesInPass(x); }

// True where the general computation comes down to one addition and a maximum. Any new field that
// changes ComputeForwardDatesInPass for a normal task has to be tested here too.
QUEL_ALWAYS_INLINE bool ScheduleCalculation::IsPlainTaskForward(const ScheduleTask& task,
                                                                std::uint64_t allWorkingSets) const {
  // Normal is 0 and an unset date 0: the fields are tested together.
  return EveryPeriodWorksFor(task, allWorkingSets) && (task.TaskType | task.SchedType) == 0 &&
         task.RemainingDuration > 0 && (task.MandatoryStart | task.NudgeBound | task.Progress) == 0 &&
         !task.Has(kTaskCompressToFinish);
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::PlaceTaskForward(ScheduleTask& task, int early) const {
  // The walks of one period stay where they start and the walk of the
  // duration is an addition, all inside the axis; at its end the walks
  // stop at its edge and warn, and before its start they move to it: left
  // to them.
  const int duration = task.RemainingDuration;
  const int finish = task.EarlyFinish;
  // The unsigned comparison also refuses a negative finish, and the subtraction avoids overflow in
  // early + duration. With an axis end of 100 and early start 96, a duration of 4 ends in 99 and
  // is accepted; 5 is refused.
  if (static_cast<unsigned>(finish) >= static_cast<unsigned>(axisEnd_) || early < 0 || duration > axisEnd_ - early)
    return false;
  task.EarlyStart = early;
  task.ScheduledStart = early;
  task.EarlyFinish = std::max(finish, early + duration - 1);
  task.ScheduledFinish = task.EarlyFinish;
  return true;
}

}  // namespace quel
