/*
 * Reads and writes the weather data that a plan keeps in its custom settings and task fields, and
 * converts between its text, day and sub-unit forms. Date texts pass through SplitDate, which
 * breaks them into numbers and a month name, and ReadWeatherDayText, which decides their order and
 * checks the result. The day readers return false for a missing or unreadable date and then leave
 * the output untouched; automation failures travel on to the caller, except in
 * ReadWeatherPlanFlag.
 */
#include "modules/weather/weather_plan_data.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"

namespace quel::weather {

namespace {

constexpr std::string_view kFlagData = "WEATHERMOD";
constexpr std::string_view kFlagSection = "Options";
constexpr std::string_view kFlagEntry = "IsWeatherPlan";
constexpr std::string_view kStartDateEntry = "startdate";

// The numbers and the month name of a date text, in the order written.
struct DateParts {
  std::vector<int> numbers;
  int month = 0;         // from a month name
  int monthAt = -1;      // its place among the parts
};

// Separators only part the pieces, so "2024-03-05" gives 2024, 3 and 5, and a hyphen is never read
// as a minus sign. A digit run too large for int, or a character of no known kind, ends the
// reading with false.
bool SplitDate(std::string_view text, DateParts& parts) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::size_t i = 0;
  int place = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      int value = 0;
      const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
      if (error != std::errc()) return false;
      parts.numbers.push_back(value);
      i = static_cast<std::size_t>(end - text.data());
      ++place;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      std::size_t end = i;
      while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= 'a' && text[end] <= 'z')))
        ++end;
      const std::string word = MakeUpper(text.substr(i, std::min<std::size_t>(3, end - i)));
      for (int m = 0; m < 12; ++m)
        if (word == kMonths[m]) parts.month = m + 1;
      if (parts.month == 0) return false;
      parts.monthAt = place++;
      i = end;
    } else if (c == '/' || c == '-' || c == '.' || c == ' ' || c == ',') {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// An 8-hour day gives 8 sub-units in an hour plan and 32 in a quarter-hour plan; a day plan counts
// the day itself.
std::int64_t WorkingSubUnitsPerDay(const WeatherUnits& units) {
  if (units.unitsPerDay == 24) return units.hoursPerDay;
  if (units.unitsPerDay == 96) return std::int64_t{units.hoursPerDay} * 4;
  return 1;
}

bool WeatherUnitsFail(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return false;
}

// Two-digit years from 0 to 29 fall in 2000 to 2029, and 30 to 99 in 1930 to 1999.
int FullYear(int year) { return year < 100 ? (year < 30 ? 2000 + year : 1900 + year) : year; }

}  // namespace

// A failed read counts as an unmarked plan, so the listener leaves a plan alone that cannot
// answer. The comparison is exact: "true" is not the mark.
bool ReadWeatherPlanFlag(Dispatch* plan) {
  if (plan == nullptr) return false;
  try {
    return GetText(*plan, "GetCustomSetting",
                   {Variant::Text(std::string(kFlagData)), Variant::Text(std::string(kFlagSection)),
                    Variant::Text(std::string(kFlagEntry)), Variant::Text("")}) == "TRUE";
  } catch (const AutomationFailure&) {
    return false;
  }
}

void WriteWeatherPlanFlag(Dispatch* plan, bool weather) {
  if (plan == nullptr) return;
  CallMethod(*plan, "SaveCustomSetting",
       {Variant::Text(std::string(kFlagData)), Variant::Text(std::string(kFlagSection)),
        Variant::Text(std::string(kFlagEntry)), Variant::Text(weather ? "TRUE" : "FALSE")});
}

WeatherUnits WeatherUnitsOf(Dispatch& plan) {
  WeatherUnits units;
  units.unitsPerDay = static_cast<int>(GetLong(*GetObjectValue(plan, "Information"), "PlanningUnit"));
  units.hoursPerDay = static_cast<int>(GetLong(*GetObjectValue(plan, "Options"), "TimeHoursPerDay"));
  // Other planning units are treated as whole days, so the rest of the code meets only 1, 24 or
  // 96.
  if (units.unitsPerDay != 24 && units.unitsPerDay != 96) units.unitsPerDay = 1;
  return units;
}

bool DaysToSubUnits(const WeatherUnits& units, std::int64_t days, std::int32_t& subUnits, std::string* why) {
  // The product is made in 64 bits so that the range check sees the true value; 100 days of 32
  // sub-units give 3200.
  const std::int64_t made = days * WorkingSubUnitsPerDay(units);
  if (made > std::numeric_limits<std::int32_t>::max() || made < std::numeric_limits<std::int32_t>::min())
    return WeatherUnitsFail(why, "Overflow");
  subUnits = static_cast<std::int32_t>(made);
  return true;
}

bool SubUnitsToDays(const WeatherUnits& units, std::int64_t subUnits, std::int32_t& days, std::string* why) {
  if (units.unitsPerDay == 1) {
    if (subUnits > std::numeric_limits<std::int32_t>::max() || subUnits < std::numeric_limits<std::int32_t>::min())
      return WeatherUnitsFail(why, "Overflow");
    days = static_cast<std::int32_t>(subUnits);
    return true;
  }
  const std::int64_t perDay = WorkingSubUnitsPerDay(units);
  if (perDay == 0) return WeatherUnitsFail(why, "Division by zero");
  // Halves go to the even day.
  std::int64_t whole = subUnits / perDay;
  std::int64_t rest = subUnits % perDay;
  // Division truncates towards zero; this turns it into a floor so that the rest is never
  // negative. With 8 a day, -12 becomes -2 with rest 4.
  if (rest < 0) {
    rest += perDay;
    --whole;
  }
  // With 8 a day, 12 is 1 rest 4 and goes up to 2, while 20 is 2 rest 4 and stays 2.
  if (2 * rest > perDay || (2 * rest == perDay && whole % 2 != 0)) ++whole;
  days = static_cast<std::int32_t>(whole);
  return true;
}

std::string GetWeatherSetting(Dispatch& task, std::string_view entry, std::string_view fallback) {
  return GetText(*GetObjectValue(task, "UserFields"), "GetCustomSetting",
                 {Variant::I4(kWeatherNotesField), Variant::Text(std::string(kWeatherSettingsSection)),
                  Variant::Text(std::string(entry)), Variant::Text(std::string(fallback))});
}

void SaveWeatherSetting(Dispatch& task, std::string_view entry, std::string_view value) {
  CallMethod(*GetObjectValue(task, "UserFields"), "SaveCustomSetting",
       {Variant::I4(kWeatherNotesField), Variant::Text(std::string(kWeatherSettingsSection)),
        Variant::Text(std::string(entry)), Variant::Text(std::string(value))});
}

bool IsNoSplitTask(Dispatch& task) { return EqualsNoCase(Trim(GetWeatherSetting(task, "nosplit", "")), "TRUE"); }

std::string WeatherDayText(int day) {
  const OleDateTime date(static_cast<double>(day));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

bool ReadWeatherDayText(std::string_view text, int dateFormat, int& day) {
  DateParts parts;
  if (!SplitDate(Trim(text), parts)) return false;
  int year = 0;
  int month = 0;
  int dayOfMonth = 0;
  const std::vector<int>& n = parts.numbers;
  if (parts.month != 0) {
    if (n.size() != 2) return false;
    month = parts.month;
    // "DD MMM YYYY" and its kin; a name before the numbers is "MMM DD YYYY".
    dayOfMonth = n[0];
    year = n[1];
  } else {
    if (n.size() != 3) return false;
    // A first number above 31 cannot be a day, so "2024-03-05" reads the same in every format.
    // Otherwise the format decides: "03/04/24" is 4 March with format 8 and 3 April with format 1.
    const bool yearFirst = n[0] > 31 || dateFormat == 12 || dateFormat == 14;
    const bool monthFirst = dateFormat >= 8 && dateFormat <= 11;
    if (yearFirst) {
      year = n[0], month = n[1], dayOfMonth = n[2];
    } else if (monthFirst) {
      month = n[0], dayOfMonth = n[1], year = n[2];
    } else {
      dayOfMonth = n[0], month = n[1], year = n[2];
    }
  }
  const OleDateTime date(FullYear(year), month, dayOfMonth);
  // An impossible day such as 31 April must not roll over into the next month, so the parts are
  // compared with what the date gives back.
  if (!date.IsValid() || date.GetDay() != dayOfMonth || date.GetMonth() != month) return false;
  day = DayOfDate(date.GetValue());
  return true;
}

bool ReadWeatherStartDate(Dispatch& task, int dateFormat, int& day) {
  const std::string text = GetWeatherSetting(task, kStartDateEntry, "");
  return !text.empty() && ReadWeatherDayText(text, dateFormat, day);
}

// Written year first, so the text reads back the same whatever date format the plan has by then.
void WriteWeatherStartDate(Dispatch& task, int day) { SaveWeatherSetting(task, kStartDateEntry, WeatherDayText(day)); }

bool ReadWeatherDateField(Dispatch& task, std::string_view field, int& day) {
  const Variant value = GetValue(*GetObjectValue(task, "UserFields"), "UserField", {Variant::Text(std::string(field))});
  if (value.BaseType() == VT_DATE || value.BaseType() == VT_R8) {
    if (value.RealValue() <= 0.0) return false;
    day = DayOfDate(value.RealValue());
    return true;
  }
  // Format 1 reads the day first, so "05/03/2024" is 5 March; a text that begins with a four-digit
  // year is still read year first.
  if (value.BaseType() == VT_BSTR) return !value.TextValue().empty() && ReadWeatherDayText(value.TextValue(), 1, day);
  return false;
}

// The small addition lifts a value that rounding left just below midnight: 45000.9999999999 counts
// as day 45001.
int DayOfDate(double oleDate) { return static_cast<int>(std::floor(oleDate + 1e-9)); }

}  // namespace quel::weather
