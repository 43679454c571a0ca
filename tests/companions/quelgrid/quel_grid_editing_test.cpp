/*
 * Edits the shape of a QuelGrid by inserting, deleting, moving, swapping and copying rows and
 * columns, then reads back what had to follow: texts, spans, sizes, selection, current cell and
 * errors. Fixture tests share a grid of 4 rows and 10 columns, while the span tables build a new
 * grid for each case so that no span carries over. The recording host counts layouts and notes
 * changed properties, so a test calls Forget() just before the step whose effects it wants to
 * count. Indexes in the checks are those after the edit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// A grid without fixed entries, its cells named by their column ("c0".."c9") in row 0.
class QuelGridEditing : public ::testing::Test {
 protected:
  // Forget() comes last, so the calls that building the grid caused do not count in a test.
  void SetUp() override {
    grid.SetRows(4);
    grid.SetCols(10);
    for (std::int16_t c = 0; c < 10; ++c) grid.SetText(0, c, "c" + std::to_string(c));
    host.Forget();
  }
  // Declared before the grid, which is constructed on it: members are built in this order and
  // destroyed in reverse, so the host outlives the grid.
  RecordingGridHost host;
  QuelGrid grid{host};
};

// Takes a plain function pointer, so the lambdas passed in cannot capture and get the grid as
// their argument. A call that returns normally gives the zero value of the enum; an exception of
// another type passes through and fails the test.
GridErrorNumber EditingErrorOf(void (*call)(QuelGrid&), QuelGrid& grid) {
  try {
    call(grid);
  } catch (const GridError& error) {
    return error.Number();
  }
  return GridErrorNumber{};
}

TEST_F(QuelGridEditing, InsertingAtTheEndAppendsAndBadPlacesDoNothing) {
  // With columns 0 to 9, index 10 is the place after the last one and still valid.
  grid.InsertCols(10);
  EXPECT_EQ(grid.Cols(), 11);
  EXPECT_EQ(grid.Text(0, 9), "c9");
  EXPECT_EQ(grid.Text(0, 10), "");
  host.Forget();
  // There are 11 columns now, so 12 lies one beyond the append place. A zero count and a negative
  // place are ignored in the same way: no error and no layout.
  grid.InsertCols(12);
  grid.InsertCols(0, 0);
  grid.InsertCols(-1);
  EXPECT_EQ(grid.Cols(), 11);
  EXPECT_EQ(host.layouts, 0);
  grid.InsertRows(1, 2);
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.Text(0, 3), "c3");
}

TEST_F(QuelGridEditing, InsertedColumnsWidenTheSpansTheyCut) {
  // The columns in master, probe and parentOfProbe are counted after the insertion.
  struct Case {
    const char* what;
    std::int16_t at, count;
    std::int16_t master, span;
    std::int16_t probe, parentOfProbe;
  };
  // The span starts as columns 1 to 3. Two columns put in at 2 stretch it to 1 to 5. One at 4
  // touches its end from outside, so it keeps 3 and column 4 is its own parent. One at 1 pushes
  // the whole span to 2 to 4 without widening it.
  const Case cases[] = {
      {"inside", 2, 2, 1, 5, 5, 1},
      {"just after", 4, 1, 1, 3, 4, 4},
      {"at the master", 1, 1, 2, 3, 4, 2},
  };
  for (const Case& c : cases) {
    RecordingGridHost caseHost;
    QuelGrid caseGrid(caseHost);
    caseGrid.SetRows(3);
    caseGrid.SetCols(8);
    caseGrid.SetText(0, 1, "master");
    caseGrid.SetColSpan(0, 1, 3);
    caseGrid.InsertCols(c.at, c.count);
    EXPECT_EQ(caseGrid.ColSpan(0, c.master), c.span) << c.what;
    EXPECT_EQ(caseGrid.Text(0, c.master), "master") << c.what;
    EXPECT_EQ(caseGrid.ParentCol(0, c.probe), c.parentOfProbe) << c.what;
  }
}

TEST_F(QuelGridEditing, DeletedColumnsShortenSpansOrGiveThemANewMaster) {
  struct Case {
    const char* what;
    std::int16_t spanFrom, spanCount;
    std::int16_t at, count;
    std::int16_t master, span;
    const char* masterText;
  };
  // In the first case the span 2 to 7 loses 4 and 5 and becomes 2 to 5. In the second it loses 3
  // to 7, and the lone cell left reports a span of 0, not 1. In the third the span 2 to 5 loses
  // its master; old columns 3 to 5 become 1 to 3, and the first of them is the new master with its
  // own text.
  const Case cases[] = {
      {"range inside the span", 2, 6, 4, 2, 2, 4, "c2"},
      {"range past the span's end", 2, 6, 3, 5, 2, 0, "c2"},
      {"range over the master", 2, 4, 1, 2, 1, 3, "c3"},
  };
  for (const Case& c : cases) {
    RecordingGridHost caseHost;
    QuelGrid caseGrid(caseHost);
    caseGrid.SetRows(3);
    caseGrid.SetCols(10);
    for (std::int16_t col = 0; col < 10; ++col) caseGrid.SetText(0, col, "c" + std::to_string(col));
    caseGrid.SetColSpan(0, c.spanFrom, c.spanCount);
    caseGrid.DeleteCols(c.at, c.count);
    EXPECT_EQ(caseGrid.ColSpan(0, c.master), c.span) << c.what;
    EXPECT_EQ(caseGrid.Text(0, c.master), c.masterText) << c.what;
    // Every cell of what is left points at the master, the next one does not.
    const std::int16_t width = std::max<std::int16_t>(c.span, 1);
    for (std::int16_t col = c.master; col < c.master + width; ++col) {
      EXPECT_EQ(caseGrid.ParentCol(0, col), c.master) << c.what << " column " << col;
    }
    EXPECT_EQ(caseGrid.ParentCol(0, static_cast<std::int16_t>(c.master + width)), c.master + width) << c.what;
  }
}

// Both rows hold a span over columns 2 to 5 and each must shrink to 2 to 3. A repair that stopped
// at the first span found would leave row 1 pointing wrongly.
TEST_F(QuelGridEditing, StackedSpansAcrossTheRangeAreBothRepaired) {
  grid.SetColSpan(0, 2, 4);
  grid.SetColSpan(1, 2, 4);
  grid.DeleteCols(3, 2);
  EXPECT_EQ(grid.ColSpan(0, 2), 2);
  EXPECT_EQ(grid.ColSpan(1, 2), 2);
  EXPECT_EQ(grid.ParentCol(1, 3), 2);
  EXPECT_EQ(grid.ParentCol(1, 4), 4);
}

TEST_F(QuelGridEditing, RowSpansGrowAndShrinkWithInsertedAndDeletedRows) {
  grid.SetRows(8);
  grid.SetRowSpan(1, 0, 3);
  // Row 2 lies inside the span of rows 1 to 3, so the span grows to rows 1 to 5.
  grid.InsertRows(2, 2);
  EXPECT_EQ(grid.RowSpan(1, 0), 5);
  EXPECT_EQ(grid.ParentRow(5, 0), 1);
  grid.DeleteRows(1, 2);  // the master goes: row 3 (now 1) takes over
  EXPECT_EQ(grid.RowSpan(1, 0), 3);
  EXPECT_EQ(grid.ParentRow(3, 0), 1);
  EXPECT_EQ(grid.ParentRow(4, 0), 4);
}

// Deleting 4 and 5 drops the selected column 4 and turns 7 into 5, while 3 stays. The column now
// at 4 is the old 6, which was not selected, so it must not inherit the mark.
TEST_F(QuelGridEditing, DeletingRenumbersTheSelection) {
  grid.SetColSelected(3, true);
  grid.SetColSelected(7, true);
  grid.SetColSelected(4, true);
  grid.DeleteCols(4, 2);
  EXPECT_EQ(grid.SelectedCols(), (std::vector<std::int16_t>{3, 5}));
  EXPECT_TRUE(grid.ColSelected(5));
  EXPECT_FALSE(grid.ColSelected(4));
  grid.SetRowSelected(2, true);
  grid.InsertRows(0);
  EXPECT_EQ(grid.SelectedRows(), (std::vector<std::int16_t>{3}));
}

// The caption belongs to the first cell of the fixed row, public row -1, and not to the column
// under it. Inserting or deleting at 0 therefore leaves "Title" in place.
TEST(QuelGridEditingCaption, StaysInItsCellAndGoesWithTheLastColumn) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetFixedRows(1);
  grid.SetCols(2);
  grid.SetCaption("Title");
  grid.SetCaptionEnabled(true);
  grid.InsertCols(0);
  EXPECT_EQ(grid.Text(-1, 0), "Title");
  EXPECT_EQ(grid.Text(-1, 1), "");
  grid.DeleteCols(0);
  EXPECT_EQ(grid.Text(-1, 0), "Title");
  host.Forget();
  grid.DeleteCols(0, 2);
  EXPECT_EQ(grid.Cols(), 0);
  EXPECT_FALSE(grid.CaptionEnabled());
  // The caption is switched off as part of the deletion, and the host hears of no change to that
  // property.
  EXPECT_TRUE(std::find(host.changed.begin(), host.changed.end(), "CaptionEnabled") == host.changed.end());
}

TEST(QuelGridEditingFaults, DeletingTheLastColumnKeepsACurrentCellBeforeIt) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetFixedCols(1);
  grid.SetCols(5);
  grid.SetRows(2);
  grid.SetCurrentCell(0, 3);
  grid.DeleteCols(4);
  EXPECT_EQ(grid.CurrentCol(), 3);
  // This time the current cell's own column goes, so there is no current cell any more; it does
  // not slide to a neighbour.
  grid.DeleteCols(3);
  EXPECT_EQ(grid.CurrentCol(), kGridNone);
}

TEST_F(QuelGridEditing, ARangeEndingOnTheFillerDeletesOnlyWhatItCovers) {
  // The filler is the index just after the last column, here 10. The range 8 to 10 therefore
  // removes two real columns.
  grid.DeleteCols(8, 3);
  EXPECT_EQ(grid.Cols(), 8);
  EXPECT_EQ(grid.Text(0, 7), "c7");
  // Five rows from 2 would reach row 6, but only rows 2 and 3 exist; the range is cut and no error
  // is raised.
  grid.DeleteRows(2, 5);
  EXPECT_EQ(grid.Rows(), 2);
  grid.DeleteCols(8);  // the filler alone
  EXPECT_EQ(grid.Cols(), 8);
  // A start beyond the filler is an error. With 8 columns and 2 rows left, the first bad indexes
  // are 9 and 3.
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.DeleteCols(9); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.DeleteRows(3); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(grid.Cols(), 8);
}

TEST_F(QuelGridEditing, MovedColumnTakesItsWidthAndSelection) {
  grid.SetColWidth(2, 33);
  grid.SetColSelected(2, true);
  grid.SetColSelected(6, true);
  // The target is the index the column has after the move, so 3, 4 and 5 each step one to the
  // left. Selected column 6 lies outside the moved stretch and keeps its number.
  grid.MoveCol(2, 5);
  const char* expected[] = {"c0", "c1", "c3", "c4", "c5", "c2", "c6"};
  for (std::int16_t c = 0; c < 7; ++c) EXPECT_EQ(grid.Text(0, c), expected[c]) << c;
  EXPECT_EQ(grid.ColWidth(5), 33);
  EXPECT_EQ(grid.ColWidth(2), 60);
  EXPECT_TRUE(grid.ColSelected(5));
  // Sorted because the order of the selection list is not part of this check.
  std::vector<std::int16_t> selected = grid.SelectedCols();
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, (std::vector<std::int16_t>{5, 6}));
  // The way back runs to the left, where the columns between shift the other way.
  grid.MoveCol(5, 2);
  EXPECT_EQ(grid.Text(0, 2), "c2");
  EXPECT_EQ(grid.Text(0, 5), "c5");
  EXPECT_EQ(grid.ColWidth(2), 33);
  EXPECT_EQ(grid.Cols(), 10);
  EXPECT_TRUE(grid.LivePainting());
}

TEST_F(QuelGridEditing, MovedRowTakesItsHeightAndOnlyOneLayoutPaintsIt) {
  grid.SetText(1, 0, "r1");
  grid.SetRowHeight(1, 44);
  host.Forget();
  grid.MoveRow(1, 3);
  EXPECT_EQ(grid.Text(3, 0), "r1");
  EXPECT_EQ(grid.RowHeight(3), 44);
  EXPECT_EQ(grid.RowHeight(1), 21);
  // A move is made of several edits, yet the host must see a single layout for them.
  EXPECT_EQ(host.layouts, 1);
}

TEST(QuelGridEditingFaults, AFailedMoveLeavesPaintingOn) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetFixedRows(1);
  grid.SetRows(32766);  // the row table is full: the move's inner insertion overflows
  grid.SetText(0, 0, "kept");
  // The error comes out of the middle of the move, so painting must be switched on again on the
  // error path as well, and the row must still be there with its text.
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.MoveRow(0, 5); }, grid), GridErrorNumber::kOverflow);
  EXPECT_TRUE(grid.LivePainting());
  EXPECT_EQ(grid.Text(0, 0), "kept");
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.MoveCol(0, 3); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_TRUE(grid.LivePainting());
}

// Height, line colour and selection belong to the row's record and must travel with the texts, or
// row 2 would show "one" with the height of "two".
TEST_F(QuelGridEditing, SwappedRowsExchangeTheirRecordsWithTheirCells) {
  grid.SetText(1, 0, "one");
  grid.SetText(2, 0, "two");
  grid.SetRowHeight(1, 30);
  grid.SetRowHeight(2, 40);
  grid.SetRowLineColor(1, 0xFF);
  grid.SetRowSelected(1, true);
  grid.SwapRows(1, 2);
  EXPECT_EQ(grid.Text(1, 0), "two");
  EXPECT_EQ(grid.Text(2, 0), "one");
  EXPECT_EQ(grid.RowHeight(1), 40);
  EXPECT_EQ(grid.RowHeight(2), 30);
  EXPECT_EQ(grid.RowLineColor(2), 0xFF);
  EXPECT_TRUE(grid.RowSelected(2));
  EXPECT_EQ(grid.SelectedRows(), (std::vector<std::int16_t>{2}));
}

TEST_F(QuelGridEditing, SwappedColumnsExchangeContentAndKeepSpansInPlace) {
  grid.SetColWidth(1, 11);
  // The span covers columns 4 and 5 of row 1. The swap trades texts and widths, but the span stays
  // at column 4 because spans belong to the place.
  grid.SetColSpan(1, 4, 2);
  grid.SwapCols(1, 4);
  EXPECT_EQ(grid.Text(0, 1), "c4");
  EXPECT_EQ(grid.Text(0, 4), "c1");
  EXPECT_EQ(grid.ColWidth(4), 11);
  EXPECT_EQ(grid.ColSpan(1, 4), 2);
}

TEST_F(QuelGridEditing, CopiesLeaveNoOffsetPointingAtNoMaster) {
  grid.SetRowSpan(0, 0, 2);
  grid.SetColSpan(0, 0, 2);
  // The two spans make a block of 2 by 2 with (0, 0) as master. The rest of the test rests on
  // this, hence ASSERT.
  ASSERT_EQ(grid.ParentCol(1, 1), 0);
  grid.CopyCol(1, 4);  // (1, 1) points up and left; the copy keeps only "up"
  // "Up" from (1, 4) leads to (0, 4), which is master of nothing, so that offset is dropped too
  // and the cell is its own parent.
  EXPECT_EQ(grid.ParentRow(1, 4), 1);
  EXPECT_EQ(grid.Text(0, 4), "c1");
  EXPECT_EQ(grid.ColWidth(4), 60);
  grid.CopyRow(1, 3);  // the copy keeps only "left"
  EXPECT_EQ(grid.ParentCol(3, 1), 1);
  grid.CopyCell(1, 1, 2, 6);
  EXPECT_EQ(grid.ParentRow(2, 6), 2);
  EXPECT_EQ(grid.ParentCol(2, 6), 6);
  grid.CopyCell(0, 5, 0, 0);  // the master is replaced: its cells are plain again
  EXPECT_EQ(grid.Text(0, 0), "c5");
  EXPECT_EQ(grid.ParentCol(1, 1), 1);
  EXPECT_EQ(grid.ParentRow(1, 0), 1);
}

TEST_F(QuelGridEditing, CopiesReachFixedCellsAndFailOutsideBeforeChanging) {
  // With 10 columns the filler is 10, so 11 is outside. The swap refuses even the filler.
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.CopyCol(0, 11); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.CopyRow(9, 0); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(EditingErrorOf([](QuelGrid& g) { g.SwapCols(0, 10); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(grid.Text(0, 0), "c0");
  grid.SetCellBackColor(2, 3, 0xFF);
  grid.CopyRow(2, 1);
  EXPECT_EQ(grid.CellBackColor(1, 3), 0xFF);
  grid.InsertRows(2);
  EXPECT_EQ(grid.CellBackColor(2, 3), 0xFF);  // a new row continues the row above
  grid.InsertCols(0);
  // A new first column has no neighbour on its left to continue, so it takes the normal look.
  EXPECT_EQ(grid.CellBackColor(2, 0), grid.NormalLookRecord().BackColor);
}

}  // namespace
}  // namespace quel
