/*
 * Converts colours between packed values, text and palette indexes. The three channel helpers are
 * the one place that unpacks a colour, with red in the lowest byte, and the formatting, ARGB and
 * matching code all build on them. Palette matching goes from exact to coarse: the colour itself,
 * its quantised form, then the smallest channel distance.
 */
#include "core/text/colour_text.h"

#include <array>
#include <cstdlib>

#include "core/text_format.h"

namespace quel {
namespace {

// The position of an entry is its palette index, so reordering changes what stored indexes mean.
// Red is the low byte: 0x800000 is a half-bright blue.
constexpr std::array<ColourRef, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr ColourRef kWhite = 0xFFFFFF;

int Red(ColourRef colour) { return static_cast<int>(colour & 0xFF); }
int Green(ColourRef colour) { return static_cast<int>((colour >> 8) & 0xFF); }
int Blue(ColourRef colour) { return static_cast<int>((colour >> 16) & 0xFF); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Snaps a channel to one of the four levels that the palette uses: 84 gives 0, 85 gives 128, 219
// gives 192 and 220 gives 255.
std::uint8_t Quantise(int channel) {
  if (channel < 85) return 0;
  if (channel < 170) return 128;
  if (channel < 220) return 192;
  return 255;
}

int PaletteIndexOf(ColourRef colour) {
  for (std::size_t i = 0; i < kPalette.size(); ++i)
    if (kPalette[i] == colour) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string ColourToHexText(ColourRef colour) {
  return Format("#%02X%02X%02X", Red(colour), Green(colour), Blue(colour));
}

ColourRef HexTextToColour(std::string_view text) {
  // The length test guards the reads up to text[6] below. Characters after the seventh are
  // ignored.
  if (text.size() < 7 || text[0] != '#') return kWhite;
  std::array<std::uint8_t, 3> channels{};
  for (std::size_t c = 0; c < channels.size(); ++c) {
    const int high = HexDigit(text[1 + 2 * c]);
    const int low = HexDigit(text[2 + 2 * c]);
    if (high < 0 || low < 0) return kWhite;
    channels[c] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return MakeRgb(channels[0], channels[1], channels[2]);
}

std::string ColourToRgbText(ColourRef colour) {
  return Format("RGB(%d,%d,%d)", Red(colour), Green(colour), Blue(colour));
}

std::uint32_t ColourToArgb(ColourRef colour, std::uint8_t alpha) {
  // Red and blue change places: 0x0000FF, pure red, with alpha 255 becomes 0xFFFF0000.
  return (std::uint32_t{alpha} << 24) | (static_cast<std::uint32_t>(Red(colour)) << 16) |
         (static_cast<std::uint32_t>(Green(colour)) << 8) | static_cast<std::uint32_t>(Blue(colour));
}

ColourRef PaletteColour(int index) {
  if (index < 0 || index >= static_cast<int>(kPalette.size())) return 0;
  return kPalette[static_cast<std::size_t>(index)];
}

int NearestPaletteIndex(ColourRef colour) {
  if (const int exact = PaletteIndexOf(colour); exact >= 0) return exact;
  // Channels (100, 200, 0) become (128, 192, 0), which is no entry; the search below then finds
  // (128, 128, 0), index 6, at distance 64.
  const ColourRef quantised = MakeRgb(Quantise(Red(colour)), Quantise(Green(colour)), Quantise(Blue(colour)));
  if (const int exact = PaletteIndexOf(quantised); exact >= 0) return exact;
  int best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    const ColourRef entry = kPalette[i];
    const int distance = std::abs(Red(entry) - Red(quantised)) + std::abs(Green(entry) - Green(quantised)) +
                         std::abs(Blue(entry) - Blue(quantised));
    // The negative start value lets the first entry in, and the strict comparison keeps the lower
    // index on a tie.
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace quel
