// The drawing helpers the views' painters share.
#include "core/colour_ref.h"
#include "platform/drawing/chart_canvas.h"
#include "views/common/view_base.h"

namespace quel {

namespace {

constexpr ColourRef kBlack = MakeRgb(0, 0, 0);
constexpr ColourRef kWhite = MakeRgb(255, 255, 255);
constexpr ColourRef kGrey = MakeRgb(128, 128, 128);
// The heading gradients, left to right.
constexpr ColourRef kSelectedFrom = MakeRgb(0x55, 0x83, 0xD3);
constexpr ColourRef kSelectedTo = MakeRgb(0x04, 0x39, 0x94);
constexpr ColourRef kPlainFrom = MakeRgb(0xCD, 0xD7, 0xF4);
constexpr ColourRef kPlainTo = MakeRgb(0x9C, 0xA3, 0xBA);

void VerticalLine(ChartCanvas& canvas, ColourRef colour, int x, int top, int bottom) {
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, colour, true, 255});
  canvas.MoveTo({x, top});
  canvas.LineTo({x, bottom});
}

}  // namespace

void CViewBase::DrawSplitter(ChartCanvas& canvas, int x, int top, int bottom) {
  VerticalLine(canvas, kGrey, x + 2, top, bottom);
  VerticalLine(canvas, kBlack, x, top, bottom);
  VerticalLine(canvas, kBlack, x + 3, top, bottom);
  VerticalLine(canvas, kWhite, x + 1, top, bottom);
}

void CViewBase::DrawHeadingCell(ChartCanvas& canvas, const CViewBase& /*view*/, int x, int y, int width, int height,
                                bool selected, bool plain, bool printing) {
  const CanvasPen border{PenStyle::solid, 1, printing ? kBlack : kGrey, true, 255};
  const CanvasRect cell{x, y, x + width + 1, y + height + 1};
  canvas.SetPen(border);
  if (plain) {
    canvas.SetBrush(CanvasBrush::Solid(kWhite));
    canvas.Rectangle(cell);
    return;
  }
  // The gradient lies under the border in the same mapping: on paper the
  // page's (margins and scale), which a mapping of the printer's resolution
  // alone would replace, moving the gradient off its cell.
  canvas.FillRect(cell, CanvasBrush::Gradient(cell, false, selected ? kSelectedFrom : kPlainFrom,
                                              selected ? kSelectedTo : kPlainTo));
  canvas.SetPen(border);
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle(cell);
}

}  // namespace quel
