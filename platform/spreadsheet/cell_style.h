#pragma once
// How a cell looks: number format, fill by palette index or colour, font,
// borders and alignment. A workbook holds each distinct style once; cells keep its id.
#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace quel {

enum class BorderLine : std::uint8_t { None, Thin, Medium, Thick, Dashed, Dotted, Double };
enum class HorizontalAlignment : std::uint8_t { General, Left, Centre, Right };
enum class VerticalAlignment : std::uint8_t { Bottom, Centre, Top };

// The edges in the order of their numbers in the object model: left (7),
// top (8), bottom (9), right (10).
enum class BorderEdge : std::uint8_t { Left, Top, Bottom, Right };

inline constexpr int kNoPaletteColour = -1;
// Red-green-blue colours are kept as 0x00BBGGRR numbers, as the program's
// own colours are; none is this.
inline constexpr int kNoRgbColour = -1;

struct CellStyle {
  // Empty is "General".
  std::string numberFormat;
  // An index of the 56-colour palette (1-56), or kNoPaletteColour.
  int fillIndex = kNoPaletteColour;
  int fontColourIndex = kNoPaletteColour;
  bool bold = false;
  bool italic = false;
  bool wrapText = false;
  HorizontalAlignment horizontal = HorizontalAlignment::General;
  VerticalAlignment vertical = VerticalAlignment::Bottom;
  std::array<BorderLine, 4> borders{};
  // Colours by red-green-blue; set, they win over the palette indexes.
  int fillRgb = kNoRgbColour;
  int fontRgb = kNoRgbColour;
  // The colour of every edge drawn.
  int borderRgb = kNoRgbColour;
  // Points; 0 is the default size.
  double fontSize = 0.0;
  // Empty is the default font.
  std::string fontName;

  friend auto operator<=>(const CellStyle&, const CellStyle&) = default;
};

// The id of the default style ("General", no fill, plain font).
inline constexpr std::uint32_t kDefaultStyle = 0;

}  // namespace quel
