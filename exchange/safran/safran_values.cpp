// Field texts of a Safran file as numbers, days and dates, and the column
// templates of its row codes.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/dates/numbers_dates.h"
#include "core/text.h"
#include "exchange/safran/safran_file.h"

namespace quel {
namespace {

constexpr char kSafranTab = '\t';
constexpr int kSafranCenturyPivot = 30;
constexpr int kSafranMaxYear = 9999;

bool IsSafranDigit(char c) { return c >= '0' && c <= '9'; }

// The named columns of a row code by their 1-based position.
struct SafranNamedColumn {
  int position;
  std::string_view name;
};

// `count` is the full number of columns, named or not. A position must lie between 1 and `count`,
// because SafranColumnTemplate uses it as an index into a list of that size.
struct SafranTemplate {
  std::string_view code;
  int count;
  std::initializer_list<SafranNamedColumn> named;
};

const SafranTemplate kSafranTemplates[] = {
    {"NV", 40, {{1, "Plan"}, {2, "Name"}, {3, "Description"}, {4, "Analysed Date"}, {5, "Time Now"},
                {6, "Not Analysed Date"}, {17, "Dependencies"}, {18, "Progress"}}},
    {"WP", 9, {{1, "Calendar"}, {2, "Calendar ID"}, {3, "Hours per Day"}, {4, "Name"}}},
    {"RE", 12, {{1, "Non-Working Time"}, {2, "Day of Week"}, {3, "From Date"}, {4, "To Date"}, {6, "Hours per Day"}}},
    {"AC", 30, {{1, "Activity"},      {2, "Duration"},      {3, "Percent Complete"}, {4, "Calendar ID"},
                {5, "Remaining Duration"}, {6, "TSE"},     {7, "TSL"},              {8, "TCE"},
                {9, "TCL"},           {10, "Actual Start"}, {11, "Actual Finish"},   {12, "Early Start"},
                {13, "Early Finish"}, {14, "Late Start"},   {15, "Late Finish"},     {16, "Total Float"},
                {17, "Free Float"},   {18, "Early Start Actual"}, {21, "ID"},        {22, "Description"},
                {27, "Activity Type"}}},
    {"CO", 7, {{1, "Link"}, {2, "Succeding"}, {3, "Link Type"}, {4, "Lag"}, {6, "Calendar ID"}}},
    {"UC", 16, {}},
    {"RD", 10, {}},
    {"AR", 60, {}},
};

// Reads an unsigned run of digits at `at`; false when there is none or it
// is too long to be a date part.
bool ReadSafranDatePart(std::string_view text, std::size_t& at, int& value) {
  const std::size_t begin = at;
  while (at < text.size() && IsSafranDigit(text[at])) ++at;
  // At most four digits are let through, so the conversion below cannot overflow an int. `at` has
  // moved even when false is returned; the callers give up on the text then.
  if (at == begin || at - begin > 4) return false;
  std::from_chars(text.data() + begin, text.data() + at, value);
  return true;
}

// "hh:mm" or "hh:mm:ss" (blanks around allowed); an empty text passes.
bool IsSafranTimeOfDay(std::string_view text) {
  const std::string time = Trim(text);
  if (time.empty()) return true;
  std::size_t at = 0;
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (count < 3) {
    // The limit of 59 holds for all parts and the hour is narrowed to 23 at the end. "08:30"
    // passes; "12" fails for want of minutes and "24:00" for its hour.
    if (!ReadSafranDatePart(time, at, parts[count]) || parts[count] > 59) return false;
    ++count;
    if (at == time.size()) break;
    if (time[at] != ':') return false;
    ++at;
  }
  return at == time.size() && count >= 2 && parts[0] <= 23;
}

}  // namespace

UserLocale::DateOrder SafranDateOrder(int localeNumber, const UserLocale& user) {
  switch (localeNumber) {
    case 0:
    case 2:
      return UserLocale::DateOrder::DayMonthYear;
    case 1:
      return UserLocale::DateOrder::MonthDayYear;
    // Any other locale number leaves the order to the user's own setting.
    default:
      return user.dateOrder;
  }
}

int SafranWholeNumber(std::string_view text) {
  // Takes leading blanks, one sign and the digits up to the first other character: "12.9" gives 12
  // and "-7 d" gives -7. Text without digits gives 0, so a caller that must tell empty from 0 has
  // to test the text itself.
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && IsSafranDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - '0');
    // Held to the range of a plan number; the rest of the digits do not matter.
    if (value > 2147483647LL) value = 2147483647LL;
  }
  return static_cast<int>(negative ? -value : value);
}

double SafranDays(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view number = trimmed;
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  // The decimal sign is a point whatever the locale. The fixed format takes no exponent, so "1e3"
  // reads as 1.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  // Empty or unreadable text counts as 0 days. The finite check is needed because from_chars also
  // accepts "inf" and "nan".
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

int SafranDurationToSubUnits(double days) {
  constexpr double kLimit = 2147483647.0;
  // One day is one sub-unit, and a fraction is cut towards zero: 2.9 becomes 2 and -2.9 becomes
  // -2. Clamping comes before the cast, since casting a double outside the int range is undefined.
  return static_cast<int>(std::clamp(std::trunc(days), -kLimit, kLimit));
}

std::optional<SafranDay> ParseSafranDate(std::string_view text, UserLocale::DateOrder order) {
  std::string date(text);
  // Dots and slashes are treated alike from here on: "05.03.24 08:30" in day-first order gives 5
  // March 2024.
  std::replace(date.begin(), date.end(), '.', '/');
  const std::size_t blank = date.find_first_of(" \t");
  // The time is not kept, but a bad one rejects the whole text. With a leading blank the day part
  // would be empty and fail, which is why callers trim first.
  if (blank != std::string::npos && !IsSafranTimeOfDay(std::string_view(date).substr(blank))) return std::nullopt;
  const std::string_view day = std::string_view(date).substr(0, blank);
  int parts[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int p = 0; p < 3; ++p) {
    if (p > 0) {
      if (at >= day.size() || day[at] != '/') return std::nullopt;
      ++at;
    }
    if (!ReadSafranDatePart(day, at, parts[p])) return std::nullopt;
  }
  // Something left over after the third part, such as a fourth one, rejects the date.
  if (at != day.size()) return std::nullopt;
  SafranDay result;
  switch (order) {
    case UserLocale::DateOrder::DayMonthYear:
      result = {parts[2], parts[1], parts[0]};
      break;
    case UserLocale::DateOrder::MonthDayYear:
      result = {parts[2], parts[0], parts[1]};
      break;
    case UserLocale::DateOrder::YearMonthDay:
      result = {parts[0], parts[1], parts[2]};
      break;
  }
  // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
  if (result.year < 100) result.year += result.year < kSafranCenturyPivot ? 2000 : 1900;
  // The month is tested before DaysInMonth is called, so that function gets only 1 to 12. 29
  // February 2023 is refused here.
  if (result.year > kSafranMaxYear || result.month < 1 || result.month > 12 || result.day < 1 ||
      result.day > DaysInMonth(result.year, result.month))
    return std::nullopt;
  return result;
}

std::optional<SafranDay> ParseSafranDayDate(std::string_view text, UserLocale::DateOrder order) {
  const std::string trimmed = Trim(text);
  // Unlike ParseSafranDate, this drops whatever follows the first blank without checking it, so a
  // day with an odd time behind it still counts.
  return ParseSafranDate(std::string_view(trimmed).substr(0, trimmed.find_first_of(" \t")), order);
}

void SplitColumnTemplate(std::vector<std::string>& names, std::string_view columns, char separator) {
  for (;;) {
    const std::size_t end = columns.find(separator);
    // Empty names are kept, as a name's place in the list is its column number. Names are appended
    // to what the list already holds.
    names.emplace_back(columns.substr(0, end));
    if (end == std::string_view::npos) return;
    columns.remove_prefix(end + 1);
  }
}

void MapRowFields(std::map<std::string, std::string, std::less<>>& values, const std::vector<std::string>& names,
                  std::string_view line, char separator) {
  std::size_t n = 0;
  bool more = true;
  for (; n < names.size() && more; ++n) {
    const std::size_t end = line.find(separator);
    more = end != std::string_view::npos;
    // Fields are matched by position, and those beyond the last name are dropped.
    values[names[n]] = std::string(line.substr(0, end));
    if (more) line.remove_prefix(end + 1);
  }
  // A short line must not keep values of the row before it: with names A, B, C and a line of two
  // fields, C is emptied.
  for (; n < names.size(); ++n)
    if (!names[n].empty()) values[names[n]].clear();
}

std::string SafranColumnTemplate(std::string_view code) {
  for (const SafranTemplate& row : kSafranTemplates) {
    if (row.code != code) continue;
    // Columns without a name stay empty but still get their separator, so the text for "WP" has
    // nine columns and eight tabs.
    std::vector<std::string_view> names(static_cast<std::size_t>(row.count));
    for (const SafranNamedColumn& column : row.named) names[static_cast<std::size_t>(column.position - 1)] = column.name;
    std::string text;
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (n > 0) text += kSafranTab;
      text += names[n];
    }
    return text;
  }
  return {};
}

bool IsSafranRowOf(std::string_view line, std::string_view code) {
  if (code.empty() || !line.starts_with(code)) return false;
  // Only digits may stand between the code and the first tab: "AC12" is a row of "AC" and "ACT" is
  // not. The bare code passes too, as all_of is true for an empty range.
  const std::string_view first = line.substr(0, line.find(kSafranTab)).substr(code.size());
  return std::all_of(first.begin(), first.end(), IsSafranDigit);
}

}  // namespace quel
