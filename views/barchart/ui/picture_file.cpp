/*
 * Turns an image file into BMP bytes in memory and hands them to the chart view as a picture.
 */
#include "views/barchart/ui/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <utility>

#include "views/barchart/textboxes/picture_insert.h"

namespace quel {

bool ReadPictureFileAsBmp(const std::string& path, std::string& bmp, int& height, int& width) {
  // The format follows the file's contents, not its name.
  QImage image(QString::fromStdString(path));
  // The outputs are written only after both reading and converting have worked; note that height
  // comes before width.
  if (image.isNull()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) return false;
  bmp.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  height = image.height();
  width = image.width();
  return true;
}

bool InsertPictureFile(CViewBarchart& view, const std::string& path) {
  if (!IsInsertablePictureFile(path)) return false;
  std::string bmp;
  int height = 0;
  int width = 0;
  // An unreadable file of an accepted type is not refused: it goes on as empty bytes with size 0
  // by 0.
  if (!ReadPictureFileAsBmp(path, bmp, height, width)) {
    bmp.clear();
    height = 0;
    width = 0;
  }
  return InsertPictureOnBarchart(view, std::move(bmp), height, width);
}

}  // namespace quel
