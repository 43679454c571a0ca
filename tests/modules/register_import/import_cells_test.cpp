// Cell values as the import reads them as text.
#include <gtest/gtest.h>

#include "core/app/shell_port.h"
#include "core/text/user_locale.h"
#include "modules/register_import/import_cells.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regimport {
namespace {

// Pins down how cell values turn into the text the import works with. The first test fills column
// A of an in-memory workbook and reads it back through a table of row, column, dollar flag and
// locale; the second checks the line-break encoding by itself. The rows written at the top and the
// row numbers in the table belong together, so moving one means changing the other.
TEST(ImportCells, EveryValueBecomesTheTextTheImportReads) {
  HeadlessShell shell;
  ExcelApplication application(shell, UserLocale{});
  ExcelWorkbook& book = application.Workbooks().Add();
  ExcelWorksheet sheet = *book.Sheets().Item(1);
  const auto put = [&sheet](std::uint32_t row, const CellValue& value) { sheet.Cells(row, 1).SetValue(value); };
  put(1, CellValue::OfText("a\nb"));
  put(2, CellValue::OfText("a\r\nb"));
  put(3, CellValue::OfError("#DIV/0!"));
  put(4, CellValue::OfNumber(12.5));
  // In doubles this product is 7.000000000000001, yet the expected text is "7": the noise of the
  // last digits must not reach the register.
  put(5, CellValue::OfNumber(0.07 * 100));
  // Day serial 45356 is 5 March 2024, a date whose day and month can be swapped, so the two
  // locales give different texts. The .5 in row 10 adds noon.
  put(6, CellValue::OfDate(45356));
  put(7, CellValue::OfBoolean(true));
  put(8, CellValue::OfText("$1,200"));
  put(9, CellValue::OfFormula("SUM(A4:A5)"));
  put(10, CellValue::OfDate(45356.5));

  // The user's decimal comma changes nothing of numbers; dates follow the user.
  UserLocale comma;
  comma.decimalSymbol = ",";
  comma.thousandsSeparator = ".";
  UserLocale american;
  american.dateOrder = UserLocale::DateOrder::MonthDayYear;
  const struct {
    int row;
    int column;
    bool removeDollar;
    const UserLocale* locale;
    const char* text;
  } cases[] = {
      {0, 1, false, &comma, ""},
      {1, 0, false, &comma, ""},
      {1, 1, false, &comma, "a<CRLF>b"},
      {2, 1, false, &comma, "a\r<CRLF>b"},
      {3, 1, false, &comma, ""},
      {4, 1, false, &comma, "12.5"},
      {5, 1, false, &comma, "7"},
      {6, 1, false, &comma, "05/03/2024"},
      {6, 1, false, &american, "03/05/2024"},
      {7, 1, false, &comma, "True"},
      {8, 1, true, &comma, "1,200"},
      {8, 1, false, &comma, "$1,200"},
      {9, 1, false, &comma, ""},
      {10, 1, false, &comma, "05/03/2024 12:00:00"},
      {20, 1, false, &comma, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetCellText(&sheet, c.row, c.column, c.removeDollar, *c.locale), c.text) << c.row << "," << c.column;
  }
  // A sheet the workbook lacks is passed as null and reads as empty text.
  EXPECT_EQ(GetCellText(nullptr, 1, 1, false, comma), "");
}

TEST(ImportCells, LineFeedsBecomeMarkersAndCarriageReturnsStay) {
  EXPECT_EQ(EncodeLineBreaks("a\nb\n"), "a<CRLF>b<CRLF>");
  EXPECT_EQ(EncodeLineBreaks("a\rb"), "a\rb");
}

}  // namespace
}  // namespace quel::regimport
