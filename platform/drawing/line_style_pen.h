#pragma once
// The pens of the chart line styles 0-10 and the dash patterns of the pen
// styles.
#include <span>

#include "platform/drawing/canvas_types.h"

namespace quel {

// Fills `pen` with the pen of a line style: 0 none (false), 1 and 10 solid,
// 2 dashed, 3 alternate dots, 4 dash-dot, 5 dash-dot-dot (all width 1),
// 6 solid 2 (4 when thick), 7 solid 4 (6 when thick), 8 solid 4, 9 solid 6;
// any other style a black solid pen of width 1 whatever the colour asked.
bool CreateLineStylePen(CanvasPen& pen, int lineStyle, ColourRef colour, bool thick);

// Dash and gap lengths in pen widths, starting with a dash; empty for solid
// and null pens.
std::span<const int> PenDashPattern(PenStyle style);

}  // namespace quel
