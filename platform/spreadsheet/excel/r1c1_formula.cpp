#include "platform/spreadsheet/excel/r1c1_formula.h"

#include <cctype>
#include <cstdint>

namespace quel {

namespace {

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '$';
}

// One part of a reference after its letter: nothing (the cell's own row or
// column), a number (absolute, from 1) or a bracketed offset.
struct ReferencePart {
  bool relative = true;
  std::int64_t value = 0;
};

std::optional<ReferencePart> ReadPart(std::string_view text, std::size_t& at) {
  ReferencePart part;
  if (at < text.size() && text[at] == '[') {
    std::size_t i = at + 1;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0 && i - digits < 8)
      part.value = part.value * 10 + (text[i++] - '0');
    if (i == digits || i >= text.size() || text[i] != ']') return std::nullopt;
    if (negative) part.value = -part.value;
    at = i + 1;
    return part;
  }
  const std::size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 && at - digits < 8)
    part.value = part.value * 10 + (text[at++] - '0');
  if (at > digits) {
    part.relative = false;
    if (part.value == 0) return std::nullopt;
  }
  return part;
}

// The reference starting at `at` ("R[1]C", "R3C2", "RC"), its A1 text and
// the position after it; none when the text there is no reference.
std::optional<std::string> ReadReference(std::string_view text, std::size_t& at, CellPosition cell, bool& outside) {
  std::size_t i = at;
  if (i >= text.size() || (text[i] != 'R' && text[i] != 'r')) return std::nullopt;
  ++i;
  const std::optional<ReferencePart> row = ReadPart(text, i);
  if (!row || i >= text.size() || (text[i] != 'C' && text[i] != 'c')) return std::nullopt;
  ++i;
  const std::optional<ReferencePart> column = ReadPart(text, i);
  if (!column) return std::nullopt;
  // "RC2X" or "R1C1(" is a name or a function, not a reference.
  if (i < text.size() && (IsNameCharacter(text[i]) || text[i] == '(')) return std::nullopt;
  const std::int64_t r = row->relative ? std::int64_t{cell.row} + row->value : row->value - 1;
  const std::int64_t c = column->relative ? std::int64_t{cell.column} + column->value : column->value - 1;
  if (r < 0 || c < 0 || r >= kSheetRowCount || c >= kSheetColumnCount) {
    outside = true;
    return std::nullopt;
  }
  at = i;
  return (column->relative ? "" : "$") + ColumnName(static_cast<std::uint32_t>(c)) + (row->relative ? "" : "$") +
         std::to_string(r + 1);
}

}  // namespace

std::optional<std::string> R1C1ToA1(std::string_view formula, CellPosition cell) {
  std::string a1;
  a1.reserve(formula.size());
  std::size_t at = 0;
  while (at < formula.size()) {
    const char c = formula[at];
    if (c == '"' || c == '\'') {
      // Up to the closing quote; a doubled quote stays inside.
      std::size_t end = at + 1;
      while (end < formula.size()) {
        if (formula[end] == c) {
          if (end + 1 < formula.size() && formula[end + 1] == c) {
            end += 2;
            continue;
          }
          break;
        }
        ++end;
      }
      end = std::min(end + 1, formula.size());
      a1.append(formula.substr(at, end - at));
      at = end;
      continue;
    }
    const bool startsName = at == 0 || !IsNameCharacter(formula[at - 1]);
    bool outside = false;
    if (startsName) {
      std::size_t next = at;
      if (std::optional<std::string> reference = ReadReference(formula, next, cell, outside)) {
        a1 += *reference;
        at = next;
        continue;
      }
      if (outside) return std::nullopt;
    }
    a1 += c;
    ++at;
  }
  return a1;
}

}  // namespace quel
