#pragma once
// A script's array for LoadFromArray: its dimensions and each element as
// the text a cell takes (Null kept apart, values with no text form marked).
#include "companions/quelgrid/model/grid_array.h"

namespace quel {

class Variant;

// Anything but an array gives no dimensions, which the grid refuses.
GridArray GridArrayOfVariant(const Variant& value);

}  // namespace quel
