/*
 * Turns A1-style text into zero-based positions and ranges, and back. Column letters and cell
 * references each have their own parser; ranges try whole columns or rows first and then fall back
 * on two cell references. Every parser answers with nothing rather than a clamped value, so a
 * position that comes back lies within the sheet.
 */
#include "platform/spreadsheet/cell_reference.h"

#include <algorithm>
#include <charconv>

namespace quel {

std::optional<std::uint32_t> ParseColumnName(std::string_view letters) {
  // Three letters reach at most 18278 ("ZZZ"), so the sum below cannot overflow.
  if (letters.empty() || letters.size() > 3) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : letters) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    // Letters count from 1, not 0: "AA" is 1 * 26 + 1 = 27, returned as 26.
    number = number * 26 + static_cast<std::uint32_t>(c - 'A' + 1);
  }
  if (number > kSheetColumnCount) return std::nullopt;
  return number - 1;
}

std::string ColumnName(std::uint32_t column) {
  std::string name;
  // There is no zero letter, hence the n - 1 in both places. Column 26 starts at n = 27: 26 % 26
  // gives "A", n becomes 1 and gives another "A", so "AA".
  for (std::uint32_t n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

std::optional<CellPosition> ParseCellReference(std::string_view reference) {
  std::size_t i = 0;
  if (i < reference.size() && reference[i] == '$') ++i;
  const std::size_t lettersStart = i;
  while (i < reference.size() && ((reference[i] >= 'A' && reference[i] <= 'Z') || (reference[i] >= 'a' && reference[i] <= 'z'))) ++i;
  const std::optional<std::uint32_t> column = ParseColumnName(reference.substr(lettersStart, i - lettersStart));
  if (!column) return std::nullopt;
  if (i < reference.size() && reference[i] == '$') ++i;
  // A first digit of 1 to 9 refuses a missing row, a sign and leading zeros such as "A01".
  if (i >= reference.size() || reference[i] < '1' || reference[i] > '9') return std::nullopt;
  std::uint32_t row = 0;
  const char* end = reference.data() + reference.size();
  const auto [next, error] = std::from_chars(reference.data() + i, end, row);
  // Text left after the digits ("B7x") and a row too big for 32 bits end here too.
  if (error != std::errc() || next != end || row == 0 || row > kSheetRowCount) return std::nullopt;
  return CellPosition{row - 1, *column};
}

std::string CellReferenceText(CellPosition position) {
  return ColumnName(position.column) + std::to_string(position.row + 1);
}

namespace {

// "C:D" (whole columns) or "1:5" (whole rows): each side all letters or all
// digits, both sides alike.
std::optional<CellRange> ParseWholeLinesReference(std::string_view reference) {
  const std::size_t colon = reference.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view left = reference.substr(0, colon);
  const std::string_view right = reference.substr(colon + 1);
  const auto allDigits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (allDigits(left) && allDigits(right)) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    // On overflow from_chars leaves the number at 0, which the check below refuses.
    std::from_chars(left.data(), left.data() + left.size(), first);
    std::from_chars(right.data(), right.data() + right.size(), last);
    if (first == 0 || last == 0 || first > kSheetRowCount || last > kSheetRowCount) return std::nullopt;
    // "5:1" becomes rows 0 to 4 over all the columns.
    return CellRange{{std::min(first, last) - 1, 0}, {std::max(first, last) - 1, kSheetColumnCount - 1}};
  }
  const std::optional<std::uint32_t> first = ParseColumnName(left);
  const std::optional<std::uint32_t> last = ParseColumnName(right);
  if (!first || !last) return std::nullopt;
  return CellRange{{0, std::min(*first, *last)}, {kSheetRowCount - 1, std::max(*first, *last)}};
}

}  // namespace

std::optional<CellRange> ParseRangeReference(std::string_view reference) {
  // "A1:C3" falls through, since neither side is all digits or all letters.
  if (std::optional<CellRange> lines = ParseWholeLinesReference(reference)) return lines;
  const std::size_t colon = reference.find(':');
  const std::optional<CellPosition> first = ParseCellReference(reference.substr(0, colon));
  if (!first) return std::nullopt;
  if (colon == std::string_view::npos) return CellRange{*first, *first};
  // A second colon stays in this part and makes it fail.
  const std::optional<CellPosition> last = ParseCellReference(reference.substr(colon + 1));
  if (!last) return std::nullopt;
  return CellRange{{std::min(first->row, last->row), std::min(first->column, last->column)},
                   {std::max(first->row, last->row), std::max(first->column, last->column)}};
}

// Whole columns come out as corner cells: "C:D" is written "C1:D1048576", which parses to the same
// range.
std::string RangeReferenceText(const CellRange& range) {
  if (range.first == range.last) return CellReferenceText(range.first);
  return CellReferenceText(range.first) + ":" + CellReferenceText(range.last);
}

}  // namespace quel
