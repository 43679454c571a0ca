#pragma once
// Conversion of an exception's working time (one entry per period of the
// day, 1 working, 0 non-working) when the plan changes its periods per day.
#include <vector>

namespace quel {

// The working time for newU periods per day made from one for oldU periods.
// `oldPeriodMinutes` is the plan's length of an old period (read before the
// plan's settings change) and `dayStartMinutes` the start of its working day;
// both matter only when oldU is not 1, 24 or 96 (plans whose periods covered
// the working day only). Missing source entries count as non-working.
std::vector<int> ConvertExceptionWorkTime(int oldU, int newU, const std::vector<int>& source, int oldPeriodMinutes,
                                          int dayStartMinutes);

// Work-time flags from a plan with another number of periods per day (their
// count) made into newU flags by the rules the import tells the user: a
// period works when any part of the time it covers worked (so a day off stays
// off in hours or quarters, and any working hour or quarter makes the day or
// the hour working). Non-zero entries count as working; the result holds 0/1.
std::vector<int> ConvertWorkTimeFlags(const std::vector<int>& source, int newU);

}  // namespace quel
