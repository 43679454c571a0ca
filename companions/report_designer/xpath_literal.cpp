/*
 * Picks the first quote kind the text does not hold, and falls back on joining pieces with
 * concat() when it holds both.
 */
#include "companions/report_designer/xpath_literal.h"

namespace quel {

std::string XPathLiteral(std::string_view text, char preferredQuote) {
  const char other = preferredQuote == '"' ? '\'' : '"';
  for (char quote : {preferredQuote, other})
    if (text.find(quote) == std::string_view::npos) return quote + std::string(text) + quote;
  // concat('a', "'", 'b'): each run without a single quote in single quotes.
  std::string result = "concat(";
  std::string run;
  bool first = true;
  const auto flush = [&](std::string_view part) {
    if (!first) result += ", ";
    result += part;
    first = false;
  };
  // Here the text holds both quote kinds, so concat() gets at least the two arguments it requires:
  // a"b'c becomes concat('a"b', "'", 'c').
  for (char c : text) {
    if (c == '\'') {
      if (!run.empty()) flush("'" + run + "'");
      run.clear();
      flush("\"'\"");
    } else {
      run += c;
    }
  }
  if (!run.empty()) flush("'" + run + "'");
  return result + ")";
}

}  // namespace quel
