/*
 * Translates a ShapeStyle into a canvas brush and paints rectangles with it. CreateOpaqueFillBrush
 * picks the brush from the fill kind, CreateShapeFillBrush adds the style's alpha, and
 * FillShapeRect uses the result for the inside before laying the border over it. The constants are
 * positions in the style's value array, shared by the code that writes a style and the code that
 * reads it.
 */
#include "platform/drawing/shape_fill.h"

#include <algorithm>

#include "core/shape_style.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/hatch_patterns.h"

namespace quel {
namespace {

constexpr int kFillColour1 = 1;
constexpr int kFillColour2 = 2;
constexpr int kFillColour3 = 3;
constexpr int kFillColour4 = 4;
constexpr int kBorderColour = 5;
constexpr int kBorderWidth = 6;
constexpr int kFillKind = 8;
// Unlike the constants above, this is a value of the fill kind and not a position in the style.
constexpr int kFirstHatchKind = 6;

ColourRef ColourValue(const ShapeStyle& style, int n) {
  return static_cast<ColourRef>(style.Value(n)) & 0x00FFFFFFu;
}

CanvasBrush CreateOpaqueFillBrush(const ShapeStyle& style, const CanvasRect& rect) {
  const int kind = style.Value(kFillKind);
  const CanvasRect over{rect.left - 1, rect.top, rect.right + 1, rect.bottom};
  const ColourRef c1 = ColourValue(style, kFillColour1);
  const ColourRef c2 = ColourValue(style, kFillColour2);
  const ColourRef c3 = ColourValue(style, kFillColour3);
  switch (kind) {
    case 1: return CanvasBrush::Solid(c1);
    case 2: return CanvasBrush::Gradient(over, false, c1, c2);
    case 3: return CanvasBrush::Gradient(over, false, c1, c2, c3);
    case 4: return CanvasBrush::Gradient(over, true, c1, c2);
    case 5: return CanvasBrush::Gradient(over, true, c1, c2, c3);
    default: break;
  }
  if (kind >= kFirstHatchKind) {
    // Kind 6 asks for pattern 1. A number without a pattern falls through to the null brush, as do
    // kind 0 and negative kinds.
    if (const auto bits = HatchPattern(kind - (kFirstHatchKind - 1)))
      return CanvasBrush::Pattern(*bits, c1, ColourValue(style, kFillColour4));
  }
  return CanvasBrush::Null();
}

}  // namespace

ShapeStyle MakeFillStyle(ColourRef fill1, ColourRef fill2, ColourRef fill3, ColourRef fill4, ColourRef border,
                         int borderWidth, int kind) {
  ShapeStyle style;
  style.Value(kFillColour1) = static_cast<std::int32_t>(fill1);
  style.Value(kFillColour2) = static_cast<std::int32_t>(fill2);
  style.Value(kFillColour3) = static_cast<std::int32_t>(fill3);
  style.Value(kFillColour4) = static_cast<std::int32_t>(fill4);
  style.Value(kBorderColour) = static_cast<std::int32_t>(border);
  style.Value(kBorderWidth) = borderWidth;
  style.Value(kFillKind) = kind;
  return style;
}

CanvasBrush CreateShapeFillBrush(const ShapeStyle& style, const CanvasRect& rect) {
  CanvasBrush brush = CreateOpaqueFillBrush(style, rect);
  if (brush.kind != BrushKind::null) brush.alpha = style.Alpha();
  return brush;
}

void FillShapeRect(ChartCanvas& canvas, const ShapeStyle& style, const CanvasRect& rect) {
  const int borderWidth = style.Value(kBorderWidth);
  if (style.Value(kFillKind) != 0) {
    CanvasRect fill = rect;
    // Widened before the brush is made, so a gradient spans the added column too: 10 to 20 becomes
    // 10 to 21.
    if (borderWidth == 0) ++fill.right;
    const CanvasBrush brush = CreateShapeFillBrush(style, fill);
    if (brush.kind != BrushKind::null) canvas.FillRect(fill, brush);
  }
  if (borderWidth <= 0) return;
  // A border inside the rectangle: four bands of the border width.
  const CanvasBrush border = CanvasBrush::Solid(ColourValue(style, kBorderColour), style.Alpha());
  // Keeps a band from being thicker than the rectangle: a border of 5 on a height of 3 gives down
  // = 3. Negative sizes count as 0.
  const int across = std::min(borderWidth, std::max(rect.Width(), 0));
  const int down = std::min(borderWidth, std::max(rect.Height(), 0));
  canvas.FillRect({rect.left, rect.top, rect.right, rect.top + down}, border);
  canvas.FillRect({rect.left, rect.bottom - down, rect.right, rect.bottom}, border);
  // The side bands start below the top band and stop above the bottom one. With a border of 2 in a
  // rectangle 10 high they cover rows 2 to 8, so a translucent border is not blended twice at the
  // corners.
  canvas.FillRect({rect.left, rect.top + down, rect.left + across, rect.bottom - down}, border);
  canvas.FillRect({rect.right - across, rect.top + down, rect.right, rect.bottom - down}, border);
}

}  // namespace quel
