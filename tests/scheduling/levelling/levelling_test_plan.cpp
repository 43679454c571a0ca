/*
 * Sets up plans with shared resources, levels them and measures the outcome. Resources and
 * assignments wait in pending lists until Build writes the plan's records, appends the resources,
 * points the assignments at them and calculates the dates. Adding and assigning therefore come
 * before Build, levelling and the demand checks after it. Callers hold positions in the pending
 * resource list, which resourceBase_ shifts to record indexes.
 */
#include "tests/scheduling/levelling/levelling_test_plan.h"

#include <gtest/gtest.h>

#include <map>

#include "scheduling/calendars/task_working_time.h"

namespace quel {

LevellingTestPlan::LevellingTestPlan()
    : runs(plan.records), leveller(plan.records, plan.calendars, plan.splits, runs, plan.analysis) {
  plan.analysis.Settings().DataDate = DataDate();
}

int LevellingTestPlan::AddResource(double supply, bool level) {
  CResource resource;
  resource.Level = level;
  resource.SupplyType = kSupplyConstant;
  resource.SupplyAmount = supply;
  resources_.push_back(resource);
  return static_cast<int>(resources_.size()) - 1;
}

int LevellingTestPlan::AddProfiledResource(const std::vector<std::pair<int, double>>& points) {
  CResource resource;
  resource.Level = true;
  for (const auto& [date, supply] : points) AddResourceSupplyPoint(resource, supply, date);
  resources_.push_back(resource);
  return static_cast<int>(resources_.size()) - 1;
}

void LevellingTestPlan::Assign(int task, int resource, double amount, int loading) {
  // The base plan makes one resource per assignment; the assignment is
  // pointed at the shared resource after the records are written.
  plan.AssignResource(task, -1);
  assignments_.push_back(PendingAssignment{task, resource, amount, loading});
}

void LevellingTestPlan::Build() {
  plan.Build();
  // Taken before the shared resources are appended: with 3 resources already there, pending
  // resource 1 becomes record 4.
  resourceBase_ = plan.records.GetResourceCount();
  for (const CResource& resource : resources_) plan.records.AppendResource(resource);
  std::map<int, int> seen;  // task -> assignments placed
  for (const PendingAssignment& pending : assignments_) {
    const CTask& task = *plan.records.GetTask(pending.task);
    // The count starts at 0 for each task, so its first Assign call fills FirstAssignment + 0 and
    // its second FirstAssignment + 1.
    CAssignment& assignment = *plan.records.GetAssignment(task.FirstAssignment + seen[pending.task]++);
    assignment.Resource = resourceBase_ + pending.resource;
    assignment.Amount = pending.amount;
    assignment.Loading = pending.loading;
  }
  plan.analysis.RunTimeAnalysis(0, 0);
}

void LevellingTestPlan::Level(ILevellingProgress* window) {
  leveller.BeginLevelling();
  leveller.LevelResources(window);
  leveller.EndLevelling();
}

// Counts the full amount on every working period of a task, whatever its Loading, and only direct
// assignments, not loads passed on through sub-resources. Front or Back loads are thus overstated.
double LevellingTestPlan::DemandAt(int resource, int period) {
  const TaskWorkingTimeSources sources{plan.records, plan.calendars, plan.splits};
  double demand = 0.0;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const CTask& task = *plan.records.GetTask(t);
    // Start and Finish both count as days of the task; work before the data date puts no demand on
    // the resource.
    if (period < task.Start || period > task.Finish || period < DataDate()) continue;
    if (workingTime_.IsTaskNonWorkingSubUnit(sources, task, period)) continue;
    for (int a = 0; a < task.AssignmentCount; ++a) {
      const CAssignment& assignment = *plan.records.GetAssignment(task.FirstAssignment + a);
      if (assignment.Resource == resourceBase_ + resource) demand += assignment.Amount;
    }
  }
  return demand;
}

int LevellingTestPlan::FirstOverload(int resource, int last) {
  for (int period = DataDate(); period <= last; ++period) {
    // The small margin keeps rounding in the summed amounts from passing as an overload.
    if (DemandAt(resource, period) > GetResourceSupply(Resource(resource), period) + 1e-9) return period;
  }
  return -1;
}

std::vector<SplitPair> LevellingTestPlan::Splits(int task) const {
  std::vector<SplitPair> pairs;
  const CTask& record = *plan.records.GetTask(task);
  for (int i = 0; i < record.SplitCount; ++i)
    pairs.push_back(plan.splits.Pairs()[static_cast<std::size_t>(record.FirstSplit + i)]);
  return pairs;
}

}  // namespace quel
