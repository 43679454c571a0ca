/*
 * Pins down the conventions that drawing code relies on: how the recording canvas stores
 * coordinates, pens, brushes, saved state and clips, and how a mapping turns logical units into
 * device units. The scaled drawing tests then use these parts together. A CScaledGraphics object
 * works by scope, changing the canvas when it is built and undoing that when it is destroyed,
 * hence the inner blocks.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/scaled_drawing.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

class RecordingCanvasTest : public ::testing::Test {
 protected:
  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
};

TEST_F(RecordingCanvasTest, KeepsCoordinatesAsGiven) {
  canvas.FillRect({10, 20, 110, 70}, CanvasBrush::Solid(0xFF));
  canvas.MoveTo({0, 5});
  canvas.LineTo({10, 5});
  canvas.LineTo({10, 15});
  // MoveTo sets the position without recording a command, so there are one fill and two lines.
  // Each line starts where the one before it ended.
  ASSERT_EQ(canvas.Commands().size(), 3u);
  EXPECT_EQ(canvas.Commands()[0].rect, (CanvasRect{10, 20, 110, 70}));
  EXPECT_EQ(canvas.Commands()[1].points, (std::vector<CanvasPoint>{{0, 5}, {10, 5}}));
  EXPECT_EQ(canvas.Commands()[2].points, (std::vector<CanvasPoint>{{10, 5}, {10, 15}}));
  EXPECT_EQ(canvas.Position(), (CanvasPoint{10, 15}));
}

TEST_F(RecordingCanvasTest, KeepsAPenOnlyWhenItChanges) {
  // Colours hold red in the low byte: 0x0000FF is red, and 0xFF0000 in a later test is blue.
  const CanvasPen red{PenStyle::solid, 1, 0x0000FF, true, 255};
  for (int i = 0; i < 100; ++i) {
    canvas.SetPen(red);
    canvas.SetBrush(CanvasBrush::Solid(0xFF00));
    canvas.Rectangle({i, 0, i + 10, 10});
  }
  // The pen and brush the canvas starts with, plus one of each from the loop; a hundred repeats
  // add nothing.
  EXPECT_EQ(canvas.Pens().size(), 2u);
  EXPECT_EQ(canvas.Brushes().size(), 2u);
  EXPECT_EQ(canvas.PenOf(canvas.Commands().back()), red);
  // A fill's own brush does not become the current brush.
  canvas.FillRect({0, 0, 1, 1}, CanvasBrush::Solid(0x123456));
  canvas.Rectangle({0, 0, 2, 2});
  EXPECT_EQ(canvas.BrushOf(canvas.Commands().back()), CanvasBrush::Solid(0xFF00));
  // Fills that take turns keep their brushes once.
  const std::size_t before = canvas.Brushes().size();
  for (int i = 0; i < 10; ++i) {
    canvas.FillRect({0, 0, 1, 1}, CanvasBrush::Solid(0xAA));
    canvas.FillRect({0, 0, 1, 1}, CanvasBrush::Solid(0xBB));
  }
  // Twenty fills add two brushes. Comparing with the last brush alone would add one at every turn.
  EXPECT_EQ(canvas.Brushes().size(), before + 2);
}

TEST_F(RecordingCanvasTest, RestoreBringsBackTheSavedStateAndClips) {
  const CanvasPen blue{PenStyle::dash, 1, 0xFF0000, true, 255};
  canvas.SetPen(blue);
  // The saved state covers the pen, the clips and the mapping, each of which is changed below.
  canvas.SaveState();
  canvas.SetPen(CanvasPen::Null());
  canvas.PushClip({0, 0, 50, 50});
  canvas.SetMapping(CanvasMapping::ForResolution(100, 200));
  EXPECT_TRUE(canvas.RestoreState());
  EXPECT_EQ(canvas.Pen(), blue);
  EXPECT_EQ(canvas.ClipDepth(), 0u);
  EXPECT_FALSE(canvas.DeviceClip());
  EXPECT_TRUE(canvas.Mapping().IsIdentity());
  // The one saved state is used up, so a further restore reports false.
  EXPECT_FALSE(canvas.RestoreState());
}

TEST_F(RecordingCanvasTest, NestedClipsIntersectAndAPopRestoresTheOuterClip) {
  canvas.PushClip({0, 0, 100, 100});
  canvas.PushClip({50, 60, 200, 80});
  // The overlap takes the larger left and top, 50 and 60, and the smaller right and bottom, 100
  // and 80.
  EXPECT_EQ(canvas.DeviceClip(), (CanvasRect{50, 60, 100, 80}));
  canvas.PushClip({300, 300, 400, 400});
  // Clips that do not meet give an empty rectangle, which is not the same as having no clip: an
  // empty one lets nothing through.
  EXPECT_TRUE(canvas.DeviceClip()->IsEmpty());
  EXPECT_TRUE(canvas.PopClip());
  EXPECT_TRUE(canvas.PopClip());
  EXPECT_EQ(canvas.DeviceClip(), (CanvasRect{0, 0, 100, 100}));
  EXPECT_TRUE(canvas.PopClip());
  EXPECT_FALSE(canvas.DeviceClip());
  EXPECT_FALSE(canvas.PopClip());
  EXPECT_EQ(canvas.Commands()[1].kind, CanvasCommandKind::pushClip);
  // The command keeps the rectangle as it was pushed, with 200 and not the 100 left after
  // intersecting.
  EXPECT_EQ(canvas.Commands()[1].rect, (CanvasRect{50, 60, 200, 80}));
}

TEST(CanvasMapping, MapsOneResolutionOntoAnother) {
  const CanvasMapping mapping = CanvasMapping::ForResolution(300, 1200);
  // The factor is 1200 / 300 = 4, so 150 becomes 600. On the way back 1202 / 4 = 300.5 rounds to
  // 301.
  EXPECT_EQ(mapping.ToDevice(CanvasRect{0, 0, 300, 150}), (CanvasRect{0, 0, 1200, 600}));
  EXPECT_EQ(mapping.ToDeviceLength(-3), -12);
  EXPECT_EQ(mapping.ToLogicalX(1202), 301);
  CanvasMapping shifted = CanvasMapping::ForResolution(2, 3);
  // The origin is added after scaling and rounding: 10 + 2 = 12 and 20 - 2 = 18.
  shifted.deviceOrigin = {10, 20};
  EXPECT_EQ(shifted.ToDevice(CanvasPoint{1, -1}), (CanvasPoint{12, 18}));  // 1.5 and -1.5 round away from 0
  // A zero divisor gives 0 instead of a division fault.
  EXPECT_EQ(MulDivRound(5, 1, 0), 0);
}

TEST(ScaledDrawing, ThreeHundredUnitsAtThreeHundredDpiMakeOneInch) {
  FixedTextMeasurer measurer;
  RecordingCanvas printer(measurer);
  printer.SetDeviceResolution(600);
  {
    // 300 units to the inch on a 600 dpi device doubles each coordinate until the block ends.
    CScaledGraphics scaled(printer, true, false, 300);
    EXPECT_TRUE(scaled.IsScaling());
    CanvasRect inch{0, 0, 300, 300};
    LogicalToDeviceRect(printer, inch, false);
    EXPECT_EQ(inch, (CanvasRect{0, 0, 600, 600}));
    CanvasRect untouched{0, 0, 300, 300};
    // With true as the last argument the rectangle is left as it is, despite the active mapping.
    LogicalToDeviceRect(printer, untouched, true);
    EXPECT_EQ(untouched, (CanvasRect{0, 0, 300, 300}));
  }
  EXPECT_TRUE(printer.Mapping().IsIdentity());
}

TEST(ScaledDrawing, ScreenAndPreviewDoNotScale) {
  FixedTextMeasurer measurer;
  RecordingCanvas screen(measurer);
  screen.SetDeviceResolution(600);
  {
    CScaledGraphics onScreen(screen, false, false, 300);
    // On screen no state is saved, so changes made to the canvas in such a block would stay.
    EXPECT_FALSE(onScreen.SavedState());
    EXPECT_TRUE(screen.Mapping().IsIdentity());
  }
  {
    CScaledGraphics preview(screen, true, true, 300);
    EXPECT_TRUE(preview.SavedState());
    EXPECT_FALSE(preview.IsScaling());
    // Preview does not scale but does save, so this pen must be gone after the block.
    screen.SetPen(CanvasPen::Null());
  }
  EXPECT_EQ(screen.Pen(), CanvasPen{});
}

TEST(ScaledDrawing, GdiRectGivesOriginAndSize) {
  const CGDIRect rect(10, 20, 110, 70);
  // CGDIRect takes edges while RectF holds a size: 110 - 10 = 100 wide and 70 - 20 = 50 high.
  EXPECT_EQ(rect.ToRectF(), (RectF{10, 20, 100, 50}));
}

}  // namespace
}  // namespace quel
