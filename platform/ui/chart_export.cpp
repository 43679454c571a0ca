/*
 * Runs a caller's paint function on a QtChartCanvas over a raster image or an SVG generator. The
 * export functions encode into a memory buffer first and hand the finished bytes to
 * WriteFileAtomically, so a drawing or encoding error returns before the target file is touched.
 * The GIF path stops at bytes in memory and leaves writing to its caller.
 */
#include "platform/ui/chart_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdint>
#include <vector>

#include "platform/drawing/gif_encoder.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

constexpr int kScreenDpi = 96;

bool WriteBytes(const std::filesystem::path& file, const QByteArray& bytes, std::string& error) {
  // The size is passed explicitly because PNG data holds zero bytes that would cut a C string
  // short.
  return WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                             error);
}

}  // namespace

QImage PaintToImage(int width, int height, const ChartPainter& paint, double paintScale) {
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so the fill must come before the painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  if (paintScale != 1.0) painter.scale(paintScale, paintScale);
  QtChartCanvas canvas(painter);
  paint(canvas);
  return image;
}

std::vector<std::uint32_t> ImagePixels(const QImage& picture) {
  // The conversion guarantees 32 bits a pixel, which the QRgb cast of each scan line below relies
  // on.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    pixels.insert(pixels.end(), line, line + image.width());
  }
  return pixels;
}

std::string EncodeImageAsGif(const QImage& picture) {
  return EncodeGif(picture.width(), picture.height(), ImagePixels(picture));
}

bool ExportChartPng(const std::filesystem::path& file, int width, int height, const ChartPainter& paint,
                    std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!PaintToImage(width, height, paint).save(&buffer, "PNG")) {
    error = "The chart could not be made into a PNG picture for \"" + file.string() + "\"";
    return false;
  }
  return WriteBytes(file, bytes, error);
}

bool ExportChartSvg(const std::filesystem::path& file, int width, int height, const std::string& title,
                    const ChartPainter& paint, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  // The resolution turns pixels into the physical size written to the SVG: 960 pixels at 96 dpi
  // become 254 mm.
  generator.setResolution(kScreenDpi);
  generator.setTitle(QString::fromStdString(title));
  {
    // The inner scope ends the painter before `bytes` is read; the generator completes the
    // document only when painting ends.
    QPainter painter;
    if (!painter.begin(&generator)) {
      error = "The chart could not be drawn as SVG for \"" + file.string() + "\"";
      return false;
    }
    QtChartCanvas canvas(painter);
    paint(canvas);
  }
  return WriteBytes(file, bytes, error);
}

}  // namespace quel
