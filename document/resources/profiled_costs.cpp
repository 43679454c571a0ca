// Costs and per-period quantities when sub-resource amounts are profiled:
// each profile period has its own cost per unit of every resource.
#include <algorithm>

#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "model/records/plan_records.h"
#include "model/resources/sub_resource_profiles.h"

namespace quel {

namespace {

// Deeper sub-resource nesting than this is taken as damaged data.
constexpr int kMaxDepth = 64;

std::size_t Size(int n) { return static_cast<std::size_t>(n); }

}  // namespace

// Adds to a UnitCost that ComputeProfiledUnitCosts has set to the resource's own Cost, going down
// into sub-resources first so that their unit costs are complete when used. A resource with Cost
// 10 and 2 units of a sub-resource that comes to 5 ends at 20. Running it twice without the reset
// would add the sub-resources twice.
void ResourceQuantities::RollUpUnitCost(int resource, int period, int depth) {
  CResource& record = *records_.GetResource(resource);
  // Marks the resource as being on the current path. If its sub-resources lead back to it, it is
  // not entered again, and its cost as summed so far is used, which ends a circular list.
  rollingUp_[Size(resource)] = 1;
  for (const CSubResourceEntry& entry : record.SubResources) {
    const CResource* sub = records_.TryGetResource(entry.Resource);
    if (sub == nullptr) continue;
    const auto s = Size(entry.Resource);
    // A sub-resource without a list of its own needs no visit: its UnitCost is already its Cost.
    if (!sub->SubResources.empty() && !rolledUp_[s] && !rollingUp_[s] && depth < kMaxDepth)
      RollUpUnitCost(entry.Resource, period, depth + 1);
    record.UnitCost += profiles_.GetSubResourceAmount(entry, period) * sub->UnitCost;
  }
  // Lowered again on the way out, which is why this table is filled once for all periods while
  // rolledUp_ is reset for each.
  rollingUp_[Size(resource)] = 0;
  rolledUp_[Size(resource)] = 1;
}

// Fills periodUnitCosts_ with one block of resources per period, using the resources' own UnitCost
// as working space. Without profiles in use it returns and leaves both as they are.
void ResourceQuantities::ComputeProfiledUnitCosts() {
  const int resources = records_.GetResourceCount();
  const int periods = profiles_.GetPeriodCount();
  if (!ProfilesInUse()) return;
  periodUnitCosts_.assign(Size(resources) * Size(periods), 0.0);
  rolledUp_.assign(Size(resources), 0);
  rollingUp_.assign(Size(resources), 0);
  // Runs from the last period to the first so that the resources are left holding the unit costs
  // of period 0, which is what code reading UnitCost directly then gets.
  for (int p = periods - 1; p >= 0; --p) {
    // RollUpUnitCost adds to UnitCost, so the sums of the period handled before must go first.
    records_.Resources().ForEach([](CResource& resource) { resource.UnitCost = resource.Cost; });
    std::fill(rolledUp_.begin(), rolledUp_.end(), 0);
    for (int r = 0; r < resources; ++r)
      if (!rolledUp_[Size(r)]) RollUpUnitCost(r, p, 0);
    // The resource runs fastest: with 4 resources, resource 1 in period 2 is at 1 + 2 * 4 = 9.
    for (int r = 0; r < resources; ++r)
      periodUnitCosts_[Size(r) + Size(p) * Size(resources)] = records_.GetResource(r)->UnitCost;
  }
}

// Falls back to the resource's current UnitCost when the period is out of range or the table was
// built for other counts. Matching counts do not show that the costs are current;
// RollUpSummaryCosts rebuilds the table for that.
double ResourceQuantities::GetPeriodUnitCost(int resource, int period) const {
  const int resources = records_.GetResourceCount();
  const CResource* record = records_.TryGetResource(resource);
  if (record == nullptr) return 0.0;
  if (period < 0 || period >= profiles_.GetPeriodCount() ||
      periodUnitCosts_.size() != Size(resources) * Size(profiles_.GetPeriodCount()))
    return record->UnitCost;
  return periodUnitCosts_[Size(resource) + Size(period) * Size(resources)];
}

// Prices a quantity over start to finish by cutting the span at the period dates. Front and back
// loading charge all of it at the rate of the period holding the start or the finish; normal and
// spread loading share it out by working time. Quantity 10 over duration 5, with 2 counted at unit
// cost 3 and 3 at unit cost 4, gives 2 * 30 / 5 + 3 * 40 / 5 = 36.
double ResourceQuantities::ProfiledCost(int start, int finish, int resource, double quantity, int loading,
                                        const CTask& task, int duration) const {
  // A milestone is priced on its start date alone.
  if (IsMilestoneTaskType(task.TaskType)) finish = start;
  const std::span<const int> dates = profiles_.GetDates();
  double result = 0.0;
  for (int p = 0; p < profiles_.GetPeriodCount() && finish >= dates[Size(p)]; ++p) {
    const int periodFirst = dates[Size(p)];
    // A period ends the day before the next one starts: with dates 0, 100, 250, period 0 covers 0
    // to 99. The dates must therefore hold one entry beyond the last period's start.
    const int periodLast = dates[Size(p) + 1] - 1;
    const int first = std::max(start, periodFirst);
    const int last = std::min(finish, periodLast);
    // Skips periods before the start, and also an empty period between two equal dates, whose last
    // date lies before its first.
    if (first > last) continue;
    const double cost = quantity * GetPeriodUnitCost(resource, p);
    const auto holds = [&](int date) { return date >= periodFirst && date <= periodLast; };
    switch (loading) {
      case kLoadingFront:
        if (holds(start)) result = cost;
        break;
      case kLoadingBack:
        if (holds(finish)) result = cost;
        break;
      case kLoadingNormal:
      case kLoadingSpread:
        // With a duration of 0 there is nothing to divide by, and the full cost is taken for each
        // unit of time counted.
        result += usage_.CountWorking(task, first, last) * (duration != 0 ? cost / duration : cost);
        break;
      default:
        break;
    }
  }
  return result;
}

// Prices each assignment and adds it to the task's totals without clearing them. CalcTaskCosts
// sets the four totals to 0 beforehand; a second run without that would double them.
void ResourceQuantities::CalcTaskCostsWithProfiles(int task) {
  CTask* record = records_.TryGetTask(task);
  if (record == nullptr) return;
  if (periodUnitCosts_.size() != Size(records_.GetResourceCount()) * Size(profiles_.GetPeriodCount()))
    ComputeProfiledUnitCosts();
  const CTask& t = *record;
  const bool started = t.ActualStart != 0;
  const bool finished = t.ActualFinish != 0;
  const int actualFirst = t.ActualStart;
  // A task still in progress has its actual work priced up to the time now.
  const int actualLast = finished ? t.ActualFinish : info_.TimeNow;
  const bool hasTargets = t.GetTargetStart() != 0 && t.GetTargetFinish() != 0;
  // What remains of a started hammock is priced from the time now, for other tasks from their
  // Start.
  const int remainingFirst = t.TaskType == kTaskHammock && started ? info_.TimeNow : t.Start;
  const int first = t.FirstAssignment;
  if (first < 0 || first + t.AssignmentCount > records_.GetAssignmentCount()) return;
  for (int a = first; a < first + t.AssignmentCount; ++a) {
    CAssignment& assignment = *records_.GetAssignment(a);
    const int r = assignment.Resource;
    const CResource* resource = records_.TryGetResource(r);
    const double unitCost = resource != nullptr ? resource->UnitCost : 0.0;
    const int loading = assignment.Loading;
    // Before the start there is no span to cut, so the plain unit cost is used;
    // ComputeProfiledUnitCosts leaves that at the value of period 0.
    assignment.ActualCost = started ? ProfiledCost(actualFirst, actualLast, r, assignment.Actual, loading, t,
                                                   t.ActualDuration)
                                    : unitCost * assignment.Actual;
    // The budget follows the target dates when both are set, otherwise the current ones, and the
    // duration it is divided by changes with them.
    assignment.BudgetCost =
        hasTargets ? ProfiledCost(t.GetTargetStart(), t.GetTargetFinish(), r, assignment.Budget, loading, t,
                                  t.OriginalDuration)
                   : ProfiledCost(t.Start, t.Finish, r, assignment.Budget, loading, t,
                                  finished ? t.ActualDuration : t.CalculatedDuration);
    assignment.EarnedCost =
        started ? ProfiledCost(actualFirst, actualLast, r, assignment.Earned, loading, t, t.ActualDuration) : 0.0;
    assignment.RemainingCost =
        ProfiledCost(remainingFirst, t.Finish, r, assignment.Remaining, loading, t, t.CalculatedDuration);
    record->ActualCost += assignment.ActualCost;
    record->BudgetCost += assignment.BudgetCost;
    record->EarnedCost += assignment.EarnedCost;
    record->RemainingCost += assignment.RemainingCost;
  }
}

// Must run before CalcTaskPeriodQuantities, which does nothing while the table's size does not fit
// the plan's periods and assignments.
void ResourceQuantities::AllocateAssignmentPeriodQuantities() {
  periodQuantities_.assign(Size(profiles_.GetPeriodCount()) * Size(records_.GetAssignmentCount()), 0.0);
}

int ResourceQuantities::AssignmentPeriodIndex(int assignment, int period) const {
  // The assignment runs fastest: with 10 assignments, assignment 3 in period 2 is at 23.
  return assignment + period * records_.GetAssignmentCount();
}

double ResourceQuantities::GetAssignmentPeriodQuantity(int assignment, int period) const {
  const int index = AssignmentPeriodIndex(assignment, period);
  if (assignment < 0 || period < 0 || index < 0 || Size(index) >= periodQuantities_.size()) return 0.0;
  return periodQuantities_[Size(index)];
}

// Refills the cells of one task's assignments with the quantities that fall in each period from
// the time now on.
void ResourceQuantities::CalcTaskPeriodQuantities(int task) {
  const CTask* record = records_.TryGetTask(task);
  const int periods = profiles_.GetPeriodCount();
  const int assignments = records_.GetAssignmentCount();
  if (record == nullptr || !ProfilesInUse() || periodQuantities_.size() != Size(periods) * Size(assignments)) return;
  const CTask& t = *record;
  const int firstAssignment = t.FirstAssignment;
  if (firstAssignment < 0 || firstAssignment + t.AssignmentCount > assignments) return;
  const auto at = [&](int a, int p) -> double& { return periodQuantities_[Size(AssignmentPeriodIndex(a, p))]; };
  // Cleared ahead of the checks below, so that a task that has since been finished or excluded
  // does not keep its old quantities.
  for (int a = firstAssignment; a < firstAssignment + t.AssignmentCount; ++a)
    for (int p = 0; p < periods; ++p) at(a, p) = 0.0;

  const bool milestone = IsMilestoneTaskType(t.TaskType);
  if (t.IgnoreTask || t.Excluded || t.ActualFinish != 0) return;
  // A task with no duration left has nothing to place and stays at 0; one at exactly 100 percent
  // skips this test.
  if (t.PercentComplete != 100.0 &&
      ((t.TaskType == kTaskNormal && t.RemainingDuration == 0) || (!milestone && t.CalculatedDuration == 0)))
    return;
  const std::span<const int> dates = profiles_.GetDates();
  const int taskFirst = t.ActualStart != 0 && t.ActualStart < t.Start ? t.ActualStart : t.Start;
  for (int p = 0; p < periods; ++p) {
    const int periodFirst = dates[Size(p)];
    const int periodLast = dates[Size(p) + 1] - 1;
    // Time before the time now is left out, so a period wholly in the past gives an empty span and
    // is passed over.
    const int first = std::max({periodFirst, taskFirst, info_.TimeNow});
    int last = std::min(periodLast, t.Finish);
    // Gives a milestone one day beyond its start. With start and finish at 50 it still counts when
    // the time now is 51, and no longer at 52.
    if (milestone && t.Finish >= periodFirst && t.Finish <= periodLast) last = t.Start + 1;
    if (first > last) continue;
    const int g = milestone ? 1 : usage_.CountWorking(t, first, last);
    for (int a = firstAssignment; a < firstAssignment + t.AssignmentCount; ++a) {
      const CAssignment& assignment = *records_.GetAssignment(a);
      double quantity = 0.0;
      switch (assignment.Loading) {
        case kLoadingFront:
          // Placed in the part that begins on the start date, unless the task actually started
          // then. Once the time now has passed the start, no part begins there and the amount is
          // not placed.
          if (first == t.Start && first != t.ActualStart) quantity = assignment.Amount;
          break;
        case kLoadingBack:
          if (last == t.Finish) quantity = assignment.Amount;
          break;
        case kLoadingNormal:
          quantity = milestone ? assignment.Amount : g * assignment.Amount;
          break;
        case kLoadingSpread:
          // Here Amount is a total to share out, under normal loading an amount per unit of
          // working time. With Amount 20, duration 10 and 4 counted, spread gives 8 and normal
          // gives 80.
          quantity = t.CalculatedDuration != 0 ? g * assignment.Amount / t.CalculatedDuration : g * assignment.Amount;
          break;
        default:
          break;
      }
      at(a, p) = quantity;
    }
  }
}

}  // namespace quel
