/*
 * Translates number format texts to their built-in numbers and back through one table, searched
 * from the front in either direction, so the entries need no order. Two further tests tell dates
 * from plain numbers: one by number range, the other by scanning a format text for date letters.
 */
#include "platform/spreadsheet/number_formats.h"

#include <array>
#include <utility>

namespace quel {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 27> kBuiltInFormats = {{
    {"General", 0},      {"0", 1},          {"0.00", 2},         {"#,##0", 3},          {"#,##0.00", 4},
    {"0%", 9},           {"0.00%", 10},     {"0.00E+00", 11},    {"# ?/?", 12},         {"# ?\?/?\?", 13},
    {"mm-dd-yy", 14},    {"d-mmm-yy", 15},  {"d-mmm", 16},       {"mmm-yy", 17},        {"h:mm AM/PM", 18},
    {"h:mm:ss AM/PM", 19}, {"h:mm", 20},    {"h:mm:ss", 21},     {"m/d/yy h:mm", 22},   {"#,##0 ;(#,##0)", 37},
    {"#,##0.00;(#,##0.00)", 39}, {"mm:ss", 45}, {"[h]:mm:ss", 46}, {"mmss.0", 47},     {"##0.0E+0", 48},
    {"@", 49},           {"#,##0 ;[Red](#,##0)", 38},
}};

}  // namespace

std::optional<int> BuiltInNumberFormatId(std::string_view code) {
  for (const auto& [text, id] : kBuiltInFormats) {
    if (text == code) return id;
  }
  return std::nullopt;
}

std::string_view BuiltInNumberFormatCode(int id) {
  for (const auto& [text, number] : kBuiltInFormats) {
    if (number == id && id != 0) return text;
  }
  return {};
}

bool IsBuiltInDateFormat(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

bool IsDateFormatCode(std::string_view code) {
  // Only the first section (positive numbers) decides.
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';') return false;
    // Letters in a quoted text are literal: without the jump, the "d" in "0 \"days\"" would make a
    // date.
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      // i stands on the closing mark, and the loop's ++i then moves past it.
      i = close;
    } else if (c == '[') {
      // "[Red]0.00" holds a "d" but is no date, while "[h]:mm:ss" is still found by its "mm".
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown as it is, or fills
    } else {
      switch (c) {
        case 'd': case 'D': case 'm': case 'M': case 'y': case 'Y':
        case 'h': case 'H': case 's': case 'S':
          return true;
        default:
          break;
      }
    }
  }
  return false;
}

}  // namespace quel
