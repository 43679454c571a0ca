// The document's members on resource usage: profiles of a task list in
// units or cost, supply, and the per-period histograms of the resource views.
#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/document_parts.h"
#include "document/resources/usage_histogram.h"
#include "model/sorting/task_list.h"
#include "scheduling/calendars/task_working_time.h"

namespace quel {

namespace {

// A profile of the kind, then in cost when asked. The cost resource's
// profile is money already.
void BuildProfile(const PlanRecords& records, const PlanUsageProfiles& usage, UsageKind kind, int resource, int start,
                  int end, std::span<const int> tasks, int unitCode, std::vector<double>& out) {
  // An empty range or task list returns before out is touched, so a reused vector keeps its former
  // contents and size.
  if (end < start || tasks.empty()) return;
  GetUsageProfile(usage, records, kind, resource, start, end, tasks, out);
  if (unitCode == kUsageUnitCodeCost && !IsCostResource(records, resource))
    usage.ApplyUnitCost(resource, start, end, out);
}

}  // namespace

// The current, actual, earned and target profiles share BuildProfile and differ only in the usage
// kind they pass.
void CBrenmoDoc::GetResourceProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                    std::vector<double>& out) const {
  BuildProfile(parts_->records_, parts_->quantities_.Usage(), UsageKind::Current, resource, start, end, tasks, unitCode,
               out);
}

void CBrenmoDoc::GetResourceProfile(int resource, int start, int end, const CTaskList& tasks, int unitCode,
                                    std::vector<double>& out) const {
  // The rows are copied, in list order, into a member buffer that the other overload then reads as
  // a span. The next call of this overload refills the buffer, so the span must not be kept beyond
  // the call.
  listRows_.clear();
  for (int row = 0; row < tasks.GetCount(); ++row) listRows_.push_back(tasks.GetTaskAt(row));
  GetResourceProfile(resource, start, end, listRows_, unitCode, out);
}

void CBrenmoDoc::GetResourceActualProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                          std::vector<double>& out) const {
  BuildProfile(parts_->records_, parts_->quantities_.Usage(), UsageKind::Actual, resource, start, end, tasks, unitCode,
               out);
}

void CBrenmoDoc::GetResourceEarnedProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                          std::vector<double>& out) const {
  BuildProfile(parts_->records_, parts_->quantities_.Usage(), UsageKind::Earned, resource, start, end, tasks, unitCode,
               out);
}

void CBrenmoDoc::GetResourceTargetProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                          std::vector<double>& out) const {
  BuildProfile(parts_->records_, parts_->quantities_.Usage(), UsageKind::Target, resource, start, end, tasks, unitCode,
               out);
}

// Supply does not depend on a task list, so this bypasses BuildProfile and its early return and
// asks the usage component directly.
void CBrenmoDoc::GetResourceSupplyProfile(int resource, int start, int end, int unitCode,
                                          std::vector<double>& out) const {
  const PlanUsageProfiles& usage = parts_->quantities_.Usage();
  usage.GetResourceSupplyProfile(resource, start, end, out);
  if (unitCode == kUsageUnitCodeCost) usage.ApplyUnitCost(resource, start, end, out);
}

// Adjusts usage in place, then groups it into perPeriod and returns the number of periods. Element
// k of usage stands for time unit start + k. A caller that still needs the raw values must keep a
// copy.
int CBrenmoDoc::BuildUsageHistogram(int resource, int start, int end, int periodKind, int treatment, bool cumulative,
                                    bool fromPlanStart, std::span<const double> second, std::vector<double>& perPeriod,
                                    int aggregationMode, std::vector<double>& usage) {
  const int periodType = PeriodTypeOfKind(periodKind);
  // The inclusive range is limited to what the vector holds: start 10 and end 14 give 5 elements,
  // while an end before start gives 0.
  const auto last = std::min(static_cast<std::size_t>(std::max(end - start + 1, 0)), usage.size());
  if (treatment == 1)
    ClearResourceNonWorkingSubUnits(TaskWorkingTimeSources{parts_->records_, parts_->calendars_, parts_->splits_},
                                    resource, start, std::span<double>(usage.data(), last));
  // The second series is added element by element, so it must begin at the same time unit as
  // usage; the shorter of the two sets the limit.
  if (treatment == 0 && cumulative && fromPlanStart) {
    for (std::size_t k = 0; k < usage.size() && k < second.size(); ++k) usage[k] += second[k];
  }
  if (cumulative && !fromPlanStart && (treatment == 1 || treatment == 3)) {
    // What lies before the data date is done: the curve starts there.
    const int before = std::min(PlanInfo().TimeNow - 1, end);
    // With start 10, TimeNow 13 and end 20, before is 12 and elements 0 to 2 become zero. This has
    // to precede the grouping, or the early amounts would enter the running total.
    for (int t = start; t <= before && static_cast<std::size_t>(t - start) < usage.size(); ++t)
      usage[static_cast<std::size_t>(t - start)] = 0.0;
  }
  const CashFlowPeriods& periods = GetCashFlow().Periods();
  // A cumulative curve needs period sums whatever mode was asked for, since the running total
  // below adds the periods up.
  AggregateByPeriod(periods, usage, perPeriod, start, periodType, cumulative ? kAggregateSum : aggregationMode, false,
                    false);
  // Period values 5, 3, 4 become 5, 8, 12. Starting at 1 leaves the first period as it is and
  // copes with an empty result.
  if (cumulative)
    for (std::size_t p = 1; p < perPeriod.size(); ++p) perPeriod[p] += perPeriod[p - 1];
  return static_cast<int>(perPeriod.size());
}

// Zeroes the inclusive range, growing the vector when needed but never shrinking it. From -3 to 4
// clears elements 0 to 4; a range that is reversed or wholly negative changes nothing. The resize
// comes first because the fill needs element to to exist.
void CBrenmoDoc::ResetUsageVector(int from, int to) {
  if (to < 0 || from > to) return;
  if (usageVector_.size() < static_cast<std::size_t>(to) + 1) usageVector_.resize(static_cast<std::size_t>(to) + 1);
  std::fill(usageVector_.begin() + std::max(from, 0), usageVector_.begin() + to + 1, 0.0);
}

// Swapping with an empty temporary gives the memory up, whereas clear() would keep the capacity.
void CBrenmoDoc::ClearUsageVector() { std::vector<double>().swap(usageVector_); }

// The nudge dates are reset on all tasks before the analysis starts, so that it works from the
// cleared values.
void CBrenmoDoc::ClearNudgeDatesAndAnalyse() {
  parts_->records_.Tasks().ForEach([](CTask& task) { task.NudgeDate = 0; });
  RunTimeAnalysis(0, 1);
}

}  // namespace quel
