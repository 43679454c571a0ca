// Assignment progress, summary-resource groups and task costs.
#include <algorithm>
#include <functional>
#include <span>
#include <cstring>
#include <utility>
#include <vector>

#include "document/fields/task_field_values.h"
#include "document/plan_settings.h"
#include "document/resources/resource_quantities.h"
#include "model/records/plan_records.h"
#include "model/resources/assignment_progress.h"
#include "model/resources/sub_resource_profiles.h"
#include "model/summaries/summary_children.h"
#include "scheduling/analysis/task_results_view.h"

namespace quel {

namespace {

// Such a task keeps the assignment progress it had, while CalcTaskCosts sets its own costs to 0.
bool IsIgnored(const CTask& task) { return task.IgnoreTask || task.Excluded; }

// The task's group-0 assignments, or none when the block lies outside the
// table (a damaged plan).
template <typename Records, typename F>
void ForEachOwnAssignment(Records& records, const CTask& task, F&& f) {
  // Covers only the first AssignmentCount records of the task's block; a summary's rolled-up
  // assignments follow directly behind them and are handled in RollUpSummaryResourcesOf.
  const int first = task.FirstAssignment;
  if (first < 0 || task.AssignmentCount <= 0 || first + task.AssignmentCount > records.GetAssignmentCount()) return;
  for (int a = first; a < first + task.AssignmentCount; ++a) f(a, *records.GetAssignment(a));
}

}  // namespace

ResourceQuantities::ResourceQuantities(PlanRecords& records, SubResourceProfiles& profiles,
                                       const PlanCalendars& calendars, const TaskSplitTable& splits,
                                       const PlanInformation& info, const PlanScheduleOptions& options)
    : records_(records), profiles_(profiles), info_(info), usage_(records, calendars, splits, info, options) {
  // The link runs both ways: usage_ is handed this object along with the profiles, and the costs
  // here count working time through usage_.
  usage_.SetProfiles(&profiles, this);
}

bool ResourceQuantities::ProfilesInUse() const { return profiles_.IsInUse(records_.GetResourceCount()); }

bool ResourceQuantities::IsTaskInTable(int task) const { return records_.IsTaskIndex(task); }

// ---- Progress ----

void ResourceQuantities::UpdateAssignmentProgress() { UpdateAssignmentProgress(TaskResultsView()); }

void ResourceQuantities::UpdateAssignmentProgress(const TaskResultsView& results) {
  const bool profiled = ProfilesInUse();
  // The period table is sized and cleared before the walk, because CalcTaskPeriodQuantities, run
  // for each task, returns at once if the size does not fit.
  if (profiled) AllocateAssignmentPeriodQuantities();
  // Once per risk iteration: a plan without assignments is not walked.
  if (!profiled && records_.GetAssignmentCount() == 0) return;
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) UpdateTaskAssignmentProgress(t, results);
}

void ResourceQuantities::UpdateTaskAssignmentProgress(int task) { UpdateTaskAssignmentProgress(task, TaskResultsView()); }

// The calculated and remaining durations come from the results view; the rest is read from the
// task record itself.
void ResourceQuantities::UpdateTaskAssignmentProgress(int task, const TaskResultsView& results) {
  const CTask* record = std::as_const(records_).TryGetTask(task);
  if (record == nullptr || IsIgnored(*record)) return;
  const int calculated = results.CalculatedDuration(*record, task);
  const int remaining = results.RemainingDuration(*record, task);
  ForEachOwnAssignment(records_, *record, [&](int, CAssignment& assignment) {
    // The qualifier is needed: the member functions of the same name would otherwise hide the free
    // function.
    quel::UpdateAssignmentProgress(*record, calculated, remaining, assignment);
  });
  if (ProfilesInUse()) CalcTaskPeriodQuantities(task);
}

// ---- Summary resources ----

void ResourceQuantities::RollUpSummaryResources() {
  // The order of the summaries does not matter, as each one sums the own assignments of its whole
  // subtree and does not read the rolled-up figures of a summary below it.
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask& task = *std::as_const(records_).GetTask(t);
    if (task.TaskType == kTaskSummary && task.SummaryAssignmentCount > 0) RollUpSummaryResourcesOf(t);
  }
}

// Adds the task's own assignments and those of all tasks below it to the four work arrays, one
// slot per resource. The caller must have sized and cleared them.
void ResourceQuantities::AddOwnAssignmentTotals(int task) {
  const CTask& record = *records_.GetTask(task);
  ForEachChildTask(records_, record, [&](int child) {
    // Guards against a task that turns up as its own child, which would recurse without end.
    if (child != task) AddOwnAssignmentTotals(child);
  });
  ForEachOwnAssignment(records_, record, [&](int, const CAssignment& assignment) {
    // The resource is used as an index into the work arrays, so an assignment without a valid one
    // is passed over.
    if (assignment.Resource < 0 || assignment.Resource >= records_.GetResourceCount()) return;
    const auto r = static_cast<std::size_t>(assignment.Resource);
    budget_[r] += assignment.Budget;
    remaining_[r] += assignment.Remaining;
    earned_[r] += assignment.Earned;
    actual_[r] += assignment.Actual;
  });
}

// Totals the subtree per resource and copies the sums into the summary's own assignment for that
// resource: budgets of 3 and 5 for resource 2 below it give 8. The values are set, not added, so
// it can be run again.
void ResourceQuantities::RollUpSummaryResourcesOf(int summary) {
  const int resources = records_.GetResourceCount();
  const CTask* record = records_.TryGetTask(summary);
  if (resources == 0 || record == nullptr) return;
  // The arrays are shared by all summaries and must not carry sums from one to the next.
  for (std::vector<double>* work : {&budget_, &remaining_, &earned_, &actual_})
    work->assign(static_cast<std::size_t>(resources), 0.0);
  AddOwnAssignmentTotals(summary);
  // The summary group starts right after the own group: with the block at 10 and 2 own
  // assignments, it begins at 12.
  const int first = record->FirstAssignment + record->AssignmentCount;
  if (first < 0 || first + record->SummaryAssignmentCount > records_.GetAssignmentCount()) return;
  for (int a = first; a < first + record->SummaryAssignmentCount; ++a) {
    CAssignment& assignment = *records_.GetAssignment(a);
    if (assignment.Resource < 0 || assignment.Resource >= resources) continue;
    const auto r = static_cast<std::size_t>(assignment.Resource);
    assignment.Budget = budget_[r];
    assignment.Remaining = remaining_[r];
    assignment.Earned = earned_[r];
    assignment.Actual = actual_[r];
  }
}

// ---- Costs ----

void ResourceQuantities::CalcTaskCosts(int task) {
  // Works out the task's own costs without its children, which RollUpTaskCosts adds. Monitor tasks
  // are left untouched.
  const CTask* current = std::as_const(records_).TryGetTask(task);
  if (current == nullptr || current->TaskType == kTaskMonitor) return;
  if (!IsIgnored(*current) && ProfilesInUse()) {
    CTask& record = *records_.GetTask(task);
    // CalcTaskCostsWithProfiles adds to these totals, so they have to start from 0.
    record.BudgetCost = record.RemainingCost = record.EarnedCost = record.ActualCost = 0.0;
    CalcTaskCostsWithProfiles(task);
    return;
  }
  double costs[4] = {0.0, 0.0, 0.0, 0.0};  // budget, remaining, earned, actual
  // For an ignored task the sums stay 0, and that clears the costs it had before.
  if (!IsIgnored(*current)) {
    ForEachOwnAssignment(records_, *current, [&](int, CAssignment& assignment) {
      const CResource* resource = records_.TryGetResource(assignment.Resource);
      const double unitCost = resource != nullptr ? resource->UnitCost : 0.0;
      assignment.BudgetCost = assignment.Budget * unitCost;
      assignment.RemainingCost = assignment.Remaining * unitCost;
      assignment.EarnedCost = assignment.Earned * unitCost;
      assignment.ActualCost = assignment.Actual * unitCost;
      costs[0] += assignment.BudgetCost;
      costs[1] += assignment.RemainingCost;
      costs[2] += assignment.EarnedCost;
      costs[3] += assignment.ActualCost;
    });
  }
  // Nearly every task's costs are those of the last roll-up: a record left
  // as it was is not taken writable, so that the next time analysis does
  // not read it again.
  const double held[4] = {current->BudgetCost, current->RemainingCost, current->EarnedCost, current->ActualCost};
  // Compares bit for bit, so both arrays must list the four costs in the same order. A difference
  // such as 0.0 against -0.0 merely causes a write.
  if (std::memcmp(held, costs, sizeof costs) == 0) return;
  CTask& record = *records_.GetTask(task);
  record.BudgetCost = costs[0];
  record.RemainingCost = costs[1];
  record.EarnedCost = costs[2];
  record.ActualCost = costs[3];
}

void ResourceQuantities::RollUpTaskCosts(int task) { RollUpTaskCosts(task, true); }

// Starts from the task's own costs, then adds the totals of its children. Own costs of 10 with
// children at 20 and 30 give 60. With childrenFirst false the children's stored totals are taken
// as they are, so they must already be up to date.
void ResourceQuantities::RollUpTaskCosts(int task, bool childrenFirst) {
  CalcTaskCosts(task);
  const CTask& current = *std::as_const(records_).GetTask(task);
  // Only a summary has children to add; it is taken writable then.
  if (current.TaskType != kTaskSummary) {
    // A task of another type goes on if it turns out to have a child.
    bool hasChild = false;
    ForEachChildTask(records_, current, [&](int) { hasChild = true; });
    if (!hasChild) return;
  }
  CTask& record = *records_.GetTask(task);
  ForEachChildTask(records_, record, [&](int child) {
    const CTask& childRecord = *std::as_const(records_).GetTask(child);
    // An ignored child is neither added nor rolled up, so what lies below it may hold older costs.
    if (child == task || IsIgnored(childRecord)) return;
    // The child's total must be complete before it is added here.
    if (childrenFirst) RollUpTaskCosts(child, true);
    record.RemainingCost += GetTaskCost(childRecord, 'r');
    record.EarnedCost += GetTaskCost(childRecord, 'e');
    record.ActualCost += GetTaskCost(childRecord, 'a');
    record.BudgetCost += GetTaskCost(childRecord, 'b');
  });
}

void ResourceQuantities::RollUpSummaryCosts() {
  // Resource costs and profile values may have changed since the last roll-up.
  if (ProfilesInUse()) ComputeProfiledUnitCosts();
  // Starts at the top-level tasks only; the recursion reaches the rest, and starting lower as well
  // would repeat the work.
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t)
    if (std::as_const(records_).GetTask(t)->SummaryLevel == 0) RollUpTaskCosts(t);
}

void ResourceQuantities::RollUpChangedTaskCosts(std::span<const int> changed) {
  // Profiled unit costs follow the whole plan.
  if (ProfilesInUse()) {
    RollUpSummaryCosts();
    return;
  }
  // The whole roll-up reaches a task that is top-level, or not ignored and
  // under a task it reaches. A changed task it reaches is rolled up whole
  // (below it, tasks under an ignored one may since have changed
  // unseen); the summaries it reaches above a changed task add up their
  // children again, the deepest first, once each.
  std::vector<int> chain;
  std::vector<std::pair<int, int>> above;  // depth, task
  // The chain runs from the changed task up to its top-level task, for example 7, 4, 1. Each index
  // must be 0 or above, so that the chain holds at least the task itself.
  for (const int task : changed) {
    chain.clear();
    for (int at = task; at >= 0; at = GetParentTaskIndex(records_, at)) chain.push_back(at);
    // Becomes the lowest place that the whole roll-up would reach, searched from the top down.
    // With nothing ignored in 7, 4, 1 it ends at 0; with 4 ignored it stays at 2, and only task 1
    // is added up again.
    std::size_t lowest = chain.size() - 1;
    while (lowest > 0 && !IsIgnored(*std::as_const(records_).GetTask(chain[lowest - 1]))) --lowest;
    if (lowest == 0) RollUpTaskCosts(task, true);
    // Starts at 1 at the least, since the changed task has just been rolled up whole. The depth
    // counts from the top, so task 1 gets 0 and task 4 gets 1.
    for (std::size_t i = std::max<std::size_t>(lowest, 1); i < chain.size(); ++i)
      above.emplace_back(static_cast<int>(chain.size() - 1 - i), chain[i]);
  }
  // Descending order puts the deepest summaries first, so a summary's total is ready when its
  // parent reads it. It also brings equal pairs together, which the removal of duplicates relies
  // on.
  std::sort(above.begin(), above.end(), std::greater<>());
  above.erase(std::unique(above.begin(), above.end()), above.end());
  // The children's totals are final by now, so they are added without another walk down.
  for (const auto& [depth, summary] : above) RollUpTaskCosts(summary, false);
}

}  // namespace quel
