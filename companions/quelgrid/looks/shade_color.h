#pragma once
// Lightening and darkening the grid's colours.
#include <cstdint>

#include "companions/quelgrid/model/grid_records.h"

namespace quel {

// Moves an RGB colour `percent` (-100..100) of the way towards white (above 0)
// or black (below 0); 0 keeps it.
ShadedColor ShadeColor(std::int32_t rgb, std::int16_t percent);

// Stores a back colour in a look with the colours derived from it: the
// gradient's start and 20 % darker stop, and the light, border and dark edges.
void StoreBackColorDerived(GridCellLook& look, std::int32_t oleColour);

// The look's font fields from a font; sizes round to whole points, halves to even.
void StoreFont(GridCellLook& look, const GridFont& font);

// The blend value painting uses for an opacity of 1..100: source over, with
// constant alpha (100 - opacity) * 255 / 100 in the third byte.
constexpr std::int32_t OpacityToBlend(std::int16_t opacity) { return ((100 - opacity) * 255 / 100) << 16; }

}  // namespace quel
