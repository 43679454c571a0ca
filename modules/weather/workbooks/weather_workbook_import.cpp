/*
 * Turns the sheets of a weather workbook into list rows and replaces the plan's weather data with
 * them. ImportAllWeatherData tests the application and asks for a file; ImportAllWeatherDataFrom
 * reads the workbook, asks for consent and then changes the model, in that order, so a bad cell or
 * a refusal leaves the data alone. ReadWeatherSheet does the work for one sheet: it converts cells
 * to the texts of the list, has CheckRowTexts test them and stops after three empty rows. A
 * failure travels back in `error`, while `notes` gathers remarks that do not stop the import.
 */
#include "modules/weather/workbooks/weather_workbook_import.h"

#include <cmath>
#include <memory>

#include "core/text.h"
#include "core/text/text_trim.h"
#include "modules/common/locale_numbers.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/weather/weather_plan_data.h"
#include "modules/weather/weather_window_model.h"
#include "modules/weather/weather_window_texts.h"
#include "modules/weather/workbooks/weather_workbook_export.h"
#include "platform/spreadsheet/cell_reference.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::weather {

namespace {

// Matches the first data row of the export, below the titles and the header in row 5.
constexpr std::uint32_t kFirstImportRow = 6;
constexpr int kEmptyRowsEnd = 3;
// No weather sheet holds more rows than this; a longer one is refused.
constexpr std::uint32_t kMostImportRows = 100000;

// The default branch takes in texts and also dates, which give their stored text here; DateText
// handles date cells before it falls back on this.
std::string CellText(const CellValue& value) {
  switch (value.type) {
    case CellType::Empty: return {};
    case CellType::Number: return LocaleNumberText(value.number);
    case CellType::Boolean: return value.number != 0.0 ? "True" : "False";
    default: return value.text;
  }
}

std::string DateText(const UserLocale& locale, const CellValue& value) {
  // A plain number is accepted as a date serial, since a cell may have lost its date format.
  // Flooring drops the time of day: 45000.75 becomes day 45000.
  if (value.type == CellType::Date || value.type == CellType::Number)
    return FormatWeatherDate(locale, static_cast<int>(std::floor(value.number)));
  return CellText(value);
}

// A number is taken as a fraction, so 0.25 becomes "25%", and an empty cell counts as "0%". A text
// such as "25%" passes unchanged and is judged by CheckRowTexts.
std::string PercentOf(const CellValue& value) {
  if (value.type == CellType::Empty) return "0%";
  if (value.type == CellType::Number) return LocaleNumberText(value.number * 100.0) + "%";
  return CellText(value);
}

// A text of nothing but blanks counts as empty too, so stray spaces do not keep the reading going.
bool IsEmptyCell(const CellValue& value) {
  return value.type == CellType::Empty || (value.type == CellType::Text && Trim(value.text).empty());
}

// Takes numbers from 1 and converts them to the reference's count from 0: row 6, column 3 becomes
// {5, 2}, which is "C6".
std::string CellName(std::uint32_t row, std::uint32_t column) { return CellReferenceText({row - 1, column - 1}); }

// A date box's text must read as a date, a number box's as a number.
bool CheckRowTexts(const UserLocale& locale, const WeatherSheetRows& sheet, const WeatherListRow& row,
                   std::uint32_t sheetRow, std::string& error) {
  // Starts at 2 because entry 0 is not filled from the sheet and entry 1 is the description, which
  // may hold free text.
  for (std::size_t column = 2; column < row.size(); ++column) {
    const bool date = sheet.windows ? column != 5 : column <= 3;
    const std::string& text = row[column];
    if (sheet.windows && column == 5) continue;
    // Missing finish dates are allowed, as a window need not have an end. An empty start date
    // still goes through the date check.
    if (sheet.windows && column > 5 && text.empty()) continue;
    bool reads = true;
    if (date) {
      int day = 0;
      reads = ReadWeatherDate(locale, 1, text, day);
    } else {
      std::string number = text;
      // Cuts from the percent sign to the end, so "25%" is tested as "25".
      if (const std::size_t percent = number.find('%'); percent != std::string::npos) number.erase(percent);
      double value = 0.0;
      reads = ReadWeatherNumber(number, value);
    }
    if (!reads) {
      // An entry's index is its sheet column less one, hence the + 1: entry 2 is reported as
      // column C.
      error = FormatText("The sheet \"%x\" holds \"%x\" in cell %x, where a %x belongs.",
                         {sheet.name, text, CellName(sheetRow, static_cast<std::uint32_t>(column) + 1),
                          date ? "date" : "number"});
      return false;
    }
  }
  return true;
}

}  // namespace

bool ReadWeatherSheet(ExcelWorksheet& sheet, const std::string& file, const UserLocale& locale, bool windows,
                      WeatherSheetRows& read, std::string& error, std::vector<std::string>& notes) {
  read = WeatherSheetRows{};
  read.name = sheet.Name();
  read.windows = windows;
  // An empty key cell makes the whole row count as empty: the early start date in C for windows,
  // the description in B for events.
  const std::uint32_t keyColumn = read.windows ? 3 : 2;
  int empty = 0;
  std::uint32_t row = kFirstImportRow;
  for (; empty < kEmptyRowsEnd; ++row) {
    // Empty rows count towards the limit as well, since it is measured by the row number and not
    // by the rows kept.
    if (row - kFirstImportRow >= kMostImportRows) {
      error = FormatText("The sheet \"%x\" of '%x' holds more rows than a weather sheet can.", {read.name, file});
      return false;
    }
    const auto value = [&](std::uint32_t column) { return sheet.Cells(row, column).Value(); };
    if (IsEmptyCell(value(keyColumn))) {
      ++empty;
      continue;
    }
    // Only consecutive empty rows end the reading; a gap of one or two is passed over and the
    // count starts afresh.
    empty = 0;
    // Entries run from 0 to 8 for windows and from 0 to 7 for events. For windows, entry 5 stays
    // empty as the gap column.
    WeatherListRow list(read.windows ? 9 : 8);
    list[1] = CellText(value(2));
    if (read.windows) {
      const std::uint32_t columns[] = {3, 4, 5, 7, 8, 9};
      const std::size_t boxes[] = {2, 3, 4, 6, 7, 8};
      for (std::size_t i = 0; i < 6; ++i) list[boxes[i]] = DateText(locale, value(columns[i]));
    } else {
      list[2] = DateText(locale, value(3));
      list[3] = DateText(locale, value(4));
      list[4] = PercentOf(value(5));
      for (std::uint32_t column = 6; column <= 8; ++column) list[column - 1] = CellText(value(column));
    }
    // One unreadable cell fails the sheet. Rows read before it remain in `read`, so callers must
    // not use them after false.
    if (!CheckRowTexts(locale, read, list, row, error)) {
      error += FormatText(" ('%x')", {file});
      return false;
    }
    read.rows.push_back(std::move(list));
  }
  // Rows below the gap that ends the reading are not read: say so.
  int skipped = 0;
  // Stored rows count from 0, hence the + 1. With data to row 10 and rows 11 to 13 empty, the loop
  // above leaves `row` at 14, so filled rows from 14 on are counted.
  for (const SheetRow& stored : sheet.Model().Rows())
    if (stored.row + 1 >= row && !IsEmptyCell(sheet.Cells(stored.row + 1, keyColumn).Value())) ++skipped;
  if (skipped > 0)
    notes.push_back(FormatText("The sheet \"%x\": %x rows below three empty rows were not read.",
                               {read.name, std::to_string(skipped)}));
  return true;
}

// Reads A3, where the export writes the sheet's kind.
std::string SheetKindText(ExcelWorksheet& sheet) { return Trim(CellText(sheet.Cells(3, 1).Value())); }

bool ReadWeatherWorkbook(const std::string& file, const UserLocale& locale, std::vector<WeatherSheetRows>& sheets,
                         std::string& error, std::vector<std::string>& notes) {
  sheets.clear();
  ModuleHost* host = CurrentModuleHost();
  std::unique_ptr<ExcelApplication> excel =
      host != nullptr && host->excel != nullptr ? host->excel->CreateExcelApplication() : nullptr;
  if (!excel) {
    error = kExcelMissingText;
    return false;
  }
  ExcelWorkbook* book = excel->Workbooks().Open(file);
  if (book == nullptr) {
    error = FormatText("The file '%x' could not be read: %x", {file, excel->LastError()});
    return false;
  }
  ExcelSheets all = book->Sheets();
  for (int index = 1; index <= all.Count(); ++index) {
    std::unique_ptr<ExcelWorksheet> sheet = all.Item(index);
    if (!sheet) continue;
    WeatherSheetRows read;
    // The windows kind has to be named in A3; a sheet with another text there, or none, is read by
    // the event layout.
    const bool windows = EqualsNoCase(SheetKindText(*sheet), kWeatherWindowsSheetKind);
    // The first failing sheet ends the run. `sheets` may already hold earlier ones, so it is valid
    // only when the function returns true.
    if (!ReadWeatherSheet(*sheet, file, locale, windows, read, error, notes)) return false;
    sheets.push_back(std::move(read));
  }
  return true;
}

bool ImportAllWeatherData(WeatherWindowModel& window) {
  window.ClickWeatherBox(true);
  ModuleHost* host = CurrentModuleHost();
  // The application made for this test is released at once; ReadWeatherWorkbook creates another
  // for the reading.
  if (host == nullptr || host->excel == nullptr || !host->excel->CreateExcelApplication()) {
    ShowWeatherMessage(std::string(kExcelMissingText));
    return false;
  }
  const std::string file =
      ChooseModuleOpenFile(ModuleFileRequest{"Import Weather Calendar", "xls (*.xls;*.xlsx)", "*.xls;*.xlsx", "xlsx"});
  if (file.empty()) return false;
  return ImportAllWeatherDataFrom(window, file);
}

bool ImportAllWeatherDataFrom(WeatherWindowModel& window, const std::string& file) {
  window.ClickWeatherBox(true);
  if (!FileExists(file, true)) {
    ShowModuleMessage("Export Weather", "This file does not exist or can't be opened", PromptButtons::Ok,
                      PromptIcon::None);
    return false;
  }
  // The whole workbook is read and checked before the plan changes.
  std::vector<WeatherSheetRows> sheets;
  std::string error;
  std::vector<std::string> notes;
  if (!ReadWeatherWorkbook(file, window.Locale(), sheets, error, notes)) {
    ShowWeatherMessage(error);
    return false;
  }
  // The question is asked only when there are calendars to lose; an empty plan is filled without
  // it.
  if (!window.EventCalendars().empty() || !window.Windows().WindowCalendars().empty()) {
    const PromptResult answer = ShowWeatherMessage(
        "This will remove all Weather Modeling data.\r\nWould you like to continue?", PromptButtons::YesNo);
    // An answer other than Yes ends here, before the model is touched; the workbook has merely
    // been read.
    if (answer != PromptResult::Yes) return false;
  }
  window.ImportSheets(sheets);
  // Shown after the import, because skipped rows are a remark on a finished run and not a reason
  // to stop it.
  for (const std::string& note : notes) ShowWeatherMessage(note);
  ShowModuleMessage("Import Weather", "Import completed!", PromptButtons::Ok, PromptIcon::None);
  return true;
}

}  // namespace quel::weather
