/*
 * Decides the type of a typed text by trying readings in a fixed order: boolean, number,
 * percentage, date, and text when none fits. Each helper must match the whole text and yields
 * nothing otherwise, so a half-matching entry is never cut short. Nothing is trimmed, so a number
 * with a space before it stays text. Only the order of day, month and year depends on the locale;
 * the decimal sign is a point throughout.
 */
#include "platform/spreadsheet/excel/entered_text.h"

#include <array>
#include <charconv>
#include <optional>

#include "core/dates/ole_date_time.h"
#include "core/text.h"

namespace quel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point and an exponent, no grouping.
std::optional<double> PlainNumber(std::string_view text) {
  // The sign is taken off here because from_chars accepts no leading "+". The check on the next
  // character refuses doubled signs such as "+-5".
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    const std::optional<double> rest = PlainNumber(text.substr(1));
    if (!rest || text.size() < 2 || text[1] == '+' || text[1] == '-') return std::nullopt;
    return text.front() == '-' ? -*rest : *rest;
  }
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Refuses "." and "e5", which have no digits before the exponent.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponentStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number out of range, such as "1e999", is refused and so ends up as text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Three fields of digits between one kind of separator.
std::optional<std::array<int, 3>> DateFields(std::string_view text, char separator, std::array<std::size_t, 3>& widths) {
  std::array<int, 3> fields{};
  std::size_t start = 0;
  for (int f = 0; f < 3; ++f) {
    const std::size_t end = f < 2 ? text.find(separator, start) : text.size();
    // Four digits at most keep the value small. The last field runs to the end of the text, so a
    // third separator fails as a non-digit.
    if (end == std::string_view::npos || end == start || end - start > 4) return std::nullopt;
    int value = 0;
    for (std::size_t i = start; i < end; ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    fields[static_cast<std::size_t>(f)] = value;
    widths[static_cast<std::size_t>(f)] = end - start;
    start = end + 1;
  }
  return fields;
}

std::optional<double> DateSerial(int year, int month, int day) {
  const OleDateTime date(year, month, day);
  if (!date.IsValid() || year < 1900 || year > 9999) return std::nullopt;
  return date.GetValue();
}

// A two-digit year is the nearest: below 30 this century, else the last.
int FullYear(int year, std::size_t width) {
  // The width counts digits as typed: "29" is 2029 and "30" is 1930, while "0029" stays 29 and is
  // refused later as before 1900.
  if (width > 2) return year;
  return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<double> EnteredDate(std::string_view text, const UserLocale& locale) {
  std::array<std::size_t, 3> widths{};
  // Four digits first means year, month, day in any locale: "2024-03-05" is 5 March even where the
  // month comes first.
  if (const auto iso = DateFields(text, '-', widths); iso && widths[0] == 4) return DateSerial((*iso)[0], (*iso)[1], (*iso)[2]);
  for (char separator : {'/', '-', '.'}) {
    // The first separator that gives three fields settles the matter. With the day first,
    // "12.03.24" is 12 March 2024; a year of one or three digits leaves the entry as text.
    const auto fields = DateFields(text, separator, widths);
    if (!fields) continue;
    const auto [a, b, c] = *fields;
    switch (locale.dateOrder) {
      case UserLocale::DateOrder::DayMonthYear:
        if (widths[2] != 2 && widths[2] != 4) return std::nullopt;
        return DateSerial(FullYear(c, widths[2]), b, a);
      case UserLocale::DateOrder::MonthDayYear:
        if (widths[2] != 2 && widths[2] != 4) return std::nullopt;
        return DateSerial(FullYear(c, widths[2]), a, b);
      case UserLocale::DateOrder::YearMonthDay:
        if (widths[0] != 2 && widths[0] != 4) return std::nullopt;
        return DateSerial(FullYear(a, widths[0]), b, c);
    }
  }
  return std::nullopt;
}

}  // namespace

CellValue InterpretEnteredText(std::string_view text, std::string_view numberFormat, const UserLocale& locale) {
  // An empty entry gives an empty value, even in a cell formatted "@".
  if (text.empty()) return {};
  if (numberFormat == "@" || text.front() == '=') return CellValue::OfText(text);
  if (EqualsNoCase(text, "TRUE")) return CellValue::OfBoolean(true);
  if (EqualsNoCase(text, "FALSE")) return CellValue::OfBoolean(false);
  if (const std::optional<double> number = PlainNumber(text)) return CellValue::OfNumber(*number);
  if (text.size() > 1 && text.back() == '%') {
    // "12.5%" is stored as 0.125; the cell's number format is not changed here.
    if (const std::optional<double> number = PlainNumber(text.substr(0, text.size() - 1))) {
      return CellValue::OfNumber(*number / 100.0);
    }
  }
  if (const std::optional<double> date = EnteredDate(text, locale)) return CellValue::OfDate(*date);
  return CellValue::OfText(text);
}

}  // namespace quel
