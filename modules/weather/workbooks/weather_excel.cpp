/*
 * Starts the spreadsheet application, formats ranges of a sheet and shows a progress window.
 * Column numbers become range texts such as "B5:H5" through a shared table of letters, which
 * InitColumnLetters has to fill first; until then ColumnLetter gives "" and the helpers that take
 * column numbers do nothing. The helpers that take a range text select the sheet themselves before
 * they look the range up, while SelectCells works on the sheet as it stands. WeatherProgressWindow
 * is independent of the sheets and ties the progress program to a C++ scope.
 */
#include "modules/weather/workbooks/weather_excel.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "companions/common/progress_window_client.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/weather/weather_window_texts.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::weather {

namespace {

constexpr std::string_view kColumnLetters =
    "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R;S;T;U;V;W;X;Y;Z;AA;AB;AC;AD;AE;AF;AG;AH;AI;AJ;AK;AL;AM;AN;AO;AP;AQ;AR;AS;"
    "AT;AU;AV;AW;AX;AY;AZ;BA;BB;BC;BD;BE;BF;BG;BH;BI;BJ;BK;BL;BM;BN;BO;BP;BQ;BR;BS;BT;BU;BV;BW;BX;BY;BZ";
constexpr std::string_view kNoExcel =
    "Either Microsoft Excel is not installed or there is a problem starting it.\r\n\r\nPlease %x for support.";
constexpr std::string_view kSupportContact = "contact Varendel Risk Analysis (support@quellarion.com)";
constexpr int kXlNone = -4142;

// Built on first use and shared by InitColumnLetters, which writes it, and ColumnLetter, which
// reads it.
std::vector<std::string>& ColumnLetters() {
  static std::vector<std::string> letters;
  return letters;
}

// The range of the text on the sheet; none for a text that names none.
std::unique_ptr<ExcelRange> RangeOf(ExcelWorksheet& sheet, std::string_view range) {
  // Formatting through here has a side effect: the sheet becomes the selected one, which later
  // SelectCells calls on it depend on.
  SelectSheet(sheet);
  return sheet.range(range);
}

// Columns 2 to 8 of row 5 give "B5:H5". A column without a letter makes the whole text empty, so
// that no half reference such as ":H5" reaches the sheet.
std::string CellsText(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  const std::string first = ColumnLetter(firstColumn);
  const std::string last = ColumnLetter(lastColumn);
  if (first.empty() || last.empty()) return {};
  return first + std::to_string(firstRow) + ":" + last + std::to_string(lastRow);
}

}  // namespace

std::unique_ptr<ExcelApplication> StartExcel() {
  ModuleHost* host = CurrentModuleHost();
  // A missing module host, a host without a spreadsheet factory and a failed start all end as null
  // here and share the one message below.
  std::unique_ptr<ExcelApplication> excel =
      host != nullptr && host->excel != nullptr ? host->excel->CreateExcelApplication() : nullptr;
  if (!excel) ShowModuleMessage("Weather", FormatText(kNoExcel, {kSupportContact}),
                                PromptButtons::Ok, PromptIcon::None);
  return excel;
}

void InitColumnLetters() {
  std::vector<std::string>& letters = ColumnLetters();
  // Without this a second call would append the letters again, and column 79 would then give "A"
  // instead of "".
  letters.clear();
  for (std::size_t from = 0; from <= kColumnLetters.size();) {
    // After the last separator find returns npos; the clamp to the text's size takes "BZ" whole
    // and moves `from` past the end, which ends the loop. The first round has from 0 and end 1,
    // takes "A" and goes on at 2.
    const std::size_t end = std::min(kColumnLetters.find(';', from), kColumnLetters.size());
    letters.emplace_back(kColumnLetters.substr(from, end - from));
    from = end + 1;
  }
}

std::string ColumnLetter(int column) {
  const std::vector<std::string>& letters = ColumnLetters();
  // The size is cast to int so that the comparison stays signed. Column 27 passes and reads index
  // 26, "AA".
  if (column < 1 || column > static_cast<int>(letters.size())) return {};
  return letters[static_cast<std::size_t>(column - 1)];
}

void SelectSheet(ExcelWorksheet& sheet) { sheet.Select(); }

// Does not select the sheet first, so the caller must have made it the active one, for instance by
// an earlier SetRangeInterior on it.
bool SelectCells(ExcelWorksheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow) {
  const std::string text = CellsText(firstColumn, lastColumn, firstRow, lastRow);
  if (text.empty()) return false;
  std::unique_ptr<ExcelRange> range = sheet.range(text);
  return range != nullptr && range->Select();
}

void SetRangeAlignment(ExcelWorksheet& sheet, std::string_view range, int alignment) {
  if (std::unique_ptr<ExcelRange> cells = RangeOf(sheet, range)) cells->SetHorizontalAlignment(alignment);
}

void SetPercentFormat(ExcelWorksheet& sheet, std::string_view range) {
  if (std::unique_ptr<ExcelRange> cells = RangeOf(sheet, range)) cells->SetNumberFormat("0.00%");
}

void SetDateFormat(ExcelWorksheet& sheet, std::string_view range) {
  if (std::unique_ptr<ExcelRange> cells = RangeOf(sheet, range)) cells->SetNumberFormat("dd mmm yyyy");
}

void SetRangeInterior(ExcelWorksheet& sheet, std::string_view range, int colourIndex, int pattern) {
  // The pattern only decides between clearing and filling: with a value other than kXlNone the
  // colour index is what gets set.
  if (std::unique_ptr<ExcelRange> cells = RangeOf(sheet, range))
    cells->Interior().SetColorIndex(pattern == kXlNone ? kXlNone : colourIndex);
}

void SetCellsInterior(ExcelWorksheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow,
                      int colourIndex, int pattern) {
  // The selection comes first and doubles as the check: when it fails, SetRangeInterior is not
  // reached and the fill stays as it was.
  if (!SelectCells(sheet, firstColumn, lastColumn, firstRow, lastRow)) return;
  SetRangeInterior(sheet, CellsText(firstColumn, lastColumn, firstRow, lastRow), colourIndex, pattern);
}

void SetCellsFont(ExcelWorksheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow,
                  int colourIndex, bool bold) {
  if (!SelectCells(sheet, firstColumn, lastColumn, firstRow, lastRow)) return;
  // SelectCells returned true after resolving this same text, which the unchecked use of the
  // pointer below relies on.
  std::unique_ptr<ExcelRange> cells = sheet.range(CellsText(firstColumn, lastColumn, firstRow, lastRow));
  cells->Font().SetColorIndex(colourIndex);
  cells->Font().SetBold(bold);
}

WeatherProgressWindow::WeatherProgressWindow(std::string_view label) {
  // The defaults stand for whatever cannot be read. If HWnd is read and ExePath then throws, the
  // window handle is kept and the folder stays empty.
  std::int64_t window = 0;
  std::string programFolder;
  try {
    Ref<Dispatch> kept;
    Dispatch& application = ProgramApplication(kept);
    window = GetLong(application, "HWnd");
    programFolder = GetText(application, "ExePath");
  } catch (const AutomationFailure&) {
    // Without the program's window the progress window centres on the screen.
  }
  // The module runs in the program's process: the window lives while it does.
  StartProgressWindow(label, window, static_cast<std::int64_t>(::getpid()), programFolder);
}

WeatherProgressWindow::~WeatherProgressWindow() { StopProgressWindow(); }

}  // namespace quel::weather
