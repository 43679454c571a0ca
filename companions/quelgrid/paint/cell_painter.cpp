/*
 * Paints a cell from the bottom up: ground, background picture, the host's drawing, the cell's
 * picture, check box or text, and the edges last. A host that cancels stops everything after its
 * own drawing, the grid lines included. The same edge frame decides both the pressed edges and the
 * one-pixel shift of the content, so the two agree.
 */
#include "companions/quelgrid/paint/cell_painter.h"

#include <optional>

#include "companions/quelgrid/paint/cell_edges.h"
#include "companions/quelgrid/paint/cell_layers.h"
#include "companions/quelgrid/paint/cell_text.h"
#include "core/colours/ole_colour.h"
#include "platform/drawing/canvas_controls.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {

namespace {

// Runs the host's drawing; a host that fails loses its layer (the ground is
// laid again over it) and the cell is painted on.
bool HostCancels(ChartCanvas& canvas, GridCellDrawer& host, const GridCellLook& look, int w, int h,
                 std::optional<ColourRef> selection, const GridCellPictureLayer* background) {
  bool cancel = false;
  bool failed = false;
  canvas.SaveState();
  try {
    host.DrawCell(canvas, cancel);
  } catch (...) {  // whatever the host throws, the grid paints on
    failed = true;
  }
  canvas.RestoreState();  // also pops the clips the host left pushed
  // The host's cancel counts only when it returned normally; after a failure the cell is painted
  // as if there were no host.
  if (!failed) return cancel;
  PaintGridCellGround(canvas, look, w, h, selection);
  if (background != nullptr) background->Paint(canvas, w, h);
  return false;
}

}  // namespace

void PaintGridCell(ChartCanvas& canvas, const GridCellLook& look, std::string_view text, const GridCellPaint& cell,
                   GridCellDrawer* host) {
  const int w = cell.width;
  const int h = cell.height;
  if (w <= 0 || h <= 0) return;
  const bool custom = (look.Style & kGridCustomDraw) != 0;
  const std::int32_t style = look.Style & ~kGridCustomDraw;
  // Remembered before the round box adds its clip, so that the loop at the end removes what this
  // call pushed and leaves the caller's clips in place.
  const std::size_t clips = canvas.ClipDepth();
  if (style == kGridCellRoundBox) {
    // The last pixel column and row keep the control's colour.
    canvas.FillRect({0, 0, w, h}, CanvasBrush::Solid(cell.gridBack));
    // The clip stays in force while the edges are painted, so one-pixel grid lines in the last
    // column and row of a round box do not show.
    canvas.PushClip({0, 0, w - 1, h - 1});
  }
  std::optional<ColourRef> selection;
  // A selection colour that does not translate becomes black, so the cell still shows as selected.
  if (cell.selected) selection = OleTranslateColor(cell.backColorSel).value_or(0);
  PaintGridCellGround(canvas, look, w, h, selection);
  if (cell.background != nullptr) cell.background->Paint(canvas, w, h);
  const bool cancelled = custom && host != nullptr && HostCancels(canvas, *host, look, w, h, selection, cell.background);
  if (!cancelled) {
    if (cell.picture != nullptr) cell.picture->Paint(canvas, w, h);
    GridCellEdgeFrame edges;
    edges.width = w;
    edges.height = h;
    edges.held = cell.held;
    edges.buttonPressed = cell.buttonPressed;
    edges.selected = cell.selected;
    edges.gridLines = cell.gridLines;
    edges.gridLineWidth = cell.gridLineWidth;
    edges.rowLineColour = cell.rowLineColour;
    edges.colLineColour = cell.colLineColour;
    edges.gridBack = cell.gridBack;
    // The edge frame has to be filled in before this, since held and buttonPressed decide the
    // answer.
    const int shift = GridCellShownPressed(look, edges) ? 1 : 0;
    if (look.Mode == kGridModeCheckBox) {
      const CanvasPoint origin = GridCheckBoxOrigin(w, h, look.TextAlignment, cell.gridLineWidth);
      DrawCheckBox(canvas, {origin.x + shift, origin.y + shift},
                   CheckBoxLook{GridCellTextIsTrue(text), look.Disabled, (look.TextAlignment & kGridCheck3D) != 0});
    } else {
      GridCellTextFrame frame;
      frame.width = w;
      frame.height = h;
      frame.gridLineWidth = cell.gridLineWidth;
      frame.selected = cell.selected;
      frame.captionRow = cell.captionRow;
      frame.foreColorSel = cell.foreColorSel;
      frame.shift = shift;
      PaintGridCellText(canvas, look, text, frame);
    }
    PaintGridCellEdges(canvas, look, edges);
  }
  while (canvas.ClipDepth() > clips) canvas.PopClip();
}

}  // namespace quel
