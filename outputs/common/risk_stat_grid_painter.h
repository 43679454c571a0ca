#pragma once
// Draws the statistics rows into a picture: each row at its own height from
// the top of the area, the two columns stretched to the area's width in the
// grid's proportions, heading rows shaded, thin grid lines between cells.
// Rows below the area are left out.
#include "platform/drawing/canvas_types.h"

namespace quel {

class CGridRiskStat;
class ChartCanvas;

inline constexpr ColourRef kRiskStatGridLineColour = MakeRgb(192, 192, 192);

void PaintRiskStatGrid(ChartCanvas& canvas, const CGridRiskStat& grid, const CanvasRect& area);

}  // namespace quel
