#pragma once
// The search of "Find in Columns": every occurrence of a text in the cell
// texts of a sheet's visible rows is a match (row and column); Find Next and
// Find Previous step through them without wrapping around. Searches typed
// are kept in one program-wide history, newest first.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct FindOptions {
  bool matchCase = false;
  bool wholeWords = false;
  bool bottomToTop = false;
  bool operator==(const FindOptions&) const = default;
};

struct FindMatch {
  int row = 0;
  int column = 0;
  bool operator==(const FindMatch&) const = default;
};

// The cells searched: the visible rows of a sheet and its columns.
class FindCells {
 public:
  virtual ~FindCells() = default;
  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  // The text the sheet shows in the cell (empty where it shows nothing).
  virtual std::string CellText(int row, int column) const = 0;
};

// The number of occurrences of `search` in the cell text; occurrences do
// not overlap. `search` is already lower-cased unless case matches.
int CountCellMatches(std::string_view cellText, std::string_view search, const FindOptions& options);

// The searches typed, newest first, each kept once (case counts).
class FindHistory {
 public:
  // False when the text is there already.
  bool Add(const std::string& text);
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

class ColumnFind {
 public:
  // A changed text or option starts a new search at the next Find Next.
  void SetSearchText(std::string text);
  void SetOptions(const FindOptions& options);
  const std::string& SearchText() const { return search_; }
  const FindOptions& Options() const { return options_; }
  // The matches are forgotten (the rows they name changed).
  void Reset();

  // Searches when needed and steps to the next match: true, with the match
  // to move to, unless there is none or the last one is current already.
  // An empty search text does nothing.
  bool FindNext(const FindCells& cells, FindHistory& history, FindMatch* next);
  // Steps back: false at the first match or without matches.
  bool FindPrevious(FindMatch* previous);

  int MatchCount() const { return static_cast<int>(matches_.size()); }
  int CurrentIndex() const { return current_; }
  const std::vector<FindMatch>& Matches() const { return matches_; }
  bool CanFindPrevious() const { return previousEnabled_; }
  // "Match 0 of 0" after a reset, else "Match n of m".
  std::string CounterText() const;

 private:
  void Search(const FindCells& cells);

  std::string search_;
  FindOptions options_;
  std::vector<FindMatch> matches_;
  int current_ = -1;
  bool searchNeeded_ = true;
  bool addToHistory_ = true;
  bool previousEnabled_ = false;
};

}  // namespace quel
