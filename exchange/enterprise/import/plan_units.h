#pragma once
// Hours of the enterprise database against the periods of the plan being
// built (1, 24 or 96 periods a day), and the names of link kinds in the
// import's log lines.
#include <string>

namespace quel::enterprise {

// Rounded half up: hours / hours-per-day in day plans, hours in hour plans,
// quarter hours in plans of 96 periods a day.
int HoursToPlanUnits(double hours, int periodsPerDay, double hoursPerDay);
double PlanUnitsToHours(int periods, int periodsPerDay, double hoursPerDay);
// "ss", "sf", "fs", "ff", "summary ss" (4), "summary ff" (7), else "unknown".
std::string LinkTypeName(int linkKind);

}  // namespace quel::enterprise
