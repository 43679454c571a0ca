// The tips' places and when a cell needs one.
#include <gtest/gtest.h>

#include "views/barchart/editing/barchart_overlay.h"

namespace quel {
namespace {

TEST(BarchartTips, ACellTipShowsOnlyForTextWiderThanTheColumnsRoom) {
  // 10 units of 8 pixels, less 1.5 units: 68 pixels of room.
  EXPECT_FALSE(IsCellTextCutOff(68, 10, 8, false, 0, 0));
  EXPECT_TRUE(IsCellTextCutOff(69, 10, 8, false, 0, 0));
  // Left-justified, indent 2 at outline level 3: 2 x 8 / 2 x 3 = 24 less.
  EXPECT_FALSE(IsCellTextCutOff(44, 10, 8, true, 2, 3));
  EXPECT_TRUE(IsCellTextCutOff(45, 10, 8, true, 2, 3));
  // Right-justified columns are not indented.
  EXPECT_FALSE(IsCellTextCutOff(68, 10, 8, false, 2, 3));
}

TEST(BarchartTips, DragTipsSitAboveThePressAndStayInsideTheChart) {
  EXPECT_EQ(PlaceDragTip(300, 200, 60, 250, 900), (CanvasRect{300, 168, 360, 187}));
  // Left of the sheet divider: 20 pixels into the chart.
  EXPECT_EQ(PlaceDragTip(240, 200, 60, 250, 900).left, 270);
  // Past the chart's right edge: ending 20 pixels before it.
  EXPECT_EQ(PlaceDragTip(870, 200, 60, 250, 900), (CanvasRect{820, 168, 880, 187}));
  EXPECT_EQ(PlaceConstraintTip(870, 50, 60, 250, 900).top, 50);
}

}  // namespace
}  // namespace quel
