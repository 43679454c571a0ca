/*
 * Draws single owner-draw list items on a recording canvas and checks the commands that come out,
 * so no window or real font is involved. The fixture builds an item at a fixed place and keeps the
 * canvas it points to. A test passes the item to one of the draw functions, picks the recorded
 * commands by kind and asks the canvas for their pens and brushes. Commands pile up until the
 * canvas is cleared, so a test that draws twice clears it in between.
 */
#include "views/resgraph/res_graph_style_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/resgraph/res_graph_patterns.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {
namespace {

class ResGraphStyleItemsTest : public ::testing::Test {
 protected:
  ResGraphStyleItemsTest() : canvas(measurer) {}
  // The corner (100, 40) is away from the origin, so a draw function that forgot to add the item's
  // position would give wrong points.
  OwnerDrawItem Item(int data, int height, bool selected = false) {
    OwnerDrawItem item;
    item.canvas = &canvas;
    item.rcItem = {100, 40, 300, 40 + height};
    item.itemData = data;
    item.itemState = selected ? kItemSelected : 0U;
    return item;
  }
  // The pointers refer to commands the canvas holds, so they are collected again after a Clear.
  std::vector<const CanvasCommand*> Of(CanvasCommandKind kind) const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == kind) found.push_back(&command);
    return found;
  }

  // Declared before the canvas because the constructor hands it over, and members are built in the
  // order of declaration.
  FixedTextMeasurer measurer{7, 14};
  RecordingCanvas canvas;
};

TEST_F(ResGraphStyleItemsTest, TypeSamplesAreDrawnAtTheItemCornerWithATwoPixelBlackPen) {
  DrawResGraphTypeItem(Item(1, kResGraphTallItemHeight));
  const auto polygons = Of(CanvasCommandKind::polygon);
  ASSERT_EQ(polygons.size(), 1u);
  const std::vector<CanvasPoint>& points = polygons[0]->points;
  ASSERT_EQ(points.size(), 12u);
  // Relative to the corner (100, 40) this is (5, 26); the other two points are (34, 4) and (45,
  // 26).
  EXPECT_EQ(points[0], (CanvasPoint{105, 66}));
  EXPECT_EQ(points[7], (CanvasPoint{134, 44}));
  EXPECT_EQ(points[11], (CanvasPoint{145, 66}));
  EXPECT_EQ(canvas.PenOf(*polygons[0]).width, 2);
  EXPECT_EQ(canvas.PenOf(*polygons[0]).colour, 0u);
  EXPECT_TRUE(ResGraphTypeSample(3).empty());
}

TEST_F(ResGraphStyleItemsTest, TheSelectedItemIsFramedInNavyWithAThreePixelPen) {
  DrawResGraphFillItem(Item(4, kResGraphItemHeight, true));
  const auto rectangles = Of(CanvasCommandKind::rectangle);
  ASSERT_EQ(rectangles.size(), 2u);
  // The pattern in black on white, then the frame.
  EXPECT_EQ(canvas.BrushOf(*rectangles[0]), ResGraphPatternBrush(4, 0x000000));
  EXPECT_EQ(canvas.PenOf(*rectangles[1]).width, 3);
  EXPECT_EQ(canvas.PenOf(*rectangles[1]).colour, kNavy);
}

TEST_F(ResGraphStyleItemsTest, TheLineSampleRunsSevenPixelsBelowTheTopAndNoneForStyleZero) {
  DrawResGraphLineItem(Item(2, kResGraphItemHeight));
  const auto lines = Of(CanvasCommandKind::line);
  ASSERT_EQ(lines.size(), 1u);
  // Top 40 + 7 = 47, and the line keeps 10 pixels from both sides: 100 + 10 and 300 - 10.
  EXPECT_EQ(lines[0]->points.front(), (CanvasPoint{110, 47}));
  EXPECT_EQ(lines[0]->points.back(), (CanvasPoint{290, 47}));
  EXPECT_EQ(canvas.PenOf(*lines[0]).colour, kLightGrey);
  canvas.Clear();
  DrawResGraphLineItem(Item(0, kResGraphItemHeight));
  EXPECT_TRUE(Of(CanvasCommandKind::line).empty());
}

TEST_F(ResGraphStyleItemsTest, ASeriesIsDrawnInItsOwnStyleWithItsName) {
  const ResGraphStyle remaining{2, 1, 9, 0x808000};
  DrawResGraphStyleItem(Item(kSeriesRemaining, kResGraphTallItemHeight, true), remaining, "Remaining");
  const auto polygons = Of(CanvasCommandKind::polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0]->points[4], (CanvasPoint{120, 49}));  // the line sample
  EXPECT_EQ(canvas.BrushOf(*polygons[0]), ResGraphPatternBrush(9, 0x808000));
  EXPECT_EQ(canvas.PenOf(*polygons[0]).colour, 0x808000u);
  const auto texts = Of(CanvasCommandKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Remaining");
  EXPECT_EQ(texts[0]->textColour, kWhite);  // selected

  // Downtime shows a rectangle; a style without fill no pattern.
  canvas.Clear();
  // Type 1 gave a polygon in the type list above, so here the series decides the shape. Fill 0
  // still draws the rectangle, with a null brush.
  DrawResGraphStyleItem(Item(kSeriesDowntime, kResGraphTallItemHeight), ResGraphStyle{1, 0, 0, 0xC0C0C0}, "Downtime");
  EXPECT_TRUE(Of(CanvasCommandKind::polygon).empty());
  const auto rectangles = Of(CanvasCommandKind::rectangle);
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_EQ(canvas.BrushOf(*rectangles[0]).kind, BrushKind::null);
}

}  // namespace
}  // namespace quel
