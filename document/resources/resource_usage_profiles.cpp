/*
 * Spreads the quantities of task assignments over sub-units and sums them into the profile of one
 * resource, in units or in money; it also gives a resource's supply and turns usage into cost. A
 * build marks the listed tasks, collects the resources that lead to the asked one and walks their
 * indexed assignments. Each task is cut to a window, and its quantity is followed down the
 * sub-resource lists to the target, where the loading picks the elements that grow. The const
 * methods share mutable working members, so one object cannot serve two builds at the same time.
 * The assignment index is built on first need and kept between calls.
 */
#include "document/resources/resource_usage_profiles.h"

#include <algorithm>

#include "document/default_cost_resources.h"
#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/records/plan_records.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

// Deeper sub-resource nesting than this is taken as damaged data.
constexpr int kMaxSubResourceDepth = 64;

// The quantity of the assignment a profile of the kind spreads.
double QuantityOf(PlanUsageProfiles::Kind kind, const CAssignment& assignment) {
  switch (kind) {
    case PlanUsageProfiles::Kind::Current: return assignment.Amount;
    case PlanUsageProfiles::Kind::Actual: return assignment.Actual;
    case PlanUsageProfiles::Kind::Earned: return assignment.Earned;
    case PlanUsageProfiles::Kind::Target: return assignment.Budget;
  }
  return 0.0;
}

bool IsFinishMilestone(const CTask& task) { return task.TaskType == kTaskFinishMilestone; }
bool IsStartMilestone(const CTask& task) { return task.TaskType == kTaskStartMilestone; }

}  // namespace

// Recognised by the record's ID, not by a fixed index; an index without a record gives false.
bool IsCostResource(const PlanRecords& records, int resource) {
  const CResource* record = records.TryGetResource(resource);
  return record != nullptr && record->ID == kDefaultCostResourceIds[kCostResource];
}

void GetUsageProfile(const IResourceUsageProfiles& profiles, const PlanRecords& records, UsageKind kind, int resource,
                     int start, int end, std::span<const int> tasks, std::vector<double>& values) {
  if (IsCostResource(records, resource)) {
    profiles.GetCostProfile(kind, resource, start, end, tasks, values);
    return;
  }
  switch (kind) {
    case UsageKind::Current: profiles.GetResourceProfile(resource, start, end, tasks, values); break;
    case UsageKind::Actual: profiles.GetResourceActualProfile(resource, start, end, tasks, values); break;
    case UsageKind::Earned: profiles.GetResourceEarnedProfile(resource, start, end, tasks, values); break;
    case UsageKind::Target: profiles.GetResourceTargetProfile(resource, start, end, tasks, values); break;
  }
}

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

void PlanUsageProfiles::GetCostProfile(UsageKind kind, int costResource, int start, int end,
                                       std::span<const int> tasks, std::vector<double>& values) const {
  Build(kind, costResource, start, end, tasks, values, true);
}

void PlanUsageProfiles::Build(Kind kind, int resource, int start, int end, std::span<const int> tasks,
                              std::vector<double>& values, bool money) const {
  // This refusal leaves values as they were, while an unknown resource further down yields zeros
  // of full size.
  if (end < start || tasks.empty()) return;
  // For 10 to 14 the actual profile has 5 values and the others 6; the sixth stays 0 because
  // windows are cut at end. Widening before the subtraction keeps extreme ranges from overflowing
  // int.
  const long long size = static_cast<long long>(end) - start + (kind == Kind::Actual ? 1 : 2);
  values.assign(static_cast<std::size_t>(size), 0.0);
  if (!records_.IsResourceIndex(resource)) return;
  // Mark the list's tasks: membership is then one comparison per assignment.
  const auto taskCount = static_cast<std::size_t>(records_.GetTaskCount());
  if (listed_.size() < taskCount) listed_.resize(taskCount, 0);
  // A new stamp empties the list without touching listed_: a task marked 7 is no longer listed
  // once the stamp is 8. When the counter wraps to 0 it would match entries never marked, so the
  // marks are cleared and counting restarts at 1.
  if (++listStamp_ == 0) {
    std::fill(listed_.begin(), listed_.end(), 0);
    listStamp_ = 1;
  }
  // A task named twice is marked once and so counted once; indices outside the plan are ignored.
  for (int index : tasks)
    if (index >= 0 && static_cast<std::size_t>(index) < taskCount) listed_[static_cast<std::size_t>(index)] = listStamp_;
  if (money) {
    // Any resource may cost money of its own.
    reaching_.resize(static_cast<std::size_t>(records_.GetResourceCount()));
    for (std::size_t r = 0; r < reaching_.size(); ++r) reaching_[r] = static_cast<int>(r);
  } else {
    CollectReachingResources(resource);
  }
  // AddQuantity reads this flag at each level of its descent, so it is set before the walk and put
  // back afterwards.
  money_ = money;
  if (!AddListedAssignments(kind, resource, start, end, values)) {
    // The index no longer matched the plan: rebuilt, and counted again.
    indexCurrent_ = false;
    // The failed walk may already have added some assignments, which would otherwise count twice.
    std::fill(values.begin(), values.end(), 0.0);
    AddListedAssignments(kind, resource, start, end, values);
  }
  money_ = false;
}

bool PlanUsageProfiles::AddListedAssignments(Kind kind, int resource, int start, int end,
                                             std::vector<double>& values) const {
  // Matching counts do not prove the index current. Entries visited below are checked against the
  // records, but an assignment moved to this resource from another one changes neither the counts
  // nor those entries, which is why such a change needs InvalidateAssignmentIndex.
  if (!indexCurrent_ || indexedAssignments_ != records_.GetAssignmentCount() ||
      indexedTasks_ != records_.GetTaskCount())
    BuildAssignmentIndex();
  const Clamp whole{0, calendars_.GetTimeAxisLength() - 1, -1};
  for (const int reaching : reaching_) {
    const auto from = static_cast<std::size_t>(start_[static_cast<std::size_t>(reaching)]);
    const auto to = static_cast<std::size_t>(start_[static_cast<std::size_t>(reaching) + 1]);
    for (std::size_t i = from; i < to; ++i) {
      const IndexedAssignment entry = byResource_[i];
      // Tested before the records are fetched, so assignments of unlisted tasks cost one
      // comparison. The entry's task lies below the current task count, which listed_ covers.
      if (listed_[static_cast<std::size_t>(entry.task)] != listStamp_) continue;
      const CTask* task = records_.TryGetTask(entry.task);
      const CAssignment* assignment = records_.TryGetAssignment(entry.assignment);
      // The entry must still name the same resource and still lie in its task's own block;
      // otherwise the caller rebuilds the index.
      if (task == nullptr || assignment == nullptr || assignment->Resource != reaching ||
          entry.assignment < task->FirstAssignment || entry.assignment >= task->FirstAssignment + task->AssignmentCount)
        return false;
      // Ignored and excluded tasks drop out of the current, actual and baseline profiles but keep
      // their earned quantity.
      if (kind != Kind::Earned && (task->IgnoreTask || task->Excluded)) continue;
      const double quantity = QuantityOf(kind, *assignment);
      if (quantity == 0.0) continue;
      Window window;
      if (!MakeWindow(kind, *task, start, end, window)) continue;
      path_.clear();
      AddQuantity(resource, reaching, quantity, assignment->Loading, *task, window, start, values, 0, whole);
    }
  }
  return true;
}

void PlanUsageProfiles::AddTaskUsage(Kind kind, int target, const CTask& task, int group, bool followSubResources,
                                     int start, int end, std::vector<double>& values) const {
  // The values are added to and not cleared, so several tasks can be summed into one vector; a
  // vector too short for the range is refused.
  if (end < start || values.size() < static_cast<std::size_t>(end - start + 1)) return;
  if (kind != Kind::Earned && (task.IgnoreTask || task.Excluded)) return;
  money_ = false;
  // The summary block follows the own block directly. With FirstAssignment 20, 3 own and 2 summary
  // assignments, group 0 reads 20 to 22 and group 1 reads 23 and 24.
  const int first = task.FirstAssignment + (group == 0 ? 0 : task.AssignmentCount);
  const int count = group == 0 ? task.AssignmentCount : task.SummaryAssignmentCount;
  if (first < 0 || first + count > records_.GetAssignmentCount()) return;
  Window window;
  if (!MakeWindow(kind, task, start, end, window)) return;
  const Clamp whole{0, calendars_.GetTimeAxisLength() - 1, -1};
  for (int a = first; a < first + count; ++a) {
    const CAssignment& assignment = *records_.GetAssignment(a);
    // An assignment of the target itself passes in both modes, and AddQuantity then places it at
    // once without following any list.
    if (!followSubResources && assignment.Resource != target) continue;
    const double quantity = QuantityOf(kind, assignment);
    if (quantity == 0.0) continue;
    path_.clear();
    AddQuantity(target, assignment.Resource, quantity, assignment.Loading, task, window, start, values, 0, whole);
  }
}

// A counting sort: count per resource, sum the counts into start positions, then place the
// entries. Counts of 2, 0 and 1 give start_ 0, 2, 2, 3, so resource 1 has an empty range and
// resource 2 owns element 2.
void PlanUsageProfiles::BuildAssignmentIndex() const {
  const int resources = records_.GetResourceCount();
  const int taskCount = records_.GetTaskCount();
  const int assignments = records_.GetAssignmentCount();
  start_.assign(static_cast<std::size_t>(resources) + 1, 0);
  // Both passes use this one walk so that they accept exactly the same assignments; a difference
  // would make the second pass write outside the ranges sized by the first. Blocks reaching
  // outside the records and assignments without a valid resource are left out.
  const auto forEachOwn = [&](auto&& f) {
    for (int t = 0; t < taskCount; ++t) {
      const CTask& task = *records_.GetTask(t);
      if (task.FirstAssignment < 0 || task.FirstAssignment + task.AssignmentCount > assignments) continue;
      for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
        const int r = records_.GetAssignment(a)->Resource;
        if (r >= 0 && r < resources) f(a, t, r);
      }
    }
  };
  // Counted one slot ahead, so that after summing, slot r holds the start of resource r and not
  // its end.
  forEachOwn([&](int, int, int r) { ++start_[static_cast<std::size_t>(r) + 1]; });
  for (std::size_t r = 1; r < start_.size(); ++r) start_[r] += start_[r - 1];
  byResource_.assign(static_cast<std::size_t>(start_.back()), IndexedAssignment{});
  // Write positions are a copy because start_ must keep the range starts for later lookups.
  std::vector<int> next(start_.begin(), start_.end() - 1);
  forEachOwn([&](int a, int t, int r) {
    byResource_[static_cast<std::size_t>(next[static_cast<std::size_t>(r)]++)] = IndexedAssignment{a, t};
  });
  indexCurrent_ = true;
  indexedAssignments_ = assignments;
  indexedTasks_ = taskCount;
}

void PlanUsageProfiles::CollectReachingResources(int resource) const {
  // Grown pass by pass: a resource reaches the asked one when one of its
  // entries names a resource that does. Loops in damaged lists end when a
  // pass adds nothing.
  const int count = records_.GetResourceCount();
  reachState_.assign(static_cast<std::size_t>(count), 0);
  reachState_[static_cast<std::size_t>(resource)] = 1;
  // If 0 lists 1, 1 lists 2, and 2 is asked, the first pass marks 1, the second marks 0 and the
  // third adds nothing and ends the loop.
  for (bool grown = true; grown;) {
    grown = false;
    for (int r = 0; r < count; ++r) {
      char& reaches = reachState_[static_cast<std::size_t>(r)];
      if (reaches != 0) continue;
      for (const CSubResourceEntry& entry : records_.GetResource(r)->SubResources) {
        if (!records_.IsResourceIndex(entry.Resource) || reachState_[static_cast<std::size_t>(entry.Resource)] == 0)
          continue;
        reaches = 1;
        grown = true;
        break;
      }
    }
  }
  reaching_.clear();
  for (int r = 0; r < count; ++r)
    if (reachState_[static_cast<std::size_t>(r)] != 0) reaching_.push_back(r);
}

bool PlanUsageProfiles::ProfilesInUse() const {
  return profiles_ != nullptr && profiles_->IsInUse(records_.GetResourceCount());
}

bool PlanUsageProfiles::MakeWindow(Kind kind, const CTask& task, int start, int end, Window& window) const {
  const int dataDate = info_.TimeNow;
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  int first = 0;
  int last = 0;
  double duration = 0.0;
  switch (kind) {
    case Kind::Current: {
      // A finished task has no remaining work to spread.
      if (task.ActualFinish != 0) return false;
      // A milestone is tested by the one date it stands on, other tasks by any overlap with the
      // range.
      const bool touches = IsStartMilestone(task)    ? task.Start >= start && task.Start <= end
                           : IsFinishMilestone(task) ? task.Finish >= start && task.Finish <= end
                                                     : task.Start <= end && task.Finish >= start;
      if (!touches) return false;
      int from = task.ActualStart != 0 && task.ActualStart < task.Start ? task.ActualStart : task.Start;
      // Remaining work does not begin at a date already past: with data date 50, ActualStart 40
      // and Start 55 it begins at 50, or at 55 under retained logic. Hammocks take the data date
      // in either case.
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
      // A task in progress has actuals up to the sub-unit before the data date: started at 40 with
      // data date 50, it covers 40 to 49. A task not started uses its scheduled dates.
      last = started ? (task.ActualFinish != 0 ? task.ActualFinish : dataDate - 1) : task.Finish;
      // Milestones shrink to a single sub-unit, the last one for a finish milestone and the first
      // one for a start milestone.
      if (IsFinishMilestone(task)) first = last;
      if (IsStartMilestone(task)) last = first;
      duration = milestone ? 1.0 : (started ? task.ActualDuration : task.CalculatedDuration);
      break;
    }
    case Kind::Target: {
      first = task.GetTargetStart();
      // A baseline date of 0 means none is set, so the task's actual or scheduled dates stand in
      // for it.
      if (first == 0) first = task.ActualStart != 0 ? task.ActualStart : task.Start;
      last = task.GetTargetFinish();
      if (last == 0) last = task.Finish;
      break;
    }
  }
  const int axisLast = calendars_.GetTimeAxisLength() - 1;
  // From here on the window lies inside both the asked range and the time axis, which keeps every
  // index computed as t - start within values.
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
    // Compared with the task's own date so that a cut window does not shift the quantity: a task
    // starting at 10 but asked from 12 places no front-loaded quantity, instead of placing it at
    // 12.
    window.frontAt = eligible && cutFirst == own ? cutFirst : -1;
    window.backAt = eligible && cutLast == last ? cutLast : -1;
    window.normalPerUnit = true;
  } else {
    window.frontAt = cutFirst == first ? cutFirst : -1;
    window.backAt = cutLast == last ? cutLast : -1;
    window.normalPerUnit = false;
    // Counted over the uncut dates, so the rate does not depend on the range asked. For 30 units
    // over baseline 10 to 19, all working, each sub-unit gets 3, and asking for 15 to 17 returns 9
    // in total.
    if (kind == Kind::Target) duration = milestone ? 1.0 : CountWorking(task, first, last);
  }
  window.spreadDivisor = duration > 0.0 ? duration : 0.0;
  return true;
}

void PlanUsageProfiles::Place(double quantity, int loading, const CTask& task, const Window& window, int start,
                              std::vector<double>& values, const Clamp& clamp) const {
  // The marker -1 for no place fails the first test, so it is never used as an index.
  const auto inClamp = [&](int t) { return t >= 0 && t >= clamp.first && t <= clamp.last; };
  const int first = std::max(window.first, clamp.first);
  const int last = std::min(window.last, clamp.last);
  switch (loading) {
    case kLoadingFront:
      if (inClamp(window.frontAt)) values[static_cast<std::size_t>(window.frontAt - start)] += quantity;
      break;
    case kLoadingBack:
      if (inClamp(window.backAt)) values[static_cast<std::size_t>(window.backAt - start)] += quantity;
      break;
    case kLoadingNormal:
      // In the current profile a quantity of 3 over 4 working sub-units adds 3 to each, 12 in
      // total. In the other kinds the quantity is the total, so 12 over a duration of 4 adds 3 to
      // each.
      Spread(window.normalPerUnit ? quantity : (window.spreadDivisor > 0.0 ? quantity / window.spreadDivisor : 0.0),
             task, first, last, start, values);
      break;
    case kLoadingSpread:
      Spread(window.spreadDivisor > 0.0 ? quantity / window.spreadDivisor : 0.0, task, first, last, start, values);
      break;
    default:
      break;
  }
}

void PlanUsageProfiles::AddQuantity(int target, int assigned, double quantity, int loading, const CTask& task,
                                    const Window& window, int start, std::vector<double>& values, int depth,
                                    const Clamp& clamp) const {
  // The descent ends at the target: its own Cost and sub-resources are not applied, so in a money
  // build what arrives here already counts as money.
  if (assigned == target) {
    Place(quantity, loading, task, window, start, values, clamp);
    return;
  }
  const CResource* resource = records_.TryGetResource(assigned);
  if (resource == nullptr || depth >= kMaxSubResourceDepth) return;
  // Only a resource on the current path is refused, which breaks loops. One reached along two
  // separate branches contributes through both.
  if (std::find(path_.begin(), path_.end(), assigned) != path_.end()) return;
  // Placed after the loop check, so a loop cannot charge a resource again. A quantity of 2 at Cost
  // 50 adds 100 here, and the sub-resources are still followed for their own costs.
  if (money_ && resource->Cost != 0.0) Place(quantity * resource->Cost, loading, task, window, start, values, clamp);
  if (resource->SubResources.empty()) return;
  path_.push_back(assigned);
  // The split into periods happens once, at the first level with sub-resources; deeper levels keep
  // the period in their clamp and take its amounts.
  if (clamp.period < 0 && ProfilesInUse()) {
    // Each profile period at its own amounts, kept to its dates.
    const std::span<const int> dates = profiles_->GetDates();
    for (int p = 0; p < profiles_->GetPeriodCount(); ++p) {
      // Period p runs from its date to the day before the next one, so the dates need one entry
      // more than there are periods: 0, 30, 60 give 0 to 29 and 30 to 59. A front- or back-loaded
      // quantity lands only in the period holding its sub-unit.
      const Clamp period{std::max(clamp.first, dates[static_cast<std::size_t>(p)]),
                         std::min(clamp.last, dates[static_cast<std::size_t>(p) + 1] - 1), p};
      if (period.first > period.last) continue;
      for (const CSubResourceEntry& entry : resource->SubResources)
        AddQuantity(target, entry.Resource, quantity * profiles_->GetSubResourceAmount(entry, p), loading, task,
                    window, start, values, depth + 1, period);
    }
  } else {
    for (const CSubResourceEntry& entry : resource->SubResources) {
      const double amount =
          clamp.period >= 0 && profiles_ != nullptr ? profiles_->GetSubResourceAmount(entry, clamp.period) : entry.Amount;
      AddQuantity(target, entry.Resource, quantity * amount, loading, task, window, start, values, depth + 1, clamp);
    }
  }
  // Taken off again so that a sibling branch may pass through the same resource.
  path_.pop_back();
}

void PlanUsageProfiles::Spread(double perUnit, const CTask& task, int first, int last, int start,
                               std::vector<double>& values) const {
  // Non-working sub-units get nothing, and the rate is not raised to make up for them.
  if (perUnit == 0.0) return;
  for (int t = first; t <= last; ++t)
    if (IsWorking(task, t)) values[static_cast<std::size_t>(t - start)] += perUnit;
}

void PlanUsageProfiles::ApplyUnitCost(int resource, int start, int end, std::vector<double>& values) const {
  const CResource* record = records_.TryGetResource(resource);
  if (record == nullptr) return;
  // Period costs need both the profile table and the computed costs; with either one absent, the
  // record's UnitCost applies throughout.
  const bool profiled = ProfilesInUse() && costs_ != nullptr;
  // Stops at end or at the last element, whichever comes first, so a shorter vector is accepted.
  for (int t = start; t <= end && static_cast<std::size_t>(t - start) < values.size(); ++t) {
    const double cost =
        profiled ? costs_->GetPeriodUnitCost(resource, profiles_->FindProfilePeriod(t)) : record->UnitCost;
    values[static_cast<std::size_t>(t - start)] *= cost;
  }
}

void PlanUsageProfiles::GetResourceSupplyProfile(int resource, int start, int end, std::vector<double>& values) const {
  if (end < start) return;
  values.assign(static_cast<std::size_t>(static_cast<long long>(end) - start + 2), 0.0);
  const CResource* record = records_.TryGetResource(resource);
  if (record == nullptr) return;
  const auto fill = [&](int from, int to, double supply) {
    for (int t = std::max(from, start); t <= std::min(to, end); ++t) values[static_cast<std::size_t>(t - start)] = supply;
  };
  if (record->SupplyType == kSupplyConstant) {
    fill(start, end, record->SupplyAmount);
  } else if (record->SupplyType == kSupplyProfiled) {
    // Each supply holds until the day before the next one's date, which relies on ascending dates.
    // Entries of 4 at 10 and 6 at 20 give 4 for 10 to 19, 6 from 20 to end, and 0 before 10.
    for (std::size_t i = 0; i < record->Supplies.size(); ++i) {
      const int to = i + 1 < record->Supplies.size() ? record->Supplies[i + 1].Date - 1 : end;
      fill(record->Supplies[i].Date, to, record->Supplies[i].Supply);
    }
  }
  // Nothing is available before the plan starts.
  for (int t = start; t < info_.StartDate && t <= end + 1; ++t) values[static_cast<std::size_t>(t - start)] = 0.0;
}

bool PlanUsageProfiles::IsWorking(const CTask& task, int t) const {
  if (!calendars_.IsWorkingPeriod(task.Calendar, t)) return false;
  // The periods strictly inside a split gap are not worked by the task.
  for (int i = 0; i < task.SplitCount; ++i) {
    int pause = 0;
    int resume = 0;
    if (!splits_.GetSplitPair(task.FirstSplit + i, pause, resume)) break;
    // The two ends of the gap still count as worked: pause 12 and resume 16 leave only 13 to 15
    // idle.
    if (t > pause && t < resume) return false;
  }
  return true;
}

// Both ends are included, and a range whose last lies before its first counts 0, which makes
// MakeWindow spread nothing.
int PlanUsageProfiles::CountWorking(const CTask& task, int first, int last) const {
  int count = 0;
  const int axisLast = calendars_.GetTimeAxisLength() - 1;
  for (int t = std::max(first, 0); t <= std::min(last, axisLast); ++t)
    if (IsWorking(task, t)) ++count;
  return count;
}

}  // namespace quel
