/*
 * Turns a view cursor into a Qt cursor: link cursors go to LinkDragCursor, those with a picture
 * here are drawn by one of the Draw functions, and the rest take a system shape from
 * ViewCursorShape. Picture hands the draw function a transparent square pixmap and makes its
 * middle the hot spot. Nothing is kept between calls, so a picture is drawn anew for each request.
 */
#include "views/common/ui/view_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "views/common/ui/link_cursors.h"
#include "views/common/ui/view_widget.h"

namespace quel {
namespace {

constexpr int kSize = 32;
constexpr int kMiddle = kSize / 2;

// A double-headed arrow across the middle, horizontal or vertical, with a
// bar (or two for a divider) through its centre.
void DrawSizer(QPainter& painter, bool horizontal, int bars) {
  // Swapping the two coordinates here lets one set of numbers draw both the horizontal and the
  // vertical arrow.
  const auto at = [horizontal](int along, int across) {
    return horizontal ? QPoint(along, across) : QPoint(across, along);
  };
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  painter.drawLine(at(4, kMiddle), at(kSize - 5, kMiddle));
  painter.drawPolygon(QPolygon({at(3, kMiddle), at(8, kMiddle - 4), at(8, kMiddle + 4)}));
  painter.drawPolygon(QPolygon({at(kSize - 4, kMiddle), at(kSize - 9, kMiddle - 4), at(kSize - 9, kMiddle + 4)}));
  for (int bar = 0; bar < bars; ++bar) {
    // The bars are spread evenly about the centre, 4 pixels apart: one bar lies at 16, two lie at
    // 14 and 18. Each is 2 pixels thick, which leaves a 2 pixel gap between two bars.
    const int along = kMiddle - (bars - 1) * 2 + bar * 4;
    painter.fillRect(horizontal ? QRect(along - 1, kMiddle - 8, 2, 17) : QRect(kMiddle - 8, along - 1, 17, 2),
                     Qt::black);
  }
}

// A hand for panning; a magnifier with a double arrow for stretching time.
void DrawPan(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRect(9, 12, 14, 12), 3, 3);
  // The fingers start at x 9, 12, 15 and 18; an outline is drawn one pixel past the width, so
  // neighbours share an edge.
  for (int finger = 0; finger < 4; ++finger) painter.drawRect(QRect(9 + finger * 3, 6, 3, 7));
  painter.drawRect(QRect(5, 14, 4, 6));
}

void DrawZoom(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRect(6, 6, 14, 14));
  painter.drawLine(18, 18, 26, 26);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(9, 13, 17, 13);
  painter.drawLine(9, 13, 11, 11);
  painter.drawLine(9, 13, 11, 15);
  painter.drawLine(17, 13, 15, 11);
  painter.drawLine(17, 13, 15, 15);
}

// A bar's end with an arrow to the right.
void DrawStretch(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::gray);
  painter.drawRect(QRect(4, 12, 12, 8));
  // DrawSizer sets its own black pen and brush, and comes last so that its arrow lies over the
  // grey bar.
  DrawSizer(painter, true, 1);
}

// A circle struck through: nothing happens when the button comes up here.
void DrawOutside(QPainter& painter) {
  painter.setPen(QPen(Qt::red, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRect(7, 7, 18, 18));
  painter.drawLine(10, 22, 22, 10);
}

QCursor Picture(void (*draw)(QPainter&)) {
  QPixmap picture(kSize, kSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  draw(painter);
  // Drawing has to be finished before the cursor takes the pixmap.
  painter.end();
  return QCursor(picture, kMiddle, kMiddle);
}

}  // namespace

QCursor ViewCursorOf(ViewCursor cursor) {
  if (IsLinkCursor(cursor)) return LinkDragCursor(cursor);
  switch (cursor) {
    case ViewCursor::Pan: return Picture(DrawPan);
    case ViewCursor::Zoom: return Picture(DrawZoom);
    case ViewCursor::ColumnBorder: return Picture([](QPainter& painter) { DrawSizer(painter, true, 1); });
    case ViewCursor::Divider: return Picture([](QPainter& painter) { DrawSizer(painter, true, 2); });
    case ViewCursor::RowBorder: return Picture([](QPainter& painter) { DrawSizer(painter, false, 1); });
    case ViewCursor::Stretch: return Picture(DrawStretch);
    case ViewCursor::Outside: return Picture(DrawOutside);
    default: break;
  }
  return QCursor(ViewCursorShape(cursor));
}

}  // namespace quel
