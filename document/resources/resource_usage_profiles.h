#pragma once
// How much of one resource the tasks of a task list use in each sub-unit of
// a range: by their current schedule, their actuals, their earned values or
// their baseline. An assignment adds its quantity to the assigned resource
// and, through the sub-resource lists, to every resource below it. The
// money profile (GetCostProfile) adds each resource's own cost per unit on
// the way as well.
//
// IResourceUsageProfiles is what the cash-flow calculations read.
// PlanUsageProfiles computes the profiles from the plan's records, task
// calendars and split gaps, with profiled sub-resource amounts (each
// profile period at its own amount) when the plan has a profile table, and
// in cost instead of units on request (ApplyUnitCost).
//
// Performance: a profile visits only the assignments of the resources that
// reach the asked one through their sub-resource lists (an index of
// assignments by resource, rebuilt after the plan's assignments changed:
// InvalidateAssignmentIndex), so one resource's profile costs its
// assignments times their durations, not a scan of every task.
#include <span>
#include <vector>

namespace quel {

class PlanRecords;
class PlanCalendars;
class TaskSplitTable;
struct PlanInformation;
struct PlanScheduleOptions;
class CTask;
class CResource;
class ResourceQuantities;
class SubResourceProfiles;

// Which quantity of an assignment a profile spreads, and how.
enum class UsageKind { Current, Actual, Earned, Target };

class IResourceUsageProfiles {
 public:
  virtual ~IResourceUsageProfiles() = default;
  // Usage by the tasks' current dates and loadings, from start to end:
  // end - start + 2 values. Nothing (values untouched) when end < start or
  // the list is empty.
  virtual void GetResourceProfile(int resource, int start, int end, std::span<const int> tasks,
                                  std::vector<double>& values) const = 0;
  // Actual usage: end - start + 1 values; same refusals.
  virtual void GetResourceActualProfile(int resource, int start, int end, std::span<const int> tasks,
                                        std::vector<double>& values) const = 0;
  // Earned usage: end - start + 2 values; same refusals.
  virtual void GetResourceEarnedProfile(int resource, int start, int end, std::span<const int> tasks,
                                        std::vector<double>& values) const = 0;
  // Baseline usage: end - start + 2 values; same refusals.
  virtual void GetResourceTargetProfile(int resource, int start, int end, std::span<const int> tasks,
                                        std::vector<double>& values) const = 0;
  // The money the tasks spend, in any of the four forms above (same sizes
  // and refusals): every resource an assignment reaches through the
  // sub-resource lists, the assigned one included, adds its quantity times
  // its own cost per unit, and what reaches the cost resource is money
  // itself. Its total is the tasks' cost.
  virtual void GetCostProfile(UsageKind kind, int costResource, int start, int end, std::span<const int> tasks,
                              std::vector<double>& values) const = 0;
};

// The profile of one resource in the form asked. The plan's cost resource
// ("_COST") is where every resource's money ends up, so its profile is the
// money profile (GetCostProfile); any other resource spreads its quantity.
void GetUsageProfile(const IResourceUsageProfiles& profiles, const PlanRecords& records, UsageKind kind, int resource,
                     int start, int end, std::span<const int> tasks, std::vector<double>& values);
// The resource is the plan's cost resource.
bool IsCostResource(const PlanRecords& records, int resource);

class PlanUsageProfiles final : public IResourceUsageProfiles {
 public:
  using Kind = UsageKind;

  // Everything must outlive the object and is read at every call.
  PlanUsageProfiles(const PlanRecords& records, const PlanCalendars& calendars, const TaskSplitTable& splits,
                    const PlanInformation& info, const PlanScheduleOptions& options);

  void GetResourceProfile(int resource, int start, int end, std::span<const int> tasks,
                          std::vector<double>& values) const override;
  void GetResourceActualProfile(int resource, int start, int end, std::span<const int> tasks,
                                std::vector<double>& values) const override;
  void GetResourceEarnedProfile(int resource, int start, int end, std::span<const int> tasks,
                                std::vector<double>& values) const override;
  void GetResourceTargetProfile(int resource, int start, int end, std::span<const int> tasks,
                                std::vector<double>& values) const override;
  void GetCostProfile(UsageKind kind, int costResource, int start, int end, std::span<const int> tasks,
                      std::vector<double>& values) const override;

  // The plan's profile table and the period unit costs computed from it;
  // null (the default): constant sub-resource amounts and unit costs.
  void SetProfiles(const SubResourceProfiles* profiles, const ResourceQuantities* costs) {
    profiles_ = profiles;
    costs_ = costs;
  }

  // Adds to values (element k: sub-unit start + k, sized by the caller to
  // cover start..end) the usage of the target resource by one task's
  // assignment group (0 own, 1 summary resources): the assignments of the
  // target itself, and with followSubResources those of resources holding
  // it too.
  void AddTaskUsage(Kind kind, int target, const CTask& task, int group, bool followSubResources, int start, int end,
                    std::vector<double>& values) const;

  // Whoever changes assignments (their resource, their task's block) calls
  // this; inserts and removals through the record store are followed
  // anyway, and an index entry found stale is rebuilt.
  void InvalidateAssignmentIndex() const { indexCurrent_ = false; }

  // Multiplies the values of sub-units start..end (element k is sub-unit
  // start + k) by the resource's cost per unit: the unit cost of the profile
  // period holding the sub-unit when profiles are in use, else UnitCost.
  void ApplyUnitCost(int resource, int start, int end, std::vector<double>& values) const;
  // Availability of the resource from start to end: end - start + 2
  // values, 0 before the plan's start date and for an infinite supply.
  void GetResourceSupplyProfile(int resource, int start, int end, std::vector<double>& values) const;

  // Sub-unit t is worked by the task: working on its calendar and not
  // inside one of its split gaps.
  bool IsWorking(const CTask& task, int t) const;
  // The task's working sub-units from first to last (clipped to the axis).
  int CountWorking(const CTask& task, int first, int last) const;

 private:
  // One task's share: the window of sub-units it covers, the sub-units a
  // whole quantity goes to under Front and Back loading (none: -1), and the
  // divisor of Spread (and for the actual, earned and baseline profiles also
  // of Normal) loading.
  struct Window {
    int first = 0;
    int last = -1;
    int frontAt = -1;
    int backAt = -1;
    double spreadDivisor = 0.0;  // 0: nothing spread
    bool normalPerUnit = true;   // Normal adds the quantity itself per sub-unit
  };

  // The sub-units a quantity reached through sub-resources is kept to (a
  // profile period), and that period (-1: none, constant amounts).
  struct Clamp {
    int first = 0;
    int last = 0;
    int period = -1;
  };

  // With money, every resource on the way adds its own cost (GetCostProfile).
  void Build(Kind kind, int resource, int start, int end, std::span<const int> tasks, std::vector<double>& values,
             bool money = false) const;
  // False when an index entry no longer matches the records.
  bool AddListedAssignments(Kind kind, int resource, int start, int end, std::vector<double>& values) const;
  bool MakeWindow(Kind kind, const CTask& task, int start, int end, Window& window) const;
  // Adds the quantity of an assignment of resource `assigned` to the target
  // resource, following sub-resources (a resource already on the path is
  // not followed again).
  void AddQuantity(int target, int assigned, double quantity, int loading, const CTask& task, const Window& window,
                   int start, std::vector<double>& values, int depth, const Clamp& clamp) const;
  // Places a quantity by the loading over the task's window within clamp.
  void Place(double quantity, int loading, const CTask& task, const Window& window, int start,
             std::vector<double>& values, const Clamp& clamp) const;
  void Spread(double perUnit, const CTask& task, int first, int last, int start, std::vector<double>& values) const;
  bool ProfilesInUse() const;
  void BuildAssignmentIndex() const;
  // The resources whose assignments reach the resource (itself included).
  void CollectReachingResources(int resource) const;

  const PlanRecords& records_;
  const PlanCalendars& calendars_;
  const TaskSplitTable& splits_;
  const PlanInformation& info_;
  const PlanScheduleOptions& options_;
  const SubResourceProfiles* profiles_ = nullptr;
  const ResourceQuantities* costs_ = nullptr;
  // Assignments by resource: the own assignments of resource r are
  // byResource_[start_[r] .. start_[r + 1]), each with its task.
  struct IndexedAssignment {
    int assignment;
    int task;
  };
  mutable std::vector<IndexedAssignment> byResource_;
  mutable std::vector<int> start_;
  mutable bool indexCurrent_ = false;
  mutable int indexedAssignments_ = -1;
  mutable int indexedTasks_ = -1;
  // Tasks of the list being profiled: listed_[t] == listStamp_.
  mutable std::vector<unsigned> listed_;
  mutable unsigned listStamp_ = 0;
  mutable std::vector<int> reaching_;
  mutable std::vector<char> reachState_;
  // The resources on the current sub-resource path.
  mutable std::vector<int> path_;
  // The profile being built is money (GetCostProfile).
  mutable bool money_ = false;
};

}  // namespace quel
