/*
 * Maps a chart line style number to a pen, and a pen style to the dash lengths it is drawn with.
 */
#include "platform/drawing/line_style_pen.h"

#include <array>

namespace quel {

bool CreateLineStylePen(CanvasPen& pen, int lineStyle, ColourRef colour, bool thick) {
  // Starts from a solid pen of width 1, so each case changes just what differs; styles 1 and 10
  // keep it as it is.
  pen = CanvasPen{PenStyle::solid, 1, colour, true, 255};
  switch (lineStyle) {
    // The pen is filled in here too, so a caller ignoring the result holds a null pen.
    case 0: pen.style = PenStyle::null; return false;
    case 1:
    case 10: break;
    case 2: pen.style = PenStyle::dash; break;
    case 3: pen.style = PenStyle::alternate; break;
    case 4: pen.style = PenStyle::dashDot; break;
    case 5: pen.style = PenStyle::dashDotDot; break;
    case 6: pen.width = thick ? 4 : 2; break;
    case 7: pen.width = thick ? 6 : 4; break;
    case 8: pen.width = 4; break;
    case 9: pen.width = 6; break;
    default: pen.colour = 0; break;
  }
  // Must follow the switch, which settles the width.
  pen.cosmetic = pen.width == 1;
  return true;
}

std::span<const int> PenDashPattern(PenStyle style) {
  // Static storage keeps the returned span valid after the call.
  static constexpr std::array<int, 2> kDash{18, 6};
  static constexpr std::array<int, 2> kDot{3, 3};
  static constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
  static constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
  static constexpr std::array<int, 2> kAlternate{1, 1};
  switch (style) {
    case PenStyle::dash: return kDash;
    case PenStyle::dot: return kDot;
    case PenStyle::dashDot: return kDashDot;
    case PenStyle::dashDotDot: return kDashDotDot;
    case PenStyle::alternate: return kAlternate;
    default: return {};
  }
}

}  // namespace quel
