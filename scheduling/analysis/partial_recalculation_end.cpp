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
#include <bit>

#include "scheduling/analysis/partial_recalculation.h"
#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data.h"

namespace quel {

void PartialRecalculation::FindEndClasses(const ScheduleData& data) {
  const std::size_t count = data.tasks.size();
  endClasses_.clear();
  endClass_.assign(count, -1);
  startDistance_.assign(count, kNoAnchor);
  finishDistance_.assign(count, kNoAnchor);
  freeLimit_.assign(count, 0);
  freeStartLimit_.assign(count, 0);
  startCount_.assign(count, 0);
  finishCount_.assign(count, 0);
  limitsKept_.assign(count, 0);
  workingDates_.clear();
  anchorsNoted_ = false;
  const auto classify = [&](int x) {
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(x)];
    if (task.IsStarted() || task.IsFinished() || task.MandatoryStart != 0 || data.BoundsOf(task).LatestFinish != 0 ||
        data.Fixed(task).GapCount != 0 || task.Constraint != kConstraintNone ||
        task.Has(kTaskAlwaysCritical) || task.Has(kTaskIgnored) || task.TaskType == kTaskSummary ||
        task.TaskType == kTaskHammock || task.TaskType == kTaskMonitor)
      return;
    const std::int32_t before = task.SchedType == kTaskStartMilestone ? 1 : 0;
    for (int i = 0; i < data.Fixed(task).SuccessorCount; ++i) {
      const ScheduleLink& link =
          data.links[static_cast<std::size_t>(data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount + i)];
      if (!link.Active || IsHierarchyLinkKind(link.Kind)) return;
      const std::int32_t other = endClass_[static_cast<std::size_t>(link.Task)];
      if (other < 0) return;
      const EndClass& theirs = endClasses_[static_cast<std::size_t>(other)];
      if (theirs.set != data.Fixed(task).CalendarSet || theirs.before != before) return;
      const ScheduleTask& successor = data.tasks[static_cast<std::size_t>(link.Task)];
      const int type = ScheduleCalculation::AdjustedType(link.Kind, task.SchedType, successor.SchedType);
      if (type == kLinkStartToFinish) return;
      if (type != kLinkStartToStart && data.Inputs(task).Stretch != 0 && successor.Has(kTaskCompressToFinish)) return;
      if (link.Lag != 0) {
        const bool sameSet = link.LagSet == kLagSuccessorCalendars || link.LagSet == kLagPredecessorCalendars ||
                             link.LagSet == data.Fixed(task).CalendarSet;
        if (link.Lag < 0 || link.LagSet == kLagNoCalendar || !sameSet) return;
      }
    }
    std::size_t c = 0;
    while (c < endClasses_.size() &&
           (endClasses_[c].set != data.Fixed(task).CalendarSet || endClasses_[c].before != before))
      ++c;
    if (c == endClasses_.size()) {
      EndClass added;
      added.set = data.Fixed(task).CalendarSet;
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

void PartialRecalculation::FindWorkingDates(ScheduleCalculation& calculation, EndClass& found) {
  found.datesFound = true;
  const WorkingTime& time = calculation.time_;
  const CalendarSetWords* set = calculation.sets_.Set(found.set);
  found.dates = nullptr;
  found.dateCount = time.End();
  if (set == nullptr || set->allWorking) return;
  for (const EndClass& other : endClasses_) {
    if (other.set == found.set && other.dates != nullptr) {
      found.dates = other.dates;
      found.dateCount = other.dateCount;
      return;
    }
  }
  std::vector<std::int32_t>& dates = workingDates_.emplace_back();
  dates.reserve(static_cast<std::size_t>(time.WorkingBefore(set, time.End())));
  for (int w = 0; w <= time.LastWord(); ++w) {
    for (std::uint64_t bits = ~time.Word(*set, w); bits != 0; bits &= bits - 1) {
      const int period = w * 64 + std::countr_zero(bits);
      if (period < time.End()) dates.push_back(period);
    }
  }
  found.dates = dates.data();
  found.dateCount = static_cast<std::int32_t>(dates.size());
}

void PartialRecalculation::AnchorAgain(ScheduleCalculation& calculation, EndClass& found) {
  found.end = projectEnd_;
  const WorkingTimeView view = calculation.SetView(found.set);
  int flags = 0;
  const int date = calculation.time_.WalkBackward(view, projectEnd_ - found.before, 1, flags);
  found.anchored = flags == 0;
  found.anchor = calculation.time_.WorkingBefore(view.set, date);
  if (!found.datesFound) FindWorkingDates(calculation, found);
}

// Both are used in this file alone.
inline bool PartialRecalculation::StepFrom(const EndClass& found, ScheduleTask& task, std::size_t k) const {
  const std::int32_t start = found.anchor - startDistance_[k];
  const std::int32_t finish = found.anchor - finishDistance_[k];
  if (start < 0 || finish < 0 || start >= found.dateCount || finish >= found.dateCount) return false;
  task.LateStart = found.dates == nullptr ? start : found.dates[start];
  task.LateFinish = found.dates == nullptr ? finish : found.dates[finish];
  return true;
}

inline void PartialRecalculation::FloatsFrom(std::int32_t anchor, ScheduleTask& task, DeferredTaskResults& free,
                                             std::size_t k) const {
  // A late date numbered i has i + 1 working periods up to it.
  task.TotalStartFloat = anchor - startDistance_[k] + 1 - startCount_[k];
  task.TotalFloat = anchor - finishDistance_[k] + 1 - finishCount_[k];
  free.FreeFloat = std::min(task.TotalFloat, freeLimit_[k]);
  free.FreeStartFloat = std::min(std::min(task.TotalStartFloat, free.FreeFloat), freeStartLimit_[k]);
}

bool PartialRecalculation::StepLateDates(ScheduleCalculation& calculation, ScheduleData& data, int x) {
  const std::size_t k = static_cast<std::size_t>(x);
  const std::int32_t c = endClass_[k];
  if (c < 0 || startDistance_[k] == kNoAnchor) return false;
  const EndClass* found = Anchored(calculation, c);
  return found != nullptr && StepFrom(*found, data.tasks[k], k);
}

void PartialRecalculation::StepReadTasks(ScheduleCalculation& calculation, ScheduleData& data,
                                         std::span<const std::uint32_t> floatsLater) {
  // Most tasks read now follow the end with their successor limits kept:
  // their late dates are stepped and their floats worked out here in one
  // go (they read no other task's late dates); the rest are marked. Each
  // class is anchored once: the end does not move during the walk.
  const std::size_t count = data.tasks.size();
  const bool every = floatsLater.empty();
  classAnchors_.assign(endClasses_.size(), nullptr);
  classAnchored_.assign(endClasses_.size(), 0);
  for (std::size_t k = 0; k < count; ++k) {
    if (!every && floatsLater[k] != 0 && floatsLater[k] != kStoredLater) continue;
    if (lateMark_[k] == lateStamp_) continue;
    const std::int32_t c = endClass_[k];
    bool stepped = false;
    if (c >= 0 && startDistance_[k] != kNoAnchor && limitsKept_[k] != 0) {
      const std::size_t i = static_cast<std::size_t>(c);
      if (classAnchored_[i] == 0) {
        classAnchored_[i] = 1;
        classAnchors_[i] = Anchored(calculation, c);
      }
      const EndClass* found = classAnchors_[i];
      ScheduleTask& task = data.tasks[k];
      if (found != nullptr && StepFrom(*found, task, k)) {
        FloatsFrom(found->anchor, task, data.deferred[k], k);
        stepped = true;
      }
    }
    const int t = static_cast<int>(k);
    if (stepped) {
      lateMark_[k] = lateStamp_;
      floatsState_[k] &= static_cast<std::uint8_t>(~(kLateWait | kFloatsWait));
      // Every touched task is marked already: this one is not touched yet.
      touchedStamp_[k] = stamp_;
      touched_->push_back(t);
    } else {
      MarkLate(t);
    }
  }
}

void PartialRecalculation::NoteWalked(ScheduleCalculation& calculation, const ScheduleData& data, int x) {
  const std::size_t k = static_cast<std::size_t>(x);
  startDistance_[k] = kNoAnchor;
  const EndClass* found = endClass_[k] < 0 ? nullptr : Anchored(calculation, endClass_[k]);
  if (found == nullptr) return;
  // Both late dates are working periods of the class's calendars.
  const ScheduleTask& task = data.tasks[k];
  const CalendarSetWords* set = calculation.sets_.Set(found->set);
  startDistance_[k] = found->anchor - calculation.time_.WorkingBefore(set, task.LateStart);
  finishDistance_[k] = found->anchor - calculation.time_.WorkingBefore(set, task.LateFinish);
}

void PartialRecalculation::FloatsNow(ScheduleCalculation& calculation, ScheduleData& data, int x) {
  const std::size_t k = static_cast<std::size_t>(x);
  floatsState_[k] &= static_cast<std::uint8_t>(~kFloatsWait);
  const EndClass* found =
      endClass_[k] < 0 || startDistance_[k] == kNoAnchor ? nullptr : Anchored(calculation, endClass_[k]);
  if (found == nullptr) {
    calculation.ComputeFloats(x, true);
    return;
  }
  const std::int32_t anchor = found->anchor;
  ScheduleTask& task = data.tasks[k];
  if (limitsKept_[k] == 0) {
    // With the late dates at the axis' end the total floats are the largest
    // any late dates give, so the free floats come out as the successors'
    // limits alone; the durations are the task's own.
    const std::int32_t lateStart = task.LateStart;
    const std::int32_t lateFinish = task.LateFinish;
    const WorkingTime& time = calculation.time_;
    task.LateStart = time.End() - 1;
    task.LateFinish = task.LateStart;
    calculation.ComputeFloats(x, true);
    freeLimit_[k] = data.deferred[k].FreeFloat;
    freeStartLimit_[k] = data.deferred[k].FreeStartFloat;
    task.LateStart = lateStart;
    task.LateFinish = lateFinish;
    // The counts of working periods up to the scheduled dates, as the
    // floats' counts take them.
    const CalendarSetWords* set = calculation.sets_.Set(data.Fixed(task).CalendarSet);
    startCount_[k] = time.WorkingBefore(set, std::clamp(task.ScheduledStart, -1, time.End() - 1) + 1);
    finishCount_[k] = time.WorkingBefore(set, std::clamp(task.ScheduledFinish, -1, time.End() - 1) + 1);
    limitsKept_[k] = 1;
  }
  FloatsFrom(anchor, task, data.deferred[k], k);
}

}  // namespace quel
