/*
 * Draws the task selector's icons on transparent 16 by 16 pixmaps and hands them out by image
 * number. The first request draws the whole set into a static vector; later ones just index it. An
 * image number splits into a type, which picks the shape, and a row, which picks the colour and
 * any mark laid over it, while the entire plan has a picture of its own.
 */
#include "document/task_select/ui/task_icons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <vector>

#include "document/task_select/task_image_rule.h"

namespace quel {
namespace {

// Image n > 0 stands for type (n - 1) % 7 in row (n - 1) / 7: unstarted,
// critical, started, started critical, finished.
QColor TaskIconColour(int row) {
  switch (row) {
    case 0: return QColor(40, 90, 200);
    case 1: return QColor(210, 30, 30);
    case 2: return QColor(40, 150, 200);
    case 3: return QColor(230, 110, 30);
    default: return QColor(40, 150, 60);
  }
}

void DrawTaskShape(QPainter& painter, int type, int row) {
  const QColor colour = TaskIconColour(row);
  painter.setPen(QPen(colour.darker(150), 1));
  painter.setBrush(colour);
  switch (type) {
    case 1:  // summary: a bracket bar
      painter.drawRect(QRectF(1.5, 5.5, 13, 3));
      painter.drawPolygon(QPolygonF({QPointF(1.5, 8.5), QPointF(4.5, 8.5), QPointF(1.5, 12.5)}));
      painter.drawPolygon(QPolygonF({QPointF(14.5, 8.5), QPointF(11.5, 8.5), QPointF(14.5, 12.5)}));
      break;
    case 2:  // start milestone
    case 5:  // finish milestone
      painter.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 8), QPointF(8, 14), QPointF(2, 8)}));
      painter.setPen(QPen(Qt::white, 1.5));
      // The white stroke comes in from the left for a start milestone and from the right for a
      // finish milestone; nothing else tells the two apart.
      painter.drawLine(type == 2 ? QPointF(6, 8) : QPointF(10, 8), QPointF(8, 8));
      break;
    case 3:  // monitor
      painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      break;
    case 4:  // hammock
      painter.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(14, 4), QPointF(8, 12)}));
      break;
    default:  // normal: a bar
      painter.drawRect(QRectF(1.5, 4.5, 13, 7));
      break;
  }
  if (row == 2 || row == 3) {  // started: the first half shaded
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRect(QRectF(2, 5, 6, 6));
  }
  if (row == 4) {  // finished: a tick
    painter.setPen(QPen(Qt::white, 1.6));
    painter.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
  }
}

QIcon DrawTaskIcon(int image) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (image == kTaskImageEntirePlan) {
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(250, 220, 120));
    painter.drawRect(QRectF(1.5, 3.5, 13, 10));
    painter.setBrush(QColor(40, 90, 200));
    // Each bar starts 3 to the right of and 2.5 below the last: (3.5, 5.5), (6.5, 8), (9.5, 10.5).
    for (int bar = 0; bar < 3; ++bar) painter.drawRect(QRectF(3.5 + bar * 3, 5.5 + bar * 2.5, 4, 1.5));
  } else {
    // Image 17 gives type 16 % 7 = 2 and row 16 / 7 = 2, a started start milestone.
    DrawTaskShape(painter, (image - 1) % 7, (image - 1) / 7);
  }
  // Painting has to end before the pixmap is copied into the icon, as the painter would still be
  // active on it during the return.
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

const QIcon& TaskSelectorIcon(int image) {
  // QPixmap needs the GUI application object, so the first call must come after that is created.
  static const std::vector<QIcon> icons = [] {
    std::vector<QIcon> made;
    for (int drawn = 0; drawn < kTaskImageCount; ++drawn) made.push_back(DrawTaskIcon(drawn));
    return made;
  }();
  return icons[static_cast<std::size_t>(image >= 0 && image < kTaskImageCount ? image : 0)];
}

}  // namespace quel
