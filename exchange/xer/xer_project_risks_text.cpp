/*
 * Appends a single field and leaves separators and line ends to the caller. The field 5" pipe
 * stays bare, while a|"b is written as "a|""b".
 */
#include "exchange/xer/xer_project_risks_text.h"


namespace quel {

namespace {

constexpr char kQuote = '"';

bool NeedsQuotes(std::string_view field) {
  return (!field.empty() && field.front() == kQuote) || field.find_first_of("|\r\n") != std::string_view::npos;
}

}  // namespace

void AppendProjectRiskField(std::string& line, std::string_view field) {
  if (!NeedsQuotes(field)) {
    line += field;
    return;
  }
  line += kQuote;
  for (const char c : field) {
    if (c == kQuote) line += kQuote;
    line += c;
  }
  line += kQuote;
}

}  // namespace quel
