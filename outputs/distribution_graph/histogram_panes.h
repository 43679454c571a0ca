#pragma once
// Where the distribution graph window's panes sit, in pixels of the pane
// area: the tree pane on the left; on the right the chart and the
// statistics grid side by side above the strip of result tabs. Two shares
// place the splitters: the plot share of the area's width (everything right
// of the tree) and the grid share of the plot's width. The gaps between the
// panes are the splitters the user drags.
#include <optional>

#include "platform/drawing/canvas_types.h"

namespace quel {

// The gap between two panes; a drag bar is as wide.
inline constexpr int kHistogramSplitterWidth = 5;
// The shares of the window's design layout, used until the user moves a
// splitter.
inline constexpr double kHistogramDesignPlotProportion = 10.0 / 12.0;
inline constexpr double kHistogramDesignGridProportion = 0.3;

struct HistogramPanes {
  CanvasRect tree;
  CanvasRect chart;
  CanvasRect grid;
  CanvasRect tabs;  // the result tab strip below the chart and the grid
};

enum class HistogramSplitter { none, tree, grid };

// The panes of an area `width` x `height` whose tab strip is `tabHeight`
// high. The plot takes `plotProportion` of the width, at most all but the
// tree's gap; the grid takes `gridProportion` of the plot's width at its
// right, the chart the rest less the gap.
HistogramPanes FitHistogramPanes(int width, int height, int tabHeight, double plotProportion, double gridProportion);

// The splitter whose gap holds the point: between the chart's top and
// bottom, bounds excluded.
HistogramSplitter HistogramSplitterAt(const HistogramPanes& panes, CanvasPoint point);

// The shares a splitter released with its bar at x = `position` gives.
// The tree splitter: 0 past the plot's right edge less the gap, 1 left of
// the tree. The grid splitter: 0 past the grid's right edge less the gap;
// left of the chart, the chart keeps a one-pixel sliver.
double PlotProportionAt(const HistogramPanes& panes, int position);
double GridProportionAt(const HistogramPanes& panes, int position);

// A splitter drag: a press in a gap starts it, moves carry the bar, the
// release ends it.
class HistogramSplitterDrag {
 public:
  // True when the press fell in a gap and the drag began.
  bool Press(const HistogramPanes& panes, CanvasPoint point);
  void Move(CanvasPoint point);
  // The splitter that was dragged (none when no drag was on) and where
  // its bar was let go.
  struct Release {
    HistogramSplitter splitter = HistogramSplitter::none;
    int position = 0;
  };
  Release End();

  bool Active() const { return splitter_ != HistogramSplitter::none; }
  // The bar drawn where the splitter would go: the gap's width, from the
  // chart's top to its bottom. Empty while no drag is on.
  std::optional<CanvasRect> Bar() const;

 private:
  HistogramSplitter splitter_ = HistogramSplitter::none;
  int position_ = 0;
  int top_ = 0;
  int bottom_ = 0;
};

}  // namespace quel
