/*
 * Checks the layers inside a cell: which texts tick a check box, where the box goes, and what is
 * filled behind the content. The first two are plain functions tested by tables. The ground is
 * painted into a recording canvas whose command count grows through the test.
 */
#include "companions/quelgrid/paint/cell_layers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "companions/quelgrid/looks/shade_color.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

TEST(GridCellLayers, CheckBoxTextTicksOnlyForTrueOrANonZeroNumber) {
  for (const std::string text : {"True", "TRUE", "true", "-1", "1", "2.5"}) {
    EXPECT_TRUE(GridCellTextIsTrue(text)) << text;
  }
  // A number has to fill the whole text, so "1x" is false, and "0.0" counts as zero.
  for (const std::string text : {"0", "False", "", "yes", "1x", "0.0", "-"}) {
    EXPECT_FALSE(GridCellTextIsTrue(text)) << text;
  }
}

struct CheckBoxPlaceCase {
  int width;
  int height;
  std::int32_t align;
  CanvasPoint origin;
};

TEST(GridCellLayers, CheckBoxMovesWithTheAlignmentFlags) {
  // In a 60 by 24 cell, right puts the origin at 60 - 18 = 42 and bottom puts it at 24 - 18 = 6.
  // Without flags it stays at 2, 2.
  const std::vector<CheckBoxPlaceCase> cases = {
      {60, 24, 8, {2, 6}},   // bottom
      {60, 24, 2, {42, 2}},  // right
      {20, 20, 1 | 4, {3, 3}},
      {60, 24, 0, {2, 2}},
      {60, 24, 1 | 2, {42, 2}},  // right wins over centre
  };
  for (const CheckBoxPlaceCase& c : cases) {
    EXPECT_EQ(GridCheckBoxOrigin(c.width, c.height, c.align, 1), c.origin) << c.width << "x" << c.height << " " << c.align;
  }
}

class GridCellLayersCanvas : public ::testing::Test {
 protected:
  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
};

TEST_F(GridCellLayersCanvas, GroundIsTheColourTheGradientOrTheSelection) {
  GridCellLook look;
  look.BackColor = 0x00FF00;
  PaintGridCellGround(canvas, look, 60, 21, std::nullopt);
  ASSERT_EQ(canvas.Commands().size(), 1U);
  EXPECT_EQ(canvas.Commands()[0].rect, (CanvasRect{0, 0, 60, 21}));
  EXPECT_EQ(canvas.Brushes()[canvas.Commands()[0].brush], CanvasBrush::Solid(0x00FF00));

  look.GradientMode = 4;  // vertical, the start colour at the bottom
  look.GradientStart.Color = 0x0000FF;
  look.GradientStop.Color = 0xFF0000;
  // A selection colour is laid over the gradient, not in its place, so this call adds two fills
  // and the count goes from 1 to 3.
  PaintGridCellGround(canvas, look, 60, 21, ColourRef{0x123456});
  ASSERT_EQ(canvas.Commands().size(), 3U);
  EXPECT_EQ(canvas.Brushes()[canvas.Commands()[1].brush],
            CanvasBrush::Gradient({0, 0, 60, 21}, true, 0xFF0000, 0x0000FF));
  EXPECT_EQ(canvas.Brushes()[canvas.Commands()[2].brush], CanvasBrush::Solid(0x123456));

  // The count stays at 3, so there is no fallback to BackColor either.
  look.GradientMode = 7;  // out of range: nothing
  PaintGridCellGround(canvas, look, 60, 21, std::nullopt);
  EXPECT_EQ(canvas.Commands().size(), 3U);
}

}  // namespace
}  // namespace quel
