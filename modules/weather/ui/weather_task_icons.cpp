/*
 * Paints a task tree picture from its number: 1 to 12 split into a shape and a state colour, and
 * every other number gives the plan's sheet. Nothing is cached, so each call paints a new pixmap.
 */
#include "modules/weather/ui/weather_task_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace quel::weather {

namespace {

constexpr int kIconSize = 16;

QColor StateColour(int state) {
  switch (state) {
    case 0: return QColor(0, 128, 0);
    case 1: return QColor(255, 0, 0);
    default: return QColor(0, 0, 255);
  }
}

void DrawShape(QPainter& painter, int shape, const QColor& colour) {
  painter.setPen(colour);
  switch (shape) {
    case 0:  // a hatched bar
      painter.setBrush(QBrush(colour, Qt::BDiagPattern));
      painter.drawRect(1, 5, 13, 6);
      break;
    case 1:  // a diamond
      painter.setBrush(colour);
      painter.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 8), QPoint(8, 14), QPoint(2, 8)}));
      break;
    case 2:  // a bar with downward points at both ends
      painter.setBrush(colour);
      painter.drawRect(1, 5, 13, 3);
      painter.drawPolygon(QPolygon({QPoint(1, 8), QPoint(4, 8), QPoint(1, 11)}));
      painter.drawPolygon(QPolygon({QPoint(14, 8), QPoint(11, 8), QPoint(14, 11)}));
      break;
    default:  // a bar divided by vertical strokes
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(1, 5, 13, 6);
      // With a pen, the outline reaches y = 5 + 6 = 11, so the strokes join its top and bottom
      // edges.
      for (const int x : {5, 9}) painter.drawLine(x, 5, x, 11);
      break;
  }
}

}  // namespace

QIcon WeatherTaskIconPicture(int icon) {
  QPixmap picture(kIconSize, kIconSize);
  // A new QPixmap holds undefined pixels; without this fill the area around the shape would not be
  // see-through.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  if (icon >= 1 && icon <= 12) {
    // Icons run in threes per shape. Icon 8 gives 7 / 3 = 2, the bar with points, and 7 % 3 = 1,
    // red.
    DrawShape(painter, (icon - 1) / 3, StateColour((icon - 1) % 3));
  } else {
    // The plan: a sheet with small bars.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 13, 13);
    painter.fillRect(3, 4, 6, 2, QColor(255, 0, 0));
    painter.fillRect(6, 8, 6, 2, QColor(0, 0, 255));
  }
  painter.end();
  return QIcon(picture);
}

}  // namespace quel::weather
