/*
 * Stateless helpers that test, normalise and scan one-line lists. FindClosingBracket knows only
 * square brackets, so other shapes count there only after NormalizeBrackets has run.
 */
#include "model/links/link_list_text_tokens.h"

#include "core/dates/number_conversion.h"

namespace quel {

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

bool IsValidTaskId(std::string_view text) { return text.find_first_of(kListCharacters) == std::string_view::npos; }

void NormalizeBrackets(std::string& text) {
  for (char& c : text) {
    if (c == '(' || c == '{') c = '[';
    if (c == ')' || c == '}') c = ']';
  }
}

char ScanListToken(std::string_view text, std::size_t& position, bool parentheses) {
  for (; position < text.size(); ++position) {
    const char c = text[position];
    if (c == '[' || c == ']' || c == kListSeparator) return c;
    if (parentheses && (c == '(' || c == ')')) return c;
  }
  // Also pulls a position beyond the end back to the size, so callers can cut text up to it.
  position = text.size();
  return 0;
}

int FindClosingBracket(std::string_view text, std::size_t start) {
  const std::size_t open = text.find('[', start);
  if (open == std::string_view::npos) return -1;
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    // Depth drops only on ']': in "a[b[c]d]" it goes 1, 2, 1, 0 and the result is 7.
    if (text[i] == ']' && --depth == 0) return static_cast<int>(i);
  }
  return -1;
}

long TextToLong(std::string_view text) { return static_cast<long>(ParseIntegerPrefix(text)); }

}  // namespace quel
