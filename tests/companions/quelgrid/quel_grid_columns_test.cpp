/*
 * Tests the setters that act on a whole column or row: which cells they reach, what they derive
 * from the value, and what they notify, lay out or repaint. Indexes here are public: -1 is the
 * fixed row or column, 0 to 2 are the scrolling ones and 3 is the filler after them. Column
 * setters normally start below the headers and row setters after the fixed cells, but may run on
 * into the filler. Where a test asks about notifications it relies on the recording being cleared
 * first, either in set-up or by its own call to Forget.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/colours/ole_colour.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

constexpr std::int32_t kColumnTestRed = 0x0000FF;
constexpr std::int32_t kColumnTestBlue = 0xFF0000;
constexpr std::int32_t kColumnTestWordBreak = 16;

// One fixed row and column, three scrollable rows and columns.
class QuelGridColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRows(3);
    grid.SetCols(3);
    host.Forget();
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridColumns, WholeColumnAndRowLooksReachTheirRanges) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*set)(QuelGrid&);
    // The cell that is looked at, which need not lie in the column or row being set.
    std::int16_t row, col;
    bool changed;
  };
  // A scrolling column spares its header but includes the filler row, and a scrolling row spares
  // its fixed cell but includes the filler column. The fixed column and the header row are
  // coloured from the corner on.
  const Case cases[] = {
      {"column 0 header", [](QuelGrid& g) { g.SetColBackColor(0, kColumnTestRed); }, -1, 0, false},
      {"column 0 cell", [](QuelGrid& g) { g.SetColBackColor(0, kColumnTestRed); }, 1, 0, true},
      {"column 0 filler row", [](QuelGrid& g) { g.SetColBackColor(0, kColumnTestRed); }, 3, 0, true},
      {"column 0 neighbour", [](QuelGrid& g) { g.SetColBackColor(0, kColumnTestRed); }, 1, 1, false},
      {"fixed column header", [](QuelGrid& g) { g.SetColBackColor(-1, kColumnTestRed); }, -1, -1, true},
      {"fixed column filler", [](QuelGrid& g) { g.SetColBackColor(-1, kColumnTestRed); }, 3, -1, true},
      {"row 1 fixed cell", [](QuelGrid& g) { g.SetRowBackColor(1, kColumnTestRed); }, 1, -1, false},
      {"row 1 cell", [](QuelGrid& g) { g.SetRowBackColor(1, kColumnTestRed); }, 1, 2, true},
      {"row 1 filler column", [](QuelGrid& g) { g.SetRowBackColor(1, kColumnTestRed); }, 1, 3, true},
      {"header row from its start", [](QuelGrid& g) { g.SetRowBackColor(-1, kColumnTestRed); }, -1, -1, true},
  };
  for (const Case& c : cases) {
    // A fresh grid for each case, so that red left by one setter cannot decide the result of the
    // next.
    RecordingGridHost caseHost;
    QuelGrid caseGrid(caseHost);
    caseGrid.SetFixedRows(1);
    caseGrid.SetFixedCols(1);
    caseGrid.SetRows(3);
    caseGrid.SetCols(3);
    const std::int32_t before = caseGrid.CellBackColor(c.row, c.col);
    c.set(caseGrid);
    EXPECT_EQ(caseGrid.CellBackColor(c.row, c.col) == kColumnTestRed, c.changed) << c.what;
    // Not being red is not enough: a cell outside the range must keep exactly the colour it had.
    if (!c.changed) {
      EXPECT_EQ(caseGrid.CellBackColor(c.row, c.col), before) << c.what;
    }
  }
}

TEST_F(QuelGridColumns, BackColourAfterGradientEndKeepsTheEndAndDerivesTheRest) {
  // Both colours are set by hand before the back colour. The gradient end survives the later call;
  // the border does not and is derived anew.
  grid.SetColGradientEnd(1, kColumnTestRed);
  grid.SetColBorderColor(1, kColumnTestRed);
  grid.SetColBackColor(1, kColumnTestBlue);
  const GridCellLook& look = grid.CellLook(0, 1);
  EXPECT_EQ(look.GradientEnd, kColumnTestRed);
  // Start and stop are shades of the new back colour, at 0 and -20.
  EXPECT_EQ(look.GradientStart, ShadeColor(kColumnTestBlue, 0));
  EXPECT_EQ(look.GradientStop, ShadeColor(kColumnTestBlue, -20));
  EXPECT_EQ(look.BorderColor, static_cast<std::int32_t>(ColorAdjustLuma(kColumnTestBlue, -300, true)));
  // The column's own look, which later cells of the column are made from, took it too.
  grid.SetCols(5);
  grid.SetRows(5);
  // Row 4 did not exist when the colour was set, so its blue comes from the stored look, not from
  // a visit to the cell.
  EXPECT_EQ(grid.CellBackColor(4, 1), kColumnTestBlue);
}

TEST_F(QuelGridColumns, CheckBoxModeSparesHeadersAndFillerAndSetsCentredAlignment) {
  // Read before the call, because the test is that these two cells do not change, whatever their
  // mode is.
  const std::int32_t headerMode = grid.CellMode(-1, 1);
  const std::int32_t fillerMode = grid.CellMode(3, 1);
  grid.SetColMode(1, 1);
  EXPECT_EQ(grid.CellMode(-1, 1), headerMode);
  EXPECT_EQ(grid.CellMode(3, 1), fillerMode);
  EXPECT_EQ(grid.CellMode(2, 1), 1);
  // The cell gets the bare alignment 1, while the column reads 2049, which is 1 | 2048.
  EXPECT_EQ(grid.CellLook(2, 1).TextAlignment, 1);
  EXPECT_EQ(grid.ColMode(1), 1);
  EXPECT_EQ(grid.ColTextAlign(1), 2049);
  // The row setter has the same limits: the fixed cell and the filler column keep mode 0.
  grid.SetRowMode(0, 3);
  EXPECT_EQ(grid.CellMode(0, 2), 3);
  EXPECT_EQ(grid.CellMode(0, -1), 0);
  EXPECT_EQ(grid.CellMode(0, 3), 0);
}

TEST_F(QuelGridColumns, NegativeAlignmentTogglesEachCellsFlagAndCommonFlagsOnlyAdd) {
  // Only row 1 starts with the flag. The negative value then flips it cell by cell, so row 1 loses
  // it and rows 0 and 2 gain it.
  grid.SetTextAlignment(1, 2, kColumnTestWordBreak);
  grid.SetColTextAlign(2, -kColumnTestWordBreak);
  EXPECT_EQ(grid.CellLook(1, 2).TextAlignment & kColumnTestWordBreak, 0);
  EXPECT_NE(grid.CellLook(0, 2).TextAlignment & kColumnTestWordBreak, 0);
  EXPECT_NE(grid.CellLook(2, 2).TextAlignment & kColumnTestWordBreak, 0);

  grid.SetCommonTextAlign(kColumnTestWordBreak);
  EXPECT_EQ(grid.CommonTextAlign(), kColumnTestWordBreak);
  // Setting 0 resets the property but takes nothing away from the cells, as the loop below shows.
  grid.SetCommonTextAlign(0);
  EXPECT_EQ(grid.CommonTextAlign(), 0);
  // Runs from the fixed row and column to the fillers, since the common flags reach them all.
  for (std::int16_t r = -1; r <= 3; ++r) {
    for (std::int16_t c = -1; c <= 3; ++c) {
      EXPECT_NE(grid.CellLook(r, c).TextAlignment & kColumnTestWordBreak, 0) << r << "," << c;
    }
  }
  EXPECT_EQ(grid.NormalLookRecord().TextAlignment, 2048);
  // Both calls notify, including the one that left the cells as they were.
  EXPECT_EQ(std::count(host.changed.begin(), host.changed.end(), "CommonTextAlign"), 2);
}

TEST_F(QuelGridColumns, WidthsClampRepeatNothingAndMoveTheFirstVisibleColumn) {
  grid.SetColWidth(2, -5);
  EXPECT_EQ(grid.ColWidth(2), 0);
  const int layouts = host.layouts;
  // The width is already 0 after clamping, so the repeated value must not cost another layout
  // pass.
  grid.SetColWidth(2, 0);
  EXPECT_EQ(host.layouts, layouts);
  // Painting paused, so that no layout pass puts the position into the bar's range.
  grid.SetRedraw(false);
  // Column 1 goes first, so that when column 0 disappears there is no shown column left before the
  // filler. The position counts the fixed column, so public 3 is reported as 4.
  grid.SetColWidth(1, 0);
  grid.SetColWidth(0, 0);
  // Column 0 was the first visible one; 1 and 2 have no width, so 3 (the filler) is next.
  EXPECT_EQ(grid.FirstVisibleColumn(), 4);
  grid.SetRowHeight(0, -1);
  EXPECT_EQ(grid.RowHeight(0), 0);
  // Row 0 has no height, so public row 1 is first; with the fixed row counted that is 2.
  EXPECT_EQ(grid.FirstVisibleRowIndex(), 2);
}

TEST(QuelGridPercentWidths, SharesTheFreeWidthAndTheLastTakesTheRemainder) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetCols(2);
  grid.SetColWidthPercent(0, 30);
  grid.SetColWidthPercent(1, 70);
  EXPECT_TRUE(grid.HasPercentColumns());
  // 30 percent of 101 is 30.3, cut to 30. The last percent column takes the remaining 71, not its
  // own 70.7, so no pixel is lost.
  grid.SharePercentWidths(101);
  EXPECT_EQ(grid.ColWidth(0), 30);
  EXPECT_EQ(grid.ColWidth(1), 71);
  // A percentage of 0 takes the column out of the sharing; once both are 0, no percent columns are
  // left.
  grid.SetColWidthPercent(1, 0);
  grid.SetColWidthPercent(0, 0);
  EXPECT_FALSE(grid.HasPercentColumns());
}

TEST(QuelGridPercentWidths, LayoutSharesTheWindowLessFixedWidths) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetFixedCols(1);
  grid.SetCols(3);
  grid.SetColWidthPercent(1, 50);
  grid.SetColWidthPercent(2, 50);
  // 640 less the fixed column's 60 and column 0's 60 leaves 520.
  EXPECT_EQ(grid.ColWidth(1), 260);
  // Half of the 520 that remain.
  EXPECT_EQ(grid.ColWidth(2), 260);
  // Has no percentage, so it keeps its width and is subtracted before sharing.
  EXPECT_EQ(grid.ColWidth(0), 60);
}

TEST_F(QuelGridColumns, HideResizeAndPictureFlags) {
  grid.SetColWidth(1, 44);
  grid.SetColHide(1, true);
  // Hiding twice must not overwrite the remembered width with 0; 44 has to come back when the
  // column is shown.
  grid.SetColHide(1, true);
  grid.SetColHide(1, false);
  EXPECT_EQ(grid.ColWidth(1), 44);
  // ColHide notifies on each call, even a repeated one. ColResize below stays silent when the
  // value does not change.
  EXPECT_EQ(std::count(host.changed.begin(), host.changed.end(), "ColHide"), 3);
  host.Forget();
  grid.SetColResize(1, true);
  EXPECT_TRUE(host.changed.empty());
  grid.SetColResize(1, false);
  EXPECT_FALSE(grid.ColResize(1));
  EXPECT_EQ(host.changed, std::vector<std::string>{"ColResize"});
  grid.SetRowHide(0, true);
  EXPECT_TRUE(grid.RowHide(0));
  EXPECT_EQ(grid.RowHeight(0), 0);

  // Any shared object will do, since only the presence of a picture is asked for. It reaches the
  // column's cells but not the header, and a null pointer removes it.
  grid.SetColPicture(0, std::make_shared<int>(1));
  EXPECT_TRUE(grid.HasCellPicture(1, 0));
  EXPECT_FALSE(grid.HasCellPicture(-1, 0));
  grid.SetColPicture(0, nullptr);
  EXPECT_FALSE(grid.HasCellPicture(1, 0));
  grid.SetColEnabled(2, false);
  EXPECT_FALSE(grid.ColEnabled(2));
  // Disabling the column shows in its cells too.
  EXPECT_FALSE(grid.CellEnabled(0, 2));
  grid.SetRowLineColor(1, kColumnTestRed);
  EXPECT_EQ(grid.RowLineColor(1), kColumnTestRed);
}

TEST_F(QuelGridColumns, EnablingPaintsNothingAndLooksPaintEachCell) {
  grid.SetColEnabled(1, false);
  grid.SetRowEnabled(1, false);
  EXPECT_TRUE(host.cellRepaints.empty());
  grid.SetColStyle(1, 2);
  EXPECT_EQ(host.cellRepaints.size(), 4u);  // rows 0..2 and the filler row
  // A style cannot move anything, so cells are repainted one by one, with no layout pass and no
  // property notification.
  EXPECT_EQ(host.layouts, 0);
  EXPECT_TRUE(host.changed.empty());
}

TEST_F(QuelGridColumns, BadIndexesFailBeforeAnyChange) {
  struct Case {
    const char* what;
    void (*call)(QuelGrid&);
    GridErrorNumber number;
  };
  // Index 3 is the filler and still valid, so 4 is the first bad one. Column 32767 fails
  // differently: adding the fixed column gives 32768, past the 16-bit range, so the error is an
  // overflow.
  const Case cases[] = {
      {"column past the filler", [](QuelGrid& g) { g.SetColBackColor(4, kColumnTestRed); },
       GridErrorNumber::kSubscriptOutOfRange},
      {"column before the fixed", [](QuelGrid& g) { g.SetColWidth(-2, 5); }, GridErrorNumber::kSubscriptOutOfRange},
      {"row past the filler", [](QuelGrid& g) { g.SetRowBackColor(4, kColumnTestRed); },
       GridErrorNumber::kSubscriptOutOfRange},
      {"row mode past the filler", [](QuelGrid& g) { g.SetRowMode(9, 1); }, GridErrorNumber::kSubscriptOutOfRange},
      {"column beyond 16 bits", [](QuelGrid& g) { g.SetColMode(32767, 1); }, GridErrorNumber::kOverflow},
      {"percent past the filler", [](QuelGrid& g) { g.SetColWidthPercent(5, 10); },
       GridErrorNumber::kSubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    try {
      c.call(grid);
      // Reached only when the call did not throw.
      ADD_FAILURE() << c.what;
    } catch (const GridError& error) {
      EXPECT_EQ(error.Number(), c.number) << c.what;
    }
  }
  EXPECT_FALSE(grid.HasPercentColumns());
  // The index is checked before anything is stored, so a failed call leaves no cell record behind.
  EXPECT_EQ(grid.CellRecordCount(), 0u);
}

}  // namespace
}  // namespace quel
