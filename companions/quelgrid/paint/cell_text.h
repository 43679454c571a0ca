#pragma once
// The text layer of one cell on a canvas whose origin is the cell's top-left
// corner: the cell's font, its colour and where the lines go.
#include <cstdint>
#include <string_view>

#include "companions/quelgrid/model/grid_records.h"
#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class ChartCanvas;
class TextMeasurer;

inline constexpr std::int32_t kGridWordEllipsis = static_cast<std::int32_t>(kTextWordEllipsis);

struct GridCellTextFrame {
  int width = 0;
  int height = 0;
  int gridLineWidth = 1;
  bool selected = false;
  bool captionRow = false;  // the caption keeps its own colour when selected
  std::int32_t foreColorSel = 0;
  int shift = 0;  // a pressed cell's content sits this far right and down
};

// The look's font at 96 dots per inch (15 twips per pixel).
LOGFONT GridCellFont(const GridCellLook& look);

// The rectangle the text is drawn in, placed vertically as the alignment asks.
CanvasRect GridCellTextRect(const ChartCanvas& canvas, const GridCellLook& look, std::string_view text,
                            const GridCellTextFrame& frame);

// The width of the widest line and the height of all lines of a text laid
// out as the cell draws it in a box `boxWidth` wide (word ellipsis aside).
struct GridTextExtent {
  int width = 0;
  int height = 0;
};
GridTextExtent MeasureGridCellText(const TextMeasurer& measurer, const LOGFONT& font, std::int32_t alignment,
                                   std::string_view text, int boxWidth);

void PaintGridCellText(ChartCanvas& canvas, const GridCellLook& look, std::string_view text,
                       const GridCellTextFrame& frame);

}  // namespace quel
