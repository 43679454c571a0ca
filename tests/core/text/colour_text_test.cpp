/*
 * Checks how colours, held with red in the low byte, are written as text, as ARGB or as one of
 * sixteen palette indexes, and how text and indexes turn back into colours.
 */
#include "core/text/colour_text.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

// Six hex digits must follow the '#', and text after them is ignored. One bad digit, as in
// "#12345G", makes the whole result white, which cannot be told from a real "#FFFFFF".
TEST(ColourText, HexTextIsRedFirstAndAnythingElseReadsAsWhite) {
  EXPECT_EQ(ColourToHexText(0x00FF8040), "#4080FF");
  EXPECT_EQ(ColourToHexText(0), "#000000");
  struct Case { const char* text; ColourRef colour; };
  for (const Case& c : {Case{"#FF0000", 0x0000FF}, Case{"#4080ff", 0xFF8040}, Case{"#4080FFxx", 0xFF8040},
                        Case{"red", 0xFFFFFF}, Case{"", 0xFFFFFF}, Case{"#12345", 0xFFFFFF},
                        Case{"#12345G", 0xFFFFFF}, Case{"FF0000", 0xFFFFFF}})
    EXPECT_EQ(HexTextToColour(c.text), c.colour) << c.text;
  for (ColourRef colour : {0x000000u, 0x123456u, 0xFFFFFFu, 0xABCDEFu})
    EXPECT_EQ(HexTextToColour(ColourToHexText(colour)), colour);
}

TEST(ColourText, RgbAndArgbForms) {
  EXPECT_EQ(ColourToRgbText(MakeRgb(1, 22, 255)), "RGB(1,22,255)");
  EXPECT_EQ(ColourToArgb(MakeRgb(0x11, 0x22, 0x33), 0x80), 0x80112233u);
}

// Near misses land on their neighbour: grey 200 is 8 per channel from 0xC0C0C0 and shares its
// index 7.
TEST(ColourText, NearestPaletteIndexByEqualityQuantisationThenDistance) {
  struct Case { ColourRef colour; int index; };
  for (const Case& c : {Case{0x0000FF, 12}, Case{0x0000FE, 12}, Case{MakeRgb(200, 200, 200), 7},
                        Case{0xC0C0C0, 7}, Case{0x000000, 0}, Case{0xFFFFFF, 15}, Case{MakeRgb(84, 84, 84), 0},
                        Case{MakeRgb(255, 128, 0), 6}, Case{MakeRgb(0, 0, 200), 9}})
    EXPECT_EQ(NearestPaletteIndex(c.colour), c.index) << std::hex << c.colour;
}

TEST(ColourText, PaletteColourIsBlackOutsideThePalette) {
  EXPECT_EQ(PaletteColour(5), 0x800080u);
  EXPECT_EQ(PaletteColour(15), 0xFFFFFFu);
  EXPECT_EQ(PaletteColour(16), 0u);
  EXPECT_EQ(PaletteColour(-1), 0u);
  // This also proves the sixteen entries distinct, since equal ones would share an index.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(NearestPaletteIndex(PaletteColour(i)), i);
}

}  // namespace
}  // namespace quel
