#pragma once
// Small controls and marks drawn on any chart canvas with its own lines and
// fills, so every canvas shows them alike: the 13 x 13 check box (flat or
// three-dimensional), raised and sunken edges, and the dotted focus
// rectangle. Each leaves the canvas's pen and brush as it found them.
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

inline constexpr int kCheckBoxSize = 13;

struct CheckBoxLook {
  bool ticked = false;
  bool disabled = false;  // grey inside, grey tick
  bool threeD = false;    // sunken double edges instead of a one-pixel frame
};

// The box with its top-left corner at `origin`.
void DrawCheckBox(ChartCanvas& canvas, CanvasPoint origin, const CheckBoxLook& look);

// One-pixel edges on the border pixels of `rect`: a raised edge is `light`
// on the top and left and `dark` on the bottom and right, a sunken one the
// other way round. The bottom-left pixel takes the bottom edge's colour.
enum class EdgeKind { raised, sunken };
void DrawEdge(ChartCanvas& canvas, const CanvasRect& rect, EdgeKind kind, ColourRef light, ColourRef dark);

// The outline of `rect` (right and bottom exclusive, as Rectangle draws it)
// in every other pixel of `colour`.
void DrawFocusRect(ChartCanvas& canvas, const CanvasRect& rect, ColourRef colour);

}  // namespace quel
