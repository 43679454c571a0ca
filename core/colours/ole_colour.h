#pragma once
// OLE colours: an RGB value 0x00BBGGRR, or 0x80000000 | n for system colour n.
// The system colours come from a fixed table (the engine has no desktop).
#include <cstdint>
#include <optional>

#include "core/colour_ref.h"

namespace quel {

inline constexpr std::uint32_t kOleSystemColourFlag = 0x80000000u;

// The RGB value of an OLE colour; none for an unknown system colour or a
// value with bits set above the colour (palette forms are not supported).
std::optional<ColourRef> OleTranslateColor(std::int32_t oleColour);

// Moves the lightness of an RGB colour by `amount` thousandths: with `scale`,
// relative (towards white for a positive amount, towards black for a negative
// one, by that share of the distance), otherwise absolute on the 0..1000 range.
ColourRef ColorAdjustLuma(ColourRef rgb, int amount, bool scale);

}  // namespace quel
