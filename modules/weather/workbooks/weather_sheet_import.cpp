/*
 * Replaces the rows of the selected event or window calendar with one sheet of a workbook. The
 * entry functions that take no file check the selected calendar, test that the spreadsheet
 * application starts, ask for a file and pass it to their "From" partners, which check the
 * calendar again because they can be called directly. ReadChosenSheet then lists the sheets, lets
 * the callback fill in an ImportSheetChoice and reads the chosen sheet. The rows reach the window
 * model only after that reading has succeeded.
 */
#include "modules/weather/workbooks/weather_sheet_import.h"

#include <memory>

#include "core/text.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/weather/weather_window_model.h"
#include "modules/weather/weather_window_texts.h"
#include "modules/weather/workbooks/weather_workbook_import.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::weather {

namespace {

constexpr std::string_view kChooseCalendarText = "Please choose a calendar to import the data into!";

// ReadWorkbookSheet: the file checked, its sheets offered, the chosen one
// read into `rows`; false (told, or cancelled) when nothing was read.
bool ReadChosenSheet(WeatherWindowModel& window, const std::string& file, std::string_view kind,
                     const ChooseImportSheet& choose, std::vector<WeatherListRow>& rows) {
  // Cleared before the first check, so a false return leaves the caller with an empty list rather
  // than old rows.
  rows.clear();
  if (!FileExists(file, true)) {
    ShowModuleMessage("Export Weather", "This file does not exist or can't be opened", PromptButtons::Ok,
                      PromptIcon::None);
    return false;
  }
  ModuleHost* host = CurrentModuleHost();
  // Kept in this scope to the end of the function, while the workbook and sheets obtained from it
  // are in use.
  std::unique_ptr<ExcelApplication> excel =
      host != nullptr && host->excel != nullptr ? host->excel->CreateExcelApplication() : nullptr;
  if (!excel) {
    ShowWeatherMessage(std::string(kExcelMissingText));
    return false;
  }
  ExcelWorkbook* book = excel->Workbooks().Open(file);
  if (book == nullptr) {
    ShowWeatherMessage(FormatText("The file '%x' could not be read: %x", {file, excel->LastError()}));
    return false;
  }
  ExcelSheets sheets = book->Sheets();
  std::vector<ImportSheetChoice::Entry> entries;
  // Sheet numbers start at 1. A number that yields no sheet is left out, so an entry's position
  // may differ from its sheet number; the choice is therefore looked up by name further down.
  for (int index = 1; index <= sheets.Count(); ++index)
    if (std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(index)) entries.push_back({sheet->Name(), SheetKindText(*sheet)});
  ImportSheetChoice choice(std::move(entries), std::string(kind));
  // With an empty callback nothing gets accepted, and the function ends below like a cancelled
  // dialog, without a message.
  if (choose) choose(choice);
  if (!choice.Accepted()) return false;
  std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(choice.SelectedSheet());
  if (!sheet) return false;
  WeatherSheetRows read;
  std::string error;
  std::vector<std::string> notes;
  // The flag comes from the kind the caller expects, not from the sheet; Accept has already
  // matched the two without regard to case.
  if (!ReadWeatherSheet(*sheet, file, window.Locale(), kind == kWindowsSheetKind, read, error, notes)) {
    ShowWeatherMessage(error);
    return false;
  }
  // The argument false closes the workbook without saving. The rows in `read` are strings of their
  // own and outlast it.
  book->Close(false);
  rows = std::move(read.rows);
  for (const std::string& note : notes) ShowWeatherMessage(note);
  ShowModuleMessage("Import Weather", "Import completed!", PromptButtons::Ok, PromptIcon::None);
  return true;
}

std::string ChooseWeatherWorkbook() {
  return ChooseModuleOpenFile(ModuleFileRequest{"Import Weather Calendar", "xls (*.xls;*.xlsx)", "*.xls;*.xlsx", "xlsx"});
}

// The application created here is dropped at once: this is a test made before the user is asked
// for a file. ReadChosenSheet creates its own.
bool ExcelStarts() {
  ModuleHost* host = CurrentModuleHost();
  if (host != nullptr && host->excel != nullptr && host->excel->CreateExcelApplication()) return true;
  ShowWeatherMessage(std::string(kExcelMissingText));
  return false;
}

}  // namespace

bool ImportSheetChoice::Accept(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  const Entry& entry = entries_[static_cast<std::size_t>(index)];
  // Stored before the kind is checked, so a refused sheet leaves its name here too. SelectedSheet
  // counts only when Accepted is true.
  m_strSelCal = entry.name;
  // The comparison must ignore case: the export writes "Weather-Windows" into the sheet, while the
  // kind expected here is "Weather-windows".
  if (!EqualsNoCase(entry.kind, m_strDataType)) {
    ShowWeatherMessage(m_strDataType != kWindowsSheetKind
                           ? "You can't import weather-windows data into a weather period calendar!"
                           : "You can't import weather-period data into a weather window calendar!");
    return false;
  }
  m_bOk = true;
  return true;
}

bool ImportEventPeriodDataFrom(WeatherWindowModel& window, const std::string& file, const ChooseImportSheet& choose) {
  if (window.SelectedEventCalendarName().empty()) {
    ShowWeatherMessage(std::string(kChooseCalendarText));
    return false;
  }
  std::vector<WeatherListRow> rows;
  // A sheet without data rows also reads as true, so an empty list is then handed to the model as
  // the calendar's new content.
  if (!ReadChosenSheet(window, file, kEventsSheetKind, choose, rows)) {
    // Runs after a cancelled choice as well as after an error, since ReadChosenSheet returns false
    // for both.
    window.ReloadEventCalendars();
    return false;
  }
  window.ReplaceSelectedCalendarPeriods(rows);
  return true;
}

bool ImportWindowDataFrom(WeatherWindowModel& window, const std::string& file, const ChooseImportSheet& choose) {
  if (window.Windows().SelectedWindowCalendarName().empty()) {
    ShowWeatherMessage(std::string(kChooseCalendarText));
    return false;
  }
  std::vector<WeatherListRow> rows;
  // On false the model has not been given any rows, and the message, if there was one, has been
  // shown.
  if (!ReadChosenSheet(window, file, kWindowsSheetKind, choose, rows)) return false;
  window.ReplaceSelectedCalendarWindows(rows);
  return true;
}

bool ImportEventPeriodData(WeatherWindowModel& window, const ChooseImportSheet& choose) {
  // Checked before the file dialog, so the user does not pick a workbook that has no calendar to
  // go into.
  if (window.SelectedEventCalendarName().empty()) {
    ShowWeatherMessage(std::string(kChooseCalendarText));
    return false;
  }
  if (!ExcelStarts()) return false;
  const std::string file = ChooseWeatherWorkbook();
  // An empty file name means that no file was chosen, and the run ends without a message.
  return !file.empty() && ImportEventPeriodDataFrom(window, file, choose);
}

bool ImportWindowData(WeatherWindowModel& window, const ChooseImportSheet& choose) {
  if (window.Windows().SelectedWindowCalendarName().empty()) {
    ShowWeatherMessage(std::string(kChooseCalendarText));
    return false;
  }
  if (!ExcelStarts()) return false;
  const std::string file = ChooseWeatherWorkbook();
  return !file.empty() && ImportWindowDataFrom(window, file, choose);
}

}  // namespace quel::weather
