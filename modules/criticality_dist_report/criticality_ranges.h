#pragma once
// The eleven criticality ranges: 1 "Never" (a rounded index of 0 or less),
// then ten ranges of ten points each, "1 to 10" up to "91 to 100".
#include <array>
#include <cstdint>
#include <string>

namespace quel {

inline constexpr int kCriticalityRangeCount = 11;

// "Never" for 1, "1 to 10" for 2, ... "91 to 100" for 11.
std::string CriticalityRangeName(int range);

struct CriticalityRange {
  int range = 1;
  // The rounded index counts as critical (1 or more).
  bool critical = false;
  // The index lay outside 0 to 100 and was held to the nearest range.
  bool clamped = false;
};

// The range of a criticality index (a percentage), rounded to a whole
// number with halves to the even neighbour. An index that rounds above 100
// counts in "91 to 100", a negative one in "Never".
CriticalityRange CriticalityRangeOf(double index);

struct CriticalityCounts {
  // By range number - 1.
  std::array<std::int32_t, kCriticalityRangeCount> ranges{};
  std::int32_t incompleteNormal = 0;
  std::int32_t critical = 0;

  // The share of the counted tasks in the range, in percent, unrounded.
  double Share(int range) const;
};

}  // namespace quel
