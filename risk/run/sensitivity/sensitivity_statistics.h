#pragma once
// The small statistics of the sensitivity figures, also used by the scatter
// plot and the correlation preview: mean, standard deviation, Pearson's
// product-moment coefficient and Spearman's rank coefficient.
//
// Coefficients lie in [-1, 1]. Fewer than two values give 1; a constant
// series gives 0 for the product-moment coefficient (and so for the rank
// coefficient, whose tied ranks are then correlated that way).
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace quel {

// Sum / number of values; 0 for no values.
double SeriesMean(std::span<const double> values);
// sqrt(sum (x - mean)^2 / (n - 1)) over the first n values; 0 for n < 2.
double SeriesStdDev(std::span<const double> values, std::size_t n, double mean);
// Pearson's coefficient of the first n pairs. With `known` the given mean
// and standard deviation of x are used (so a reference series is measured
// once for many partners); otherwise they are computed here.
double ProductMomentCorrelation(std::span<const double> x, std::span<const double> y, std::size_t n, bool known = false,
                                double meanX = 0.0, double stdDevX = 0.0);

// Mid-ranks from 0: equal values share the mean of their positions in the
// ascending order (3, 1, 3, 2 -> 2.5, 0, 2.5, 1). `ranks` gets one rank per
// value. Returns true when there were ties. A value that is not a number
// ranks above every number.
bool RankValues(std::span<const double> values, std::vector<double>& ranks);
// Spearman's coefficient of the pairs (x has the count).
double RankCorrelation(std::span<const double> x, std::span<const double> y);

// Ranking and rank correlation without allocating per call: the scratch
// space grows to the longest series and stays.
class RankWorkspace {
 public:
  bool RankValues(std::span<const double> values, std::vector<double>& ranks);
  // Spearman's coefficient from two rank series and their tie flags: the
  // product-moment coefficient of the ranks when either had ties, else
  // 1 - 6 sum d^2 / (n (n^2 - 1)).
  static double CorrelateRanks(std::span<const double> rx, bool tiesX, std::span<const double> ry, bool tiesY);
  double RankCorrelation(std::span<const double> x, std::span<const double> y);

 private:
  std::vector<std::pair<double, std::size_t>> sorted_;
  std::vector<double> ranksX_;
  std::vector<double> ranksY_;
};

}  // namespace quel
