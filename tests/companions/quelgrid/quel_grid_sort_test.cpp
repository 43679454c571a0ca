/*
 * Checks sorting of whole rows by one or more columns. A column is given a position in the sort
 * list with SetSortOrder, a direction with SetSortCriteria and a type that decides how its text is
 * read, and Sort() then moves the rows. Column 0 holds the number a record started with, so
 * reading it back shows where the rows went. The last test compares random grids with the order a
 * separate Python script gives, ties included.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Codes for the type and the direction as the grid takes them. A column that was never given a
// position reads 0 as its direction.
constexpr std::int32_t kText = 0;
constexpr std::int32_t kNumeric = 1;
constexpr std::int32_t kDate = 2;
constexpr std::int32_t kAsc = 1;
constexpr std::int32_t kDesc = 2;

// One fixed row; column 0 holds the record's number, the others what a test sorts by.
class QuelGridSort : public ::testing::Test {
 protected:
  // Takes the column count from the first row, so the list must not be empty and the rows should
  // be equally long. One column is added in front for the record number.
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    grid.SetCols(static_cast<std::int16_t>(rows.front().size() + 1));
    grid.SetFixedRows(1);
    grid.SetRows(static_cast<std::int16_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto row = static_cast<std::int16_t>(r);
      grid.SetText(row, 0, std::to_string(r));
      for (std::size_t c = 0; c < rows[r].size(); ++c) grid.SetText(row, static_cast<std::int16_t>(c + 1), rows[r][c]);
    }
    host.Forget();
  }
  // Sorts by one column in one direction, as a host sets it up.
  void SortBy(std::int16_t col, std::int32_t type, std::int32_t criteria) {
    grid.SetSortType(col, type);
    grid.SetSortOrder(col, 1);
    // Must follow SetSortOrder, which flips the direction when a column gets the same position
    // again. Set last, the criteria hold however often this helper ran before.
    grid.SetSortCriteria(col, criteria);
    grid.Sort();
  }
  std::vector<std::string> Column(std::int16_t col) const {
    std::vector<std::string> texts;
    for (std::int16_t r = 0; r < grid.Rows(); ++r) texts.push_back(grid.Text(r, col));
    return texts;
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridSort, WithoutPositionsItWarnsAndChangesNothing) {
  Fill({{"b"}, {"a"}});
  // Sort() normally clears the row selection. That this row stays selected shows it stopped at the
  // warning before doing anything.
  grid.SetRowSelected(1, true);
  grid.Sort();
  ASSERT_EQ(host.prompts.shown.size(), 1u);
  const PromptRequest& shown = host.prompts.shown[0];
  EXPECT_EQ(shown.text,
            "You have not set the SortOrder property (or incorrectly set). \nFor example : SortOrder(3)=1 to sort by "
            "column 3.");
  EXPECT_EQ(shown.caption, "QuelGrid - Sort Property");
  EXPECT_EQ(shown.icon, PromptIcon::Warning);
  EXPECT_EQ(shown.buttons, PromptButtons::Ok);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(grid.RowSelected(1));
}

TEST_F(QuelGridSort, SettingAPositionAgainAndAgainFlipsTheDirection) {
  Fill({{"a", "b", "c", "d", "e", "f"}});
  // The first call starts ascending, the second gives descending and the third ascending again,
  // while the position stays 1.
  const std::vector<std::int32_t> expected{kAsc, kDesc, kAsc};
  for (const std::int32_t criteria : expected) {
    grid.SetSortOrder(2, 1);
    EXPECT_EQ(grid.SortOrder(2), 1);
    EXPECT_EQ(grid.SortCriteria(2), criteria);
  }
}

TEST_F(QuelGridSort, APositionCutsTheListAndSkippedPositionsNameTheFirstColumn) {
  Fill({{"a", "b", "c", "d", "e", "f"}});
  grid.SetSortOrder(1, 1);
  grid.SetSortOrder(2, 2);
  // Taking position 1 drops everything from there on, so the list of columns 1 and 2 shrinks to
  // column 5 alone.
  grid.SetSortOrder(5, 1);
  EXPECT_EQ(grid.SortOrder(5), 1);
  EXPECT_EQ(grid.SortOrder(1), 0);
  EXPECT_EQ(grid.SortOrder(2), 0);

  QuelGrid fresh{host};
  fresh.SetCols(7);
  // Position 3 on an empty list needs positions 1 and 2 filled first. Both name column 0, and
  // SortOrder reports the first of them.
  fresh.SetSortOrder(5, 3);
  EXPECT_EQ(fresh.SortOrder(5), 3);
  EXPECT_EQ(fresh.SortOrder(0), 1);  // positions 1 and 2 name column 0
}

TEST_F(QuelGridSort, PositionsAndColumnsOutsideTheirRangesChangeNothing) {
  Fill({{"a", "b"}});  // three columns, none fixed
  struct Case {
    std::int16_t col;
    std::int16_t position;
  };
  // Position 4 exceeds the three columns, and column 3 is the filler, which can't be sorted by.
  const std::vector<Case> cases{{1, 0}, {1, -1}, {1, 4}, {3, 1}, {-1, 1}};
  for (const Case& c : cases) {
    grid.SetSortOrder(c.col, c.position);
    for (std::int16_t col = 0; col <= 2; ++col) EXPECT_EQ(grid.SortOrder(col), 0) << c.col << " " << c.position;
    EXPECT_EQ(grid.SortCriteria(1), 0);
  }
  EXPECT_THROW(grid.SortType(4), GridError);
  EXPECT_NO_THROW(grid.SetSortType(3, kNumeric));  // the filler column keeps settings too
}

TEST_F(QuelGridSort, NumbersPutEmptyCellsFirstAscendingAndLastDescending) {
  Fill({{"10"}, {"9"}, {"-1"}, {""}});
  SortBy(1, kNumeric, kAsc);
  // By value 9 comes before 10, which a comparison of texts would turn round. An empty cell ranks
  // below even a negative number.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", "-1", "9", "10"}));
  SortBy(1, kNumeric, kDesc);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"10", "9", "-1", ""}));
}

TEST_F(QuelGridSort, RowsWithAnEmptyMainNumberAreNotOrderedByTheNextPosition) {
  Fill({{"", "b"}, {"", "a"}, {"2", "b"}, {"2", "a"}});
  grid.SetSortType(1, kNumeric);
  grid.SetSortOrder(1, 1);
  grid.SetSortOrder(2, 2);
  grid.Sort();
  // The two rows with an empty number keep their order b, a, although position 2 would swap them.
  // The two rows with 2 are equal in position 1 and do follow position 2, giving a, b.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"b", "a", "a", "b"}));
}

TEST_F(QuelGridSort, NumbersAndDatesAreReadTheUsersWay) {
  // With these settings "1.234,5" is 1234.5 and so the largest number, and "02/01/2026" is the
  // second of January, two days after "31/12/2025".
  host.locale.decimalSymbol = ",";
  host.locale.thousandsSeparator = ".";
  host.locale.dateOrder = UserLocale::DateOrder::DayMonthYear;
  Fill({{"1.234,5", "02/01/2026"}, {"99,75", ""}, {"-3", "31/12/2025"}});
  SortBy(1, kNumeric, kAsc);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"-3", "99,75", "1.234,5"}));
  SortBy(2, kDate, kAsc);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"", "31/12/2025", "02/01/2026"}));
  SortBy(2, kDate, kDesc);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"02/01/2026", "31/12/2025", ""}));
}

TEST_F(QuelGridSort, TextsIgnoreCase) {
  Fill({{"abd"}, {"ABC"}, {"abc"}});
  SortBy(1, kText, kAsc);
  // "ABC" and "abc" count as equal here and stay in the order they had.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"ABC", "abc", "abd"}));
  SortBy(1, kText, kDesc);
  EXPECT_EQ(Column(1)[0], "abd");
}

TEST_F(QuelGridSort, TheKeySortsInsteadOfTheTextWhenAsked) {
  Fill({{"first"}, {"second"}});
  // The keys run against the order of the rows. The texts are no numbers, so a numeric sort that
  // read them would fail.
  grid.SetKey(0, 1, "2");
  grid.SetKey(1, 1, "1");
  grid.SetSortUseKey(1, true);
  SortBy(1, kNumeric, kAsc);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"second", "first"}));
}

TEST_F(QuelGridSort, ATextThatIsNoNumberFailsWithoutMovingARow) {
  Fill({{"3"}, {"x"}, {"1"}});
  grid.SetColMode(1, 3);
  grid.SetRowSelected(2, true);
  grid.SetColSelected(0, false);
  grid.CurrentPos(0, 1);
  // Opens an editor on the cell, so the test can see that Sort() closes it.
  grid.EnterEdit();
  host.Forget();
  grid.SetSortType(1, kNumeric);
  grid.SetSortOrder(1, 1);
  try {
    grid.Sort();
    FAIL() << "no error";
  } catch (const GridError& error) {
    EXPECT_EQ(error.Number(), GridErrorNumber::kTypeMismatch);
  }
  // The numbers are all read before a row moves, so the "x" leaves the order as it was. Ending the
  // edit and clearing the row selection come earlier still and are not undone.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"3", "x", "1"}));
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
  EXPECT_EQ(host.Only({"AfterEdit"}), (std::vector<std::string>{"AfterEdit 0 1"}));
}

TEST_F(QuelGridSort, TheCurrentCellStaysOnItsRecordAndOnlyTheRowSelectionIsCleared) {
  Fill({{"c"}, {"a"}, {"b"}});
  grid.SetColSelected(1, true);
  grid.CurrentPos(0, 1);  // record 0, "c"
  grid.SetSortOrder(1, 1);
  grid.Sort();
  // The order becomes a, b, c, so record 0 goes from row 0 to row 2 and the current cell goes with
  // it.
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_EQ(grid.Text(2, 0), "0");
  EXPECT_TRUE(grid.ColSelected(1));
  EXPECT_EQ(grid.Text(-1, 1), "");  // the fixed row stays
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "0"}));
  EXPECT_GE(host.gridRepaints, 1);
}

TEST_F(QuelGridSort, EachKeyIsMadeOnceAndOnlyRowsOutOfPlaceMove) {
  // Two positions over five rows; b and d are already where they belong.
  Fill({{"e", "1"}, {"b", "1"}, {"c", "2"}, {"d", "1"}, {"a", "1"}});
  // The letters all differ, so position 2 never has to decide, but its keys are made and counted
  // all the same.
  grid.SetSortOrder(1, 1);
  grid.SetSortOrder(2, 2);
  grid.Sort();
  EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(grid.LastSortCounts().keysMade, 5 * 2);
  EXPECT_EQ(grid.LastSortCounts().rowsMoved, 2);  // a and e change places; the others stay
  grid.Sort();  // sorted already: the keys are made again, nothing moves
  EXPECT_EQ(grid.LastSortCounts().keysMade, 10);
  EXPECT_EQ(grid.LastSortCounts().rowsMoved, 0);
}

TEST_F(QuelGridSort, WholeRowsMoveWithTheirHeightsAndLooks) {
  Fill({{"b"}, {"a"}});
  // The height and the colour are set on "b" in row 0 and must be found in row 1 after the sort.
  grid.SetRowHeight(0, 40);
  grid.SetCellBackColor(0, 1, 0x0000FF);
  grid.SetSortOrder(1, 1);
  grid.Sort();
  EXPECT_EQ(grid.RowHeight(1), 40);
  EXPECT_EQ(grid.CellBackColor(1, 1), 0x0000FF);
  EXPECT_EQ(grid.Text(1, 1), "b");
}

TEST_F(QuelGridSort, ARowSpanIsTakenOutWhenItsRowsMove) {
  Fill({{"b"}, {"c"}, {"a"}});
  // Joins "b" and "c" in rows 0 and 1. The sort puts "a" in front, so the rows under the span
  // change and it can't stay: each cell is its own parent afterwards.
  grid.SetRowSpan(0, 0, 2);
  grid.SetSortOrder(1, 1);
  grid.Sort();
  for (std::int16_t r = 0; r < 3; ++r) {
    EXPECT_EQ(grid.RowSpan(r, 0), 0) << r;
    EXPECT_EQ(grid.ParentRow(r, 0), r) << r;
  }
}

TEST_F(QuelGridSort, PositionsFollowTheirColumnsThroughStructuralChanges) {
  Fill({{"2", "b"}, {"1", "a"}, {"3", "c"}});
  // The sort column starts at 2, goes to 3 when one is inserted in front, stays there when a
  // column is fixed, goes to 1 by the swap and back to 3 by the move.
  grid.SetSortOrder(2, 1);  // the letters
  grid.InsertCols(0, 1);
  EXPECT_EQ(grid.SortOrder(3), 1);
  grid.SetFixedCols(1);
  EXPECT_EQ(grid.SortOrder(3), 1);
  grid.SwapCols(3, 1);
  EXPECT_EQ(grid.SortOrder(1), 1);
  grid.MoveCol(1, 3);
  EXPECT_EQ(grid.SortOrder(3), 1);
  grid.Sort();
  EXPECT_EQ(Column(3), (std::vector<std::string>{"a", "b", "c"}));
  // The position is not dropped along with its column, so the next Sort() fails instead of showing
  // the warning for an empty list.
  grid.DeleteCols(3, 1);
  try {
    grid.Sort();
    FAIL() << "no error";
  } catch (const GridError& error) {
    EXPECT_EQ(error.Number(), GridErrorNumber::kSubscriptOutOfRange);
  }
}

// The order an independent Shell sort (python3) leaves, equal keys included.
std::vector<int> OracleOrder(const std::vector<std::pair<std::int32_t, bool>>& positions,
                             const std::vector<std::vector<std::string>>& rows) {
  // Named by the process: suites of several build trees may run at once.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quelgrid_shell_sort_case_" + std::to_string(::getpid()) + ".txt");
  {
    // The stream lives in its own block, so the file is closed and fully written before the script
    // opens it.
    std::ofstream out(file);
    // The first line lists the positions as type and direction, for example "0:1 1:0 ". A line per
    // record follows, with a tab before each cell, so an empty cell still has its place.
    for (const auto& [type, descending] : positions) out << type << ':' << (descending ? 1 : 0) << ' ';
    out << '\n';
    for (const auto& row : rows) {
      out << "row";
      for (const std::string& cell : row) out << '\t' << cell;
      out << '\n';
    }
  }
  const std::string command =
      "python3 '" + SourceTreePath("tests/companions/quelgrid/shell_sort_oracle.py").string() + "' '" + file.string() + "'";
  // Closes the pipe on every way out. If popen fails the pointer is null, the loop below reads
  // nothing and the order comes back empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  // Waits for the script to end before its input file is removed.
  pipe.reset();
  // With an error code, a file that can't be removed doesn't throw and doesn't fail the test.
  std::error_code removeError;
  std::filesystem::remove(file, removeError);
  std::istringstream numbers(output);
  std::vector<int> order;
  // Reading ends at the first thing that is no number, so a failed script gives a short list,
  // which the caller detects by its size.
  for (int n = 0; numbers >> n;) order.push_back(n);
  return order;
}

TEST_F(QuelGridSort, RandomGridsSortAsAnIndependentShellSortDoes) {
  // A fixed seed gives the same grids on every run, so a failing round can be repeated.
  std::mt19937 random(20261231);
  // Few different values, some equal but for case, make ties frequent. A Shell sort doesn't keep
  // equal rows in order, so matching the script's order on ties needs the same steps, not just the
  // same comparison.
  const std::vector<std::string> texts{"a", "A", "ab", "AB", "abc", "Abd", "b", "", "ba", "bab"};
  const std::vector<std::string> numbers{"", "1", "2", "2.5", "-1", "10", "2"};
  for (int round = 0; round < 12; ++round) {
    const int count = 1 + static_cast<int>(random() % 70);
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < count; ++r) {
      rows.push_back({texts[random() % texts.size()], numbers[random() % numbers.size()]});
    }
    // The two flags repeat every six rounds, so each of their four combinations comes up at least
    // twice in twelve.
    const bool textFirst = round % 2 == 0;
    const bool descending = round % 3 == 0;
    QuelGrid sorted{host};
    sorted.SetCols(3);
    // Fixed rows lie above row 0 and must not shift the records being sorted.
    sorted.SetFixedRows(round % 4 == 0 ? 0 : 2);
    sorted.SetRows(static_cast<std::int16_t>(count));
    for (int r = 0; r < count; ++r) {
      const auto row = static_cast<std::int16_t>(r);
      sorted.SetText(row, 0, std::to_string(r));
      sorted.SetText(row, 1, rows[static_cast<std::size_t>(r)][0]);
      sorted.SetText(row, 2, rows[static_cast<std::size_t>(r)][1]);
    }
    sorted.SetSortType(2, kNumeric);
    const std::int16_t mainCol = textFirst ? 1 : 2;
    const std::int16_t nextCol = textFirst ? 2 : 1;
    sorted.SetSortOrder(mainCol, 1);
    sorted.SetSortOrder(nextCol, 2);
    sorted.SetSortCriteria(mainCol, descending ? kDesc : kAsc);
    sorted.Sort();
    std::vector<std::pair<std::int32_t, bool>> positions{{textFirst ? kText : kNumeric, descending},
                                                         {textFirst ? kNumeric : kText, false}};
    std::vector<std::vector<std::string>> oracleRows;
    // The script gets the cells in the order of the positions, so they are swapped when the number
    // column sorts first. The grid keeps its columns and names them by position instead.
    for (const auto& row : rows) oracleRows.push_back(textFirst ? row : std::vector<std::string>{row[1], row[0]});
    const std::vector<int> expected = OracleOrder(positions, oracleRows);
    // Stops here when the script gave too few numbers, so a missing interpreter isn't reported as
    // a wrong order.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(count)) << "the oracle ran";
    std::vector<int> got;
    for (std::int16_t r = 0; r < count; ++r) got.push_back(std::stoi(sorted.Text(r, 0)));
    EXPECT_EQ(got, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace quel
