// The Lognormal table, from the mean and standard deviation of the values.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "risk/sampling/distribution_tables.h"

namespace quel {

namespace {

constexpr double kFullScale = 2147483647.0;

struct LogParameters {
  double mu = 0.0;
  double sigma = 0.0;
};

bool ToLogParameters(const DistributionInput& input, LogParameters& log) {
  const double m = input.Param(kRiskParamMean);
  const double s = input.Param(kRiskParamStdDeviation);
  if (!(m > 0.0 && s > 0.0)) return false;
  log.sigma = std::sqrt(std::log((m * m + s * s) / (m * m)));
  log.mu = std::log(m * m / std::sqrt(m * m + s * s));
  return std::isfinite(log.sigma) && std::isfinite(log.mu);
}

double Cdf(const LogParameters& log, double x) {
  if (!(x > 0.0)) return 0.0;
  return 0.5 * std::erfc(-(std::log(x) - log.mu) / (log.sigma * std::sqrt(2.0)));
}

}  // namespace

DistributionRange LognormalRange(const DistributionInput& input, bool forTable) {
  LogParameters log;
  if (!ToLogParameters(input, log)) return {};
  double low = std::exp(log.mu - kLognormalTailZ * log.sigma);
  double high = std::exp(log.mu + kLognormalTailZ * log.sigma);
  if (input.wholeUnits) {
    if (forTable) {
      high = std::ceil(high);
      low = std::floor(low);
      if (low == 0.0) low = 1.0;
    } else {
      high = static_cast<double>(TruncateToInt64(high));
      low = static_cast<double>(TruncateToInt64(low));
    }
  }
  return {true, low, high};
}

bool BuildLognormalTable(const DistributionInput& input, SamplingTable& table, DistributionRange& range) {
  LogParameters log;
  if (!ToLogParameters(input, log)) return false;
  range = LognormalRange(input, true);
  int bins = 0;
  double width = 0.0;
  if (input.wholeUnits) {
    // The long tail can span far more periods than a table needs.
    WholeUnitLayout(range.high - range.low, bins, width, kMaxRequestedBins);
  } else {
    // A skewed distribution holds most of its values in the first part of a
    // range that its long tail makes wide: bins no wider than a tenth of the
    // median keep that part (and so the mean) true.
    const double fine = std::ceil((range.high - range.low) / (std::exp(log.mu) / 10.0));
    bins = ClampRequestedBins(std::max(input.requestedBins, TruncateToInt(fine)));
    width = (range.high - range.low) / bins;
  }
  table.Allocate(bins);
  table.start = range.low;
  table.width = width;
  table.wholeUnits = input.wholeUnits;

  // Entry i: the probability of the values up to the upper edge of bin i
  // (for durations, bin i stands for [edge, edge + 1), which the caller
  // truncates to its edge), relative to the whole table.
  const double base = Cdf(log, table.start);
  const double whole = Cdf(log, table.start + bins * width) - base;
  const double scale = whole > 0.0 ? kFullScale / whole : 0.0;
  for (int i = 0; i < bins; ++i) {
    const double share = Cdf(log, table.start + (i + 1) * width) - base;
    table.entries[static_cast<std::size_t>(i)] = TruncateToInt64(share * scale);
  }
  table.Finish();
  return true;
}

}  // namespace quel
