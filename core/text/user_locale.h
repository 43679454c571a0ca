#pragma once
// The user's regional settings, read once from the environment at start and
// injected everywhere else; no engine code reads the C locale.
#include <array>
#include <string>

namespace quel {

struct UserLocale {
  enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

  std::string decimalSymbol = ".";
  std::string thousandsSeparator = ",";
  std::string currencySymbol = "$";
  DateOrder dateOrder = DateOrder::DayMonthYear;
  std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

  // Reads LC_ALL / LC_NUMERIC / LC_MONETARY / LC_TIME / LANG as the C library
  // would, without changing the process locale. Anything unreadable keeps the
  // defaults above.
  static UserLocale FromEnvironment();
};

}  // namespace quel
