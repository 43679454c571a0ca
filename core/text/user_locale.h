#pragma once
// The user's regional settings, read once from the environment at start and
// injected everywhere else; no engine code reads the C locale.
#include <array>
#include <string>
#include <string_view>

namespace quel {

struct UserLocale {
  enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

  std::string decimalSymbol = ".";
  std::string thousandsSeparator = ",";
  std::string currencySymbol = "$";
  DateOrder dateOrder = DateOrder::DayMonthYear;
  // What stands between the parts of a short date ("05/03/2024").
  std::string dateSeparator = "/";
  std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

  // Reads LC_ALL / LC_NUMERIC / LC_MONETARY / LC_TIME / LANG as the C library
  // would, without changing the process locale. Anything unreadable keeps the
  // defaults above.
  static UserLocale FromEnvironment();

  // Reads a date the user's way: day, month and year in the locale's order,
  // separated by blanks or any of "/.-,"; the month may be a short month
  // name (any case; then the others keep their order around it), a first
  // field of four digits makes the order year, month, day, and a two-digit
  // year means 1930-2029. A time after the date is allowed and ignored.
  // False, leaving the outputs alone, for anything that is no such date.
  bool ReadDate(std::string_view text, int& year, int& month, int& day) const;
};

}  // namespace quel
