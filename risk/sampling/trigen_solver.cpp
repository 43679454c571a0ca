// The range of a Trigen input: the triangle whose given shares lie below
// Min and Max.
#include <algorithm>
#include <cmath>

#include "risk/sampling/distribution_tables.h"

namespace quel {

DistributionRange SolveTrigenRange(const DistributionInput& input, double tolerance) {
  const double min = input.Param(kRiskParamMin);
  const double mostLikely = input.Param(kRiskParamMostLikely);
  const double max = input.Param(kRiskParamMax);
  const double lowerPcent = input.Param(kRiskParamLowerPcent);
  const double upperPcent = input.Param(kRiskParamUpperPcent);

  double p = min;
  double q = max;
  // Steps are a hundredth of the magnitude: with a negative Min or Max a
  // signed step would search the wrong way.
  double pStep = min == 0.0 ? 1.0 : std::fabs(min) / 100.0;
  double qStep = max == 0.0 ? 1.0 : std::fabs(max) / 100.0;
  double low = 0.0;
  double high = 100.0;
  bool pWentUp = true;
  bool qWentUp = false;
  for (int counter = 0; counter <= 100000; ++counter) {
    if (std::fabs(low - lowerPcent) < tolerance && std::fabs(high - upperPcent) < tolerance) {
      if (input.wholeUnits) {
        p = static_cast<double>(TruncateToInt64(p + 0.5));
        q = static_cast<double>(TruncateToInt64(q + 0.5));
      }
      return {true, p, q};
    }
    if (lowerPcent < low) {
      if (!pWentUp) pStep /= 2.0;
      p += pStep;
      pWentUp = true;
    } else {
      if (pWentUp) pStep /= 2.0;
      p -= pStep;
      pWentUp = false;
    }
    if (high > upperPcent) {
      if (!qWentUp) qStep /= 2.0;
      q += qStep;
      qWentUp = true;
    } else {
      if (qWentUp) qStep /= 2.0;
      q -= qStep;
      qWentUp = false;
    }
    // The shares below are those of a triangle reaching beyond Min and Max;
    // p above Min or q below Max would make them meaningless.
    p = std::min(p, min);
    q = std::max(q, max);

    const double area = (q - p) / 2.0;
    if (!(area > 0.0)) continue;
    const double below = mostLikely == p ? 0.0 : (min - p) * (min - p) / (2.0 * (mostLikely - p));
    const double above = q == mostLikely ? 0.0 : (q - max) * (q - max) / (2.0 * (q - mostLikely));
    low = below * 100.0 / area;
    high = (area - above) / area * 100.0;
  }
  return {false, min, max};
}

}  // namespace quel
