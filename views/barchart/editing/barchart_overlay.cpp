/*
 * Places the tips of the chart inside its left and right edges and decides whether a cell's text
 * is too wide to be read in full. Both kinds of tip share one placement rule.
 */
#include "views/barchart/editing/barchart_overlay.h"

#include <cmath>

#include "platform/drawing/fonts.h"

namespace quel {

namespace {

constexpr int kTipFontHeight = 15;
// A tip that would reach past an edge of the chart stays this far inside.
constexpr int kTipInset = 20;

// The right edge is checked last and wins. In a chart from 0 to 500 a tip 100 wide at 450 would
// end at 550, so it becomes 380 to 480; one at -5 starts at 20.
CanvasRect KeepInside(int left, int top, int width, int chartLeft, int chartRight) {
  if (left < chartLeft) left = chartLeft + kTipInset;
  int right = left + width;
  if (right > chartRight) {
    right = chartRight - kTipInset;
    left = right - width;
  }
  return {left, top, right, top + kTipHeight};
}

}  // namespace

LOGFONT TipFont(bool bold) {
  LOGFONT font;
  CreateSimpleFont(font, kTipFontHeight, bold, false, false, false, "Arial");
  return font;
}

CanvasRect PlaceDragTip(int pressX, int pressY, int width, int chartLeft, int chartRight) {
  return KeepInside(pressX, pressY - 32, width, chartLeft, chartRight);
}

CanvasRect PlaceConstraintTip(int x, int top, int width, int chartLeft, int chartRight) {
  return KeepInside(x, top, width, chartLeft, chartRight);
}

bool IsCellTextCutOff(int textWidth, int columnWidthUnits, int widthUnit, bool leftJustified, int indent,
                      int outlineLevel) {
  // With a width unit of 7, a column of 10 has 70 - 11 = 59 pixels of room. An indent of 2 at
  // outline level 3 takes 2 * 7 / 2 * 3 = 21 more and leaves 38. The division by 2 drops its
  // remainder before the level multiplies it.
  int room = columnWidthUnits * widthUnit - static_cast<int>(std::lround(widthUnit * 1.5));
  if (leftJustified) room -= indent * widthUnit / 2 * outlineLevel;
  return textWidth > room;
}

}  // namespace quel
