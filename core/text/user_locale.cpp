#include "core/text/user_locale.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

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
    }
    for (int i = 0; i < 12; ++i) {
      const std::string name = Info(static_cast<nl_item>(ABMON_1 + i), time.get());
      if (!name.empty()) result.shortMonthNames[static_cast<std::size_t>(i)] = name;
    }
  }
  return result;
}

}  // namespace quel
