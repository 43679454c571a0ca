/*
 * Searches a six by six grid along a row and down a column, and checks which cells match, how many
 * are counted and what is refused. The fixture puts the same six texts along row 0 and down column
 * 0, so both directions work on equal data. The recording host logs a hit with the caller's number
 * and the position, and the return value gives the count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

constexpr std::int32_t kSearchByText = 0;
constexpr std::int32_t kSearchByKey = 1;

// Row 0 holds the texts across six columns; column 0 holds them down six rows.
class QuelGridSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(6);
    grid.SetRows(6);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    const std::vector<std::string> texts{"ab", "AB", "xaby", "cab", "abc", "b"};
    for (std::int16_t i = 0; i < 6; ++i) {
      grid.SetText(0, i, texts[static_cast<std::size_t>(i)]);
      grid.SetText(i, 0, texts[static_cast<std::size_t>(i)]);
      grid.SetKey(i, 0, texts[static_cast<std::size_t>(i)]);
    }
    host.Forget();
  }
  std::vector<std::string> Hits() const { return host.Only({"SearchResult"}); }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridSearch, TheWildcardAtEitherEndGivesTheRule) {
  struct Case {
    std::string text;
    std::vector<std::string> hits;
  };
  // "ab" matches positions 0 and 1 in either case. A leading star adds "cab" at 3, a trailing star
  // adds "abc" at 4, and both together also add "xaby" at 2. A star in the middle matches nothing.
  const std::vector<Case> cases{
      {"ab", {"SearchResult 7 0", "SearchResult 7 1"}},
      {"*ab*", {"SearchResult 7 0", "SearchResult 7 1", "SearchResult 7 2", "SearchResult 7 3", "SearchResult 7 4"}},
      {"*ab", {"SearchResult 7 0", "SearchResult 7 1", "SearchResult 7 3"}},
      {"ab*", {"SearchResult 7 0", "SearchResult 7 1", "SearchResult 7 4"}},
      {"a*b", {}},
  };
  for (const Case& c : cases) {
    host.Forget();
    const std::int16_t found = grid.SearchCol(kSearchByText, 0, c.text, 7, "*");
    EXPECT_EQ(Hits(), c.hits) << c.text;
    EXPECT_EQ(found, static_cast<std::int16_t>(c.hits.size())) << c.text;
  }
}

TEST_F(QuelGridSearch, WithoutAWildcardTheTextMustEqualTheCellInAnyCase) {
  // No wildcard is passed, so the star is an ordinary character and this call adds no hit to the
  // record compared below.
  EXPECT_EQ(grid.SearchRow(kSearchByText, 0, "Ab*", 3), 0);
  EXPECT_EQ(grid.SearchRow(kSearchByText, 0, "Ab", 3), 2);
  EXPECT_EQ(Hits(), (std::vector<std::string>{"SearchResult 3 0", "SearchResult 3 1"}));
}

TEST_F(QuelGridSearch, KeysDownAColumnEndWithTheTextInItsCase) {
  // Keys are compared with case: "AB" at row 1 ends with the text, "ab" and "cab" do not.
  EXPECT_EQ(grid.SearchRow(kSearchByKey, 0, "*AB", 1, "*"), 1);
  EXPECT_EQ(Hits(), (std::vector<std::string>{"SearchResult 1 1"}));
}

TEST_F(QuelGridSearch, TheHandlerMayEndTheScan) {
  // The position comes by reference, so moving it to the last column ends the scan after one of
  // five possible hits.
  host.onSearchResult = [&](std::int16_t& pos) { pos = static_cast<std::int16_t>(grid.Cols() - 1); };
  EXPECT_EQ(grid.SearchCol(kSearchByText, 0, "*ab*", 7, "*"), 1);
}

TEST_F(QuelGridSearch, TheWildcardAloneAndOtherTypesFindNothing) {
  try {
    grid.SearchCol(kSearchByText, 0, "*", 1, "*");
    FAIL() << "no error";
  } catch (const GridError& error) {
    EXPECT_EQ(error.Number(), GridErrorNumber::kInvalidCall);
  }
  EXPECT_EQ(grid.SearchCol(2, 0, "ab", 1), 0);
  EXPECT_TRUE(Hits().empty());
}

TEST_F(QuelGridSearch, ARowOrColumnOutsideTheTableFails) {
  // -1 is the fixed row or column and 6 the filler, so 7 and -2 are the nearest indexes outside.
  for (const std::int16_t index : {std::int16_t{7}, std::int16_t{-2}}) {
    EXPECT_THROW(grid.SearchCol(kSearchByText, index, "ab", 1), GridError) << index;
    EXPECT_THROW(grid.SearchRow(kSearchByText, index, "ab", 1), GridError) << index;
  }
}

TEST_F(QuelGridSearch, ASearchChangesNothing) {
  grid.CurrentPos(2, 2);
  host.Forget();
  grid.SearchCol(kSearchByText, 0, "*ab*", 1, "*");
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_TRUE(host.cellRepaints.empty());
  EXPECT_EQ(host.gridRepaints, 0);
}

}  // namespace
}  // namespace quel
