/*
 * Exercises a merge that holds a reference style and one "same" flag for each value. Add compares
 * another style with the reference and clears the flags of values that differ, and GetMergedStyle
 * then shows markers in their place. ApplyTo uses the flags the other way round: a cleared flag
 * means the value is written to the target, a set one that the target keeps its own.
 */
#include "views/styles/shape_style_merge.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

ShapeStyle MergeSampleStyle() {
  ShapeStyle style;
  style.FromString("255|65280|16711680|16777215|0|1|1|2|-1|1|3");
  return style;
}

TEST(ShapeStyleMerge, AThirdColourThatDiffersShowsWhiteAndTheRestIsTheFirstStyle) {
  const ShapeStyle first = MergeSampleStyle();
  ShapeStyle second = first;
  second.Value(ShapeStyle::kColor3) = 0x123456;
  ShapeStyleMerge merge(first);
  merge.Add(second);
  const ShapeStyle merged = merge.GetMergedStyle();
  ShapeStyle expected = first;
  expected.Value(ShapeStyle::kColor3) = 0xFFFFFF;
  EXPECT_EQ(merged, expected);
  EXPECT_FALSE(merge.IsSame(ShapeStyle::kColor3));
  EXPECT_EQ(merge.m_style, first) << "Add keeps the reference";
}

// The value number under test, the argument for GetMergedStyle, and the marker expected. Colours
// show white with or without markMixed; the other values show -1, or -2 when it is set.
struct MixedValueCase {
  int value;
  bool markMixed;
  int shown;
};

class ShapeStyleMergeMixed : public testing::TestWithParam<MixedValueCase> {};

TEST_P(ShapeStyleMergeMixed, AMixedValueShowsItsMarker) {
  const MixedValueCase c = GetParam();
  const ShapeStyle first = MergeSampleStyle();
  ShapeStyle second = first;
  // Adding 1 is enough to differ from the reference: the fill style goes from 2 to 3, for example.
  second.Value(c.value) = first.Value(c.value) + 1;
  ShapeStyleMerge merge(first);
  merge.Add(second);
  const ShapeStyle merged = merge.GetMergedStyle(c.markMixed);
  EXPECT_EQ(merged.Value(c.value), c.shown);
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n) {
    if (n == c.value) continue;
    EXPECT_EQ(merged.Value(n), first.Value(n)) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ShapeStyleMergeMixed,
                         testing::Values(MixedValueCase{ShapeStyle::kColor1, false, 0xFFFFFF},
                                         MixedValueCase{ShapeStyle::kBorderColor, true, 0xFFFFFF},
                                         MixedValueCase{ShapeStyle::kBorderSize, false, -1},
                                         MixedValueCase{ShapeStyle::kFillStyle, true, -2},
                                         MixedValueCase{ShapeStyle::kTransparency, false, -1}),
                         [](const testing::TestParamInfo<MixedValueCase>& caseInfo) {
                           // Test names must be unique within the suite, so a value may appear
                           // once plain and once marked.
                           return "Value" + std::to_string(caseInfo.param.value) + (caseInfo.param.markMixed ? "Marked" : "");
                         });

TEST(ShapeStyleMerge, ApplyWithEveryFlagSetLeavesTheTargetAlone) {
  ShapeStyle entered = MergeSampleStyle();
  entered.Value(ShapeStyle::kColor1) = 7;
  const ShapeStyleMerge merge(entered);
  ShapeStyle target;
  // All eleven values differ from the entered style, so a single stray write would show.
  target.FromString("1|2|3|4|5|0|3|1|4|0|9");
  const ShapeStyle before = target;
  merge.ApplyTo(target);
  EXPECT_EQ(target, before);
}

TEST(ShapeStyleMerge, ApplyWritesOnlyTheClearedValues) {
  ShapeStyleMerge merge(MergeSampleStyle());
  // The flags can also be cleared by hand, without a second style. The merge then writes the
  // reference's own values, here fill style 2 and second colour 65280.
  merge.SetSame(ShapeStyle::kFillStyle, false);
  merge.SetSame(ShapeStyle::kColor2, false);
  ShapeStyle target;
  target.SetBlank();
  merge.ApplyTo(target);
  ShapeStyle expected;
  expected.SetBlank();
  expected.Value(ShapeStyle::kFillStyle) = 2;
  expected.Value(ShapeStyle::kColor2) = 65280;
  EXPECT_EQ(target, expected);
}

TEST(ShapeStyleMerge, ADefaultMergeIsAllNotSetAndAllSame) {
  ShapeStyleMerge merge;
  EXPECT_EQ(merge.GetMergedStyle(), ShapeStyle());
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n) EXPECT_TRUE(merge.IsSame(n));
}

}  // namespace
}  // namespace quel
