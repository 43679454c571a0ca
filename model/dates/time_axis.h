#pragma once
// Every plan's time axis covers the same number of days; its length in
// sub-units is that times the plan's sub-units per day.

namespace quel {

inline constexpr int kTimeAxisDays = 73000;

constexpr int GetTimeAxisLength(int subUnitsPerDay) { return subUnitsPerDay * kTimeAxisDays; }

// Whether a date (in sub-units) lies within one axis length of the axis:
// no scheduling or risk run puts a date further out, so a value beyond is
// damaged data. NaN is outside.
constexpr bool IsNearTimeAxis(double date, int subUnitsPerDay) {
  const double axis = static_cast<double>(GetTimeAxisLength(subUnitsPerDay < 1 ? 1 : subUnitsPerDay));
  return date >= -axis && date <= 2.0 * axis;
}

inline constexpr int kMinutesPerDay = 1440;

// The sub-units per day a plan may have: whole days, hours or quarter hours.
constexpr bool IsPlanUnitsPerDay(int units) { return units == 1 || units == 24 || units == 96; }

}  // namespace quel
