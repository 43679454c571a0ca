/*
 * Reads single pixels out of a packed bitmap and paints them on a canvas as horizontal runs,
 * leaving out the key colour. DrawColourKeyedImage asks DibPixel for each pixel, so row order, bit
 * depth and palette lookup are dealt with in one place and the drawing works purely in top-down
 * coordinates.
 */
#include "platform/drawing/keyed_image.h"

#include <cstddef>

#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/dib.h"

namespace quel {

std::optional<ColourRef> DibPixel(const CDIB& bitmap, int x, int y) {
  const PackedDib& dib = bitmap.Bitmap();
  if (dib.empty() || DibCompression(dib) != 0) return std::nullopt;
  const int width = DibWidth(dib);
  const int storedHeight = DibHeight(dib);
  const int height = storedHeight < 0 ? -storedHeight : storedHeight;
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  const int bits = DibBitCount(dib);
  // Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 16 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  // Positive heights store the bottom row first: with 10 rows, y = 0 is stored row 9.
  const std::size_t row = static_cast<std::size_t>(storedHeight < 0 ? y : height - 1 - y);
  const std::size_t start = FindDibBits(dib) + row * rowBytes;
  // A block shorter than its header announces gives no colour instead of a read past its end.
  const auto byteAt = [&](std::size_t offset) -> std::optional<std::uint8_t> {
    if (start + offset >= dib.size()) return std::nullopt;
    return static_cast<std::uint8_t>(dib[start + offset]);
  };
  const auto ux = static_cast<std::size_t>(x);
  if (bits == 24 || bits == 32) {
    const std::size_t at = ux * static_cast<std::size_t>(bits / 8);
    const auto b = byteAt(at);
    const auto g = byteAt(at + 1);
    const auto r = byteAt(at + 2);
    if (!b || !g || !r) return std::nullopt;
    // Pixels are stored blue first, while ColourRef keeps red in the low byte.
    return static_cast<ColourRef>(*r | (*g << 8) | (*b << 16));
  }
  if (bits != 1 && bits != 4 && bits != 8) return std::nullopt;
  const auto packed = byteAt(ux * static_cast<std::size_t>(bits) / 8);
  if (!packed) return std::nullopt;
  // The leftmost pixel sits in the high bits: at 4 bits, x = 2 uses byte 1 with shift 4, x = 3 the
  // same byte with shift 0.
  const int shift = 8 - bits - static_cast<int>(ux * static_cast<std::size_t>(bits) % 8);
  const std::size_t index = static_cast<std::size_t>((*packed >> shift) & ((1 << bits) - 1));
  const auto& palette = bitmap.Palette();
  if (!palette || index >= palette->entries.size()) return std::nullopt;
  const auto& entry = palette->entries[index];
  return static_cast<ColourRef>(entry[0] | (entry[1] << 8) | (entry[2] << 16));
}

bool DrawColourKeyedImage(ChartCanvas& canvas, const CDIB& bitmap, CanvasPoint at, ColourRef key, bool thin) {
  const int width = bitmap.GetWidth();
  const int height = bitmap.GetHeight();
  // Probing one pixel first means an unreadable form fails before anything is drawn.
  if (width <= 0 || height <= 0 || !DibPixel(bitmap, 0, 0)) return false;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      const auto colourAt = [&](int px) -> std::optional<ColourRef> {
        const std::optional<ColourRef> colour = DibPixel(bitmap, px, y);
        // The key is compared before thinning, so key pixels stay out and the black of the
        // checkerboard is drawn even when the key is black.
        if (!colour || *colour == key) return std::nullopt;
        return thin && (px + y) % 2 == 1 ? ColourRef{0} : *colour;
      };
      const std::optional<ColourRef> colour = colourAt(x);
      // Left-out pixels compare equal as empty optionals, so they form runs too and are skipped in
      // one step.
      int end = x + 1;
      while (end < width && colourAt(end) == colour) ++end;
      if (colour) canvas.FillRect({at.x + x, at.y + y, at.x + end, at.y + y + 1}, CanvasBrush::Solid(*colour));
      x = end;
    }
  }
  return true;
}

}  // namespace quel
