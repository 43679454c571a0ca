/*
 * Translates stored durations, week days, link types and time stamps into the plan's terms or into
 * log text. The functions keep no state and settle out-of-range input through their return values.
 */
#include "exchange/msproject/dbimport/msp_db_conversions.h"

#include <charconv>
#include <cmath>

#include "core/text_format.h"

namespace quel {
namespace {

constexpr int kMinutesPerCalendarDay = 1440;

// The minutes of one sub-unit: a working day in a day plan, else a part of
// the calendar day.
double SubUnitMinutes(int minutesPerDay, int subUnitsPerDay, bool elapsed) {
  // Only a day plan tells elapsed from working time. With 480 minutes per day, 14400 tenths are
  // 1440 minutes: 3 working days or 1 elapsed day. At 24 sub-units both give 24.
  if (subUnitsPerDay <= 1) return elapsed ? kMinutesPerCalendarDay : minutesPerDay;
  return static_cast<double>(kMinutesPerCalendarDay) / subUnitsPerDay;
}

// The whole text must be a number; leftover characters such as the "a" in "1a" make it fail.
bool ReadNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int ConvertMSPDuration(long tenthsOfMinutes, int minutesPerDay, int subUnitsPerDay, bool elapsed) {
  if (minutesPerDay <= 0) return 0;
  const double unit = SubUnitMinutes(minutesPerDay, subUnitsPerDay, elapsed);
  return static_cast<int>(std::lround(static_cast<double>(tenthsOfMinutes) / 10.0 / unit));
}

// With 480 minutes per day, 4800 tenths print as "1.00 days", "8.00 hours" or "480 mins".
std::string FormatMSPDuration(long tenthsOfMinutes, int minutesPerDay, int subUnitsPerDay) {
  const double minutes = static_cast<double>(tenthsOfMinutes) / 10.0;
  if (subUnitsPerDay >= 96) return Format("%d mins", static_cast<int>(std::lround(minutes)));
  if (subUnitsPerDay >= 24) return Format("%.2f hours", minutes / 60.0);
  return Format("%.2f days", minutesPerDay > 0 ? minutes / minutesPerDay : 0.0);
}

int ConvertWeekDay(int storedDay) {
  if (storedDay < 1 || storedDay > 7) return 0;
  // Sunday 1 gives 6, Monday 2 gives 7 % 7 = 0 and Saturday 7 gives 12 % 7 = 5.
  return (storedDay + 5) % 7;
}

bool ConvertLinkType(int storedType, int& kind) {
  if (storedType < 0 || storedType > 3) return false;
  // The stored order runs the other way round: finish-to-finish first.
  kind = 3 - storedType;
  return true;
}

std::optional<std::string> FormatServerTimestamp(std::string_view stamp) {
  if (stamp.size() != 12) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (!ReadNumber(stamp.substr(0, 4), year) || !ReadNumber(stamp.substr(4, 2), month) ||
      !ReadNumber(stamp.substr(6, 2), day) || !ReadNumber(stamp.substr(8, 2), hour) ||
      !ReadNumber(stamp.substr(10, 2), minute))
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) return std::nullopt;
  // Only the last two digits of the year are kept: 2005 prints as 05.
  return Format("%02d/%02d/%02d %02d:%02d", day, month, year % 100, hour, minute);
}

}  // namespace quel
