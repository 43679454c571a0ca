#include "document/resources/usage_histogram.h"

#include <algorithm>
#include <limits>

#include "document/cashflow/cash_flow_periods.h"
#include "document/cashflow/period_types.h"

namespace quel {

namespace {

std::size_t Size(int n) { return static_cast<std::size_t>(n); }

int PeriodOf(const CashFlowPeriods& periods, int first, std::size_t k, int periodType, bool aligned) {
  return periods.GetPeriodIndex(first + static_cast<int>(k), periodType, aligned, first);
}

}  // namespace

int PeriodTypeOfKind(int periodKind) {
  switch (periodKind) {
    case 1: return kPeriodTypeQuarterHour;
    case 3: return kPeriodTypeWeek;
    case 4: return kPeriodTypeMonth;
    case 5: return kPeriodTypeYear;
    case 6: return kPeriodTypeFourWeeks;
    case 7: return kPeriodTypeTwelveWeeks;
    default: return kPeriodTypeDay;
  }
}

void AggregateByPeriod(const CashFlowPeriods& periods, std::span<const double> values, std::vector<double>& out,
                       int first, int periodType, int mode, bool aligned, bool minimum) {
  out.clear();
  if (values.empty()) return;
  const int count = PeriodOf(periods, first, values.size() - 1, periodType, aligned) + 1;
  // The lowest double, not the smallest positive one: a period of negative
  // values keeps its largest value.
  const double start = mode != kAggregateExtreme ? 0.0
                       : minimum                 ? std::numeric_limits<double>::max()
                                                 : std::numeric_limits<double>::lowest();
  out.assign(Size(count), start);
  std::vector<int> counted(mode == kAggregateSum ? 0 : Size(count), 0);
  const std::size_t last = mode == kAggregateMean ? values.size() - 1 : values.size();
  for (std::size_t k = 0; k < last; ++k) {
    const auto p = Size(PeriodOf(periods, first, k, periodType, aligned));
    if (p >= out.size()) continue;
    double& value = out[p];
    switch (mode) {
      case kAggregateSum:
      case kAggregateMean:
        value += values[k];
        break;
      case kAggregateExtreme:
        value = minimum ? std::min(value, values[k]) : std::max(value, values[k]);
        break;
      default:
        break;
    }
    if (!counted.empty()) ++counted[p];
  }
  for (std::size_t p = 0; p < counted.size(); ++p) {
    if (counted[p] == 0) out[p] = 0.0;
    else if (mode == kAggregateMean) out[p] /= counted[p];
  }
}

bool MarkOverallocatedPeriods(const CashFlowPeriods& periods, bool infiniteSupply, int first, int periodType,
                              char modeLetter, std::vector<int>& marks, std::span<const double> supply,
                              std::span<const double> usage) {
  marks.clear();
  if (usage.empty()) return false;
  const int count = PeriodOf(periods, first, usage.size() - 1, periodType, false) + 1;
  marks.assign(Size(count), 0);
  if (modeLetter == 'W' || modeLetter == 'O') {
    std::fill(marks.begin(), marks.end(), 1);
    return false;
  }
  if (infiniteSupply) return false;
  bool any = false;
  const std::size_t last = std::min(usage.size(), supply.size());
  for (std::size_t k = 0; k < last; ++k) {
    if (usage[k] <= supply[k]) continue;
    any = true;
    if (k + 1 < usage.size()) marks[Size(PeriodOf(periods, first, k, periodType, false))] = 1;
  }
  return any;
}

void GetRangeMinMax(int from, int to, double& minimum, double& maximum, std::span<const double> values) {
  const int end = std::min(to, static_cast<int>(values.size()));
  for (int k = std::max(from, 0); k < end; ++k) {
    minimum = std::min(minimum, values[Size(k)]);
    maximum = std::max(maximum, values[Size(k)]);
  }
}

}  // namespace quel
