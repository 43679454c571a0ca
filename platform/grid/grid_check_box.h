#pragma once
// The check box of a check cell: the program's own 16 x 16 pictures, drawn on
// a canvas. White parts of the pictures are transparent, so only the frame
// and the tick are drawn and the cell's background shows through the box.
#include <cstdint>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;
struct GridCell;

enum class CheckBoxLook : std::uint8_t { unchecked, checked, focusUnchecked, focusChecked };

// The focus looks are for the grid's focus cell when it shows no text.
CheckBoxLook CheckBoxLookOf(const GridCell& cell, bool isFocusCell);

// Draws the picture with its top-left corner at `corner`.
void DrawGridCheckBox(ChartCanvas& canvas, CanvasPoint corner, CheckBoxLook look);

}  // namespace quel
