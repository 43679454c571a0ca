/*
 * Writes cells as clipboard text, counts the columns and lines of such a text, and reads it back
 * field by field through a position the caller keeps.
 */
#include "views/barchart/commands/cell_clipboard_text.h"

namespace quel {

void AppendCellField(std::string& text, std::string_view field) {
  // The search starts at the second character, so a field whose only line feed comes first is left
  // unquoted.
  const bool quoted = field.size() > 1 && field.find('\n', 1) != std::string_view::npos;
  if (quoted) text += '"';
  text += field;
  if (quoted) text += '"';
}

// A, tab, B, CR LF gives 2 columns and 1 line; without the closing line feed it gives 2 columns
// and 0 lines.
CellTextSize MeasureCellText(std::string_view text) {
  CellTextSize size;
  if (text.empty()) return size;
  size.columns = 1;
  bool quoted = false;
  bool firstLine = true;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\t' && firstLine) {
      ++size.columns;
    } else if (c == '\n' && !quoted) {
      ++size.lines;
      firstLine = false;
    }
  }
  return size;
}

std::string ReadCellField(std::string_view text, std::size_t& position, bool skip) {
  std::string field;
  if (position == kCellTextEnd) return field;
  if (skip) {
    const std::size_t lineFeed = text.find('\n', position);
    position = lineFeed == std::string_view::npos ? kCellTextEnd : lineFeed + 1;
    return field;
  }
  bool quoted = false;
  while (position < text.size()) {
    const char c = text[position];
    if (c == '\t') {
      ++position;
      return field;
    }
    if (c == '"') {
      // A doubled quote stands for one quote character and leaves the quoted state alone.
      if (position + 1 < text.size() && text[position + 1] == '"') {
        field += '"';
        position += 2;
      } else {
        quoted = !quoted;
        ++position;
      }
      continue;
    }
    if (c == '\n' && !quoted) {
      // The CR belongs to the line ending, so it is dropped. The position stays on the line feed,
      // so further reads return empty fields until a call with skip moves past it.
      if (!field.empty() && field.back() == '\r') field.pop_back();
      return field;
    }
    field += c;
    ++position;
  }
  position = kCellTextEnd;
  return field;
}

}  // namespace quel
