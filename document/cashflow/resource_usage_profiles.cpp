/*
 * Turns the assignments of a task list into quantities per sub-unit for one target resource. The
 * four public queries share Build, which cuts each task to a window, picks the quantity for the
 * kind of profile and hands it to AddQuantity. That walks down the sub-resources until it meets
 * the target and places the quantity by the assignment's loading. The walk keeps its path in the
 * shared member path_, so calls on one object must not overlap, although they are const.
 */
#include "document/cashflow/resource_usage_profiles.h"

#include <algorithm>

#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "scheduling/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

// Deeper sub-resource nesting than this is taken as damaged data.
constexpr int kMaxSubResourceDepth = 64;

// The two milestone kinds are told apart because a start milestone is placed at its start and a
// finish milestone at its finish.
bool IsFinishMilestone(const CTask& task) { return task.TaskType == kTaskFinishMilestone; }
bool IsStartMilestone(const CTask& task) { return task.TaskType == kTaskStartMilestone; }

}  // namespace

PlanUsageProfiles::PlanUsageProfiles(const PlanRecords& records, const PlanCalendars& calendars,
                                     const TaskSplitTable& splits, const PlanInformation& info,
                                     const PlanScheduleOptions& options)
    : records_(records), calendars_(calendars), splits_(splits), info_(info), options_(options) {}

void PlanUsageProfiles::GetResourceProfile(int resource, int start, int end, std::span<const int> tasks,
                                           std::vector<double>& values) const {
  Build(Kind::Current, resource, start, end, tasks, values);
}

void PlanUsageProfiles::GetResourceActualProfile(int resource, int start, int end, std::span<const int> tasks,
                                                 std::vector<double>& values) const {
  Build(Kind::Actual, resource, start, end, tasks, values);
}

void PlanUsageProfiles::GetResourceEarnedProfile(int resource, int start, int end, std::span<const int> tasks,
                                                 std::vector<double>& values) const {
  Build(Kind::Earned, resource, start, end, tasks, values);
}

void PlanUsageProfiles::GetResourceTargetProfile(int resource, int start, int end, std::span<const int> tasks,
                                                 std::vector<double>& values) const {
  Build(Kind::Target, resource, start, end, tasks, values);
}

// A task listed twice is counted twice. On refusal the values keep their old content; otherwise
// they are resized and zeroed before anything is added.
void PlanUsageProfiles::Build(Kind kind, int resource, int start, int end, std::span<const int> tasks,
                              std::vector<double>& values) const {
  if (end < start || tasks.empty()) return;
  // Widened before subtracting so that a large range cannot overflow int. From 10 to 14 gives 5
  // values for actuals and 6 for the others; the sixth stays 0, because windows end at 14 at the
  // latest.
  const long long size = static_cast<long long>(end) - start + (kind == Kind::Actual ? 1 : 2);
  values.assign(static_cast<std::size_t>(size), 0.0);
  for (int index : tasks) {
    const CTask* task = records_.TryGetTask(index);
    if (task == nullptr) continue;
    // Earned values are also collected from ignored and excluded tasks; the other three profiles
    // leave them out.
    if (kind != Kind::Earned && (task->IgnoreTask || task->Excluded)) continue;
    Window window;
    if (!MakeWindow(kind, *task, start, end, window)) continue;
    for (int i = 0; i < task->AssignmentCount; ++i) {
      // A task's assignments lie in consecutive records, and a missing one ends its list.
      const CAssignment* assignment = records_.TryGetAssignment(task->FirstAssignment + i);
      if (assignment == nullptr) break;
      double quantity = 0.0;
      switch (kind) {
        case Kind::Current:
          quantity = assignment->Amount;
          break;
        case Kind::Actual:
          quantity = assignment->Actual;
          break;
        case Kind::Earned:
          quantity = assignment->Earned;
          break;
        case Kind::Target:
          quantity = assignment->Budget;
          break;
      }
      if (quantity == 0.0) continue;
      path_.clear();
      AddQuantity(resource, assignment->Resource, quantity, assignment->Loading, *task, window, start, values, 0);
    }
  }
}

// Works out the task's full dates first and cuts them to the range afterwards, since loading
// depends on whether the true start or finish is still inside. False means the task adds nothing.
bool PlanUsageProfiles::MakeWindow(Kind kind, const CTask& task, int start, int end, Window& window) const {
  const int dataDate = info_.TimeNow;
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  int first = 0;
  int last = 0;
  double duration = 0.0;
  switch (kind) {
    case Kind::Current: {
      // A finished task has no current usage left.
      if (task.ActualFinish != 0) return false;
      const bool touches = IsStartMilestone(task)    ? task.Start >= start && task.Start <= end
                           : IsFinishMilestone(task) ? task.Finish >= start && task.Finish <= end
                                                     : task.Start <= end && task.Finish >= start;
      if (!touches) return false;
      int from = task.ActualStart != 0 && task.ActualStart < task.Start ? task.ActualStart : task.Start;
      // Work before the data date is not shown as current. With an actual start of 5, a start of
      // 20 and a data date of 12, the window begins at 20 under retained logic and at 12
      // otherwise; a hammock takes 12 in both cases.
      if (from < dataDate) from = options_.RetainedLogic && task.TaskType != kTaskHammock ? task.Start : dataDate;
      first = IsFinishMilestone(task) ? task.Finish : from;
      last = IsStartMilestone(task) ? from : task.Finish;
      duration = milestone ? 1.0 : task.CalculatedDuration;
      break;
    }
    case Kind::Actual:
    case Kind::Earned: {
      const bool started = task.ActualStart != 0;
      first = started ? task.ActualStart : task.Start;
      // A task in progress has actuals up to the sub-unit before the data date: started at 5 with
      // a data date of 12, it covers 5 to 11.
      last = started ? (task.ActualFinish != 0 ? task.ActualFinish : dataDate - 1) : task.Finish;
      if (IsFinishMilestone(task)) first = last;
      if (IsStartMilestone(task)) last = first;
      duration = milestone ? 1.0 : (started ? task.ActualDuration : task.CalculatedDuration);
      break;
    }
    case Kind::Target: {
      first = task.GetTargetStart();
      // A baseline date of 0 counts as not set, and the task's own dates stand in.
      if (first == 0) first = task.ActualStart != 0 ? task.ActualStart : task.Start;
      last = task.GetTargetFinish();
      if (last == 0) last = task.Finish;
      break;
    }
  }
  const int axisLast = calendars_.GetTimeAxisLength() - 1;
  // Also cut to the time axis, so negative or later sub-units are never looked up in a calendar.
  const int cutFirst = std::max({first, start, 0});
  const int cutLast = std::min({last, end, axisLast});
  if (cutFirst > cutLast) return false;
  window.first = cutFirst;
  window.last = cutLast;
  if (kind == Kind::Current) {
    // Front and Back place the whole quantity at the task's own start or
    // finish; a started task whose remaining work begins later has none.
    const bool eligible = task.ActualStart == 0 || milestone || task.CalculatedDuration != 0;
    const int own = IsFinishMilestone(task) ? task.Finish : task.Start;
    window.frontAt = eligible && cutFirst == own ? cutFirst : -1;
    window.backAt = eligible && cutLast == last ? cutLast : -1;
    window.normalPerUnit = true;
  } else {
    // When the range cuts off the real start or finish, the lump is left out rather than moved to
    // the edge of the range.
    window.frontAt = cutFirst == first ? cutFirst : -1;
    window.backAt = cutLast == last ? cutLast : -1;
    window.normalPerUnit = false;
    // Counted over the whole baseline, not the cut window: 40 over 8 working sub-units adds 5 to
    // each, so a range showing 3 of them gets 15.
    if (kind == Kind::Target) duration = milestone ? 1.0 : CountWorking(task, first, last);
  }
  // A zero divisor tells AddQuantity to spread nothing, which also avoids dividing by zero.
  window.spreadDivisor = duration > 0.0 ? duration : 0.0;
  return true;
}

void PlanUsageProfiles::AddQuantity(int target, int assigned, double quantity, int loading, const CTask& task,
                                    const Window& window, int start, std::vector<double>& values, int depth) const {
  // Reaching the target ends this branch; its own sub-resources are not searched.
  if (assigned == target) {
    switch (loading) {
      case kLoadingFront:
        if (window.frontAt >= 0) values[static_cast<std::size_t>(window.frontAt - start)] += quantity;
        break;
      case kLoadingBack:
        if (window.backAt >= 0) values[static_cast<std::size_t>(window.backAt - start)] += quantity;
        break;
      case kLoadingNormal:
        // In the current profile the quantity is already a rate: 3 over 4 working sub-units makes
        // 12. In the others it is a total: 12 with a duration of 4 adds 3 to each.
        Spread(window.normalPerUnit ? quantity : (window.spreadDivisor > 0.0 ? quantity / window.spreadDivisor : 0.0),
               task, window, start, values);
        break;
      case kLoadingSpread:
        Spread(window.spreadDivisor > 0.0 ? quantity / window.spreadDivisor : 0.0, task, window, start, values);
        break;
      default:
        break;
    }
    return;
  }
  const CResource* resource = records_.TryGetResource(assigned);
  if (resource == nullptr || resource->SubResources.empty() || depth >= kMaxSubResourceDepth) return;
  // Stops a resource that contains itself from looping. Entries are popped on return, so one
  // reached through two separate branches still counts in both.
  if (std::find(path_.begin(), path_.end(), assigned) != path_.end()) return;
  path_.push_back(assigned);
  // Amounts multiply along the path: 2 of a resource holding 5 of another, which holds 10 of the
  // target, adds 100. The loading of the assignment applies at every depth.
  for (const CSubResourceEntry& entry : resource->SubResources)
    AddQuantity(target, entry.Resource, quantity * entry.Amount, loading, task, window, start, values, depth + 1);
  path_.pop_back();
}

void PlanUsageProfiles::Spread(double perUnit, const CTask& task, const Window& window, int start,
                               std::vector<double>& values) const {
  if (perUnit == 0.0) return;
  // Both ends are included. Non-working sub-units are skipped and their share is not moved
  // elsewhere.
  for (int t = window.first; t <= window.last; ++t)
    if (IsWorking(task, t)) values[static_cast<std::size_t>(t - start)] += perUnit;
}

bool PlanUsageProfiles::IsWorking(const CTask& task, int t) const {
  if (!calendars_.IsWorkingPeriod(task.Calendar, t)) return false;
  // The periods strictly inside a split gap are not worked by the task.
  for (int i = 0; i < task.SplitCount; ++i) {
    int pause = 0;
    int resume = 0;
    if (!splits_.GetSplitPair(task.FirstSplit + i, pause, resume)) break;
    // With a pause at 10 and a resume at 14, sub-units 11 to 13 are idle while 10 and 14 still
    // count as worked.
    if (t > pause && t < resume) return false;
  }
  return true;
}

// Uses the same working test as Spread, so a baseline lying wholly on the time axis adds up to its
// full quantity.
int PlanUsageProfiles::CountWorking(const CTask& task, int first, int last) const {
  int count = 0;
  const int axisLast = calendars_.GetTimeAxisLength() - 1;
  for (int t = std::max(first, 0); t <= std::min(last, axisLast); ++t)
    if (IsWorking(task, t)) ++count;
  return count;
}

}  // namespace quel
