/*
 * Resolves OLE colour values to plain RGB and shifts the lightness of a colour. Resolution either
 * looks up the fixed system table or passes a plain colour through. The lightness change converts
 * RGB to hue, lightness and saturation, alters lightness alone, and converts back channel by
 * channel.
 */
#include "core/colours/ole_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quel {
namespace {

// Indexes 0..30 of the system colours, with the values of a default desktop.
constexpr std::array<ColourRef, 31> kSystemColourTable = {
    MakeRgb(200, 200, 200),  // 0 scroll bar
    MakeRgb(0, 0, 0),        // 1 desktop
    MakeRgb(153, 180, 209),  // 2 active caption
    MakeRgb(191, 205, 219),  // 3 inactive caption
    MakeRgb(240, 240, 240),  // 4 menu
    MakeRgb(255, 255, 255),  // 5 window
    MakeRgb(100, 100, 100),  // 6 window frame
    MakeRgb(0, 0, 0),        // 7 menu text
    MakeRgb(0, 0, 0),        // 8 window text
    MakeRgb(0, 0, 0),        // 9 caption text
    MakeRgb(180, 180, 180),  // 10 active border
    MakeRgb(244, 247, 252),  // 11 inactive border
    MakeRgb(171, 171, 171),  // 12 application workspace
    MakeRgb(0, 120, 215),    // 13 highlight
    MakeRgb(255, 255, 255),  // 14 highlight text
    MakeRgb(240, 240, 240),  // 15 button face
    MakeRgb(160, 160, 160),  // 16 button shadow
    MakeRgb(109, 109, 109),  // 17 grey text
    MakeRgb(0, 0, 0),        // 18 button text
    MakeRgb(0, 0, 0),        // 19 inactive caption text
    MakeRgb(255, 255, 255),  // 20 button highlight
    MakeRgb(105, 105, 105),  // 21 3-D dark shadow
    MakeRgb(227, 227, 227),  // 22 3-D light
    MakeRgb(0, 0, 0),        // 23 tooltip text
    MakeRgb(255, 255, 225),  // 24 tooltip background
    MakeRgb(0, 0, 0),        // 25 (unused)
    MakeRgb(0, 102, 204),    // 26 hot-track
    MakeRgb(185, 209, 234),  // 27 gradient active caption
    MakeRgb(215, 228, 242),  // 28 gradient inactive caption
    MakeRgb(0, 120, 215),    // 29 menu highlight
    MakeRgb(240, 240, 240),  // 30 menu bar
};

// All three run from 0 to 1; hue is a fraction of the full colour circle, with red at 0, green at
// 1/3 and blue at 2/3.
struct HlsColour {
  double hue = 0;
  double lightness = 0;
  double saturation = 0;
};

HlsColour RgbToHls(double r, double g, double b) {
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  HlsColour hls;
  hls.lightness = (high + low) / 2.0;
  // Greys leave here with hue and saturation 0; going on would divide by a zero range.
  if (high == low) return hls;
  const double range = high - low;
  hls.saturation = hls.lightness <= 0.5 ? range / (high + low) : range / (2.0 - high - low);
  const double rc = (high - r) / range;
  const double gc = (high - g) / range;
  const double bc = (high - b) / range;
  // The strongest channel picks the base (0, 2 or 4 sixths) and the other two shift it. Pure blue
  // gives 4 + 1 - 1 = 4, so hue 4/6.
  double hue = r == high ? bc - gc : g == high ? 2.0 + rc - bc : 4.0 + gc - rc;
  hue = std::fmod(hue / 6.0, 1.0);
  // fmod keeps the sign, so hues just below red need wrapping: red 1, green 0, blue 0.5 gives
  // -0.5/6, which becomes about 0.917.
  hls.hue = hue < 0 ? hue + 1.0 : hue;
  return hls;
}

// Around the circle a channel climbs from m1 to m2 over the first sixth, stays at m2 until one
// half, falls back by two thirds and then rests at m1. The wrap admits the caller's offsets of a
// third either way.
double HueToChannel(double m1, double m2, double hue) {
  hue = std::fmod(hue, 1.0);
  if (hue < 0) hue += 1.0;
  if (hue < 1.0 / 6.0) return m1 + (m2 - m1) * hue * 6.0;
  if (hue < 0.5) return m2;
  if (hue < 2.0 / 3.0) return m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6.0;
  return m1;
}

std::uint8_t ToByte(double channel) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(channel * 255.0), 0L, 255L));
}

}  // namespace

std::optional<ColourRef> OleTranslateColor(std::int32_t oleColour) {
  const auto bits = static_cast<std::uint32_t>(oleColour);
  if ((bits & kOleSystemColourFlag) != 0) {
    const std::uint32_t index = bits & ~kOleSystemColourFlag;
    // Index 30 is the last valid one; anything above gives no colour.
    if (index >= kSystemColourTable.size()) return std::nullopt;
    return kSystemColourTable[index];
  }
  // A plain colour must have its top byte clear.
  if ((bits & 0xFF000000u) != 0) return std::nullopt;
  return bits;
}

ColourRef ColorAdjustLuma(ColourRef rgb, int amount, bool scale) {
  // Returns the input bit for bit, avoiding rounding; any other amount rebuilds the colour from
  // its low 24 bits.
  if (amount == 0) return rgb;
  HlsColour hls = RgbToHls((rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
  if (scale) {
    // Amounts are thousandths of the room left towards white or black: lightness 0.4 becomes 0.7
    // at 500 and 0.2 at -500. Unscaled, 100 adds a flat 0.1.
    hls.lightness += amount > 0 ? (1.0 - hls.lightness) * amount / 1000.0 : hls.lightness * amount / 1000.0;
  } else {
    hls.lightness += amount / 1000.0;
  }
  hls.lightness = std::clamp(hls.lightness, 0.0, 1.0);
  if (hls.saturation == 0) {
    const std::uint8_t grey = ToByte(hls.lightness);
    return MakeRgb(grey, grey, grey);
  }
  // m2 and m1 are the highest and lowest channel levels for this lightness. Pure red scaled by 500
  // has lightness 0.75, so m2 = 1 and m1 = 0.5, giving RGB 255, 128, 128.
  const double m2 = hls.lightness <= 0.5 ? hls.lightness * (1.0 + hls.saturation)
                                         : hls.lightness + hls.saturation - hls.lightness * hls.saturation;
  const double m1 = 2.0 * hls.lightness - m2;
  return MakeRgb(ToByte(HueToChannel(m1, m2, hls.hue + 1.0 / 3.0)), ToByte(HueToChannel(m1, m2, hls.hue)),
                 ToByte(HueToChannel(m1, m2, hls.hue - 1.0 / 3.0)));
}

}  // namespace quel
