/*
 * Renders an SVG file onto a white image and writes that image beside it in one of fifteen
 * formats, picked by index into a single table. The platform's own writers are asked first and
 * Qt's image writer second, both for whether a format is available and for the encoding itself.
 * Either way the picture is encoded whole in memory and goes to the atomic file writer last, so a
 * failed encoding touches no file.
 */
#include "platform/ui/metafile_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/ui/chart_export.h"
#include "platform/files/atomic_file.h"
#include "platform/pictures/picture_writers.h"

namespace quel {
namespace {

struct PictureFormat {
  const char* extension;
  const char* writer;  // Qt's name for it; empty where the writer is our own
};

// The position in this table is the format index, so the order is fixed; kJpg and kTif point into
// it too.
constexpr std::array<PictureFormat, kPictureFormatCount> kFormats{{
    {"GIF", ""},   {"BMP", "bmp"}, {"JPG", "jpg"}, {"PNG", "png"}, {"ICO", "ico"},
    {"TIF", "tiff"}, {"TGA", ""},   {"PCX", ""},   {"WBMP", ""},   {"WMF", ""},
    {"JP2", ""},   {"JPC", ""},    {"PGX", ""},   {"PNM", "ppm"}, {"RAS", ""},
}};

constexpr int kJpg = 2;
constexpr int kTif = 5;
constexpr int kJpegQuality = 99;

void Report(std::string* report, std::string text) {
  if (report != nullptr) *report = std::move(text);
}

}  // namespace

std::string PictureFormatExtension(int index) {
  if (index < 0 || index >= kPictureFormatCount) return {};
  return kFormats[static_cast<std::size_t>(index)].extension;
}

bool IsPictureFormatAvailable(int index) {
  if (index < 0 || index >= kPictureFormatCount) return false;
  if (HasOwnPictureWriter(kFormats[static_cast<std::size_t>(index)].extension)) return true;
  const QByteArray writer(kFormats[static_cast<std::size_t>(index)].writer);
  // Qt's list depends on the image plugins installed, so the same index can be available on one
  // system and not on another.
  return !writer.isEmpty() && QImageWriter::supportedImageFormats().contains(writer);
}

bool ConvertMetafileImage(const std::string& path, int index, double scale, std::string* report) {
  if (index < 0 || index >= kPictureFormatCount) return false;
  // Cleared after the index check: a bad index leaves the caller's text alone, while a picture
  // that does not load leaves it empty.
  Report(report, {});
  const PictureFormat& format = kFormats[static_cast<std::size_t>(index)];
  if (!IsPictureFormatAvailable(index)) {
    Report(report, std::string(format.extension) + " pictures: not available");
    return true;
  }
  QSvgRenderer renderer(QString::fromStdString(path));
  if (!renderer.isValid()) return true;

  // The chart's own size in pixels is its view box.
  const QSizeF natural = renderer.viewBoxF().isEmpty() ? QSizeF(renderer.defaultSize()) : renderer.viewBoxF().size();
  // A view box of 400 by 300 at scale 1.5 gives 600 by 450. A side that rounds to 0, such as 400
  // at scale 0.001, ends the conversion without a file.
  const QSize size(static_cast<int>(std::lround(natural.width() * scale)),
                   static_cast<int>(std::lround(natural.height() * scale)));
  if (size.isEmpty()) return true;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is replaced by a converted one below.
    QPainter painter(&image);
    renderer.render(&painter);
  }
  // TIF goes down to a palette of at most 256 colours; JPG goes to 24 bits unless the picture is
  // all grey.
  if (index == kTif)
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  else if (index == kJpg && !image.isGrayscale())
    image = image.convertToFormat(QImage::Format_RGB888);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format.writer);
  if (index == kJpg) writer.setQuality(kJpegQuality);

  // A dot counts only in the last part of the path: for PNG, charts/a.svg becomes charts/a.PNG,
  // while out.d/chart has a slash after its dot and becomes out.d/chart.PNG.
  const std::size_t dot = path.rfind('.');
  const std::string target =
      (dot == std::string::npos || path.find('/', dot) != std::string::npos ? path + '.' : path.substr(0, dot + 1)) +
      format.extension;
  std::string error;
  if (HasOwnPictureWriter(format.extension)) {
    const std::string encoded = EncodeOwnPicture(format.extension, image.width(), image.height(), ImagePixels(image));
    if (encoded.empty())
      Report(report, "The picture \"" + target + "\" could not be written: " + format.extension +
                         " cannot hold a picture of " + std::to_string(image.width()) + " x " +
                         std::to_string(image.height()) + " pixels");
    else if (!WriteFileAtomically(target, encoded, error))
      Report(report, error);
    return true;
  }
  if (!writer.write(image)) {
    Report(report, "The picture \"" + target + "\" could not be written: " + writer.errorString().toStdString());
    return true;
  }
  if (!WriteFileAtomically(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error))
    Report(report, error);
  return true;
}

}  // namespace quel
