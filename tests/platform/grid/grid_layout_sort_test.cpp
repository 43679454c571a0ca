// What the grid model gained for the task details pages: header sorting
// with a per-column comparison and a trailing entry row, fixed title rows,
// merged cells, column widths and their profile keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"
#include "platform/grid/grid_column_widths.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Two fixed rows, then one row per text, then an empty entry row.
GridCellModel MakeSortableGrid(const std::vector<std::string>& texts) {
  // The three extra rows are the two fixed ones and the entry row. With three texts the grid has
  // six rows: texts in rows 2 to 4 and the empty one in row 5.
  GridCellModel grid(static_cast<int>(texts.size()) + 3, 1);
  grid.SetFixedRowCount(2);
  grid.SetItemText(0, 0, "Title");
  grid.SetItemText(1, 0, "Heading");
  for (std::size_t i = 0; i < texts.size(); ++i) grid.SetItemText(static_cast<int>(i) + 2, 0, texts[i]);
  return grid;
}

// Includes the fixed rows, so each comparison also shows that the titles stayed in place.
std::vector<std::string> ColumnTexts(const GridCellModel& grid) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts.push_back(grid.GetItemText(row, 0));
  return texts;
}

TEST(GridSortTest, WithoutSortingTheLastRowTheEntryRowStaysLast) {
  GridCellModel grid = MakeSortableGrid({"b", "C", "a"});
  // Keeps the last row out of the sort. Its empty text would otherwise come before the others in
  // ascending order, as the next test shows.
  grid.SetSortLastRow(false);
  ASSERT_TRUE(grid.SortItems(0, true));
  // Case is ignored: by character code the capital C would come before a and b.
  EXPECT_EQ(ColumnTexts(grid), (std::vector<std::string>{"Title", "Heading", "a", "b", "C", ""}));
  ASSERT_TRUE(grid.SortItems(0, false));
  EXPECT_EQ(ColumnTexts(grid), (std::vector<std::string>{"Title", "Heading", "C", "b", "a", ""}));
}

TEST(GridSortTest, SortingTheLastRowMovesTheEmptyRowFirst) {
  GridCellModel grid = MakeSortableGrid({"b", "a"});
  // SetSortLastRow is not called here, so this also fixes the default, which is to sort the last
  // row with the rest.
  ASSERT_TRUE(grid.SortItems(0, true));
  EXPECT_EQ(ColumnTexts(grid), (std::vector<std::string>{"Title", "Heading", "", "a", "b"}));
}

TEST(GridSortTest, HeaderClicksSortOnlyWhenAskedAndTurnTheDirection) {
  GridCellModel grid = MakeSortableGrid({"b", "a", "c"});
  grid.SetSortLastRow(false);
  // Header sorting is off until it is asked for, and the click reports that by returning false.
  EXPECT_FALSE(grid.ClickHeader(0));
  grid.SetHeaderSort(true);
  ASSERT_TRUE(grid.ClickHeader(0));
  EXPECT_EQ(grid.GetItemText(2, 0), "a");
  // A second click on the same column reverses the order. Row 2 is the first row below the titles,
  // and row 5 is the entry row that stays last.
  ASSERT_TRUE(grid.ClickHeader(0));
  EXPECT_FALSE(grid.GetSortAscending());
  EXPECT_EQ(grid.GetItemText(2, 0), "c");
  EXPECT_EQ(grid.GetItemText(5, 0), "");
}

TEST(GridSortTest, TheColumnsComparisonOrdersByDigits) {
  GridCellModel grid = MakeSortableGrid({"10d", "9d", "1,500", "0.5"});
  grid.SetSortLastRow(false);
  // The hook is given a column and returns the comparison for it. Here the keys are 5, 9, 10 and
  // 1500; compared as text, "1,500" would come before "10d", and "9d" would be last.
  grid.SetSortCompareHook([](int) -> GridTextCompare { return &CompareGridDigits; });
  ASSERT_TRUE(grid.SortItems(0, true));
  // "0.5" reads 5, "1,500" reads 1500.
  EXPECT_EQ(ColumnTexts(grid), (std::vector<std::string>{"Title", "Heading", "0.5", "9d", "10d", "1,500", ""}));
}

struct DigitCompareCase {
  const char* a;
  const char* b;
  int order;
};

TEST(GridSortTest, DigitAndTextComparisons) {
  // Leading zeros don't count, so "007" equals "7", and a text without digits equals an empty one.
  // The twenty-digit number is beyond a signed 64-bit integer and must still come out larger than
  // 9.
  const DigitCompareCase digits[] = {
      {"2", "10", -1}, {"1,000", "999", 1}, {"007", "7", 0}, {"abc", "", 0}, {"12345678901234567890", "9", 1}};
  for (const DigitCompareCase& c : digits) EXPECT_EQ(CompareGridDigits(c.a, c.b), c.order) << c.a << " " << c.b;
  EXPECT_EQ(CompareGridTextNoCase("abc", "ABC"), 0);
  EXPECT_LT(CompareGridTextNoCase("a", "B"), 0);
}

TEST(GridRowsTest, FixedRowsAreNeverEditedAndRowsDeleteAndResize) {
  GridCellModel grid = MakeSortableGrid({"x", "y"});
  EXPECT_FALSE(grid.IsCellEditable(1, 0));
  EXPECT_FALSE(grid.CommitText(0, 0, "changed"));
  EXPECT_EQ(grid.StartEdit(1, 0, {}), GridEditAction::none);
  EXPECT_TRUE(grid.IsCellEditable(2, 0));
  // The focus is on the empty row below "y". When row 2 goes, that row moves from 3 to 2, and the
  // focus has to move with it.
  grid.SetFocusCell({3, 0});
  ASSERT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(ColumnTexts(grid), (std::vector<std::string>{"Title", "Heading", "y", ""}));
  EXPECT_EQ(grid.FocusCell(), (GridCellPos{2, 0}));
  // Rows are cut from the end, which here takes the entry row; growing again adds empty rows at
  // the end.
  grid.SetRowCount(3);
  EXPECT_EQ(ColumnTexts(grid), (std::vector<std::string>{"Title", "Heading", "y"}));
  grid.SetRowCount(5);
  EXPECT_EQ(grid.GetItemText(4, 0), "");
}

TEST(GridMergeTest, MergesNeedTwoCellsInsideTheGridAndGoWithTheirRow) {
  GridCellModel grid(3, 4);
  // The arguments are the row, then the first and last column, both included. One cell is no
  // merge, and column 4 is outside a grid of four.
  EXPECT_FALSE(grid.MergeCells(0, 1, 1));
  EXPECT_FALSE(grid.MergeCells(0, 2, 4));
  ASSERT_TRUE(grid.MergeCells(0, 0, 3));
  ASSERT_TRUE(grid.MergeCells(2, 1, 2));
  ASSERT_EQ(grid.MergedCells().size(), 2u);
  // Row 1 holds no merge, so both survive, but the one in row 2 moves up to row 1. Cutting the
  // grid to one row then drops it.
  grid.DeleteRow(1);
  ASSERT_EQ(grid.MergedCells().size(), 2u);
  EXPECT_EQ(grid.MergedCells()[1].row, 1);
  grid.SetRowCount(1);
  ASSERT_EQ(grid.MergedCells().size(), 1u);
  grid.UnmergeCells(0);
  EXPECT_TRUE(grid.MergedCells().empty());
}

TEST(GridMergeTest, ABlockSpansRowsAndGoesWithAnyOfThem) {
  GridCellModel grid(4, 3);
  // A block is given as first row, first column, last row, last column. The first call names a
  // single cell, the second reaches row 4 of a grid whose last row is 3.
  EXPECT_FALSE(grid.MergeCellBlock(1, 1, 1, 1));
  EXPECT_FALSE(grid.MergeCellBlock(2, 0, 4, 0));
  ASSERT_TRUE(grid.MergeCellBlock(0, 0, 1, 0));
  ASSERT_EQ(grid.MergedCells().size(), 1u);
  EXPECT_EQ(grid.MergedCells()[0].rows, 2);
  // A row merge over its lower row replaces it.
  ASSERT_TRUE(grid.MergeCells(1, 0, 2));
  ASSERT_EQ(grid.MergedCells().size(), 1u);
  EXPECT_EQ(grid.MergedCells()[0].rows, 1);
  ASSERT_TRUE(grid.MergeCellBlock(2, 1, 3, 2));
  // The block covers rows 2 and 3. Losing row 3 removes it whole instead of shrinking it, and only
  // the merge in row 1 is left.
  grid.SetRowCount(3);
  EXPECT_EQ(grid.MergedCells().size(), 1u);
  ASSERT_TRUE(grid.MergeCellBlock(0, 2, 2, 2));
  // Row 1 holds the row merge and is the middle of the block over rows 0 to 2, so this one
  // deletion ends both.
  grid.DeleteRow(1);
  EXPECT_TRUE(grid.MergedCells().empty());
}

TEST(GridWidthTest, ExpandingToFitOnlyWidensAndSkipsHiddenColumns) {
  GridCellModel grid(1, 4);
  std::vector<int> heard;
  grid.SetColumnWidthHook([&heard](int column, int) { heard.push_back(column); });
  grid.SetColumnWidth(0, 150);
  grid.SetColumnWidth(1, 100);
  grid.SetColumnWidth(2, 50);
  grid.SetColumnWidth(3, 0);
  // The widths add up to 300, which is more than 200. Nothing is narrowed, and the hook stays
  // silent.
  grid.ExpandColumnsToFit(200);
  EXPECT_EQ(grid.GetColumnWidth(0), 150);
  // The spare 2 pixels go one each to the first two visible columns. The third gains none but is
  // still reported to the hook, while the hidden column stays at 0 and is not reported.
  grid.ExpandColumnsToFit(302);
  EXPECT_EQ(grid.GetColumnWidth(0), 151);
  EXPECT_EQ(grid.GetColumnWidth(1), 101);
  EXPECT_EQ(grid.GetColumnWidth(2), 50);
  EXPECT_EQ(grid.GetColumnWidth(3), 0);
  // Four widths set, three widened.
  EXPECT_EQ(heard.size(), 7u);
}

TEST(GridWidthTest, WidthsGoToTheProfileUnderNumberedKeys) {
  const TempDir folder;
  Profile profile(folder.path() / "widths.ini");
  GridCellModel grid(1, 3);
  grid.SetColumnWidth(0, 120);
  grid.SetColumnWidth(2, 7);
  // The key is the prefix followed by the column number. Column 1 was never set and is written
  // with its default width.
  WriteGridColumnWidths(profile, "LinkDlg", "Pwid", grid, 3);
  EXPECT_EQ(profile.GetProfileInt("LinkDlg", "Pwid0", -1), 120);
  EXPECT_EQ(profile.GetProfileInt("LinkDlg", "Pwid1", -1), GridCellModel::kDefaultColumnWidth);
  // Asks for one column more than was written, so the fourth takes the fallback of -1.
  EXPECT_EQ(ReadGridColumnWidths(profile, "LinkDlg", "Pwid", 4, -1), (std::vector<int>{120, 64, 7, -1}));
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// A refusing hook that removed the row: the old text must not land on the
// row that moved up into its place.
TEST(GridCommitTest, ARefusalAfterTheHookRemovedTheRowLeavesTheNextRowAlone) {
  GridCellModel grid(3, 1);
  grid.SetItemText(0, 0, "first");
  grid.SetItemText(1, 0, "second");
  grid.SetItemText(2, 0, "third");
  // Runs inside CommitText, so row 1 is deleted before the refusal returns. Checking the index
  // alone would not help: row 1 still exists in the two rows left, but it now holds "third".
  grid.SetValidateEditHook([&grid](int row, int, const std::string&) {
    grid.DeleteRow(row);
    return false;
  });
  EXPECT_FALSE(grid.CommitText(1, 0, std::string(kDeleteRowText)));
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.GetItemText(0, 0), "first");
  EXPECT_EQ(grid.GetItemText(1, 0), "third");
}

}  // namespace
}  // namespace quel
