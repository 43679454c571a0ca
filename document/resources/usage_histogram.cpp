/*
 * Folds per-sub-unit values into one value per reporting period, marks periods whose usage exceeds
 * supply, and finds the extremes of a range. CashFlowPeriods decides which period a sub-unit
 * belongs to; PeriodCursor stands in front of it and saves repeated lookups while the caller walks
 * k upwards. Folding and marking both size their output by the period of the last element, so
 * period numbers are expected to rise with k.
 */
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

// The period of sub-unit first + k for k = 0, 1, 2, ... in turn: periods
// counted from `first` and not aligned change only at the next period's
// start, so the index is computed once a period; aligned ones every time.
class PeriodCursor {
 public:
  PeriodCursor(const CashFlowPeriods& periods, int first, int periodType, bool aligned)
      : periods_(periods), first_(first), type_(periodType), aligned_(aligned) {}

  // k must not fall from call to call: the cached index serves any time before next_, so going
  // back would return a later period. Skipping ahead is fine, as the index is computed from the
  // time itself.
  int At(std::size_t k) {
    if (aligned_) return PeriodOf(periods_, first_, k, type_, true);
    const long long time = static_cast<long long>(first_) + static_cast<long long>(k);
    if (time >= next_) {
      const int t = static_cast<int>(time);
      index_ = periods_.GetPeriodIndex(t, type_, false, first_);
      const int next = periods_.GetNextPeriodStart(t, type_, first_);
      // A next start that is not after t would stall the walk, so the cursor then moves on by one
      // sub-unit.
      next_ = next > t ? next : time + 1;
    }
    return index_;
  }
  // The k after the last one in the period of k, at most `end`.
  std::size_t PeriodEnd(std::size_t k, std::size_t end) {
    // Brings next_ up to date for k. Without alignment, next_ - first_ turns a time into a k: with
    // first 10 and the next period at 14 the end is 4, so k = 0 to 3 belong together.
    At(k);
    if (aligned_) return k + 1;
    const long long left = next_ - first_;
    return left < static_cast<long long>(end) ? static_cast<std::size_t>(left) : end;
  }

 private:
  const CashFlowPeriods& periods_;
  int first_;
  int type_;
  bool aligned_;
  int index_ = 0;
  // Below any time, so the first At call computes the index.
  long long next_ = std::numeric_limits<long long>::min();
};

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
  PeriodCursor cursor(periods, first, periodType, aligned);
  // A period at a time: the sub-units from k up to the next period's start.
  for (std::size_t k = 0; k < last;) {
    const std::size_t end = cursor.PeriodEnd(k, last);
    const auto p = Size(cursor.At(k));
    // A negative index becomes a huge std::size_t, so this one test drops both kinds of stray
    // index.
    if (p < out.size()) {
      double value = out[p];
      switch (mode) {
        case kAggregateSum:
        case kAggregateMean:
          for (std::size_t i = k; i < end; ++i) value += values[i];
          break;
        case kAggregateExtreme:
          for (std::size_t i = k; i < end; ++i) value = minimum ? std::min(value, values[i]) : std::max(value, values[i]);
          break;
        default:
          break;
      }
      out[p] = value;
      if (!counted.empty()) counted[p] += static_cast<int>(end - k);
    }
    k = end;
  }
  // An extreme without sub-units still holds its start value and is set to 0; the same test keeps
  // the mean from dividing by zero.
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
  // These letters mark every period yet return false, whatever the supply.
  if (modeLetter == 'W' || modeLetter == 'O') {
    std::fill(marks.begin(), marks.end(), 1);
    return false;
  }
  if (infiniteSupply) return false;
  bool any = false;
  const std::size_t last = std::min(usage.size(), supply.size());
  PeriodCursor cursor(periods, first, periodType, false);
  for (std::size_t k = 0; k < last; ++k) {
    if (usage[k] <= supply[k]) continue;
    any = true;
    // An excess in the vector's last element counts in the result but marks nothing.
    if (k + 1 < usage.size()) marks[Size(cursor.At(k))] = 1;
  }
  return any;
}

// Only widens what the caller passes in, so an empty range changes nothing. With from -2, to 10
// and five values, elements 0 to 4 are read.
void GetRangeMinMax(int from, int to, double& minimum, double& maximum, std::span<const double> values) {
  const int end = std::min(to, static_cast<int>(values.size()));
  for (int k = std::max(from, 0); k < end; ++k) {
    minimum = std::min(minimum, values[Size(k)]);
    maximum = std::max(maximum, values[Size(k)]);
  }
}

}  // namespace quel
