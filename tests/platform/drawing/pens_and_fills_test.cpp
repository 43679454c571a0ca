/*
 * Checks the tables and rules that turn style numbers into pens, hatch patterns and shape fills.
 * Pens, patterns and brushes are compared as plain values. The FillShapeRect tests go one step
 * further and read the recorded rectangles back, which fixes both the drawing order and the exact
 * pixel edges.
 */
#include <gtest/gtest.h>

#include <bit>

#include "platform/drawing/hatch_patterns.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/shape_fill.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// The thick flag changes only some styles: 6 goes from width 2 to 4 and 7 from 4 to 6, while 10
// stays at 1.
TEST(CreateLineStylePen, FollowsTheLineStyleTable) {
  struct Case {
    int style;
    bool thick;
    PenStyle penStyle;
    int width;
  };
  const Case cases[] = {
      {1, false, PenStyle::solid, 1},   {10, true, PenStyle::solid, 1},    {2, false, PenStyle::dash, 1},
      {3, false, PenStyle::alternate, 1}, {4, false, PenStyle::dashDot, 1}, {5, true, PenStyle::dashDotDot, 1},
      {6, false, PenStyle::solid, 2},   {6, true, PenStyle::solid, 4},     {7, false, PenStyle::solid, 4},
      {7, true, PenStyle::solid, 6},    {8, true, PenStyle::solid, 4},     {9, false, PenStyle::solid, 6},
  };
  for (const Case& c : cases) {
    CanvasPen pen;
    EXPECT_TRUE(CreateLineStylePen(pen, c.style, 0x123456, c.thick)) << c.style;
    EXPECT_EQ(pen.style, c.penStyle) << c.style;
    EXPECT_EQ(pen.width, c.width) << c.style << " thick " << c.thick;
    EXPECT_EQ(pen.colour, 0x123456u);
    // A pen is cosmetic exactly when it is one pixel wide.
    EXPECT_EQ(pen.cosmetic, c.width == 1);
  }
}

// An unknown style still succeeds, but both the colour and the thick flag passed in are ignored.
// Only style 0 returns false.
TEST(CreateLineStylePen, StyleZeroIsNoPenAndUnknownStylesAreBlack) {
  CanvasPen pen;
  EXPECT_FALSE(CreateLineStylePen(pen, 0, 0xFF, false));
  EXPECT_EQ(pen.style, PenStyle::null);
  for (int style : {-1, 11, 99}) {
    EXPECT_TRUE(CreateLineStylePen(pen, style, 0xFF, true));
    EXPECT_EQ(pen, (CanvasPen{PenStyle::solid, 1, 0, true, 255})) << style;
  }
}

TEST(PenDashPattern, DashedStylesHaveDashesAndGaps) {
  EXPECT_TRUE(PenDashPattern(PenStyle::solid).empty());
  EXPECT_TRUE(PenDashPattern(PenStyle::null).empty());
  for (PenStyle style : {PenStyle::dash, PenStyle::dot, PenStyle::dashDot, PenStyle::dashDotDot,
                         PenStyle::alternate}) {
    const auto pattern = PenDashPattern(style);
    // Entries come in pairs of dash and gap, so an odd count would swap the two on each repeat.
    // The dash with two dots thus needs three pairs, six entries.
    EXPECT_EQ(pattern.size() % 2, 0u);
    EXPECT_GE(pattern.size(), 2u);
  }
  EXPECT_EQ(PenDashPattern(PenStyle::dashDotDot).size(), 6u);
  EXPECT_EQ(PenDashPattern(PenStyle::alternate)[0], 1);
}

// The count is out of 64, as a pattern has eight rows of eight bits.
int SetBits(const HatchBits& bits) {
  int count = 0;
  for (auto row : bits) count += std::popcount(row);
  return count;
}

TEST(HatchPattern, PatternsMeanWhatTheirNamesSay) {
  const HatchBits vertical = *HatchPattern(kHatchVertical);
  for (auto row : vertical) EXPECT_EQ(row, vertical[0]);
  EXPECT_EQ(std::popcount(vertical[0]), 1);
  const HatchBits horizontal = *HatchPattern(kHatchHorizontal);
  EXPECT_EQ(SetBits(horizontal), 8);
  // All eight set bits lie in the first row, which makes a single line.
  EXPECT_EQ(horizontal[0], 0xFF);
  EXPECT_EQ(SetBits(*HatchPattern(kHatchPercent50)), 32);
  // The counts are the nearest to the named share of 64 pixels: 3 is 4.7 percent and 58 is 90.6
  // percent. The loop below also relies on the percentage styles having consecutive numbers.
  EXPECT_EQ(SetBits(*HatchPattern(kHatchPercent05)), 3);
  EXPECT_EQ(SetBits(*HatchPattern(kHatchPercent90)), 58);
  EXPECT_EQ(SetBits(*HatchPattern(kHatchLargeCheckerBoard)), 32);
  // The percentage fills grow darker one after another.
  for (int style = kHatchPercent05; style < kHatchPercent90; ++style)
    EXPECT_LT(SetBits(*HatchPattern(style)), SetBits(*HatchPattern(style + 1))) << style;
}

TEST(HatchPattern, EveryStyleHasItsOwnPattern) {
  std::vector<HatchBits> seen;
  for (int style = 0; style < kHatchStyleCount; ++style) {
    const auto bits = HatchPattern(style);
    // The assertion must stop the test here, as the lines below dereference the result.
    ASSERT_TRUE(bits) << style;
    EXPECT_GT(SetBits(*bits), 0) << style;
    // A pattern with no bits or all 64 set would look like a plain fill.
    EXPECT_LT(SetBits(*bits), 64) << style;
    for (const HatchBits& other : seen) EXPECT_NE(*bits, other) << style;
    seen.push_back(*bits);
  }
  EXPECT_FALSE(HatchPattern(-1));
  EXPECT_FALSE(HatchPattern(kHatchStyleCount));
}

// The arguments are colours one to four, then the border colour, its width and the fill kind. The
// colours all differ, so a swapped one is noticed.
ShapeStyle Style(int kind, int borderWidth) {
  return MakeFillStyle(0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x808080, borderWidth, kind);
}

TEST(CreateShapeFillBrush, GradientsRunOverTheRectangleMovedLeftAndWidened) {
  const CanvasRect rect{10, 20, 110, 70};
  // The gradient starts one pixel further left and ends one further right, 9 to 111 for 10 to 110;
  // top and bottom stay.
  const CanvasRect over{9, 20, 111, 70};
  struct Case {
    int kind;
    bool vertical;
    int stops;
  };
  for (const Case c : {Case{2, false, 2}, Case{3, false, 3}, Case{4, true, 2}, Case{5, true, 3}}) {
    const CanvasBrush brush = CreateShapeFillBrush(Style(c.kind, 1), rect);
    EXPECT_EQ(brush.kind, BrushKind::linearGradient);
    EXPECT_EQ(brush.gradientRect, over);
    EXPECT_EQ(brush.vertical, c.vertical);
    EXPECT_EQ(brush.stopCount, c.stops);
    EXPECT_EQ(brush.stops[0], 0x0000FFu);
    EXPECT_EQ(brush.stops[1], 0x00FF00u);
    // A gradient of two stops leaves the third at zero, although the style has a third colour.
    EXPECT_EQ(brush.stops[2], c.stops == 3 ? 0xFF0000u : 0u);
  }
  EXPECT_EQ(CreateShapeFillBrush(Style(0, 1), rect).kind, BrushKind::null);
  EXPECT_EQ(CreateShapeFillBrush(Style(1, 1), rect), CanvasBrush::Solid(0x0000FF));
}

TEST(CreateShapeFillBrush, KindsFromSixAreHatchesOfColourOneOnColourFour) {
  for (int kind : {6, 11, 17, 57}) {
    const CanvasBrush brush = CreateShapeFillBrush(Style(kind, 1), {0, 0, 10, 10});
    EXPECT_EQ(brush.kind, BrushKind::pattern);
    // The hatch number is the kind less 5, so kind 6 uses hatch 1 and kind 57 uses hatch 52. Kind
    // 58 is already past the end and gives a null brush.
    EXPECT_EQ(brush.pattern, *HatchPattern(kind - 5)) << kind;
    EXPECT_EQ(brush.colour, 0x0000FFu);
    EXPECT_EQ(brush.background, 0xFFFFFFu);
  }
  EXPECT_EQ(CreateShapeFillBrush(Style(58, 1), {0, 0, 10, 10}).kind, BrushKind::null);
}

TEST(FillShapeRect, WithoutBorderTheFillIsOnePixelWiderToTheRight) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  FillShapeRect(canvas, Style(1, 0), {10, 20, 110, 70});
  ASSERT_EQ(canvas.Commands().size(), 1u);
  EXPECT_EQ(canvas.Commands()[0].rect, (CanvasRect{10, 20, 111, 70}));
}

TEST(FillShapeRect, TheBorderLiesInsideTheRectangle) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  FillShapeRect(canvas, Style(1, 3), {10, 20, 110, 70});
  const auto& commands = canvas.Commands();
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].rect, (CanvasRect{10, 20, 110, 70}));
  // The fill comes first, then top, bottom, left and right. The side strips run only from 23 to
  // 67, between the top and bottom ones, so no corner is painted twice.
  EXPECT_EQ(commands[1].rect, (CanvasRect{10, 20, 110, 23}));
  EXPECT_EQ(commands[2].rect, (CanvasRect{10, 67, 110, 70}));
  EXPECT_EQ(commands[3].rect, (CanvasRect{10, 23, 13, 67}));
  EXPECT_EQ(commands[4].rect, (CanvasRect{107, 23, 110, 67}));
  for (std::size_t i = 1; i < commands.size(); ++i) EXPECT_EQ(canvas.BrushOf(commands[i]).colour, 0x808080u);
}

TEST(FillShapeRect, KindZeroDrawsOnlyTheBorder) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  FillShapeRect(canvas, Style(0, 0), {0, 0, 10, 10});
  EXPECT_TRUE(canvas.Commands().empty());
  // The canvas was still empty after the first call, so the four commands are the four border
  // strips alone.
  FillShapeRect(canvas, Style(0, 1), {0, 0, 10, 10});
  EXPECT_EQ(canvas.Commands().size(), 4u);
}

}  // namespace
}  // namespace quel
