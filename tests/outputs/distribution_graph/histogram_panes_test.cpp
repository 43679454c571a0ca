// The distribution graph's pane geometry: where the shares put the panes,
// which gap a pointer is in, and the shares a released splitter gives.
#include <gtest/gtest.h>

#include "outputs/distribution_graph/histogram_panes.h"

namespace quel {
namespace {

// A 1000 x 600 area with a 30-pixel tab strip: the plot takes 800 pixels,
// the grid a quarter of them.
HistogramPanes Panes() { return FitHistogramPanes(1000, 600, 30, 0.8, 0.25); }

TEST(HistogramPanesTest, SharesPlaceThePanesAndTheirGaps) {
  const HistogramPanes panes = Panes();
  EXPECT_EQ(panes.tabs, (CanvasRect{200, 570, 1000, 600}));
  EXPECT_EQ(panes.tree, (CanvasRect{0, 0, 195, 600}));
  EXPECT_EQ(panes.grid, (CanvasRect{800, 0, 1000, 570}));
  EXPECT_EQ(panes.chart, (CanvasRect{200, 0, 795, 570}));
}

TEST(HistogramPanesTest, WholeSharesPushTheTreeOrTheGridToNothing) {
  const HistogramPanes noTree = FitHistogramPanes(1000, 600, 30, 1.0, 0.0);
  EXPECT_TRUE(noTree.tree.IsEmpty());
  EXPECT_EQ(noTree.tabs.left, 5);  // the gap stays, to be dragged back
  EXPECT_TRUE(noTree.grid.IsEmpty());
  EXPECT_EQ(noTree.chart, (CanvasRect{5, 0, 995, 570}));
  // Shares out of range, and an area smaller than the gaps, still give
  // panes inside the area.
  const HistogramPanes tiny = FitHistogramPanes(3, 10, 30, 7.0, -2.0);
  for (const CanvasRect& rect : {tiny.tree, tiny.chart, tiny.grid, tiny.tabs}) {
    EXPECT_GE(rect.left, 0);
    EXPECT_LE(rect.right, 3);
    EXPECT_LE(rect.left, rect.right);
    EXPECT_LE(rect.bottom, 10);
  }
}

struct HitCase {
  CanvasPoint point;
  HistogramSplitter splitter;
};

TEST(HistogramPanesTest, OnlyTheGapsBesideTheChartAreSplitters) {
  const HitCase cases[] = {
      {{197, 300}, HistogramSplitter::tree}, {{797, 1}, HistogramSplitter::grid},
      {{195, 300}, HistogramSplitter::none},  // bounds are excluded
      {{200, 300}, HistogramSplitter::none},   {{797, 0}, HistogramSplitter::none},
      {{197, 570}, HistogramSplitter::none},  // beside the tab strip
      {{500, 300}, HistogramSplitter::none},
  };
  const HistogramPanes panes = Panes();
  for (const HitCase& c : cases)
    EXPECT_EQ(HistogramSplitterAt(panes, c.point), c.splitter) << c.point.x << "," << c.point.y;
}

struct ShareCase {
  int position;
  double plot;
  double grid;
};

TEST(HistogramPanesTest, ReleasedSplittersGiveTheirShares) {
  // Tree: L 0, R 1000. Grid: C 200, G 1000.
  const ShareCase cases[] = {
      {-3, 1.0, (800.0 - 6.0) / 800.0},  // left of both: the chart keeps a sliver
      {996, 0.0, 0.0},                   // within the gap of the right edge
      {497, (1000 - 497 - 2.5) / 1000.0, (1000 - 497 - 5) / 800.0},
      {595, (1000 - 595 - 2.5) / 1000.0, 0.5},
      {995, (1000 - 995 - 2.5) / 1000.0, 0.0},
  };
  const HistogramPanes panes = Panes();
  for (const ShareCase& c : cases) {
    EXPECT_DOUBLE_EQ(PlotProportionAt(panes, c.position), c.plot) << c.position;
    EXPECT_DOUBLE_EQ(GridProportionAt(panes, c.position), c.grid) << c.position;
  }
}

TEST(HistogramPanesTest, TheDragBarFollowsThePointerUntilReleased) {
  HistogramSplitterDrag drag;
  EXPECT_FALSE(drag.Press(Panes(), {500, 300}));
  EXPECT_FALSE(drag.Bar().has_value());
  ASSERT_TRUE(drag.Press(Panes(), {797, 300}));
  EXPECT_EQ(drag.Bar(), (CanvasRect{795, 0, 800, 570}));
  drag.Move({600, 20});
  EXPECT_EQ(drag.Bar(), (CanvasRect{598, 0, 603, 570}));
  const HistogramSplitterDrag::Release release = drag.End();
  EXPECT_EQ(release.splitter, HistogramSplitter::grid);
  EXPECT_EQ(release.position, 598);
  EXPECT_FALSE(drag.Active());
  EXPECT_EQ(drag.End().splitter, HistogramSplitter::none);
}

}  // namespace
}  // namespace quel
