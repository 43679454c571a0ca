/*
 * Reads delimited text one line at a time and cuts fields out of the current line on demand. The
 * current line is shared state: a header must be current when its columns are mapped, and the
 * positions found then serve the data lines read after it.
 */
#include "exchange/framework/delimited_text.h"

#include <algorithm>

#include "core/text.h"

namespace quel {
namespace {

constexpr char kQuote = '"';

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

std::string UnquoteDelimitedField(std::string_view field) {
  if (field.find(kQuote) == std::string_view::npos) return std::string(field);
  // The size test keeps a lone quote from counting as both ends. The field "a""b" loses its outer
  // quotes, then the loop gives a"b.
  if (field.size() >= 2 && field.front() == kQuote && field.back() == kQuote)
    field = field.substr(1, field.size() - 2);
  std::string text;
  text.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == kQuote) {
      // A quote with nothing after it is dropped.
      if (++i == field.size()) break;
    }
    text += field[i];
  }
  return text;
}

bool DelimitedTextReader::ReadNextLine(std::istream& file) {
  line_.clear();
  std::string read;
  while (std::getline(file, read)) {
    if (!read.empty() && read.back() == '\r') read.pop_back();
    if (IsBlank(read)) continue;
    line_ = std::move(read);
    // The flag can be set while the line just read is still to be used, so the return value
    // decides whether there is a line.
    endOfFile_ = file.peek() == std::char_traits<char>::eof();
    return true;
  }
  endOfFile_ = true;
  return false;
}

std::string DelimitedTextReader::GetDelimitedField(int n) const {
  if (n < 0) return {};
  int field = 0;
  int quotes = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < line_.size(); ++i) {
    if (line_[i] == kQuote) {
      ++quotes;
    } else if (line_[i] == separator_ && quotes % 2 == 0) {
      if (field == n) return UnquoteDelimitedField(std::string_view(line_).substr(begin, i - begin));
      ++field;
      quotes = 0;
      begin = i + 1;
    }
  }
  return field == n ? UnquoteDelimitedField(std::string_view(line_).substr(begin)) : std::string();
}

void DelimitedTextReader::SetExpectedColumns(std::string_view list) {
  expected_.clear();
  for (;;) {
    const std::size_t comma = list.find(',');
    expected_.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  columnMap_.assign(expected_.size(), -1);
}

bool DelimitedTextReader::MapHeaderColumns() {
  columnMap_.assign(expected_.size(), -1);
  // Separators inside quotes are counted too, so this may exceed the real number of fields; the
  // surplus ones read as empty.
  const int fields = 1 + static_cast<int>(std::count(line_.begin(), line_.end(), separator_));
  bool found = false;
  for (int j = 0; j < fields; ++j) {
    const std::string name = MakeUpper(GetDelimitedField(j));
    for (std::size_t i = 0; i < expected_.size(); ++i) {
      // Only the header's side is upper-cased, so an expected name with lower-case letters never
      // matches.
      if (expected_[i] == name) {
        columnMap_[i] = j;
        found = true;
      }
    }
  }
  return found;
}

int DelimitedTextReader::GetColumnPosition(int expected) const {
  if (expected < 0 || expected >= static_cast<int>(columnMap_.size())) return -1;
  return columnMap_[static_cast<std::size_t>(expected)];
}

}  // namespace quel
