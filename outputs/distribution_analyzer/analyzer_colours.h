#pragma once
// Colours of the distribution analyzer: its palette of eleven default
// colours, how uncoloured distributions are given one, and the HSL
// conversions that make the lighter shade of a distribution's bars.
#include <array>
#include <vector>

#include "core/colour_ref.h"

namespace quel {

// Blue stands twice (first and ninth).
inline constexpr std::array<ColourRef, 11> kAnalyzerPalette = {
    MakeRgb(0, 0, 255),     MakeRgb(255, 0, 0),     MakeRgb(0, 255, 0),   MakeRgb(0, 0, 0),
    MakeRgb(255, 0, 255),   MakeRgb(255, 128, 64),  MakeRgb(255, 255, 0), MakeRgb(128, 128, 128),
    MakeRgb(0, 0, 255),     MakeRgb(150, 45, 255),  MakeRgb(255, 132, 255)};

// `colours` holds one entry per distribution, `coloured` whether it came
// with its own. Every palette place whose colour is already used is skipped;
// the k-th uncoloured entry takes the k-th free place, or palette colour k
// (modulo 11) once the free places run out.
void AssignAnalyzerColours(std::vector<ColourRef>& colours, const std::vector<bool>& coloured);

// Hue, saturation and lightness each in 0 to 1.
void RgbToHsl(ColourRef colour, double& hue, double& saturation, double& lightness);
// Channels truncated after scaling by 255.
ColourRef HslToRgb(double hue, double saturation, double lightness);
// The colour with its lightness raised by 0.25 (at most 1).
ColourRef LighterShade(ColourRef colour);

}  // namespace quel
