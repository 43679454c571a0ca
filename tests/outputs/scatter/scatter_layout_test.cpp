// The scatter window's layout rules: the grid's share on resizing, the
// 200-pixel floor, the splitter's three cases and the share they leave.
#include <gtest/gtest.h>

#include <string>

#include "outputs/scatter/scatter_layout.h"

namespace quel {
namespace {

// Calls OnSize twice on a fresh layout. The first call has no earlier size to measure from, so it
// stores 815 x 600 and lays out neither direction; the second takes its differences from that
// stored size, 1015 - 815 = 200 and 650 - 600 = 50.
TEST(ScatterLayout, TheFirstSizeIsOnlyRemembered) {
  ScatterLayout layout(0.25);
  const ScatterSizeStep first = layout.OnSize(815, 600);
  EXPECT_FALSE(first.widthLaidOut);
  EXPECT_FALSE(first.heightLaidOut);
  EXPECT_EQ(layout.LastWidth(), 815);
  const ScatterSizeStep step = layout.OnSize(1015, 650);
  ASSERT_TRUE(step.widthLaidOut);
  EXPECT_EQ(step.dx, 200);
  EXPECT_EQ(step.dy, 50);
  EXPECT_EQ(step.gridWidth, 250);  // (1015 - 15) x 0.25
  // The grid keeps 5 pixels to the window's right edge and the plot ends 5 pixels before the grid,
  // so with a width of 1015 the grid starts at 760 and the plot stops at 755.
  EXPECT_EQ(step.gridLeft, 1015 - 250 - 5);
  EXPECT_EQ(step.plotRight, step.gridLeft - 5);
}

TEST(ScatterLayout, TheGridWidthIsRoundedTowardZero) {
  ScatterLayout layout(0.3);
  layout.Remember(500, 500);
  EXPECT_EQ(layout.OnSize(818, 500).gridWidth, 240);  // 803 x 0.3 = 240.9
}

// A size below the floor must not be remembered. If it were, the next layout would measure from
// the small size and shift the controls too far.
TEST(ScatterLayout, SmallSizesMoveNothingAndTheNextLayoutTakesTheWholeDifference) {
  ScatterLayout layout;
  layout.Remember(800, 600);
  const ScatterSizeStep small = layout.OnSize(150, 200);
  EXPECT_FALSE(small.widthLaidOut);
  EXPECT_FALSE(small.heightLaidOut);
  EXPECT_EQ(small.dx, 0);
  EXPECT_EQ(small.dy, 0);
  EXPECT_EQ(layout.LastWidth(), 800);
  EXPECT_EQ(layout.LastHeight(), 600);
  // Only the height is too small.
  const ScatterSizeStep narrow = layout.OnSize(900, 180);
  // Width and height are judged separately. The width grows from the remembered 800, not from the
  // refused 150, while the height of 180 is refused and leaves 600 in place, which is why the next
  // step gives dy = 640 - 600 = 40.
  EXPECT_TRUE(narrow.widthLaidOut);
  EXPECT_EQ(narrow.dx, 100);
  EXPECT_FALSE(narrow.heightLaidOut);
  const ScatterSizeStep grown = layout.OnSize(900, 640);
  EXPECT_EQ(grown.dx, 0);
  EXPECT_EQ(grown.dy, 40);
}

struct SplitCase {
  const char* name;
  int bar;
  int plotWidth;
  int gridLeft;
  int gridWidth;
  double share;
};

class ScatterSplitterRelease : public ::testing::TestWithParam<SplitCase> {};

// The plot starts at 10 and the grid ends at 710.
TEST_P(ScatterSplitterRelease, PlacesPlotAndGridAndSetsTheShare) {
  const SplitCase& c = GetParam();
  ScatterLayout layout;
  // The 5-pixel splitter comes off the 700 pixels between 10 and 710, leaving 695 to share. A bar
  // at 510 gives the plot 500 and the grid 710 - 515 = 195. A bar at 706 would start the grid at
  // 711, beyond its right edge, so the grid gets no width and the plot takes all 695.
  const ScatterSplit split = layout.OnSplitterReleased(10, 710, c.bar);
  EXPECT_EQ(split.plotLeft, 10);
  EXPECT_EQ(split.plotWidth, c.plotWidth);
  EXPECT_EQ(split.gridLeft, c.gridLeft);
  EXPECT_EQ(split.gridWidth, c.gridWidth);
  EXPECT_DOUBLE_EQ(layout.GridShare(), c.share);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScatterSplitterRelease,
    ::testing::Values(SplitCase{"Between", 510, 500, 515, 195, 195.0 / 695},
                      SplitCase{"PastTheGridsRightEdge", 900, 695, 710, 0, 0.0},
                      SplitCase{"JustBeforeTheGridsRightEdge", 706, 695, 710, 0, 0.0},
                      SplitCase{"LeftOfThePlot", 2, 0, 15, 695, 1.0},
                      SplitCase{"AtThePlotsLeftEdge", 10, 0, 15, 695, 1.0}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

// A share of zero has to survive later resizes: the grid stays at width 0 and its left edge
// follows the window, 1200 - 0 - 5 = 1195.
TEST(ScatterLayout, AGridDraggedAwayStaysAwayOnLaterResizes) {
  ScatterLayout layout;
  layout.Remember(800, 600);
  layout.OnSplitterReleased(10, 790, 2000);
  ASSERT_EQ(layout.GridShare(), 0.0);
  const ScatterSizeStep step = layout.OnSize(1200, 700);
  EXPECT_EQ(step.gridWidth, 0);
  EXPECT_EQ(step.gridLeft, 1195);
}

}  // namespace
}  // namespace quel
