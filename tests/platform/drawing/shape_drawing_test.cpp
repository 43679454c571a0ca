/*
 * Checks how symbols and bars are drawn: their place, shadow, border, opacity and outline. A style
 * is built from numbers, drawn on a RecordingCanvas, and the resulting commands are examined in
 * order with the pen and brush each one used. The outline tests skip the canvas and compare the
 * computed points directly. Order matters throughout, since shadows must lie under the shape they
 * belong to.
 */
#include "platform/drawing/shape_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/fill_patterns.h"
#include "core/shape_style.h"
#include "platform/drawing/bar_patterns.h"
#include "platform/drawing/hatch_patterns.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

using S = ShapeStyle;
using Kind = CanvasCommandKind;

// Gives an opaque, solid red symbol with a black border, so a test has to change only the value it
// is about. Bars reuse it through BarStyle.
ShapeStyle SymbolStyle(int symbol, int borderSize, int shadow = 0) {
  ShapeStyle style;
  style.Value(S::kColor1) = 0x0000FF;
  style.Value(S::kBackColor) = 0xFFFFFF;
  style.Value(S::kBorderColor) = 0;
  style.Value(S::kBorderSize) = borderSize;
  style.Value(S::kFillStyle) = 1;
  style.Value(S::kSymbol) = symbol;
  style.Value(S::kShadow) = shadow;
  style.Value(S::kTransparency) = 0;
  return style;
}

class ShapeDrawing : public ::testing::Test {
 protected:
  // Width serves as height too, and the top is fixed at y 50, which is why the expected points
  // below are the outline's own y plus 50.
  void Symbol(const ShapeStyle& style, int width, int x, int align) {
    DrawSymbol(canvas_, style, width, width, x, 50, align, false, false, 96);
  }
  // Clip commands are dropped so that indexes and counts refer to visible drawing only. The
  // commands are copies; their pens and brushes are still looked up on canvas_.
  std::vector<CanvasCommand> Drawn() const {
    std::vector<CanvasCommand> out;
    for (const CanvasCommand& c : canvas_.Commands())
      if (c.kind != Kind::pushClip && c.kind != Kind::popClip) out.push_back(c);
    return out;
  }

  FixedTextMeasurer measurer_;
  RecordingCanvas canvas_{measurer_};
};

// With a border, W is the size plus 1: 10 gives 11, the centred left edge is 100 - 5 = 95 and the
// right-aligned one 100 - 11 = 89. With border 0, W is 12 and the centred edge 100 - 6 = 94.
TEST_F(ShapeDrawing, SymbolBoxFollowsAlignmentAndBorder) {
  struct Case {
    int border;
    int align;
    CanvasRect square;  // large square: the box at (0, 0) of W - 1 by H - 1
  };
  const Case cases[] = {
      {1, kSymbolAlignCentre, {95, 50, 105, 60}},   // W 11, left edge x - 5
      {1, kSymbolAlignLeft, {100, 50, 110, 60}},
      {1, kSymbolAlignRight, {89, 50, 99, 60}},
      {0, kSymbolAlignCentre, {94, 50, 105, 61}},   // no border: one pixel larger, W 12
      {-1, kSymbolAlignCentre, {95, 50, 105, 60}},  // not set does not count as 0
  };
  for (const Case& c : cases) {
    // Without this the commands of earlier cases would be counted again.
    canvas_.Clear();
    Symbol(SymbolStyle(16, c.border), 10, 100, c.align);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << c.border << "/" << c.align;
    EXPECT_EQ(drawn[0].kind, Kind::rectangle);
    EXPECT_EQ(drawn[0].rect, c.square) << c.border << "/" << c.align;
    // A border of -1 keeps the smaller box of a bordered symbol but gets no pen, just as 0 does.
    EXPECT_EQ(canvas_.PenOf(drawn[0]).style, c.border > 0 ? PenStyle::solid : PenStyle::null);
    EXPECT_EQ(canvas_.BrushOf(drawn[0]).colour, 0x0000FFu);
  }
}

TEST_F(ShapeDrawing, NoneAndReservedKindsDrawNothingShadowIncluded) {
  // The canvas is not cleared between symbols, so one that draws also fails the symbols after it.
  for (const int symbol : {0, 20, 21, -1}) {
    Symbol(SymbolStyle(symbol, 1, 1), 10, 100, kSymbolAlignCentre);
    EXPECT_TRUE(Drawn().empty()) << symbol;
  }
}

TEST_F(ShapeDrawing, ShadowIsThreeGreyCopiesOfRisingOpacity) {
  Symbol(SymbolStyle(16, 1, 1), 10, 100, kSymbolAlignLeft);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  const struct {
    int offset;
    std::uint8_t alpha;
  } copies[] = {{3, 40}, {2, 90}, {1, 140}};
  // The farthest and faintest copy is drawn first, so the nearer, stronger ones cover it. The
  // symbol itself follows last and opaque.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(drawn[i].rect, (CanvasRect{100, 50, 110, 60}.Offset(copies[i].offset, copies[i].offset)));
    EXPECT_EQ(canvas_.BrushOf(drawn[i]).colour, 0x808080u);
    EXPECT_EQ(canvas_.BrushOf(drawn[i]).alpha, copies[i].alpha);
    EXPECT_EQ(canvas_.PenOf(drawn[i]).colour, 0x808080u);
  }
  EXPECT_EQ(drawn[3].rect, (CanvasRect{100, 50, 110, 60}));
  EXPECT_EQ(canvas_.BrushOf(drawn[3]).alpha, 255);
}

TEST_F(ShapeDrawing, TransparencyReachesBrushAndPen) {
  ShapeStyle style = SymbolStyle(12, 1);
  // Value 9 gives alpha 40, where the default 0 of SymbolStyle gives 255.
  style.Value(S::kTransparency) = 9;
  Symbol(style, 10, 100, kSymbolAlignLeft);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(canvas_.BrushOf(drawn[0]).alpha, 40);
  EXPECT_EQ(canvas_.PenOf(drawn[0]).alpha, 40);
}

TEST_F(ShapeDrawing, WideBorderLiesInsideTheOutline) {
  Symbol(SymbolStyle(12, 4), 20, 0, kSymbolAlignLeft);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  // Fill first over the outline, then the border pen on the outline moved
  // half its width inward.
  EXPECT_EQ(canvas_.PenOf(drawn[0]).style, PenStyle::null);
  EXPECT_EQ(canvas_.BrushOf(drawn[1]).kind, BrushKind::null);
  EXPECT_EQ(canvas_.PenOf(drawn[1]).width, 4);
  // W = H = 21: hw = 9, hh = 9; diamond (0,9) (9,0) (18,9) (9,18).
  EXPECT_EQ(drawn[0].points, (std::vector<CanvasPoint>{{0, 59}, {9, 50}, {18, 59}, {9, 68}}));
  const std::vector<CanvasPoint>& inset = drawn[1].points;
  ASSERT_EQ(inset.size(), 4u);
  EXPECT_EQ(inset[1].x, 9);
  EXPECT_EQ(inset[0].y, 59);
  // Two pixels from each edge makes 2 * sqrt(2) at the corners.
  EXPECT_EQ(inset[0].x, 3);
  EXPECT_EQ(inset[2].x, 15);
  EXPECT_EQ(inset[1].y, 53);
}

// The order is the reverse of the diamond's: first the border alone, with no brush, then the fill
// alone, with no pen. The border's ellipse is one pixel smaller on each side, half of its width 2.
TEST_F(ShapeDrawing, LargeCircleIsOutlinedBeforeItIsFilled) {
  Symbol(SymbolStyle(15, 2), 10, 0, kSymbolAlignLeft);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, Kind::ellipse);
  EXPECT_EQ(drawn[0].rect, (CanvasRect{1, 51, 9, 59}));
  EXPECT_EQ(canvas_.BrushOf(drawn[0]).kind, BrushKind::null);
  EXPECT_EQ(drawn[1].rect, (CanvasRect{0, 50, 10, 60}));
  EXPECT_EQ(canvas_.PenOf(drawn[1]).style, PenStyle::null);
}

// Lets the star tests look for a point without fixing where the outline starts or which way round
// it runs.
bool Contains(const std::vector<CanvasPoint>& points, CanvasPoint p) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

TEST(SymbolOutline, StarsAreTheOutlineOfTheirUnion) {
  // Six-pointed star at 110 x 110: template points of 1/11000 are 1/100.
  const SymbolOutline six = ComputeSymbolOutline(19, 110, 110);
  ASSERT_EQ(six.kind, SymbolOutlineKind::polygon);
  // Six tips and six crossings. Two separate triangles would show their edges inside the star once
  // a border is drawn.
  EXPECT_EQ(six.points.size(), 12u);
  for (const CanvasPoint tip : {CanvasPoint{50, 10}, {90, 70}, {10, 70}, {10, 30}, {90, 30}, {50, 90}})
    EXPECT_TRUE(Contains(six.points, tip)) << tip.x << "," << tip.y;
  // Crossings of the two triangles, e.g. the up edge (50,10)-(10,70) meets y 30.
  EXPECT_TRUE(Contains(six.points, {37, 30}));

  const SymbolOutline five = ComputeSymbolOutline(6, 60, 60);
  ASSERT_EQ(five.kind, SymbolOutlineKind::polygon);
  // Five tips and five inner corners, three of which are checked below.
  EXPECT_EQ(five.points.size(), 10u);
  // hw 29, hh2 58: the top, the two lower feet and the two arm ends.
  for (const CanvasPoint tip : {CanvasPoint{29, 0}, {48, 58}, {10, 58}, {0, 20}, {58, 20}})
    EXPECT_TRUE(Contains(five.points, tip)) << tip.x << "," << tip.y;
  // The notch between the feet, and where the arms cross the quadrilateral.
  EXPECT_TRUE(Contains(five.points, {29, 40}));
  // The side from (29, 0) to (48, 58) reaches y 20 at x 29 + 19 * 20 / 58 = 35.6, which rounds to
  // 36. The left side mirrors it at 22.4, giving 22.
  EXPECT_TRUE(Contains(five.points, {36, 20}));
  EXPECT_TRUE(Contains(five.points, {22, 20}));
}

// The points are compared in order, so a changed start or direction fails too. Symbols 7 and 8
// mirror each other by x to 21 - x, which takes the flag's tip from 22 to -1, outside the symbol's
// box.
TEST(SymbolOutline, PolygonKindsFollowTheirFormulas) {
  struct Case {
    int symbol;
    std::vector<CanvasPoint> points;
  };
  // W = H = 22: hw = hh = 10, ww = hh2 = 20.
  const Case cases[] = {
      {1, {{3, 10}, {10, 3}, {17, 10}, {10, 17}}},
      {2, {{10, 2}, {18, 16}, {2, 16}}},
      {7, {{9, 0}, {22, 6}, {11, 11}, {11, 20}, {9, 20}}},
      {8, {{12, 0}, {-1, 6}, {10, 11}, {10, 20}, {12, 20}}},
      {11, {{0, 0}, {20, 0}, {20, 11}, {10, 22}, {0, 11}}},
      {13, {{0, 20}, {10, 0}, {20, 20}}},
      {18, {{20, 0}, {0, 10}, {20, 20}}},
  };
  for (const Case& c : cases) {
    const SymbolOutline outline = ComputeSymbolOutline(c.symbol, 22, 22);
    EXPECT_EQ(outline.points, c.points) << c.symbol;
  }
  EXPECT_EQ(ComputeSymbolOutline(4, 22, 22).box, (CanvasRect{2, 2, 22, 22}));
  EXPECT_EQ(ComputeSymbolOutline(5, 22, 22).kind, SymbolOutlineKind::rectangle);
}

// The flag picks white when true and grey when false; neither the style's colours nor a border
// plays a part.
TEST_F(ShapeDrawing, InColourAndSamplesAreSolidOpaqueWithoutBorder) {
  DrawSymbolSample(canvas_, 13, 10, 10, 0, 0, true, kSymbolAlignLeft);
  DrawSymbolSample(canvas_, 13, 10, 10, 0, 0, false, kSymbolAlignLeft);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(canvas_.BrushOf(drawn[0]), CanvasBrush::Solid(0xFFFFFF));
  EXPECT_EQ(canvas_.BrushOf(drawn[1]), CanvasBrush::Solid(0x808080));
  EXPECT_EQ(canvas_.PenOf(drawn[1]).style, PenStyle::null);
}

// Symbol 0 is passed because a bar reads its own shape from kBarStyle.
ShapeStyle BarStyle(int barStyle, int shadow) {
  ShapeStyle style = SymbolStyle(0, 1, shadow);
  style.Value(S::kBarStyle) = barStyle;
  return style;
}

TEST_F(ShapeDrawing, BarShadowLiesBehindAtScreenAndPrintOffsets) {
  DrawStyledBar(canvas_, nullptr, 10, 20, 110, 30, BarStyle(1, 1), false, false, 96);
  auto drawn = Drawn();
  // Only a lower bound is asserted, as the bar may add further commands after its fill.
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].rect, (CanvasRect{13, 23, 113, 33}));
  EXPECT_EQ(canvas_.BrushOf(drawn[0]), CanvasBrush::Solid(0x808080, 60));
  // The second shadow is the first one shrunk by one pixel on each side and more opaque, which
  // leaves a softer rim around a darker core.
  EXPECT_EQ(drawn[1].rect, (CanvasRect{14, 24, 112, 32}));
  EXPECT_EQ(canvas_.BrushOf(drawn[1]), CanvasBrush::Solid(0x808080, 150));
  EXPECT_EQ(drawn[2].rect, (CanvasRect{10, 20, 110, 30}));  // then the bar's fill

  canvas_.Clear();
  DrawStyledBar(canvas_, nullptr, 10, 20, 110, 30, BarStyle(1, 1), true, false, 600);
  drawn = Drawn();
  ASSERT_GE(drawn.size(), 2u);
  // For printing at 600 the shadow is moved by 6 instead of 3, and its core is shrunk by 2 instead
  // of 1.
  EXPECT_EQ(drawn[0].rect, (CanvasRect{16, 26, 116, 36}));
  EXPECT_EQ(drawn[1].rect, (CanvasRect{18, 28, 114, 34}));
}

TEST_F(ShapeDrawing, LineBarStylesDrawOneLineAboveTheTopAfterTheShadow) {
  DrawStyledBar(canvas_, nullptr, 10, 20, 5, 30, BarStyle(10, 1), false, false, 96);
  const auto drawn = Drawn();
  // Two shadow rectangles and the line; a line style has no fill of its own.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].kind, Kind::line);
  // right < left becomes left + 1.
  EXPECT_EQ(drawn[2].points, (std::vector<CanvasPoint>{{10, 19}, {11, 19}}));
  EXPECT_EQ(canvas_.PenOf(drawn[2]), (CanvasPen{PenStyle::solid, 1, 0x0000FF, true, 255}));
  // The pen used for the line must not stay selected, or it would leak into whatever is drawn
  // next.
  EXPECT_EQ(canvas_.Pen(), CanvasPen{});
}

TEST(CreateBarPatternBrush, ElevenPatternsAndNoBrushBeyond) {
  constexpr ColourRef kColour = 0x112233;
  constexpr ColourRef kText = 0x445566;
  constexpr ColourRef kBack = 0x778899;
  // Pattern 0 is plain white, not the background colour passed in.
  EXPECT_EQ(CreateBarPatternBrush(0, kColour, kText, kBack), CanvasBrush::Solid(0xFFFFFF));
  EXPECT_EQ(CreateBarPatternBrush(1, kColour, kText, kBack), CanvasBrush::Solid(kColour));
  const int hatches[] = {kHatchForwardDiagonal, kHatchCross, kHatchDiagonalCross, kHatchBackwardDiagonal,
                         kHatchHorizontal, kHatchVertical};
  for (int pattern = 2; pattern <= 7; ++pattern) {
    const CanvasBrush brush = CreateBarPatternBrush(pattern, kColour, kText, kBack);
    // Patterns 2 to 7 pick the hatch at pattern - 2 and draw it in the bar's colour.
    EXPECT_EQ(brush, CanvasBrush::Pattern(*HatchPattern(hatches[pattern - 2]), kColour, kBack)) << pattern;
  }
  for (const int pattern : {11, 12, -1})
    EXPECT_EQ(CreateBarPatternBrush(pattern, kColour, kText, kBack).kind, BrushKind::null) << pattern;
}

TEST(CreateBarPatternBrush, PatternsEightToTenAreBitmaps113To115OfTheSharedTableBitByBit) {
  // Bitmaps 113 to 115 are the shared fill table's entries 11 to 13, after
  // the eleven bitmaps 100 to 110.
  for (int n = 0; n < 3; ++n) {
    // Unlike the hatches, these three take the text colour for their set bits and do not use the
    // bar's colour, hence three different colours in the call.
    const CanvasBrush brush = CreateBarPatternBrush(8 + n, 0x112233, 0x0000FF, 0x00FF00);
    ASSERT_EQ(brush.kind, BrushKind::pattern) << 8 + n;
    EXPECT_EQ(brush.colour, 0x0000FFu);
    EXPECT_EQ(brush.background, 0x00FF00u);
    const FillPattern& expected = ProgramFillPatterns()[static_cast<std::size_t>(11 + n)];
    for (std::size_t row = 0; row < 8; ++row)
      EXPECT_EQ(brush.pattern[row], expected[row]) << 113 + n << " row " << row;
    EXPECT_EQ(BarPatternBitmap(113 + n), expected);
  }
  // 112 and 116 are the neighbours just outside the range and have no bitmap.
  EXPECT_FALSE(BarPatternBitmap(112).has_value());
  EXPECT_FALSE(BarPatternBitmap(116).has_value());
}

}  // namespace
}  // namespace quel
