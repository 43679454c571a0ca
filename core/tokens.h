#pragma once
// Token lists: texts whose items are separated by one character, usually '#'
// (many string-table texts are such lists) or '|'. N separators make N+1
// tokens, so an empty text is one empty token; tokens count from 0.
#include <string>
#include <string_view>
#include <vector>

using StringArray = std::vector<std::string>;

int CountTokens(std::string_view text, char32_t separator);
int CountHashTokens(std::string_view text);
// The n-th token; empty when the text has fewer than n separators.
std::string GetToken(std::string_view text, int n, char32_t separator);
std::string GetHashToken(std::string_view text, int n);

// Replaces the array's contents by the tokens; a last empty token is dropped
// ("a#b#" gives two entries, "" none).
void SplitTokens(StringArray& out, std::string_view text, char32_t separator);
// Appends the tokens numbered from `first` on, and always the last token.
void SplitTokensFrom(StringArray& out, std::string_view text, char32_t separator, int first);
// Appends every piece separated by '#' or '|', a last empty piece included.
void SplitHashList(StringArray& out, std::string_view text);
// SplitHashList of a string-table text (appends).
void LoadStringList(StringArray& out, unsigned int number);
// Appends the pieces separated by whole occurrences of `separator`; a last
// empty piece is not appended.
void SplitAtText(StringArray& out, std::string_view text, std::string_view separator);
// Removes entries equal (case-sensitively) to an earlier entry; first
// occurrences keep their order.
void RemoveDuplicateStrings(StringArray& strings);

// A file-dialog filter list: the string-table text with every '|' replaced by
// a NUL character (the double-NUL list a file dialog expects).
std::string LoadFilterString(unsigned int number);
