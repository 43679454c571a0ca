/*
 * Converts durations between hours and plan periods in both directions and picks the resource text
 * for a link kind; any periods-per-day value other than 1 or 96 is treated as one period per hour.
 */
#include "exchange/enterprise/import/plan_units.h"

#include <cmath>

#include "core/resource_strings.h"
#include "exchange/string_ids.h"

namespace quel::enterprise {

int HoursToPlanUnits(double hours, int periodsPerDay, double hoursPerDay) {
  double periods = hours;
  if (periodsPerDay == 1) {
    periods = hoursPerDay > 0.0 ? hours / hoursPerDay : 0.0;
  } else if (periodsPerDay == 96) {
    periods = 4.0 * hours;
  }
  // Adding 0.5 before floor sends halves upward on both sides of zero: 2.5 becomes 3, -2.5 becomes
  // -2.
  return static_cast<int>(std::floor(periods + 0.5));
}

double PlanUnitsToHours(int periods, int periodsPerDay, double hoursPerDay) {
  if (periodsPerDay == 1) return periods * hoursPerDay;
  if (periodsPerDay == 96) return periods / 4.0;
  return periods;
}

std::string LinkTypeName(int linkKind) {
  switch (linkKind) {
    case 0: return LoadResString(8802);
    case 1: return LoadResString(8803);
    case 2: return LoadResString(8804);
    case 3: return LoadResString(8805);
    case 4: return LoadResString(8807);
    case 7: return LoadResString(8806);
    default: return LoadResString(kStrVantryUnknownLinkKind);
  }
}

}  // namespace quel::enterprise
