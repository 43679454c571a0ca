#include "document/risk/summary/ui/risk_kind_icons.h"

#include <QPainter>
#include <QPixmap>

#include "risk/risk_codes.h"

namespace quel {

QIcon RiskKindIcon(int kind) {
  // A letter on a colour per kind: distributions blue, task kinds green,
  // calendars orange.
  char letter = '?';
  QColor colour(128, 128, 128);
  switch (kind) {
    case kRiskKindDuration: letter = 'D'; colour = QColor(40, 90, 200); break;
    case kRiskKindAssignment: letter = 'R'; colour = QColor(40, 140, 200); break;
    case kRiskKindSubResource: letter = 'S'; colour = QColor(40, 170, 190); break;
    case kRiskKindLinks: letter = 'L'; colour = QColor(40, 150, 70); break;
    case kRiskKindBranch: letter = 'B'; colour = QColor(90, 150, 40); break;
    case kRiskKindCalendar: letter = 'C'; colour = QColor(220, 130, 30); break;
    case kRiskKindExistence: letter = 'E'; colour = QColor(150, 60, 160); break;
    default: break;
  }
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(letter)));
  return QIcon(picture);
}

}  // namespace quel
