/*
 * Turns text into values and values into text for the weather window, and shows its messages under
 * one caption. Reading and writing are meant to pair up: a date that reads becomes a whole OLE
 * day, which is then formatted in one fixed layout. The readers report failure by their result and
 * show nothing; the caller words the message.
 */
#include "modules/weather/weather_window_texts.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "core/text/text_trim.h"
#include "modules/common/locale_numbers.h"
#include "modules/common/module_message.h"
#include "modules/common/report_texts.h"
#include "modules/weather/weather_plan_data.h"

namespace quel::weather {

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values) {
  std::vector<Variant> texts;
  for (const std::string_view value : values) texts.push_back(Variant::Text(std::string(value)));
  return ReplacePlaceholders(text, texts);
}

PromptResult ShowWeatherMessage(const std::string& text, PromptButtons buttons, PromptIcon icon) {
  return ShowModuleMessage(kWeatherCaption, text, buttons, icon);
}

bool FileExists(const std::string& name, bool show) {
  std::error_code error;
  // The error_code overload makes a path that cannot be examined count as not found instead of
  // throwing.
  const bool found = !name.empty() && std::filesystem::is_regular_file(std::filesystem::path(name), error);
  if (!found && show) ShowWeatherMessage(FormatText("The file '%x' does not exist.", {name}));
  return found;
}

std::string FormatWeatherDate(const UserLocale& locale, int day) {
  const OleDateTime date(static_cast<double>(day));
  // A day outside the OLE range gives an empty text. As an example, day 45000 gives "15/Mar/2023"
  // with English month names.
  if (!date.IsValid()) return {};
  const int month = date.GetMonth();
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%s/%04d", date.GetDay(),
                month >= 1 && month <= 12 ? locale.shortMonthNames[static_cast<std::size_t>(month - 1)].c_str() : "",
                date.GetYear());
  return text;
}

// Tries the regional reading first and the plan's format only when that fails. A text that the
// regional reading accepts but that makes no valid date is refused at once. The outputs are
// written only on success.
bool ReadWeatherDate(const UserLocale& locale, int dateFormat, std::string_view text, int& day, int& year) {
  const std::string_view trimmed = TrimView(text);
  int readYear = 0;
  int month = 0;
  int dayOfMonth = 0;
  if (locale.ReadDate(trimmed, readYear, month, dayOfMonth)) {
    const OleDateTime date(readYear, month, dayOfMonth, 0, 0, 0);
    if (!date.IsValid()) return false;
    day = DayOfDate(date.GetValue());
    year = readYear;
    return true;
  }
  int read = 0;
  if (!ReadWeatherDayText(trimmed, dateFormat, read)) return false;
  day = read;
  year = OleDateTime(static_cast<double>(read)).GetYear();
  return true;
}

bool ReadWeatherDate(const UserLocale& locale, int dateFormat, std::string_view text, int& day) {
  int year = 0;
  return ReadWeatherDate(locale, dateFormat, text, day, year);
}

// With a comma as the symbol, "3,5" is passed on as "3.5", while a typed "3.5" goes through
// unchanged. An empty text is refused before parsing.
bool ReadWeatherNumber(std::string_view text, double& value) {
  const std::string_view trimmed = TrimView(text);
  const std::string symbol = LocaleDecimalSymbol();
  // The user's decimal symbol becomes the point the reader takes.
  std::string number;
  for (std::size_t at = 0; at < trimmed.size();) {
    if (!symbol.empty() && symbol != "." && trimmed.substr(at, symbol.size()) == symbol) {
      number += '.';
      at += symbol.size();
    } else {
      number += trimmed[at++];
    }
  }
  return !number.empty() && ParseStoredDouble(number, value);
}

}  // namespace quel::weather
