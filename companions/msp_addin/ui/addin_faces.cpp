/*
 * Draws a toolbar face on demand: the name is looked up in a fixed table, its glyph is painted on
 * a magenta square, and the magenta is then masked out.
 */
#include "companions/msp_addin/ui/addin_faces.h"

#include <QBitmap>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace quel {

namespace {

struct FaceLook {
  std::string_view face;
  const char* glyph;
  // Opaque 0xAARRGGBB. Pure magenta cannot be used, since it would be masked away with the
  // background.
  QRgb colour;
};

constexpr std::array<FaceLook, 10> kFaceLooks{{
    {"picQ4PQuickRisk", "Q", 0xffc00000},
    {"picProgressWizard", "W", 0xff008000},
    {"picQ4MSPOpen", "V", 0xff0000c0},
    {"picQ4PDurations", "D", 0xff806000},
    {"picQ4PProbablistic", "P", 0xff800080},
    {"picQ4PCriticality", "C", 0xffc04000},
    {"picQ4PFifty", "50", 0xff006080},
    {"picQ4PEighty", "80", 0xff006080},
    {"picFinish", "F", 0xff404040},
    {"picAbout", "?", 0xff0000c0},
}};

}  // namespace

QIcon AddinFaceIcon(std::string_view face) {
  for (const FaceLook& look : kFaceLooks) {
    if (look.face != face)
      continue;
    const QRgb magenta = qRgb(255, 0, 255);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(magenta);
    QPainter painter(&picture);
    painter.setPen(QColor::fromRgba(look.colour));
    QFont font = painter.font();
    // Two characters such as "50" need the smaller 9 pixel font to fit the 16 pixel square; a
    // single one gets 13.
    font.setPixelSize(std::char_traits<char>::length(look.glyph) > 1 ? 9 : 13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(look.glyph));
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(magenta, Qt::MaskInColor)));
    return QIcon(pixmap);
  }
  // An unknown name gives a null icon, not an error.
  return {};
}

}  // namespace quel
