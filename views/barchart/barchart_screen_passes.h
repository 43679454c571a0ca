#pragma once
// The Gantt view's repaint passes on screen: column headings, the sheets'
// cell texts by row, the chart's background, the date header and each
// task's bar in its style. Links, texts beside bars, symbols, downtime and
// the rest of the chart's marks are drawn by the painters that follow.
#include "views/barchart/barchart_draw_driver.h"
#include "views/common/timescale/timescale_header.h"

namespace quel {

class CViewBarchart;

class BarchartScreenPasses final : public BarchartPasses {
 public:
  // The view and the plan must outlive the passes.
  BarchartScreenPasses(const CViewBarchart& view, const TimescalePlan& plan) : view_(view), plan_(plan) {}

  void DrawLeftHeadings(ChartCanvas& canvas) override;
  void DrawLeftCells(ChartCanvas& canvas) override;
  void DrawChartBackground(ChartCanvas& canvas) override;
  void DrawTimescaleHeader(ChartCanvas& canvas, int chartLeft) override;
  void DrawChart(ChartCanvas& canvas) override;
  void DrawRightHeadings(ChartCanvas& canvas) override;
  void DrawRightCells(ChartCanvas& canvas) override;
  void DrawAnchorCell(ChartCanvas& /*canvas*/, bool /*focused*/) override {}

 private:
  // A sheet's columns first..first+count-1 from x `left` to `right`.
  void DrawHeadings(ChartCanvas& canvas, int first, int count, int left, int right) const;
  void DrawCells(ChartCanvas& canvas, int first, int count, int left, int right) const;
  // The rows that show from the top row down to the chart's bottom.
  int VisibleRowCount() const;

  const CViewBarchart& view_;
  const TimescalePlan& plan_;
};

}  // namespace quel
