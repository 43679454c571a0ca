/*
 * Reads and writes the pixels of a 32-bit image directly through a cached pointer and row stride.
 * Of decides whether a painter's image may be handled this way; the other methods then work row by
 * row and check no bounds. An object owns nothing, so the image must outlive it and keep its pixel
 * buffer.
 */
#include "platform/ui/raster/qt_raw_image.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace quel {

std::optional<QtRawImage> QtRawImage::Of(QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (!painter.isActive() || device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  if (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster) return std::nullopt;
  // Clipping, a transform, opacity or another mode would change what the painter draws, while a
  // straight write ignores them all. The state is tested just here, so ask again after changing
  // the painter.
  if (painter.hasClipping() || !painter.worldTransform().isIdentity() || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  // An opaque pixel has the same 32 bits in these three formats, so one value serves for all.
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
      format != QImage::Format_ARGB32)
    return std::nullopt;
  if (image->devicePixelRatio() != 1.0 || image->isNull()) return std::nullopt;
  return QtRawImage(*image);
}

QtRawImage::QtRawImage(QImage& image)
    : image_(&image),
      bits_(const_cast<uchar*>(image.constBits())),
      stride_(image.bytesPerLine()),
      width_(image.width()),
      height_(image.height()) {}

void QtRawImage::Fill(const QRect& area, std::uint32_t pixel) const {
  // QRect's bottom is the last row inside, hence <=; an area of no height writes nothing.
  for (int y = area.top(); y <= area.bottom(); ++y) std::fill_n(Row(y) + area.left(), area.width(), pixel);
}

bool QtRawImage::IsPlain(const QRect& area, std::uint32_t pixel) const {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const std::uint32_t* row = Row(y) + area.left();
    // No early way out inside a row: the whole row is compared at once.
    std::uint32_t differs = 0;
    // Any differing bit, alpha included, stays set in the result. An empty area counts as plain.
    for (int x = 0; x < area.width(); ++x) differs |= row[x] ^ pixel;
    if (differs != 0) return false;
  }
  return true;
}

void QtRawImage::Put(const QRect& area, const std::uint32_t* block, int blockWidth, QPoint blockOrigin) const {
  const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // For a block 50 wide with its origin at 10, 20, the pixel at 12, 23 is read from 3 * 50 + 2 =
    // 152.
    const std::uint32_t* from = block + static_cast<std::ptrdiff_t>(y - blockOrigin.y()) * blockWidth +
                                (area.left() - blockOrigin.x());
    std::memcpy(Row(y) + area.left(), from, bytes);
  }
}

void QtRawImage::CopyOut(const QRect& area, QImage& scratch) const {
  const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
  // The scratch image must be 32-bit and at least as large as the area; its row 0 receives the
  // area's top row.
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(const_cast<uchar*>(scratch.constScanLine(y)), Row(area.top() + y) + area.left(), bytes);
}

void QtRawImage::CopyIn(const QRect& area, const QImage& scratch) const {
  const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
  for (int y = 0; y < area.height(); ++y) std::memcpy(Row(area.top() + y) + area.left(), scratch.constScanLine(y), bytes);
}

}  // namespace quel
