// The late dates that follow the project end: which tasks they are, and how
// they are stepped when the end moves.
//
// On one calendar set, the working periods are numbered; a walk back from
// a working period by n working periods is a subtraction of numbers, and
// the backward pass's rules (the end snapped to a working period, a link's
// period before the successor's late start, a lag on the same calendars,
// the minimum of several limits) all keep the numbers' differences. A task
// whose late dates are reached through such rules alone therefore has
// them a fixed count of working periods before the end's, and moving the
// end moves them by the same count.
#include <algorithm>

#include "scheduling/analysis/partial_recalculation.h"
#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data.h"

namespace quel {

void PartialRecalculation::FindEndClasses(const ScheduleData& data) {
  const std::size_t count = data.tasks.size();
  endClasses_.clear();
  endClass_.assign(count, -1);
  lateAnchor_.assign(count, kNoAnchor);
  freeLimit_.assign(count, 0);
  freeStartLimit_.assign(count, 0);
  limitsKept_.assign(count, 0);
  anchorsNoted_ = false;
  const auto classify = [&](int x) {
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(x)];
    if (task.IsStarted() || task.IsFinished() || task.MandatoryStart != 0 || task.LatestFinish != 0 ||
        task.GapCount != 0 || task.Constraint != kConstraintNone || task.Has(kTaskAlwaysCritical) ||
        task.Has(kTaskIgnored) || task.TaskType == kTaskSummary || task.TaskType == kTaskHammock ||
        task.TaskType == kTaskMonitor)
      return;
    const std::int32_t before = task.SchedType == kTaskStartMilestone ? 1 : 0;
    for (int i = 0; i < task.SuccessorCount; ++i) {
      const ScheduleLink& link = data.links[static_cast<std::size_t>(task.FirstLink + task.PredecessorCount + i)];
      if (!link.Active || IsHierarchyLinkKind(link.Kind)) return;
      const std::int32_t other = endClass_[static_cast<std::size_t>(link.Task)];
      if (other < 0) return;
      const EndClass& theirs = endClasses_[static_cast<std::size_t>(other)];
      if (theirs.set != task.CalendarSet || theirs.before != before) return;
      const ScheduleTask& successor = data.tasks[static_cast<std::size_t>(link.Task)];
      const int type = ScheduleCalculation::AdjustedType(link.Kind, task.SchedType, successor.SchedType);
      if (type == kLinkStartToFinish) return;
      if (type != kLinkStartToStart && task.Stretch != 0 && successor.Has(kTaskCompressToFinish)) return;
      if (link.Lag != 0) {
        const bool sameSet = link.LagSet == kLagSuccessorCalendars || link.LagSet == kLagPredecessorCalendars ||
                             link.LagSet == task.CalendarSet;
        if (link.Lag < 0 || link.LagSet == kLagNoCalendar || !sameSet) return;
      }
    }
    std::size_t c = 0;
    while (c < endClasses_.size() && (endClasses_[c].set != task.CalendarSet || endClasses_[c].before != before)) ++c;
    if (c == endClasses_.size()) {
      EndClass added;
      added.set = task.CalendarSet;
      added.before = before;
      endClasses_.push_back(added);
    }
    endClass_[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(c);
  };
  // Successors before their predecessors: the forward order backwards, each
  // task at its first step, then the tasks it does not place (which no task
  // precedes).
  const std::vector<PassStep>& forward = data.order.forward;
  for (std::size_t i = forward.size(); i-- > 0;) {
    const int x = forward[i].task;
    if (firstStep_[static_cast<std::size_t>(x)] == static_cast<std::int32_t>(i)) classify(x);
  }
  for (std::size_t t = 0; t < count; ++t)
    if (firstStep_[t] < 0) classify(static_cast<int>(t));
}

bool PartialRecalculation::EndAnchor(ScheduleCalculation& calculation, int endClass, std::int32_t& anchor) {
  EndClass& found = endClasses_[static_cast<std::size_t>(endClass)];
  if (found.end != projectEnd_) {
    found.end = projectEnd_;
    const WorkingTimeView view = calculation.SetView(found.set);
    int flags = 0;
    const int date = calculation.time_.WalkBackward(view, projectEnd_ - found.before, 1, flags);
    found.anchored = flags == 0;
    found.anchor = calculation.time_.WorkingBefore(view.set, date);
  }
  anchor = found.anchor;
  return found.anchored;
}

bool PartialRecalculation::StepLateDates(ScheduleCalculation& calculation, ScheduleData& data, int x) {
  const std::size_t k = static_cast<std::size_t>(x);
  const std::int32_t c = endClass_[k];
  std::int32_t anchor = 0;
  if (c < 0 || lateAnchor_[k] == kNoAnchor || !EndAnchor(calculation, c, anchor)) return false;
  const int delta = anchor - lateAnchor_[k];
  if (delta != 0) {
    ScheduleTask& task = data.tasks[k];
    const WorkingTimeView view = calculation.SetView(endClasses_[static_cast<std::size_t>(c)].set);
    int flags = 0;
    // Both late dates are working periods: the one delta working periods on.
    const auto step = [&](int date) {
      return delta > 0 ? calculation.time_.WalkForward(view, date + 1, delta, flags)
                       : calculation.time_.WalkBackward(view, date - 1, -delta, flags);
    };
    const int lateStart = step(task.LateStart);
    const int lateFinish = step(task.LateFinish);
    if (flags != 0) return false;
    task.LateStart = lateStart;
    task.LateFinish = lateFinish;
  }
  lateAnchor_[k] = anchor;
  return true;
}

void PartialRecalculation::NoteWalked(ScheduleCalculation& calculation, int x) {
  const std::size_t k = static_cast<std::size_t>(x);
  std::int32_t anchor = 0;
  lateAnchor_[k] = endClass_[k] >= 0 && EndAnchor(calculation, endClass_[k], anchor) ? anchor : kNoAnchor;
}

}  // namespace quel
