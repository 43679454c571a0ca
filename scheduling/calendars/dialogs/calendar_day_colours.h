#pragma once
// The colours the calendar dialogs paint working time in.
#include "core/colour_ref.h"

namespace quel {

inline constexpr ColourRef kCalendarWorkingColour = MakeRgb(255, 255, 255);
inline constexpr ColourRef kCalendarNonWorkingColour = MakeRgb(122, 150, 223);
inline constexpr ColourRef kCalendarExceptionColour = MakeRgb(255, 255, 0);

}  // namespace quel
