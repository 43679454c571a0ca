#pragma once
// One cell painted layer by layer on a canvas whose origin is the cell's
// top-left corner: ground, the host's drawing of a custom-drawn cell, check
// box or text, pressed look, style edges and grid lines.
#include <cstdint>
#include <string_view>

#include "companions/quelgrid/model/grid_records.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

// The host's drawing of a custom-drawn cell; setting `cancel` keeps only the
// ground and what the host drew.
class GridCellDrawer {
 public:
  virtual ~GridCellDrawer() = default;
  virtual void DrawCell(ChartCanvas& canvas, bool& cancel) = 0;
};

// A picture layer drawn on a canvas whose origin is the cell's top-left corner.
class GridCellPictureLayer {
 public:
  virtual ~GridCellPictureLayer() = default;
  virtual void Paint(ChartCanvas& canvas, int width, int height) const = 0;
};

struct GridCellPaint {
  int width = 0;
  int height = 0;
  bool selected = false;
  bool captionRow = false;
  bool held = false;  // the mouse holds the cell's button down
  bool buttonPressed = false;
  std::int32_t backColorSel = 0;
  std::int32_t foreColorSel = 0;
  std::int32_t gridLines = 3;
  int gridLineWidth = 1;
  std::int32_t rowLineColour = 0;
  std::int32_t colLineColour = 0;
  ColourRef gridBack = 0xFFFFFF;
  const GridCellPictureLayer* background = nullptr;  // over the ground, under the host's drawing
  const GridCellPictureLayer* picture = nullptr;     // the cell's own, over the host's drawing
};

inline constexpr std::int32_t kGridModeCheckBox = 1;

void PaintGridCell(ChartCanvas& canvas, const GridCellLook& look, std::string_view text, const GridCellPaint& cell,
                   GridCellDrawer* host);

}  // namespace quel
