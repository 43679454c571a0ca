#pragma once
// How the scatter plot window lays out its plot and statistics grid when it
// is resized or its splitter is let go. The grid keeps a share of the width
// the two have together; a size of 200 pixels or less in a direction moves
// nothing in that direction, and the next larger size moves the controls
// by the whole difference from the last size that was laid out.

namespace quel {

// What one size message lays out.
struct ScatterSizeStep {
  bool widthLaidOut = false;
  bool heightLaidOut = false;
  // How far the controls right of and below the plot move.
  int dx = 0;
  int dy = 0;
  // With the width laid out: the grid's width and left edge, and the plot's
  // right edge (5 pixels before the grid).
  int gridWidth = 0;
  int gridLeft = 0;
  int plotRight = 0;
};

// The plot and the grid after the splitter was let go.
struct ScatterSplit {
  int plotLeft = 0;
  int plotWidth = 0;
  int gridLeft = 0;
  int gridWidth = 0;
};

class ScatterLayout {
 public:
  // The gap between plot and grid, which is the splitter.
  static constexpr int kGap = 5;

  explicit ScatterLayout(double gridShare = 0.3) : gridShare_(gridShare) {}

  // The size before the controls exist: only remembered.
  void Remember(int cx, int cy);
  ScatterSizeStep OnSize(int cx, int cy);
  // The bar let go at client x `bar`, between the plot's left edge and the
  // grid's right edge; the grid's share follows.
  ScatterSplit OnSplitterReleased(int plotLeft, int gridRight, int bar);

  double GridShare() const { return gridShare_; }
  int LastWidth() const { return lastCx_; }
  int LastHeight() const { return lastCy_; }

 private:
  double gridShare_;
  int lastCx_ = 0;
  int lastCy_ = 0;
  bool remembered_ = false;
};

}  // namespace quel
