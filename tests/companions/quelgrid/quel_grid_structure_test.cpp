/*
 * Exercises a grid's structure: what happens to cells, looks, selection, caption and current cell
 * when row and column counts change or a reset runs. Each test gets a fresh QuelGrid bound to a
 * recording host, changes it through public setters, then reads back the grid's state or the
 * host's counters. Public indexes put fixed rows and columns below zero, ordinary ones from 0, and
 * the filler at the index equal to the count. Tests that count host calls empty the record after
 * their setup, so that only the calls under test are seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

constexpr std::int32_t kStructureRed = 0x0000FF;

// A call that returns normally yields the zero-valued number. Only GridError is caught here, so
// another exception type travels on to the test framework and fails the test there.
GridErrorNumber StructureErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const GridError& error) {
    return error.Number();
  }
  return GridErrorNumber{};
}

class QuelGridStructure : public ::testing::Test {
 protected:
  // The host comes before the grid because the grid is built from it; members are destroyed in
  // reverse order, so the host also outlives the grid.
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridStructure, PublicIndexesReachFixedRowsAndTheFillerAndFailBeyond) {
  grid.SetFixedRows(2);
  grid.SetRows(3);
  grid.SetText(-2, 0, "first fixed");
  grid.SetText(3, 0, "filler");
  EXPECT_EQ(grid.Text(-2, 0), "first fixed");
  EXPECT_EQ(grid.Text(grid.Rows(), 0), "filler");
  // With 3 rows the filler is row 3, so 4 is the first index beyond it. Likewise two fixed rows
  // end at -2, which makes -3 the first index too low.
  EXPECT_EQ(StructureErrorOf([&] { grid.Text(static_cast<std::int16_t>(grid.Rows() + 1), 0); }),
            GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(StructureErrorOf([&] { grid.Text(-3, 0); }), GridErrorNumber::kSubscriptOutOfRange);
  // One fixed row is enough for the next case: 32767 plus 1 is 32768, which no 16-bit index holds,
  // so overflow is expected instead of a subscript error.
  grid.SetFixedRows(1);
  EXPECT_EQ(StructureErrorOf([&] { grid.Text(32767, 0); }), GridErrorNumber::kOverflow);
  EXPECT_EQ(StructureErrorOf([&] { grid.SetText(32767, 0, "x"); }), GridErrorNumber::kOverflow);
  // Unlike SetText, this setter is expected to let a cell far outside the grid pass without an
  // error.
  EXPECT_NO_THROW(grid.SetTextMarginLeft(1000, 1000, -1));
}

TEST_F(QuelGridStructure, GrowingRowsContinuesTheLastRowsLookWithEmptyCells) {
  grid.SetCols(2);
  grid.SetRows(3);
  grid.SetText(2, 0, "kept");
  grid.SetCellBackColor(2, 1, kStructureRed);
  grid.SetRows(5);
  // The look is continued column by column from row 2: red in column 1, the normal colour in
  // column 0. The text "kept" must not be copied along.
  for (const std::int16_t r : {std::int16_t{3}, std::int16_t{4}}) {
    EXPECT_EQ(grid.CellBackColor(r, 1), kStructureRed);
    EXPECT_EQ(grid.CellBackColor(r, 0), grid.NormalLookRecord().BackColor);
    EXPECT_EQ(grid.Text(r, 0), "");
  }
  EXPECT_EQ(grid.Text(2, 0), "kept");
  // Row 4 disappears when the count drops to 3, so its text must not come back with the regrowth,
  // while the red is continued once more.
  grid.SetText(4, 1, "dropped");
  grid.SetRows(3);
  grid.SetRows(5);
  EXPECT_EQ(grid.Text(4, 1), "");
  EXPECT_EQ(grid.CellBackColor(4, 1), kStructureRed);
}

TEST_F(QuelGridStructure, MoreFixedColumnsKeepPublicIndexesAndAddABlankLeftmostColumn) {
  grid.SetCols(3);
  grid.SetFixedCols(1);
  grid.SetText(0, -1, "old fixed");
  grid.SetText(0, 2, "two");
  // The added fixed column becomes -2, at the far left. Column -1 and the ordinary columns keep
  // their public numbers, although one more column now stands before them.
  grid.SetFixedCols(2);
  EXPECT_EQ(grid.Text(0, 2), "two");
  EXPECT_EQ(grid.Text(0, -1), "old fixed");
  EXPECT_EQ(grid.Text(0, -2), "");
  EXPECT_EQ(grid.ColWidth(-2), grid.DefaultWidthFixed());
  EXPECT_EQ(grid.ColOrder(2), 2);
  // Shrinking takes away the leftmost fixed column, -2, so the text in -1 survives.
  grid.SetFixedCols(1);
  EXPECT_EQ(grid.Text(0, -1), "old fixed");
  EXPECT_EQ(grid.Text(0, 2), "two");
}

TEST_F(QuelGridStructure, NegativeAndUnchangedCountsChangeNothing) {
  grid.SetRows(4);
  grid.SetRowSelected(1, true);
  host.Forget();
  // The negative counts must leave the starting values, 0 fixed rows and 1 column, and an equal
  // row count must not touch the selection or notify the host.
  grid.SetFixedRows(-1);
  grid.SetCols(-5);
  grid.SetRows(4);
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_EQ(grid.Cols(), 1);
  EXPECT_EQ(grid.SelectedRowCount(), 1u);
  EXPECT_TRUE(host.changed.empty());
  EXPECT_EQ(host.layouts, 0);
  // A real change of the row count drops the selection and is reported once, under the name
  // "Rows".
  grid.SetRows(5);
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
  EXPECT_FALSE(grid.RowSelected(1));
  EXPECT_EQ(host.changed, std::vector<std::string>{"Rows"});
}

TEST_F(QuelGridStructure, NoFixedRowsTurnsTheCaptionOff) {
  grid.SetFixedRows(1);
  grid.SetCaption("Title");
  grid.SetCaptionEnabled(true);
  EXPECT_EQ(grid.Text(-1, 0), "Title");
  // The caption is shown in row -1, which no longer exists without fixed rows, so the setting goes
  // off with it.
  grid.SetFixedRows(0);
  EXPECT_FALSE(grid.CaptionEnabled());
}

TEST_F(QuelGridStructure, NewColumnsGiveHeaderCellsTheFixedLook) {
  grid.SetFixedRows(1);
  grid.SetCols(0);
  grid.SetCellBackColor(0, 0, kStructureRed);  // the filler column, dropped by the growth
  grid.SetCols(3);
  // Red in row 0 here would mean that the filler's look had leaked into the new columns.
  for (std::int16_t c = 0; c < 3; ++c) {
    EXPECT_EQ(grid.CellLook(-1, c), grid.FixedLookRecord()) << c;
    EXPECT_EQ(grid.Text(-1, c), "");
    EXPECT_EQ(grid.CellLook(0, c), grid.NormalLookRecord()) << c;
  }
}

TEST_F(QuelGridStructure, TheGateHoldsPaintingUntilRedrawReturns) {
  grid.SetRows(100);
  grid.SetCols(10);
  host.Forget();
  grid.SetRedraw(false);
  // Row i % 100 fixes column i % 10 too, so the 1000 writes hit 100 different cells, ten times
  // each, and the last digit of the row is the column.
  for (int i = 0; i < 1000; ++i) {
    grid.SetText(static_cast<std::int16_t>(i % 100), static_cast<std::int16_t>(i % 10), "t" + std::to_string(i));
  }
  EXPECT_TRUE(host.cellRepaints.empty());
  EXPECT_EQ(host.layouts, 0);
  grid.SetRedraw(true);
  // The held cell repaints are not replayed: one layout and one whole repaint stand in for them.
  // "Redraw" is listed once although the property was set twice.
  EXPECT_TRUE(host.cellRepaints.empty());
  EXPECT_EQ(host.layouts, 1);
  EXPECT_EQ(host.gridRepaints, 1);
  EXPECT_EQ(host.changed, std::vector<std::string>{"Redraw"});
}

TEST_F(QuelGridStructure, SameKeyDoesNothingButSameTextRepaints) {
  grid.SetKey(0, 0, "k");
  grid.SetText(0, 0, "t");
  host.Forget();
  // An equal key is dropped early, whereas an equal text still costs exactly one repaint of its
  // cell.
  grid.SetKey(0, 0, "k");
  EXPECT_TRUE(host.cellRepaints.empty());
  grid.SetText(0, 0, "t");
  ASSERT_EQ(host.cellRepaints.size(), 1u);
  EXPECT_EQ(host.cellRepaints[0], std::make_pair(std::int16_t{0}, std::int16_t{0}));
  EXPECT_EQ(grid.Key(0, 0), "k");
}

TEST_F(QuelGridStructure, ResetGridKeepsTextsAndClearsNamesAndLooks) {
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetText(1, 1, "text");
  grid.SetKey(1, 1, "key");
  grid.SetCellBackColor(1, 1, kStructureRed);
  grid.SetCellBackColor(-1, 0, kStructureRed);
  grid.SetCellBackColor(3, 3, kStructureRed);  // filler cell
  grid.SetColName(1, "name");
  grid.SetColFormat(1, "0.00");
  grid.ResetGrid();
  EXPECT_EQ(grid.Text(1, 1), "text");
  EXPECT_EQ(grid.Key(1, 1), "key");
  // Body cells return to the normal look and cells in a fixed row or column to the fixed look. The
  // filler at 3, 3 lies outside the reset and stays red.
  EXPECT_EQ(grid.CellLook(1, 1), grid.NormalLookRecord());
  EXPECT_EQ(grid.CellLook(-1, 0), grid.FixedLookRecord());
  EXPECT_EQ(grid.CellLook(1, -1), grid.FixedLookRecord());
  EXPECT_EQ(grid.CellBackColor(3, 3), kStructureRed);
  EXPECT_EQ(grid.ColName(1), "");
  EXPECT_EQ(grid.ColFormat(1), "");
}

TEST_F(QuelGridStructure, ResetCellsTakesItsCornersInEitherOrder) {
  const auto paint = [](QuelGrid& target) {
    target.SetRows(5);
    target.SetCols(4);
    for (std::int16_t r = 0; r < 5; ++r) {
      for (std::int16_t c = 0; c < 4; ++c) target.SetCellBackColor(r, c, kStructureRed);
    }
  };
  // The second grid needs a host of its own, so that the two grids share no state while their
  // results are compared.
  RecordingGridHost otherHost;
  QuelGrid other{otherHost};
  paint(grid);
  paint(other);
  grid.ResetCells(3, 2, 1, 0);
  other.ResetCells(1, 0, 3, 2);
  for (std::int16_t r = 0; r < 5; ++r) {
    for (std::int16_t c = 0; c < 4; ++c) {
      EXPECT_EQ(grid.CellLook(r, c), other.CellLook(r, c)) << r << "," << c;
      // Both corners belong to the range: rows 1 to 3 and columns 0 to 2, so 9 of the 20 cells
      // lose their red.
      const bool inside = r >= 1 && r <= 3 && c <= 2;
      EXPECT_EQ(grid.CellBackColor(r, c) == kStructureRed, !inside) << r << "," << c;
    }
  }
}

TEST_F(QuelGridStructure, ClearColKeepsTheHeaderUnlessAskedForFixedCells) {
  grid.SetFixedRows(1);
  grid.SetRows(2);
  grid.SetText(-1, 0, "header");
  grid.SetText(0, 0, "a");
  // A key alone, in another row than the text, shows that clearing covers both rows and both kinds
  // of content.
  grid.SetKey(1, 0, "b");
  grid.ClearCol(0);
  EXPECT_EQ(grid.Text(-1, 0), "header");
  EXPECT_EQ(grid.Text(0, 0), "");
  EXPECT_EQ(grid.Key(1, 0), "");
  grid.ClearCol(0, true);
  EXPECT_EQ(grid.Text(-1, 0), "");
}

TEST_F(QuelGridStructure, ShrinkingNeverLeavesTheFillerCurrent) {
  grid.SetCols(4);
  grid.SetRows(4);
  grid.SetCurrentCell(3, 3);
  grid.SetCols(3);  // the old last column is now the filler
  EXPECT_EQ(grid.CurrentCol(), kGridNone);
  // The column was just lost, so a valid cell is set again before the rows are tried the same way.
  grid.SetCurrentCell(3, 1);
  grid.SetRows(3);
  EXPECT_EQ(grid.CurrentRow(), kGridNone);
}

TEST_F(QuelGridStructure, AnEmptyLargeGridHoldsNoCellRecords) {
  grid.SetRows(32767);
  grid.SetCols(20);
  EXPECT_EQ(grid.CellRecordCount(), 0u);
  grid.SetText(100, 5, "one");
  // Writing one cell creates records for its whole row: 20 columns and the filler make 21. The
  // other rows still have none and read as empty.
  EXPECT_EQ(grid.CellRecordCount(), 21u);
  EXPECT_EQ(grid.Text(100, 5), "one");
  EXPECT_EQ(grid.Text(101, 5), "");
}

}  // namespace
}  // namespace quel
