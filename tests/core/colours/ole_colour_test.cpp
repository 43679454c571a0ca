/*
 * Tests the translation of OLE colours to RGB and the lightening and darkening of a colour. The
 * second part writes all its cases into one Python script, runs it through a shell, and reads the
 * answers back in the same order as the cases.
 */
#include "core/colours/ole_colour.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quel {
namespace {

TEST(OleColour, TranslatesRgbAndSystemColoursAndRefusesTheRest) {
  // With a zero top byte the value is already a colour and passes through unchanged. A top byte of
  // 0x80 selects a system colour by the low part; an index beyond the table, or another top byte,
  // yields an empty result.
  EXPECT_EQ(OleTranslateColor(0x00123456), 0x00123456u);
  EXPECT_EQ(OleTranslateColor(static_cast<std::int32_t>(0x80000005)), MakeRgb(255, 255, 255));
  EXPECT_EQ(OleTranslateColor(static_cast<std::int32_t>(0x8000000F)), MakeRgb(240, 240, 240));
  EXPECT_FALSE(OleTranslateColor(static_cast<std::int32_t>(0x80000040)));
  EXPECT_FALSE(OleTranslateColor(0x01000000));
}

// python3's colorsys is the independent reference for the HLS round trip:
// one run answers every case, a line of three channels each.
std::string ColorsysAdjustedLines(const std::vector<std::pair<ColourRef, int>>& cases) {
  std::ostringstream script;
  // The shell receives the script in double quotes, so the Python text inside may use only single
  // quotes.
  script << "python3 -c \"import colorsys\n"
         << "for r,g,b,n in [";
  for (const auto& [rgb, amount] : cases) {
    // Red sits in the lowest byte, then green, then blue.
    script << "(" << (rgb & 0xFF) << "," << ((rgb >> 8) & 0xFF) << "," << ((rgb >> 16) & 0xFF) << "," << amount
           << "),";
  }
  // The amount is in thousandths: above zero it covers that share of the way to white, otherwise
  // it takes that share of the lightness away. Grey 128 has lightness 0.502, so 480 gives 0.741,
  // or 189, and -300 gives 0.351, or 90.
  script << "]:\n"
         << " h,l,s=colorsys.rgb_to_hls(r/255,g/255,b/255)\n"
         << " l=l+(1-l)*n/1000 if n>0 else l+l*n/1000\n"
         << " l=min(max(l,0),1)\n"
         << " print(' '.join(str(round(v*255)) for v in colorsys.hls_to_rgb(h,l,s)))\"";
  FILE* pipe = popen(script.str().c_str(), "r");
  if (!pipe) return {};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

TEST(OleColour, AdjustLumaMatchesColorsysWithinOnePerChannel) {
  std::vector<std::pair<ColourRef, int>> cases;
  for (ColourRef colour : {MakeRgb(128, 128, 128), MakeRgb(240, 240, 240), MakeRgb(255, 0, 0), MakeRgb(12, 200, 90),
                           MakeRgb(0, 0, 0), MakeRgb(250, 128, 3)}) {
    for (int amount : {480, -300, -650, 1000, -1000}) cases.emplace_back(colour, amount);
  }
  std::istringstream expected(ColorsysAdjustedLines(cases));
  for (const auto& [colour, amount] : cases) {
    // If the script printed nothing, the reads leave these at -1, and the check on blue stops the
    // test at the first case.
    int red = -1, green = -1, blue = -1;
    expected >> red >> green >> blue;
    ASSERT_GE(blue, 0) << "python3 gave no answer";
    const ColourRef adjusted = ColorAdjustLuma(colour, amount, true);
    EXPECT_NEAR(static_cast<int>(adjusted & 0xFF), red, 1) << std::hex << colour << std::dec << " " << amount;
    EXPECT_NEAR(static_cast<int>((adjusted >> 8) & 0xFF), green, 1) << std::hex << colour << std::dec << " " << amount;
    EXPECT_NEAR(static_cast<int>((adjusted >> 16) & 0xFF), blue, 1) << std::hex << colour << std::dec << " " << amount;
  }
}

}  // namespace
}  // namespace quel
