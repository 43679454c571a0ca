// The graph-with-statistics picture through the recording canvas: areas,
// clip, frame and the statistics laid out for 30 rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/risk_stat_grid.h"
#include "outputs/common/risk_stat_grid_painter.h"

namespace quel {
namespace {

// An A4 landscape page less 20 mm margins and room for header and footer.
const CanvasRect kBody = GraphPictureBody(2970 - 400, 2100 - 600);

// Fills a grid with twelve rows, fewer than the thirty drawn, so composing has to pad it. The
// values run from "0" to "110", and rows 0, 4 and 8 get true as the third argument.
CGridRiskStat TwelveRows(const TextMeasurer& measurer) {
  CGridRiskStat grid(measurer);
  for (int i = 0; i < 12; ++i) grid.AddRow("Label " + std::to_string(i), std::to_string(i * 10), i % 4 == 0, false);
  return grid;
}

TEST(GraphPictureTest, BodyComesFromThePageSetupAtTheFixedResolution) {
  // The page size is in tenths of a millimetre: 2540 is 254 mm or 10 inches, and 1270 is 5 inches,
  // each multiplied by the dots per inch.
  EXPECT_EQ(GraphPictureBody(2540, 1270), (CanvasRect{0, 0, kGraphPictureDpi * 10, kGraphPictureDpi * 5}));
}

TEST(GraphPictureTest, GraphTakesTwoThirdsBesideTheStatisticsOrTheWholeBody) {
  const CanvasRect body{0, 0, 900, 600};
  const GraphPictureLayout with = LayoutGraphPicture(body, true);
  EXPECT_EQ(with.graph, (CanvasRect{0, 0, 600, 600}));
  EXPECT_EQ(with.statistics, (CanvasRect{600, 0, 900, 600}));
  // The clip reaches 3 units beyond the body on all four sides, with or without statistics beside
  // the graph.
  EXPECT_EQ(with.clip, (CanvasRect{-3, -3, 903, 603}));
  const GraphPictureLayout without = LayoutGraphPicture(body, false);
  EXPECT_EQ(without.graph, body);
  EXPECT_TRUE(without.statistics.IsEmpty());
}

TEST(GraphPictureTest, TwelveStatisticsRowsAreDrawnAsThirtyAndComeBack) {
  FixedTextMeasurer measurer;
  CGridRiskStat grid = TwelveRows(measurer);
  RecordingCanvas canvas(measurer);
  CanvasRect graphArea;
  // The callback draws nothing and just records the area it is given.
  ComposeGraphPicture(canvas, kBody, &grid, [&](ChartCanvas&, const CanvasRect& area) { graphArea = area; });
  // The padding is temporary: once composing returns, the caller's grid has its twelve rows again.
  EXPECT_EQ(grid.GetRowCount(), 12);
  const GraphPictureLayout layout = LayoutGraphPicture(kBody, true);
  EXPECT_EQ(graphArea, layout.graph);

  // One row line across the statistics area per row drawn.
  std::set<int> rowLines;
  for (const CanvasCommand& c : canvas.Commands())
    if (c.kind == CanvasCommandKind::line && canvas.PenOf(c).colour == kRiskStatGridLineColour &&
        c.points[0].y == c.points[1].y && c.points[0].x == layout.statistics.left)
      rowLines.insert(c.points[0].y);
  EXPECT_EQ(rowLines.size(), static_cast<std::size_t>(kGraphPictureMinimumRows));
}

TEST(GraphPictureTest, ClipAndFrameHoldTheBody) {
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  // Both the grid and the drawing callback may be left out; clip and frame are drawn regardless.
  ComposeGraphPicture(canvas, kBody, nullptr, {});
  const auto& commands = canvas.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front().kind, CanvasCommandKind::pushClip);
  // The frame's pen is 2 wide and can spill over the body's edge, so a clip of exactly the body
  // could cut it.
  EXPECT_EQ(commands.front().rect, kBody.Inflated(3, 3));
  const auto frame = std::find_if(commands.begin(), commands.end(),
                                  [](const CanvasCommand& c) { return c.kind == CanvasCommandKind::rectangle; });
  ASSERT_NE(frame, commands.end());
  EXPECT_EQ(frame->rect, kBody);
  const CanvasPen& pen = canvas.PenOf(*frame);
  EXPECT_EQ(pen.style, PenStyle::solid);
  EXPECT_EQ(pen.width, 2);
  EXPECT_EQ(pen.colour, MakeRgb(0, 0, 0));
  // A null brush leaves the inside unfilled, so the frame can't cover the graph.
  EXPECT_EQ(canvas.BrushOf(*frame).kind, BrushKind::null);
  // The clip pushed first is popped last, so it holds for all the drawing in between.
  EXPECT_EQ(commands.back().kind, CanvasCommandKind::popClip);
}

TEST(GraphPictureTest, AGridOfThirtyOrMoreRowsKeepsItsRows) {
  FixedTextMeasurer measurer;
  CGridRiskStat grid(measurer);
  for (int i = 0; i < 34; ++i) grid.AddRow("L", "V", false, false);
  RecordingCanvas canvas(measurer);
  ComposeGraphPicture(canvas, kBody, &grid, {});
  // With 34 rows the minimum of thirty is already met, so rows are neither added nor cut off.
  EXPECT_EQ(grid.GetRowCount(), 34);
}

}  // namespace
}  // namespace quel
