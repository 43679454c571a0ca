#include "companions/common/locale_values.h"

#include <map>
#include <mutex>

#include "core/text/user_locale.h"

namespace quel {

namespace {

// The values this process set; the process is the scope the change belongs to.
struct ProcessLocale {
  std::mutex mutex;
  std::map<int, std::string> changed;
};

ProcessLocale& OwnLocale() {
  static ProcessLocale locale;
  return locale;
}

const std::string* ItemOf(const UserLocale& locale, int item) {
  switch (item) {
    case kLocaleDecimalSymbol: return &locale.decimalSymbol;
    case kLocaleThousandsSeparator: return &locale.thousandsSeparator;
    case kLocaleCurrencySymbol: return &locale.currencySymbol;
    case kLocaleDateSeparator: return &locale.dateSeparator;
    default: return nullptr;
  }
}

}  // namespace

std::string GetLocaleValue(int item) {
  ProcessLocale& own = OwnLocale();
  {
    const std::lock_guard<std::mutex> lock(own.mutex);
    const auto found = own.changed.find(item);
    if (found != own.changed.end()) return found->second;
  }
  const UserLocale user = UserLocale::FromEnvironment();
  const std::string* value = ItemOf(user, item);
  return value ? *value : std::string();
}

void SetLocaleValue(int item, std::string_view text) {
  if (ItemOf(UserLocale{}, item) == nullptr) return;
  ProcessLocale& own = OwnLocale();
  const std::lock_guard<std::mutex> lock(own.mutex);
  own.changed[item] = std::string(text);
}

}  // namespace quel
