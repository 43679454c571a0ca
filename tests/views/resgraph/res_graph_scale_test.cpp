/*
 * Checks the arithmetic that puts values on the vertical axis: the rounded step between labels,
 * and the scale made from the header, the line height, the graph's bottom and the range of values.
 * The tests share one geometry and vary the bottom, the range or the fixed limits. Shift turns a
 * value into its distance above the smallest one shown, and Y turns that distance into a pixel
 * row, so Shift comes first.
 */
#include "views/resgraph/res_graph_scale.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

TEST(ResGraphScale, TheLabelStepIsTheFirstOneTwoFiveStrictlyAboveTheRawStep) {
  struct Case {
    double raw;
    bool useUnit;
    double unit;
    double step;
  };
  const Case cases[] = {
      {100.0 / 7.0, false, 1.0, 20.0},  // span 100 over 7 rows
      {20.0, false, 1.0, 50.0},         // exactly 20 is not above it
      {0.0004, false, 1.0, 0.001},
      {10.0, true, 3.0, 15.0},          // minimum scale unit 3: 3, 6, 15
      {5e12, false, 1.0, 1e9},          // the default steps stop at 1e9
      {5e12, true, 3.0, 6e12},        // a unit's decades go on
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ResGraphLabelStep(c.raw, c.useUnit, c.unit), c.step) << c.raw << " " << c.unit;
}

ResGraphScaleInput Input(int graphBottom) {
  ResGraphScaleInput input;
  input.headerHeight = 48;
  input.minorLineHeight = 16;
  input.graphBottom = graphBottom;
  return input;
}

TEST(ResGraphScale, AllSeriesEmptyGiveOneLabelAtZero) {
  const ResGraphScale scale = MakeResGraphScale(Input(300));
  EXPECT_EQ(scale.top, 56);
  // One line of 16 is kept free above the bottom: 300 - 16 = 284, and 284 - 56 leaves the 228
  // pixels used below.
  EXPECT_EQ(scale.baseline, 284);
  EXPECT_EQ(scale.smallest, 0.0);
  EXPECT_EQ(scale.largest, 0.0);
  EXPECT_DOUBLE_EQ(scale.pixelsPerValue, 228.0);  // span 1
  EXPECT_EQ(scale.labelRows, 21);                 // 228 / 10.4
  EXPECT_FALSE(scale.Shifts());
}

TEST(ResGraphScale, AViewTooLowForOneRowHasNoRoom) {
  // At 80 the baseline is 64, only 8 pixels under the top of 56 and less than a label row of 10.4.
  // At 90 there are 18 pixels, enough for one row.
  EXPECT_FALSE(MakeResGraphScale(Input(80)).HasRoom());
  EXPECT_TRUE(MakeResGraphScale(Input(90)).HasRoom());
}

TEST(ResGraphScale, AFixedScaleClampsValuesIntoItsRange) {
  ResGraphScaleInput input = Input(300);
  input.fixed = true;
  input.fixedMinimum = 2.0;
  input.fixedMaximum = 12.0;
  input.range = {0.0, 50.0};
  const ResGraphScale scale = MakeResGraphScale(input);
  EXPECT_EQ(scale.top, 50);  // two pixels under the header
  EXPECT_TRUE(scale.Shifts());
  // 40 is cut to 12, and 12 - 2 gives 10. In the same way -1 is raised to 2 and gives 0.
  EXPECT_EQ(scale.Shift(40.0), 10.0);  // at the maximum
  EXPECT_EQ(scale.Shift(-1.0), 0.0);   // at the baseline
  EXPECT_EQ(scale.Y(scale.Shift(40.0)), scale.top);
  EXPECT_EQ(scale.Y(scale.Shift(-1.0)), scale.baseline);
}

TEST(ResGraphScale, AnAutomaticScaleStartsAtZeroUnlessValuesAreNegative) {
  ResGraphScaleInput input = Input(300);
  input.range = {3.0, 9.0};
  EXPECT_EQ(MakeResGraphScale(input).smallest, 0.0);
  input.range = {-4.0, 9.0};
  const ResGraphScale scale = MakeResGraphScale(input);
  EXPECT_EQ(scale.smallest, -4.0);
  EXPECT_EQ(scale.Shift(-4.0), 0.0);
}

}  // namespace
}  // namespace quel
