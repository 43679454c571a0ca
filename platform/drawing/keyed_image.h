#pragma once
// A bitmap drawn on any chart canvas with one colour left out (the colour
// key), as runs of filled pixels, so that what lies below shows through;
// thinned, every other kept pixel turns black in a checkerboard whose
// top-left square is kept (the look of a selected picture).
#include <cstdint>
#include <optional>

#include "platform/drawing/canvas_types.h"

namespace quel {

class CDIB;
class ChartCanvas;

// The colour of pixel (x, y) counted from the top-left corner; none outside
// the bitmap or for a form the reader does not know (compressed pixels, bit
// fields, 16 bits per pixel).
std::optional<ColourRef> DibPixel(const CDIB& bitmap, int x, int y);

// Draws `bitmap` with its top-left corner at `at`; pixels of colour `key`
// are left out. False (nothing drawn) when the bitmap's pixels cannot be read.
bool DrawColourKeyedImage(ChartCanvas& canvas, const CDIB& bitmap, CanvasPoint at, ColourRef key, bool thin);

}  // namespace quel
