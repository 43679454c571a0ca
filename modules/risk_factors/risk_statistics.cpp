/*
 * Computes a mean, a sample deviation from it and, out of both, a correlation that relies on the
 * deviation being exactly 0 for a constant series.
 */
#include "modules/risk_factors/risk_statistics.h"

#include <algorithm>
#include <cmath>

namespace quel::riskfactors {

double SeriesMean(std::span<const double> values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

// `mean` must be the mean of these same values. The divisor is n - 1: 2, 4, 6 with mean 4 give 8 /
// 2 = 4, so the result is 2.
double SeriesStdDev(std::span<const double> values, double mean) {
  if (values.size() < 2) return 0;
  // A constant series has none, whatever its mean rounded to.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  if (*low == *high) return 0;
  double squares = 0;
  for (double value : values) squares += (value - mean) * (value - mean);
  return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

double PearsonCorrelation(std::span<const double> x, std::span<const double> y, const SeriesStatistics& ofX) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n <= 1) return 1;
  const std::span<const double> pairedY = y.first(n);
  const double meanY = SeriesMean(pairedY);
  const double stdDevY = SeriesStdDev(pairedY, meanY);
  // Keeps the division below from meeting a zero; a single pair has already returned 1 by then.
  if (ofX.stdDev == 0 || stdDevY == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += (pairedY[i] - meanY) * (x[i] - ofX.mean);
  return sum / static_cast<double>(n - 1) / (stdDevY * ofX.stdDev);
}

double PearsonCorrelation(std::span<const double> x, std::span<const double> y) {
  SeriesStatistics ofX;
  ofX.mean = SeriesMean(x);
  ofX.stdDev = SeriesStdDev(x, ofX.mean);
  return PearsonCorrelation(x, y, ofX);
}

}  // namespace quel::riskfactors
