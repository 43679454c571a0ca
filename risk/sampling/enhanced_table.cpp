// The Enhanced table: a cumulative curve of four straight pieces through
// (g, 0), (Min, LowerPcent), (MostLikely, MostLikelyPcent), (Max, UpperPcent)
// and (h, 100 %), where g and h extend the range beyond Min and Max.
#include <cstddef>
#include <cstdint>

#include "risk/sampling/distribution_tables.h"

namespace quel {

namespace {

// One percent of 2^30, rounded down.
constexpr double kLevelPerPercent = 10737418.0;

struct Knot {
  double position;  // in bins from the table's start
  double level;
};

// The curve at a position: 0 before the start, the straight piece between
// the knots around it, the full level from the last knot on. A piece of no
// length is never chosen, so knots that coincide need no special case.
double LevelAt(const Knot (&knots)[5], double x) {
  if (x < knots[0].position) return 0.0;
  for (std::size_t k = 1; k < 5; ++k) {
    const Knot& a = knots[k - 1];
    const Knot& b = knots[k];
    if (x < b.position) return a.level + (b.level - a.level) * (x - a.position) / (b.position - a.position);
  }
  return knots[4].level;
}

}  // namespace

bool BuildEnhancedTable(const DistributionInput& input, SamplingTable& table) {
  const double min = input.Param(kRiskParamMin);
  const double mostLikely = input.Param(kRiskParamMostLikely);
  const double max = input.Param(kRiskParamMax);
  double g = min - (mostLikely - min) * input.enhancedLowerExtension;
  const double h = max + (max - mostLikely) * input.enhancedUpperExtension;
  int bins = 0;
  double width = 0.0;
  if (input.wholeUnits) {
    if (g < 0.0) g = -1.0;
    g = static_cast<double>(TruncateToInt64(g));
    WholeUnitLayout(h - g, bins, width);
  } else {
    bins = ClampRequestedBins(input.requestedBins);
    width = (h - g) / bins;
  }
  table.Allocate(bins);
  table.start = g;
  table.width = width;
  table.wholeUnits = input.wholeUnits;

  // Knot positions in bins measured with the table's own width, so that a
  // value v sits at bin (v - g) / width and the percentages land on Min,
  // MostLikely and Max themselves.
  const auto position = [g, width](double value) { return width > 0.0 ? (value - g) / width : 0.0; };
  const Knot knots[5] = {{0.0, 0.0},
                         {position(min), input.Param(kRiskParamLowerPcent) * kLevelPerPercent},
                         {position(mostLikely), input.Param(kRiskParamMostLikelyPcent) * kLevelPerPercent},
                         {position(max), input.Param(kRiskParamUpperPcent) * kLevelPerPercent},
                         {position(h), 100.0 * kLevelPerPercent}};
  // Entry j holds the share at or below the value the lookup gives for bin
  // j: its lower edge for durations, its upper edge otherwise.
  const int offset = input.wholeUnits ? 0 : 1;
  for (int j = 0; j < bins; ++j) {
    table.entries[static_cast<std::size_t>(j)] = TruncateToInt64(LevelAt(knots, j + offset));
  }
  table.Finish();
  return true;
}

}  // namespace quel
