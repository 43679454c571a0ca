/*
 * Fills a cell look with the colours derived from one background colour and with a font's
 * settings. The OLE colour is first translated to RGB, then shaded by channel for the gradient and
 * adjusted in luminance for the light, border and dark colours.
 */
#include "companions/quelgrid/looks/shade_color.h"

#include <cmath>

#include "core/colours/ole_colour.h"

namespace quel {
namespace {

// Positive percentages blend towards 255 and negative ones scale towards 0: 100 becomes 177 at 50
// and 80 at -20. The two early returns keep larger percentages from leaving the byte range.
int ShadeComponent(int component, int percent) {
  if (percent >= 100) return 255;
  if (percent <= -100) return 0;
  if (percent > 0) return (255 * percent + (100 - percent) * component) / 100;
  return component * (100 + percent) / 100;
}

}  // namespace

ShadedColor ShadeColor(std::int32_t rgb, std::int16_t percent) {
  const auto bits = static_cast<std::uint32_t>(rgb);
  const int red = ShadeComponent(static_cast<int>(bits & 0xFF), percent);
  const int green = ShadeComponent(static_cast<int>((bits >> 8) & 0xFF), percent);
  const int blue = ShadeComponent(static_cast<int>((bits >> 16) & 0xFF), percent);
  ShadedColor shaded;
  shaded.Color = static_cast<std::int32_t>(MakeRgb(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                                   static_cast<std::uint8_t>(blue)));
  // Scales to 16 bits; the largest value, 255 * 256 = 65280, still fits.
  shaded.Red = static_cast<std::uint16_t>(red * 256);
  shaded.Green = static_cast<std::uint16_t>(green * 256);
  shaded.Blue = static_cast<std::uint16_t>(blue * 256);
  return shaded;
}

void StoreBackColorDerived(GridCellLook& look, std::int32_t oleColour) {
  look.BackColor = oleColour;
  // A colour that does not translate leaves the derived colours as they were.
  const std::optional<ColourRef> rgb = OleTranslateColor(oleColour);
  if (!rgb) return;
  // Zero percent keeps the colour itself, so the gradient runs from the background to 80 percent
  // of each channel.
  look.GradientStart = ShadeColor(static_cast<std::int32_t>(*rgb), 0);
  look.GradientStop = ShadeColor(static_cast<std::int32_t>(*rgb), -20);
  look.LightColor = static_cast<std::int32_t>(ColorAdjustLuma(*rgb, 480, true));
  look.BorderColor = static_cast<std::int32_t>(ColorAdjustLuma(*rgb, -300, true));
  look.DarkColor = static_cast<std::int32_t>(ColorAdjustLuma(*rgb, -650, true));
}

void StoreFont(GridCellLook& look, const GridFont& font) {
  look.FontName = font.Name;
  look.FontCharset = font.Charset;
  look.FontBold = font.Bold;
  look.FontItalic = font.Italic;
  look.FontUnderline = font.Underline;
  look.FontStrikeThrough = font.Strikethrough;
  // In the default rounding mode halves go to the even number, so 8.5 is stored as 8 and 9.5 as
  // 10.
  look.FontSize = static_cast<std::int16_t>(std::nearbyint(font.Size));
}

}  // namespace quel
