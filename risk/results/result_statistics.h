#pragma once
// The distribution of one result item over the iterations of a run: its
// distinct values with their hits, the cumulative curve, the moments,
// median and mode, and the percentiles and confidences read off the curve.
// Plain functions over plain data, so that every consumer (the results
// file, analyzer data) shares one definition.
#include <cstdint>
#include <span>
#include <vector>

namespace quel {

struct ResultDistribution {
  int type = 0;                        // result type (risk_results_types.h)
  int iterationBase = 0;               // N: the count every share is taken of
  double unitStep = 1.0;               // smallest step of a time value
  std::vector<double> distinctValues;  // ascending
  std::vector<int> hits;               // iterations per distinct value
  // The cumulative curve: points (value, iterations counted up to it).
  std::vector<double> curveValues;
  std::vector<int> curveCounts;
  double curveStep = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
  double mean = 0.0;
  double median = 0.0;
  double mode = 0.0;
  double variance = 0.0;
  double stdDeviation = 0.0;
  double skewness = 0.0;
  double kurtosis = 0.0;  // not reduced by 3
  int maxHits = 0;        // hits of the mode

  void Clear();
};

// Builds the distribution of the values of one item. `counted` holds 1 for
// the iterations in which the item took part: an iteration that does not
// count is a 0 for Cost and Duration and left out for the other types.
// `iterationBase` is N (the iteration total for Cost and Duration, the
// counted iterations otherwise). A value that is not a finite number is
// treated as an iteration that does not count.
void ComputeResultDistribution(std::span<const double> values, std::span<const int> counted, int type, double unitStep,
                               ResultDistribution& out);

// The value below which the share p (0 to 1) of the iterations lies, read
// off the cumulative curve; from the top, the share counts from the
// maximum down. A share outside 0 to 1 counts as its nearest end. 0 when
// the distribution is empty.
double GetResultPercentile(const ResultDistribution& distribution, double p, bool interpolate, bool fromTop);

// GetResultPercentile(p, no interpolation, from the bottom) of the
// distribution of `values` (the values it counts, an absent Cost or
// Duration as its 0), chosen with nth_element: `values` is reordered.
double SelectResultPercentile(std::span<double> values, double p);
// The same of whole values (plan times). Values that lie close together,
// as a task's times do, are counted rather than ordered: `counts` is the
// caller's, kept between calls so that a walk over many tasks allocates
// once. `values` may be reordered.
std::int32_t SelectResultPercentile(std::span<std::int32_t> values, double p, std::vector<std::uint32_t>& counts);

// The percentage of the iterations with a value at or below x.
double GetResultConfidence(const ResultDistribution& distribution, double x);
// The confidence of meeting a deterministic value: 100 when it equals a
// constant result.
double GetDeterministicResultConfidence(const ResultDistribution& distribution, double deterministic);
double GetTargetResultConfidence(const ResultDistribution& distribution, double target);

}  // namespace quel
