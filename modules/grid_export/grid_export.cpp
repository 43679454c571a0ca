/*
 * Copies a grid into a new, hidden spreadsheet workbook, then saves and reveals it on request.
 * ExportGridToExcel drops an earlier workbook, starts a new one and has CopyGridToSheet write the
 * rows while screen updating and automatic calculation are off. SheetCellFormats gives the cells
 * their look and reuses styles already made. ShowWorkbook works on the workbook an export left
 * behind and saves it before the application becomes visible. The date readers decide which body
 * texts go in as date values.
 */
#include "modules/grid_export/grid_export.h"

#include <charconv>
#include <map>
#include <tuple>

#include "companions/quelgrid/quel_grid.h"
#include "core/dates/ole_date_time.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/wait_pointer_scope.h"
#include "platform/files/private_folder.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The grid's alignments (scTxtDefault, scTxtCenter, scTxtRight,
// scTxtVCenter, scTxtBottom) as the sheet's vertical and horizontal ones.
struct SheetAlignment {
  int vertical;
  int horizontal;
};

// An alignment outside these five returns false and leaves the output untouched, and the caller
// then sets no alignment on the cell.
bool SheetAlignmentOf(std::int32_t textAlignment, SheetAlignment& alignment) {
  switch (textAlignment) {
    case 0: alignment = {xlCenter, xlLeft}; return true;
    case 1: alignment = {xlCenter, xlCenter}; return true;
    case 2: alignment = {xlCenter, xlRight}; return true;
    case 4: alignment = {xlCenter, xlLeft}; return true;
    case 8: alignment = {xlBottom, xlLeft}; return true;
    default: return false;
  }
}

// A system colour number of the program ("800000" in its hexadecimal text)
// draws no row line.
bool DrawsRowLine(std::int32_t colour) {
  // The cast makes to_chars write the bit pattern instead of a minus sign: 0x80000005 gives
  // "80000005", which contains the searched text, while 255 gives "ff". to_chars adds no
  // terminator, so the length comes from its end pointer.
  char text[16];
  const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<std::uint32_t>(colour), 16);
  return error == std::errc() && std::string_view(text, static_cast<std::size_t>(end - text)).find("800000") ==
                                     std::string_view::npos;
}

// What a sheet cell takes from its grid cell; cells that look alike share
// one style of the workbook, made once.
using CellLookKey = std::tuple<std::int32_t, std::int32_t, bool, std::int16_t, std::string, std::int32_t, std::int32_t>;

class SheetCellFormats {
 public:
  SheetCellFormats(ExcelWorkbook& book, ExcelWorksheet& sheet) : book_(book), sheet_(sheet) {}

  // Formats the target cells from sheet cell (row, column) to (row,
  // lastColumn), all 1-based.
  void Apply(const QuelGrid& grid, std::int16_t g, std::int16_t c, std::uint32_t row, std::uint32_t column,
             std::uint32_t lastColumn) {
    const std::int32_t lineColour = grid.RowLineColor(g);
    // An undrawn line colour enters the key as -1, so cells that differ only in such a colour
    // still share a style.
    CellLookKey key{grid.CellForeColor(g, c), grid.CellBackColor(g, c), grid.CellFontBold(g, c),
                    grid.CellFontSize(g, c),  grid.CellFontName(g, c),  grid.TextAlignment(g, c),
                    DrawsRowLine(lineColour) ? lineColour : -1};
    const auto known = styles_.find(key);
    if (known != styles_.end()) {
      // The whole span gets the style, not just its first cell. The model counts rows and columns
      // from 0, hence the - 1.
      for (std::uint32_t t = column; t <= lastColumn; ++t) sheet_.Model().SetCellStyle(row - 1, t - 1, known->second);
      return;
    }
    ExcelRange target(book_, sheet_.Model(), {{row - 1, column - 1}, {row - 1, lastColumn - 1}});
    // These names refer into key, so key may be moved only after their last use.
    const auto& [fore, back, bold, size, name, alignment, line] = key;
    target.Font().SetColor(fore);
    target.Interior().SetColor(back);
    target.Font().SetBold(bold);
    target.Font().SetSize(size);
    target.Font().SetName(name);
    SheetAlignment sheetAlignment{};
    if (SheetAlignmentOf(alignment, sheetAlignment)) {
      target.SetVerticalAlignment(sheetAlignment.vertical);
      target.SetHorizontalAlignment(sheetAlignment.horizontal);
    }
    if (line >= 0) {
      ExcelBorder bottom = target.Borders(xlEdgeBottom);
      bottom.SetLineStyle(xlContinuous);
      bottom.SetColor(line);
    }
    // The style is read back once all settings are made; read earlier, it would lack the later
    // ones. The first cell stands for the span, as the whole target was formatted alike.
    styles_.emplace(std::move(key), sheet_.Model().StyleAt(row - 1, column - 1));
  }

 private:
  // Style numbers are kept for this one workbook, so each copy makes its own SheetCellFormats.
  ExcelWorkbook& book_;
  ExcelWorksheet& sheet_;
  std::map<CellLookKey, std::uint32_t> styles_;
};

void ShowExportMessage(const GridExportSettings& settings, std::string text) {
  ShowModuleMessage(settings.moduleTitle, std::move(text), PromptButtons::Ok, PromptIcon::Warning);
}

// Takes at most `digits` digits off the front of the text; with `exact` it needs that many. The
// text is shortened only on success. A longer number is cut, not refused: two digits of "123/"
// leave "3/", and the separator check that follows then fails.
bool ReadNumber(std::string_view& text, int digits, bool exact, int& value) {
  std::size_t length = 0;
  while (length < text.size() && length < static_cast<std::size_t>(digits) && text[length] >= '0' && text[length] <= '9')
    ++length;
  if (length == 0 || (exact && length != static_cast<std::size_t>(digits))) return false;
  std::from_chars(text.data(), text.data() + length, value);
  text.remove_prefix(length);
  return true;
}

bool ReadSeparator(std::string_view& text, char separator) {
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

GridExportSettings ComparerExportSettings() { return {"Compare Plans", "Critical Path", true}; }
GridExportSettings CriticalPathExportSettings() { return {"Criticality Path Report", "Criticality Path", false}; }

GridExport::GridExport(Dispatch& application, GridExportSettings settings)
    : application_(&application), settings_(std::move(settings)) {}

GridExport::~GridExport() = default;

bool GridExport::StartExcelWorkbook() {
  const ModuleHost* host = CurrentModuleHost();
  // A missing host, a missing factory and a factory that yields nothing all leave excel_ empty and
  // end in the same message.
  if (host != nullptr && host->excel != nullptr) excel_ = host->excel->CreateExcelApplication();
  if (!excel_) {
    ShowExportMessage(settings_, "It seems like Excel is not installed on your computer\r Error: 429, The spreadsheet "
                                 "program could not be started.");
    return false;
  }
  excel_->SetVisible(false);
  workbook_ = &excel_->Workbooks().Add();
  worksheet_ = workbook_->Sheets().Item(1);
  if (!worksheet_) return false;
  worksheet_->SetName(settings_.sheetName);
  // Sheets are numbered from 1; the first takes the export and the others are hidden, so that the
  // user sees just the one.
  for (int i = 2; i <= workbook_->Sheets().Count(); ++i)
    if (std::unique_ptr<ExcelWorksheet> other = workbook_->Sheets().Item(i)) other->SetVisible(xlSheetHidden);
  return true;
}

ExcelWorksheet* GridExport::ExportGridToExcel(const QuelGrid& grid, std::int16_t firstRow, std::int16_t firstColumn) {
  // The sheet and the workbook pointer refer to things of the application, so they are let go
  // before it is.
  worksheet_.reset();
  workbook_ = nullptr;
  excel_.reset();
  if (!StartExcelWorkbook()) return nullptr;
  excel_->SetScreenUpdating(false);
  excel_->SetCalculation(xlCalculationManual);
  try {
    // The scope ends with the try block, so on a failure the wait pointer is gone before the
    // message is shown.
    const MouseWaitPointerScope waitPointer(*application_);
    ProcessModuleMessages();
    CopyGridToSheet(grid, firstRow, firstColumn);
  } catch (const std::exception& error) {
    // Both settings are put back here as on the successful path, so a failed copy does not leave
    // the application with updating off or calculation manual.
    excel_->SetScreenUpdating(true);
    excel_->SetCalculation(xlCalculationAutomatic);
    ShowExportMessage(settings_, std::string("The report could not be copied to the workbook: ") + error.what());
    return nullptr;
  }
  excel_->SetScreenUpdating(true);
  excel_->SetCalculation(xlCalculationAutomatic);
  excel_->ActiveWindow().SetDisplayGridlines(false);
  // The worksheet stays owned by this object; the pointer is good until the next export or the
  // object's end.
  return worksheet_.get();
}

// Heading rows land from the first row on, the body right after them; a
// merged span is formatted once from its master cell and the loop goes on
// after it. Column widths come from the texts, not from the grid.
void GridExport::CopyGridToSheet(const QuelGrid& grid, std::int16_t firstRow, std::int16_t firstColumn) {
  SheetCellFormats formats(*workbook_, *worksheet_);
  const int fixedRows = grid.FixedRows();
  const int cols = grid.Cols();
  for (int g = -fixedRows; g < grid.Rows(); ++g) {
    const auto gridRow = static_cast<std::int16_t>(g);
    // Heading rows have negative numbers in the grid. With firstRow 1 and two fixed rows, g = -2
    // lands in sheet row 1 and the first body row, g = 0, in row 3.
    const auto row = static_cast<std::uint32_t>(firstRow + fixedRows + g);
    worksheet_->Rows(row).SetRowHeight(grid.RowHeight(gridRow) * 0.75);
    for (int t = firstColumn; t < firstColumn + cols; ++t) {
      const auto c = static_cast<std::int16_t>(t - firstColumn);
      const std::string text = grid.Text(gridRow, c);
      double date = 0.0;
      ExcelRange cell = worksheet_->Cells(row, static_cast<std::uint32_t>(t));
      // Headings stay text even when they read like a date. An empty text sets no value, but the
      // cell is still formatted below.
      if (g >= 0 && settings_.datesAsValues && ReadReportDate(text, date))
        cell.SetValue(CellValue::OfDate(date));
      else if (!text.empty())
        cell.SetValue(CellValue::OfText(text));
      const int span = grid.ColSpan(gridRow, c);
      int last = t;
      if (span > 1) {
        last = t + span - 1;
        ExcelRange(*workbook_, worksheet_->Model(),
                   {{row - 1, static_cast<std::uint32_t>(t - 1)}, {row - 1, static_cast<std::uint32_t>(last - 1)}})
            .SetMergeCells(true);
      }
      formats.Apply(grid, gridRow, c, row, static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(last));
      // With t = 4 and a span of 3, last is 6 and the loop's own step goes on at 7.
      t = last;
    }
  }
  // Runs after the copy because the widths follow the texts. Without columns the last index would
  // fall before the first; with firstColumn 2 and three columns the model's indexes are 1 to 3.
  if (cols > 0)
    worksheet_->Model().AutoFitColumns(static_cast<std::uint32_t>(firstColumn - 1),
                                       static_cast<std::uint32_t>(firstColumn - 1 + cols - 1));
}

bool GridExport::ShowWorkbook() {
  if (!excel_ || workbook_ == nullptr) return false;
  const fs::path folder = PerUserFolderPlace("quel-workbooks");
  // The path depends on the sheet name alone, so a later export with the same settings goes to the
  // same file.
  const fs::path file = folder / (settings_.sheetName + ".xlsx");
  // Cleared first, so that an error found below comes from this call and not from earlier work.
  excel_->SetLastError({});
  if (!MakePrivateFolder(folder)) {
    ShowExportMessage(settings_, "Cannot write \"" + file.string() + "\": its folder cannot be made.");
    return false;
  }
  if (!workbook_->SaveAs(file)) {
    ShowExportMessage(settings_, excel_->LastError());
    return false;
  }
  excel_->SetVisible(true);
  // SetVisible is called without taking a result, so a failure is looked for in LastError.
  if (!excel_->LastError().empty()) {
    ShowExportMessage(settings_, excel_->LastError());
    return false;
  }
  return true;
}

bool ReadReportDate(const std::string& text, double& date) {
  return ReadReportDate(text, UserLocale::FromEnvironment().dateOrder, date);
}

// Accepts just the written forms of a report date, so that other texts stay text; `date` is set
// only on success. "03/07/2024" is refused in month-day order because of its leading zero, but is
// 3 July in day-month order.
bool ReadReportDate(const std::string& text, UserLocale::DateOrder order, double& date) {
  std::string_view rest(text);
  int year = 0, month = 0, day = 0;
  bool read = false;
  switch (order) {
    case UserLocale::DateOrder::MonthDayYear:
      // Month and day are written without a leading zero.
      read = !rest.starts_with('0') && ReadNumber(rest, 2, false, month) && ReadSeparator(rest, '/') &&
             !rest.starts_with('0') && ReadNumber(rest, 2, false, day) && ReadSeparator(rest, '/') &&
             ReadNumber(rest, 4, true, year);
      break;
    case UserLocale::DateOrder::DayMonthYear:
      read = ReadNumber(rest, 2, true, day) && ReadSeparator(rest, '/') && ReadNumber(rest, 2, true, month) &&
             ReadSeparator(rest, '/') && ReadNumber(rest, 4, true, year);
      break;
    case UserLocale::DateOrder::YearMonthDay:
      read = ReadNumber(rest, 4, true, year) && ReadSeparator(rest, '-') && ReadNumber(rest, 2, true, month) &&
             ReadSeparator(rest, '-') && ReadNumber(rest, 2, true, day);
      break;
  }
  if (!read) return false;
  int hour = 0, minute = 0, second = 0;
  // A date alone leaves nothing to read and keeps the time at zero. Otherwise a space and a full
  // time such as "08:30:00" must use up the rest.
  if (!rest.empty()) {
    if (!(ReadSeparator(rest, ' ') && ReadNumber(rest, 2, true, hour) && ReadSeparator(rest, ':') &&
          ReadNumber(rest, 2, true, minute) && ReadSeparator(rest, ':') && ReadNumber(rest, 2, true, second) &&
          rest.empty()))
      return false;
    // Midnight is never written out.
    if (hour == 0 && minute == 0 && second == 0) return false;
  }
  OleDateTime value;
  // ReadNumber checks digits, not ranges, so a month of 13 gets this far; SetDateTime decides
  // whether the parts form a date.
  if (!value.SetDateTime(year, month, day, hour, minute, second)) return false;
  date = value.GetValue();
  return true;
}

}  // namespace quel
