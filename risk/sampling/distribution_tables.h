#pragma once
// The builders of the sampling tables, one per distribution type, and the
// range solvers of Trigen and Lognormal. They read a distribution's
// parameters and points and know nothing of the plan.
//
// Task duration inputs ("whole units") get bins of one plan period starting
// at a whole number wherever a builder allows it, so that their samples are
// whole numbers; the other builders widen the range by one period and the
// caller truncates.
#include <array>
#include <cstddef>
#include <span>

#include "risk/risk_codes.h"
#include "risk/inputs/risk_parts.h"
#include "risk/sampling/sampling_table.h"

namespace quel {

// The lognormal table reaches the quantiles 1e-9 and 1 - 1e-9, z standard
// deviations of the underlying normal from its mean: its long upper tail
// carries much of the variance, and a shorter table samples too small a
// spread (at a coefficient of variation of 3, cutting at 1e-6 loses 3 %).
inline constexpr double kLognormalTailZ = 5.997807015007686;

struct DistributionInput {
  std::array<double, kRiskParamCount> params{};
  std::span<const CRiskPoints> points;
  bool wholeUnits = false;
  int requestedBins = 500;
  // Enhanced: how far the tails reach beyond Min and Max, as fractions of
  // (MostLikely - Min) and (Max - MostLikely).
  double enhancedLowerExtension = 0.6;
  double enhancedUpperExtension = 2.0;

  double Param(int index) const { return params[static_cast<std::size_t>(index)]; }
};

// A derived range; `solved` false when it could not be found (Trigen: not
// converged, the range is then Min .. Max; Lognormal: mean or standard
// deviation not positive).
struct DistributionRange {
  bool solved = false;
  double low = 0.0;
  double high = 0.0;
};

// The beta exponents of a BetaPert with weight w on the most likely value:
// alpha = 1 + w (ML - Min) / (Max - Min), beta = 1 + w (Max - ML) / (Max - Min).
// They give the PERT mean (w ML + Min + Max) / (w + 2) and, unlike the mean
// based form, keep the weight when ML is the midpoint. The most likely value
// is taken inside Min .. Max and a negative weight as 0, so both stay >= 1.
struct BetaExponents {
  double alpha = 1.0;
  double beta = 1.0;
};
BetaExponents BetaPertExponents(double min, double mostLikely, double max, double weight);

// Triangle over lo .. hi with its mode (Triangle, and Trigen over its
// derived range).
bool BuildTriangleTable(double lo, double mostLikely, double hi, bool wholeUnits, int requestedBins,
                        SamplingTable& table);
// Normal, cut at the mean +- 3 standard deviations.
bool BuildNormalTable(const DistributionInput& input, SamplingTable& table);
// BetaPert (weight 4) and Modified BetaPert (weight Shape).
bool BuildBetaPertTable(const DistributionInput& input, double weight, SamplingTable& table);
// General: the shape through (Min, 0), the points and (Max, 0). False, with a
// table whose every lookup gives Min, when there are no points.
bool BuildGeneralTable(const DistributionInput& input, SamplingTable& table);
// Cumulative: the share below a value runs straight from (Min, 0 %) through
// the points to (Max, 100 %).
bool BuildCumulativeTable(const DistributionInput& input, SamplingTable& table);
// Enhanced: a cumulative curve of four straight pieces through Min, the most
// likely value and Max at their percentages, with tails beyond Min and Max.
bool BuildEnhancedTable(const DistributionInput& input, SamplingTable& table);

// Trigen: the triangle (p, MostLikely, q) with LowerPcent % of its area
// below Min and UpperPcent % below Max, searched to the tolerance (in
// percent). Whole units round p and q to whole numbers.
DistributionRange SolveTrigenRange(const DistributionInput& input, double tolerance);

// Lognormal from Mean and StdDeviation: the values between the two tail
// quantiles. For a table of whole units the ends become whole (the lower
// end at least 1); otherwise, with whole units, they are truncated.
DistributionRange LognormalRange(const DistributionInput& input, bool forTable);
// The table from the exact distribution function over that range: each bin
// holds the probability of its values, and bins are no wider than a tenth of
// the median (at most kMaxRequestedBins of them; durations keep whole
// periods, several to a bin when the range is longer), so the table keeps
// the mean and spread however skewed the distribution is.
bool BuildLognormalTable(const DistributionInput& input, SamplingTable& table, DistributionRange& range);

// Discrete: 1 / the sum of the point weights (0 when the sum is not positive).
double DiscreteWidth(std::span<const CRiskPoints> points);
// The value of the first point at which u is at most the running sum of
// weight * width; the last point when rounding leaves none; 0 without points.
double DiscreteLookup(std::span<const CRiskPoints> points, double width, double u);

}  // namespace quel
