// Searching one row across its columns or one column down its rows for a
// text or key, with a wildcard at either end, each hit told to the host.
#include <algorithm>
#include <string>
#include <string_view>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/grid_host.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/text.h"

namespace quel {

namespace {

// Named from the side of the cell's value: a wildcard at the front of the search string gives
// EndsWith, one at the back gives StartsWith, one at both ends gives Contains.
enum class SearchRule { Equal, Contains, EndsWith, StartsWith };

struct SearchPattern {
  SearchRule rule = SearchRule::Equal;
  std::string text;
};

bool SearchStartsWith(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }
bool SearchEndsWith(std::string_view text, std::string_view part) {
  // The size test comes first because the subtraction is unsigned: a text shorter than the part
  // would wrap to a huge offset and substr would throw.
  return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// The rule a search string and its wildcard give; false when the wildcard
// stands only inside the string, which finds nothing.
bool ChooseSearchRule(const std::string& search, const std::string& wildcard, SearchPattern& pattern) {
  pattern = {SearchRule::Equal, search};
  // An empty wildcard, or one that does not occur at all, leaves the whole string to be compared
  // for equality. Occurrence is tested without regard to case but the ends are compared exactly,
  // so wildcard "x" in "Xab" counts as standing inside.
  if (wildcard.empty() || MakeLower(search).find(MakeLower(wildcard)) == std::string::npos) return true;
  const bool starts = SearchStartsWith(search, wildcard);
  const bool ends = SearchEndsWith(search, wildcard);
  if (starts && ends) {
    // The two wildcards may not overlap: "*" alone both starts and ends with "*", but its size 1
    // is below 2 and is refused. "*ab*" leaves "ab"; "**" leaves an empty text, which every value
    // contains.
    if (search.size() < 2 * wildcard.size()) throw GridError(GridErrorNumber::kInvalidCall);
    pattern = {SearchRule::Contains, search.substr(wildcard.size(), search.size() - 2 * wildcard.size())};
  } else if (starts) {
    pattern = {SearchRule::EndsWith, search.substr(wildcard.size())};
  } else if (ends) {
    pattern = {SearchRule::StartsWith, search.substr(0, search.size() - wildcard.size())};
  } else {
    return false;
  }
  return true;
}

bool MatchesSearch(const std::string& value, const SearchPattern& pattern, bool caseSensitiveEnd) {
  switch (pattern.rule) {
    case SearchRule::Equal: return EqualsNoCase(value, pattern.text);
    case SearchRule::Contains: return MakeLower(value).find(MakeLower(pattern.text)) != std::string::npos;
    case SearchRule::EndsWith: {
      // The end is cut to the pattern's length in UTF-16 units, not bytes, so the std::string
      // sizes must not be used here.
      const std::string end = Utf16Right(value, Utf16Length(pattern.text));
      return caseSensitiveEnd ? end == pattern.text : EqualsNoCase(end, pattern.text);
    }
    case SearchRule::StartsWith: return EqualsNoCase(Utf16Left(value, Utf16Length(pattern.text)), pattern.text);
  }
  return false;
}

constexpr std::int32_t kSearchText = 0;
constexpr std::int32_t kSearchKey = 1;

}  // namespace

std::int16_t QuelGrid::SearchCells(bool alongRow, std::int32_t type, std::int16_t index, const std::string& text,
                                   std::int16_t idSearch, const std::string& wildcard) {
  if (type != kSearchText && type != kSearchKey) return 0;
  SearchPattern pattern;
  if (!ChooseSearchRule(text, wildcard, pattern)) return 0;
  const int count = alongRow ? cols_ : rows_;
  if (count <= 0) return 0;
  const int fixedLine = index + (alongRow ? fixedRows_ : fixedCols_);
  // Index counts from the first scrolling line, so with one fixed row, -1 reaches row 0. The line
  // at TotalRows or TotalCols itself is still accepted.
  if (fixedLine < 0 || fixedLine > (alongRow ? TotalRows : TotalCols)) {
    throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  }
  // Exact case matters in one combination only: keys, searched down a column, with the wildcard in
  // front. The other rules ignore the flag.
  const bool caseSensitiveEnd = !alongRow && type == kSearchKey;
  std::int16_t hits = 0;
  for (int pos = 0; pos < count; ++pos) {
    const Place place = alongRow ? Place{static_cast<std::int16_t>(fixedLine), static_cast<std::int16_t>(pos + fixedCols_)}
                                 : Place{static_cast<std::int16_t>(pos + fixedRows_), static_cast<std::int16_t>(fixedLine)};
    const GridCellRecord* cell = FindCell(place);
    const std::string empty;
    // A cell without a record is read as empty, so an equality search for an empty text counts it
    // as a hit.
    const std::string& value = cell == nullptr ? empty : (type == kSearchText ? cell->Text : cell->Key);
    if (!MatchesSearch(value, pattern, caseSensitiveEnd)) continue;
    // A hit at 3 that the host moves to 6 makes 7 the next position tested. A value of count - 1
    // or more ends the loop, and a smaller one than the hit changes nothing.
    auto moved = static_cast<std::int16_t>(pos);
    host_.SearchResult(idSearch, moved);
    ++hits;
    // The host may skip ahead or end the scan; it never sends it back.
    pos = std::max<int>(pos, moved);
  }
  return hits;
}

// The row stays fixed and its scrolling columns are walked, so the positions told to the host are
// column numbers.
std::int16_t QuelGrid::SearchCol(std::int32_t type, std::int16_t row, const std::string& text, std::int16_t idSearch,
                                 const std::string& wildcard) {
  return SearchCells(true, type, row, text, idSearch, wildcard);
}

// The column stays fixed here, and the host is told row numbers.
std::int16_t QuelGrid::SearchRow(std::int32_t type, std::int16_t col, const std::string& text, std::int16_t idSearch,
                                 const std::string& wildcard) {
  return SearchCells(false, type, col, text, idSearch, wildcard);
}

}  // namespace quel
