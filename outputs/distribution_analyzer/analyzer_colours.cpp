/*
 * Gives each distribution without a colour one from the palette, and derives a paler shade by
 * going from RGB to HSL, raising the lightness and going back. Hue, saturation and lightness are
 * fractions of 1 throughout, and the hue is a full turn that wraps around.
 */
#include "outputs/distribution_analyzer/analyzer_colours.h"

#include <algorithm>
#include <cmath>

namespace quel {
namespace {

double Channel(ColourRef colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF) / 255.0; }

double HueToChannel(double p, double q, double t) {
  // One wrap is enough, since callers pass a hue from 0 to 1 shifted by at most a third.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

std::uint8_t ToByte(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255.0); }

}  // namespace

void AssignAnalyzerColours(std::vector<ColourRef>& colours, const std::vector<bool>& coloured) {
  std::vector<ColourRef> free;
  for (const ColourRef candidate : kAnalyzerPalette) {
    bool used = false;
    // Only entries with their own colour count as users. If one of them is blue, both blue places
    // drop out and nine stay free. `coloured` must be at least as long as `colours`.
    for (std::size_t i = 0; i < colours.size() && !used; ++i) used = coloured[i] && colours[i] == candidate;
    if (!used) free.push_back(candidate);
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (coloured[i]) continue;
    colours[i] = k < free.size() ? free[k] : kAnalyzerPalette[k % kAnalyzerPalette.size()];
    ++k;
  }
}

void RgbToHsl(ColourRef colour, double& hue, double& saturation, double& lightness) {
  const double r = Channel(colour, 0);
  const double g = Channel(colour, 8);
  const double b = Channel(colour, 16);
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  lightness = (high + low) / 2;
  // Greys have no hue, and leaving here keeps the divisions by `range` below from dividing by
  // zero.
  if (high == low) {
    hue = saturation = 0;
    return;
  }
  const double range = high - low;
  saturation = lightness > 0.5 ? range / (2 - high - low) : range / (high + low);
  if (high == r)
    hue = (g - b) / range + (g < b ? 6 : 0);
  else if (high == g)
    hue = (b - r) / range + 2;
  else
    hue = (r - g) / range + 4;
  hue /= 6;
}

ColourRef HslToRgb(double hue, double saturation, double lightness) {
  if (saturation == 0) {
    const std::uint8_t grey = ToByte(lightness);
    return MakeRgb(grey, grey, grey);
  }
  const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const double p = 2 * lightness - q;
  return MakeRgb(ToByte(HueToChannel(p, q, hue + 1.0 / 3)), ToByte(HueToChannel(p, q, hue)),
                 ToByte(HueToChannel(p, q, hue - 1.0 / 3)));
}

// Blue (0, 0, 255) has hue 2/3, saturation 1 and lightness 0.5; at 0.75, p is 0.5 and q is 1,
// which gives (127, 127, 255).
ColourRef LighterShade(ColourRef colour) {
  double h = 0, s = 0, l = 0;
  RgbToHsl(colour, h, s, l);
  return HslToRgb(h, s, std::min(1.0, l + 0.25));
}

}  // namespace quel
