#pragma once
// Conversions of the values a project database stores: durations in tenths
// of a minute, week days numbered from Sunday = 1, server time stamps.
#include <optional>
#include <string>
#include <string_view>

namespace quel {

// A duration in tenths of a minute as sub-units of a plan with
// `subUnitsPerDay` (1: working days of `minutesPerDay`; 24 or 96: hours or
// quarter hours), rounded; an elapsed duration counts 24-hour days. 0 when
// the day has no minutes.
int ConvertMSPDuration(long tenthsOfMinutes, int minutesPerDay, int subUnitsPerDay, bool elapsed = false);
// The duration for the import log: "%.2f days" in a day plan, "%.2f hours"
// at 24 and "%d mins" at 96 sub-units per day.
std::string FormatMSPDuration(long tenthsOfMinutes, int minutesPerDay, int subUnitsPerDay);
// The plan's week day (Monday 0 ... Sunday 6) of a stored one (Sunday 1 ...
// Saturday 7); anything else is Monday.
int ConvertWeekDay(int storedDay);
// The plan's link kind of a stored LINK_TYPE (0 FF, 1 FS, 2 SF, 3 SS);
// false, with `kind` untouched, for any other value.
bool ConvertLinkType(int storedType, int& kind);
// "yyyymmddhhmm" as "dd/mm/yy hh:mm"; nothing when it is no such time.
std::optional<std::string> FormatServerTimestamp(std::string_view stamp);

}  // namespace quel
