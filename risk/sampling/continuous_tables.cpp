// Triangle, Normal and BetaPert tables: a density evaluated at the lower
// edge of each bin, scaled to whole counts and cumulated.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "risk/sampling/distribution_tables.h"

namespace quel {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Triangle and BetaPert hold each bin to this divided by the bin count, so the running sums that
// Cumulate makes stay within a signed 32-bit range.
constexpr std::int64_t kFullScale = 2147483647;

std::int64_t& Entry(SamplingTable& table, int j) { return table.entries[static_cast<std::size_t>(j)]; }

// Duration tables hold no values below 0 (or at and below 0 when
// `includingZero`): the bins from the front up to the first edge that
// qualifies are emptied.
void ClearBinsBelowZero(SamplingTable& table, bool includingZero) {
  // Edges rise with j, so the first one that qualifies ends the loop. With start -2 and width 1,
  // bins 0 and 1 are emptied, and bin 2 (edge 0) as well when `includingZero`.
  for (int j = 0; j < table.bins; ++j) {
    const double edge = table.start + j * table.width;
    if (includingZero ? edge > 0.0 : edge >= 0.0) break;
    Entry(table, j) = 0;
  }
}

}  // namespace

BetaExponents BetaPertExponents(double min, double mostLikely, double max, double weight) {
  const double w = weight > 0.0 ? weight : 0.0;
  const double range = max - min;
  // An empty, inverted or NaN range has no position for the most likely value, so the weight is
  // split evenly: weight 4 gives 3 and 3.
  if (!(range > 0.0)) return {1.0 + w / 2.0, 1.0 + w / 2.0};
  const double share = std::clamp((mostLikely - min) / range, 0.0, 1.0);
  // The exponents add up to w + 2. Min 0, most likely 2, max 10 and weight 4 give share 0.2, so
  // 1.8 and 4.2.
  return {1.0 + w * share, 1.0 + w * (1.0 - share)};
}

bool BuildTriangleTable(double lo, double mostLikely, double hi, bool wholeUnits, int requestedBins,
                        SamplingTable& table) {
  int bins = 0;
  double width = 0.0;
  if (wholeUnits) {
    WholeUnitLayout(hi - lo, bins, width);
  } else {
    bins = ClampRequestedBins(requestedBins);
    width = (hi - lo) / bins;
  }
  table.Allocate(bins);
  table.width = width;
  table.start = lo;
  table.wholeUnits = wholeUnits;

  const std::int64_t peak = kFullScale / bins;
  // The mode is a bin index, and equal ends are caught first because they would divide by 0. For 0
  // .. 10 with most likely 4 and 10 bins it is 4: bin 3 then gets 4/5 of the peak, bin 0 1/5, bin
  // 5 5/6 and bin 9 1/6.
  int mode = hi == lo ? 0 : TruncateToInt(bins * (mostLikely - lo) / (hi - lo));
  mode = std::clamp(mode, 0, bins);  // a most likely value outside the range
  Entry(table, mode) = peak;
  const double leftStep = static_cast<double>(peak) / (mode + 1);
  for (int j = mode - 1, g = 1; j >= 0; --j, ++g) Entry(table, j) = peak - TruncateToInt64(g * leftStep);
  // With mode == bins the divisor would be 0; the loop to the right of the mode then has no bins,
  // so the placeholder step is never used.
  const double rightStep =
      mode == bins ? std::numeric_limits<double>::max() : static_cast<double>(peak) / (bins - mode);
  for (int j = mode + 1, g = 1; j < bins; ++j, ++g) Entry(table, j) = peak - TruncateToInt64(g * rightStep);

  // Must come before Cumulate, while entries are still counts per bin and not running sums. A
  // duration of 0 stays possible here, unlike in the normal table.
  if (wholeUnits) ClearBinsBelowZero(table, false);
  table.Cumulate();
  return true;
}

bool BuildNormalTable(const DistributionInput& input, SamplingTable& table) {
  const double mean = input.Param(kRiskParamMean);
  const double sd = input.Param(kRiskParamStdDeviation);
  const double lo = mean - 3.0 * sd;
  // Mean 10 and deviation 2 give 4 .. 16, or 4 .. 17 in whole units.
  const double hi = mean + 3.0 * sd + (input.wholeUnits ? 1.0 : 0.0);
  int bins = 0;
  double width = 0.0;
  if (input.wholeUnits) {
    WholeUnitLayout(hi - lo, bins, width);
  } else {
    bins = ClampRequestedBins(input.requestedBins);
    width = 6.0 * sd / bins;
  }
  table.Allocate(bins);
  table.width = width;
  table.start = lo;
  table.wholeUnits = input.wholeUnits;

  const double rootTwoPi = std::sqrt(kTwoPi);
  // The root cancels the one in the density, so the bin at the mean gets kFullScale / (bins * sd).
  const double factor = static_cast<double>(kFullScale) * rootTwoPi / bins;
  for (int i = 0; i < bins; ++i) {
    const double x = lo + i * width;
    const double density = std::exp(-(x - mean) * (x - mean) / (2.0 * sd * sd)) / (sd * rootTwoPi);
    Entry(table, i) = TruncateToInt64(factor * density);
  }
  if (input.wholeUnits && lo <= 0.0) ClearBinsBelowZero(table, true);
  table.Cumulate();
  return true;
}

bool BuildBetaPertTable(const DistributionInput& input, double weight, SamplingTable& table) {
  const double min = input.Param(kRiskParamMin);
  const double max = input.Param(kRiskParamMax);
  const BetaExponents shape = BetaPertExponents(min, input.Param(kRiskParamMostLikely), max, weight);
  const int bins = ClampRequestedBins(input.requestedBins);
  table.Allocate(bins);
  table.start = min;
  // The extra period gives the maximum a share once samples are truncated: for 2 .. 10 the bins
  // span 2 .. 11, and values from 10 up become 10.
  table.width = ((input.wholeUnits ? max + 1.0 : max) - min) / bins;
  table.wholeUnits = input.wholeUnits;

  // The beta function's normaliser cancels against the peak, so the raw
  // density is enough.
  const auto raw = [&shape](double x) { return std::pow(x, shape.alpha - 1.0) * std::pow(1.0 - x, shape.beta - 1.0); };
  double peak = 0.0;
  // The peak is taken at the same edges that are filled below, so the largest entry comes to about
  // kFullScale / bins.
  for (int j = 0; j < bins; ++j) peak = std::max(peak, raw(static_cast<double>(j) / bins));
  if (!(peak > 0.0) || !std::isfinite(peak)) {
    // Only when one bin sits where the density is 0: that bin takes it all.
    for (int j = 0; j < bins; ++j) Entry(table, j) = 1;
    table.Cumulate();
    return true;
  }
  const double factor = static_cast<double>(kFullScale) / (bins * peak);
  for (int j = 0; j < bins; ++j) Entry(table, j) = TruncateToInt64(factor * raw(static_cast<double>(j) / bins));
  table.Cumulate();
  return true;
}

}  // namespace quel
