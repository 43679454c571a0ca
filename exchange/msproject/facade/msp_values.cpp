/*
 * Converts between the text values of a Project XML file and the numbers the object model works
 * with. Dates are checked character by character and then validated as calendar dates, numbers are
 * written without regard to the locale, and durations are scaled from minutes to the unit their
 * format code names.
 */
#include "exchange/msproject/facade/msp_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/dates/ole_date_time.h"

namespace quel {
namespace {

// Reads exactly `count` digits, with no sign or blank accepted; `value` may hold a partial number
// after a failure.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

// Accepts 10 characters, read as midnight, or exactly 19. `oleDate` is written only on success.
bool ParseMspDateTime(std::string_view text, double& oleDate) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length is tested before text[4] and text[7] are read.
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    return false;
  if (text.size() > 10) {
    if (text.size() != 19 || text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
      return false;
  }
  // Rejects well-formed but impossible dates such as 2024-02-30.
  const OleDateTime date(year, month, day, hour, minute, second);
  if (!date.IsValid()) return false;
  oleDate = date.GetValue();
  return true;
}

std::string FormatMspDateTime(double oleDate) {
  const OleDateTime date(oleDate);
  if (!date.IsValid()) return {};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.GetYear(), date.GetMonth(),
                date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
  return buffer;
}

std::string FormatMspNumber(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Text that does not fit the buffer comes back as "0".
std::string FormatMspFixed(double value, int digits) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool IsElapsedDurationFormat(int format) {
  const int base = format >= 32 ? format - 32 : format;
  return base == 4 || base == 6 || base == 8 || base == 10 || base == 12 || base == 20;
}

// 1200 minutes in format 7 with 480 a day give "2.5 days"; 150 minutes in format 37 (5 plus 32)
// give "2.5 hrs?".
std::string FormatDurationText(double minutes, int format, const MspDurationUnits& units) {
  const bool estimated = format >= 32;
  const int base = estimated ? format - 32 : format;
  const bool elapsed = IsElapsedDurationFormat(base);
  double unit = units.minutesPerDay;
  const char* singular = "day";
  const char* plural = "days";
  switch (base) {
    case 3: case 4: unit = 1; singular = "min"; plural = "mins"; break;
    case 5: case 6: unit = 60; singular = "hr"; plural = "hrs"; break;
    // Elapsed units count round the clock (7 * 1440 = 10080), whatever the project's working
    // hours.
    case 9: case 10: unit = elapsed ? 10080 : units.minutesPerWeek; singular = "wk"; plural = "wks"; break;
    case 11: case 12: unit = elapsed ? 43200 : units.minutesPerDay * units.daysPerMonth; singular = "mon"; plural = "mons"; break;
    default: unit = elapsed ? 1440 : units.minutesPerDay; break;
  }
  // Guards the division against a project whose unit length is zero.
  if (unit <= 0) unit = 1;
  // Rounded before the singular test, so 481 of 480 minutes reads "1 day".
  const double count = std::round(minutes / unit * 100) / 100;
  std::string out = FormatMspNumber(count);
  out += ' ';
  if (elapsed) out += 'e';
  out += count == 1 ? singular : plural;
  if (estimated) out += '?';
  return out;
}

}  // namespace quel
