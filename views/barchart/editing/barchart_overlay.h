#pragma once
// What the Gantt view shows over its picture while the mouse works on it:
// the feedback of a drag (a focus rectangle or line, the link line) and the
// tips (constraint, cut-off cell, and the dates of a stretch or move). The
// view computes them; its window paints them without repainting the chart.
#include <optional>
#include <string>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class TextMeasurer;

struct BarchartTip {
  std::string text;
  CanvasRect box;
  // Where the tip may show (the chart, or the whole client for a cell).
  CanvasRect clip;
  LOGFONT font;
  ColourRef fill = 0;
  bool rounded = false;
};

struct BarchartOverlay {
  // A dotted focus rectangle: a dragged bar, or the line of a divider,
  // column border or row border.
  std::optional<CanvasRect> focus;
  CanvasRect focusClip;
  // The link being drawn, from its bar to the pointer.
  std::optional<std::pair<CanvasPoint, CanvasPoint>> link;
  std::optional<BarchartTip> dragTip;
  std::optional<BarchartTip> constraintTip;
  std::optional<BarchartTip> cellTip;
};

// Tip colours (0x00BBGGRR): the stretch and move tips, the constraint tip
// and the cell tip.
inline constexpr ColourRef kDragTipFill = 0x0000FFFF;
inline constexpr ColourRef kConstraintTipFill = 0x0080FFFF;
inline constexpr ColourRef kCellTipFill = 0x00CCFFFF;
inline constexpr int kTipHeight = 19;

// The tips' font: Arial of height 15, bold or not.
LOGFONT TipFont(bool bold);
// A drag tip's box: at least `leastWidth` wide (the widest of the drag so
// far), at the press point's x and 32 above it; kept 20 pixels inside the
// chart's edges.
CanvasRect PlaceDragTip(int pressX, int pressY, int width, int chartLeft, int chartRight);
// The constraint tip's box at x on the row above the task's: kept 20
// pixels inside the chart's edges like a drag tip.
CanvasRect PlaceConstraintTip(int x, int top, int width, int chartLeft, int chartRight);
// Whether a cell's text needs a tip: wider than the column's room, which is
// its width less 1.5 width units and, left-justified, the outline indent.
bool IsCellTextCutOff(int textWidth, int columnWidthUnits, int widthUnit, bool leftJustified, int indent,
                      int outlineLevel);

}  // namespace quel
