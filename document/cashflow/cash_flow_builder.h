#pragma once
// Per-period series of one resource's quantity over the tasks of a filter
// (for the plan's cost resource, money: what the tasks cost, by every
// resource's cost per unit and what reaches the cost resource): by the current schedule with or
// without the actuals to date, by the baseline, earned to date and actual to
// date. Periods are of one type, counted from a start date, not aligned;
// element 0 is the period that holds the start.
//
// The builder keeps its working buffers between calls, so a risk analysis
// that builds the same series every iteration allocates nothing once they
// have grown.
#include <vector>

#include "document/resources/resource_usage_profiles.h"

namespace quel {

class PlanRecords;
class CashFlowPeriods;
class ICashFlowFilter;
struct PlanInformation;

class CashFlowBuilder {
 public:
  // Everything must outlive the builder and is read at every call.
  CashFlowBuilder(const PlanRecords& records, CashFlowPeriods& periods, const IResourceUsageProfiles& profiles,
                  const PlanInformation& info);

  // The series from start to the latest finish of the filter's tasks (all
  // tasks without a filter), which latestFinish receives (0 without tasks).
  // With includeToDate the actual quantities before the data date are added
  // to the current usage. When the latest finish lies before start the
  // series is left as it is.
  void BuildCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                     const ICashFlowFilter* filter, int& latestFinish, bool includeToDate);
  // The baseline series from start to the latest baseline finish of the
  // plan; baselineToDate is the baseline quantity from start to the day
  // before the data date, earliestBaselineStart and baselineSpan describe the
  // plan's baseline. False (series untouched, baselineToDate 0) when no task
  // has a baseline finish.
  bool BuildBaselineCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                             const ICashFlowFilter* filter, double& baselineToDate, int& earliestBaselineStart,
                             int& baselineSpan);
  // The earned and the actual series from start to the day before the data
  // date (empty when that lies before start). True.
  bool BuildToDateCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                           const ICashFlowFilter* filter);
  bool BuildActualCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                           const ICashFlowFilter* filter);

  // The filter's tasks (all tasks without a filter), into the builder's list.
  const std::vector<int>& ListTasks(const ICashFlowFilter* filter);

 private:
  // The profile of the listed tasks (tasks_) for the resource, in money for
  // the cost resource.
  void GetProfile(UsageKind kind, int resource, int start, int end, std::vector<double>& values) const;

  const PlanRecords& records_;
  CashFlowPeriods& periods_;
  const IResourceUsageProfiles& profiles_;
  const PlanInformation& info_;
  std::vector<int> tasks_;
  std::vector<double> profile_;
  std::vector<double> actual_;
};

}  // namespace quel
