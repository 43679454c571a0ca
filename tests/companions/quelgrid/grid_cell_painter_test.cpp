/*
 * Paints whole cells and checks how the layers follow each other: the ground first, then an
 * optional host drawing, then text or check box, and the edges. A host can cancel the rest or fail
 * by throwing, and the cell must come out with its clips balanced in both cases. The results are
 * read from the recorded commands, by kind, colour or position.
 */
#include "companions/quelgrid/paint/cell_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "companions/quelgrid/paint/cell_edges.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// Differs from the other colours set here, so the host's fill can be told from the ground.
constexpr ColourRef kPainterHostColour = 0x00ABCD;

class PainterTestDrawer : public GridCellDrawer {
 public:
  void DrawCell(ChartCanvas& canvas, bool& cancel) override {
    // The clip is left pushed on both ways out. The tests that expect ClipDepth() to be 0
    // afterwards therefore show that the painter takes back what the host leaves behind.
    canvas.PushClip({0, 0, 10, 10});
    canvas.FillRect({1, 1, 5, 5}, CanvasBrush::Solid(kPainterHostColour));
    // Throws before cancel is written, so a failing host leaves that flag as the painter set it.
    if (fail) throw std::runtime_error("host failed");
    cancel = cancelDrawing;
  }
  bool cancelDrawing = false;
  bool fail = false;
};

class GridCellPainterCanvas : public ::testing::Test {
 protected:
  GridCellPainterCanvas() {
    look.BackColor = 0xFFFFFF;
    look.ForeColor = 0;
    look.FontSize = 8;
    look.BorderColor = 0x777777;
    cell.width = 60;
    cell.height = 21;
    cell.rowLineColour = 0x0000AA;
    cell.colLineColour = 0x00AA00;
  }
  std::size_t Count(CanvasCommandKind kind) const {
    return static_cast<std::size_t>(std::count_if(canvas.Commands().begin(), canvas.Commands().end(),
                                                  [kind](const CanvasCommand& c) { return c.kind == kind; }));
  }
  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
  GridCellLook look;
  GridCellPaint cell;
  PainterTestDrawer host;
};

TEST_F(GridCellPainterCanvas, CancelledCustomDrawShowsOnlyTheGroundAndTheHost) {
  look.Style = kGridCellBox | kGridCustomDraw;
  host.cancelDrawing = true;
  PaintGridCell(canvas, look, "text", cell, &host);
  // The cancel ends the edges as well as the text, although the style asks for a box.
  EXPECT_EQ(Count(CanvasCommandKind::fillRect), 2U);  // ground, host
  EXPECT_EQ(Count(CanvasCommandKind::text), 0U);
  EXPECT_EQ(Count(CanvasCommandKind::line), 0U);
  EXPECT_EQ(canvas.ClipDepth(), 0U);
}

TEST_F(GridCellPainterCanvas, HostThatThrowsLosesItsLayerAndTheCellPaintsOn) {
  look.Style = kGridCustomDraw;
  host.fail = true;
  PaintGridCell(canvas, look, "text", cell, &host);
  // The ground is laid again over the host's drawing, then text and lines follow.
  std::vector<ColourRef> fills;
  for (const CanvasCommand& c : canvas.Commands()) {
    if (c.kind == CanvasCommandKind::fillRect) fills.push_back(canvas.Brushes()[c.brush].colour);
  }
  // The recording only grows, so the host's fill stays in the list; it is lost because the second
  // ground covers it. The exception must not leave PaintGridCell, or the test would fail before
  // this point.
  EXPECT_EQ(fills, (std::vector<ColourRef>{0xFFFFFF, kPainterHostColour, 0xFFFFFF}));
  EXPECT_EQ(Count(CanvasCommandKind::text), 1U);
  EXPECT_EQ(canvas.ClipDepth(), 0U);
}

TEST_F(GridCellPainterCanvas, CheckBoxCellDrawsNoText) {
  look.Mode = kGridModeCheckBox;
  // For a check box cell the text is the value that sets the tick, not something to show.
  PaintGridCell(canvas, look, "True", cell, nullptr);
  EXPECT_EQ(Count(CanvasCommandKind::text), 0U);
  EXPECT_EQ(Count(CanvasCommandKind::polyline), 3U);
  EXPECT_EQ(Count(CanvasCommandKind::rectangle), 1U);
}

TEST_F(GridCellPainterCanvas, PressedButtonContentMovesOnePixel) {
  look.Mode = kGridModeCommandButton;
  PaintGridCell(canvas, look, "go", cell, nullptr);
  RecordingCanvas pressed(measurer);
  cell.held = true;
  PaintGridCell(pressed, look, "go", cell, nullptr);
  const auto textOf = [](const RecordingCanvas& c) {
    return *std::find_if(c.Commands().begin(), c.Commands().end(),
                         [](const CanvasCommand& command) { return command.kind == CanvasCommandKind::text; });
  };
  // Both paints differ only in held, so the shift of 1, 1 comes from the press.
  EXPECT_EQ(textOf(pressed).rect, textOf(canvas).rect.Offset(1, 1));
}

TEST_F(GridCellPainterCanvas, RoundBoxKeepsTheLastColumnAndRowInTheControlColour) {
  look.Style = kGridCellRoundBox;
  cell.gridBack = 0xF0F0F0;
  PaintGridCell(canvas, look, "", cell, nullptr);
  const auto& commands = canvas.Commands();
  ASSERT_GE(commands.size(), 3U);
  // The control colour fills first, then the clip of 59 by 20 keeps later layers off column 59 and
  // row 20 of the 60 by 21 cell. The clip has to be popped last, after the edges.
  EXPECT_EQ(canvas.Brushes()[commands[0].brush], CanvasBrush::Solid(0xF0F0F0));
  EXPECT_EQ(commands[1].kind, CanvasCommandKind::pushClip);
  EXPECT_EQ(commands[1].rect, (CanvasRect{0, 0, 59, 20}));
  EXPECT_EQ(commands.back().kind, CanvasCommandKind::popClip);
}

TEST_F(GridCellPainterCanvas, EmptyCellPaintsNothing) {
  cell.height = 0;
  PaintGridCell(canvas, look, "x", cell, &host);
  EXPECT_TRUE(canvas.Commands().empty());
}

}  // namespace
}  // namespace quel
