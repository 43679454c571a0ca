/*
 * Paints the edges of one cell into a canvas that records drawing commands, then checks the
 * recorded lines by pen colour and end points. Row line, column line and border have different
 * colours, so a line's colour tells which part it is. Commands pile up in a canvas, so tests that
 * compare several paints give the later ones a new canvas. Coordinates count from the cell's own
 * top left corner.
 */
#include "companions/quelgrid/paint/cell_edges.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

constexpr ColourRef kEdgesRowLine = 0x0000AA;
constexpr ColourRef kEdgesColLine = 0x00AA00;

// The measurer must be declared before the canvas, since members are built in that order and the
// canvas is built from it.
class GridCellEdgesCanvas : public ::testing::Test {
 protected:
  GridCellEdgesCanvas() {
    look.LightColor = 0xEEEEEE;
    look.BorderColor = 0x777777;
    look.DarkColor = 0x333333;
    frame.width = 60;
    frame.height = 21;
    frame.rowLineColour = static_cast<std::int32_t>(kEdgesRowLine);
    frame.colLineColour = static_cast<std::int32_t>(kEdgesColLine);
  }
  // The lines drawn in a colour, as (from, to) pairs.
  std::vector<CanvasCommand> LinesIn(ColourRef colour) const {
    std::vector<CanvasCommand> lines;
    for (const CanvasCommand& c : canvas.Commands()) {
      // The pen is an index into Pens(), so it is looked up only once the command is known to be a
      // line.
      if (c.kind == CanvasCommandKind::line && canvas.Pens()[c.pen].colour == colour) lines.push_back(c);
    }
    return lines;
  }
  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
  GridCellLook look;
  GridCellEdgeFrame frame;
};

TEST_F(GridCellEdgesCanvas, BoxesKeepTheGridLinesAndRaisedStylesReplaceThem) {
  struct StyleLinesCase {
    std::int32_t style;
    bool gridLines;
  };
  for (const StyleLinesCase& c : std::vector<StyleLinesCase>{{kGridCellFlat, true},
                                                             {kGridCellBox, true},
                                                             {kGridCellRoundBox, true},
                                                             {kGridCellBox | kGridCustomDraw, true},
                                                             {kGridCellInset, false},
                                                             {kGridCellRaised, false},
                                                             {kGridCellButton, false}}) {
    // A canvas kept across the loop would still hold the flat style's row line and report it for
    // the inset, raised and button styles.
    RecordingCanvas fresh(measurer);
    look.Style = c.style;
    PaintGridCellEdges(fresh, look, frame);
    bool rowLine = false;
    for (const CanvasCommand& command : fresh.Commands()) {
      rowLine = rowLine || (command.kind == CanvasCommandKind::line && fresh.Pens()[command.pen].colour == kEdgesRowLine);
    }
    EXPECT_EQ(rowLine, c.gridLines) << "style " << c.style;
  }
}

TEST_F(GridCellEdgesCanvas, GridLinesAreTheCellsOwnBottomAndRight) {
  // Bit 1 asks for the bottom line, and 3 adds the right one. In a 60 by 21 cell the last column
  // is 59 and the last row 20. With both lines the bottom one ends at x 59, where the right one
  // starts; alone it runs on to 60.
  frame.gridLines = 3;
  PaintGridCellEdges(canvas, look, frame);
  const auto bottom = LinesIn(kEdgesRowLine);
  const auto right = LinesIn(kEdgesColLine);
  ASSERT_EQ(bottom.size(), 1U);
  ASSERT_EQ(right.size(), 1U);
  EXPECT_EQ(bottom[0].points, (std::vector<CanvasPoint>{{0, 20}, {59, 20}}));
  EXPECT_EQ(right[0].points, (std::vector<CanvasPoint>{{59, 20}, {59, -1}}));
  RecordingCanvas onlyBottom(measurer);
  frame.gridLines = 1;
  PaintGridCellEdges(onlyBottom, look, frame);
  ASSERT_EQ(onlyBottom.Commands().size(), 1U);
  EXPECT_EQ(onlyBottom.Commands()[0].points, (std::vector<CanvasPoint>{{0, 20}, {60, 20}}));
  RecordingCanvas none(measurer);
  frame.gridLines = 0;
  PaintGridCellEdges(none, look, frame);
  EXPECT_TRUE(none.Commands().empty());
}

TEST_F(GridCellEdgesCanvas, PressedButtonIsDarkTopLeftWithoutGridLines) {
  look.Mode = kGridModePressButton;
  look.Style = kGridCellRaised;  // pressed, it shows no raised edges and no grid lines
  frame.buttonPressed = true;
  EXPECT_TRUE(GridCellShownPressed(look, frame));
  PaintGridCellEdges(canvas, look, frame);
  // This is the fixture's BorderColor. The first of the two lines runs up the left side, from y 20
  // to y 0.
  const auto dark = LinesIn(0x777777);
  ASSERT_EQ(dark.size(), 2U);
  EXPECT_EQ(dark[0].points, (std::vector<CanvasPoint>{{0, 20}, {0, 0}}));
  EXPECT_TRUE(LinesIn(kEdgesRowLine).empty());
  // A command button held by the mouse shows pressed; a text cell does not.
  GridCellEdgeFrame held;
  held.held = true;
  look.Mode = kGridModeCommandButton;
  EXPECT_TRUE(GridCellShownPressed(look, held));
  look.Mode = 3;
  EXPECT_FALSE(GridCellShownPressed(look, held));
}

TEST_F(GridCellEdgesCanvas, PressedFlatCellKeepsItsGridLines) {
  // The press alone does not remove grid lines: the raised style above loses them, the flat one
  // keeps its row line.
  frame.buttonPressed = true;
  look.Style = kGridCellFlat;
  PaintGridCellEdges(canvas, look, frame);
  EXPECT_EQ(LinesIn(kEdgesRowLine).size(), 1U);
  EXPECT_EQ(LinesIn(0x777777).size(), 4U);  // the frame around the cell
}

TEST_F(GridCellEdgesCanvas, EmptyCellDrawsNothing) {
  // One zero side is enough to draw nothing; the height is still 21.
  frame.width = 0;
  PaintGridCellEdges(canvas, look, frame);
  EXPECT_TRUE(canvas.Commands().empty());
}

}  // namespace
}  // namespace quel
