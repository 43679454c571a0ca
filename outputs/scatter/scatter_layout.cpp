#include "outputs/scatter/scatter_layout.h"

namespace quel {
namespace {

// A direction at or below this size is left as it is.
constexpr int kSmallestLaidOut = 200;
// The margins left and right of the plot and grid together.
constexpr int kSideMargins = 15;

}  // namespace

void ScatterLayout::Remember(int cx, int cy) {
  lastCx_ = cx;
  lastCy_ = cy;
  remembered_ = true;
}

ScatterSizeStep ScatterLayout::OnSize(int cx, int cy) {
  ScatterSizeStep step;
  if (!remembered_) {
    Remember(cx, cy);
    return step;
  }
  if (cx > kSmallestLaidOut) {
    step.widthLaidOut = true;
    step.dx = cx - lastCx_;
    lastCx_ = cx;
    step.gridWidth = static_cast<int>((cx - kSideMargins) * gridShare_);
    step.gridLeft = cx - step.gridWidth - kGap;
    step.plotRight = step.gridLeft - kGap;
  }
  if (cy > kSmallestLaidOut) {
    step.heightLaidOut = true;
    step.dy = cy - lastCy_;
    lastCy_ = cy;
  }
  return step;
}

ScatterSplit ScatterLayout::OnSplitterReleased(int plotLeft, int gridRight, int bar) {
  ScatterSplit split;
  split.plotLeft = plotLeft;
  if (gridRight < bar + kGap) {
    // Past the grid's right edge: the plot takes the whole width.
    split.plotWidth = gridRight - kGap - plotLeft;
    split.gridLeft = gridRight;
    split.gridWidth = 0;
  } else if (bar < plotLeft) {
    split.plotWidth = 0;
    split.gridLeft = plotLeft + kGap;
    split.gridWidth = gridRight - split.gridLeft;
  } else {
    split.plotWidth = bar - plotLeft;
    split.gridLeft = bar + kGap;
    split.gridWidth = gridRight - split.gridLeft;
  }
  if (split.plotWidth < 0) split.plotWidth = 0;
  if (split.gridWidth < 0) split.gridWidth = 0;
  const int both = split.gridWidth + split.plotWidth;
  gridShare_ = both > 0 ? static_cast<double>(split.gridWidth) / both : 0.0;
  return split;
}

}  // namespace quel
