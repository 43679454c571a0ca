#pragma once
// The fill brush of a shape style and the filled, bordered rectangle of the
// style lists and bars. A shape style's values 1-4 are its fill colours,
// value 5 the border colour, value 6 the border width and value 8 the fill
// kind: 0 none, 1 solid colour 1, 2 and 3 gradients left to right (1 to 2,
// or 1 to 2 to 3), 4 and 5 the same top to bottom, k >= 6 hatch style k - 5
// in colour 1 on colour 4.
#include "core/shape_style.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

// A shape style with the fill colours 1-4, the border and the fill kind set.
ShapeStyle MakeFillStyle(ColourRef fill1, ColourRef fill2, ColourRef fill3, ColourRef fill4, ColourRef border,
                         int borderWidth, int kind);

// The brush of the style's fill kind for `rect` (a null brush for kind 0 and
// for kinds past the last hatch style). Gradients are laid over the
// rectangle moved 1 pixel left and made 2 pixels wider, so that its edge
// columns take the end colours. The brush takes the alpha of the style's
// transparency step.
CanvasBrush CreateShapeFillBrush(const ShapeStyle& style, const CanvasRect& rect);

// Fills the rectangle with that brush (1 pixel wider to the right when the
// border width is 0), then draws a border of the border colour and width
// inside the rectangle, both through the style's transparency.
void FillShapeRect(ChartCanvas& canvas, const ShapeStyle& style, const CanvasRect& rect);

}  // namespace quel
