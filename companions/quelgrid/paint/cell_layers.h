#pragma once
// The first layers of one cell on a canvas whose origin is the cell's
// top-left corner: its ground (colour, gradient or selection) and its check
// box, with the rules that place and tick the box.
#include <cstdint>
#include <optional>
#include <string_view>

#include "companions/quelgrid/model/grid_records.h"
#include "platform/drawing/canvas_controls.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

inline constexpr std::int32_t kGridCheck3D = 524288;

// A check box's text ticks it when it is "True" in any letter case or a
// number other than 0; every other text, the empty one too, leaves it clear.
bool GridCellTextIsTrue(std::string_view text);

// Where the 13 x 13 box of a `width` x `height` cell goes: (2, 2), moved by
// the alignment flags (right wins over centre, bottom over vertical centre).
CanvasPoint GridCheckBoxOrigin(int width, int height, std::int32_t textAlign, int gridLineWidth);

// The cell's ground over (0, 0, width, height): `selection` when the cell
// shows selected, else its gradient (modes 1-4) or its back colour; a
// gradient mode out of range fills nothing. Under `alpha` it veils what lies below.
void PaintGridCellGround(ChartCanvas& canvas, const GridCellLook& look, int width, int height,
                         std::optional<ColourRef> selection, std::uint8_t alpha = 255);

}  // namespace quel
