#pragma once
// Text forms of colours in settings files and XML ("#RRGGBB", "RGB(r,g,b)"),
// the drawing library's ARGB form, and the nearest entry of the 16-colour
// palette. Colours are 0x00BBGGRR values.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/colour_ref.h"

namespace quel {

// "#RRGGBB" in upper case, red first.
std::string ColourToHexText(ColourRef colour);
// The colour of a "#RRGGBB" text (digits in either case). White when the
// text does not begin with '#' followed by six hexadecimal digits.
ColourRef HexTextToColour(std::string_view text);
// "RGB(r,g,b)".
std::string ColourToRgbText(ColourRef colour);
// Alpha in the top byte, then red, green and blue.
std::uint32_t ColourToArgb(ColourRef colour, std::uint8_t alpha);
// Index 0-15 of the palette entry equal to the colour, else of its
// quantised form, else of the entry nearest to that form (sum of channel
// differences; the lower index on a tie).
int NearestPaletteIndex(ColourRef colour);
// Entry `index` of the 16-colour palette; black for an index outside 0-15
// (indexes read from files carry no guarantee of range).
ColourRef PaletteColour(int index);

}  // namespace quel
