#pragma once
// Reading the workbook's cells as the register import takes them: every
// value as text (numbers with the point and up to 15 significant digits,
// dates the user's short way, flags "True"/"False"), line feeds as the
// register's "<CRLF>" markers.
#include <string>
#include <string_view>

namespace quel {
class ExcelWorksheet;
struct UserLocale;
}  // namespace quel

namespace quel::regimport {

// "" for no sheet, a row or column below 1, an error value or a formula
// (nothing is evaluated). With `removeDollar` every "$" goes.
std::string GetCellText(ExcelWorksheet* sheet, int row, int column, bool removeDollar, const UserLocale& locale);

// Every line feed becomes "<CRLF>"; a carriage return stays.
std::string EncodeLineBreaks(std::string_view text);

// A date serial the user's short way: day, month and year in the locale's
// order with "/", the time after it when not midnight.
std::string ShortDateText(double serial, const UserLocale& locale);

}  // namespace quel::regimport
