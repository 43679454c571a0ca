#pragma once
// The weather window's small services: message texts with "%x"
// placeholders, its message boxes (titled "Weather Modeling"), the
// file-exists test, and dates and numbers as its lists and boxes show and
// read them (dates "dd/mmm/yyyy", read the way the user's regional
// settings write dates, or in the plan's own date format).
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/prompt.h"
#include "core/text/user_locale.h"

namespace quel::weather {

inline constexpr std::string_view kWeatherCaption = "Weather Modeling";
// The weather window's help topic (the program opens the guide page of it).
inline constexpr std::string_view kWeatherHelpTopic = "C21_WeatherOverview.html";

// Each value in turn replaces the first "%x" left in the text.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);

// A message box of the module: titled "Weather Modeling".
PromptResult ShowWeatherMessage(const std::string& text, PromptButtons buttons = PromptButtons::Ok,
                                PromptIcon icon = PromptIcon::None);

// True when the name is not empty and names a regular file; otherwise,
// with `show`, "The file '...' does not exist.".
bool FileExists(const std::string& name, bool show);

// A day (OLE day number) as "dd/mmm/yyyy", the month the user's short name.
std::string FormatWeatherDate(const UserLocale& locale, int day);
// A date typed the user's way, or in the plan's date format (its
// _PlanOptions.DateFormat), as a day; false for a text that is no date.
bool ReadWeatherDate(const UserLocale& locale, int dateFormat, std::string_view text, int& day, int& year);
bool ReadWeatherDate(const UserLocale& locale, int dateFormat, std::string_view text, int& day);
// A number typed with the user's decimal symbol or a point.
bool ReadWeatherNumber(std::string_view text, double& value);

}  // namespace quel::weather
