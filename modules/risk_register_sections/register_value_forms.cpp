/*
 * Converts single register values to their stored text without keeping any state; both number
 * forms take their digits from RegisterNumberText.
 */
#include "modules/risk_register_sections/register_value_forms.h"

#include <cstdio>

#include "core/text.h"
#include "core/text/user_locale.h"
#include "modules/common/register_toolbox.h"

namespace quel::regsections {

std::string FlagText(long long flag) { return flag != 0 ? "1" : "0"; }

std::string RiskTypeLetter(std::string_view type) {
  return EqualsNoCase(type, "Opportunity") || EqualsNoCase(type, "O") ? "O" : "T";
}

std::string RegisterDateText(std::string_view text, const UserLocale& locale, std::string_view what) {
  if (text.empty()) return {};
  int year = 0;
  int month = 0;
  int day = 0;
  if (!locale.ReadDate(text, year, month, day))
    throw RegisterWriteError(std::string(what) + " \"" + std::string(text) + "\" is no date");
  char buffer[16];
  // Zero padding keeps the text at nine characters for years 0 to 9999: 2024, 3 and 5 give
  // "202403050".
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d0", year, month, day);
  return buffer;
}

std::string NumberText(double value) { return RegisterNumberText(value); }

std::string SignedNumberText(double value) {
  // Zero is taken first, so a negative zero also gives " 0"; 3.5 gives " 3.5" and -3.5 stays
  // "-3.5".
  if (value == 0.0) return " 0";
  std::string text = RegisterNumberText(value);
  return value < 0.0 ? text : " " + text;
}

}  // namespace quel::regsections
