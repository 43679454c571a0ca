#pragma once
// The last layers of one cell on a canvas whose origin is the cell's
// top-left corner: the pressed look, the style's edges and the cell's own
// grid lines (its bottom and right ones).
#include <cstdint>

#include "companions/quelgrid/model/grid_records.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

enum GridCellStyle : std::int32_t {
  kGridCellFlat = 0,
  kGridCellInset = 1,
  kGridCellRaised = 2,
  kGridCellButton = 3,
  kGridCellBox = 4,
  kGridCellRoundBox = 5,
  kGridCustomDraw = 16,
};

inline constexpr std::int32_t kGridModeCommandButton = 2;
inline constexpr std::int32_t kGridModePressButton = 7;

struct GridCellEdgeFrame {
  int width = 0;
  int height = 0;
  bool held = false;           // the mouse holds a command or press button down
  bool buttonPressed = false;  // the cell's own pressed state
  bool selected = false;
  std::int32_t gridLines = 3;  // 0 none, 1 bottom, 2 right, 3 both
  int gridLineWidth = 1;
  std::int32_t rowLineColour = 0;  // OLE colours of the row's and the column's lines
  std::int32_t colLineColour = 0;
  ColourRef gridBack = 0xFFFFFF;  // the control's colour, shown at rounded corners
};

// Whether a cell is shown pressed (its content then sits one pixel right and down).
bool GridCellShownPressed(const GridCellLook& look, const GridCellEdgeFrame& frame);

void PaintGridCellEdges(ChartCanvas& canvas, const GridCellLook& look, const GridCellEdgeFrame& frame);

}  // namespace quel
