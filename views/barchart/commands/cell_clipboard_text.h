#pragma once
// Sheet cells as clipboard text: lines ended by CR LF (a lone LF is read
// too), fields separated by a tab, a field holding a line break wrapped in
// double quotes.
#include <cstddef>
#include <string>
#include <string_view>

namespace quel {

// Where a read has passed the end of the text.
inline constexpr std::size_t kCellTextEnd = std::string_view::npos;

// Appends one field as copied: wrapped in quotes when it holds a line feed
// after its first character.
void AppendCellField(std::string& text, std::string_view field);

struct CellTextSize {
  int columns = 0;
  int lines = 0;
};
// Columns: 1 + the tabs before the first line feed outside quotes; lines:
// the line feeds outside quotes. An empty text has neither.
CellTextSize MeasureCellText(std::string_view text);

// The next field from `position` (moved past it; kCellTextEnd at the end).
// With `skip`, moves past the next line feed instead and returns nothing.
std::string ReadCellField(std::string_view text, std::size_t& position, bool skip);

}  // namespace quel
