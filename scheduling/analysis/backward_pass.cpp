// The backward pass: late dates from the successors, in a normal and a
// just-in-time form.
#include <algorithm>

#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/task_floats.h"

namespace quel {

QUEL_ALWAYS_INLINE bool ScheduleCalculation::IsPlainTaskBackward(const ScheduleTask& task,
                                                                 std::uint64_t allWorkingSets) const {
  // Normal is 0 and an unset date 0: the fields are tested together.
  return EveryPeriodWorksFor(task, allWorkingSets) && (task.TaskType | task.SchedType) == 0 &&
         task.RemainingDuration > 0 && (task.MandatoryStart | task.Progress) == 0 && task.ParentSummary < 0 &&
         !task.Has(kTaskAlwaysCritical) && task.Constraint != kConstraintAsLateAsPossible;
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::SetPlainInitialLateDates(ScheduleTask& task, int endBound) const {
  // The walks of one period and of the duration back from the project end
  // (or an earlier finish-no-later-than bound) are subtractions inside the
  // axis; near its start they stop at its edge, left to them.
  const int duration = task.RemainingDuration;
  if ((task.TaskType | task.SchedType) != 0 || duration <= 0 ||
      (task.MandatoryStart | (task.Progress & kTaskStarted)) != 0 || task.Has(kTaskAlwaysCritical))
    return false;
  int finish = endBound;
  const std::int32_t latestFinish = data_.BoundsOf(task).LatestFinish;
  if (latestFinish != 0 && latestFinish < finish) finish = latestFinish;
  if (finish < duration) return false;
  task.LateFinish = finish;
  task.LateStart = finish - duration + 1;
  return true;
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::PlaceTaskBackward(ScheduleTask& task, int lateFinishBound,
                                                               int startBoundIn, const FreeFloatBounds& bounds) {
  const int duration = task.RemainingDuration;
  // Every walk is a subtraction inside the axis; at its start the walks
  // stop at its edge, left to them.
  const int last = axisEnd_ - 1;
  const int lateFinish = std::min(lateFinishBound, last);
  const int startBound = std::min(startBoundIn, last);
  if (lateFinish < duration || startBound < 1) return false;
  const int lateStart = std::min(startBound, lateFinish - duration + 1);
  task.LateFinish = lateFinish;
  task.LateStart = lateStart;
  // The floats and durations count periods between dates clamped to the
  // axis, as every count on such a view does; the late dates lie inside it.
  const auto upTo = [last](int date) QUEL_ALWAYS_INLINE_LAMBDA { return date < -1 ? -1 : date > last ? last : date; };
  const int scheduledStart = task.ScheduledStart;
  const int scheduledFinish = task.ScheduledFinish;
  int start = scheduledStart;
  int finish = scheduledFinish;
  int before = scheduledStart - 1;
  // Most scheduled dates lie inside the axis, as the periods before them.
  if (static_cast<unsigned>(scheduledStart) > static_cast<unsigned>(last) ||
      static_cast<unsigned>(scheduledFinish) > static_cast<unsigned>(last)) {
    start = upTo(scheduledStart);
    finish = upTo(scheduledFinish);
    before = upTo(before);
  }
  const int totalStart = lateStart - start;
  int freeFinish = lateFinish - finish;
  task.TotalStartFloat = totalStart;
  task.TotalFloat = freeFinish;
  task.CalculatedDuration = finish - before;
  int freeStart = totalStart;
  if ((bounds.sides & 2u) != 0) freeFinish = std::min(freeFinish, upTo(bounds.limits[1]) - finish);
  if ((bounds.sides & 1u) != 0) freeStart = std::min(freeStart, upTo(bounds.limits[0]) - start);
  // Neither started nor finished: no elapsed duration.
  Deferred(task) = {freeFinish, std::min(freeStart, freeFinish), 0};
  return true;
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::LeavePlainTaskWithFloats(ScheduleTask& task,
                                                                      const FreeFloatBounds& bounds) {
  const int duration = task.RemainingDuration;
  if (task.TaskType != kTaskNormal || task.SchedType != kTaskNormal || duration <= 0 || task.MandatoryStart != 0 ||
      task.IsStarted() || task.IsFinished() || task.ParentSummary >= 0 || task.Has(kTaskAlwaysCritical) ||
      task.Constraint == kConstraintAsLateAsPossible)
    return false;
  return PlaceTaskBackward(task, task.LateFinish, task.LateStart, bounds);
}

QUEL_PROCESSOR_CLONES void ScheduleCalculation::BackwardPass(bool justInTime, const std::vector<PassStep>& steps) {
  std::vector<ScheduleTask>& tasks = data_.tasks;

  if (!projectEndFixed_) {
    // The project end is fixed by the first backward pass of a calculation.
    std::int32_t end = 0;
    std::int32_t actualFinish = 0;
    std::int32_t targetFinish = 0;
    for (std::size_t t = 0; t < tasks.size(); ++t) {
      const ScheduleTask& task = tasks[t];
      if (task.TaskType == kTaskMonitor) continue;
      end = std::max(end, task.SchedType == kTaskStartMilestone ? task.ScheduledStart : task.ScheduledFinish);
      actualFinish = std::max(actualFinish, In(task).ActualFinish);
      targetFinish = std::max(targetFinish, data_.rare[t].TargetFinish);
    }
    projectEnd_ = end;
    projectEndFixed_ = true;
    data_.MaxActualFinish = actualFinish;
    data_.MaxTargetFinish = targetFinish;
  }
  // A task's floats read its own late dates and its successors' scheduled
  // dates alone: where nothing else does, they are computed as soon as the
  // late dates are final, here for a task that no successor limits, at its
  // leave step for the others. The just-in-time pass gives the final late
  // dates where no link can meet its successor's scheduled dates (the
  // ordinary pass is not run after it then).
  const bool floats =
      (!justInTime || !data_.MayHaveLinkCategory(settings_.LinkForJustInTime)) && FloatsInBackwardPass();
  // A child's free floats take in its parent's, and the parent's late dates
  // are final only after its children's: here each task takes the floats
  // of its own links, its parent's once the pass is through
  // (TakeParentFreeFloats). The free floats are then all taken here.
  const bool summaries = floats && !data_.order.summaries.empty();
  // Without summaries and delays nothing in this pass reads a free float.
  const bool freeFloats = !(floats && freeFloatsLater_) || summaries;
  freeFloatsLeft_ = !freeFloats;
  if (floats && freeFloats) TakeDeferred();
  const int dataDate = settings_.DataDate;
  const bool lateStartsAtLeave = LateStartsAtLeave();
  // Without summaries a leave step's floats read nothing but the task and
  // the limits its links took.
  const bool plainLeave = floats && freeFloats && !summaries;
  const std::uint64_t allWorkingSets = plainLeave ? AllWorkingSets() : 0;
  // The project end, or the axis' last period where it ends before.
  const int endBound = std::min(projectEnd_, axisEnd_ - 1);
  std::int32_t latest = 0;
  // The tasks' loop in two copies: where the floats are taken as in a plain
  // plan, a plain task is told before its view is built, and most tasks
  // are; elsewhere the view, needed anyway, tells first.
  const auto setInitialDates = [&]<bool kPlainFirst>() QUEL_ALWAYS_INLINE_LAMBDA {
  for (std::size_t t = 0; t < tasks.size(); ++t) {
    ScheduleTask& task = tasks[t];
    // A monitor task is not scheduled: all its dates, the late ones too, are
    // set from the tasks it monitors once the calculation is done. It does
    // not count in the project end, so walking back from that end would
    // leave the time axis in a plan that has nothing but monitors.
    if (kPlainFirst && EveryPeriodWorksFor(task, allWorkingSets) && SetPlainInitialLateDates(task, endBound)) {
      // The floats taken here, free ones too, no summary in the plan.
      task.EngineFlags &=
          static_cast<std::uint8_t>(~(kTaskHasStartSuccessors | kTaskHasFinishSuccessors | kTaskDurationsCleared));
      latest = std::max(latest, task.ScheduledFinish);
      if (!task.Has(kTaskHasActiveSuccessor)) ComputeFloatsInPass(task, TaskView(task), true, true);
      continue;
    }
    if (task.TaskType == kTaskMonitor) continue;
    task.EngineFlags &= static_cast<std::uint8_t>(~(kTaskHasStartSuccessors | kTaskHasFinishSuccessors));
    const WorkingTimeView view = TaskView(task);
    if (view.everyPeriodWorks && SetPlainInitialLateDates(task, endBound)) {
    } else if (lateStartsAtLeave && LateStartAtLeave(task, view)) {
      task.LateFinish = InitialLateFinishInPass(task, view);
      task.LateStart = kLateStartOpen;
    } else {
      SetInitialLateDatesInPass(task, view);
    }
    if (!floats) continue;
    latest = std::max(latest, task.ScheduledFinish);
    task.EngineFlags &= static_cast<std::uint8_t>(~kTaskDurationsCleared);
    // A task's floats read its successors' scheduled starts, a summary's
    // moved to the data date first; no link of this pass reads them (no
    // link meets its successor's scheduled dates when floats come here).
    if (task.TaskType == kTaskSummary && task.ScheduledFinish >= dataDate && task.ScheduledStart < dataDate)
      task.ScheduledStart = dataDate;
    if (task.TaskType != kTaskHammock && !task.Has(kTaskHasActiveSuccessor)) {
      if (summaries) {
        ComputeOwnFloatsInPass(task, view);
      } else {
        ComputeFloatsInPass(task, view, true, freeFloats);
      }
    }
  }
  };
  if (plainLeave) {
    setInitialDates.template operator()<true>();
  } else {
    setInitialDates.template operator()<false>();
  }

  usedScheduledDates_ = false;
  bool usedScheduledDates = false;
  const PassStep* const stepData = steps.data();
  const std::size_t stepCount = steps.size();
  // The tables keep their places through the pass.
  ScheduleTask* const taskData = tasks.data();
  const ScheduleLink* const linkData = data_.links.data();
  std::int32_t* const floatData = data_.linkFloats.data();
  const bool retained = settings_.RetainedLogic;
  const int justInTimeCategory = justInTime ? settings_.LinkForJustInTime : -1;
  const BackwardLinkRules rules{retained, retained && !settings_.UseActualStartForSS, justInTimeCategory};
  // The free floats read the successors' scheduled dates, which no step of
  // this pass moves: a task's links take in their limits as the pass
  // applies them, and its leave step finds them there, without walking its
  // links again. In a sorted order every task's link steps come together
  // just before its leave step, but for a summary's, which its children's
  // steps part: a summary takes its own links at its leave step.
  const bool takeFreeFloats = floats && (summaries || freeFloats);
  FreeFloatBounds bounds;
  // The task whose steps this pass found not all plain: its other steps
  // take the general way without asking again.
  std::int32_t generalTask = -1;
  // The steps' loop in two copies, with and without the plain tasks' runs:
  // a pass that cannot take them does not ask at every step.
  const auto walkSteps = [&]<bool kPlainRuns>() QUEL_ALWAYS_INLINE_LAMBDA {
  for (std::size_t i = 0; i < stepCount; ++i) {
    const PassStep& step = stepData[i];
    if (step.what >= 0) {
      if (kPlainRuns && step.task != generalTask) {
        // The task's plain links in one run, its late finish and free
        // finish limit in hand; in a sorted order they come together, its
        // leave step next.
        ScheduleTask& task = taskData[step.task];
        if (IsPlainTaskBackward(task, allWorkingSets)) {
          const PassStep* next = &step;
          const PassStep* const last = stepData + stepCount;
          const std::int32_t owner = step.task;
          int lateFinish = task.LateFinish;
          std::int32_t limit = bounds.limits[1];
          unsigned sides = bounds.sides;
          do {
            const ScheduleLink& link = linkData[next->what];
            const ScheduleTask& successor = taskData[link.Task];
            // With the floats here no link meets its successor's scheduled
            // dates: its category is not asked.
            if (successor.TaskType != kTaskHammock) {
              if (((link.Kind ^ kLinkFinishToStart) | link.Lag) != 0 || successor.SchedType == kTaskFinishMilestone)
                break;
              lateFinish = std::min(lateFinish, successor.LateStart - 1);
              limit = std::min(limit, successor.ScheduledStart - 1);
              sides |= 2u;
            }
            floatData[next->what] = 0;
          } while (++next != last && next->what >= 0 && next->task == owner);
          if (next != &step) {
            const auto j = static_cast<std::size_t>(next - stepData);
            task.LateFinish = lateFinish;
            bounds.limits[1] = limit;
            bounds.sides = sides;
            const bool leave = next != last && next->what == kStepLeave && next->task == owner;
            if (leave && PlaceTaskBackward(task, lateFinish, kLateStartOpen, bounds)) {
              bounds = FreeFloatBounds{};
              i = j;
            } else {
              i = j - 1;
            }
            continue;
          }
        }
        generalTask = step.task;
      }
      const ScheduleLink& link = linkData[step.what];
      floatData[step.what] = 0;
      ScheduleTask& successor = taskData[link.Task];
      if (successor.TaskType == kTaskHammock) continue;
      ScheduleTask& task = taskData[step.task];
      if (ApplyPlainTaskBackwardLink(task, successor, link, justInTimeCategory, retained,
                                     takeFreeFloats ? &bounds : nullptr))
        continue;
      if (!ApplyPlainBackwardLink(task, successor, link, retained, justInTimeCategory, usedScheduledDates) &&
          !ApplyHierarchyBackwardLink(step.task, task, successor, link, retained, justInTimeCategory,
                                      usedScheduledDates) &&
          !ApplyArithmeticBackwardLink(task, successor, link, rules, usedScheduledDates))
        ApplyBackwardLink(step.task, link, justInTime);
      if (takeFreeFloats && !IsHierarchyLinkKind(link.Kind) && task.TaskType != kTaskSummary)
        AddFreeFloatLimit(bounds, task, successor, link);
    } else if (step.what == kStepLeave) {
      ScheduleTask& task = taskData[step.task];
      if (kPlainRuns && EveryPeriodWorksFor(task, allWorkingSets) && LeavePlainTaskWithFloats(task, bounds)) {
        bounds = FreeFloatBounds{};
        continue;
      }
      const WorkingTimeView view = TaskView(task);
      if (lateStartsAtLeave && LateStartAtLeave(task, view)) {
        ComputeLateStartAtLeave(task, view);
      } else {
        ComputeBackwardDatesInPass(task, view);
      }
      const FreeFloatBounds* const taken = task.TaskType == kTaskSummary ? nullptr : &bounds;
      if (summaries) {
        ComputeOwnFloatsInPass(task, view, taken);
      } else if (floats) {
        ComputeFloatsInPass(task, view, true, freeFloats, taken);
      }
      bounds = FreeFloatBounds{};
    } else {
      PassLoopStep(step);
    }
  }
  };
  if (plainLeave) {
    walkSteps.template operator()<true>();
  } else {
    walkSteps.template operator()<false>();
  }
  usedScheduledDates_ |= usedScheduledDates;
  // A parent later in the table than its child: the float pass works them
  // in the order that puts parents first.
  floatsDone_ = floats && (!summaries || TakeParentFreeFloats());
  if (floatsDone_) latestFinish_ = latest;
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeOwnFloatsInPass(ScheduleTask& task, const WorkingTimeView& view,
                                                                    const FreeFloatBounds* bounds) {
  // The parent a damaged outline may have named already is taken with the
  // others afterwards.
  const std::int32_t parent = task.ParentSummary;
  task.ParentSummary = -1;
  ComputeFloatsInPass(task, view, true, true, bounds);
  task.ParentSummary = parent;
}

bool ScheduleCalculation::TakeParentFreeFloats() {
  if (parentAfterChild_) return false;
  // The summaries in table order put parents first: each parent's free
  // floats are complete when its children take them. A child's free finish
  // float is bounded by its parent's where the parent has successors at
  // its finish, its free start float by that and by the parent's free start
  // float where the parent has successors at its start. The children are
  // the tasks the summary's entries named parent to in this pass.
  ScheduleTask* const taskData = data_.tasks.data();
  const ScheduleLink* const linkData = data_.links.data();
  for (const std::int32_t s : data_.order.summaries) {
    const ScheduleTask& parent = taskData[s];
    const bool finishBound = parent.HasEngine(kTaskHasFinishSuccessors);
    const bool startBound = parent.HasEngine(kTaskHasStartSuccessors);
    if (!finishBound && !startBound) continue;
    const ScheduleLink* const successors = linkData + Fixed(parent).FirstLink + Fixed(parent).PredecessorCount;
    for (int i = 0; i < Fixed(parent).SuccessorCount; ++i) {
      if (successors[i].Kind != kLinkParentEntry || !successors[i].Active) continue;
      ScheduleTask& task = taskData[successors[i].Task];
      if (task.ParentSummary != s || task.TaskType == kTaskHammock || task.IsFinished()) continue;
      DeferredTaskResults& free = Deferred(task);
      const DeferredTaskResults& parentFree = Deferred(parent);
      if (finishBound) {
        free.FreeFloat = std::min(free.FreeFloat, parentFree.FreeFloat);
        free.FreeStartFloat = std::min(free.FreeStartFloat, parentFree.FreeFloat);
      }
      if (startBound) free.FreeStartFloat = std::min(free.FreeStartFloat, parentFree.FreeStartFloat);
    }
  }
  return true;
}

bool ScheduleCalculation::FloatsInBackwardPass() const {
  const PassOrder& order = data_.order;
  return floatsAsked_ && setUpRan_ && !hasAsLateAsPossible_ && !order.hasMonitors && !order.walked &&
         data_.LoopLinks == 0;
}

QUEL_ALWAYS_INLINE int ScheduleCalculation::InitialLateFinishInPass(ScheduleTask& task, const WorkingTimeView& view) {
  int finish = projectEnd_;
  const std::int32_t latestFinish = data_.BoundsOf(task).LatestFinish;
  if (latestFinish != 0 && latestFinish < finish) finish = latestFinish;
  if (task.SchedType == kTaskStartMilestone) finish -= 1;
  return WalkBackward(view, finish, 1, task);
}

// The late start a task would take before its links is the walk of its
// duration back from its initial late finish; the walk from its final late
// finish, never later where the walks stay inside the axis, gives the same
// answer at the leave step. So a task whose late start nothing else sets
// (no actual or fixed start, not always critical, a duration, no gaps, not
// a summary or milestone), on calendars with non-working periods, leaves
// the first walk out and meets its links with an open late start, in a
// sorted order, where nothing reads it before its leave step.
bool ScheduleCalculation::LateStartsAtLeave() const {
  const PassOrder& order = data_.order;
  return order.current && !order.walked && !order.hasMonitors && data_.LoopLinks == 0;
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::LateStartAtLeave(const ScheduleTask& task,
                                                              const WorkingTimeView& view) const {
  // Where every period works the walk is a subtraction, cheaper than
  // telling the tasks apart.
  return !view.everyPeriodWorks && view.gapCount == 0 && task.TaskType == kTaskNormal &&
         task.SchedType == kTaskNormal && task.MandatoryStart == 0 && task.RemainingDuration > 0 &&
         task.Has(kTaskHasActiveSuccessor) && !task.Has(kTaskAlwaysCritical) &&
         (settings_.RetainedLogic || !task.IsStarted());
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeLateStartAtLeave(ScheduleTask& task, const WorkingTimeView& view) {
  const int duration = task.RemainingDuration;
  task.LateFinish = WalkBackward(view, task.LateFinish, 1, task);
  const int latest = WalkBackward(view, task.LateFinish, duration, task);
  // The least late start the links asked, kLateStartOpen none.
  int bound = task.LateStart;
  if (latest <= 2) {
    // At the axis' start a walk stops at its edge, where a later finish can
    // give an earlier period: the initial late start taken in as it was.
    bound = std::min(bound, WalkBackward(view, InitialLateFinishInPass(task, view), duration, task));
  } else if (bound == kLateStartOpen) {
    task.LateStart = latest;
    return;
  }
  bound = WalkBackward(view, bound, 1, task);
  task.LateStart = latest < bound ? latest : bound;
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::SetInitialLateDatesInPass(ScheduleTask& task,
                                                                      const WorkingTimeView& view) {
  task.LateFinish = InitialLateFinishInPass(task, view);
  if (task.IsStarted() && !settings_.RetainedLogic) {
    task.LateStart = In(task).ActualStart;
  } else if (task.MandatoryStart != 0) {
    task.LateStart = task.MandatoryStart;
  } else {
    task.LateStart = WalkBackward(view, task.LateFinish, task.RemainingDuration, task);
  }
  if (task.Has(kTaskAlwaysCritical)) {
    task.LateFinish = task.ScheduledFinish;
    task.LateStart = WalkBackward(view, task.ScheduledFinish, task.RemainingDuration, task);
  }
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::ApplyPlainTaskBackwardLink(ScheduleTask& task,
                                                                         const ScheduleTask& successor,
                                                                         const ScheduleLink& link,
                                                                         int justInTimeCategory, bool retained,
                                                                         FreeFloatBounds* bounds) {
  // A finish-to-start link stays one whatever milestone ends its tasks
  // have here: the free-float limit is the period before the successor's
  // scheduled start, as the late finish is the one before its late start.
  if (link.Kind != kLinkFinishToStart || link.Lag != 0 || link.Category == justInTimeCategory ||
      task.TaskType != kTaskNormal || task.SchedType == kTaskStartMilestone ||
      successor.SchedType == kTaskFinishMilestone || (retained && task.IsFinished()))
    return false;
  task.LateFinish = std::min(task.LateFinish, successor.LateStart - 1);
  if (bounds != nullptr) {
    bounds->limits[1] = std::min(bounds->limits[1], successor.ScheduledStart - 1);
    bounds->sides |= 2u;
  }
  return true;
}

void ScheduleCalculation::SetInitialLateDates(ScheduleTask& task) { SetInitialLateDatesInPass(task, TaskView(task)); }

int ScheduleCalculation::BackwardRuleDate(int type, int base, int lag, bool lagCalendar, const WorkingTimeView& lagView,
                                          ScheduleTask& x) {
  int date = 0;
  switch (type) {
    case kLinkFinishToStart:
      if (lag == 0) {
        date = base - 1;
      } else if (!lagCalendar) {
        date = base - 1 - lag;
      } else if (lag > 0) {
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
      if (x.SchedType != kTaskFinishMilestone && lag <= 0) date = WalkForward(TaskView(x), date, 1, x);
      break;
  }
  return date;
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::ApplyHierarchyBackwardLink(int x, ScheduleTask& task,
                                                                         ScheduleTask& successor,
                                                                         const ScheduleLink& link, bool retained,
                                                                         int justInTimeCategory,
                                                                         bool& usedScheduledDates) {
  if (link.Kind == kLinkParentEntry) {
    if (AdjustedType(link.Kind, task.SchedType, successor.SchedType) != kLinkStartToStart) return false;
    const bool spentLagRule = retained && !settings_.UseActualStartForSS;
    if (spentLagRule && task.IsStarted()) return false;
    const bool scheduledDates = link.Category == justInTimeCategory;
    usedScheduledDates |= scheduledDates;
    int base = scheduledDates ? successor.ScheduledStart : successor.LateStart;
    if (!spentLagRule && successor.IsStarted()) base = In(successor).ActualStart;
    task.LateStart = std::min(task.LateStart, base);
    if (task.TaskType == kTaskSummary) {
      successor.ParentSummary = x;
      if (x >= link.Task) parentAfterChild_ = true;
    }
    return true;
  }
  if (link.Kind != kLinkChildEntry) return false;
  if (AdjustedType(link.Kind, task.SchedType, successor.SchedType) != kLinkFinishToFinish) return false;
  if (In(task).Stretch != 0 && successor.Has(kTaskCompressToFinish)) return false;
  const bool scheduledDates = link.Category == justInTimeCategory;
  usedScheduledDates |= scheduledDates;
  task.LateFinish = std::min(task.LateFinish, scheduledDates ? successor.ScheduledFinish : successor.LateFinish);
  return true;
}

QUEL_ALWAYS_INLINE bool ScheduleCalculation::ApplyArithmeticBackwardLink(ScheduleTask& task,
                                                                          const ScheduleTask& successor,
                                                                          const ScheduleLink& link,
                                                                          const BackwardLinkRules& rules,
                                                                          bool& usedScheduledDates) {
  const int kind = link.Kind;
  if (IsHierarchyLinkKind(kind) || (link.Lag != 0 && link.LagSet != kLagNoCalendar)) return false;
  const int type = AdjustedType(kind, task.SchedType, successor.SchedType);
  int lag = link.Lag;
  const bool finished = task.IsFinished();
  const bool scheduledDates = link.Category == rules.justInTimeCategory;
  int date = 0;
  switch (type) {
    case kLinkFinishToStart:
      // A finished task's lag is spent up to the data date: a walk.
      if (rules.retained && finished) return false;
      date = (scheduledDates ? successor.ScheduledStart : successor.LateStart) - 1 - lag;
      task.LateFinish = std::min(task.LateFinish, date);
      break;
    case kLinkStartToStart: {
      if (rules.spentLag && task.IsStarted()) return false;
      int base = scheduledDates ? successor.ScheduledStart : successor.LateStart;
      if (!rules.spentLag && successor.IsStarted()) base = In(successor).ActualStart;
      if (rules.retained && finished && successor.IsFinished()) lag = 0;
      task.LateStart = std::min(task.LateStart, base - lag);
      break;
    }
    case kLinkFinishToFinish:
      if (In(task).Stretch != 0 && successor.Has(kTaskCompressToFinish)) return false;
      if (finished) lag = 0;
      date = (scheduledDates ? successor.ScheduledFinish : successor.LateFinish) - lag;
      task.LateFinish = std::min(task.LateFinish, date);
      break;
    default:  // SF walks to a working period of the task
      return false;
  }
  usedScheduledDates |= scheduledDates;
  if (task.TaskType == kTaskSummary)
    task.EngineFlags |= (kind & 2) != 0 ? kTaskHasFinishSuccessors : kTaskHasStartSuccessors;
  return true;
}

void ScheduleCalculation::ApplyBackwardLink(int x, const ScheduleLink& link, bool justInTime) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(x)];
  ScheduleTask& successor = data_.tasks[static_cast<std::size_t>(link.Task)];
  const bool hierarchy = IsHierarchyLinkKind(link.Kind);
  // Hierarchy links act as SS (summary to child) and FF (child to summary),
  // without lag.
  const int type = AdjustedType(link.Kind, task.SchedType, successor.SchedType);
  int lag = hierarchy ? 0 : link.Lag;
  WorkingTimeView lagView = PlainView();
  const bool lagCalendar = !hierarchy && LagView(link, successor, task, lagView);
  const bool scheduledDates = justInTime && link.Category == settings_.LinkForJustInTime;
  usedScheduledDates_ |= scheduledDates;
  const bool retained = settings_.RetainedLogic;
  const int dataDate = settings_.DataDate;

  int date = 0;
  switch (type) {
    case kLinkFinishToStart: {
      if (retained && task.IsFinished())
        lag =
            successor.IsFinished() ? 0 : std::max(0, lag - CountWorking(lagView, In(task).ActualFinish, dataDate - 1));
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
      if (x >= link.Task) parentAfterChild_ = true;
    } else if (!hierarchy) {
      task.EngineFlags |= (link.Kind & 2) != 0 ? kTaskHasFinishSuccessors : kTaskHasStartSuccessors;
    }
  }
}

QUEL_ALWAYS_INLINE void ScheduleCalculation::ComputeBackwardDatesInPass(ScheduleTask& task,
                                                                       const WorkingTimeView& view) {
  const int duration = task.RemainingDuration;
  if (task.SchedType == kTaskStartMilestone)
    task.LateFinish = std::min(task.LateFinish, WalkBackward(view, task.LateStart, 1, task) - 1);
  task.LateFinish = WalkBackward(view, task.LateFinish, 1, task);
  task.LateStart = task.MandatoryStart != 0 ? task.MandatoryStart : WalkBackward(view, task.LateStart, 1, task);
  const int latest = WalkBackward(view, task.LateFinish, duration, task);
  if (latest < task.LateStart) {
    task.LateStart = latest;
    if (task.Has(kTaskAlwaysCritical)) {
      task.LateFinish = task.ScheduledFinish;
      task.LateStart = WalkBackward(view, task.ScheduledFinish, duration, task);
    }
  }
}

void ScheduleCalculation::ComputeBackwardDates(ScheduleTask& task) { ComputeBackwardDatesInPass(task, TaskView(task)); }

}  // namespace quel
