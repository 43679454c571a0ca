/*
 * Drives HeaderGridModel through full cycles: FillFromBlock reads a CHeaderFooter, the test edits
 * the grid, and StoreToBlock writes a block whose raw fields can be checked. Ranges are given as
 * first row, first column, last row, last column, with both ends included. Merges, borders, cell
 * kinds and growing or shrinking are each tested on a freshly filled grid. The last two tests need
 * no grid and check the legend rule and the conversion of block heights.
 */
#include "document/print/header_grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "document/print/page_setup.h"

namespace quel {
namespace {

TEST(HeaderGridModel, AnEmptyBlockOpensAsFourBySixTextCells) {
  HeaderGridModel grid;
  grid.FillFromBlock(CHeaderFooter{});
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Columns(), 6);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column) {
      EXPECT_EQ(grid.Cell(row, column).kind, CHeaderFooterCell::kText);
      EXPECT_TRUE(grid.Cell(row, column).content.empty());
    }
}

TEST(HeaderGridModel, ATwoByTwoMergeStoresItsTopLeftInTheOthersAndLoadsBack) {
  HeaderGridModel grid;
  grid.FillFromBlock(CHeaderFooter{});
  // Covers rows 1 to 2 and columns 2 to 3. It is asserted because every later check relies on the
  // merge having happened.
  ASSERT_TRUE(grid.Merge({1, 2, 2, 3}));
  CHeaderFooter block;
  grid.StoreToBlock(block);
  // The top-left cell of a merge holds -1, exactly like an unmerged cell, so a stored merge can be
  // recognised only from the cells that point to it.
  EXPECT_EQ(block.Cell(1, 2).mergeRow, -1);
  EXPECT_EQ(block.Cell(1, 2).mergeColumn, -1);
  for (const auto& [row, column] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{2, 3}}) {
    EXPECT_EQ(block.Cell(row, column).mergeRow, 1);
    EXPECT_EQ(block.Cell(row, column).mergeColumn, 2);
  }
  EXPECT_EQ(block.Cell(0, 0).mergeRow, -1);

  HeaderGridModel loaded;
  loaded.FillFromBlock(block);
  // Asks from the bottom-right cell, which stores only the pointer 1, 2; the full extent must have
  // been rebuilt from such pointers on loading.
  const GridRange merged = loaded.BlockOf(2, 3);
  EXPECT_EQ(merged.firstRow, 1);
  EXPECT_EQ(merged.firstColumn, 2);
  EXPECT_EQ(merged.lastRow, 2);
  EXPECT_EQ(merged.lastColumn, 3);
  CHeaderFooter again;
  loaded.StoreToBlock(again);
  EXPECT_EQ(again, block);
}

TEST(HeaderGridModel, MergeRulesFollowTheBlocksStartingInTheSelection) {
  HeaderGridModel grid;
  grid.FillFromBlock(CHeaderFooter{});
  ASSERT_TRUE(grid.Merge({0, 0, 1, 1}));
  struct Case {
    GridRange range;
    bool canMerge;
  };
  // The merged block spans rows 0 to 1 and columns 0 to 1. A selection of row 0 up to column 3
  // cuts it and is refused, while rows 0 to 1 up to column 3 keeps it whole. Row 4 is outside
  // because rows run from 0 to 3.
  const Case cases[] = {
      {{0, 0, 0, 0}, false},  // one cell
      {{0, 0, 2, 2}, true},   // holds the block
      {{0, 0, 0, 3}, false},  // cuts the block, other rows and columns
      {{0, 0, 1, 3}, true},   // the block's rows exactly
      {{0, 0, 3, 1}, true},   // the block's columns exactly
      {{2, 0, 3, 5}, true},   // no block starts inside
      {{0, 0, 4, 1}, false},  // outside the grid
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.canMerge, grid.CanMerge(c.range))
        << c.range.firstRow << "," << c.range.firstColumn << "-" << c.range.lastRow << "," << c.range.lastColumn;
  // Selecting just the top-left cell is enough to split the whole block. The next range touches
  // cell 1, 1 of it but not its start at 0, 0.
  EXPECT_TRUE(grid.CanDemerge({0, 0, 0, 0}));
  EXPECT_FALSE(grid.CanDemerge({1, 1, 3, 3})) << "the block starts outside";
  grid.Demerge({0, 0, 0, 0});
  EXPECT_EQ(grid.BlockOf(1, 1).CellCount(), 1);
}

TEST(HeaderGridModel, BordersOfEverySelectedCellFollowTheFourFlags) {
  HeaderGridModel grid;
  grid.FillFromBlock(CHeaderFooter{});
  // Set beforehand so the loop also proves that a false flag clears an existing border instead of
  // leaving it.
  grid.Cell(0, 1).borders[0] = true;
  const bool top[4] = {false, false, true, false};
  grid.SetBorders({0, 0, 0, 2}, top);
  for (int column = 0; column < 3; ++column)
    for (int edge = 0; edge < 4; ++edge) EXPECT_EQ(grid.Cell(0, column).borders[edge], edge == 2) << column << edge;
  // Column 3 is the first one past the selection and must stay untouched.
  EXPECT_FALSE(grid.Cell(0, 3).borders[2]);
}

TEST(HeaderGridModel, APictureKindKeepsTheCellsTextUntilAPictureIsChosen) {
  CHeaderFooter block;
  block.rowCount = 1;
  block.columnCount = 1;
  block.cells.resize(1);
  block.cells[0].contentKind = 0;
  block.cells[0].content = "{\\rtf1 hello}";
  HeaderGridModel grid;
  grid.FillFromBlock(block);
  EXPECT_EQ(grid.Cell(0, 0).kind, CHeaderFooterCell::kText) << "kind 0 reads as text";
  // Only the kind changes. Code that reads a picture cell can therefore meet content that is still
  // text.
  grid.SetKind({0, 0, 0, 0}, CHeaderFooterCell::kPicture);
  CHeaderFooter stored;
  grid.StoreToBlock(stored);
  EXPECT_EQ(stored.cells[0].contentKind, CHeaderFooterCell::kPicture);
  EXPECT_EQ(stored.cells[0].content, "{\\rtf1 hello}");
}

TEST(HeaderGridModel, RowsAndColumnsGrowAndShrinkButNeverBelowOne) {
  HeaderGridModel grid;
  grid.FillFromBlock(CHeaderFooter{});
  // This is the last cell of the 4 x 6 grid. In a row-by-row list its index would move from 23 to
  // 26 once a seventh column exists, so growing must keep cells by row and column.
  grid.Cell(3, 5).content = "corner";
  grid.AddColumn();
  EXPECT_EQ(grid.Columns(), 7);
  EXPECT_EQ(grid.Cell(3, 5).content, "corner");
  EXPECT_TRUE(grid.Cell(3, 6).content.empty());
  grid.AddRow();
  EXPECT_EQ(grid.Rows(), 5);
  // Ends only because DeleteRow returns false at the last row; the column loop relies on the same
  // rule.
  while (grid.DeleteRow()) {
  }
  while (grid.DeleteColumn()) {
  }
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.Columns(), 1);
  CHeaderFooter block;
  grid.StoreToBlock(block);
  EXPECT_EQ(block.cells.size(), 1u);
  // A '#' separates widths, so the width list of a single column must hold none.
  EXPECT_EQ(block.columnWidths.find('#'), std::string::npos);
}

TEST(HeaderGridModel, LegendIsOfferedForTheGanttChartResourceGraphAndPert) {
  EXPECT_TRUE(PageSetupKindOffersLegend(kPageSetupBarchart));
  EXPECT_TRUE(PageSetupKindOffersLegend(kPageSetupResGraph));
  EXPECT_TRUE(PageSetupKindOffersLegend(kPageSetupPert));
  EXPECT_FALSE(PageSetupKindOffersLegend(kPageSetupResSheet));
  EXPECT_FALSE(PageSetupKindOffersLegend(kPageSetupTornado));
  EXPECT_FALSE(PageSetupKindOffersLegend(0));
}

TEST(HeaderGridModel, HeightsAreTypedInMillimetresAndStoredInTenths) {
  EXPECT_EQ(BlockHeightFromMillimetres(12), 120);
  // The half millimetre is dropped, not rounded up: 125 tenths shows as 12, and typing 12 again
  // stores 120.
  EXPECT_EQ(BlockHeightInMillimetres(125), 12);
  EXPECT_EQ(BlockHeightInMillimetres(120), 12);
}

}  // namespace
}  // namespace quel
