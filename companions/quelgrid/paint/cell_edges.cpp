/*
 * Paints what lies on top of a cell's content in three steps linked by one flag, edgesDone: the
 * pressed look, the style's edges, then the grid lines. A step that finishes the cell sets the
 * flag, and the later ones are skipped. The box styles leave it unset, because their frame stops
 * one pixel short of the right and bottom, where the grid lines go. The canvas state is saved
 * before and restored after.
 */
#include "companions/quelgrid/paint/cell_edges.h"

#include <initializer_list>

#include "core/colours/ole_colour.h"
#include "platform/drawing/canvas_controls.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

constexpr std::int32_t kButtonShadowColour = static_cast<std::int32_t>(0x80000010);
constexpr std::int32_t kButtonHighlightColour = static_cast<std::int32_t>(0x80000014);
constexpr std::int32_t kGradientTopBottom = 3;

// A colour that does not translate is painted black.
ColourRef Rgb(std::int32_t colour) { return OleTranslateColor(colour).value_or(0); }

// A one-pixel line through the points, the last one left out.
void Stroke(ChartCanvas& canvas, ColourRef colour, std::initializer_list<CanvasPoint> points, int width = 1) {
  canvas.SetPen(CanvasPen{PenStyle::solid, width, colour, width <= 1, 255});
  const CanvasPoint* point = points.begin();
  canvas.MoveTo(*point);
  for (++point; point != points.end(); ++point) canvas.LineTo(*point);
}

// The outline of the pixels of (0, 0, right, bottom), right and bottom exclusive.
void Frame(ChartCanvas& canvas, ColourRef colour, int right, int bottom) {
  // The path returns to (0, 0) because an end point is not painted; stopping at (0, 1) would leave
  // a gap in the left side.
  Stroke(canvas, colour, {{0, 0}, {right - 1, 0}, {right - 1, bottom - 1}, {0, bottom - 1}, {0, 0}});
}

void RoundCorners(ChartCanvas& canvas, ColourRef back, int w, int h) {
  // These are the corners of the box drawn one pixel short of the cell: at w = 60 it fills columns
  // 0 to 58, so its right corners are in column 58.
  for (const CanvasPoint p : {CanvasPoint{0, 0}, CanvasPoint{w - 2, 0}, CanvasPoint{0, h - 2}, CanvasPoint{w - 2, h - 2}}) {
    canvas.FillRect({p.x, p.y, p.x + 1, p.y + 1}, CanvasBrush::Solid(back));
  }
}

}  // namespace

bool GridCellShownPressed(const GridCellLook& look, const GridCellEdgeFrame& frame) {
  // Holding the mouse counts only in the two button modes, while the cell's own pressed state
  // counts in any mode.
  const bool button = look.Mode == kGridModeCommandButton || look.Mode == kGridModePressButton;
  return (frame.held && button) || frame.buttonPressed;
}

void PaintGridCellEdges(ChartCanvas& canvas, const GridCellLook& look, const GridCellEdgeFrame& frame) {
  const int w = frame.width;
  const int h = frame.height;
  if (w <= 0 || h <= 0) return;
  const std::int32_t style = look.Style & ~kGridCustomDraw;
  const auto light = static_cast<ColourRef>(look.LightColor);
  const auto border = static_cast<ColourRef>(look.BorderColor);
  const auto shadow = static_cast<ColourRef>(look.DarkColor);
  canvas.SaveState();
  bool edgesDone = false;
  if (GridCellShownPressed(look, frame)) {
    if (style == kGridCellRoundBox) {
      Frame(canvas, border, w - 1, h - 1);
      RoundCorners(canvas, frame.gridBack, w, h);
    } else if (look.Mode == kGridModePressButton) {
      DrawEdge(canvas, {0, 0, w, h}, EdgeKind::sunken, light, border);
    } else {
      Frame(canvas, border, w, h);
    }
    // A flat cell in its own pressed state still gets its grid lines, drawn over the frame;
    // otherwise the pressed look is the last thing painted.
    edgesDone = !(frame.buttonPressed && style == kGridCellFlat);
  }
  if (!edgesDone) {
    switch (style) {
      case kGridCellInset:
        DrawEdge(canvas, {0, 0, w, h}, EdgeKind::sunken, Rgb(kButtonHighlightColour), Rgb(kButtonShadowColour));
        edgesDone = true;
        break;
      case kGridCellRaised:
        DrawEdge(canvas, {0, 0, w, h}, EdgeKind::raised, light, border);
        edgesDone = true;
        break;
      case kGridCellButton:
        // An inner line one pixel in from the bottom and right; it goes first so that the raised
        // edge ends up on top.
        Stroke(canvas, border, {{0, h - 2}, {w - 2, h - 2}, {w - 2, 0}});
        DrawEdge(canvas, {0, 0, w, h}, EdgeKind::raised, light, shadow);
        edgesDone = true;
        break;
      case kGridCellBox:
        Frame(canvas, border, w - 1, h - 1);
        break;
      case kGridCellRoundBox:
        Frame(canvas, border, w - 1, h - 1);
        RoundCorners(canvas, frame.gridBack, w, h);
        if (look.GradientMode == kGradientTopBottom && !frame.selected) {
          Stroke(canvas, Rgb(look.BackColor), {{2, 2}, {2, h - 3}});
        }
        break;
      default:
        break;
    }
  }
  if (!edgesDone) {
    const ColourRef rowLine = Rgb(frame.rowLineColour);
    const ColourRef colLine = Rgb(frame.colLineColour);
    const int lw = frame.gridLineWidth;
    if (frame.gridLines == 1) {
      Stroke(canvas, rowLine, {{0, h - 1}, {w, h - 1}}, lw);
    } else if (frame.gridLines == 2) {
      Stroke(canvas, colLine, {{w - 1, 0}, {w - 1, h}}, lw);
    } else if (frame.gridLines == 3) {
      // The row line stops before the shared corner pixel and the column line starts on it. The
      // column line aims at -1 because its end point is left out and row 0 must be painted.
      Stroke(canvas, rowLine, {{0, h - 1}, {w - 1, h - 1}}, lw);
      Stroke(canvas, colLine, {{w - 1, h - 1}, {w - 1, -1}}, lw);
    }
  }
  canvas.RestoreState();
}

}  // namespace quel
