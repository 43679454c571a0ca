#pragma once
// Shapes drawn from a shape style: the twenty symbol kinds (milestones and
// flags on bars, legend and list samples) and styled bar rectangles with
// their drop shadow. Coordinates are the canvas's units; when printing, the
// drawing goes through a scaled scope so that it keeps its physical size.
#include <vector>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;
class CScaledGraphics;
struct ShapeStyle;

// Where the anchor x lies on a symbol (text-alignment codes).
inline constexpr int kSymbolAlignLeft = 0;
inline constexpr int kSymbolAlignRight = 2;
inline constexpr int kSymbolAlignCentre = 6;

inline constexpr int kLastSymbolKind = 20;

enum class SymbolOutlineKind { none, polygon, ellipse, rectangle };

// The outline of one symbol kind in a W x H box whose top left is (0, 0):
// polygon points, or the box of an ellipse or rectangle. The two stars are
// the outline of the union of their polygons.
struct SymbolOutline {
  SymbolOutlineKind kind = SymbolOutlineKind::none;
  std::vector<CanvasPoint> points;
  CanvasRect box;
};
SymbolOutline ComputeSymbolOutline(int symbol, int boxWidth, int boxHeight);

struct SymbolPlacement {
  int left = 0;
  int boxWidth = 0;
  int boxHeight = 0;
};
// The box of a symbol drawn by DrawSymbolShape with that width and height
// (already grown by DrawSymbol) at anchor x.
SymbolPlacement PlaceSymbol(int width, int height, int x, int align);

// The style's symbol with its fill, inset border and shadow (three grey
// copies at +3, +2 and +1 of rising opacity, drawn first). A border size of
// exactly 0 makes the symbol one pixel larger each way.
void DrawSymbol(ChartCanvas& canvas, const ShapeStyle& style, int width, int height, int x, int y, int align,
                bool printing, bool preview, int resolution);
// One symbol kind in a solid opaque colour, no border or shadow.
void DrawSymbolInColour(ChartCanvas& canvas, int symbol, int width, int height, int x, int y, ColourRef colour,
                        int align);
// The symbol in white when enabled, else grey.
void DrawSymbolSample(ChartCanvas& canvas, int symbol, int width, int height, int x, int y, bool enabled, int align);
// The symbol's geometry, fill and border, without shadow.
void DrawSymbolShape(ChartCanvas& canvas, const ShapeStyle& style, int width, int height, int x, int y, int align,
                     bool printing, bool preview, int resolution);

// A bar rectangle in the style: shadow first (for every bar style), then a
// one-pixel line above `top` for the line bar styles, else the filled and
// bordered rectangle. `graphics` is the caller's scaled scope, or null to
// open one for the call.
void DrawStyledBar(ChartCanvas& canvas, const CScaledGraphics* graphics, int left, int top, int right, int bottom,
                   const ShapeStyle& style, bool printing, bool preview, int resolution);

}  // namespace quel
