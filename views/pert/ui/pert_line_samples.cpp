/*
 * Draws one line or one filled rectangle on a small white pixmap and returns it as an icon. The
 * line goes through the chart canvas with a pen from CreateLineStylePen, the rectangle straight
 * through Qt's painter.
 */
#include "views/pert/ui/pert_line_samples.h"

#include <QPainter>
#include <QPixmap>

#include "platform/drawing/line_style_pen.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

constexpr int kSampleHeight = 14;
constexpr int kSampleMargin = 4;

// Red is in the low byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(ColourRef colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

QIcon PertLineSampleIcon(int lineStyle, ColourRef colour, int width) {
  QPixmap pixmap(width, kSampleHeight);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QtChartCanvas canvas(painter);
  CanvasPen pen;
  // If no pen can be made, the icon stays plain white.
  if (CreateLineStylePen(pen, lineStyle, colour, false)) {
    canvas.SetPen(pen);
    ChartCanvas& lines = canvas;
    lines.MoveTo({kSampleMargin, kSampleHeight / 2});
    lines.LineTo({width - kSampleMargin, kSampleHeight / 2});
  }
  return QIcon(pixmap);
}

Qt::BrushStyle PertFillPattern(int fillStyle) {
  static constexpr Qt::BrushStyle kPatterns[] = {
      Qt::NoBrush,          Qt::SolidPattern,     Qt::Dense2Pattern, Qt::Dense4Pattern,
      Qt::Dense6Pattern,    Qt::HorPattern,       Qt::VerPattern,    Qt::CrossPattern,
      Qt::BDiagPattern,     Qt::FDiagPattern,     Qt::DiagCrossPattern};
  // A number outside 0 to 10 gives no pattern instead of reading past the table.
  return fillStyle >= 0 && fillStyle < static_cast<int>(std::size(kPatterns)) ? kPatterns[fillStyle] : Qt::NoBrush;
}

QIcon PertFillSampleIcon(int fillStyle, ColourRef colour) {
  QPixmap pixmap(40, kSampleHeight);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(QBrush(ToQColor(colour), PertFillPattern(fillStyle)));
  // The outline reaches one pixel beyond the given size: 37 by 11 from (1, 1) covers columns 1 to
  // 38 and rows 1 to 12, leaving a white edge of one pixel.
  painter.drawRect(1, 1, pixmap.width() - 3, pixmap.height() - 3);
  return QIcon(pixmap);
}

}  // namespace quel
