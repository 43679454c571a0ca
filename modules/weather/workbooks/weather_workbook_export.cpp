/*
 * Writes the event calendars and then the window calendars into a new workbook, one sheet for each
 * name. ExportCalendars fills the column letter table before anything is formatted, because the
 * range texts are built from it, and keeps the application hidden with manual calculation until
 * the sheets are done. WriteEventsSheet and WriteWindowsSheet first have FormatWeatherSheet lay
 * out the titles, frame and header from a SheetLayout, with a callback for their column formats,
 * and then fill the rows from row 6.
 */
#include "modules/weather/workbooks/weather_workbook_export.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/weather/weather_window_model.h"
#include "modules/weather/weather_window_texts.h"
#include "modules/weather/workbooks/weather_excel.h"
#include "platform/spreadsheet/cell_reference.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::weather {

namespace {

constexpr int kGreyFrame = 15;
constexpr int kBlueHeader = 41;
constexpr int kWhiteText = 2;
// Equal to the xlNone value that SetRangeInterior tests for, so passing it as the pattern clears
// the fill.
constexpr int kNoFill = -4142;
constexpr int kWeatherZoom = 80;
// Also the last row of the grey title band, whose range text is built from it as "1:5".
constexpr std::uint32_t kHeaderRow = 5;
constexpr std::uint32_t kFirstDataRow = 6;
constexpr int kSolid = 1;

// "C:D": columns first to last (1-based) by their letters.
std::string ColumnsText(int first, int last) { return ColumnLetter(first) + ":" + ColumnLetter(last); }

// The two lists run in parallel: entry i belongs to column i + 2. They need the same length, as
// the last column is worked out from the headers alone.
struct SheetLayout {
  const char* kind;
  std::vector<const char*> headers;  // from column B
  std::vector<double> widths;        // from column B
};

const SheetLayout& EventLayout() {
  static const SheetLayout layout{kWeatherEventsSheetKind,
                                  {"Description", "Start", "Finish", "Probability", "Min", "Likely", "Max"},
                                  {20, 13, 13, 13, 13, 13, 13}};
  return layout;
}

// The empty fifth header is column F, a narrow gap between the start dates in C to E and the
// finish dates in G to I. The import relies on the same gap.
const SheetLayout& WindowLayout() {
  static const SheetLayout layout{kWeatherWindowsSheetKind,
                                  {"Description", "Start (Early)", "Start (Likely)", "Start (Late)", "",
                                   "Finish (Early)", "Finish (Likely)", "Finish (Late)"},
                                  {20, 15, 15, 15, 5, 15, 15, 15}};
  return layout;
}

// The frame, title area and header of one sheet.
void FormatWeatherSheet(ExcelWorksheet& sheet, ExcelWorkbook& book, const SheetLayout& layout,
                        const std::string& planPath, const std::function<void()>& formatColumns) {
  // Seven headers give column 8 (H) for events, eight give column 9 (I) for windows.
  const int last = static_cast<int>(layout.headers.size()) + 1;
  // CellRange counts from 0, unlike Cells, so this spans the sheet from its first cell to its
  // last.
  ExcelRange all(book, sheet.Model(), CellRange{{0, 0}, {kSheetRowCount - 1, kSheetColumnCount - 1}});
  all.SetVerticalAlignment(xlTop);
  all.SetWrapText(true);
  const std::string titles[] = {planPath, FormatText("Risk Analysis %x Modeling", {"Weather"}), layout.kind};
  for (std::uint32_t row = 1; row <= 3; ++row) {
    ExcelRange cell = sheet.Cells(row, 1);
    cell.SetValue(CellValue::OfText(titles[row - 1]));
    // Undoes the wrapping just set for the whole sheet; otherwise a long plan path would be folded
    // within column A.
    cell.SetWrapText(false);
  }
  for (std::size_t i = 0; i < layout.widths.size(); ++i) {
    const int column = static_cast<int>(i) + 2;
    if (std::unique_ptr<ExcelRange> range = sheet.range(ColumnsText(column, column)))
      range->SetColumnWidth(layout.widths[i]);
  }
  // The grey frame: the whole sheet, then the data columns clear; the
  // columns' formats go on the clear columns and the title rows turn grey
  // again last, so that each block keeps what the earlier ones gave it.
  all.Interior().SetColorIndex(kGreyFrame);
  // Opens the data columns, B:H or B:I, in the grey just laid over the sheet.
  SetRangeInterior(sheet, ColumnsText(2, last), kNoFill, kNoFill);
  if (formatColumns) formatColumns();
  SetRangeInterior(sheet, "1:" + std::to_string(kHeaderRow), kGreyFrame, kSolid);
  for (std::size_t i = 0; i < layout.headers.size(); ++i)
    sheet.Cells(kHeaderRow, static_cast<std::uint32_t>(i) + 2).SetValue(CellValue::OfText(layout.headers[i]));
  const int headerRow = static_cast<int>(kHeaderRow);
  // Must follow the grey band, which includes row 5 and would paint over the blue. The
  // SetRangeInterior call before it has also selected the sheet, as SelectCells requires.
  SetCellsInterior(sheet, 2, last, headerRow, headerRow, kBlueHeader, kSolid);
  SetCellsFont(sheet, 2, last, headerRow, headerRow, kWhiteText, true);
}

void WriteEventsSheet(ExcelWorksheet& sheet, ExcelWorkbook& book, const WeatherWindowModel& window,
                      const std::string& calendar, const std::string& planPath) {
  FormatWeatherSheet(sheet, book, EventLayout(), planPath, [&sheet] {
    SetDateFormat(sheet, ColumnsText(3, 4));
    // The percent format shows a stored 0.25 as 25.00%.
    SetPercentFormat(sheet, ColumnsText(5, 5));
  });
  std::uint32_t row = kFirstDataRow;
  for (const clsWeatherTask& period : window.WeatherTasks()) {
    // The row number moves on only for a matching period, so the rows stay without gaps. The
    // import depends on that, as it stops at three empty rows in a row.
    if (period.m_strCalName != calendar) continue;
    sheet.Cells(row, 2).SetValue(CellValue::OfText(period.m_strTaskDesc));
    sheet.Cells(row, 3).SetValue(CellValue::OfDate(period.m_dtStart));
    sheet.Cells(row, 4).SetValue(CellValue::OfDate(period.m_dtEnd));
    sheet.Cells(row, 5).SetValue(CellValue::OfNumber(period.m_dOccur));
    sheet.Cells(row, 6).SetValue(CellValue::OfNumber(period.m_nMin));
    sheet.Cells(row, 7).SetValue(CellValue::OfNumber(period.m_nLikely));
    sheet.Cells(row, 8).SetValue(CellValue::OfNumber(period.m_nMax));
    ++row;
  }
}

void WriteWindowsSheet(ExcelWorksheet& sheet, ExcelWorkbook& book, const WeatherWindowModel& window,
                       const std::string& calendar, const std::string& planPath) {
  FormatWeatherSheet(sheet, book, WindowLayout(), planPath, [&sheet] {
    // Centring runs straight across C to I, while the date formats below leave out the gap in
    // column F.
    SetRangeAlignment(sheet, ColumnsText(3, 9), xlCenter);
    SetDateFormat(sheet, ColumnsText(3, 5));
    SetDateFormat(sheet, ColumnsText(7, 9));
  });
  std::uint32_t row = kFirstDataRow;
  for (const clsWWTask& item : window.Windows().WindowTasks()) {
    if (item.m_strCalName != calendar) continue;
    sheet.Cells(row, 2).SetValue(CellValue::OfText(item.m_strTaskDescStart));
    // Dates and columns are paired by index: the first three are the start dates for C to E, the
    // last three the finish dates for G to I.
    const int dates[] = {item.m_dtStartStart, item.m_dtLikelyStart, item.m_dtEndStart,
                         item.m_dtStartEnd,   item.m_dtLikelyEnd,   item.m_dtEndEnd};
    const std::uint32_t columns[] = {3, 4, 5, 7, 8, 9};
    for (std::size_t i = 0; i < 6; ++i) {
      if (i >= 3 && !item.HasEnd()) break;
      sheet.Cells(row, columns[i]).SetValue(CellValue::OfDate(dates[i]));
    }
    ++row;
  }
}

}  // namespace

// Characters are replaced one for one before the cut, so "North/South" becomes "North_South" with
// its length unchanged.
std::string WeatherSheetName(const std::string& calendar) {
  std::string name = calendar;
  for (char& c : name)
    if (c == ':' || c == '/' || c == '\\' || c == '?' || c == '*' || c == '[' || c == ']') c = '_';
  return Utf16Left(name, 31);
}

bool ExportCalendars(WeatherWindowModel& window) {
  std::vector<std::string> events;
  for (const clsWeatherCal& calendar : window.EventCalendars()) events.push_back(calendar.strName);
  const std::vector<std::string>& windows = window.Windows().WindowCalendars();
  if (events.empty() && windows.empty()) {
    ShowWeatherMessage("There is no weather data to export!");
    return false;
  }
  InitColumnLetters();
  // Declared before the application, so it is destroyed after it: the progress window stays up
  // until the application object has been released, and it also closes when StartExcel fails.
  const WeatherProgressWindow progress("Exporting Weather Calendar to Excel...");
  std::unique_ptr<ExcelApplication> excel = StartExcel();
  if (!excel) return false;
  std::string planPath;
  // The path is optional. If the plan cannot supply it, A1 gets an empty text and the export goes
  // on.
  try {
    planPath = GetText(window.Plan(), "Path");
  } catch (const AutomationFailure&) {
  }
  excel->SetVisible(false);
  ExcelWorkbook& book = excel->Workbooks().Add();
  excel->SetCalculation(xlCalculationManual);
  ExcelSheets sheets = book.Sheets();
  // Sheets are added only while there are too few. If a new workbook starts with more than are
  // needed, the extra ones stay as they are.
  const int count = static_cast<int>(events.size() + windows.size());
  while (sheets.Count() < count) sheets.Add();
  std::vector<std::string> renamed;
  for (int index = 1; index <= count; ++index) {
    const bool isEvent = index <= static_cast<int>(events.size());
    // With 2 event and 3 window calendars, sheets 1 and 2 take events[0] and events[1], and sheet
    // 3 takes windows[3 - 1 - 2], which is windows[0]. The subtraction cannot go below zero, as
    // isEvent covers the smaller indexes.
    const std::string& calendar = isEvent ? events[static_cast<std::size_t>(index - 1)]
                                          : windows[static_cast<std::size_t>(index - 1) - events.size()];
    std::unique_ptr<ExcelWorksheet> sheet = sheets.Item(index);
    if (!sheet) continue;
    sheet->Model().SetZoom(kWeatherZoom);
    const std::string name = WeatherSheetName(calendar);
    // Collected for the message at the end, as the user would otherwise look for a sheet under the
    // calendar's full name.
    if (name != calendar) renamed.push_back(calendar + " -> " + name);
    sheet->SetName(name);
    if (isEvent) {
      WriteEventsSheet(*sheet, book, window, calendar, planPath);
    } else {
      WriteWindowsSheet(*sheet, book, window, calendar, planPath);
    }
    const int firstData = static_cast<int>(kFirstDataRow);
    // Formatting left the header cells selected; this moves the selection to B6, the first data
    // cell.
    SelectCells(*sheet, 2, 2, firstData, firstData);
  }
  // Writing selected one sheet after another, so the workbook would otherwise open on the last.
  if (std::unique_ptr<ExcelWorksheet> first = sheets.Item(1)) first->Select();
  // Calculation goes back to automatic before the window appears, so the user does not get a
  // workbook left in manual mode.
  excel->SetCalculation(xlCalculationAutomatic);
  excel->SetVisible(true);
  if (!renamed.empty()) {
    std::string list;
    for (const std::string& line : renamed) list += "\n" + line;
    ShowWeatherMessage("These calendars' sheets were renamed, as a sheet name cannot hold their names:" + list);
  }
  return true;
}

}  // namespace quel::weather
