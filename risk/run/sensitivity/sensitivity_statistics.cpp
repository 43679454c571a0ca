// Mean, standard deviation, product-moment and rank correlation.
#include "risk/run/sensitivity/sensitivity_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quel {

namespace {

// Sort key: a value that is not a number goes above every number, so the
// order stays a strict weak order.
double SortKey(double value) { return std::isnan(value) ? std::numeric_limits<double>::infinity() : value; }

}  // namespace

double SeriesMean(std::span<const double> values) {
  if (values.empty()) return 0.0;
  double sum = 0.0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// The mean must be that of the same first n values. For 2, 4, 6 with mean 4 the squares add up to
// 8, and the square root of 8 / 2 is 2.
double SeriesStdDev(std::span<const double> values, std::size_t n, double mean) {
  n = std::min(n, values.size());
  if (n < 2) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double d = values[i] - mean;
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(n - 1));
}

// With known set, meanX and stdDevX must describe exactly the first n values of x, with the n - 1
// divisor of SeriesStdDev; otherwise the result is no true coefficient.
double ProductMomentCorrelation(std::span<const double> x, std::span<const double> y, std::size_t n, bool known,
                                double meanX, double stdDevX) {
  n = std::min({n, x.size(), y.size()});
  if (n <= 1) return 1.0;
  if (!known) {
    meanX = SeriesMean(x.first(n));
    stdDevX = SeriesStdDev(x, n, meanX);
  }
  const double meanY = SeriesMean(y.first(n));
  const double stdDevY = SeriesStdDev(y, n, meanY);
  // A constant series has no spread to divide by.
  if (stdDevX == 0.0 || stdDevY == 0.0) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += (x[i] - meanX) * (y[i] - meanY);
  // The divisor n - 1 matches the one in both deviations, so they cancel. For x = 1, 2, 3 and y =
  // 2, 4, 6 the sum is 4, and 4 / 2 / (1 x 2) = 1.
  const double r = sum / static_cast<double>(n - 1) / (stdDevX * stdDevY);
  // Rounding can carry a perfect correlation a hair past 1.
  return std::clamp(r, -1.0, 1.0);
}

bool RankWorkspace::RankValues(std::span<const double> values, std::vector<double>& ranks) {
  const std::size_t n = values.size();
  sorted_.resize(n);
  // The original position travels with the key, so that each rank can be written back to its
  // value's place after sorting.
  for (std::size_t i = 0; i < n; ++i) sorted_[i] = {SortKey(values[i]), i};
  std::sort(sorted_.begin(), sorted_.end());
  ranks.resize(n);
  bool ties = false;
  // Each pass takes one run of equal keys, s up to but not including e. A run at positions 2 and 3
  // has s = 2 and e = 4, and both values get rank 2.5.
  for (std::size_t s = 0; s < n;) {
    std::size_t e = s + 1;
    while (e < n && sorted_[e].first == sorted_[s].first) ++e;
    // Positions s .. e-1 share their mean.
    const double rank = (static_cast<double>(s) + static_cast<double>(e - 1)) / 2.0;
    if (e - s > 1) ties = true;
    for (std::size_t k = s; k < e; ++k) ranks[sorted_[k].second] = rank;
    s = e;
  }
  return ties;
}

double RankWorkspace::CorrelateRanks(std::span<const double> rx, bool tiesX, std::span<const double> ry, bool tiesY) {
  const std::size_t n = std::min(rx.size(), ry.size());
  if (n <= 1) return 1.0;
  // The short formula below holds only when each series is a permutation of 0 to n - 1, which ties
  // break.
  if (tiesX || tiesY) return ProductMomentCorrelation(rx, ry, n);
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double d = rx[i] - ry[i];
    sum += d * d;
  }
  // Counted in double, so that the cube of a long series cannot overflow an integer. Ranks 0, 1, 2
  // against 1, 0, 2 give sum 2 and 1 - 12 / 24 = 0.5.
  const auto count = static_cast<double>(n);
  return 1.0 - 6.0 * sum / (count * (count * count - 1.0));
}

double RankWorkspace::RankCorrelation(std::span<const double> x, std::span<const double> y) {
  if (x.size() <= 1) return 1.0;
  const std::size_t n = std::min(x.size(), y.size());
  // Both series are cut to n before ranking; ranks taken over a longer series would not run from 0
  // to n - 1. The rank vectors are members, so one workspace serves one calculation at a time.
  const bool tiesX = RankValues(x.first(n), ranksX_);
  const bool tiesY = RankValues(y.first(n), ranksY_);
  return CorrelateRanks(ranksX_, tiesX, ranksY_, tiesY);
}

bool RankValues(std::span<const double> values, std::vector<double>& ranks) {
  RankWorkspace workspace;
  return workspace.RankValues(values, ranks);
}

double RankCorrelation(std::span<const double> x, std::span<const double> y) {
  RankWorkspace workspace;
  return workspace.RankCorrelation(x, y);
}

}  // namespace quel
