/*
 * Turns resource usage profiles into cash flow series by period. Each Build method first fills
 * tasks_ through ListTasks(), then has GetProfile() compute one kind of usage for those tasks, and
 * finally lets the periods object aggregate it. The members tasks_, profile_ and actual_ are
 * working storage shared by all the calls, so one builder must not serve two builds at the same
 * time.
 */
#include "document/cashflow/cash_flow_builder.h"

#include <algorithm>
#include <climits>

#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "document/cashflow/cash_flow_filter.h"
#include "document/cashflow/cash_flow_periods.h"
#include "document/resources/resource_usage_profiles.h"

namespace quel {

CashFlowBuilder::CashFlowBuilder(const PlanRecords& records, CashFlowPeriods& periods,
                                 const IResourceUsageProfiles& profiles, const PlanInformation& info)
    : records_(records), periods_(periods), profiles_(profiles), info_(info) {}

void CashFlowBuilder::GetProfile(UsageKind kind, int resource, int start, int end, std::vector<double>& values) const {
  // Reads tasks_ as the last ListTasks() call left it; without that call first, the profile would
  // cover the previous build's tasks.
  GetUsageProfile(profiles_, records_, kind, resource, start, end, tasks_, values);
}

// The returned reference is to tasks_ itself, so the next build or listing overwrites what the
// caller sees. A null filter means all tasks.
const std::vector<int>& CashFlowBuilder::ListTasks(const ICashFlowFilter* filter) {
  if (filter != nullptr) {
    filter->SelectTasks(records_, tasks_);
  } else {
    SelectAllTasks(records_, tasks_);
  }
  return tasks_;
}

void CashFlowBuilder::BuildCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                                    const ICashFlowFilter* filter, int& latestFinish, bool includeToDate) {
  ListTasks(filter);
  latestFinish = 0;
  for (int index : tasks_)
    if (const CTask* task = records_.TryGetTask(index)) latestFinish = std::max(latestFinish, task->Finish);
  // Nothing finishes at or after the start, so series is left as the caller passed it;
  // latestFinish is already set and tells the caller why. With no tasks selected it is 0.
  if (latestFinish < start) return;

  profile_.clear();
  GetProfile(UsageKind::Current, resource, start, latestFinish, profile_);
  if (includeToDate) {
    actual_.clear();
    GetProfile(UsageKind::Actual, resource, start, info_.TimeNow - 1, actual_);
    // The actual profile reaches the data date, the usage profile the latest
    // finish. Actuals are added where both run; when every task finished
    // well before the data date the usage profile is the shorter one, and
    // its span still holds all the actual usage.
    const std::size_t common = std::min(profile_.size(), actual_.size());
    // With 5 usage entries and 3 actual entries, entries 0 to 2 become sums and entries 3 and 4
    // keep the usage alone.
    for (std::size_t i = 0; i < common; ++i) profile_[i] += actual_[i];
  }
  periods_.AggregateToPeriods(profile_, start, periodType, series);
}

bool CashFlowBuilder::BuildBaselineCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                                            const ICashFlowFilter* filter, double& baselineToDate,
                                            int& earliestBaselineStart, int& baselineSpan) {
  int latest = 0;
  int earliest = INT_MAX;
  const int count = records_.GetTaskCount();
  // This scan covers every task in the plan and ignores the filter, so the baseline's start and
  // span stay the same whichever tasks the series is limited to.
  for (int i = 0; i < count; ++i) {
    const CTask* task = records_.GetTask(i);
    latest = std::max(latest, task->GetTargetFinish());
    const int targetStart = task->GetTargetStart();
    // A target start of 0 counts as not set; including it would pull the earliest start down to 0.
    // Starts of 0, 5 and 8 give 5.
    if (targetStart != 0) earliest = std::min(earliest, targetStart);
  }
  earliestBaselineStart = earliest;
  // No task has a target finish, so there is no baseline. The caller must test the result, because
  // series and baselineSpan are not written on this path.
  if (latest == 0) {
    baselineToDate = 0.0;
    return false;
  }
  // Both ends count: a baseline from 5 to 12 spans 8. If no start is set, the latest finish stands
  // in for it and the span is 1. The subtraction is done in long long so that extreme dates cannot
  // overflow before the clamp.
  const long long span = static_cast<long long>(latest) - (earliest == INT_MAX ? latest : earliest) + 1;
  baselineSpan = static_cast<int>(std::clamp<long long>(span, INT_MIN, INT_MAX));

  ListTasks(filter);
  profile_.clear();
  GetProfile(UsageKind::Target, resource, start, latest, profile_);
  long long last = static_cast<long long>(info_.TimeNow) - 1;
  // Limits the sum to entries the profile really has; an empty profile puts last before start, so
  // the loop does not run.
  last = std::min(last, static_cast<long long>(start) + static_cast<long long>(profile_.size()) - 1);
  baselineToDate = 0.0;
  for (long long t = start; t < last; ++t) baselineToDate += profile_[static_cast<std::size_t>(t - start)];
  periods_.AggregateToPeriods(profile_, start, periodType, series);
  return true;
}

bool CashFlowBuilder::BuildToDateCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                                          const ICashFlowFilter* filter) {
  ListTasks(filter);
  profile_.clear();
  // Earned usage is requested only up to the unit before TimeNow, whatever the tasks' finish dates
  // are.
  GetProfile(UsageKind::Earned, resource, start, info_.TimeNow - 1, profile_);
  periods_.AggregateToPeriods(profile_, start, periodType, series);
  return true;
}

bool CashFlowBuilder::BuildActualCashFlow(int periodType, int start, int resource, std::vector<double>& series,
                                          const ICashFlowFilter* filter) {
  ListTasks(filter);
  profile_.clear();
  GetProfile(UsageKind::Actual, resource, start, info_.TimeNow - 1, profile_);
  periods_.AggregateToPeriods(profile_, start, periodType, series);
  return true;
}

}  // namespace quel
