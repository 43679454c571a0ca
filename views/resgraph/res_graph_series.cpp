/*
 * Builds the per-period values of one resource and keeps them between paints. ComputeResGraphRange
 * fixes the sub-units to cover; ComputeResGraphSeries fetches profiles over them, one value per
 * sub-unit, and folds each into periods while widening the value range for the scale. The cache
 * stores the inputs in Prepare and runs that computation lazily in Series, so Prepare has to come
 * first. Period indexes count from the range start, so VisibleResGraphPeriods must be given the
 * same start for its indexes to fit the series.
 */
#include "views/resgraph/res_graph_series.h"

#include <algorithm>
#include <climits>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/resources/usage_histogram.h"
#include "model/records/resource_record.h"
#include "scheduling/analysis/time_analysis.h"
#include "views/common/timescale/timescale_header.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

namespace {

// The series kinds of BuildUsageHistogram.
constexpr int kTreatRemaining = 0;
constexpr int kTreatSupply = 1;
constexpr int kTreatActual = 2;
constexpr int kTreatBudget = 3;

// A profile over [start, end] and one element after it that no period sums.
void FitToRange(std::vector<double>& values, const ResGraphRange& range) {
  // A range of 10 to 14 gives six elements: five sub-units and the closing zero.
  values.resize(static_cast<std::size_t>(range.end - range.start + 2), 0.0);
  values.back() = 0.0;
}

void Feed(ResGraphValueRange& range, const std::vector<double>& periods) {
  GetRangeMinMax(0, static_cast<int>(periods.size()), range.smallest, range.largest, periods);
}

}  // namespace

ResGraphRange ComputeResGraphRange(const CBrenmoDoc& document, const TimescalePlan& plan, int periodKind,
                                   int lastVisible) {
  const int s = std::max(document.GetSubUnitsPerDay(), 1);
  const int week = 7 * s;
  ResGraphRange range;
  // Other kinds keep the start at 0; these three need a start on a week boundary.
  if (periodKind == 3 || periodKind == 6 || periodKind == 7) {
    int start = plan.WeekStart(6);
    if (start < 0) start += week;
    if (periodKind != 3) {
      const int group = periodKind == 6 ? 4 : 12;
      // Moves the start back until the plan start's week lies a whole number of groups after it:
      // with groups of 4 and 6 weeks between, 2 more weeks make 8. The outer remainder turns a
      // full group into 0 when the weeks already divide evenly.
      const int weeks = plan.WeeksBetween(start, plan.WeekStart(plan.planStart));
      start -= ((group - weeks % group) % group) * week;
      // Going forward by a whole group leaves the alignment intact, which a single week would
      // break.
      if (start < 0) start += group * week;
    }
    range.start = start;
  }
  const int length = ResGraphPeriodLength(periodKind, s);
  // A kind without a positive fixed length is given 31 days as its extra period.
  int end = lastVisible + (length > 0 ? length : 31 * s);
  const TimeAnalysis& analysis = document.GetTimeAnalysis();
  end = std::max({end, analysis.GetPlanFinish(), analysis.GetMaxActualFinish(), analysis.GetMaxTargetFinish()});
  end = std::min(end, document.GetTimeAxisLength() - 1);
  // Applied after the cut to the time axis, so the plan start has the last word on the end.
  range.end = std::max(end, document.PlanInfo().StartDate);
  return range;
}

// The first entry starts at `first` itself even when that lies inside a period, while its index is
// that of the whole period.
std::vector<ResGraphPeriod> VisibleResGraphPeriods(CBrenmoDoc& document, int periodKind, int rangeStart,
                                             int first, int last) {
  std::vector<ResGraphPeriod> periods;
  const CashFlowPeriods& grid = document.GetCashFlow().Periods();
  const int type = PeriodTypeOfKind(periodKind);
  int start = first;
  while (start <= last) {
    const int next = grid.GetNextPeriodStart(start, type, rangeStart);
    periods.push_back({grid.GetPeriodIndex(start, type, false, rangeStart), start, next});
    // The entry is already stored, so the last period is kept; going on without a later start
    // would loop forever.
    if (next == INT_MAX || next <= start) break;
    start = next;
  }
  return periods;
}

void ComputeResGraphSeries(CBrenmoDoc& document, const ResGraphSettings& settings, int resource,
                           const ResGraphRange& range, int periodKind, std::span<const int> tasks, int visibleRows,
                           ResGraphSeriesData& data) {
  // Cleared before the early return, so an unknown resource or a reversed range leaves empty
  // series instead of old values.
  data = ResGraphSeriesData();
  const CResource* shown = document.GetResource(resource);
  if (shown == nullptr || range.end < range.start) return;
  data.limitedSupply = shown->SupplyType != kSupplyInfinite;
  const int unitCode = settings.ShowsCosts() ? kUsageUnitCodeCost : 0;
  const bool accumulate = settings.Accumulating();
  const bool fromPlanStart = settings.AccumulatingFromPlanStart();
  const int mode = settings.calculateMode;
  const int R = range.start;
  const int E = range.end;

  std::vector<double> actual;
  // Remaining accumulated from the plan start takes the actual profile as an input, so it is
  // fetched even when Actual is hidden, and ahead of Remaining.
  const bool wantActual = settings.showActual != 0 || (settings.showRemaining != 0 && fromPlanStart);
  if (wantActual) {
    actual.assign(static_cast<std::size_t>(E - R + 2), 0.0);
    document.GetResourceActualProfile(resource, R, E, tasks, unitCode, actual);
    FitToRange(actual, range);
  }
  // Fetched whatever is shown: the over-demand marking compares against it, and the supply periods
  // are filled even when hidden.
  std::vector<double> supply(static_cast<std::size_t>(E - R + 2), 0.0);
  document.GetResourceSupplyProfile(resource, R, E, unitCode, supply);
  FitToRange(supply, range);

  if (settings.showRemaining != 0 && visibleRows > 0) {
    std::vector<double> remaining(static_cast<std::size_t>(E - R + 2), 0.0);
    document.GetResourceProfile(resource, R, E, tasks, unitCode, remaining);
    FitToRange(remaining, range);
    // Works on the sub-unit profiles, so it needs both supply and remaining fetched and fitted,
    // but not yet folded into periods.
    data.overDemandSeen = MarkOverallocatedPeriods(
        document.GetCashFlow().Periods(), !data.limitedSupply, R, PeriodTypeOfKind(periodKind),
        static_cast<char>(settings.accumulateCode), data.overDemand, supply, remaining);
    document.BuildUsageHistogram(resource, R, E, periodKind, kTreatRemaining, accumulate, fromPlanStart, actual,
                                 data.remaining, mode, remaining);
    Feed(data.range, data.remaining);
  }
  document.BuildUsageHistogram(resource, R, E, periodKind, kTreatSupply, accumulate, fromPlanStart, {}, data.supply,
                               mode, supply);
  // Hidden supply is still stored but must not stretch the value axis.
  if (settings.showSupply != 0) Feed(data.range, data.supply);
  if (wantActual) {
    document.BuildUsageHistogram(resource, R, E, periodKind, kTreatActual, accumulate, fromPlanStart, {},
                                 data.actual, mode, actual);
    Feed(data.range, data.actual);
    // Hidden Actual ends as an empty vector, like the other series that were not computed.
    if (settings.showActual == 0) data.actual.clear();
  }
  if (settings.showBudget != 0) {
    std::vector<double> budget(static_cast<std::size_t>(E - R + 2), 0.0);
    document.GetResourceTargetProfile(resource, R, E, tasks, unitCode, budget);
    FitToRange(budget, range);
    document.BuildUsageHistogram(resource, R, E, periodKind, kTreatBudget, accumulate, fromPlanStart, {},
                                 data.budget, mode, budget);
    Feed(data.range, data.budget);
  }
}

// Reduces the settings to what ComputeResGraphSeries reads, so a change of colour or font keeps
// the cache. A setting newly read there has to enter this key too, or old series would be reused.
// The shown series are bits: supply and remaining together give 1 + 2 = 3.
ResGraphSeriesCache::SeriesSettings ResGraphSeriesCache::SettingsOf(const ResGraphSettings& settings) {
  SeriesSettings key;
  key.unitCode = settings.ShowsCosts() ? kUsageUnitCodeCost : 0;
  key.accumulateCode = settings.accumulateCode;
  key.calculateMode = settings.calculateMode;
  key.shown = (settings.showSupply != 0 ? 1 : 0) | (settings.showRemaining != 0 ? 2 : 0) |
              (settings.showActual != 0 ? 4 : 0) | (settings.showBudget != 0 ? 8 : 0);
  return key;
}

// Defined here because the header only declares ResGraphSettings, and destroying the unique_ptr
// needs the complete type.
ResGraphSeriesCache::ResGraphSeriesCache() = default;
ResGraphSeriesCache::~ResGraphSeriesCache() = default;

void ResGraphSeriesCache::Prepare(const ResGraphSettings& settings, const ResGraphRange& range, int periodKind,
                                  std::span<const int> tasks, int visibleRows) {
  const SeriesSettings key = SettingsOf(settings);
  // Only whether there are visible rows counts, not how many, so going from 10 rows to 12 keeps
  // the series. Tasks are compared in order, so a reordered list counts as a change.
  const bool same = prepared_ && periodKind == periodKind_ && range == range_ &&
                    (visibleRows > 0) == anyVisibleRow_ && key == key_ &&
                    std::equal(tasks.begin(), tasks.end(), tasks_.begin(), tasks_.end());
  if (same) return;
  // References handed out by Series end here, as they do in Invalidate.
  series_.clear();
  prepared_ = true;
  periodKind_ = periodKind;
  range_ = range;
  anyVisibleRow_ = visibleRows > 0;
  key_ = key;
  // Copied, together with the tasks below, because Series may compute much later, when the
  // caller's own objects have changed or gone.
  settings_ = std::make_unique<ResGraphSettings>(settings);
  tasks_.assign(tasks.begin(), tasks.end());
}

// The reference stays valid while other resources are added, since an unordered_map does not move
// its elements.
const ResGraphSeriesData& ResGraphSeriesCache::Series(CBrenmoDoc& document, int resource) {
  const auto [found, added] = series_.try_emplace(resource);
  // Without a Prepare there are no settings, and the caller gets an empty entry. After Invalidate
  // the inputs are still held, so the series is computed again from them.
  if (added && settings_ != nullptr) {
    ComputeResGraphSeries(document, *settings_, resource, range_, periodKind_, tasks_, anyVisibleRow_ ? 1 : 0,
                          found->second);
    ++computed_;
  }
  return found->second;
}

const ResGraphSeriesData& ResGraphSeriesCache::Get(CBrenmoDoc& document, const ResGraphSettings& settings,
                                                   int resource, const ResGraphRange& range, int periodKind,
                                                   std::span<const int> tasks, int visibleRows) {
  Prepare(settings, range, periodKind, tasks, visibleRows);
  return Series(document, resource);
}

}  // namespace quel
