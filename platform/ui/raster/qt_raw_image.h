#pragma once
// The rows of a 32-bit image that a canvas alone draws on, written straight:
// an opaque fill or a block of pixels Qt drew before gives the very pixels
// the painter would, without the painter's cost for each call, which a page
// of small cells pays thousands of times.
#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>

class QPainter;

namespace quel {

class QtRawImage {
 public:
  // The image `painter` draws on, when writing its rows gives what the
  // painter gives: an unclipped raster painter on a 32-bit image, untransformed,
  // opaque, drawing over (SourceOver), at one device pixel a pixel.
  static std::optional<QtRawImage> Of(QPainter& painter);
  // The rows of a 32-bit image of one's own, such as a scratch image.
  explicit QtRawImage(QImage& image);

  QImage& Image() const { return *image_; }
  QImage::Format Format() const { return image_->format(); }
  QRect Rect() const { return QRect(0, 0, width_, height_); }
  // The pixel an opaque colour gives in the image.
  static std::uint32_t Opaque(QRgb colour) { return colour | 0xFF000000u; }

  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(bits_ + stride_ * y); }
  // `area` lies inside the image in all of these.
  void Fill(const QRect& area, std::uint32_t pixel) const;
  bool IsPlain(const QRect& area, std::uint32_t pixel) const;
  // Copies `area` from a block whose top left pixel lies at `blockOrigin`.
  void Put(const QRect& area, const std::uint32_t* block, int blockWidth, QPoint blockOrigin) const;
  // Copies `area` into, or back from, `scratch` at its top left.
  void CopyOut(const QRect& area, QImage& scratch) const;
  void CopyIn(const QRect& area, const QImage& scratch) const;

 private:
  QImage* image_;
  // The painter's own writes land in these very bytes, so they are reached
  // once rather than through the image's detaching accessors.
  uchar* bits_;
  qsizetype stride_;
  int width_;
  int height_;
};

}  // namespace quel
