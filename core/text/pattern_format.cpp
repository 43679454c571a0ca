/*
 * Formats a text by first resolving a named pattern, then telling the pattern's kind from its
 * characters outside quotes and escapes. Number patterns parse the text as a double and lay its
 * digits out around the pattern's literals. Date patterns read the text into DateParts, which
 * FormatDate walks the pattern with, and text patterns place the characters directly. Dates and
 * day numbers meet in a pair of calendar conversions that are each other's inverse, and weekdays
 * and week numbers are derived from the same day count.
 */
#include "core/text/pattern_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/dates/number_conversion.h"

namespace quel {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

std::string_view Named(std::string_view pattern) {
  struct NamedPattern {
    std::string_view name;
    std::string_view pattern;
  };
  static constexpr std::array<NamedPattern, 8> kNamed = {{{"General Number", "0.##########"},
                                                          {"Fixed", "0.00"},
                                                          {"Standard", "#,##0.00"},
                                                          {"Percent", "0.00%"},
                                                          {"Short Date", "dd/mm/yyyy"},
                                                          {"Long Date", "dddd d mmmm yyyy"},
                                                          {"Short Time", "hh:nn"},
                                                          {"Long Time", "hh:nn:ss"}}};
  // Names match whole and without regard to case; other patterns come back as they were given.
  for (const NamedPattern& named : kNamed) {
    if (named.name.size() != pattern.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < pattern.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(pattern[i])) ==
             std::tolower(static_cast<unsigned char>(named.name[i]));
    }
    if (same) return named.pattern;
  }
  return pattern;
}

// The pattern's characters outside quotes and escapes, for telling its kind.
std::string Unquoted(std::string_view pattern) {
  std::string plain;
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '"') {
      quoted = !quoted;
    } else if (pattern[i] == '\\') {
      // Steps over the escaped character too, so "\d" does not make a pattern look like a date.
      ++i;
    } else if (!quoted) {
      plain += pattern[i];
    }
  }
  return plain;
}

// Copies a literal run: quotes dropped, escapes resolved.
void AppendLiteral(std::string& out, std::string_view part) {
  bool quoted = false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '"') {
      quoted = !quoted;
    } else if (part[i] == '\\' && !quoted && i + 1 < part.size()) {
      out += part[++i];
    } else {
      out += part[i];
    }
  }
}

// Picks the section for the sign, splits the pattern into prefix, digit core and suffix, rounds
// the value to the core's decimals and then rebuilds the text piece by piece.
std::string FormatNumber(double value, std::string_view pattern) {
  const std::size_t semicolon = pattern.find(';');
  if (semicolon != std::string_view::npos) {
    if (value < 0) {
      // The sign is dropped because the second section brings its own marks: -3.5 under
      // "0.00;(0.00)" becomes "(3.50)". Zero takes the first section.
      value = -value;
      pattern = pattern.substr(semicolon + 1);
      const std::size_t next = pattern.find(';');
      if (next != std::string_view::npos) pattern = pattern.substr(0, next);
    } else {
      pattern = pattern.substr(0, semicolon);
    }
  }
  const std::size_t first = pattern.find_first_of("0#.,");
  const std::size_t last = pattern.find_last_of("0#.,");
  if (first == std::string_view::npos) return std::string(pattern);
  const std::string_view core = pattern.substr(first, last - first + 1);
  const std::string_view prefix = pattern.substr(0, first);
  const std::string_view suffix = pattern.substr(last + 1);
  // Scaled before rounding, so the decimals count on the percentage: 0.256 under "0.00%" gives
  // "25.60%".
  if (pattern.find('%') != std::string_view::npos) value *= 100;
  const std::size_t point = core.find('.');
  const std::string_view whole = core.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : core.substr(point + 1);
  int decimals = 0;
  int required = 0;
  for (char c : fraction) {
    if (c == '0' || c == '#') ++decimals;
    // Digits up to the last "0" must be shown; those after it are optional. "0.0##" has three
    // decimals of which one is required, so 2.5 is written as "2.500" and cut back to "2.5".
    if (c == '0') required = decimals;
  }
  int minimumDigits = 0;
  for (char c : whole) minimumDigits += c == '0' ? 1 : 0;
  const bool thousands = whole.find(',') != std::string_view::npos;
  const bool negative = value < 0;
  // The largest double has 309 digits before the point, which leaves room for 90 decimals.
  char digits[400];
  // Halves round away from zero, as people round.
  const double scale = std::pow(10.0, decimals);
  // With two decimals 0.125 becomes 12.5, then 13, then 0.13, where to_chars alone would give
  // 0.12. From 1e15 on, the scaled value nears the limit of a double's precision, so the value
  // goes on unscaled.
  const double rounded = std::fabs(value) * scale < 1e15 ? std::round(std::fabs(value) * scale) / scale : std::fabs(value);
  // Digits with a point whatever the user's locale: the pattern's own marks are put in below.
  const auto written = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
  const std::string_view number(digits, written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - digits) : 0);
  const std::size_t dot = std::min(number.find('.'), number.size());
  std::string intPart(number.substr(0, dot));
  std::string fracPart(dot < number.size() ? number.substr(dot + 1) : std::string_view());
  while (static_cast<int>(fracPart.size()) > required && !fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  // Without a "0" before the point a lone zero is left out: 0.5 under "#.00" gives ".50".
  if (intPart == "0" && minimumDigits == 0) intPart.clear();
  if (static_cast<int>(intPart.size()) < minimumDigits) {
    intPart = std::string(static_cast<std::size_t>(minimumDigits) - intPart.size(), '0') + intPart;
  }
  if (thousands) {
    std::string grouped;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
      // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
      // them before the 2 and the 5. Padding zeros are already in place and are grouped too.
      if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += ',';
      grouped += intPart[i];
    }
    intPart = std::move(grouped);
  }
  std::string out;
  // No minus for a value that rounds to zero: -0.004 under "0.00" gives "0.00". The sign precedes
  // the prefix, so -2 under "$0.00" gives "-$2.00".
  if (negative && std::fabs(value) >= 0.5 * std::pow(10.0, -decimals)) out += '-';
  AppendLiteral(out, prefix);
  out += intPart;
  if (!fracPart.empty()) out += "." + fracPart;
  AppendLiteral(out, suffix);
  return out;
}

// Starts at 30 December 1899, day number 0, which is the date a text holding only a time keeps.
struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Days from 1 January 1970 in the Gregorian calendar, negative before it; 30 December 1899 gives
// -25569. Years are counted from March, so that the leap day comes last and the month lengths
// follow one formula.
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted first; this keeps the year
  // within its 400-year era between 0 and 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil; it sets the date fields and leaves the time at midnight.
DateParts CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  DateParts parts;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (parts.month <= 2 ? 1 : 0));
  return parts;
}

// Reads exactly `count` digits. On failure `at` stays where it was, though `value` may have been
// overwritten.
bool ReadNumberAt(std::string_view text, std::size_t& at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool ReadTime(std::string_view text, std::size_t& at, DateParts& parts) {
  if (!ReadNumberAt(text, at, 2, parts.hour) || at >= text.size() || text[at++] != ':' ||
      !ReadNumberAt(text, at, 2, parts.minute)) {
    return false;
  }
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!ReadNumberAt(text, at, 2, parts.second)) return false;
  }
  return parts.hour < 24 && parts.minute < 60 && parts.second < 60;
}

std::optional<DateParts> ReadDate(std::string_view text) {
  DateParts parts;
  std::size_t at = 0;
  // A colon in third place marks a time without a date.
  if (text.size() >= 5 && text[2] == ':') {
    if (!ReadTime(text, at, parts) || at != text.size()) return std::nullopt;
    return parts;
  }
  // "45000" also passes as the year 4500 here, but no hyphen follows, so it goes on to be read as
  // a day number from the whole text.
  if (ReadNumberAt(text, at, 4, parts.year) && at < text.size() && text[at] == '-') {
    ++at;
    if (!ReadNumberAt(text, at, 2, parts.month) || at >= text.size() || text[at++] != '-' ||
        !ReadNumberAt(text, at, 2, parts.day) || parts.month < 1 || parts.month > 12 || parts.day < 1 ||
        parts.day > 31) {
      return std::nullopt;
    }
    if (at < text.size() && (text[at] == ' ' || text[at] == 'T')) {
      ++at;
      if (!ReadTime(text, at, parts)) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return parts;
  }
  // A day number counted from 30 December 1899, the fraction the time of day.
  double serial = 0;
  if (!ParseStoredDouble(text, serial) || std::fabs(serial) > 2958465) return std::nullopt;
  // Floor rather than truncation keeps the time of day from being negative: -1.25 is day -2 at
  // 18:00, and 46082.5 is 1 March 2026 at 12:00.
  const double days = std::floor(serial);
  const auto seconds = static_cast<int>(std::lround((serial - days) * 86400.0));
  // Replaces all the parts, including a year left over from the attempt above.
  parts = CivilFromDays(DaysFromCivil(1899, 12, 30) + static_cast<std::int64_t>(days));
  parts.hour = seconds / 3600 % 24;
  parts.minute = seconds / 60 % 60;
  parts.second = seconds % 60;
  return parts;
}

std::string Two(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string FormatDate(const DateParts& date, std::string_view pattern) {
  const std::int64_t days = DaysFromCivil(date.year, date.month, date.day);
  // The remainder lies between -6 and 6, and adding 11 makes it positive before the second one.
  // Day 0, 1 January 1970, gives 4, a Thursday.
  const int weekday = static_cast<int>(((days % 7) + 11) % 7);  // 0 = Sunday
  const int dayOfYear = static_cast<int>(days - DaysFromCivil(date.year, 1, 1)) + 1;
  const int newYearWeekday = static_cast<int>(((DaysFromCivil(date.year, 1, 1) % 7) + 11) % 7);
  // Looked up before the walk because the marker usually follows the hour it changes. A quoted
  // marker does not count.
  const bool twelveHour = Unquoted(pattern).find("AM/PM") != std::string::npos ||
                          Unquoted(pattern).find("am/pm") != std::string::npos;
  std::string out;
  bool afterHour = false;
  std::size_t i = 0;
  const auto run = [&](char c) {
    std::size_t n = 0;
    while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == c) ++n;
    return n;
  };
  while (i < pattern.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    if (pattern[i] == '"' || pattern[i] == '\\') {
      // An escape covers the backslash and one character; a quote without its partner runs to the
      // end of the pattern.
      const std::size_t end = pattern[i] == '"' ? pattern.find('"', i + 1) : i + 1;
      const std::size_t stop = end == std::string_view::npos ? pattern.size() : end + 1;
      AppendLiteral(out, pattern.substr(i, stop - i));
      i = stop;
      continue;
    }
    // Tested before the letter runs, or the M would be taken for a month.
    if (pattern.substr(i, 5) == "AM/PM" || pattern.substr(i, 5) == "am/pm") {
      const bool upper = pattern[i] == 'A';
      out += date.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
      continue;
    }
    const std::size_t n = run(c);
    switch (c) {
      case 'd':
        if (n >= 4) {
          out += kDayNames[static_cast<std::size_t>(weekday)];
        } else if (n == 3) {
          out += std::string(kDayNames[static_cast<std::size_t>(weekday)]).substr(0, 3);
        } else {
          out += n == 2 ? Two(date.day) : std::to_string(date.day);
        }
        break;
      case 'm':
        // One or two letters after an hour are minutes, as in "hh:mm"; three or more still name
        // the month.
        if (afterHour && n <= 2) {
          out += n == 2 ? Two(date.minute) : std::to_string(date.minute);
        } else if (n >= 4) {
          out += kMonthNames[static_cast<std::size_t>(date.month - 1)];
        } else if (n == 3) {
          out += std::string(kMonthNames[static_cast<std::size_t>(date.month - 1)]).substr(0, 3);
        } else {
          out += n == 2 ? Two(date.month) : std::to_string(date.month);
        }
        break;
      case 'y':
        if (n >= 3) {
          out += std::to_string(date.year);
        } else if (n == 2) {
          out += Two(date.year % 100);
        } else {
          out += std::to_string(dayOfYear);
        }
        break;
      case 'q': out += std::to_string((date.month - 1) / 3 + 1); break;
      case 'w':
        // In 2026, which starts on a Thursday (4), 3 January gives (2 + 4) / 7 + 1 = 1 and Sunday
        // the 4th gives (3 + 4) / 7 + 1 = 2.
        out += std::to_string(n >= 2 ? (dayOfYear - 1 + newYearWeekday) / 7 + 1 : weekday + 1);
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour = twelveHour ? (date.hour % 12 == 0 ? 12 : date.hour % 12) : date.hour;
        out += n >= 2 ? Two(hour) : std::to_string(hour);
        break;
      }
      case 'n': out += n >= 2 ? Two(date.minute) : std::to_string(date.minute); break;
      case 's': out += n >= 2 ? Two(date.second) : std::to_string(date.second); break;
      default: out += pattern[i]; break;
    }
    // Colons and spaces keep the hour in effect, and so do literals and AM/PM, which skip this
    // step. Anything else ends it, so the month in "hh:nn dd/mm" stays a month.
    if (c == 'h') {
      afterHour = true;
    } else if (c != ':' && c != ' ') {
      afterHour = false;
    }
    // Where char is signed, a byte above 0x7F has a run of 0, since tolower returns it as a
    // positive number; without the minimum of 1 the loop would stand still.
    i += std::max<std::size_t>(n, 1);
  }
  return out;
}

std::string FormatTextPattern(std::string_view text, std::string_view pattern) {
  std::size_t places = 0;
  for (char c : Unquoted(pattern)) places += c == '@' ? 1 : 0;
  // "@" fills from the right; what does not fit goes in at the first one.
  std::string filled;
  std::size_t next = 0;
  // At most one of the two is above zero. Under "@@@-@@", "1234567" has two extra characters and
  // gives "12345-67"; under "@@@", "12" lacks one and gives " 12".
  const std::size_t extra = text.size() > places ? text.size() - places : 0;
  const std::size_t blanks = places > text.size() ? places - text.size() : 0;
  std::size_t seen = 0;
  bool upper = false;
  bool lower = false;
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      filled += c;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      filled += pattern[++i];
    } else if (c == '>') {
      upper = true;
    } else if (c == '<') {
      lower = true;
    } else if (c == '@') {
      if (seen == 0) {
        filled += text.substr(0, extra);
        next = extra;
      }
      if (seen < blanks) {
        filled += ' ';
      } else if (next < text.size()) {
        filled += text[next++];
      }
      ++seen;
    } else {
      filled += c;
    }
  }
  // A pattern without "@", such as ">", only changes the case of the text.
  if (places == 0) filled = std::string(text);
  // Runs last, so a mark anywhere in the pattern affects the whole result, literals included. With
  // both marks, small letters win.
  for (char& c : filled) {
    if (upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return filled;
}

}  // namespace

std::string FormatWithPattern(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return std::string(text);
  pattern = Named(pattern);
  const std::string plain = Unquoted(pattern);
  // The order of these tests matters: a number pattern may hold bare letters, as "0 days" does,
  // and must be recognised before the date letters are looked for.
  if (plain.find_first_of("@<>") != std::string::npos) return FormatTextPattern(text, pattern);
  if (plain.find_first_of("0#") != std::string::npos) {
    double value = 0;
    if (!ParseStoredDouble(text, value)) return std::string(text);
    return FormatNumber(value, pattern);
  }
  if (plain.find_first_of("dDmMyYhHnNsSwWqQ") != std::string::npos) {
    const std::optional<DateParts> date = ReadDate(text);
    return date ? FormatDate(*date, pattern) : std::string(text);
  }
  return std::string(text);
}

}  // namespace quel
