#pragma once
// The fill patterns of the resource graph's series, 0-10: white, solid,
// falling and rising diagonals, grid, diagonal cross, horizontal and vertical
// lines, sparse dots, 50 % checker, 75 % dense. Set bits take the style's
// colour, clear bits stay white.
#include "platform/drawing/canvas_types.h"

namespace quel {

// The brush of a fill number in a colour; a number outside 0-10 is solid.
CanvasBrush ResGraphPatternBrush(int fill, ColourRef colour);

}  // namespace quel
