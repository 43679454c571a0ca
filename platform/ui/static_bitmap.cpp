/*
 * Replaces the pure magenta pixels of a label's picture with the button colour of the label's
 * palette.
 */
#include "platform/ui/static_bitmap.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace quel {

void MakeStaticBitmapTransparent(QLabel* control) {
  if (control == nullptr) return;
  const QPixmap pixmap = control->pixmap();
  if (pixmap.isNull()) return;
  // This format stores each pixel as one QRgb, which the row cast below relies on.
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb magenta = qRgb(255, 0, 255);
  const QRgb face = control->palette().color(QPalette::Button).rgb();
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Alpha is ignored in the comparison: 0x00FF00FF matches as 0xFFFF00FF does.
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] | 0xFF000000u) == magenta) row[x] = face;
  }
  control->setPixmap(QPixmap::fromImage(image));
}

}  // namespace quel
