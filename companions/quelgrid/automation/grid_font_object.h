#pragma once
// Reading a font object that a host hands to the grid: its name, size (a
// currency value in points), style flags and character set, by name.
#include "companions/quelgrid/model/grid_records.h"

namespace quel {

class Dispatch;

// Properties the object lacks keep the font's defaults.
GridFont GridFontOfObject(Dispatch& font);

}  // namespace quel
