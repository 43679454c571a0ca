#pragma once
// Draws one resource sheet: the row-header boxes, the fixed columns with
// their headings and the resources' fields, the timescale header and per
// resource the cells of every shown value line, with the grid. One painter
// is made for each paint.
#include <span>
#include <vector>

#include "views/resgraph/res_graph_series.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

class CBrenmoDoc;
class ChartCanvas;
struct ResSheetMetrics;
struct ResSheetSettings;

// Where the sheet lies on the canvas, copied from the view (or set by the
// print driver).
struct ResSheetFrame {
  int width = 0;
  int height = 0;
  int fixedAreaWidth = 261;
  int firstVisible = 0;
  int lastVisible = 0;
  double pixelsPerSubUnit = 10.0;
  int firstVisibleRow = 0;
  int firstVisibleColumn = 0;
  bool printing = false;
  // The series run at least to this time (a printout's last page's end),
  // so every page of a printout asks the same series; 0 the last visible.
  int seriesLastVisible = 0;
};

// A drawn fixed column: its settings index and its left and right x (right
// -9 when the column runs past the divider).
struct ResSheetColumnExtent {
  int column = 0;
  int left = 0;
  int right = 0;
};

class ResSheetPainter {
 public:
  // `rowResources` holds the plan's resource of each row (-1 none); `tasks`
  // are the view's listed tasks.
  ResSheetPainter(CBrenmoDoc& document, const ResSheetSettings& settings, const ResSheetMetrics& metrics,
                  const ResSheetFrame& frame, std::span<const int> rowResources, std::span<const int> tasks);

  void Paint(ChartCanvas& canvas);
  // Takes the rows' series from the cache (and leaves new ones in it)
  // instead of computing each anew.
  void UseSeriesCache(ResGraphSeriesCache& cache) { cache_ = &cache; }

  // After Paint: the fixed columns drawn and the value lines the period
  // area has room for.
  const std::vector<ResSheetColumnExtent>& Columns() const { return columns_; }
  int VisibleLines() const;
  // x of a plan time.
  double X(int time) const;

 private:
  int LineTop(int line) const;
  void DrawFixedArea(ChartCanvas& canvas);
  void DrawHeadings(ChartCanvas& canvas);
  void DrawFixedCells(ChartCanvas& canvas) const;
  void DrawPeriodArea(ChartCanvas& canvas) const;
  // One row's shown lines from `line`; the next free line.
  int DrawRowLines(ChartCanvas& canvas, int row, int line, const std::vector<ResGraphPeriod>& periods,
                   const ResGraphSeriesData& series) const;
  void DrawLineRule(ChartCanvas& canvas, int left, int right, int line, bool blockEnd) const;

  CBrenmoDoc& document_;
  const ResSheetSettings& settings_;
  const ResSheetMetrics& metrics_;
  ResSheetFrame frame_;
  std::span<const int> rows_;
  std::span<const int> tasks_;
  ResGraphSettings graphSettings_;
  std::vector<int> shownKinds_;
  std::vector<ResSheetColumnExtent> columns_;
  ResGraphSeriesCache* cache_ = nullptr;
};

}  // namespace quel
