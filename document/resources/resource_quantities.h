#pragma once
// The quantities and costs that hang off a plan's tasks: assignment progress
// after each time analysis and risk iteration, the summary-resource group of
// summaries, task costs and their summary roll-up, the plan-wide remaining
// quantity of every resource (sub-resources included) for the risk run, and
// the profiled forms of these when sub-resource amounts change over time
// (sub_resource_profiles.h).
//
// Performance: the roll-ups take one pass over tasks and assignments; the
// remaining totals flatten the sub-resource lists into (resource, factor)
// shares first, so they cost assignments x shares, not resources x
// assignments. Work arrays are members that keep their capacity: repeating
// a call on a plan of the same shape allocates nothing.
#include <span>
#include <vector>

#include "document/resources/resource_usage_profiles.h"

namespace quel {

class CTask;
class PlanCalendars;
class PlanRecords;
class SubResourceProfiles;
class TaskSplitTable;
struct CAssignment;
struct PlanInformation;
struct PlanScheduleOptions;
class TaskResultsView;

class ResourceQuantities {
 public:
  // Everything must outlive the object and is read at every call.
  ResourceQuantities(PlanRecords& records, SubResourceProfiles& profiles, const PlanCalendars& calendars,
                     const TaskSplitTable& splits, const PlanInformation& info, const PlanScheduleOptions& options);
  ResourceQuantities(const ResourceQuantities&) = delete;
  ResourceQuantities& operator=(const ResourceQuantities&) = delete;

  PlanUsageProfiles& Usage() { return usage_; }
  const PlanUsageProfiles& Usage() const { return usage_; }
  bool ProfilesInUse() const;

  // ---- Progress (assignment_progress.h for one assignment) ----
  // Every task's assignments follow its progress; with profiles in use the
  // per-period quantities are made again first and follow too.
  void UpdateAssignmentProgress();
  // The same with the tasks' calculated durations read through `results`
  // (profiles must not be in use: they read the records' dates).
  void UpdateAssignmentProgress(const TaskResultsView& results);
  // One task; ignored tasks are left alone.
  void UpdateTaskAssignmentProgress(int task);

  // ---- Summary resources ----
  // Every summary's summary-resource group takes the totals of the own
  // assignments in its subtree, by resource.
  void RollUpSummaryResources();
  void RollUpSummaryResourcesOf(int summary);

  // ---- Costs ----
  // The task's own costs from its assignments (monitor tasks are left
  // alone; an ignored task gets 0).
  void CalcTaskCosts(int task);
  // The task's own costs plus those of its children that are not ignored,
  // each rolled up first.
  void RollUpTaskCosts(int task);
  // Every top-level task rolled up.
  void RollUpSummaryCosts();
  // The same from a roll-up whose values the records still hold, when only
  // the tasks named changed since (their marks, costs or own assignments;
  // CostRollUpInputs::Compare) in a sound summary tree: bit for bit what
  // RollUpSummaryCosts writes, redoing only those tasks' subtrees and the
  // summaries above them.
  void RollUpChangedTaskCosts(std::span<const int> changed);

  // ---- Remaining totals (once per risk iteration) ----
  // totals[r]: the remaining quantity of resource r in the plan, counting
  // every unit reached through sub-resource lists. totals is the resource
  // count long (a shorter span gets the first totals).
  void GetResourceRemainingTotals(std::span<double> totals);

  // ---- Profiled costs and quantities ----
  // Per profile period, the cost per unit of every resource including its
  // sub-resources. Afterwards every resource's UnitCost holds the value of
  // the first period. Nothing unless profiles are in use.
  void ComputeProfiledUnitCosts();
  // The cost per unit of the resource in the period; its UnitCost when no
  // table was computed.
  double GetPeriodUnitCost(int resource, int period) const;
  // The cost of a quantity of the resource over [start, finish] by loading
  // (0 Front: all in the period of the start; 1 Back: all in the period of
  // the finish; 2, 3 spread over the task's working sub-units).
  double ProfiledCost(int start, int finish, int resource, double quantity, int loading, const CTask& task,
                      int duration) const;
  void CalcTaskCostsWithProfiles(int task);
  // With `childrenFirst` false, the children's costs are added as they
  // stand.
  void RollUpTaskCosts(int task, bool childrenFirst);
  // P x assignment-count zeros (none when either is 0).
  void AllocateAssignmentPeriodQuantities();
  // Position of (assignment, period) in that table.
  int AssignmentPeriodIndex(int assignment, int period) const;
  double GetAssignmentPeriodQuantity(int assignment, int period) const;
  void CalcTaskPeriodQuantities(int task);

  // How many units of `wanted` one unit of `outer` holds through its
  // sub-resource lists (constant amounts), added to share.
  void GetSubResourceShare(int outer, int wanted, double& share) const;

 private:
  void UpdateTaskAssignmentProgress(int task, const TaskResultsView& results);
  struct Share {
    int resource;
    double factor;
  };
  void BuildShares();
  void AddShares(int resource, double factor, int depth);
  void RollUpUnitCost(int resource, int period, int depth);
  void AddProfiledRemaining(int resource, double quantity, int period, std::span<double> totals, int depth);
  void AddOwnAssignmentTotals(int task);
  bool IsTaskInTable(int task) const;

  PlanRecords& records_;
  SubResourceProfiles& profiles_;
  const PlanInformation& info_;
  PlanUsageProfiles usage_;

  // Flattened sub-resource lists: the shares of resource r are
  // shares_[shareStart_[r] .. shareStart_[r + 1]).
  std::vector<Share> shares_;
  std::vector<int> shareStart_;
  std::vector<int> path_;
  // Work arrays of a summary-resource roll-up: budget, remaining, earned
  // and actual by resource.
  std::vector<double> budget_, remaining_, earned_, actual_;
  // Period unit costs (resource j, period p at j + p x resource count) and
  // per-period assignment quantities (assignment a, period p at
  // a + p x assignment count).
  std::vector<double> periodUnitCosts_;
  std::vector<double> periodQuantities_;
  std::vector<char> rolledUp_;
  std::vector<char> rollingUp_;
};

}  // namespace quel
