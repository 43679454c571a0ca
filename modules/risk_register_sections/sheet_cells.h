#pragma once
// Reading a register workbook's cells as the register readers take them:
// every value as text (numbers with the point and up to 15 significant
// digits, dates the user's short way, flags "True"/"False"), line feeds as
// the register's "<CRLF>" markers.
#include <string>
#include <string_view>

namespace quel {
class ExcelWorksheet;
struct UserLocale;
}  // namespace quel

namespace quel::regsections {

// "" for no sheet, a row or column below 1, an error value or a formula
// (nothing is evaluated). With `removeDollar` every "$" goes.
std::string GetCellText(ExcelWorksheet* sheet, int row, int column, bool removeDollar, const UserLocale& locale);

// Every line feed becomes "<CRLF>"; a carriage return stays.
std::string EncodeLineBreaks(std::string_view text);

// A date serial the user's short way: day, month and year in the locale's
// order with "/", the time after it when not midnight.
std::string ShortDateText(double serial, const UserLocale& locale);

// The last row (1-based) holding anything; 0 for no sheet or an empty one.
int LastUsedRow(ExcelWorksheet* sheet);

}  // namespace quel::regsections
