/*
 * Checks the arithmetic that turns column widths, row heights and a client area into scroll bars,
 * first and last visible cells, and hit tests. Most tests build a small grid, lay it out with Lay,
 * act on its bars or cells, and then read the layout's state. Paint and scroll notices go to a
 * text log, so their order and number can be compared as a whole. The layout keeps the scroll
 * position, while the shape carries the sizes and modes and is passed to each call that needs
 * them. The last test runs the full control instead.
 */
#include "companions/quelgrid/layout/grid_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// Comparing the whole log also catches a notice too many, which counting one kind would miss.
class LayoutEventLog : public GridLayoutEvents {
 public:
  void Paint() override { log.push_back("paint"); }
  void Scroll() override { log.push_back("scroll"); }
  void ScrollTrackCol(std::int32_t col) override { log.push_back("trackcol " + std::to_string(col)); }
  void ScrollTrackRow(std::int32_t row) override { log.push_back("trackrow " + std::to_string(row)); }
  std::vector<std::string> log;
};

// A grid of given column widths and row heights, laid out in a client area.
struct LayoutTestGrid {
  // Reset runs once the shape is filled, and before a first column is set or Lay is called.
  LayoutTestGrid(const std::vector<int>& widths, const std::vector<int>& heights, int fixedCols = 0,
                 int fixedRows = 0) {
    for (int w : widths) {
      GridColumn column;
      column.Width = static_cast<std::int16_t>(w);
      cols.push_back(column);
    }
    for (int h : heights) {
      GridRow row;
      row.Height = static_cast<std::int16_t>(h);
      rows.push_back(row);
    }
    shape.fixedCols = fixedCols;
    shape.fixedRows = fixedRows;
    Bind();
    layout.Reset(shape);
  }
  // The shape looks at these vectors rather than holding copies: the percent fit writes through
  // it, and the tests read the new widths from cols. Call this again after changing the vectors.
  void Bind() {
    shape.cols = cols;
    shape.rows = rows;
  }
  void Lay(int width, int height, bool fit = false) {
    Bind();
    layout.RecalcLayout(shape, width, height, fit);
  }
  std::vector<GridColumn> cols;
  std::vector<GridRow> rows;
  GridShape shape;
  // Declared before the layout, which is built from it.
  LayoutEventLog events;
  GridLayout layout{events};
};

std::vector<int> LayoutSizes(int count, int size) { return std::vector<int>(static_cast<std::size_t>(count), size); }

TEST(GridLayoutBars, ColumnsThatFitExactlyNeedNoBarAndEndTheSplit) {
  LayoutTestGrid grid(LayoutSizes(4, 50), LayoutSizes(4, 21));
  grid.shape.splitCols = 1;
  grid.shape.showSplit = true;
  // Four columns of 50 fill 200 exactly, so there is nothing to scroll. The layout then puts the
  // first column back to 0 and also writes to the shape, setting splitCols to 0.
  grid.layout.SetFirstCol(2);
  grid.Lay(200, 101);
  EXPECT_FALSE(grid.layout.HBar().Visible);
  EXPECT_FALSE(grid.layout.VBar().Visible);
  EXPECT_EQ(grid.layout.FirstCol(), 0);
  EXPECT_EQ(grid.shape.splitCols, 0);
  EXPECT_EQ(grid.layout.GridWidth(), 200);
}

TEST(GridLayoutBars, OnePixelMoreBringsTheBarAndItsHeightTheVerticalBar) {
  LayoutTestGrid grid({50, 50, 50, 51}, LayoutSizes(4, 21));
  // The columns add up to 201. The horizontal bar takes 17 of the height, which calls for the
  // vertical bar, and that takes 17 of the width: 200 - 17 = 183.
  grid.Lay(200, 100);
  EXPECT_TRUE(grid.layout.HBar().Visible);
  EXPECT_EQ(grid.layout.HBarHeight(), 17);
  // 84 pixels of rows fit 100, but not the 83 the bar leaves.
  EXPECT_TRUE(grid.layout.VBar().Visible);
  EXPECT_EQ(grid.layout.GridWidth(), 183);
  EXPECT_EQ(grid.layout.GridHeight(), 83);
  EXPECT_EQ(grid.layout.VBar().Top, 0);
  EXPECT_EQ(grid.layout.Corner().Left, 183);
  EXPECT_EQ(grid.layout.Corner().Width, 17);
}

TEST(GridLayoutBars, NoScrollBarModeKeepsTheRangeWithoutTakingRoom) {
  LayoutTestGrid grid(LayoutSizes(10, 50), LayoutSizes(3, 21));
  grid.shape.scrollHBar = kGridNoScrollBar;
  grid.layout.SetFirstCol(9);
  grid.Lay(200, 100);
  EXPECT_TRUE(grid.layout.HBar().Visible);  // laid out, zero high
  EXPECT_EQ(grid.layout.HBar().Height, 0);
  EXPECT_EQ(grid.layout.GridHeight(), 100);
  // Four of the ten columns fit in 200, so the last useful first column is 10 - 4 = 6, and the 9
  // set above is pulled back to it.
  EXPECT_EQ(grid.layout.HBar().Max, 6);
  EXPECT_EQ(grid.layout.FirstCol(), 6);
}

TEST(GridLayoutBars, CaptionRowAsTallAsTheAreaShowsNeitherBar) {
  // Columns of 500 and rows of 205 pixels both overflow the area, yet the caption row takes all
  // 100 pixels of height and leaves nothing to scroll.
  LayoutTestGrid grid(LayoutSizes(10, 50), {100, 21, 21, 21, 21, 21}, 0, 1);
  grid.shape.captionEnabled = true;
  grid.Lay(200, 100);
  EXPECT_FALSE(grid.layout.HBar().Visible);
  EXPECT_FALSE(grid.layout.VBar().Visible);
  EXPECT_EQ(grid.layout.HBarHeight(), 0);
}

TEST(GridLayoutBars, ShownSplitBoxShortensTheBar) {
  LayoutTestGrid grid(LayoutSizes(10, 50), LayoutSizes(3, 21));
  grid.shape.showSplit = true;
  grid.Lay(200, 100);
  EXPECT_TRUE(grid.layout.SplitBoxShown());
  // The box sits at the left end, and box and bar together still span the full 200.
  EXPECT_EQ(grid.layout.HBar().Left, GridLayout::kSplitBoxWidth);
  EXPECT_EQ(grid.layout.HBar().Width, 200 - GridLayout::kSplitBoxWidth);
}

TEST(GridLayoutBars, EmptyClientAreaLaysOutNoBarsAndPaintsNothing) {
  // One empty side is enough, and negative sizes must not reach GridWidth or GridHeight.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 100}, {200, 0}, {-5, -5}}) {
    LayoutTestGrid grid(LayoutSizes(10, 50), LayoutSizes(30, 21));
    grid.Lay(width, height);
    EXPECT_FALSE(grid.layout.HBar().Visible) << width << "x" << height;
    EXPECT_FALSE(grid.layout.VBar().Visible) << width << "x" << height;
    EXPECT_GE(grid.layout.GridWidth(), 0);
    EXPECT_GE(grid.layout.GridHeight(), 0);
    EXPECT_TRUE(grid.events.log.empty());
  }
}

TEST(GridLayoutScrolling, NormalModeDragReportsThenMovesOnce) {
  LayoutTestGrid grid(LayoutSizes(12, 50), LayoutSizes(3, 21), 1);
  grid.Lay(217, 100);
  grid.layout.SetFirstCol(3);
  grid.layout.RedrawView(grid.shape);
  // Drops whatever the set-up logged, so that only the drag is compared.
  grid.events.log.clear();
  // Each step reports one less than the thumb value, with one column fixed, and leaves the first
  // column at 3. Only the release moves it, to the last value, with a single paint and scroll.
  for (int value = 4; value <= 7; ++value) grid.layout.HThumbTrack(grid.shape, value);
  EXPECT_EQ(grid.layout.FirstCol(), 3);
  grid.layout.HThumbRelease(grid.shape);
  EXPECT_EQ(grid.layout.FirstCol(), 7);
  EXPECT_EQ(grid.events.log,
            (std::vector<std::string>{"trackcol 3", "trackcol 4", "trackcol 5", "trackcol 6", "paint", "scroll"}));
}

TEST(GridLayoutScrolling, TroughClicksMoveByPages) {
  LayoutTestGrid grid(LayoutSizes(12, 50), LayoutSizes(3, 21));
  grid.Lay(200, 100);
  grid.layout.SetFirstCol(3);
  grid.layout.RedrawView(grid.shape);
  EXPECT_EQ(grid.layout.LastCol(), 6);
  grid.events.log.clear();
  // Columns 3 to 6 are shown, so the page starts at 7. Paging back then makes column 6 the last
  // one, which needs 3 as the first.
  grid.layout.HBarAction(grid.shape, GridBarAction::PageForward);
  EXPECT_EQ(grid.layout.FirstCol(), 7);  // the column after the old last
  EXPECT_EQ(grid.events.log, (std::vector<std::string>{"paint", "scroll"}));
  grid.layout.HBarAction(grid.shape, GridBarAction::PageBack);
  EXPECT_EQ(grid.layout.FirstCol(), 3);  // the column before the old first is now the last shown
  EXPECT_EQ(grid.layout.LastCol(), 6);
  grid.layout.HBarAction(grid.shape, GridBarAction::LineForward);
  EXPECT_EQ(grid.layout.FirstCol(), 4);
}

TEST(GridLayoutScrolling, RangeOfOneColumnPagesByOne) {
  LayoutTestGrid grid(LayoutSizes(5, 50), LayoutSizes(3, 21));
  grid.Lay(200, 100);
  EXPECT_EQ(grid.layout.HBar().Max - grid.layout.HBar().Min, 1);
  // A full page would go to column 4, but the range ends at 1.
  grid.layout.HBarAction(grid.shape, GridBarAction::PageForward);
  EXPECT_EQ(grid.layout.FirstCol(), 1);
}

TEST(GridLayoutScrolling, TrackModeScrollsDuringTheDragOnly) {
  LayoutTestGrid grid(LayoutSizes(12, 50), LayoutSizes(3, 21));
  grid.shape.scrollHBar = kGridScrollTrack;
  grid.Lay(200, 100);
  grid.events.log.clear();
  grid.layout.HThumbTrack(grid.shape, 2);
  EXPECT_EQ(grid.layout.FirstCol(), 2);
  grid.layout.HThumbRelease(grid.shape);
  grid.layout.HBarAction(grid.shape, GridBarAction::LineForward);
  EXPECT_EQ(grid.layout.FirstCol(), 3);
  // The arrow step moves from column 2 to 3, yet the log ends in a paint with no scroll after it.
  // In this mode only the drag brings a scroll notice.
  EXPECT_EQ(grid.events.log, (std::vector<std::string>{"paint", "scroll", "paint", "paint"}));
}

TEST(GridLayoutScrolling, VerticalBarPagesAndReportsDrags) {
  LayoutTestGrid grid(LayoutSizes(2, 50), LayoutSizes(40, 20), 0, 1);
  grid.Lay(200, 100);
  EXPECT_TRUE(grid.layout.VBar().Visible);
  // The fixed row and rows 1 to 4, at 20 pixels each, fill the 100, so the next page starts at row
  // 5.
  EXPECT_EQ(grid.layout.LastRow(), 4);
  grid.layout.VBarAction(grid.shape, GridBarAction::PageForward);
  EXPECT_EQ(grid.layout.FirstRow(), 5);
  grid.events.log.clear();
  grid.layout.VThumbTrack(grid.shape, 9);
  EXPECT_EQ(grid.events.log, (std::vector<std::string>{"trackrow 8"}));
  grid.layout.VThumbRelease(grid.shape);
  EXPECT_EQ(grid.layout.FirstRow(), 9);
}

TEST(GridLayoutSmooth, ArrowMovesTwentyPixelsAndHitTestsCountTheHiddenPart) {
  LayoutTestGrid grid(LayoutSizes(10, 50), LayoutSizes(3, 21), 1);
  grid.shape.scrollHBar = kGridScrollSmooth;
  grid.Lay(200, 100);
  // In smooth mode the range counts pixels, not columns: 500 of columns less the 200 shown.
  EXPECT_EQ(grid.layout.HBar().Max, 300);
  grid.layout.HBarAction(grid.shape, GridBarAction::LineForward);
  EXPECT_EQ(grid.layout.FirstCol(), 1);
  // Column 1 stays first with 20 of its pixels hidden. It starts at 50 - 20 = 30 behind the fixed
  // column, so column 2 starts at 80 and x 49 still belongs to column 0.
  EXPECT_EQ(grid.layout.ScrollOffsetX(), -20);
  EXPECT_EQ(grid.layout.CalcCellOffset(grid.shape, 0, 2).x, 80);
  EXPECT_EQ(grid.layout.CellFromPoint(grid.shape, 79, 5).col, 1);
  EXPECT_EQ(grid.layout.CellFromPoint(grid.shape, 80, 5).col, 2);
  EXPECT_EQ(grid.layout.CellFromPoint(grid.shape, 49, 5).col, 0);
  // Column 1 was only partly in view, so the call scrolls, returns true and takes the offset back
  // to 0.
  EXPECT_TRUE(grid.layout.EnsureCellVisible(grid.shape, 1, 1));
  EXPECT_EQ(grid.layout.ScrollOffsetX(), 0);
  EXPECT_EQ(grid.layout.CalcCellOffset(grid.shape, 0, 2).x, 100);
}

struct PercentLayoutCase {
  std::vector<int> percents;
  std::vector<bool> hidden;
  int gridWidth;
  std::vector<int> widths;
};

TEST(GridLayoutPercent, SharesWithHalvesToEvenAndTheRemainderLast) {
  // Half of 101 is 50.5, which goes to the even 50, and the last column takes the other 51. A
  // hidden column gets nothing, so in the third case the last one takes 100 - 25 = 75. A column
  // with 0 percent keeps its 60, and the others share the remaining 100.
  const std::vector<PercentLayoutCase> cases = {
      {{33, 33, 34}, {false, false, false}, 100, {33, 33, 34}},
      {{50, 50}, {false, false}, 101, {50, 51}},
      {{50, 25, 25}, {true, false, false}, 100, {0, 25, 75}},
      {{0, 50, 50}, {false, false, false}, 160, {60, 50, 50}},
  };
  for (const PercentLayoutCase& c : cases) {
    std::vector<GridColumn> cols(c.percents.size());
    for (std::size_t i = 0; i < cols.size(); ++i) {
      cols[i].WidthPercent = static_cast<std::int16_t>(c.percents[i]);
      cols[i].Hidden = c.hidden[i];
      cols[i].Width = c.hidden[i] ? 0 : 60;
    }
    SharePercentColumns(cols, c.gridWidth);
    for (std::size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].Width, c.widths[i]) << c.gridWidth << " col " << i;
  }
}

TEST(GridLayoutPercent, TheFitLeavesRoomForTheVerticalBar) {
  LayoutTestGrid grid(LayoutSizes(3, 60), LayoutSizes(10, 21));
  for (std::size_t i = 0; i < 3; ++i) grid.cols[i].WidthPercent = static_cast<std::int16_t>(i == 2 ? 34 : 33);
  // Ten rows of 21 need the vertical bar, which leaves 117 - 17 = 100 to share. Shares of the full
  // 117 would overflow and bring a horizontal bar.
  grid.Lay(117, 100, true);
  EXPECT_TRUE(grid.layout.VBar().Visible);
  EXPECT_FALSE(grid.layout.HBar().Visible);
  EXPECT_EQ(grid.cols[0].Width, 33);
  EXPECT_EQ(grid.cols[1].Width, 33);
  EXPECT_EQ(grid.cols[2].Width, 34);
}

TEST(GridLayoutHits, CaptionRowIsOneCellAndOutsideIsNoCell) {
  LayoutTestGrid grid(LayoutSizes(3, 50), {30, 21, 0, 21}, 1, 1);
  grid.rows[2].Hidden = true;
  grid.shape.captionEnabled = true;
  grid.Lay(400, 300);
  // Even x 0, which lies over column 0, gives column 1: the caption row answers with the same cell
  // over its whole width.
  for (int x : {0, 60, 149}) {
    const GridCellHit hit = grid.layout.CellFromPoint(grid.shape, x, 10);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.row, 0);
    EXPECT_EQ(hit.col, 1);
  }
  // Rows 0 and 1 end at 30 + 21 = 51, so this is the first pixel of row 3. All rows end at 72 and
  // the columns at 150, which makes the next two points the first ones outside.
  EXPECT_EQ(grid.layout.CellFromPoint(grid.shape, 10, 51).row, 3);  // the hidden row is passed over
  const GridCellHit below = grid.layout.CellFromPoint(grid.shape, 10, 72);
  EXPECT_FALSE(below.hit);
  EXPECT_EQ(below.row, kGridNoCell);
  const GridCellHit right = grid.layout.CellFromPoint(grid.shape, 150, 40);
  EXPECT_FALSE(right.hit);
  EXPECT_EQ(right.col, kGridNoCell);
  EXPECT_FALSE(grid.layout.CellFromPoint(grid.shape, -1, 40).hit);
}

TEST(GridLayoutBorders, ShutRowIsGrabbedFromTheRowBelowAndHiddenOneIsPassedOver) {
  LayoutTestGrid grid(LayoutSizes(3, 50), {21, 21, 0, 21, 21}, 0, 1);
  grid.Lay(400, 300);
  // Rows: 0..21, 21..42, the shut row at 42, 42..63, 63..84.
  struct BorderRowCase {
    int y;
    int row;
    int borderRow;
  };
  // Around the double edge at 42, y 44 and y 40 take the shut row 2, while y 37 is far enough up
  // to take row 1 itself. At 30 no edge is near. Below the last row, 86 still takes row 4 although
  // it lies in no row, and 90 is too far.
  for (const BorderRowCase& c : std::vector<BorderRowCase>{
           {44, 3, 2}, {40, 1, 2}, {37, 1, 1}, {30, 1, kGridNoCell}, {60, 3, 3}, {86, kGridNoCell, 4}, {90, kGridNoCell,
                                                                                          kGridNoCell}}) {
    const GridBorderHit hit = grid.layout.HitTestBorders(grid.shape, 10, c.y);
    EXPECT_EQ(hit.row, c.row) << "y " << c.y;
    EXPECT_EQ(hit.borderRow, c.borderRow) << "y " << c.y;
  }
  // Height 0 alone leaves a row that can be dragged open again; the Hidden flag takes its border
  // away.
  grid.rows[2].Hidden = true;
  grid.Bind();
  EXPECT_NE(grid.layout.HitTestBorders(grid.shape, 10, 44).borderRow, 2);
  EXPECT_EQ(grid.layout.HitTestBorders(grid.shape, 10, 37).borderRow, 1);
}

TEST(GridLayoutBorders, ShutRowScrolledAwayStaysGrabbableBelowTheFixedRows) {
  LayoutTestGrid grid(LayoutSizes(3, 50), {21, 21, 0, 21, 21, 21, 21, 21, 21, 21}, 0, 1);
  grid.Lay(400, 100);
  grid.layout.SetFirstRow(3);
  grid.layout.RedrawView(grid.shape);
  ASSERT_EQ(grid.layout.FirstRow(), 3);
  // With rows 1 and 2 scrolled off, row 3 starts at 21, right under the fixed row. Just below that
  // edge the shut row 2 must win over fixed row 0, or it could not be opened from here.
  const GridBorderHit hit = grid.layout.HitTestBorders(grid.shape, 10, 23);
  EXPECT_EQ(hit.row, 3);
  EXPECT_EQ(hit.borderRow, 2);
}

TEST(GridLayoutBorders, ColumnEdgesAndAFixedWidthNeighbour) {
  LayoutTestGrid grid(LayoutSizes(3, 50), LayoutSizes(3, 21));
  grid.Lay(400, 300);
  // The edge between columns 0 and 1 is at 50 and can be taken from both sides; 60 is too far
  // away.
  EXPECT_EQ(grid.layout.HitTestBorders(grid.shape, 47, 5).borderCol, 0);
  EXPECT_EQ(grid.layout.HitTestBorders(grid.shape, 52, 5).borderCol, 0);
  EXPECT_EQ(grid.layout.HitTestBorders(grid.shape, 60, 5).borderCol, kGridNoCell);
  grid.cols[0].Resizable = false;
  grid.Bind();
  // The point still lies in column 1 and counts as a hit, but the border on its left belongs to
  // the fixed-width column 0 and is not offered.
  const GridBorderHit hit = grid.layout.HitTestBorders(grid.shape, 52, 5);
  EXPECT_EQ(hit.col, 1);
  EXPECT_EQ(hit.borderCol, kGridNoCell);
  EXPECT_TRUE(hit.hit);
}

TEST(GridLayoutHits, FirstColForLastNeverEndsOnAnEmptyColumnUnlessAsked) {
  LayoutTestGrid grid({50, 0, 50, 50, 300, 0}, LayoutSizes(5, 21));
  // Five rows of 21 overflow the 100, so the vertical bar leaves 137 - 17 = 120.
  grid.Lay(137, 100);
  ASSERT_EQ(grid.layout.GridWidth(), 120);
  // Columns 3 and 2 take 100 and column 0 would make it 150. Column 1 would fit but is empty, so
  // the answer is 2. Column 4 is wider than the view and stands alone, and so does column 5, since
  // column 4 cannot join it.
  EXPECT_EQ(grid.layout.FirstColForLast(grid.shape, 3), 2);
  EXPECT_EQ(grid.layout.FirstColForLast(grid.shape, 4), 4);
  EXPECT_EQ(grid.layout.FirstColForLast(grid.shape, 1), 0);
  EXPECT_EQ(grid.layout.FirstColForLast(grid.shape, 5), 5);
}

TEST(GridLayoutEnsure, SpannedCellEndsFullyInView) {
  LayoutTestGrid grid(LayoutSizes(10, 50), LayoutSizes(20, 20));
  // Columns 6 and 7 of row 15 form one cell, and both give the same box. Other cells are boxes of
  // one.
  grid.shape.spanAt = [](std::int32_t row, std::int32_t col) {
    if (row == 15 && (col == 6 || col == 7)) return GridSpanBox{15, 6, 1, 2};
    return GridSpanBox{row, col, 1, 1};
  };
  // Both bars are needed, which leaves 200 by 100: four columns and five rows.
  grid.Lay(217, 117);
  EXPECT_TRUE(grid.layout.EnsureCellVisible(grid.shape, 15, 6));
  EXPECT_EQ(grid.layout.LastCol(), 7);
  // The box ends at column 7, so four columns in view start at 4. Going by column 6 alone would
  // cut the cell in half.
  EXPECT_EQ(grid.layout.FirstCol(), 4);
  EXPECT_EQ(grid.layout.LastRow(), 15);
  // False means that nothing had to move.
  EXPECT_FALSE(grid.layout.EnsureCellVisible(grid.shape, 15, 6));
  EXPECT_TRUE(grid.layout.EnsureCellVisible(grid.shape, 2, 0));
  EXPECT_EQ(grid.layout.FirstRow(), 2);
  EXPECT_EQ(grid.layout.FirstCol(), 0);
}

TEST(GridLayoutEnsure, LongGridsPassSixteenBits) {
  // 2,000 rows of 21 pixels are 42,000 pixels.
  LayoutTestGrid grid(LayoutSizes(2, 50), LayoutSizes(2000, 21), 0, 1);
  grid.Lay(200, 400);
  // Below the fixed row 400 - 21 = 379 pixels remain, enough for 18 whole rows, and 2000 - 18 =
  // 1982.
  EXPECT_EQ(grid.layout.VBar().Max, 1982);
  EXPECT_TRUE(grid.layout.EnsureCellVisible(grid.shape, 1999, 0));
  EXPECT_EQ(grid.layout.LastRow(), 1999);
  const GridPoint point = grid.layout.CalcCellOffset(grid.shape, 1999, 0);
  EXPECT_GT(point.y, 0);
  EXPECT_LE(point.y + 21, grid.layout.GridHeight());
  EXPECT_EQ(grid.layout.CellFromPoint(grid.shape, 1, point.y + 1).row, 1999);
}

TEST(GridLayoutProperty, PointOfACellLeadsBackToIt) {
  // The seed is fixed, so a failing round comes back on the next run and its number in the message
  // can be used to find it.
  std::mt19937 random(197);
  for (int round = 0; round < 60; ++round) {
    const int colCount = 2 + static_cast<int>(random() % 12);
    const int rowCount = 2 + static_cast<int>(random() % 30);
    std::vector<int> widths;
    std::vector<int> heights;
    // About one column in five is shut. The others are at least 2 wide, so that the point one
    // pixel inside, used below, still lies in the cell.
    for (int i = 0; i < colCount; ++i) widths.push_back(random() % 5 == 0 ? 0 : 2 + static_cast<int>(random() % 90));
    for (int i = 0; i < rowCount; ++i) heights.push_back(random() % 6 == 0 ? 0 : 2 + static_cast<int>(random() % 40));
    // The second remainder keeps at least one column that is not fixed; the rows below get the
    // same.
    const int fixedCols = static_cast<int>(random() % 3) % colCount;
    const int fixedRows = static_cast<int>(random() % 3) % rowCount;
    LayoutTestGrid grid(widths, heights, fixedCols, fixedRows);
    // A split column is added only if another column remains to scroll behind it.
    grid.shape.splitCols = fixedCols + 1 < colCount ? static_cast<int>(random() % 2) : 0;
    grid.shape.scrollHBar = random() % 2 == 0 ? kGridScrollSmooth : kGridNormalScroll;
    grid.Lay(100 + static_cast<int>(random() % 300), 80 + static_cast<int>(random() % 300));
    for (int step = static_cast<int>(random() % 4); step > 0; --step) {
      grid.layout.HBarAction(grid.shape, GridBarAction::LineForward);
      grid.layout.VBarAction(grid.shape, GridBarAction::PageForward);
    }
    const GridLayout& layout = grid.layout;
    for (int r = 0; r < rowCount; ++r) {
      // Rows and columns scrolled off before the first visible one have no place on screen to
      // test; fixed and frozen ones stay in.
      if (r >= fixedRows && r < layout.FirstRow()) continue;
      for (int c = 0; c < colCount; ++c) {
        if (c >= grid.shape.FrozenCols() && c < layout.FirstCol()) continue;
        // A shut cell covers no pixel, so no point can lead back to it.
        if (widths[static_cast<std::size_t>(c)] == 0 || heights[static_cast<std::size_t>(r)] == 0) continue;
        const GridPoint point = layout.CalcCellOffset(grid.shape, r, c);
        const int x = point.x + 1;
        const int y = point.y + 1;
        // Only where the cell itself shows: not under the frozen part, inside the area.
        if (c >= grid.shape.FrozenCols() && x < layout.FixedWidth()) continue;
        if (x > layout.GridWidth() || y > layout.GridHeight()) continue;
        const GridCellHit hit = layout.CellFromPoint(grid.shape, x, y);
        EXPECT_TRUE(hit.hit) << "round " << round;
        EXPECT_EQ(hit.row, r) << "round " << round << " cell " << r << "," << c;
        EXPECT_EQ(hit.col, c) << "round " << round << " cell " << r << "," << c;
      }
    }
  }
}

TEST(GridLayoutPercent, TheGridSharesWhatTheVerticalBarLeaves) {
  RecordingGridHost host;
  // No Lay call here: setting the percentages on the control has to run the share by itself.
  QuelGrid grid(host);
  grid.SetRows(30);  // 630 pixels of rows overflow the 480-pixel window
  grid.SetCols(2);
  grid.SetColWidthPercent(0, 50);
  grid.SetColWidthPercent(1, 50);
  // 640 less the 17-pixel bar leaves 623: half is 311.5, which goes to the even 312.
  EXPECT_EQ(grid.ColWidth(0), 312);
  // The last column takes the rest, 623 - 312, and is not rounded on its own; two widths of 312
  // would overflow by one pixel.
  EXPECT_EQ(grid.ColWidth(1), 311);
}

}  // namespace
}  // namespace quel
