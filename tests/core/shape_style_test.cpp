/*
 * Pins down a shape style as eleven integers that are written as text joined by '|', merged over
 * defaults and turned into ARGB colours. A value of -1 means "not set" and survives writing and
 * reading, whereas a token missing from the text reads as 0. Colours keep red in the low byte, so
 * the ARGB conversion swaps red and blue.
 */
#include "core/shape_style.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace quel {
namespace {

using S = ShapeStyle;

// The text follows the storage order, not the order of assignment: colour 1 comes first, the
// border colour fifth, and the three unset colours between them stay -1.
TEST(ShapeStyleText, RedSolidBarWithBlackBorder) {
  ShapeStyle style;
  style.Value(S::kColor1) = 0x0000FF;
  style.Value(S::kBorderColor) = 0;
  style.Value(S::kBorderSize) = 1;
  style.Value(S::kBarStyle) = 1;
  style.Value(S::kFillStyle) = 1;
  style.Value(S::kSymbol) = 0;
  style.Value(S::kShadow) = 0;
  style.Value(S::kTransparency) = 0;
  EXPECT_EQ(style.ToString(), "255|-1|-1|-1|0|1|1|1|0|0|0");
}

TEST(ShapeStyleText, NewStyleIsElevenNotSetAndReadsBack) {
  const ShapeStyle style;
  EXPECT_EQ(style.ToString(), "-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1");
  ShapeStyle read;
  // Blanking first makes the two styles differ, so a FromString that did nothing could not pass.
  read.SetBlank();
  read.FromString(style.ToString());
  EXPECT_EQ(read, style);
}

TEST(ShapeStyleText, ReadingNeverFails) {
  // Missing tokens and digitless tokens read 0, not -1; a twelfth is ignored.
  const struct {
    std::string text;
    std::array<std::int32_t, 11> values;
  } cases[] = {
      {"255|0", {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"1|2|3|4|5|6|7|8|9|10|11|12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {" -7x|abc||+4", {-7, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ShapeStyle style;
    style.FromString(c.text);
    EXPECT_EQ(style.Values, c.values) << c.text;
  }
}

TEST(ShapeStyleMerge, OnlySetValuesReplaceTheDefaults) {
  ShapeStyle defaults;
  defaults.Values = {1, 2, 3, 4, 5, 1, 1, 1, 0, 0, 0};
  ShapeStyle specific;
  specific.Value(S::kFillStyle) = 3;
  ShapeStyle expected = defaults;
  expected.Value(S::kFillStyle) = 3;
  EXPECT_EQ(defaults.Merge(specific), expected);

  specific.Value(S::kColor1) = 0;  // 0 is a value, not "not set"
  expected.Value(S::kColor1) = 0;
  EXPECT_EQ(defaults.Merge(specific), expected);
  EXPECT_EQ(defaults.Merge(ShapeStyle{}), defaults);
}

TEST(ShapeStyleBlank, WhiteColoursAndZeros) {
  ShapeStyle style;
  style.SetBlank();
  EXPECT_EQ(style.ToString(), "16777215|16777215|16777215|16777215|16777215|0|0|0|0|0|0");
}

TEST(ShapeStyleArgb, AlphaFromTheTransparencyStep) {
  ShapeStyle style;
  style.Value(S::kTransparency) = 0;
  EXPECT_EQ(style.ToArgb(0x0000FF), 0xFFFF0000u);
  // Bytes 12, 34 and 56 are blue, green and red, so they come out as 56, 34, 12 behind alpha FF.
  EXPECT_EQ(style.ToArgb(0x123456), 0xFF563412u);
  style.Value(S::kTransparency) = 9;
  EXPECT_EQ(style.ToArgb(0x0000FF) >> 24, 40u);
  style.Value(S::kTransparency) = 4;
  // The border colour takes its alpha from the same step: 4 gives 0xA5 (165).
  style.Value(S::kBorderColor) = 0x00FF00;
  EXPECT_EQ(style.GetBorderColorArgb(), 0xA500FF00u);
  // Steps outside the table neither read past it nor fail: opaque.
  for (const int step : {-1, 10, 1000}) {
    style.Value(S::kTransparency) = step;
    EXPECT_EQ(style.ToArgb(0) >> 24, 255u) << step;
  }
}

}  // namespace
}  // namespace quel
