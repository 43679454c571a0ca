#pragma once
// Cell positions and ranges of a worksheet in the A1 form ("B7", "A1:C1"),
// zero-based inside, within the largest sheet a workbook can hold
// (XFD1048576).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quel {

inline constexpr std::uint32_t kSheetRowCount = 1048576;
inline constexpr std::uint32_t kSheetColumnCount = 16384;

struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct CellRange {
  CellPosition first;
  CellPosition last;
  bool Contains(std::uint32_t row, std::uint32_t column) const {
    return row >= first.row && row <= last.row && column >= first.column && column <= last.column;
  }
  bool Overlaps(const CellRange& other) const {
    return first.row <= other.last.row && other.first.row <= last.row && first.column <= other.last.column &&
           other.first.column <= last.column;
  }
  std::uint64_t CellCount() const {
    return std::uint64_t{last.row - first.row + 1} * (last.column - first.column + 1);
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// "A" is 0, "Z" 25, "AA" 26; none past "XFD" or for anything but letters.
std::optional<std::uint32_t> ParseColumnName(std::string_view letters);
std::string ColumnName(std::uint32_t column);

// "B7" or "$B$7"; none for a malformed text or a cell beyond XFD1048576.
std::optional<CellPosition> ParseCellReference(std::string_view reference);
std::string CellReferenceText(CellPosition position);

// "A1:C3" or a single cell "B2", or whole columns "C:D" or rows "1:5"; the
// corners are put in order.
std::optional<CellRange> ParseRangeReference(std::string_view reference);
std::string RangeReferenceText(const CellRange& range);

}  // namespace quel
