/*
 * Draws check boxes, edges and focus rectangles into a recording canvas and inspects the commands
 * it kept instead of pixels. Each command can be asked for the pen and brush it was drawn with,
 * while the canvas itself tells the current ones, so the tests can check both the look of a
 * control and that the caller's tools are put back afterwards.
 */
#include "platform/drawing/canvas_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

class CanvasControls : public ::testing::Test {
 protected:
  // The pointers lead into the canvas's own command list, so use them before drawing more or
  // clearing.
  std::vector<const CanvasCommand*> Of(CanvasCommandKind kind) const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand& c : canvas.Commands()) {
      if (c.kind == kind) found.push_back(&c);
    }
    return found;
  }
  // Must stay ahead of the canvas, which is constructed from it.
  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
};

TEST_F(CanvasControls, FlatCheckBoxIsAFrameAndATickOnlyWhenTicked) {
  DrawCheckBox(canvas, {2, 6}, CheckBoxLook{});
  ASSERT_EQ(Of(CanvasCommandKind::rectangle).size(), 1U);
  // The box is 13 units on each side: from (2, 6) it reaches 2 + 13 = 15 and 6 + 13 = 19.
  EXPECT_EQ(Of(CanvasCommandKind::rectangle)[0]->rect, (CanvasRect{2, 6, 15, 19}));
  EXPECT_TRUE(Of(CanvasCommandKind::polyline).empty());
  DrawCheckBox(canvas, {2, 6}, CheckBoxLook{true, false, false});
  EXPECT_EQ(Of(CanvasCommandKind::polyline).size(), 3U);  // the tick, three rows thick
  // The canvas was not cleared, so this runs over both boxes; the tick must stay inside the frame.
  for (const CanvasCommand& c : canvas.Commands()) {
    for (const CanvasPoint& p : c.points) {
      EXPECT_GE(p.x, 2);
      EXPECT_LE(p.x, 15);
      EXPECT_GE(p.y, 6);
      EXPECT_LE(p.y, 19);
    }
  }
}

TEST_F(CanvasControls, ThreeDimensionalCheckBoxIsSunkenAndDisabledGrey) {
  DrawCheckBox(canvas, {0, 0}, CheckBoxLook{true, true, true});
  const auto& commands = canvas.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0].kind, CanvasCommandKind::fillRect);
  EXPECT_EQ(canvas.BrushOf(commands[0]), CanvasBrush::Solid(0xC0C0C0));
  // Eight lines are twice the four that a single edge takes.
  EXPECT_EQ(Of(CanvasCommandKind::line).size(), 8U);
  // The outer top edge is the shadow, the outer bottom edge the light; the tick is grey.
  EXPECT_EQ(canvas.PenOf(commands[2]).colour, 0x808080U);
  EXPECT_EQ(canvas.PenOf(commands[5]).colour, 0xFFFFFFU);
  EXPECT_EQ(canvas.PenOf(*Of(CanvasCommandKind::polyline)[0]).colour, 0x808080U);
}

TEST_F(CanvasControls, EdgesPutTheLightWhereTheKindSays) {
  struct Case {
    EdgeKind kind;
    ColourRef topLeft;
    ColourRef bottomRight;
  };
  constexpr ColourRef kLight = 0xEEEEEE;
  constexpr ColourRef kDark = 0x333333;
  for (const Case c : {Case{EdgeKind::raised, kLight, kDark}, Case{EdgeKind::sunken, kDark, kLight}}) {
    // Drops the lines of the previous case, without which the count of four would fail.
    canvas.Clear();
    // A wide dashed pen, unlike the one the edge needs, shows both that DrawEdge sets its own and
    // that it restores this one.
    canvas.SetPen(CanvasPen{PenStyle::dash, 3, 0x0000FF, true, 255});
    DrawEdge(canvas, {10, 20, 40, 30}, c.kind, kLight, kDark);
    const auto lines = Of(CanvasCommandKind::line);
    ASSERT_EQ(lines.size(), 4U);
    // Left and top, then bottom and right, each on the rectangle's own border pixels.
    const std::vector<std::vector<CanvasPoint>> ends = {
        {{10, 29}, {10, 20}}, {{10, 20}, {40, 20}}, {{10, 29}, {39, 29}}, {{39, 29}, {39, 19}}};
    // Right and bottom are exclusive, so {10, 20, 40, 30} has its last column at 39 and its last
    // row at 29. The top line runs to 40 and the right one to 19, one past the corner, as suits
    // lines whose end pixel is not drawn.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i]->points, ends[i]) << i;
      EXPECT_EQ(canvas.PenOf(*lines[i]).colour, i < 2 ? c.topLeft : c.bottomRight) << i;
      EXPECT_EQ(canvas.PenOf(*lines[i]).width, 1);
    }
    EXPECT_EQ(canvas.Pen().style, PenStyle::dash);  // the caller's pen is back
  }
}

TEST_F(CanvasControls, FocusRectangleIsAnAlternatePixelOutline) {
  // A solid brush is set first, because an outline drawn with it would fill the inside.
  canvas.SetBrush(CanvasBrush::Solid(0x00FF00));
  DrawFocusRect(canvas, {5, 5, 60, 20}, 0x102030);
  const auto rects = Of(CanvasCommandKind::rectangle);
  ASSERT_EQ(rects.size(), 1U);
  EXPECT_EQ(rects[0]->rect, (CanvasRect{5, 5, 60, 20}));
  EXPECT_EQ(canvas.PenOf(*rects[0]).style, PenStyle::alternate);
  EXPECT_EQ(canvas.PenOf(*rects[0]).colour, 0x102030U);
  EXPECT_EQ(canvas.BrushOf(*rects[0]).kind, BrushKind::null);
  EXPECT_EQ(canvas.Brush(), CanvasBrush::Solid(0x00FF00));
}

TEST_F(CanvasControls, EmptyRectanglesDrawNothing) {
  // The first rectangle has no width, 10 to 10; the second is upside down, 10 to 5. Both count as
  // empty.
  DrawEdge(canvas, {10, 10, 10, 30}, EdgeKind::raised, 0xFFFFFF, 0);
  DrawFocusRect(canvas, {10, 10, 30, 5}, 0);
  EXPECT_TRUE(canvas.Commands().empty());
}

}  // namespace
}  // namespace quel
