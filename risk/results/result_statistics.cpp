#include "risk/results/result_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "risk/results/risk_results_types.h"

namespace quel {

void ResultDistribution::Clear() {
  const int keepType = type;
  const double keepStep = unitStep;
  *this = ResultDistribution();
  type = keepType;
  unitStep = keepStep;
}

namespace {

void BuildCurve(ResultDistribution& d) {
  const std::size_t n = d.distinctValues.size();
  if (n == 0) return;
  int below = 0;
  if (!IsTimeResultType(d.type)) {
    // Amounts: (v0, 0), then each value with the iterations up to and
    // including it.
    d.curveValues.reserve(n + 1);
    d.curveCounts.reserve(n + 1);
    d.curveValues.push_back(d.distinctValues[0]);
    d.curveCounts.push_back(0);
    for (std::size_t k = 0; k < n; ++k) {
      below += d.hits[k];
      d.curveValues.push_back(d.distinctValues[k]);
      d.curveCounts.push_back(below);
    }
    d.curveStep = (d.maximum - d.minimum) / static_cast<double>(n + 1);
    return;
  }
  // Time values: each value with the iterations strictly below it; a gap
  // wider than one unit is closed by a point one unit after the value, and
  // a last point one unit after the maximum holds every iteration.
  d.curveValues.reserve(2 * n + 1);
  d.curveCounts.reserve(2 * n + 1);
  for (std::size_t k = 0; k < n; ++k) {
    d.curveValues.push_back(d.distinctValues[k]);
    d.curveCounts.push_back(below);
    below += d.hits[k];
    if (k + 1 < n && d.distinctValues[k + 1] - d.distinctValues[k] > d.unitStep) {
      d.curveValues.push_back(d.distinctValues[k] + d.unitStep);
      d.curveCounts.push_back(below);
    }
  }
  d.curveValues.push_back(d.distinctValues[n - 1] + d.unitStep);
  d.curveCounts.push_back(below);
  d.curveStep = 1.0;
}

void ComputeMoments(ResultDistribution& d) {
  const std::size_t n = d.distinctValues.size();
  const auto total = static_cast<double>(d.iterationBase);
  if (n == 0 || d.iterationBase <= 0) return;
  if (n == 1) {
    // Exactly one value: no spread, whatever rounding Σ/N would leave.
    d.mean = d.distinctValues[0];
    return;
  }
  double sum = 0.0;
  for (std::size_t k = 0; k < n; ++k) sum += d.hits[k] * d.distinctValues[k];
  d.mean = sum / total;
  double second = 0.0;
  double third = 0.0;
  double fourth = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const double deviation = d.distinctValues[k] - d.mean;
    const double squared = deviation * deviation;
    second += d.hits[k] * squared;
    third += d.hits[k] * squared * deviation;
    fourth += d.hits[k] * squared * squared;
  }
  d.variance = second / total;
  d.stdDeviation = std::sqrt(d.variance);
  if (d.stdDeviation > 0.0) {
    const double cubed = d.stdDeviation * d.variance;
    d.skewness = (third / total) / cubed;
    d.kurtosis = (fourth / total) / (d.variance * d.variance);
  }
}

}  // namespace

void ComputeResultDistribution(std::span<const double> values, std::span<const int> counted, int type, double unitStep,
                               ResultDistribution& out) {
  out.type = type;
  out.unitStep = unitStep > 0.0 ? unitStep : 1.0;
  out.Clear();

  std::vector<double> sorted;
  sorted.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool counts = i < counted.size() && counted[i] != 0 && std::isfinite(values[i]);
    if (counts) {
      sorted.push_back(values[i]);
    } else if (CountsEveryIteration(type)) {
      sorted.push_back(0.0);
    }
  }
  std::sort(sorted.begin(), sorted.end());
  out.iterationBase = static_cast<int>(sorted.size());

  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || sorted[i] != sorted[i - 1]) {
      out.distinctValues.push_back(sorted[i]);
      out.hits.push_back(1);
    } else {
      ++out.hits.back();
    }
  }
  if (out.distinctValues.empty()) return;
  out.minimum = out.distinctValues.front();
  out.maximum = out.distinctValues.back();
  BuildCurve(out);

  // Mode: the most hits; a tie goes to the larger value.
  for (std::size_t k = 0; k < out.hits.size(); ++k) {
    if (out.hits[k] >= out.maxHits) {
      out.maxHits = out.hits[k];
      out.mode = out.distinctValues[k];
    }
  }
  // Median: the value of rank (N + 1) / 2, counted from 1 (the middle value
  // for odd N, the lower of the two middle values for even N).
  const int middle = (out.iterationBase + 1) / 2;
  int running = 0;
  for (std::size_t k = 0; k < out.hits.size(); ++k) {
    running += out.hits[k];
    if (running >= middle) {
      out.median = out.distinctValues[k];
      break;
    }
  }
  ComputeMoments(out);
}

double GetResultPercentile(const ResultDistribution& d, double p, bool interpolate, bool fromTop) {
  if (d.curveValues.empty()) return 0.0;
  if (!(p > 0.0)) p = 0.0;  // also NaN
  if (p > 1.0) p = 1.0;
  if (fromTop) p = 1.0 - p;
  if (p <= 0.0) return d.minimum;
  if (p >= 1.0) return d.maximum + (interpolate ? d.curveStep : 0.0);

  const double target = d.iterationBase * p;
  std::size_t i = 0;
  while (i + 1 < d.curveCounts.size() && d.curveCounts[i] < target) ++i;
  // The first point holds 0 iterations and the target is above 0, so i > 0.
  if (i == 0) return d.curveValues[0];
  if (interpolate) {
    const double countStep = d.curveCounts[i] - d.curveCounts[i - 1];
    if (countStep <= 0.0) return d.curveValues[i];
    return d.curveValues[i - 1] +
           (target - d.curveCounts[i - 1]) * (d.curveValues[i] - d.curveValues[i - 1]) / countStep;
  }
  // Time values: the last value at which fewer than the target had finished
  // below; amounts: the value that reaches the target.
  return IsTimeResultType(d.type) ? d.curveValues[i - 1] : d.curveValues[i];
}

namespace {

// The rank, counted from 1, of the value both curves give at the share p
// of n values: ceil(n p), the first at p 0 and the last at p 1. For amounts
// it is the first value whose count reaches n p, for times the last value
// with fewer than n p iterations below it.
std::size_t PercentileRank(std::size_t n, double p) {
  if (!(p > 0.0)) return 1;
  if (p >= 1.0) return n;
  const double target = static_cast<double>(n) * p;
  return std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(target)), 1, n);
}

template <typename Value>
Value SelectByRank(std::span<Value> values, std::size_t rank) {
  if (rank == 1) return *std::min_element(values.begin(), values.end());
  if (rank == values.size()) return *std::max_element(values.begin(), values.end());
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

double SelectResultPercentile(std::span<double> values, double p) {
  if (values.empty()) return 0.0;
  return SelectByRank(values, PercentileRank(values.size(), p));
}

std::int32_t SelectResultPercentile(std::span<std::int32_t> values, double p, std::vector<std::uint32_t>& counts) {
  if (values.empty()) return 0;
  const std::size_t rank = PercentileRank(values.size(), p);
  std::int32_t low = values[0];
  std::int32_t high = values[0];
  for (const std::int32_t value : values) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  // Ordering costs a mispredicted branch every other comparison; a count
  // per value in the span costs a pass, as long as the span is not much
  // wider than the values are many.
  if (span > 4 * static_cast<std::uint64_t>(values.size()) + 64) return SelectByRank(values, rank);
  counts.assign(static_cast<std::size_t>(span), 0);
  for (const std::int32_t value : values) ++counts[static_cast<std::size_t>(value - low)];
  std::size_t seen = 0;
  for (std::size_t bin = 0;; ++bin) {
    seen += counts[bin];
    if (seen >= rank) return static_cast<std::int32_t>(low + static_cast<std::int64_t>(bin));
  }
}

double GetResultConfidence(const ResultDistribution& d, double x) {
  if (d.curveValues.empty() || d.iterationBase <= 0) return 0.0;
  if (x < d.minimum) return 0.0;
  if (x >= d.maximum) return 100.0;
  std::size_t above = 0;
  while (above < d.curveValues.size() && d.curveValues[above] <= x) ++above;
  if (above == d.curveValues.size()) return 100.0;
  int count = 0;
  if (IsTimeResultType(d.type)) {
    count = d.curveCounts[above];
  } else {
    count = above > 0 ? d.curveCounts[above - 1] : 0;
  }
  return 100.0 * count / d.iterationBase;
}

double GetDeterministicResultConfidence(const ResultDistribution& d, double deterministic) {
  if (d.distinctValues.empty()) return 0.0;
  if (d.minimum == deterministic && deterministic == d.maximum) return 100.0;
  if (d.minimum > deterministic) return 0.0;
  if (deterministic > d.maximum) return 100.0;
  return GetResultConfidence(d, deterministic);
}

double GetTargetResultConfidence(const ResultDistribution& d, double target) {
  if (d.distinctValues.empty()) return 0.0;
  if (d.minimum > target) return 0.0;
  if (target > d.maximum) return 100.0;
  return GetResultConfidence(d, target);
}

}  // namespace quel
