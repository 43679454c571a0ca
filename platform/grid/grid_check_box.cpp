/*
 * Picks one of four looks for a check cell and draws it from lines and a fill at a given corner.
 * CheckBoxLookOf decides the look and DrawGridCheckBox draws it, leaving the canvas state as it
 * found it.
 */
#include "platform/grid/grid_check_box.h"

#include <array>

#include "platform/drawing/chart_canvas.h"
#include "platform/grid/grid_cell.h"

namespace quel {
namespace {

constexpr ColourRef kFrameColour = 0x808080;
// The focus looks: a highlighted frame with a light inside.
constexpr ColourRef kFocusFrameColour = 0xC56A31;
constexpr ColourRef kFocusFillColour = 0xF7E4D6;
constexpr ColourRef kTickColour = 0x000000;

// The box inside the 16 x 16 picture, and the tick's three points.
constexpr CanvasRect kBox{1, 1, 14, 14};
// Moved down one pixel per pass, these points make a tick three pixels thick, its left end
// covering y 6 to 8.
constexpr std::array<CanvasPoint, 3> kTick{{{4, 6}, {6, 8}, {11, 3}}};
constexpr int kTickThickness = 3;

bool IsChecked(CheckBoxLook look) { return look == CheckBoxLook::checked || look == CheckBoxLook::focusChecked; }

bool IsFocus(CheckBoxLook look) {
  return look == CheckBoxLook::focusUnchecked || look == CheckBoxLook::focusChecked;
}

}  // namespace

CheckBoxLook CheckBoxLookOf(const GridCell& cell, bool isFocusCell) {
  // A cell with text keeps the ordinary look even when it has the focus.
  const bool focus = isFocusCell && !cell.withText;
  if (cell.checked) return focus ? CheckBoxLook::focusChecked : CheckBoxLook::checked;
  return focus ? CheckBoxLook::focusUnchecked : CheckBoxLook::unchecked;
}

void DrawGridCheckBox(ChartCanvas& canvas, CanvasPoint corner, CheckBoxLook look) {
  canvas.SaveState();
  const CanvasRect box = kBox.Offset(corner.x, corner.y);
  // The fill is one pixel smaller on each side and comes before the frame, which is then drawn
  // with a null brush so that it does not paint over the inside.
  if (IsFocus(look)) canvas.FillRect(box.Inflated(-1, -1), CanvasBrush::Solid(kFocusFillColour));
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, IsFocus(look) ? kFocusFrameColour : kFrameColour});
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle(box);
  if (IsChecked(look)) {
    canvas.SetPen(CanvasPen{PenStyle::solid, 1, kTickColour});
    for (int row = 0; row < kTickThickness; ++row) {
      std::array<CanvasPoint, 4> tick{};
      for (std::size_t i = 0; i < kTick.size(); ++i) {
        tick[i] = {corner.x + kTick[i].x, corner.y + kTick[i].y + row};
      }
      // The line leaves out its last point; one more pixel finishes the tick.
      tick[3] = {tick[2].x + 1, tick[2].y - 1};
      canvas.Polyline(tick);
    }
  }
  canvas.RestoreState();
}

}  // namespace quel
