/*
 * Sorts a criticality percentage into one of eleven numbered ranges, names a range and works out
 * its share of the counted tasks.
 */
#include "modules/criticality_dist_report/criticality_ranges.h"

#include <cmath>

#include "platform/automation/change_type.h"

namespace quel {

std::string CriticalityRangeName(int range) {
  if (range <= 1) return "Never";
  return std::to_string(10 * (range - 2) + 1) + " to " + std::to_string(10 * (range - 1));
}

CriticalityRange CriticalityRangeOf(double index) {
  CriticalityRange result;
  // NaN is turned into -1 and so ends clamped in range 1; infinities skip the rounding.
  const double rounded = std::isnan(index) ? -1.0 : std::isinf(index) ? index : RoundHalfEven(index);
  if (rounded < 0) {
    result.clamped = true;
    return result;
  }
  if (rounded < 1) return result;
  result.critical = true;
  if (rounded > 100) {
    result.clamped = true;
    result.range = kCriticalityRangeCount;
    return result;
  }
  // 10 gives 9 / 10 + 2 = 2, 11 gives 10 / 10 + 2 = 3.
  result.range = (static_cast<int>(rounded) - 1) / 10 + 2;
  return result;
}

double CriticalityCounts::Share(int range) const {
  return static_cast<double>(ranges[static_cast<std::size_t>(range - 1)]) / incompleteNormal * 100.0;
}

}  // namespace quel
