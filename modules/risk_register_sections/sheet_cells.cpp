/*
 * Reads one worksheet cell as register text, choosing the form by the cell's type: GetCellText
 * sends dates through ShortDateText and passes each result through EncodeLineBreaks last.
 * LastUsedRow gives readers the bound for their row loops, in the same 1-based numbering
 * GetCellText takes.
 */
#include "modules/risk_register_sections/sheet_cells.h"

#include <cmath>

#include "core/dates/ole_date_time.h"
#include "core/text/user_locale.h"
#include "modules/common/register_toolbox.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regsections {
namespace {

// Pads to two digits: 7 gives "07", 12 gives "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string EncodeLineBreaks(std::string_view text) {
  std::string encoded;
  // Room for the usual case without line feeds; each one found makes the result five characters
  // longer than the input.
  encoded.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      encoded += "<CRLF>";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::string ShortDateText(double serial, const UserLocale& locale) {
  const OleDateTime date(serial);
  // A serial outside the valid date range gives an empty text, not an error.
  if (date.GetStatus() != OleDateTime::Status::Valid) return {};
  const std::string day = TwoDigits(date.GetDay());
  const std::string month = TwoDigits(date.GetMonth());
  const std::string year = std::to_string(date.GetYear());
  std::string text;
  switch (locale.dateOrder) {
    case UserLocale::DateOrder::DayMonthYear: text = day + "/" + month + "/" + year; break;
    case UserLocale::DateOrder::MonthDayYear: text = month + "/" + day + "/" + year; break;
    case UserLocale::DateOrder::YearMonthDay: text = year + "/" + month + "/" + day; break;
  }
  // A fraction in the serial is the time of day: in day-month-year order 45366 gives "15/03/2024"
  // and 45366.5 gives "15/03/2024 12:00:00".
  if (serial != std::floor(serial)) {
    text += " " + TwoDigits(date.GetHour()) + ":" + TwoDigits(date.GetMinute()) + ":" + TwoDigits(date.GetSecond());
  }
  return text;
}

std::string GetCellText(ExcelWorksheet* sheet, int row, int column, bool removeDollar, const UserLocale& locale) {
  // Rows and columns are tested while still signed, as the casts below would turn a negative one
  // into a huge index.
  if (sheet == nullptr || row < 1 || column < 1) return {};
  const CellValue value = sheet->Cells(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)).Value();
  std::string text;
  switch (value.type) {
    case CellType::Text:
    case CellType::RichText: text = value.text; break;
    case CellType::Number: text = RegisterNumberText(value.number); break;
    case CellType::Date: text = ShortDateText(value.number, locale); break;
    case CellType::Boolean: text = value.number != 0.0 ? "True" : "False"; break;
    case CellType::Empty:
    case CellType::Error:
    case CellType::Formula: return {};
  }
  // Applies to whatever the cell held, so the text "$1,200" becomes "1,200"; the grouping comma
  // stays.
  if (removeDollar) std::erase(text, '$');
  return EncodeLineBreaks(text);
}

}  // namespace quel::regsections

namespace quel::regsections {

int LastUsedRow(ExcelWorksheet* sheet) {
  if (sheet == nullptr) return 0;
  const std::optional<CellRange> used = sheet->Model().UsedRange();
  // The model counts rows from 0, hence the added 1: a last row index of 9 gives 10.
  return used ? static_cast<int>(used->last.row) + 1 : 0;
}

}  // namespace quel::regsections
