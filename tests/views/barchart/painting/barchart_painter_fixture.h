#pragma once
// The Gantt painter on a recording canvas with hand-workable geometry: rows
// from y 50, 20 high, bars 16 high 2 below the row top, a width unit of 7,
// 21 pixels a day from x 265 (so a task's start x is 264 + 21 x its start
// and its finish x 265 + 21 x (finish + 1)).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/shape_style.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

// The worked geometry above for the view's splitters.
inline void SetWorkedGeometry(BarchartGeometry& geometry, BarchartSettings& settings) {
  settings.m_zoomLevel = 2;
  geometry.m_timescaleCharWidth = 7;
  geometry.m_rowCharWidth = 7;
  geometry.m_lineHeight = 16;
  geometry.m_rowHeight = 20;
  geometry.m_barOffset = 2;
  geometry.m_headerHeight = 50;
  geometry.m_leftSplitterX = settings.m_leftSplitterX;
  geometry.m_rightSplitterX = settings.m_rightSplitterX;
  geometry.m_chartWidth = 986;
  geometry.m_chartHeight = 386;
  geometry.m_fullHeight = 386;
  geometry.m_firstVisibleTime = 0;
  geometry.UpdateTimeScale(settings, 1);
}

class BarchartPainterFixture : public ::testing::Test {
 protected:
  BarchartPainterFixture() { SetWorkedGeometry(geometry, settings); }

  // A solid style of its own colour with a one-pixel border: it draws one
  // fill over exactly its rectangle.
  static ShapeStyle MarkedStyle(ColourRef colour) {
    ShapeStyle style;
    style.SetBlank();
    style.Value(ShapeStyle::kColor1) = static_cast<int>(colour);
    style.Value(ShapeStyle::kBarStyle) = 1;
    style.Value(ShapeStyle::kFillStyle) = 1;
    style.Value(ShapeStyle::kBorderSize) = 1;
    style.Value(ShapeStyle::kBorderColor) = 0x999999;
    return style;
  }

  void Paint(bool printing = false) {
    BarchartPainter painter(settings, geometry, plan, used, printing);
    painter.DrawChart(canvas);
  }

  std::vector<CanvasRect> Fills(ColourRef colour) const {
    std::vector<CanvasRect> rects;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).colour == colour)
        rects.push_back(command.rect);
    return rects;
  }
  // Index in the display list of the first fill of that colour; -1 none.
  int FirstFill(ColourRef colour) const {
    const auto& commands = canvas.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i)
      if (commands[i].kind == CanvasCommandKind::fillRect && canvas.BrushOf(commands[i]).colour == colour)
        return static_cast<int>(i);
    return -1;
  }
  int Count(CanvasCommandKind kind) const {
    return static_cast<int>(std::count_if(canvas.Commands().begin(), canvas.Commands().end(),
                                          [&](const CanvasCommand& command) { return command.kind == kind; }));
  }

  BarchartSettings settings;
  BarchartGeometry geometry;
  TestPaintPlan plan;
  BarchartUsedStyles used;
  FixedTextMeasurer measurer{7, 14};
  RecordingCanvas canvas{measurer};
};

}  // namespace quel
