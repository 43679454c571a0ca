/*
 * Splits and quotes delimited text. Counting and picking fields share one scanner that passes
 * views into the caller's text to a visitor, while the record splitter runs its own loop because
 * its separator may take several bytes. Both track quotes by flipping a flag at each one, so a
 * doubled quote flips it twice and leaves the state as it was.
 */
#include "core/text/csv_text.h"

#include "core/text.h"

namespace quel {

namespace {

// Byte ranges of the fields; the quote and the comma are ASCII, so scanning
// bytes never splits a UTF-8 character.
template <typename Visit>
void ForEachCsvField(std::string_view text, Visit visit) {
  bool inQuotes = false;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      inQuotes = !inQuotes;
    } else if (text[i] == ',' && !inQuotes) {
      // The visitor returns false to stop the scan early.
      if (!visit(text.substr(begin, i - begin))) return;
      begin = i + 1;
    }
  }
  // The last field has no comma after it, so it is visited here, even when empty: "a," has two
  // fields and an empty text one.
  visit(text.substr(begin));
}

std::string UnquotePiece(std::string_view piece) {
  if (piece.empty() || piece.front() != '"') return std::string(piece);
  piece.remove_prefix(1);
  // The emptiness test covers a piece that was a single quote.
  if (!piece.empty() && piece.back() == '"') piece.remove_suffix(1);
  return ReplaceAll(piece, "\"\"", "\"");
}

}  // namespace

int CountCsvFields(std::string_view text) {
  int count = 0;
  ForEachCsvField(text, [&](std::string_view) { return ++count, true; });
  return count;
}

std::string GetCsvField(std::string_view text, int n) {
  std::string_view field;
  int number = 0;
  ForEachCsvField(text, [&](std::string_view piece) {
    field = piece;
    // For n = 1 in "a,b,c" the visitor goes on after "a" (0 < 1) and stops at "b", leaving it in
    // `field`. If the fields run out first, the last one stays there.
    return number++ < n;
  });
  // A lone quote is both front and back, hence the minimum of two characters.
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  return std::string(field);
}

std::string CsvQuote(std::string_view value) {
  if (value.find_first_of("\",") == std::string_view::npos) return std::string(value);
  return '"' + ReplaceAll(value, "\"", "\"\"") + '"';
}

std::string CsvQuoteField(std::string_view value, char separator) {
  // The array has no terminating zero, so its size is passed explicitly below.
  const char special[] = {'"', ',', '\r', '\n', separator};
  if (value.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos)
    return std::string(value);
  return '"' + ReplaceAll(value, "\"", "\"\"") + '"';
}

void SplitQuotedRecordToMap(std::map<std::string, std::string>& values, const StringArray& names,
                            std::string_view record, char32_t separator, int first) {
  std::string sep;
  AppendUtf8(sep, separator);
  auto name = names.begin();
  bool inQuotes = false;
  std::size_t begin = 0;
  int number = 0;
  for (std::size_t i = 0; i < record.size();) {
    if (record[i] == '"') {
      inQuotes = !inQuotes;
      ++i;
    } else if (!inQuotes && record.compare(i, sep.size(), sep) == 0) {
      // The count rises for each piece, but a name is used up only from `first` on: with first =
      // 1, "7,"a,b",c" skips 7 and stores a,b under the first name.
      if (number++ >= first && name != names.end()) values[*name++] = UnquotePiece(record.substr(begin, i - begin));
      i += sep.size();
      begin = i;
    } else {
      ++i;
    }
  }
  if (name != names.end()) values[*name] = std::string(record.substr(begin));
}

}  // namespace quel
