#pragma once
// The periods of the plan's day that one enterprise work time ("08:00" to
// "16:59") makes working, for plans of 1, 24 or 96 periods a day.
#include <optional>
#include <string_view>

namespace quel::enterprise {

struct TimeOfDayText {
  int hour = 0;
  int minute = 0;
};

// "hh:mm": the leading number and the number after the first ':' (0 when
// none). None for an empty text, an hour outside 0 to 24, minutes outside
// 0 to 59 or a time past 24:00.
std::optional<TimeOfDayText> ParseWorkTimeText(std::string_view text);

// Periods [first, end) of the day, held within 0 to periodsPerDay. In hour
// plans the last working hour is the one the finish time falls in, unless
// the finish is on the hour (16:59 and 17:00 both end with hour 16); in
// quarter-hour plans both bounds round to the nearest quarter.
struct DayPeriods {
  int first = 0;
  int end = 0;
};
DayPeriods WorkTimePeriods(const TimeOfDayText& start, const TimeOfDayText& finish, int periodsPerDay);

}  // namespace quel::enterprise
