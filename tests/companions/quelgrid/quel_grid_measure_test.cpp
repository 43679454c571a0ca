#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

using EventLog = std::vector<std::string>;

constexpr std::int32_t kWordBreak = 16;
constexpr std::int32_t kSingleLine = 32;

// One fixed row and column, six rows of four 60-pixel columns; the host's
// measurer gives 7 pixels a character and 14 a line.
class QuelGridMeasure : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(4);
    grid.SetRows(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    host.Forget();
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridMeasure, ATextWrappingToThreeLinesAsksForThreeLineHeightsPlusSixAndTheHandlerDecides) {
  grid.SetTextAlignment(2, 1, kWordBreak);
  grid.SetText(2, 1, "aaaa bbbb cccc");  // two words need 63 pixels, 52 are there
  grid.AdjustHeight(2);
  EXPECT_EQ(grid.RowHeight(2), 3 * 14 + 6);
  host.onResize = [](std::int16_t& height) { height = 50; };
  grid.AdjustHeight(2);
  EXPECT_EQ(grid.RowHeight(2), 50);
  EXPECT_EQ(host.Only({"ResizeRow"}), (EventLog{"ResizeRow 2 48", "ResizeRow 2 48"}));
}

TEST_F(QuelGridMeasure, AlsoWidthWidensTheColumnOfASingleLineWithoutResizeCol) {
  grid.SetTextAlignment(3, 1, kSingleLine);
  grid.SetTextMarginLeft(3, 1, 3);
  grid.SetText(3, 1, "abcdefghijkl");  // 84 pixels
  grid.AdjustHeight(3, kGridNone, true);
  EXPECT_EQ(grid.ColWidth(1), 3 + 84 + 0 + 8);
  EXPECT_EQ(grid.RowHeight(3), 14 + 6);
  EXPECT_TRUE(host.Only({"ResizeCol"}).empty());
}

TEST_F(QuelGridMeasure, ACellSpanningTwoRowsAsksOnlyForWhatTheSecondRowDoesNotGive) {
  grid.SetTextAlignment(1, 1, kWordBreak);
  grid.SetText(1, 1, "aaaa bbbb cccc");
  grid.SetRowSpan(1, 1, 2);
  grid.AdjustHeight(1);
  EXPECT_EQ(grid.RowHeight(1), 42 - 21 + 6);
}

TEST_F(QuelGridMeasure, AHiddenRowOrColumnOrAnEmptyTextIsLeftAlone) {
  grid.SetText(2, 1, "abc");
  grid.HideRow(2);
  grid.AdjustHeight(2);
  grid.HideCol(1);
  grid.AdjustWidth(1);
  grid.AdjustWidth(2);  // nothing in it
  EXPECT_TRUE(host.Only({"ResizeRow", "ResizeCol"}).empty());
  EXPECT_EQ(grid.ColWidth(2), 60);
}

TEST_F(QuelGridMeasure, AdjustWidthNeverMeasuresTheCaptionRow) {
  grid.SetFixedRows(2);
  grid.SetCaptionEnabled(true);
  grid.SetCaption("a caption far wider than any column");
  grid.SetText(3, 0, "abc");
  grid.AdjustWidth(0);
  EXPECT_EQ(grid.ColWidth(0), 21 + 8);
  host.Forget();
  grid.AdjustWidth(0, -2);  // the caption row itself
  EXPECT_TRUE(host.Only({"ResizeCol"}).empty());
}

TEST_F(QuelGridMeasure, AdjustWidthStopsAtTheViewWidthUnlessScrollingIsSmooth) {
  grid.SetText(1, 2, std::string(200, 'x'));
  grid.AdjustWidth(2);
  const GridLayout& layout = grid.Layout();
  EXPECT_EQ(grid.ColWidth(2), layout.ClientWidth() - layout.VBarWidth() - layout.FixedWidth());
  grid.SetScrollHBar(3);
  grid.AdjustWidth(2);
  EXPECT_EQ(grid.ColWidth(2), 1400 + 8);
}

TEST_F(QuelGridMeasure, AutoSizeRowsGivesEveryNonFixedRowHiddenOnesTooTheHeightOfItsLines) {
  grid.HideRow(3);
  grid.AutoSizeRows(2);
  EXPECT_EQ(grid.DefaultHeight(), 2 * 14 + 6);
  EXPECT_EQ(grid.RowHeight(-1), 21);
  for (const int r : {0, 1, 2, 4, 5}) EXPECT_EQ(grid.RowHeight(static_cast<std::int16_t>(r)), 34) << r;
  grid.ShowRow(3);
  EXPECT_EQ(grid.RowHeight(3), 34);
  grid.AutoSizeRows(0);
  EXPECT_EQ(grid.DefaultHeight(), 34);
}

TEST_F(QuelGridMeasure, CalcRectTextGivesTheCellsOwnTextWithMarginsAndChangesNothing) {
  grid.SetText(1, 1, "abcd");
  std::int32_t width = 0;
  std::int32_t height = 0;
  grid.CalcRectText(1, 1, width, height);
  EXPECT_EQ(width, 28 + 8);
  EXPECT_EQ(height, 14 + 4);
  EXPECT_EQ(grid.ColWidth(1), 60);
}

TEST(QuelGridMeasureAutomation, PositionsInTwipsSizesByInternalIndexAndAnOverflowIsError6) {
  RecordingGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  QuelGrid& grid = control->Grid();
  grid.SetCols(400);
  grid.SetRows(4);
  grid.SetFixedCols(1);
  grid.SetFixedRows(1);
  grid.SetBorderStyle(1);
  grid.SetScrollHBar(3);
  std::int16_t x = 0;
  std::int16_t y = 0;
  ASSERT_EQ(control->GetPositionCell(0, 0, &x, &y), S_OK);
  EXPECT_EQ(x, 930);
  EXPECT_EQ(y, 345);
  EXPECT_EQ(control->GetPositionCell(0, 399, &x, &y), MakeInterfaceError(6));  // 24,000 pixels in
  grid.SetColSpan(1, 1, 2);
  std::int16_t w = 0;
  std::int16_t h = 0;
  ASSERT_EQ(control->getWidthHeightCell(2, 2, &w, &h), S_OK);  // public (1, 1)
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 21);
  grid.SetText(1, 1, "abcd");
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_EQ(control->CalcRectText(1, 1, &width, &height), S_OK);
  EXPECT_EQ(width, 28 + 8);
}

}  // namespace
}  // namespace quel
