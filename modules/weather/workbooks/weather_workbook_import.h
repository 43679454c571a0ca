#pragma once
// "Import All Weather Data...": a weather workbook read whole and checked
// before anything in the plan changes; then the plan's weather is cleared
// and every sheet becomes a calendar (A3 "Weather-Windows", in any case, a
// window calendar; anything else an event calendar) with one period or
// window per row from row 6. A sheet's rows end at three empty rows in a
// row (column B for periods, C for windows); rows further down are reported.
#include <string>
#include <string_view>
#include <vector>

#include "modules/weather/weather_list_sort.h"

namespace quel {
class ExcelWorksheet;
struct UserLocale;
}

namespace quel::weather {

class WeatherWindowModel;

// One sheet as the window's list rows (column 0 left empty for the task ID).
struct WeatherSheetRows {
  std::string name;
  bool windows = false;
  std::vector<WeatherListRow> rows;
};

inline constexpr std::string_view kExcelMissingText =
    "Either Microsoft Excel is not installed or there is a problem starting it.";

// One sheet's rows from row 6 as the list texts (periods, or windows when
// `windows`); false with a message naming the sheet and cell, or the file,
// of what does not read. `notes`: rows not read.
bool ReadWeatherSheet(ExcelWorksheet& sheet, const std::string& file, const UserLocale& locale, bool windows,
                      WeatherSheetRows& read, std::string& error, std::vector<std::string>& notes);
// The text of the sheet's A3, which names its kind.
std::string SheetKindText(ExcelWorksheet& sheet);

// Reads every sheet of the workbook, its dates as texts in `locale` (the
// window's, which reads them back); false with a message naming the file,
// or the sheet and cell, of what does not read. `notes`: rows not read.
bool ReadWeatherWorkbook(const std::string& file, const UserLocale& locale, std::vector<WeatherSheetRows>& sheets,
                         std::string& error, std::vector<std::string>& notes);

// The whole import on the window: the file asked for (the program's
// dialog), checked, read, then the question when there is weather already.
// False when nothing was imported (the user was told why, or cancelled).
bool ImportAllWeatherData(WeatherWindowModel& window);
bool ImportAllWeatherDataFrom(WeatherWindowModel& window, const std::string& file);

}  // namespace quel::weather
