#pragma once
// Every plan's time axis covers the same number of days; its length in
// sub-units is that times the plan's sub-units per day.

namespace quel {

inline constexpr int kTimeAxisDays = 73000;

constexpr int GetTimeAxisLength(int subUnitsPerDay) { return subUnitsPerDay * kTimeAxisDays; }

inline constexpr int kMinutesPerDay = 1440;

// The sub-units per day a plan may have: whole days, hours or quarter hours.
constexpr bool IsPlanUnitsPerDay(int units) { return units == 1 || units == 24 || units == 96; }

}  // namespace quel
