/*
 * Draws check boxes, edges and focus rectangles with one-pixel lines and plain fills. Each drawing
 * function brackets its work with SaveState and RestoreState, because ControlLine leaves a new pen
 * and a new pen position behind. Lines omit their last pixel, so an end point often lies one step
 * past the last pixel wanted, and where two lines share a corner the later one wins.
 */
#include "platform/drawing/canvas_controls.h"

#include <array>

#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

constexpr ColourRef kBoxWhite = 0xFFFFFF;
constexpr ColourRef kBoxFace = 0xC0C0C0;   // a disabled box's inside
constexpr ColourRef kBoxFrame = 0x808080;  // the flat frame and the 3-D outer shadow
constexpr ColourRef kBoxDark = 0x404040;   // the 3-D inner shadow
constexpr ColourRef kBoxLight = 0xE0E0E0;  // the 3-D inner light
constexpr ColourRef kTick = 0x000000;
constexpr ColourRef kTickDisabled = 0x808080;

void ControlLine(ChartCanvas& canvas, ColourRef colour, CanvasPoint from, CanvasPoint to) {
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, colour, true, 255});
  canvas.MoveTo(from);
  canvas.LineTo(to);
}

}  // namespace

void DrawCheckBox(ChartCanvas& canvas, CanvasPoint origin, const CheckBoxLook& look) {
  const int x = origin.x;
  const int y = origin.y;
  const int n = kCheckBoxSize;
  canvas.SaveState();
  if (look.threeD) {
    // Fills only the inner 9 x 9 pixels; the lines below paint the two rings around them.
    canvas.FillRect({x + 2, y + 2, x + n - 2, y + n - 2}, CanvasBrush::Solid(look.disabled ? kBoxFace : kBoxWhite));
    // Sunken twice: shadows on the top and left, lights on the bottom and right.
    ControlLine(canvas, kBoxFrame, {x, y + n - 1}, {x, y});
    ControlLine(canvas, kBoxFrame, {x, y}, {x + n, y});
    ControlLine(canvas, kBoxDark, {x + 1, y + n - 2}, {x + 1, y + 1});
    ControlLine(canvas, kBoxDark, {x + 1, y + 1}, {x + n - 1, y + 1});
    // The lights come after the shadows and repaint the shared corners: (x, y + 12) and (x + 12,
    // y) end up white.
    ControlLine(canvas, kBoxWhite, {x, y + n - 1}, {x + n, y + n - 1});
    ControlLine(canvas, kBoxWhite, {x + n - 1, y}, {x + n - 1, y + n - 1});
    ControlLine(canvas, kBoxLight, {x + 1, y + n - 2}, {x + n - 1, y + n - 2});
    ControlLine(canvas, kBoxLight, {x + n - 2, y + 1}, {x + n - 2, y + n - 2});
  } else {
    canvas.FillRect({x + 1, y + 1, x + n - 1, y + n - 1}, CanvasBrush::Solid(look.disabled ? kBoxFace : kBoxWhite));
    canvas.SetPen(CanvasPen{PenStyle::solid, 1, kBoxFrame, true, 255});
    // Without the null brush, Rectangle would paint the caller's brush over the inside just
    // filled.
    canvas.SetBrush(CanvasBrush::Null());
    canvas.Rectangle({x, y, x + n, y + n});
  }
  if (look.ticked) {
    // Down from (3, 5) to (5, 7), then up to (9, 3), three rows thick.
    canvas.SetPen(CanvasPen{PenStyle::solid, 1, look.disabled ? kTickDisabled : kTick, true, 255});
    // Each pass aims at (10, 2 + dy) so that (9, 3 + dy) is the last pixel drawn; the lowest pixel
    // is (5, 9).
    for (int dy = 0; dy < 3; ++dy) {
      const std::array<CanvasPoint, 3> tick{CanvasPoint{x + 3, y + 5 + dy}, CanvasPoint{x + 5, y + 7 + dy},
                                            CanvasPoint{x + 10, y + 2 + dy}};
      canvas.Polyline(tick);
    }
  }
  canvas.RestoreState();
}

void DrawEdge(ChartCanvas& canvas, const CanvasRect& rect, EdgeKind kind, ColourRef light, ColourRef dark) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const ColourRef topLeft = kind == EdgeKind::raised ? light : dark;
  const ColourRef bottomRight = kind == EdgeKind::raised ? dark : light;
  const int l = rect.left;
  const int t = rect.top;
  const int r = rect.right;
  const int b = rect.bottom;
  canvas.SaveState();
  ControlLine(canvas, topLeft, {l, b - 1}, {l, t});
  // Goes on from (l, t), the pixel the left line omitted, and covers the top row up to r - 1.
  canvas.LineTo({r, t});
  ControlLine(canvas, bottomRight, {l, b - 1}, {r - 1, b - 1});
  // Aiming at t - 1 includes row t, so the top-right pixel takes the right edge's colour: for (0,
  // 0, 10, 10) this paints rows 9 to 0 of column 9.
  canvas.LineTo({r - 1, t - 1});
  canvas.RestoreState();
}

void DrawFocusRect(ChartCanvas& canvas, const CanvasRect& rect, ColourRef colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  canvas.SaveState();
  canvas.SetBrush(CanvasBrush::Null());
  canvas.SetPen(CanvasPen{PenStyle::alternate, 1, colour, true, 255});
  canvas.Rectangle(rect);
  canvas.RestoreState();
}

}  // namespace quel
