#pragma once
// Comma-separated values as the text exchange formats write them: a comma
// preceded by an odd number of double quotes lies inside a quoted field and
// does not separate. Doubled quotes inside a field are kept as they stand.
#include <map>
#include <string>
#include <string_view>

#include "core/text/tokens.h"

namespace quel {

// 1 + the number of commas outside quotes.
int CountCsvFields(std::string_view text);
// The n-th field (from 0). A field that begins and ends with a quote loses
// those two quotes. When n is beyond the last field the last field is
// returned; a negative n gives the first field.
std::string GetCsvField(std::string_view text, int n);
// The value with every quote doubled, wrapped in quotes when it held a quote
// or a comma; otherwise unchanged.
std::string CsvQuote(std::string_view value);
// A field of a delimited file as RFC 4180 wants it: quoted (quotes doubled)
// when it holds a quote, a comma, a line break or the file's separator.
std::string CsvQuoteField(std::string_view value, char separator);

// Splits one delimited record into named values. Every quote switches between
// inside and outside quotes; a separator outside quotes ends a piece. Pieces
// numbered from `first` on are stored, in order, under the names of `names`:
// a piece that begins with a quote loses that quote and a closing quote, and
// its doubled quotes become single. The text after the last separator is then
// stored unchanged under the next name, when one is left. Pieces for which no
// name is left are ignored. Entries already in `values` stay unless a name
// overwrites them.
void SplitQuotedRecordToMap(std::map<std::string, std::string>& values, const StringArray& names,
                            std::string_view record, char32_t separator, int first);

}  // namespace quel
