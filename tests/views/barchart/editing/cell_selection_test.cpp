// The sheet's cell selection on its own: the rows, the several-rows and
// uniform-columns questions answered from the blocks, and walking the
// blocks in the order they were made.
#include <gtest/gtest.h>

#include <vector>

#include "views/barchart/editing/cell_selection.h"

namespace quel {
namespace {

class SelectionSheet final : public CellSelectionView {
 public:
  SelectionSheet(int rowCount, int columnCount) : rows(rowCount), columns(columnCount) {}
  int SelectionRowCount() const override { return rows; }
  int SelectionColumnCount() const override { return columns; }
  void InvalidateSelection() override { ++invalidated; }

  int rows;
  int columns;
  int invalidated = 0;
};

class CellSelectionTest : public ::testing::Test {
 protected:
  SelectionSheet sheet{20, 10};
  CCellSelection selection{sheet};
};

TEST_F(CellSelectionTest, ABlockDrawnUpwardsAndOverlappingBlocksGiveEachRowOnce) {
  selection.Select(1, 7);
  selection.ExtendTo(2, 3);
  EXPECT_EQ(selection.GetSelectedRows(), (std::vector<int>{3, 4, 5, 6, 7}));
  selection.AddCell(4, 6);
  selection.ExtendTo(4, 9);
  EXPECT_EQ(selection.GetSelectedRows(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
  // Rows past the list are left out.
  selection.AddCell(0, 18);
  selection.ExtendTo(0, 25);
  EXPECT_EQ(selection.GetSelectedRows().back(), 19);
}

TEST_F(CellSelectionTest, SeveralRowsWithAndWithoutGaps) {
  struct Case {
    std::vector<CellBlock> blocks;
    bool several;
    bool contiguous;
  };
  const std::vector<Case> cases = {
      {{{1, 4, 1, 4}}, false, false},
      {{{1, 4, 3, 4}}, false, false},
      {{{1, 4, 1, 4}, {2, 4, 2, 4}}, false, false},
      {{{1, 4, 1, 5}}, true, true},
      {{{1, 4, 1, 5}, {2, 6, 2, 7}}, true, true},
      {{{1, 4, 1, 4}, {1, 6, 1, 6}}, true, false},
      {{{1, 2, 1, 8}, {1, 4, 1, 5}}, true, true},
  };
  for (const Case& c : cases) {
    selection.Select(c.blocks.front().left, c.blocks.front().top);
    selection.ExtendTo(c.blocks.front().right, c.blocks.front().bottom);
    for (std::size_t i = 1; i < c.blocks.size(); ++i) {
      selection.AddCell(c.blocks[i].left, c.blocks[i].top);
      selection.ExtendTo(c.blocks[i].right, c.blocks[i].bottom);
    }
    EXPECT_EQ(selection.HasMultipleRows(false), c.several) << c.blocks.size() << " " << c.blocks.front().bottom;
    EXPECT_EQ(selection.HasMultipleRows(true), c.contiguous) << c.blocks.size() << " " << c.blocks.front().bottom;
  }
  selection.Select(3, -1);
  EXPECT_TRUE(selection.HasMultipleRows(true));
}

TEST_F(CellSelectionTest, UniformColumnsComeFromTheBlocks) {
  selection.Select(2, 5);
  selection.ExtendTo(4, 6);
  EXPECT_TRUE(selection.IsUniformColumns());
  // The same columns made of two blocks, and a block of no other rows.
  selection.AddCell(2, 10);
  selection.ExtendTo(3, 11);
  selection.AddCell(4, 10);
  selection.ExtendTo(4, 11);
  EXPECT_TRUE(selection.IsUniformColumns());
  selection.AddCell(3, 8);
  EXPECT_FALSE(selection.IsUniformColumns());

  // One row is not several; whole rows are not cells.
  selection.Select(2, 5);
  selection.ExtendTo(4, 5);
  EXPECT_FALSE(selection.IsUniformColumns());
  selection.Select(-1, 5);
  selection.ExtendTo(-1, 7);
  EXPECT_FALSE(selection.IsUniformColumns());
}

TEST_F(CellSelectionTest, GetNextRectWalksTheBlocksInTheOrderMade) {
  int position = 0;
  EXPECT_EQ(selection.GetNextRect(position), (CellBlock{0, 0, 0, 0}));
  EXPECT_EQ(position, 0);
  selection.Select(1, 7);
  selection.ExtendTo(2, 3);
  selection.AddCell(5, 1);
  std::vector<CellBlock> walked;
  do {
    walked.push_back(selection.GetNextRect(position));
  } while (position != 0);
  EXPECT_EQ(walked, (std::vector<CellBlock>{{1, 7, 2, 3}, {5, 1, 5, 1}}));
}

TEST_F(CellSelectionTest, RowButtonsHeadingsAndCtrlClicksKeepTheirModes) {
  // A row button, then a Shift-click in a cell of another row: whole rows.
  selection.Select(-1, 2);
  selection.ExtendTo(3, 6);
  EXPECT_TRUE(selection.IsRowMode());
  EXPECT_EQ(selection.GetSelectedRows(), (std::vector<int>{2, 3, 4, 5, 6}));
  // A Shift-click on a heading while cells are selected reaches row 0.
  selection.Select(3, 6);
  selection.ExtendTo(5, -1);
  EXPECT_TRUE(selection.IsCellMode());
  EXPECT_EQ(selection.GetBounds(), (CellBlock{3, 0, 5, 6}));
  // A Ctrl-click on the only cell keeps it.
  selection.Select(4, 4);
  selection.ToggleCell(4, 4);
  EXPECT_EQ(selection.Blocks(), (std::vector<CellBlock>{{4, 4, 4, 4}}));
}

}  // namespace
}  // namespace quel
