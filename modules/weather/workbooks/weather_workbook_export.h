#pragma once
// "Export All Weather Data": the weather of the window's lists as a
// workbook, one sheet per calendar (event calendars first), each with its
// title area (A1 the plan's path, A2 "Risk Analysis Weather Modeling", A3
// the sheet kind), its header in row 5 from column B and one row per period
// or window from row 6, in the grey frame with the blue header; then shown
// with the desktop's program for workbooks. The spreadsheet application
// comes from the program (the module host); without one the user is told.
#include <string>

namespace quel::weather {

class WeatherWindowModel;

inline constexpr const char* kWeatherEventsSheetKind = "Weather-Events";
inline constexpr const char* kWeatherWindowsSheetKind = "Weather-Windows";

// A calendar's name as a sheet may hold it: ":", "/", "\", "?", "*", "[",
// "]" become "_", cut to 31 characters.
std::string WeatherSheetName(const std::string& calendar);

// ExportCalendars; false when nothing was shown (the user was told why).
bool ExportCalendars(WeatherWindowModel& window);

}  // namespace quel::weather
