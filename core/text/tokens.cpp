#include "core/text/tokens.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/resource_strings.h"
#include "core/text.h"

namespace quel {

namespace {

std::string SeparatorText(char32_t separator) {
  std::string text;
  AppendUtf8(text, separator);
  return text;
}

// Calls visit(piece, isLast) for every piece of the text between whole
// occurrences of `separator` (which must not be empty).
template <typename Visit>
void ForEachPiece(std::string_view text, std::string_view separator, Visit visit) {
  std::size_t begin = 0;
  for (std::size_t hit; (hit = text.find(separator, begin)) != std::string_view::npos;
       begin = hit + separator.size())
    visit(text.substr(begin, hit - begin), false);
  visit(text.substr(begin), true);
}

}  // namespace

int CountTokens(std::string_view text, char32_t separator) {
  const std::string sep = SeparatorText(separator);
  int count = 1;
  for (std::size_t pos = text.find(sep); pos != std::string_view::npos; pos = text.find(sep, pos + sep.size())) ++count;
  return count;
}

int CountHashTokens(std::string_view text) { return CountTokens(text, U'#'); }

std::string GetToken(std::string_view text, int n, char32_t separator) {
  if (n < 0) return {};
  const std::string sep = SeparatorText(separator);
  std::size_t begin = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t hit = text.find(sep, begin);
    if (hit == std::string_view::npos) return {};
    begin = hit + sep.size();
  }
  const std::size_t end = text.find(sep, begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::string GetHashToken(std::string_view text, int n) { return GetToken(text, n, U'#'); }

void SplitTokens(StringArray& out, std::string_view text, char32_t separator) {
  out.clear();
  ForEachPiece(text, SeparatorText(separator), [&](std::string_view piece, bool isLast) {
    if (!isLast || !piece.empty()) out.emplace_back(piece);
  });
}

void SplitTokensFrom(StringArray& out, std::string_view text, char32_t separator, int first) {
  int number = 0;
  ForEachPiece(text, SeparatorText(separator), [&](std::string_view piece, bool isLast) {
    if (isLast || number >= first) out.emplace_back(piece);
    ++number;
  });
}

void SplitHashList(StringArray& out, std::string_view text) {
  // '#' and '|' are ASCII, so a byte search never splits a UTF-8 character.
  std::size_t begin = 0;
  for (std::size_t hit; (hit = text.find_first_of("#|", begin)) != std::string_view::npos; begin = hit + 1)
    out.emplace_back(text.substr(begin, hit - begin));
  out.emplace_back(text.substr(begin));
}

void LoadStringList(StringArray& out, unsigned int number) { SplitHashList(out, LoadResString(number)); }

void SplitAtText(StringArray& out, std::string_view text, std::string_view separator) {
  if (separator.empty()) {
    if (!text.empty()) out.emplace_back(text);
    return;
  }
  ForEachPiece(text, separator, [&](std::string_view piece, bool isLast) {
    if (!isLast || !piece.empty()) out.emplace_back(piece);
  });
}

void RemoveDuplicateStrings(StringArray& strings) {
  std::unordered_set<std::string_view> seen;
  seen.reserve(strings.size());
  StringArray kept;
  kept.reserve(strings.size());
  // The views point into `strings`, which stays untouched until the loop ends.
  for (const std::string& entry : strings)
    if (seen.insert(entry).second) kept.push_back(entry);
  strings = std::move(kept);
}

std::string LoadFilterString(unsigned int number) {
  const std::string text = LoadResString(number);
  // Cut at the limit, before a character whose UTF-16 form would cross it.
  std::size_t end = 0;
  for (int units = 0; end < text.size();) {
    std::size_t length = 0;
    const int width = DecodeUtf8At(text, end, &length) >= 0x10000 ? 2 : 1;
    if (units + width > kMaxFilterTextLength) break;
    units += width;
    end += length;
  }
  std::string filter = text.substr(0, end);
  std::replace(filter.begin(), filter.end(), '|', '\0');
  return filter;
}

}  // namespace quel
