/*
 * Counts the occurrences of a text in each cell and steps through them as one flat list. Changing
 * the text or options only discards the list; the next FindNext builds it again from the cells it
 * is given. FindPrevious walks back over the existing list and does not search.
 */
#include "views/barchart/find/column_find.h"

#include <algorithm>
#include <utility>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Word breaks the whole-word test ignores; the blank is not one of them.
constexpr std::string_view kIgnoredInWords = "\t{}[]().,";

std::string WithoutIgnoredCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (kIgnoredInWords.find(c) == std::string_view::npos) out += c;
  return out;
}

bool BlankAt(std::string_view text, std::size_t position) {
  return position < text.size() && text[position] == ' ';
}

// Whether the first occurrence of `search` in `remaining` (the cell text from
// the occurrence found on) stands as a word of its own: blanks, or the ends
// of the text, on both sides once brackets, points and commas are set aside.
bool IsWholeWord(std::string_view cellText, std::string_view remaining, std::string_view search) {
  const std::size_t length = search.size();
  // The caller has already found the text in this cell, so equal lengths mean the cell holds
  // nothing else.
  if (cellText.size() == length) return true;
  const std::string text = WithoutIgnoredCharacters(remaining);
  const std::size_t p = text.find(search);
  if (p == std::string::npos) return false;
  const bool endsText = p + length == text.size();
  // For example, "a (cat), b" is reduced to "a cat b": the match is at 2, with blanks at 1 and 5,
  // so it is a whole word.
  if (p == 0) return endsText || BlankAt(text, length);
  if (endsText) return BlankAt(text, p - 1);
  return BlankAt(text, p - 1) && BlankAt(text, p + length);
}

}  // namespace

int CountCellMatches(std::string_view cellText, std::string_view search, const FindOptions& options) {
  // Besides saving work, refusing an empty search keeps the loop below finite, since it advances
  // by the search length.
  if (search.empty() || cellText.size() < search.size()) return 0;
  std::string lowered;
  if (!options.matchCase) {
    // Only the cell text is lowered here; without matchCase the search text must arrive in lower
    // case, as Search passes it. The string lives outside this block because cellText then points
    // into it.
    lowered = MakeLower(cellText);
    cellText = lowered;
  }
  int count = 0;
  for (std::size_t from = 0;;) {
    const std::size_t at = cellText.find(search, from);
    if (at == std::string_view::npos) break;
    if (!options.wholeWords || IsWholeWord(cellText, cellText.substr(from), search)) ++count;
    // Matches do not overlap: "aa" is counted twice in "aaaa", at 0 and 2.
    from = at + search.size();
  }
  return count;
}

bool FindHistory::Add(const std::string& text) {
  // A text already present keeps its place; new ones go to the front.
  if (std::find(entries_.begin(), entries_.end(), text) != entries_.end()) return false;
  entries_.insert(entries_.begin(), text);
  return true;
}

void ColumnFind::SetSearchText(std::string text) {
  if (text != search_) addToHistory_ = true;
  search_ = std::move(text);
  previousEnabled_ = false;
  Reset();
}

void ColumnFind::SetOptions(const FindOptions& options) {
  options_ = options;
  Reset();
}

void ColumnFind::Reset() {
  matches_.clear();
  current_ = -1;
  searchNeeded_ = true;
}

void ColumnFind::Search(const FindCells& cells) {
  matches_.clear();
  current_ = -1;
  const std::string search = options_.matchCase ? search_ : MakeLower(search_);
  const int rows = cells.RowCount();
  const int columns = cells.ColumnCount();
  for (int step = 0; step < rows; ++step) {
    // With 5 rows, bottomToTop visits 4 down to 0; columns still run from first to last.
    const int row = options_.bottomToTop ? rows - 1 - step : step;
    for (int column = 0; column < columns; ++column) {
      const int found = CountCellMatches(cells.CellText(row, column), search, options_);
      // A cell with three occurrences gets three entries, so the counter counts occurrences and
      // FindNext may stay on the same row.
      for (int i = 0; i < found; ++i) matches_.push_back({row, column});
    }
  }
}

bool ColumnFind::FindNext(const FindCells& cells, FindHistory& history, FindMatch* next) {
  if (search_.empty()) return false;
  if (addToHistory_) {
    history.Add(search_);
    addToHistory_ = false;
  }
  if (searchNeeded_) {
    Search(cells);
    searchNeeded_ = false;
  }
  previousEnabled_ = !matches_.empty();
  // There is no wrapping: at the last match the position stays, so FindPrevious can still step
  // back. An empty list also ends here, as -1 >= -1.
  if (current_ >= MatchCount() - 1) return false;
  ++current_;
  if (next != nullptr) *next = matches_[static_cast<std::size_t>(current_)];
  return true;
}

bool ColumnFind::FindPrevious(FindMatch* previous) {
  if (current_ <= 0) return false;
  --current_;
  if (previous != nullptr) *previous = matches_[static_cast<std::size_t>(current_)];
  return true;
}

std::string ColumnFind::CounterText() const {
  if (matches_.empty()) return LoadResString(kStrFindNoMatches);
  // The position is zero-based, so the first match shows as 1.
  return Format(LoadResString(kStrFindMatchOf), current_ + 1, MatchCount());
}

}  // namespace quel
