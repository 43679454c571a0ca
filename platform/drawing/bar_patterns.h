#pragma once
// The GDI-style brushes of the eleven bar fill patterns used by PERT frame
// headers and legends: white, solid, six hatches and three 8x8 bitmaps.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/drawing/canvas_types.h"

namespace quel {

// Highest pattern that makes a brush.
inline constexpr int kLastBarPattern = 10;

// The 8x8 bits of the shared pattern bitmaps 113-115 (rows top to bottom,
// high bit leftmost, a set bit where the bitmap paints in the text colour);
// none for other numbers.
std::optional<std::array<std::uint8_t, 8>> BarPatternBitmap(int resource);

// The brush of pattern 0 (white), 1 (solid colour), 2-7 (hatches in the
// colour: forward diagonal, cross, diagonal cross, backward diagonal,
// horizontal, vertical) and 8-10 (bitmaps 113-115 in the text colour on the
// background). Hatches paint their gaps in the background colour. A null
// brush for any other pattern.
CanvasBrush CreateBarPatternBrush(int pattern, ColourRef colour, ColourRef textColour, ColourRef background);

}  // namespace quel
