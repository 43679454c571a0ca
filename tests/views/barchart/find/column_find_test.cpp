// Find in Columns: occurrences in one cell, the matches over a sheet, the
// steps through them without wrap-around, and the program-wide history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/barchart/find/column_find.h"

namespace quel {
namespace {

struct CellMatchCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* cell;
  const char* search;  // as the search passes it: lower-cased unless case matches
  bool matchCase;
  bool wholeWords;
  int matches;
};

class CellMatchTest : public ::testing::TestWithParam<CellMatchCase> {};

TEST_P(CellMatchTest, CountsTheOccurrences) {
  const CellMatchCase& c = GetParam();
  FindOptions options;
  options.matchCase = c.matchCase;
  options.wholeWords = c.wholeWords;
  EXPECT_EQ(CountCellMatches(c.cell, c.search, options), c.matches);
}

// Matches do not overlap: after the "aa" at position 0 of "aaaa" the count goes on at 2, giving 2
// and not 3. A whole word may end at a space, a comma, a point, a bracket or the cell's edge, but
// not at a letter, so "planner" and "deplan b" give 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellMatchTest,
    ::testing::Values(CellMatchCase{"TwoInOneCell", "abc, abc", "abc", false, false, 2},
                      CellMatchCase{"OtherCaseWithoutMatchCase", "ABC", "abc", false, false, 1},
                      CellMatchCase{"OtherCaseWithMatchCase", "ABC", "abc", true, false, 0},
                      CellMatchCase{"NoOverlaps", "aaaa", "aa", false, false, 2},
                      CellMatchCase{"WholeWordAlone", "plan", "plan", false, true, 1},
                      CellMatchCase{"WholeWordFirst", "plan b", "plan", false, true, 1},
                      CellMatchCase{"WholeWordLast", "a plan", "plan", false, true, 1},
                      CellMatchCase{"WholeWordInside", "my plan b", "plan", false, true, 1},
                      CellMatchCase{"PartOfAWord", "planner", "plan", false, true, 0},
                      CellMatchCase{"EndOfAWord", "deplan b", "plan", false, true, 0},
                      CellMatchCase{"BeforeAPoint", "plan.", "plan", false, true, 1},
                      CellMatchCase{"InBrackets", "(plan) x", "plan", false, true, 1},
                      CellMatchCase{"BothWholeWords", "abc, abc", "abc", false, true, 2},
                      CellMatchCase{"OneLetterWord", "a b", "a", false, true, 1},
                      CellMatchCase{"EmptySearch", "abc", "", false, false, 0}),
    [](const ::testing::TestParamInfo<CellMatchCase>& param) { return std::string(param.param.name); });

// A sheet of texts by row and column.
class GridFindCells final : public FindCells {
 public:
  explicit GridFindCells(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  // Row 0 stands for the others, so the rows must be equally long; with no rows there is no
  // rows_[0] to ask.
  int ColumnCount() const override { return rows_.empty() ? 0 : static_cast<int>(rows_[0].size()); }
  std::string CellText(int row, int column) const override {
    ++reads;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  // Mutable because CellText() is const and yet counts its calls.
  mutable int reads = 0;

 private:
  std::vector<std::vector<std::string>> rows_;
};

// Without regard to case "abc" occurs three times, twice in row 0 and once in row 2, all in column
// 1. With case it occurs twice, as "ABC" drops out.
GridFindCells MakeGridFindCells() {
  return GridFindCells({{"A1", "abc, abc"}, {"A2", "none"}, {"A3", "ABC"}});
}

TEST(ColumnFindTest, StepsThroughTheMatchesAndStopsAtTheLast) {
  GridFindCells cells = MakeGridFindCells();
  FindHistory history;
  ColumnFind find;
  EXPECT_EQ(find.CounterText(), "Match 0 of 0");
  find.SetSearchText("abc");
  FindMatch match;
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  EXPECT_EQ(match, (FindMatch{0, 1}));
  EXPECT_EQ(find.CounterText(), "Match 1 of 3");
  // True already at match 1, although FindPrevious() returns false there: a true answer does not
  // promise an earlier match.
  EXPECT_TRUE(find.CanFindPrevious());
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  // The second occurrence in the same cell is a match of its own, so the place stays while the
  // counter goes on.
  EXPECT_EQ(match, (FindMatch{0, 1}));
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  EXPECT_EQ(match, (FindMatch{2, 1}));
  EXPECT_EQ(find.CounterText(), "Match 3 of 3");
  // Past the last match: no wrap-around, the counter stays.
  EXPECT_FALSE(find.FindNext(cells, history, &match));
  EXPECT_EQ(find.CounterText(), "Match 3 of 3");
  // Needs no cells, as it steps back through the matches the search has kept.
  ASSERT_TRUE(find.FindPrevious(&match));
  EXPECT_EQ(find.CounterText(), "Match 2 of 3");
  ASSERT_TRUE(find.FindPrevious(&match));
  EXPECT_FALSE(find.FindPrevious(&match));
  EXPECT_EQ(find.CounterText(), "Match 1 of 3");
  // Each cell was read once, by the one search.
  EXPECT_EQ(cells.reads, 6);
}

TEST(ColumnFindTest, BottomToTopStartsAtTheLastRow) {
  GridFindCells cells = MakeGridFindCells();
  FindHistory history;
  ColumnFind find;
  find.SetSearchText("a");
  find.SetOptions({false, false, true});
  FindMatch match;
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  // Rows are taken from the last one up, but columns still from the left: both cells of row 2 hold
  // an "a", and column 0 comes first.
  EXPECT_EQ(match, (FindMatch{2, 0}));
}

TEST(ColumnFindTest, NoMatchAndAnEmptyTextLeaveTheCounterAtZero) {
  GridFindCells cells = MakeGridFindCells();
  FindHistory history;
  ColumnFind find;
  FindMatch match;
  EXPECT_FALSE(find.FindNext(cells, history, &match));
  // An empty text is not searched for, so it leaves no history entry.
  EXPECT_TRUE(history.Entries().empty());
  find.SetSearchText("zzz");
  EXPECT_FALSE(find.FindNext(cells, history, &match));
  EXPECT_EQ(find.CounterText(), "Match 0 of 0");
  EXPECT_FALSE(find.CanFindPrevious());
}

TEST(ColumnFindTest, AChangeOfOptionOrTextSearchesAgain) {
  GridFindCells cells = MakeGridFindCells();
  FindHistory history;
  ColumnFind find;
  find.SetSearchText("abc");
  FindMatch match;
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  find.SetOptions({true, false, false});
  // The old matches are dropped as soon as the options change, before any new search; the next
  // FindNext() then finds 2 instead of 3.
  EXPECT_EQ(find.CounterText(), "Match 0 of 0");
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  EXPECT_EQ(find.CounterText(), "Match 1 of 2");
  find.SetSearchText("none");
  EXPECT_FALSE(find.CanFindPrevious());
  ASSERT_TRUE(find.FindNext(cells, history, &match));
  EXPECT_EQ(match, (FindMatch{1, 1}));
}

TEST(ColumnFindTest, TheHistoryKeepsEachTextOnceNewestFirst) {
  GridFindCells cells = MakeGridFindCells();
  FindHistory history;
  ColumnFind find;
  for (const char* text : {"abc", "none", "abc", "ABC"}) {
    find.SetSearchText(text);
    find.FindNext(cells, history, nullptr);
    find.FindNext(cells, history, nullptr);
  }
  // The second "abc" does not move to the front: the list is none, abc before and after it. "ABC"
  // differs in case and so gets an entry of its own. Calling FindNext() twice for a text still
  // adds it just once.
  EXPECT_EQ(history.Entries(), (std::vector<std::string>{"ABC", "none", "abc"}));
}

}  // namespace
}  // namespace quel
