/*
 * Cuts the bytes of a file into UTF-8 lines and each line into fields, and finds the columns of a
 * definition record. The functions share no changing state. Field 0 is the record number, so a
 * mapped position can go straight to FieldAt, which answers -1 with empty text.
 */
#include "exchange/mpx/mpx_text.h"

#include "core/text.h"
#include "exchange/framework/delimited_text.h"
#include "platform/text/ansi_code_page.h"

namespace quel {
namespace {
constexpr char kQuote = '"';
}  // namespace

std::vector<std::string> SplitMpxLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t last = end;
    if (last > begin && bytes[last - 1] == '\r') --last;
    lines.push_back(AnsiToUtf8(bytes.substr(begin, last - begin)));
    begin = next;
  }
  return lines;
}

std::vector<std::string> SplitMpxFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  int quotes = 0;
  // Runs one step past the end to close the last field, so an empty line gives one blank field.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || (line[i] == separator && quotes % 2 == 0)) {
      fields.push_back(UnquoteDelimitedField(line.substr(begin, i - begin)));
      begin = i + 1;
      quotes = 0;
    } else if (line[i] == kQuote) {
      ++quotes;
    }
  }
  return fields;
}

std::string GetMpxField(std::string_view line, int n, char separator) {
  if (n < 0) return {};
  // Returns a copy, because the split fields are gone after this line.
  return FieldAt(SplitMpxFields(line, separator), n);
}

const std::string& FieldAt(const std::vector<std::string>& fields, int n) {
  // Static, so that the returned reference stays valid after the call.
  static const std::string empty;
  if (n < 0 || static_cast<std::size_t>(n) >= fields.size()) return empty;
  return fields[static_cast<std::size_t>(n)];
}

// The definition 61, 90, 1 with the list "90,1,40" gives 1, 2, -1.
std::vector<int> MapFieldPositions(const std::vector<std::string>& definition, std::string_view list) {
  std::vector<int> positions;
  std::size_t begin = 0;
  while (begin <= list.size()) {
    std::size_t end = list.find(',', begin);
    if (end == std::string_view::npos) end = list.size();
    const std::string entry = MakeLower(list.substr(begin, end - begin));
    int found = -1;
    for (std::size_t f = 1; f < definition.size() && found < 0; ++f)
      if (MakeLower(definition[f]) == entry) found = static_cast<int>(f);
    positions.push_back(found);
    begin = end + 1;
  }
  return positions;
}

}  // namespace quel
