#include "core/text/user_locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <vector>

#include "core/dates/numbers_dates.h"
#include "core/text.h"

namespace quel {

namespace {

// The locale name the C library would use for one category.
std::string LocaleNameFor(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

class ScopedLocale {
 public:
  explicit ScopedLocale(int mask, const std::string& name)
      : locale_(newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr))) {}
  ~ScopedLocale() {
    if (locale_) freelocale(locale_);
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  locale_t get() const { return locale_; }

 private:
  locale_t locale_;
};

std::string Info(nl_item item, locale_t locale) {
  const char* text = nl_langinfo_l(item, locale);
  return text ? std::string(text) : std::string();
}

}  // namespace

UserLocale UserLocale::FromEnvironment() {
  UserLocale result;
  if (ScopedLocale numeric(LC_NUMERIC_MASK, LocaleNameFor("LC_NUMERIC")); numeric.get()) {
    const std::string decimal = Info(RADIXCHAR, numeric.get());
    if (!decimal.empty()) result.decimalSymbol = decimal;
    // An empty separator (the C locale has none) keeps the comma default.
    const std::string thousands = Info(THOUSEP, numeric.get());
    if (!thousands.empty()) result.thousandsSeparator = thousands;
  }
  if (ScopedLocale monetary(LC_MONETARY_MASK, LocaleNameFor("LC_MONETARY")); monetary.get()) {
    // CRNCYSTR starts with '-', '+' or '.' telling where the symbol stands.
    const std::string currency = Info(CRNCYSTR, monetary.get());
    if (currency.size() > 1) result.currencySymbol = currency.substr(1);
  }
  if (ScopedLocale time(LC_TIME_MASK, LocaleNameFor("LC_TIME")); time.get()) {
    const std::string pattern = Info(D_FMT, time.get());
    const auto day = pattern.find_first_of("de");
    const auto month = pattern.find_first_of("mbB");
    const auto year = pattern.find_first_of("yYCG");
    if (day != std::string::npos && month != std::string::npos && year != std::string::npos) {
      if (year < month && year < day) result.dateOrder = DateOrder::YearMonthDay;
      else if (month < day) result.dateOrder = DateOrder::MonthDayYear;
      else result.dateOrder = DateOrder::DayMonthYear;
      // The first character after the first part's conversion.
      const std::size_t first = std::min({day, month, year});
      if (first + 1 < pattern.size() && !std::isalnum(static_cast<unsigned char>(pattern[first + 1])) &&
          pattern[first + 1] != '%')
        result.dateSeparator = pattern.substr(first + 1, 1);
    }
    for (int i = 0; i < 12; ++i) {
      const std::string name = Info(static_cast<nl_item>(ABMON_1 + i), time.get());
      if (!name.empty()) result.shortMonthNames[static_cast<std::size_t>(i)] = name;
    }
  }
  return result;
}

}  // namespace quel

namespace quel {

namespace {

bool IsDateFieldSeparator(char c) { return c == ' ' || c == '\t' || c == '/' || c == '.' || c == '-' || c == ','; }

bool IsDateDigitText(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int DateDigitValue(std::string_view text) {
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

// A time after the date: digits and ':' only, with at least one ':'.
bool IsTimeAfterDate(std::string_view text) {
  return text.find(':') != std::string_view::npos &&
         text.find_first_not_of("0123456789:") == std::string_view::npos;
}

}  // namespace

bool UserLocale::ReadDate(std::string_view text, int& year, int& month, int& day) const {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsDateFieldSeparator(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsDateFieldSeparator(text[end])) ++end;
    fields.push_back(text.substr(at, end - at));
    at = end;
  }
  // A time and its AM/PM may follow the three date fields.
  if (fields.size() > 3) {
    if (!IsTimeAfterDate(fields[3])) return false;
    if (fields.size() > 5 || (fields.size() == 5 && !EqualsNoCase(fields[4], "AM") && !EqualsNoCase(fields[4], "PM")))
      return false;
    fields.resize(3);
  }
  if (fields.size() != 3) return false;

  int named = -1;
  int namedMonth = 0;
  for (int f = 0; f < 3; ++f) {
    if (IsDateDigitText(fields[static_cast<std::size_t>(f)])) continue;
    if (named >= 0) return false;
    for (int m = 0; m < 12 && namedMonth == 0; ++m) {
      const std::string& name = shortMonthNames[static_cast<std::size_t>(m)];
      if (!name.empty() && StartsWithNoCase(fields[static_cast<std::size_t>(f)], name)) namedMonth = m + 1;
    }
    if (namedMonth == 0) return false;
    named = f;
  }
  // Which field holds the year, the month and the day.
  std::array<int, 3> order{};  // positions of year, month, day
  if (named < 0 && fields[0].size() == 4) {
    order = {0, 1, 2};
  } else if (dateOrder == DateOrder::YearMonthDay) {
    order = {0, 1, 2};
  } else if (dateOrder == DateOrder::MonthDayYear) {
    order = {2, 0, 1};
  } else {
    order = {2, 1, 0};
  }
  if (named >= 0 && named != order[1]) {
    // The month name stands where it stands; day and year keep their order.
    const int other = order[1];
    if (order[0] == named) order[0] = other;
    if (order[2] == named) order[2] = other;
    order[1] = named;
  }
  const std::string_view yearText = fields[static_cast<std::size_t>(order[0])];
  const std::string_view dayText = fields[static_cast<std::size_t>(order[2])];
  if (!IsDateDigitText(yearText) || !IsDateDigitText(dayText) || (yearText.size() != 2 && yearText.size() != 4) ||
      dayText.size() > 2)
    return false;
  int readYear = DateDigitValue(yearText);
  if (yearText.size() == 2) readYear += readYear < 30 ? 2000 : 1900;
  int readMonth = namedMonth;
  if (named < 0) {
    const std::string_view monthText = fields[static_cast<std::size_t>(order[1])];
    if (monthText.size() > 2) return false;
    readMonth = DateDigitValue(monthText);
  }
  const int readDay = DateDigitValue(dayText);
  if (readYear < 100 || readMonth < 1 || readMonth > 12 || readDay < 1 || readDay > DaysInMonth(readYear, readMonth))
    return false;
  year = readYear;
  month = readMonth;
  day = readDay;
  return true;
}

}  // namespace quel
