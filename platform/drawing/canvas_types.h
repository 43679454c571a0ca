#pragma once
// The values a painter hands to a chart canvas: points and rectangles in
// integer coordinates (right and bottom edges exclusive), pens, brushes and
// text format flags. Colours are 0x00BBGGRR; alpha is kept beside them.
#include <array>
#include <cstdint>

#include "core/colour_ref.h"

namespace quel {

struct CanvasPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// A rectangle whose right column and bottom row lie outside it:
// (10, 20, 110, 70) covers x 10-109 and y 20-69.
struct CanvasRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  CanvasRect Intersected(const CanvasRect& other) const;
  CanvasRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  CanvasRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

enum class PenStyle : std::uint8_t { solid, dash, dot, dashDot, dashDotDot, alternate, null };

// A cosmetic pen is one device pixel wide whatever the mapping; a geometric
// pen's width is in the canvas's logical units and scales with the mapping.
// Dashed pens of any width keep their dashes.
struct CanvasPen {
  PenStyle style = PenStyle::solid;
  int width = 1;
  ColourRef colour = 0;
  bool cosmetic = true;
  std::uint8_t alpha = 255;

  static CanvasPen Null() { return {PenStyle::null, 1, 0, true, 255}; }
  friend bool operator==(const CanvasPen&, const CanvasPen&) = default;
};

enum class BrushKind : std::uint8_t { null, solid, pattern, linearGradient };

// One brush type for every fill: solid; an 8x8 pattern (rows top to bottom,
// the high bit of a row is its leftmost pixel; set bits take the colour,
// clear bits the background) aligned to the device origin; or a linear
// gradient through two or three colours (the third at the far end, the
// second then in the middle) laid over `gradientRect`.
struct CanvasBrush {
  BrushKind kind = BrushKind::null;
  ColourRef colour = 0;
  ColourRef background = 0xFFFFFF;
  std::array<std::uint8_t, 8> pattern{};
  std::array<ColourRef, 3> stops{};
  int stopCount = 0;
  bool vertical = false;
  CanvasRect gradientRect;
  std::uint8_t alpha = 255;

  static CanvasBrush Null() { return {}; }
  static CanvasBrush Solid(ColourRef colour, std::uint8_t alpha = 255);
  static CanvasBrush Pattern(const std::array<std::uint8_t, 8>& bits, ColourRef colour, ColourRef background);
  static CanvasBrush Gradient(const CanvasRect& over, bool vertical, ColourRef from, ColourRef to);
  static CanvasBrush Gradient(const CanvasRect& over, bool vertical, ColourRef from, ColourRef middle, ColourRef to);
  friend bool operator==(const CanvasBrush&, const CanvasBrush&) = default;
};

// Text format flags (they combine; left, top and single line are 0 or off).
inline constexpr unsigned kTextLeft = 0x0;
inline constexpr unsigned kTextCentre = 0x1;
inline constexpr unsigned kTextRight = 0x2;
inline constexpr unsigned kTextTop = 0x0;
inline constexpr unsigned kTextVCentre = 0x4;
inline constexpr unsigned kTextBottom = 0x8;
inline constexpr unsigned kTextWordBreak = 0x10;
inline constexpr unsigned kTextSingleLine = 0x20;
inline constexpr unsigned kTextNoClip = 0x100;
// "&" shows as it stands. No canvas turns it into an underline, so the flag
// only lets callers pass a format word that carries it unchanged.
inline constexpr unsigned kTextNoPrefix = 0x800;
inline constexpr unsigned kTextEndEllipsis = 0x8000;
// A word that does not fit on its line ends in "...": each line wider than
// the box is shortened (with word break a too-long word stands alone on its
// line, so it is that word that is cut).
inline constexpr unsigned kTextWordEllipsis = 0x40000;

}  // namespace quel
