#pragma once
// The colours the task details grids share: title and heading cells, and
// the label cells beside a value.
#include "core/colour_ref.h"

namespace quel {

inline constexpr ColourRef kPageTitleColour = 0xFAAA7A;  // RGB(122,170,250)
inline constexpr ColourRef kPageLabelColour = 0xFDD9C4;  // RGB(196,217,253)

}  // namespace quel
