#pragma once
// Token lists: texts whose items are separated by one character, usually '#'
// (many string-table texts are such lists) or '|'. N separators make N+1
// tokens, so an empty text is one empty token; tokens count from 0.
// Separators are code points; the texts are UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

using StringArray = std::vector<std::string>;

int CountTokens(std::string_view text, char32_t separator);
int CountHashTokens(std::string_view text);
// The n-th token; empty when the text has fewer than n separators or n is
// negative.
std::string GetToken(std::string_view text, int n, char32_t separator);
std::string GetHashToken(std::string_view text, int n);

// Replaces the array's contents by the tokens; a last empty token is dropped
// ("a#b#" gives two entries, "" none).
void SplitTokens(StringArray& out, std::string_view text, char32_t separator);
// Appends the tokens numbered from `first` on, and always the last token (the
// text after the last separator, even when empty), whatever its number.
void SplitTokensFrom(StringArray& out, std::string_view text, char32_t separator, int first);
// Appends every piece separated by '#' or '|', a last empty piece included
// (so an empty text appends one empty entry).
void SplitHashList(StringArray& out, std::string_view text);
// SplitHashList of a string-table text (appends; the array is not cleared).
void LoadStringList(StringArray& out, unsigned int number);
// Appends the pieces separated by whole occurrences of `separator`, found from
// left to right; a last empty piece is not appended. An empty separator
// separates nothing: the whole text is the one piece.
void SplitAtText(StringArray& out, std::string_view text, std::string_view separator);
// Removes entries equal (case-sensitively) to an earlier entry; first
// occurrences keep their order.
void RemoveDuplicateStrings(StringArray& strings);

// Longest filter text a file dialog is given, in UTF-16 units.
inline constexpr int kMaxFilterTextLength = 999;
// A file-dialog filter list: the string-table text, cut to
// kMaxFilterTextLength UTF-16 units (never inside a character), with every '|'
// replaced by a NUL character. A text ending in "||" thus gives the double-NUL
// list a file dialog expects (c_str() supplies the final NUL).
std::string LoadFilterString(unsigned int number);

}  // namespace quel
