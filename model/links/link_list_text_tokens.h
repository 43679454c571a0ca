#pragma once
// The small text rules shared by the one-line lists of a task field (links,
// assignments, risk functions): the entry separator, the brackets that hold
// an entry's details, blank texts and the characters a task ID may not hold.
#include <cstddef>
#include <string>
#include <string_view>

namespace quel {

// Separates the entries of a list.
inline constexpr char kListSeparator = ';';
// A task ID holds none of these.
inline constexpr std::string_view kListCharacters = "[](){},";

// True when the text is empty or holds only blanks.
bool IsBlankText(std::string_view text);
// True when the text holds none of "[](){},".
bool IsValidTaskId(std::string_view text);
// '(' and '{' become '[', ')' and '}' become ']'.
void NormalizeBrackets(std::string& text);
// The next '[', ']' or separator at or after `position` (also '(' and ')'
// with `parentheses`), with `position` left on it; 0 with `position` at the
// text's end when there is none.
char ScanListToken(std::string_view text, std::size_t& position, bool parentheses);
// The position of the ']' that closes the first '[' met from `start`
// (brackets inside it nest); -1 when there is no such pair.
int FindClosingBracket(std::string_view text, std::size_t start);
// The text's leading decimal integer (blanks and a sign allowed before it);
// 0 when there is none. Filters read list numbers with it.
long TextToLong(std::string_view text);

}  // namespace quel
