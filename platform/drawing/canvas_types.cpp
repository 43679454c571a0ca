/*
 * Builds brushes, intersects rectangles and converts between logical and device coordinates. Both
 * directions of a mapping go through MulDivRound: the source origin is taken off, the rest scaled,
 * the target origin added.
 */
#include "platform/drawing/canvas_types.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/drawing/canvas_mapping.h"

namespace quel {

CanvasRect CanvasRect::Intersected(const CanvasRect& other) const {
  CanvasRect result{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                    std::min(bottom, other.bottom)};
  // Disjoint inputs give crossed edges, which collapse to zero size so that Width and Height do
  // not turn negative: (0, 0, 10, 10) and (20, 0, 30, 10) give (20, 0, 20, 0).
  if (result.IsEmpty()) return {result.left, result.top, result.left, result.top};
  return result;
}

CanvasBrush CanvasBrush::Solid(ColourRef colour, std::uint8_t alpha) {
  CanvasBrush brush;
  brush.kind = BrushKind::solid;
  brush.colour = colour;
  brush.alpha = alpha;
  return brush;
}

CanvasBrush CanvasBrush::Pattern(const std::array<std::uint8_t, 8>& bits, ColourRef colour, ColourRef background) {
  CanvasBrush brush;
  brush.kind = BrushKind::pattern;
  brush.pattern = bits;
  brush.colour = colour;
  brush.background = background;
  return brush;
}

CanvasBrush CanvasBrush::Gradient(const CanvasRect& over, bool vertical, ColourRef from, ColourRef to) {
  CanvasBrush brush;
  brush.kind = BrushKind::linearGradient;
  brush.gradientRect = over;
  brush.vertical = vertical;
  // The third stop is only filler here, as stopCount tells.
  brush.stops = {from, to, 0};
  brush.stopCount = 2;
  brush.colour = from;
  return brush;
}

CanvasBrush CanvasBrush::Gradient(const CanvasRect& over, bool vertical, ColourRef from, ColourRef middle,
                                  ColourRef to) {
  CanvasBrush brush = Gradient(over, vertical, from, to);
  brush.stops = {from, middle, to};
  brush.stopCount = 3;
  return brush;
}

int MulDivRound(int value, int numerator, int denominator) {
  if (denominator == 0) return 0;
  const std::int64_t product = std::int64_t{value} * numerator;
  // Rounding the magnitude and putting the sign back keeps it symmetrical: 5 / 2 becomes (5 + 1) /
  // 2 = 3, and -5 / 2 becomes -3.
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

CanvasMapping CanvasMapping::ForResolution(int logicalDpi, int deviceDpi) {
  CanvasMapping mapping;
  // Resolutions of 0 or below become 1, which keeps the divisors of both directions above zero.
  mapping.logicalUnits = logicalDpi > 0 ? logicalDpi : 1;
  mapping.deviceUnits = deviceDpi > 0 ? deviceDpi : 1;
  return mapping;
}

bool CanvasMapping::IsIdentity() const {
  return logicalUnits == deviceUnits && logicalOrigin == deviceOrigin;
}

int CanvasMapping::ToDeviceX(int x) const {
  return MulDivRound(x - logicalOrigin.x, deviceUnits, logicalUnits) + deviceOrigin.x;
}

int CanvasMapping::ToDeviceY(int y) const {
  return MulDivRound(y - logicalOrigin.y, deviceUnits, logicalUnits) + deviceOrigin.y;
}

CanvasRect CanvasMapping::ToDevice(const CanvasRect& rect) const {
  // Edges are converted one by one, so rectangles that touch still touch, but equal widths can
  // come out a pixel apart: with 3 device units to 2 logical ones, 0-1 and 1-2 become 0-2 and 2-3.
  return {ToDeviceX(rect.left), ToDeviceY(rect.top), ToDeviceX(rect.right), ToDeviceY(rect.bottom)};
}

int CanvasMapping::ToDeviceLength(int length) const { return MulDivRound(length, deviceUnits, logicalUnits); }

int CanvasMapping::ToLogicalX(int x) const {
  // Undoes ToDeviceX only up to rounding: with 600 logical to 300 device units and origins at 0, x
  // = 1 maps to 1 and back to 2.
  return MulDivRound(x - deviceOrigin.x, logicalUnits, deviceUnits) + logicalOrigin.x;
}

int CanvasMapping::ToLogicalY(int y) const {
  return MulDivRound(y - deviceOrigin.y, logicalUnits, deviceUnits) + logicalOrigin.y;
}

}  // namespace quel
