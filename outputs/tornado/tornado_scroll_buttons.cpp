/*
 * Draws a scroll button pixel by pixel into an uncompressed 24-bit device-independent bitmap,
 * header first, and hands the bytes to a CDIB.
 */
#include "outputs/tornado/tornado_scroll_buttons.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/drawing/dib.h"

namespace quel {
namespace {

// Shifting instead of copying memory gives the same bytes on any processor: 24 in two bytes is 18
// 00. At most 4 bytes can be asked for, the width of the value.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace

CDIB TornadoScrollButtonImage(bool up, bool pressed) {
  constexpr int size = kTornadoScrollButtonSize;
  constexpr int rowBytes = size * 3;  // a multiple of 4: no row padding
  std::string dib;
  PutLittleEndian(dib, 40, 4);
  PutLittleEndian(dib, size, 4);
  PutLittleEndian(dib, size, 4);
  PutLittleEndian(dib, 1, 2);
  PutLittleEndian(dib, 24, 2);
  // The five fields above fill 16 bytes of the 40-byte header; the rest are zero, which also means
  // no compression.
  dib.resize(40, '\0');
  const std::uint8_t ink = pressed ? 0 : 128;
  const double centre = (size - 1) / 2.0;
  const double radius = size / 2.0 - 1;
  dib.reserve(40 + rowBytes * size);
  // Rows are stored bottom up.
  for (int row = size - 1; row >= 0; --row) {
    for (int column = 0; column < size; ++column) {
      const double dx = column - centre;
      const double dy = row - centre;
      const double distance = std::sqrt(dx * dx + dy * dy);
      const bool ring = distance <= radius && distance >= radius - 1.5;
      // The triangle's tip is at a third of the height from its edge.
      const double fromTip = up ? row - 7.0 : 16.0 - row;
      // Pointing up, the rows run from 7 to 16 and the half width grows to 9 * 0.6 = 5.4 pixels;
      // pointing down mirrors this.
      const bool triangle = fromTip >= 0 && fromTip <= 9 && std::fabs(dx) <= fromTip * 0.6;
      const std::uint8_t value = ring || triangle ? ink : 255;
      for (int channel = 0; channel < 3; ++channel) dib += static_cast<char>(value);
    }
  }
  CDIB image;
  image.SetBitmap(std::move(dib));
  return image;
}

}  // namespace quel
