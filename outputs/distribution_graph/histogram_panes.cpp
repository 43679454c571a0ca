/*
 * Turns two shares into pane rectangles, and a dragged splitter back into a share.
 * FitHistogramPanes lays out the panes; HistogramSplitterDrag uses those rectangles to find the
 * gap under a press, follows the pointer and hands back the splitter and the bar's place, from
 * which PlotProportionAt or GridProportionAt works out the new share. The free functions keep no
 * state; the drag holds its own from Press to End.
 */
#include "outputs/distribution_graph/histogram_panes.h"

#include <algorithm>
#include <cmath>

namespace quel {
namespace {

// The pointer sits in the middle of the bar it drags.
constexpr int kBarCentre = 2;

bool InGap(int left, int right, int x) { return x > left && x < right; }

}  // namespace

// An area 1200 wide with shares 0.75 and 0.3 has a plot of 900: the tree ends at 295, the chart
// runs from 300 to 925 and the grid from 930 to 1200.
HistogramPanes FitHistogramPanes(int width, int height, int tabHeight, double plotProportion, double gridProportion) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  tabHeight = std::clamp(tabHeight, 0, height);
  HistogramPanes panes;
  // The plot share: the tree keeps at least its gap. Shares are rounded to
  // whole pixels, so that a share stored with six decimals gives back the
  // same panes.
  int plot = static_cast<int>(std::lround(width * std::clamp(plotProportion, 0.0, 1.0)));
  plot = std::clamp(plot, 0, std::max(0, width - kHistogramSplitterWidth));
  panes.tabs = {width - plot, height - tabHeight, width, height};
  panes.tree = {0, 0, std::max(0, width - plot - kHistogramSplitterWidth), height};

  // The grid share of the plot, at its right edge.
  const int above = height - tabHeight;
  const int grid = static_cast<int>(std::lround(plot * std::clamp(gridProportion, 0.0, 1.0)));
  panes.grid = {panes.tabs.right - grid, 0, panes.tabs.right, above};
  panes.chart = {panes.tabs.left, 0, panes.tabs.left + std::max(0, plot - grid - kHistogramSplitterWidth), above};
  return panes;
}

HistogramSplitter HistogramSplitterAt(const HistogramPanes& panes, CanvasPoint point) {
  if (!InGap(panes.chart.top, panes.chart.bottom, point.y)) return HistogramSplitter::none;
  if (InGap(panes.tree.right, panes.chart.left, point.x)) return HistogramSplitter::tree;
  if (InGap(panes.chart.right, panes.grid.left, point.x)) return HistogramSplitter::grid;
  return HistogramSplitter::none;
}

double PlotProportionAt(const HistogramPanes& panes, int position) {
  const double left = panes.tree.left;
  const double right = panes.tabs.right;
  if (right < position + kHistogramSplitterWidth) return 0.0;
  if (position < left || right <= left) return 1.0;
  return (right - position - 2.5) / (right - left);
}

double GridProportionAt(const HistogramPanes& panes, int position) {
  const double chartLeft = panes.chart.left;
  const double gridRight = panes.grid.right;
  if (gridRight < position + kHistogramSplitterWidth || gridRight <= chartLeft) return 0.0;
  // The 6 is the gap of 5 and one pixel for the chart: of 900 pixels the grid gets 894.
  if (position < chartLeft) return (gridRight - chartLeft - 6.0) / (gridRight - chartLeft);
  // Undoes FitHistogramPanes: a bar at 925 between 300 and 1200 gives 270 / 900, the share 0.3
  // again.
  return (gridRight - position - kHistogramSplitterWidth) / (gridRight - chartLeft);
}

bool HistogramSplitterDrag::Press(const HistogramPanes& panes, CanvasPoint point) {
  splitter_ = HistogramSplitterAt(panes, point);
  if (splitter_ == HistogramSplitter::none) return false;
  position_ = point.x - kBarCentre;
  // The height is kept from the press, so Bar needs no panes while the pointer moves.
  top_ = panes.chart.top;
  bottom_ = panes.chart.bottom;
  return true;
}

void HistogramSplitterDrag::Move(CanvasPoint point) {
  if (Active()) position_ = point.x - kBarCentre;
}

HistogramSplitterDrag::Release HistogramSplitterDrag::End() {
  // Copied out before the reset, or the caller would get none.
  const Release release{splitter_, position_};
  splitter_ = HistogramSplitter::none;
  return release;
}

std::optional<CanvasRect> HistogramSplitterDrag::Bar() const {
  if (!Active()) return std::nullopt;
  return CanvasRect{position_, top_, position_ + kHistogramSplitterWidth, bottom_};
}

}  // namespace quel
