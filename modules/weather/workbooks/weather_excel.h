#pragma once
// The weather module's workbook helpers: starting the spreadsheet
// application, the column letters and the range texts the sheets are
// formatted by ("C:D", "B6:B6"), and the "please wait" window an export
// keeps open while it writes.
#include <memory>
#include <string>
#include <string_view>

namespace quel {
class ExcelApplication;
class ExcelWorksheet;
}  // namespace quel

namespace quel::weather {

// The application, or none after the message that it cannot be started.
std::unique_ptr<ExcelApplication> StartExcel();

// Fills the table of the 78 column letters A to BZ.
void InitColumnLetters();
// The letters of a column (1-based): "" below 1, past 78 or before the
// table is filled.
std::string ColumnLetter(int column);

void SelectSheet(ExcelWorksheet& sheet);
// Selects columns first to last of rows first to last; false when the
// range cannot be selected (a column without a letter, another sheet
// active).
bool SelectCells(ExcelWorksheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow);
void SetRangeAlignment(ExcelWorksheet& sheet, std::string_view range, int alignment);
void SetPercentFormat(ExcelWorksheet& sheet, std::string_view range);
void SetDateFormat(ExcelWorksheet& sheet, std::string_view range);
// The fill by colour index; a pattern of xlNone (-4142) clears it.
void SetRangeInterior(ExcelWorksheet& sheet, std::string_view range, int colourIndex, int pattern);
void SetCellsInterior(ExcelWorksheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow,
                      int colourIndex, int pattern);
void SetCellsFont(ExcelWorksheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow,
                  int colourIndex, bool bold);

// The progress program's window over the main program's while the scope
// lives: started with the label, closed ("Running" "0") on every way out.
class WeatherProgressWindow {
 public:
  explicit WeatherProgressWindow(std::string_view label);
  ~WeatherProgressWindow();
  WeatherProgressWindow(const WeatherProgressWindow&) = delete;
  WeatherProgressWindow& operator=(const WeatherProgressWindow&) = delete;
};

}  // namespace quel::weather
