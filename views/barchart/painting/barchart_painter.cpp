/*
 * Paints the chart side of the Gantt view: the background shaded up to the data date, then row
 * lines, bar layers, links, the data date line, text boxes and the totals row. Row loops ask the
 * plan which task sits on a row, and the shared geometry turns rows and plan times into pixels.
 * The canvas carries state between steps, namely the clip stack and the pen position, which has to
 * stand at the data date before DrawDataDateLine runs. The call order in DrawChart decides what
 * covers what, and the background fills the whole area, so it has to come before the chart body.
 */
#include "views/barchart/painting/barchart_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/line_style_pen.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/geometry/barchart_timescale.h"
#include "views/common/view_base.h"

namespace quel {

namespace {

constexpr ColourRef kSheetBackground = 0xFFFFFF;
constexpr ColourRef kGridColour = 0xC0C0C0;
constexpr ColourRef kBlack = 0;
constexpr int kDataDateLine = 5;
constexpr int kThinSolidStyle = 10;

}  // namespace

BarchartPainter::BarchartPainter(const BarchartSettings& settings, const BarchartGeometry& geometry,
                                 const BarchartPaintPlan& plan, BarchartUsedStyles& used, bool printing)
    : settings_(settings), geometry_(geometry), plan_(plan), used_(used), printing_(printing) {
  // The member is a reference, so this clears the caller's own flags. On screen they are left
  // alone and go on collecting from one painter to the next.
  if (printing_) used_ = BarchartUsedStyles{};
}

int BarchartPainter::ChartLeft() const {
  return geometry_.m_leftSplitterX + Divider();
}

// The right splitter may lie beyond the canvas: splitter 900 with a chart width of 800 gives 800.
int BarchartPainter::ChartRight() const { return std::min(geometry_.m_rightSplitterX, geometry_.m_chartWidth); }

int BarchartPainter::RowsBottom() const { return geometry_.m_chartHeight; }

int BarchartPainter::TotalHeight() const { return geometry_.m_fullHeight; }

// The cast cuts toward zero, so a time less than a pixel before the first visible one still lands
// on ChartLeft(). With left 204, first time 100 and 4 pixels per unit, time 102.7 gives 214 here
// and 215 in TimeXRounded.
int BarchartPainter::TimeX(double t) const {
  return ChartLeft() + static_cast<int>((t - geometry_.m_firstVisibleTime) * geometry_.m_pixelsPerUnit);
}

int BarchartPainter::TimeXRounded(double t) const {
  return ChartLeft() + static_cast<int>((t - geometry_.m_firstVisibleTime) * geometry_.m_pixelsPerUnit + 0.5);
}

// The extra row is the one cut off at the bottom: 460 pixels below the header at 20 per row give
// 24. The first test also keeps a zero row height out of the division.
int BarchartPainter::VisibleRows() const {
  if (geometry_.m_rowHeight <= 0) return 0;
  return std::max((RowsBottom() - geometry_.m_headerHeight) / geometry_.m_rowHeight + 1, 0);
}

const CTask* BarchartPainter::TaskAtRow(int row) const {
  const int index = plan_.TaskIndexAtRow(row);
  return index >= 0 ? &plan_.Task(index) : nullptr;
}

int BarchartPainter::ShapeResolution(const ChartCanvas& canvas) const {
  return printing_ ? 0 : canvas.DeviceResolution();
}

// Numbers outside the flag array are ignored, so callers need not check a style number first.
void BarchartPainter::MarkUsed(int style) {
  if (style >= 0 && style < static_cast<int>(used_.barStyles.size()))
    used_.barStyles[static_cast<std::size_t>(style)] = true;
}

void BarchartPainter::DrawLeftCells(ChartCanvas& canvas) {
  // The screen leaves room for the row-header strip. The column count is 0 in a new painter, so it
  // has to be set before this pass.
  DrawCells(canvas, firstLeftColumn_, drawnLeftColumns_, IsScreen() ? 14 : 0,
            std::min(geometry_.m_leftSplitterX, geometry_.m_chartWidth) - 1, true);
}

void BarchartPainter::DrawRightCells(ChartCanvas& canvas) {
  const int divider = Divider();
  // Both sheets share one column numbering, left sheet first: with 6 left columns and first right
  // column 2, drawing starts at column 8.
  DrawCells(canvas, settings_.m_leftColumnCount + firstRightColumn_, drawnRightColumns_,
            geometry_.m_rightSplitterX + divider - 1, geometry_.m_chartWidth, false);
}

void BarchartPainter::DrawTimescaleHeader(ChartCanvas& canvas, int chartLeft) {
  if (timescalePlan_ == nullptr) return;
  const TimescaleHeader header =
      MakeBarchartTimescaleHeader(settings_, geometry_, *timescalePlan_, printing_, synchronise_);
  // The namespace is needed because the member function of the same name hides the free one.
  quel::DrawTimescaleHeader(header, canvas, chartLeft);
}

// ---- Chart background, data date and progress line ----

void BarchartPainter::DrawChartBackground(ChartCanvas& canvas) {
  const int left = ChartLeft();
  canvas.PushClip({left, 0, ChartRight(), TotalHeight()});
  canvas.FillRect({left, 0, ChartRight(), RowsBottom()}, CanvasBrush::Solid(settings_.m_colourAfterDataDate));
  canvas.MoveTo({TimeXRounded(plan_.DataDate()) - 1, geometry_.m_headerHeight + 1});
  if (settings_.m_useColourBeforeDataDate != 0) DrawDataDateLine(canvas, true);
  canvas.PopClip();
}

void BarchartPainter::DrawDataDateLine(ChartCanvas& canvas, bool shade) const {
  const TimescaleLine& line = settings_.m_timescaleLines[kDataDateLine];
  CanvasPen pen;
  // Without a pen nothing is drawn, and the shading before the data date is left out too.
  if (!CreateLineStylePen(pen, line.style, line.colour, printing_)) return;
  const CanvasPoint origin = canvas.Position();
  if (settings_.m_timescaleOption1 >= 1 && settings_.m_timescaleOption1 <= 4) {
    canvas.SetPen(pen);
    DrawProgressLine(canvas, origin, shade);
  } else if (shade) {
    // The fill starts at the splitter, left of ChartLeft(); the clip set by DrawChartBackground
    // cuts off the divider's part.
    canvas.FillRect({geometry_.m_leftSplitterX, origin.y, origin.x, RowsBottom()},
                    CanvasBrush::Solid(settings_.m_colourBeforeDataDate));
  } else {
    canvas.SetPen(pen);
    canvas.LineTo({origin.x, RowsBottom()});
  }
}

// Returning originX keeps the line straight at this row. That happens for work finished by the
// data date, work not yet due or begun, and, when the baseline is measured, tasks without baseline
// dates.
int BarchartPainter::ProgressX(const CTask& task, int originX) const {
  const int dataDate = plan_.DataDate();
  const double percent = task.PercentComplete;
  const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
  const bool inBaseline = (mode.showBaseline && settings_.m_percentCompleteDisplay == 2) || mode.BaselineOnly();
  int s = 0;
  int f = 0;
  if (inBaseline) {
    if (task.TargetStart == 0 && task.TargetFinish == 0) return originX;
    s = task.GetTargetStart() != 0 ? task.GetTargetStart() : dataDate;
    // Together with the 0% test below, this keeps a task whose baseline starts after the data date
    // on the straight line. One that should have started earlier and has no progress goes on, and
    // pulls the line back.
    if (percent <= 0.0 && dataDate < s) s = dataDate;
    f = task.GetTargetFinish() != 0 ? task.GetTargetFinish() : dataDate;
    if (percent >= 100.0 && f < dataDate) return originX;
    if (percent <= 0.0 && s >= dataDate) return originX;
  } else {
    // The 0 stands for a task with neither actual start nor progress; it leaves through the test
    // below before s is used.
    s = task.ActualStart != 0 ? task.ActualStart : (percent > 0.0 ? task.Start : 0);
    f = task.Finish;
    if (percent >= 100.0 && dataDate >= f) return originX;
    if (percent <= 0.0 && task.ActualStart == 0) return originX;
  }
  if (task.TaskType == kTaskSummary && settings_.m_timescaleOption2 != 0) return originX;
  // Finish dates are inclusive, hence f + 1: a task from 100 to 109 ends at 110.
  double p = plan_.PercentPoint(s, f + 1, task, percent);
  // Far points are pulled to one unit outside the window, so the line still runs out of view but
  // the pixel values stay small. With left 204 and 4 pixels per unit, an early point ends at x
  // 199.
  if (p < geometry_.m_firstVisibleTime) p = geometry_.m_firstVisibleTime - 1;
  if (p >= geometry_.m_lastVisibleTime) p = geometry_.m_lastVisibleTime + 1;
  return TimeX(p) - 1;
}

// Builds one point list from top to bottom. Unshaded it is a polyline in the pen the caller has
// set; shaded it is closed along the left edge into a polygon covering everything before the line.
void BarchartPainter::DrawProgressLine(ChartCanvas& canvas, CanvasPoint origin, bool shade) const {
  const int x0 = origin.x;
  const int rowHeight = geometry_.m_rowHeight;
  const int bottom = RowsBottom();
  // Height of the bar's middle within the row; the two baseline modes below push it down by half a
  // line or a whole one.
  int middle = geometry_.m_barOffset + geometry_.m_lineHeight / 2;
  if (settings_.m_showBaseline != 0 && settings_.m_baselineMode == u's') middle += geometry_.m_lineHeight / 2;
  if (settings_.m_showBaseline != 0 && settings_.m_baselineMode == u'u') middle += geometry_.m_lineHeight;
  std::vector<CanvasPoint> points;
  points.reserve(static_cast<std::size_t>(5 * (VisibleRows() + 1) + 10));
  // The polygon overshoots by 2 pixels at the left, top and bottom, and the clip trims it.
  if (shade) points.push_back({geometry_.m_leftSplitterX - 2, origin.y - 2});
  points.push_back({x0, origin.y - 2});
  int y = origin.y;
  for (int row = geometry_.m_firstVisibleRow; row < plan_.RowCount() && y <= bottom && rowHeight > 0; ++row) {
    const CTask* task = TaskAtRow(row);
    const int x = task != nullptr ? ProgressX(*task, x0) : x0;
    switch (settings_.m_timescaleOption1) {
      // Each row makes a box-shaped step and returns to the data date: with row height 16 it
      // leaves at y + 1 and comes back at y + 14.
      case 1:
        points.push_back({x0, y + rowHeight / 8 - 1});
        points.push_back({x, y + rowHeight / 8 - 1});
        points.push_back({x, y + 7 * rowHeight / 8});
        points.push_back({x0, y + 7 * rowHeight / 8});
        points.push_back({x0, y + rowHeight});
        break;
      // The line runs down the whole row at x and jumps straight to the next row's x, without
      // returning to the data date.
      case 2:
        points.push_back({x, y});
        points.push_back({x, y + rowHeight});
        break;
      // A spike: out to the middle of the bar and back to the data date at the row's end.
      case 3:
        points.push_back({x, y + middle});
        points.push_back({x0, y + rowHeight});
        break;
      // Reached for option 4, since the caller lets 1 to 4 through; the bar middles are joined
      // directly.
      default:
        points.push_back({x, y + middle});
        break;
    }
    y += rowHeight;
  }
  // Below the last task the line goes on straight down at the data date.
  if (y < bottom) {
    points.push_back({x0, y});
    points.push_back({x0, bottom});
  }
  if (shade) {
    points.push_back({geometry_.m_leftSplitterX - 2, bottom + 2});
    canvas.SetPen(CanvasPen::Null());
    canvas.SetBrush(CanvasBrush::Solid(settings_.m_colourBeforeDataDate));
    canvas.Polygon(points);
  } else {
    canvas.Polyline(points);
  }
}

// ---- Chart body ----

void BarchartPainter::DrawRowLine(ChartCanvas& canvas, int x1, int y, int x2, int style, ColourRef colour) const {
  if (style == 0) return;
  // This has to precede the colour test below, which then sees 10: a grey style 6 line turns black
  // on screen, while a grey style 5 line stays grey.
  if (IsScreen() && style > 5) style = kThinSolidStyle;
  if (printing_) {
    colour = kBlack;
    if (style == 3) style = 1;
  }
  if (style > 6 && colour == kGridColour) colour = kBlack;
  CanvasPen pen;
  if (!CreateLineStylePen(pen, style, colour, true)) return;
  canvas.SetPen(pen);
  canvas.MoveTo({x1, y});
  canvas.LineTo({x2, y});
}

// Picks at most one line for each boundary between rows. The order is the lower row's own line
// above, the summary rule, the upper row's line below, then the regular rule.
void BarchartPainter::DrawChartRowLines(ChartCanvas& canvas) const {
  const int left = ChartLeft();
  const int right = geometry_.m_rightSplitterX;
  const int every = std::max(settings_.m_ruleLineEvery, 1);
  const bool individual = settings_.m_useIndividualStyles != 0;
  const int rows = VisibleRows();
  // The row above's own lines; empty rows below the last task have none,
  // so they get the rule line every N rows down to the bottom.
  TaskRowLines above;
  for (int i = 0; i < rows; ++i) {
    const int r = geometry_.m_firstVisibleRow + i;
    const int y = geometry_.m_headerHeight + i * geometry_.m_rowHeight;
    const CTask* task = TaskAtRow(r);
    const TaskRowLines own = task != nullptr && individual ? plan_.RowLines(*task) : TaskRowLines{};
    // The first visible row gets no line at its top, but its lower line is still remembered for
    // the next boundary.
    if (i > 0) {
      if (own.above > 0) {
        // Own line styles are stored one higher, with 0 for none. A stored 1 becomes style 0,
        // which draws nothing yet still keeps the other rules off this boundary.
        DrawRowLine(canvas, left, y, right, own.above - 1, own.aboveColour);
      } else if (task != nullptr && task->TaskType == kTaskSummary && settings_.m_ruleAboveLevelOn != 0 &&
                 task->SummaryLevel <= settings_.m_ruleAboveLevel && settings_.m_summaryRuleStyle != 0) {
        DrawRowLine(canvas, left, y, right, settings_.m_summaryRuleStyle, settings_.m_summaryRuleColour);
      } else if (above.below > 0) {
        DrawRowLine(canvas, left, y, right, above.below - 1, above.belowColour);
      } else if (settings_.m_ruleLineOn != 0 && r % every == 0) {
        DrawRowLine(canvas, left, y, right, settings_.m_ruleLineStyle, settings_.m_ruleLineColour);
      }
    }
    above = own;
  }
}

void BarchartPainter::DrawBarLayer(ChartCanvas& canvas, int kind) {
  const int rows = VisibleRows();
  for (int i = 0; i < rows; ++i) {
    const int task = plan_.TaskIndexAtRow(geometry_.m_firstVisibleRow + i);
    const int y = geometry_.m_headerHeight + i * geometry_.m_rowHeight;
    if (task >= 0) DrawTaskBars(canvas, task, y, kind);
    // The curtain's bands go on below the last task.
    else if (kind == kLayerCurtain) DrawCurtainDowntime(canvas, y);
  }
}

void BarchartPainter::DrawTotalsLine(ChartCanvas& canvas) const {
  if (settings_.m_showTotals == 0 || geometry_.m_totalsHeight <= 0) return;
  const int left = ChartLeft();
  // The screen is wiped white first; a printed page gets no fill.
  if (IsScreen()) {
    canvas.FillRect({left, RowsBottom() + 1, geometry_.m_rightSplitterX, TotalHeight()},
                    CanvasBrush::Solid(kSheetBackground));
  }
  DrawSheetTotalsLine(canvas, left, geometry_.m_rightSplitterX);
}

void BarchartPainter::DrawChart(ChartCanvas& canvas) {
  if (settings_.m_showGanttChart == 0) return;
  const int left = ChartLeft();
  canvas.PushClip({left, 0, ChartRight(), TotalHeight()});
  // The inner clip keeps bars and links out of the heading and totals row. It is popped before the
  // text boxes and totals, which need the outer one.
  canvas.PushClip({left, geometry_.m_headerHeight + 1, ChartRight(), RowsBottom()});
  DrawChartRowLines(canvas);
  // Task downtime is shown while its mode letter is lower case: 'f' behind
  // the bars, 'b' in front of them.
  const char16_t downtime = settings_.m_downtimeMode;
  const bool downtimeBehind = downtime == u'f';
  const bool downtimeInFront = downtime == u'b';
  const bool linksBehind = settings_.m_linksBehindTasks != 0;
  if (downtimeBehind) DrawBarLayer(canvas, kLayerTaskDowntime);
  if (settings_.m_curtainMode == 1) DrawBarLayer(canvas, kLayerCurtain);
  if (linksBehind) DrawLinkLayers(canvas);
  DrawBarLayer(canvas, kLayerBars);
  if (downtimeInFront) DrawBarLayer(canvas, kLayerTaskDowntime);
  if (settings_.m_curtainMode == 2) DrawBarLayer(canvas, kLayerCurtain);
  DrawBarLayer(canvas, kLayerRollups);
  // Symbols come after the roll-ups, although their layer number is lower, so that rolled-up bars
  // do not cover them.
  DrawBarLayer(canvas, kLayerSymbols);
  // Links behind the bars are drawn again over downtime in front of them.
  if (!linksBehind || downtimeInFront) DrawLinkLayers(canvas);
  // The bars and links have moved the pen, so the data date position is set again. Drawn this
  // late, the line lies over the bars.
  canvas.MoveTo({TimeXRounded(plan_.DataDate()) - 1, geometry_.m_headerHeight + 1});
  DrawDataDateLine(canvas, false);
  canvas.PopClip();
  DrawFreeTexts(canvas);
  // On screen the white fill of the totals row covers whatever part of a text box reaches into it.
  DrawTotalsLine(canvas);
  canvas.PopClip();
}

}  // namespace quel
