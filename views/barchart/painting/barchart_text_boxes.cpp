// The text boxes and pictures placed on the chart, drawn over the bars,
// links and the data date line.
#include "core/colour_ref.h"
#include "platform/drawing/chart_canvas.h"
#include "views/barchart/painting/barchart_free_texts.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

// The box border's line styles: 0 and 6 draw none.
bool BorderPenStyle(int lineStyle, PenStyle& style) {
  switch (lineStyle) {
    case 1:
      style = PenStyle::solid;
      return true;
    case 2:
      style = PenStyle::dash;
      return true;
    case 3:
      style = PenStyle::dot;
      return true;
    case 4:
      style = PenStyle::dashDot;
      return true;
    case 5:
      style = PenStyle::dashDotDot;
      return true;
    default:
      return false;
  }
}

}  // namespace

void BarchartPainter::DrawFreeTexts(ChartCanvas& canvas) const {
  if (freeTexts_ == nullptr || freeTexts_->Count() == 0) return;
  const CanvasRect clip{ChartLeft(), geometry_.m_headerHeight, ChartRight(), TotalHeight()};
  canvas.PushClip(clip);
  const FreeTextPrintScale print{printing_, pageLineHeight_, pageCharWidth_};
  // The list runs front to back: the back is drawn first.
  for (int i = freeTexts_->Count() - 1; i >= 0; --i) {
    if (!freeTexts_->IsShown(i)) continue;
    const CFreeTextItem& item = freeTexts_->Item(i);
    // Placed as the tracker is placed; the chart's left edge differs on paper.
    const CanvasPoint at = FreeTextAnchorPoint(item, geometry_, ChartLeft());
    const int right = printing_ ? static_cast<int>(item.extentRight * pageScaleX_) : item.extentRight;
    const int bottom = printing_ ? static_cast<int>(item.extentBottom * pageScaleY_) : item.extentBottom;
    const CanvasRect rect{at.x - item.extentLeft, at.y - item.extentTop, at.x + right, at.y + bottom};
    if (rect.right <= clip.left || rect.left >= clip.right || rect.bottom <= clip.top || rect.top >= clip.bottom)
      continue;
    PenStyle style = PenStyle::solid;
    canvas.SaveState();
    canvas.SetPen(BorderPenStyle(item.lineStyle, style)
                      ? CanvasPen{style, item.lineWeight < 1 ? 1 : item.lineWeight, item.lineColor, false, 255}
                      : CanvasPen::Null());
    canvas.SetBrush(item.transparent != 0 ? CanvasBrush::Null() : CanvasBrush::Solid(item.boxBackColor));
    canvas.Rectangle(rect);
    canvas.RestoreState();
    if (item.isText == 0) {
      if (const CDIB* picture = freeTexts_->Picture(i)) DrawFreeTextPicture(canvas, *picture, rect);
    } else {
      DrawFreeTextText(canvas, rect, item, geometry_, print);
    }
  }
  canvas.PopClip();
}

}  // namespace quel
