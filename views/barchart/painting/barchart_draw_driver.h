#pragma once
// The Gantt view's repaint: sets the scale, runs the painter's passes in
// their order on the back buffer's canvas with the date header between the
// chart background and the chart, and gives the chart's scroll bar the
// plan's range. The window owns the back buffer and copies it to the screen.
#include "views/barchart/geometry/barchart_geometry.h"

namespace quel {

class BarchartSettings;
class ChartCanvas;

// The painter's passes, in the order the driver calls them.
class BarchartPasses {
 public:
  virtual ~BarchartPasses() = default;
  virtual void DrawLeftHeadings(ChartCanvas& canvas) = 0;
  virtual void DrawLeftCells(ChartCanvas& canvas) = 0;
  virtual void DrawChartBackground(ChartCanvas& canvas) = 0;
  // The date header, at the chart area's left edge x.
  virtual void DrawTimescaleHeader(ChartCanvas& canvas, int chartLeft) = 0;
  virtual void DrawChart(ChartCanvas& canvas) = 0;
  virtual void DrawRightHeadings(ChartCanvas& canvas) = 0;
  virtual void DrawRightCells(ChartCanvas& canvas) = 0;
  // The anchor cell's frame and an open in-place editor, in the sheet clip.
  virtual void DrawAnchorCell(ChartCanvas& canvas, bool focused) = 0;
};

// What the view supplies to a repaint.
struct BarchartDrawState {
  // The view's initial update has run.
  bool initialised = false;
  bool planLoaded = false;
  // The document is in a state that forbids drawing.
  bool drawingForbidden = false;
  bool focused = false;
  int unitsPerDay = 1;
  // The plan's horizontal range.
  int planFirst = 0;
  int planLast = 0;
};

struct BarchartDrawResult {
  bool drawn = false;
  ScrollRange chartScroll;
};

// Runs a repaint; the canvas is the back buffer of m_chartWidth by
// m_fullHeight.
BarchartDrawResult DrawBarchart(BarchartGeometry& geometry, const BarchartSettings& settings,
                                const BarchartDrawState& state, ChartCanvas& canvas, BarchartPasses& passes);

}  // namespace quel
