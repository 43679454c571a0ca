#pragma once
// Folding per-sub-unit usage vectors into reporting periods, and what the
// resource graph marks on them: over-allocated periods and the extremes of a
// range. Element k of a per-sub-unit vector is sub-unit first + k; element p
// of a per-period vector is reporting period p counted from first.
#include <span>
#include <vector>

namespace quel {

class CashFlowPeriods;

// Aggregation modes of AggregateByPeriod.
inline constexpr int kAggregateSum = 0;
inline constexpr int kAggregateExtreme = 1;
inline constexpr int kAggregateMean = 2;

// The reporting period type of a view's period kind: 1 one sub-unit, 2 day,
// 3 week, 4 month, 5 year, 6 four weeks, 7 twelve weeks; any other a day.
int PeriodTypeOfKind(int periodKind);

// One element per period from the first sub-unit's to the last one's (none
// for no values). Sum; the extreme (the minimum when asked, else the
// maximum); or the mean over every sub-unit but the vector's last (the
// element after the range), periods without such sub-units staying 0.
void AggregateByPeriod(const CashFlowPeriods& periods, std::span<const double> values, std::vector<double>& out,
                       int first, int periodType, int mode, bool aligned, bool minimum);

// Marks (1) the periods in which usage exceeds supply in some sub-unit
// before the vector's last; with the mode letter 'W' or 'O' every period.
// No marks for an infinite supply. True when some sub-unit is over-allocated.
bool MarkOverallocatedPeriods(const CashFlowPeriods& periods, bool infiniteSupply, int first, int periodType,
                              char modeLetter, std::vector<int>& marks, std::span<const double> supply,
                              std::span<const double> usage);

// Lowers the minimum and raises the maximum by the values in [from, to).
void GetRangeMinMax(int from, int to, double& minimum, double& maximum, std::span<const double> values);

}  // namespace quel
