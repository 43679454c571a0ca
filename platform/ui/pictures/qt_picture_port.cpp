/*
 * Paints a drawing into an image, scales it to the size asked for, encodes it in memory by the
 * file's extension and writes the bytes in one go. Empty bytes stand for any failure on the way,
 * be it an unknown extension or an encoder that gave nothing, and then no file is written.
 */
#include "platform/ui/pictures/qt_picture_port.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/pictures/picture_writers.h"
#include "platform/ui/chart_export.h"

namespace quel {
namespace {

// Qt's writer for the extension; none for one it does not name, so that no
// file gets bytes of another format than its name says.
const char* QtImageFormatOf(const std::string& extension) {
  if (extension == ".jpg" || extension == ".jpeg") return "JPG";
  if (extension == ".bmp") return "BMP";
  if (extension == ".ico") return "ICO";
  if (extension == ".pnm" || extension == ".ppm") return "PPM";
  if (extension == ".tif" || extension == ".tiff") return "TIFF";
  if (extension == ".png") return "PNG";
  return nullptr;
}

}  // namespace

bool QtPicturePort::SaveScaledPicture(const ScaledPictureRequest& request) {
  if (request.width <= 0 || request.height <= 0 || !request.paint || request.scale <= 0.0 || request.paintScale <= 0.0)
    return false;
  QImage image = PaintToImage(request.width, request.height, request.paint, request.paintScale);
  // At least one pixel a side: 30 at scale 0.01 rounds to 0 and becomes 1.
  const int width = std::max(1, static_cast<int>(std::lround(request.width * request.scale)));
  const int height = std::max(1, static_cast<int>(std::lround(request.height * request.scale)));
  // paintScale has already acted on the painting; scale changes just the pixel size, and an
  // unchanged size skips the smoothing.
  if (width != request.width || height != request.height)
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The extension keeps its dot and is lowered, so .JPG and .jpg choose the same writer.
  std::string extension = request.file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string bytes;
  if (HasOwnPictureWriter(extension)) {
    bytes = EncodeOwnPicture(extension, image.width(), image.height(), ImagePixels(image));
  } else if (const char* format = QtImageFormatOf(extension); format != nullptr) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, format))
      bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  }
  std::string error;
  // The error text stays here; the caller learns no more than success or failure.
  return !bytes.empty() && WriteFileAtomically(request.file, bytes, error);
}

}  // namespace quel
