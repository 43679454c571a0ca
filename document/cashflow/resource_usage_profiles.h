#pragma once
// How much of one resource the tasks of a task list use in each sub-unit of
// a range: by their current schedule, their actuals, their earned values or
// their baseline. An assignment adds its quantity to the assigned resource
// and, through the sub-resource lists, to every resource below it (the
// plan's cost resource collects money this way).
//
// IResourceUsageProfiles is what the cash-flow calculations read.
// PlanUsageProfiles computes the profiles from the plan's records, task
// calendars and split gaps; it covers constant sub-resource amounts and
// quantities (not costs), which is all the cash flow asks for.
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
};

class PlanUsageProfiles final : public IResourceUsageProfiles {
 public:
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

 private:
  // Which quantity of an assignment a profile spreads, and how.
  enum class Kind { Current, Actual, Earned, Target };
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

  void Build(Kind kind, int resource, int start, int end, std::span<const int> tasks,
             std::vector<double>& values) const;
  bool MakeWindow(Kind kind, const CTask& task, int start, int end, Window& window) const;
  // Adds the quantity of an assignment of resource `assigned` to the target
  // resource, following sub-resources (a resource already on the path is
  // not followed again).
  void AddQuantity(int target, int assigned, double quantity, int loading, const CTask& task, const Window& window,
                   int start, std::vector<double>& values, int depth) const;
  void Spread(double perUnit, const CTask& task, const Window& window, int start, std::vector<double>& values) const;
  bool IsWorking(const CTask& task, int t) const;
  int CountWorking(const CTask& task, int first, int last) const;

  const PlanRecords& records_;
  const PlanCalendars& calendars_;
  const TaskSplitTable& splits_;
  const PlanInformation& info_;
  const PlanScheduleOptions& options_;
  // The resources on the current sub-resource path.
  mutable std::vector<int> path_;
};

}  // namespace quel
