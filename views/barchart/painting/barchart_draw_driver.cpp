/*
 * Runs a repaint as a fixed sequence: the time scale goes into the geometry first, the passes
 * follow, and the scroll range is computed from that same geometry at the end.
 */
#include "views/barchart/painting/barchart_draw_driver.h"

#include "platform/drawing/chart_canvas.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

BarchartDrawResult DrawBarchart(BarchartGeometry& geometry, const BarchartSettings& settings,
                                const BarchartDrawState& state, ChartCanvas& canvas, BarchartPasses& passes) {
  BarchartDrawResult result;
  if (!state.initialised || !state.planLoaded) return result;
  if (!state.drawingForbidden) {
    geometry.m_pixelsPerUnit = geometry.UpdateTimeScale(settings, state.unitsPerDay);
    passes.DrawLeftHeadings(canvas);
    passes.DrawLeftCells(canvas);
    passes.DrawChartBackground(canvas);
    passes.DrawTimescaleHeader(canvas, geometry.m_leftSplitterX + 4);
    passes.DrawChart(canvas);
    passes.DrawRightHeadings(canvas);
    passes.DrawRightCells(canvas);
    // The anchor pass runs twice, clipped first to the left sheet and then to the right one, so
    // that what it draws cannot spill onto the chart between them.
    canvas.PushClip({14, geometry.m_headerHeight, geometry.m_leftSplitterX, geometry.m_chartHeight});
    passes.DrawAnchorCell(canvas, state.focused);
    canvas.PopClip();
    canvas.PushClip({geometry.m_rightSplitterX, geometry.m_headerHeight, geometry.m_chartWidth,
                     geometry.m_chartHeight});
    passes.DrawAnchorCell(canvas, state.focused);
    canvas.PopClip();
  }
  result.drawn = !state.drawingForbidden;
  // Filled in even when drawing is forbidden, from the scale the geometry already holds.
  result.chartScroll = ChartScrollRange(geometry, state.planFirst, state.planLast);
  return result;
}

}  // namespace quel
