/*
 * Lays out and draws a graph picture with optional statistics in units of 1/96 inch, independent
 * of the output device. The body functions convert page sizes into those units, LayoutGraphPicture
 * divides the body, and ComposeGraphPicture paints statistics, graph and frame in that order.
 * GraphPagePictureOf wraps a painter so that the same layout is scaled onto the pixels a page body
 * covers.
 */
#include "outputs/common/graph_picture.h"

#include <algorithm>
#include <utility>

#include "document/print/page_setup.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/chart_canvas.h"
#include "outputs/common/risk_stat_grid.h"
#include "outputs/common/risk_stat_grid_painter.h"

namespace quel {
namespace {

constexpr int kTenthsMmPerInch = 254;
constexpr int kMillimetreTenths = 10;

// Gives the grid its own row count back however painting ends.
class RowCountScope {
 public:
  explicit RowCountScope(CGridRiskStat& grid) : grid_(grid), rows_(grid.GetRowCount()) {
    if (rows_ < kGraphPictureMinimumRows) grid_.SetRowCount(kGraphPictureMinimumRows);
  }
  ~RowCountScope() { grid_.SetRowCount(rows_); }
  RowCountScope(const RowCountScope&) = delete;
  RowCountScope& operator=(const RowCountScope&) = delete;

 private:
  CGridRiskStat& grid_;
  int rows_;
};

}  // namespace

CanvasRect GraphPictureBody(int widthTenthsMm, int heightTenthsMm) {
  // 2540 tenths of a millimetre are 10 inches and give 960 units.
  return {0, 0, MulDivRound(widthTenthsMm, kGraphPictureDpi, kTenthsMmPerInch),
          MulDivRound(heightTenthsMm, kGraphPictureDpi, kTenthsMmPerInch)};
}

CanvasRect GraphPictureBodyOf(const CPageSetup& setup, int pageWidthTenthsMm, int pageHeightTenthsMm) {
  const PageRect body = setup.GetBodySize(pageWidthTenthsMm, pageHeightTenthsMm);
  // Margins larger than the page would give a negative size; it becomes zero instead.
  return GraphPictureBody(std::max(body.right - body.left, 0), std::max(body.bottom - body.top, 0));
}

CanvasRect GraphPictureBodyOnPage(const CPageSetup& setup, int pageWidthTenthsMm, int pageHeightTenthsMm) {
  const CanvasRect body = GraphPictureBodyOf(setup, pageWidthTenthsMm, pageHeightTenthsMm);
  const int left = MulDivRound(kMillimetreTenths * setup.leftMargin, kGraphPictureDpi, kTenthsMmPerInch);
  // The margin is in millimetres and the header height already in tenths, so just the margin is
  // multiplied by 10.
  const int top = MulDivRound(kMillimetreTenths * setup.topMargin + setup.header.blockHeight, kGraphPictureDpi,
                              kTenthsMmPerInch);
  return {left, top, left + body.Width(), top + body.Height()};
}

GraphPictureLayout LayoutGraphPicture(const CanvasRect& body, bool withStatistics) {
  GraphPictureLayout layout;
  layout.body = body;
  layout.clip = body.Inflated(kGraphPictureClipMargin, kGraphPictureClipMargin);
  layout.graph = body;
  if (withStatistics) {
    // The integer division truncates: a width of 700 gives 466 to the graph and 234 to the
    // statistics. Both use the same split edge, so no gap opens between them.
    const int split = body.left + body.Width() * 2 / 3;
    layout.graph.right = split;
    layout.statistics = {split, body.top, body.right, body.bottom};
  }
  return layout;
}

void ComposeGraphPicture(ChartCanvas& canvas, const CanvasRect& body, CGridRiskStat* statistics,
                         const GraphPainter& paintGraph) {
  const GraphPictureLayout layout = LayoutGraphPicture(body, statistics != nullptr);
  canvas.SaveState();
  canvas.PushClip(layout.clip);
  if (statistics) {
    // The scope ends with this block, so the grid has its own row count again before the graph
    // painter runs.
    const RowCountScope rows(*statistics);
    PaintRiskStatGrid(canvas, *statistics, layout.statistics);
  }
  if (paintGraph) {
    canvas.SaveState();
    paintGraph(canvas, layout.graph);
    canvas.RestoreState();
  }
  // The frame comes last so that the graph and statistics cannot cover it; the null brush keeps
  // the rectangle from filling over them.
  canvas.SetPen({PenStyle::solid, kGraphPictureFrameWidth, MakeRgb(0, 0, 0), false, 255});
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle(body);
  canvas.PopClip();
  canvas.RestoreState();
}

GraphPagePicture GraphPagePictureOf(GraphBodyPainter paint) {
  return [paint = std::move(paint)](ChartCanvas& canvas, const CanvasRect& body) {
    // Must be computed before SetMapping below replaces the mapping that places the body.
    const CanvasRect device = canvas.Mapping().ToDevice(body);
    const CanvasRect picture = GraphPictureBody(body.Width(), body.Height());
    if (picture.Width() <= 0 || device.Width() <= 0) return;
    // Picture units onto the device pixels the body covers.
    CanvasMapping mapping;
    // The widths alone set the scale. A body 1270 wide gives 480 units; over 3000 device pixels
    // one unit covers 6.25.
    mapping.logicalUnits = picture.Width();
    mapping.deviceUnits = device.Width();
    mapping.deviceOrigin = {device.left, device.top};
    canvas.SetMapping(mapping);
    paint(canvas, picture);
  };
}

}  // namespace quel
