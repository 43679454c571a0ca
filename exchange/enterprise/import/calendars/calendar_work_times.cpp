/*
 * Turns the clock texts of a work time into a range of plan periods. ParseWorkTimeText reads and
 * checks one text, and WorkTimePeriods maps two parsed times to a half-open range, rounding
 * differently for quarter-hour plans than for the others. Nothing is kept between calls.
 */
#include "exchange/enterprise/import/calendars/calendar_work_times.h"

#include <algorithm>

namespace quel::enterprise {
namespace {

constexpr int kQuarterHourPlan = 96;

// Digits at the front, at most six of them; none when there are none.
std::optional<int> LeadingDigits(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  int value = 0;
  const std::size_t first = at;
  for (; at < text.size() && at - first < 6 && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
  if (at == first) return std::nullopt;
  return value;
}

// x / 15 rounded half up, for x >= 0.
int NearestQuarter(int minutes) { return (minutes * 2 + 15) / 30; }

}  // namespace

std::optional<TimeOfDayText> ParseWorkTimeText(std::string_view text) {
  const std::optional<int> hour = LeadingDigits(text);
  if (!hour) return std::nullopt;
  int minute = 0;
  // Only the digits right after the first colon count, so "08:30:45" gives minute 30.
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos)
    minute = LeadingDigits(text.substr(colon + 1)).value_or(0);
  // 24:00 is let through as the end of the day, while 24:01 is refused.
  if (*hour > 24 || minute > 59 || (*hour == 24 && minute > 0)) return std::nullopt;
  return TimeOfDayText{*hour, minute};
}

DayPeriods WorkTimePeriods(const TimeOfDayText& start, const TimeOfDayText& finish, int periodsPerDay) {
  DayPeriods periods;
  if (periodsPerDay == kQuarterHourPlan) {
    // Rounding may carry into the next hour: 16:59 gives (118 + 15) / 30 = 4 quarters, so 4 + 64 =
    // 68, the same bound as 17:00. Minute 7 still rounds to 0 and minute 8 to 1.
    periods.first = NearestQuarter(start.minute) + 4 * start.hour;
    periods.end = NearestQuarter(finish.minute) + 4 * finish.hour;
  } else {
    periods.first = start.hour;
    periods.end = finish.hour + (finish.minute > 0 ? 1 : 0);
  }
  periods.first = std::clamp(periods.first, 0, periodsPerDay);
  // The lower limit is the first period already clamped, so a finish before the start gives an
  // empty range, never a negative one.
  periods.end = std::clamp(periods.end, periods.first, periodsPerDay);
  return periods;
}

}  // namespace quel::enterprise
