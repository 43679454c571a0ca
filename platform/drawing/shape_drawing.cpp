/*
 * Draws symbols and bars from a ShapeStyle onto a ChartCanvas. For a symbol, the outline is
 * computed in a box at the origin, moved to its anchor, and then filled and stroked with a brush
 * and pen made from the style. DrawSymbol runs that path up to four times, the shadow copies first
 * and the real symbol on top, and the colour and sample helpers feed into it. Bars take a separate
 * path that paints the shadow with plain rectangles and leaves the body to FillShapeRect. Both
 * paths open a CScaledGraphics scope, which changes the canvas only when printing.
 */
#include "platform/drawing/shape_drawing.h"

#include <optional>

#include "core/shape_style.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/polygon_outline.h"
#include "platform/drawing/scaled_drawing.h"
#include "platform/drawing/shape_fill.h"

namespace quel {
namespace {

using S = ShapeStyle;

constexpr ColourRef kShadowGrey = 0x808080;
constexpr ColourRef kWhite = 0xFFFFFF;
constexpr int kSymbolCircle = 4;
constexpr int kSymbolSquare = 5;
constexpr int kSymbolStar = 6;
constexpr int kSymbolLargeCircle = 15;
constexpr int kSymbolLargeSquare = 16;
constexpr int kSymbolSixPointedStar = 19;
constexpr int kTemplateUnits = 11000;

// The step goes into the style's transparency value; the offset moves the copy by the same amount
// right and down.
struct ShadowCopy {
  int step;
  int offset;
};
// Order matters: the farthest copy is painted first, and the nearer ones overlap it.
constexpr ShadowCopy kSymbolShadow[] = {{9, 3}, {7, 2}, {5, 1}};
constexpr std::uint8_t kBarShadowOuterAlpha = 60;
constexpr std::uint8_t kBarShadowInnerAlpha = 150;

// Template points are in 1/11000 of the box (an empty box counts as a
// scale of 1).
class Template {
 public:
  Template(int boxWidth, int boxHeight) : width_(boxWidth), height_(boxHeight) {}
  CanvasPoint operator()(int tx, int ty) const { return {Scaled(tx, width_), Scaled(ty, height_)}; }

 private:
  static int Scaled(int t, int size) {
    // For example, 5000 in a box 22 wide gives 5000 * 22 / 11000 = 10. The product is taken in
    // double, so it cannot overflow int, and the result is cut toward zero.
    return size == 0 ? t : static_cast<int>(t * static_cast<double>(size) / kTemplateUnits);
  }
  int width_;
  int height_;
};

SymbolOutline Polygon(std::vector<CanvasPoint> points) {
  return {SymbolOutlineKind::polygon, std::move(points), {}};
}

std::vector<CanvasPoint> Offset(std::vector<CanvasPoint> points, int dx, int dy) {
  for (CanvasPoint& p : points) p = {p.x + dx, p.y + dy};
  return points;
}

// Fills pass an inset of 0 and get the exact outline. Strokes pass half the border, which moves
// polygon edges inward and shrinks boxes on all four sides.
void DrawOutline(ChartCanvas& canvas, const SymbolOutline& outline, int inset) {
  switch (outline.kind) {
    case SymbolOutlineKind::polygon:
      if (inset > 0)
        canvas.Polygon(InsetPolygon(outline.points, inset));
      else
        canvas.Polygon(outline.points);
      break;
    case SymbolOutlineKind::ellipse: canvas.Ellipse(outline.box.Inflated(-inset, -inset)); break;
    case SymbolOutlineKind::rectangle: canvas.Rectangle(outline.box.Inflated(-inset, -inset)); break;
    case SymbolOutlineKind::none: break;
  }
}

}  // namespace

// Works on whole pixels from the halved sizes: w = 21 gives hw = 9 and ww = 18, so the tip at hw
// lies exactly midway between 0 and ww. Kinds without a case, such as 0 and 20, return an outline
// of kind none, which DrawSymbolShape takes as nothing to draw.
SymbolOutline ComputeSymbolOutline(int symbol, int w, int h) {
  const int hw = w / 2 - 1;
  const int ww = 2 * hw;
  const int hh = h / 2 - 1;
  const int hh2 = 2 * hh;
  const Template t(w, h);
  switch (symbol) {
    // A diamond in four fifths of the box: w = 20 gives w4 = 16, hw4 = 7 and a shift of 3, so its
    // x values are 3, 10 and 17.
    case 1: {
      const int w4 = 4 * w / 5;
      const int h4 = 4 * h / 5;
      const int hw4 = w4 / 2 - 1;
      const int hh4 = h4 / 2 - 1;
      return Polygon(Offset({{0, hh4}, {hw4, 0}, {2 * hw4, hh4}, {hw4, 2 * hh4}}, w / 10 + 1, h / 10 + 1));
    }
    case 2: return Polygon({t(5000, 1000), t(9000, 8000), t(1000, 8000)});
    case 3: return Polygon({t(1000, 2000), t(9000, 2000), t(5000, 9000)});
    // The box holds edges, not sizes: it runs from (2, 2) to the right and bottom edges of the
    // symbol box.
    case kSymbolCircle: return {SymbolOutlineKind::ellipse, {}, {2, 2, w, h}};
    case kSymbolSquare: return {SymbolOutlineKind::rectangle, {}, {2, 2, w, h}};
    // In a 24 x 24 box the quad is (11,0), (18,22), (11,16), (4,22) and the triangle (0,8),
    // (22,8), (11,16). They are merged into one outline so that a border does not run through the
    // inside of the star.
    case kSymbolStar: {
      const CanvasPoint quad[] = {{hw, 0}, {w - w / 6 - 2, hh2}, {hw, 2 * h / 3}, {w / 6, hh2}};
      const CanvasPoint triangle[] = {{0, h / 3}, {ww, h / 3}, {hw, 2 * h / 3}};
      return Polygon(UnionOutline(quad, triangle));
    }
    case 7: return Polygon({{w / 2 - w / 11, 0}, {w, 3 * h / 11}, {w / 2, h / 2}, {w / 2, hh2}, {w / 2 - w / 11, hh2}});
    case 8:
      return Polygon(Offset({{w / 2 + w / 11, 0}, {0, 3 * h / 11}, {w / 2, h / 2}, {w / 2, hh2}, {w / 2 + w / 11, hh2}},
                            -1, 0));
    case 9: return Polygon({t(2000, 1000), t(9000, 5000), t(2000, 9000)});
    case 10: return Polygon({t(8000, 9000), t(1000, 5000), t(8000, 1000)});
    case 11: return Polygon({{0, 0}, {ww, 0}, {ww, h / 2}, {hw, 2 * (h / 2)}, {0, h / 2}});
    case 12: return Polygon({{0, hh}, {hw, 0}, {ww, hh}, {hw, hh2}});
    case 13: return Polygon({{0, hh2}, {hw, 0}, {ww, hh2}});
    case 14: return Polygon({{0, 0}, {hw, hh2}, {ww, 0}});
    case kSymbolLargeCircle: return {SymbolOutlineKind::ellipse, {}, {0, 0, w - 1, h - 1}};
    case kSymbolLargeSquare: return {SymbolOutlineKind::rectangle, {}, {0, 0, w - 1, h - 1}};
    case 17: return Polygon({{0, 0}, {ww, hh}, {0, hh2}});
    case 18: return Polygon({{ww, 0}, {0, hh}, {ww, hh2}});
    case kSymbolSixPointedStar: {
      const CanvasPoint up[] = {t(5000, 1000), t(9000, 7000), t(1000, 7000)};
      const CanvasPoint down[] = {t(1000, 3000), t(9000, 3000), t(5000, 9000)};
      return Polygon(UnionOutline(up, down));
    }
    default: return {};
  }
}

// The box is one pixel larger than the given size. Width 10 at x = 100 gives boxWidth 11 and a
// left edge of 95 centred, 89 right-aligned and 100 for any other align value.
SymbolPlacement PlaceSymbol(int width, int height, int x, int align) {
  const int w = width + 1;
  const int left = align == kSymbolAlignCentre ? x - w / 2 : align == kSymbolAlignRight ? x - w : x;
  return {left, w, height + 1};
}

// All early returns come before the scaled scope opens, so a symbol with nothing to draw leaves
// the canvas state alone. The outline is moved in the caller's units, and any scaling is left to
// the canvas mapping.
void DrawSymbolShape(ChartCanvas& canvas, const ShapeStyle& style, int width, int height, int x, int y, int align,
                     bool printing, bool preview, int resolution) {
  const int symbol = style.Value(S::kSymbol);
  if (symbol < 0 || symbol > kLastSymbolKind) return;
  const SymbolPlacement place = PlaceSymbol(width, height, x, align);
  SymbolOutline outline = ComputeSymbolOutline(symbol, place.boxWidth, place.boxHeight);
  if (outline.kind == SymbolOutlineKind::none) return;
  outline.points = Offset(std::move(outline.points), place.left, y);
  outline.box = outline.box.Offset(place.left, y);

  // Lives to the end of the function, so its own restore runs after the RestoreState below and the
  // two saves stay nested.
  const CScaledGraphics scaled(canvas, printing, preview, resolution);
  CanvasBrush brush = CanvasBrush::Null();
  // The brush lies over the box at the anchor, before the alignment shift.
  if (style.Value(S::kFillStyle) != 0)
    brush = CreateShapeFillBrush(style, {x, y - 1, x + place.boxWidth, y + place.boxHeight});
  const int borderSize = style.Value(S::kBorderSize);
  const bool hasPen = borderSize > 0;
  const bool hasBrush = brush.kind != BrushKind::null;
  // An inset pen: its whole width lies inside the outline.
  const int inset = hasPen ? borderSize / 2 : 0;
  // The mask drops the top byte of the stored colour; opacity comes from the style's transparency
  // instead.
  const CanvasPen pen{PenStyle::solid, borderSize, static_cast<ColourRef>(style.Value(S::kBorderColor)) & 0xFFFFFFu,
                      false, style.Alpha()};

  // Keeps the pens and brushes set below from leaking to the caller.
  canvas.SaveState();
  const auto fill = [&] {
    canvas.SetPen(CanvasPen::Null());
    canvas.SetBrush(brush);
    DrawOutline(canvas, outline, 0);
  };
  const auto stroke = [&] {
    canvas.SetPen(pen);
    canvas.SetBrush(CanvasBrush::Null());
    DrawOutline(canvas, outline, inset);
  };
  if (symbol == kSymbolLargeCircle) {
    // The fill goes last and covers the inner half of the border.
    if (hasPen) stroke();
    if (hasBrush) fill();
  } else if (hasPen && hasBrush && inset == 0) {
    // One call can fill and stroke only when both use the same outline. That needs an inset of 0,
    // which with a border means size 1 (1 / 2 = 0); size 5 has an inset of 2 and takes two passes.
    canvas.SetPen(pen);
    canvas.SetBrush(brush);
    DrawOutline(canvas, outline, 0);
  } else {
    if (hasBrush) fill();
    if (hasPen) stroke();
  }
  canvas.RestoreState();
}

void DrawSymbol(ChartCanvas& canvas, const ShapeStyle& style, int width, int height, int x, int y, int align,
                bool printing, bool preview, int resolution) {
  if (style.Value(S::kSymbol) < 0) return;
  // The size grows before the shadow is drawn. The shadow style has a border of 1 and would not
  // show that the real one is 0, so the copies must get the grown size from here.
  if (style.Value(S::kBorderSize) == 0) {
    ++width;
    ++height;
  }
  if (style.Value(S::kShadow) > 0) {
    // A copy, so the caller's style is untouched and the symbol kind carries over to the shadow.
    ShapeStyle shadow = style;
    shadow.Value(S::kBorderSize) = 1;
    shadow.Value(S::kBorderColor) = static_cast<std::int32_t>(kShadowGrey);
    shadow.Value(S::kColor1) = static_cast<std::int32_t>(kShadowGrey);
    shadow.Value(S::kBackColor) = static_cast<std::int32_t>(kWhite);
    shadow.Value(S::kFillStyle) = 1;
    for (const ShadowCopy& copy : kSymbolShadow) {
      shadow.Value(S::kTransparency) = copy.step;
      DrawSymbolShape(canvas, shadow, width, height, x + copy.offset, y + copy.offset, align, printing, preview,
                      resolution);
    }
  }
  DrawSymbolShape(canvas, style, width, height, x, y, align, printing, preview, resolution);
}

void DrawSymbolInColour(ChartCanvas& canvas, int symbol, int width, int height, int x, int y, ColourRef colour,
                        int align) {
  ShapeStyle style;
  style.Value(S::kColor1) = static_cast<std::int32_t>(colour);
  style.Value(S::kSymbol) = symbol;
  style.Value(S::kFillStyle) = 1;
  style.Value(S::kTransparency) = 0;
  // With printing false the scaled scope does nothing, so the resolution passed here has no
  // effect.
  DrawSymbol(canvas, style, width, height, x, y, align, false, false, canvas.DeviceResolution());
}

void DrawSymbolSample(ChartCanvas& canvas, int symbol, int width, int height, int x, int y, bool enabled, int align) {
  DrawSymbolInColour(canvas, symbol, width, height, x, y, enabled ? kWhite : kShadowGrey, align);
}

void DrawStyledBar(ChartCanvas& canvas, const CScaledGraphics* graphics, int left, int top, int right, int bottom,
                   const ShapeStyle& style, bool printing, bool preview, int resolution) {
  std::optional<CScaledGraphics> own;
  // The optional keeps the scope open until the function returns, including the early return for
  // line styles. A caller's scope is only tested for null: it already maps the canvas, and a
  // second one would set the mapping again.
  if (graphics == nullptr) own.emplace(canvas, printing, preview, resolution);
  // Reversed edges become a bar one unit wide, so left 50 and right 40 give right 51. Equal edges
  // are left as they are.
  if (right < left) right = left + 1;
  if (style.Value(S::kShadow) > 0) {
    // For a bar from x = 10 to 30 on screen, the outer shadow covers 13 to 33 and the inner one 14
    // to 32. The denser inner rectangle lies k units inside the outer one on every side, which
    // gives a soft edge.
    const int k = printing ? 2 : 1;
    const int width = right - left;
    const int height = bottom - top;
    canvas.FillRect({left + 3 * k, top + 3 * k, left + 3 * k + width, top + 3 * k + height},
                    CanvasBrush::Solid(kShadowGrey, kBarShadowOuterAlpha));
    canvas.FillRect({left + 4 * k, top + 4 * k, left + 4 * k + width - 2 * k, top + 4 * k + height - 2 * k},
                    CanvasBrush::Solid(kShadowGrey, kBarShadowInnerAlpha));
  }
  constexpr int kFirstLineBarStyle = 8;
  if (style.Value(S::kBarStyle) >= kFirstLineBarStyle) {
    // A plain one-pixel line: transparency does not apply to it.
    canvas.SetPen({PenStyle::solid, 1, static_cast<ColourRef>(style.Value(S::kColor1)) & 0xFFFFFFu, true, 255});
    canvas.MoveTo({left, top - 1});
    canvas.LineTo({right, top - 1});
    // Sets a default pen, not the one in force before the call, so a caller that needs its own pen
    // must select it again.
    canvas.SetPen(CanvasPen{});
    return;
  }
  FillShapeRect(canvas, style, {left, top, right, bottom});
}

}  // namespace quel
