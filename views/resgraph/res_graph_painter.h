#pragma once
// Draws one resource graph: the left pane with the resource's title and the
// value axis, the timescale header, rule lines, downtime, the series (with
// the over-demand split of Remaining), the baseline and the data date line.
// One painter is made for each paint.
#include <span>
#include <string>

#include "views/common/timescale/document_timescale_plan.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/resgraph/res_graph_scale.h"
#include "views/resgraph/res_graph_series.h"

namespace quel {

class CBrenmoDoc;
class ChartCanvas;
struct ResGraphSettings;
struct ResGraphStyle;
struct TimescaleHeader;
struct TimescalePlan;

// Where the graph lies on the canvas, copied from the view (or set by the
// print driver).
struct ResGraphFrame {
  int rightEdge = 0;
  int graphBottom = 0;
  int clipHeight = 0;
  int leftPaneWidth = 261;
  int firstVisible = 0;
  int lastVisible = 0;
  double pixelsPerSubUnit = 10.0;
  // -1: no resource shown.
  int resource = -1;
  bool printing = false;
};

// The header of a resource graph from its settings and frame.
TimescaleHeader MakeResGraphTimescaleHeader(const ResGraphSettings& settings, const ResGraphMetrics& metrics,
                                            const ResGraphFrame& frame, const TimescalePlan& plan);
// The header keeps a pointer to the plan: a temporary would die before it is drawn.
TimescaleHeader MakeResGraphTimescaleHeader(const ResGraphSettings& settings, const ResGraphMetrics& metrics,
                                            const ResGraphFrame& frame, const TimescalePlan&& plan) = delete;

class ResGraphPainter {
 public:
  // `tasks` are the view's listed tasks, `visibleRows` how many rows show.
  ResGraphPainter(CBrenmoDoc& document, const ResGraphSettings& settings, const ResGraphMetrics& metrics,
                  const ResGraphFrame& frame, std::span<const int> tasks, int visibleRows);

  // The view's kept series, reused while they still apply; without one the
  // series are computed for this paint.
  void UseSeriesCache(ResGraphSeriesCache& cache) { cache_ = &cache; }
  void Paint(ChartCanvas& canvas);

  // After Paint: what was computed.
  const ResGraphSeriesData& Series() const { return series_; }
  const ResGraphScale& Scale() const { return scale_; }
  const ResGraphRange& Range() const { return range_; }
  int PeriodKind() const { return periodKind_; }

 private:
  // x of a plan time.
  double X(int time) const;
  void ClearLeftPane(ChartCanvas& canvas) const;
  void DrawTitleAndAxis(ChartCanvas& canvas) const;
  void DrawRuleLines(ChartCanvas& canvas) const;
  void DrawDowntime(ChartCanvas& canvas) const;
  // Each visible period with its index: fn(index, left x, right x).
  template <class Fn>
  void ForEachVisiblePeriod(Fn&& fn) const;
  void DrawSeries(ChartCanvas& canvas, int series, const std::vector<double>& values) const;
  void DrawRemaining(ChartCanvas& canvas) const;
  void DrawPeriod(ChartCanvas& canvas, int series, int l, int m, double a, double c, double b) const;
  void DrawOverDemand(ChartCanvas& canvas, int l, int m, double a, double c, double s) const;
  // One period in a style: from x left to right, its value at y, the
  // previous and next values at their y, standing on `bottom`.
  struct PeriodShape {
    int left;
    int right;
    int y;
    int yPrevious;
    int yNext;
    int bottom;
  };
  void DrawShape(ChartCanvas& canvas, const ResGraphStyle& style, const PeriodShape& shape) const;
  void DrawBaselineAndDataDate(ChartCanvas& canvas) const;
  std::string TitleText() const;
  std::string UnitText() const;

  CBrenmoDoc& document_;
  const ResGraphSettings& settings_;
  const ResGraphMetrics& metrics_;
  ResGraphFrame frame_;
  std::span<const int> tasks_;
  int visibleRows_;
  int periodKind_ = 2;
  ResGraphRange range_;
  ResGraphSeriesData series_;
  ResGraphSeriesCache* cache_ = nullptr;
  ResGraphScale scale_;
  bool showOverDemand_ = false;
};

}  // namespace quel
