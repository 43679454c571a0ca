#pragma once
// The statistics behind a risk factor's sensitivities: the mean, the sample
// standard deviation and Pearson's correlation of two series of equal
// length.
#include <span>

namespace quel::riskfactors {

double SeriesMean(std::span<const double> values);
// 0 for fewer than two values.
double SeriesStdDev(std::span<const double> values, double mean);

// The statistics of the first series, when the caller has them already.
struct SeriesStatistics {
  double mean = 0;
  double stdDev = 0;
};
// Over the pairs both series have: 1 for one pair or none; 0 when either
// series is constant.
double PearsonCorrelation(std::span<const double> x, std::span<const double> y, const SeriesStatistics& ofX);
double PearsonCorrelation(std::span<const double> x, std::span<const double> y);

}  // namespace quel::riskfactors
