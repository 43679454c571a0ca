/*
 * Paints one resource graph onto a canvas, for the screen and for print alike. Paint works in a
 * fixed order: it finds the time range, fills the series from the cache or by computing them,
 * derives the value scale, shifts the values if the scale asks for it, and only then draws. The
 * drawing methods are const and read the range, series and scale that Paint left in the members,
 * so they are of use only from within it. Every series passes through the same period walk and
 * ends in DrawShape, which turns one period's values into a bar, a step or a line segment.
 */
#include "views/resgraph/res_graph_painter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/resources/usage_histogram.h"
#include "model/records/resource_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/text_measurer.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/view_base.h"
#include "views/resgraph/res_graph_patterns.h"
#include "views/resgraph/res_graph_settings.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr ColourRef kWhite = 0xFFFFFF;
constexpr ColourRef kBlack = 0x000000;
constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kRuleGrey = 0x808080;
// Absorbs rounding in smallest + k * step, which could otherwise drop the top label: 3 * 0.1 comes
// out slightly above 0.3.
constexpr double kLabelTolerance = 0.00001;

// Casting a double outside the int range is undefined, so the value is held within a billion
// either way. That also leaves room for the small additions callers make to the result.
int Trunc(double value) { return static_cast<int>(std::clamp(std::trunc(value), -1e9, 1e9)); }

// Indexes outside the vector read as 0, so callers can ask for p - 1 and p + 1 at both ends of a
// series without a check of their own.
double At(const std::vector<double>& values, int index) {
  if (index < 0 || index >= static_cast<int>(values.size())) return 0.0;
  return values[static_cast<std::size_t>(index)];
}

CanvasPen SolidPen(ColourRef colour) { return CanvasPen{PenStyle::solid, 1, colour, true, 255}; }

// A line style that yields no pen becomes the null pen, which callers can select as it is or test
// for, as the data date line does.
CanvasPen StylePen(int lineStyle, ColourRef colour) {
  CanvasPen pen;
  if (!CreateLineStylePen(pen, lineStyle, colour, false)) return CanvasPen::Null();
  return pen;
}

// Fill 0 means no fill here, so what lies beneath shows through. Passing 0 on to
// ResGraphPatternBrush would give its white pattern instead and cover earlier series.
CanvasBrush StyleBrush(const ResGraphStyle& style) {
  return style.fill == 0 ? CanvasBrush::Null() : ResGraphPatternBrush(style.fill, style.colour);
}

}  // namespace

TimescaleHeader MakeResGraphTimescaleHeader(const ResGraphSettings& settings, const ResGraphMetrics& metrics,
                                            const ResGraphFrame& frame, const TimescalePlan& plan) {
  TimescaleHeader header;
  header.pDoc = &plan;
  header.bPrinting = frame.printing;
  // The same limits as in the print code's ZoomLevel, so a stored level out of range gives the
  // same unit on screen and on paper.
  header.nUnit = std::clamp(settings.zoomLevel, 1, ResGraphSettings::kZoomLevels);
  header.dScale = settings.WidthFactor();
  header.nHeight = metrics.headerHeight;
  header.nFirstTime = frame.firstVisible;
  header.nLastTime = frame.lastVisible;
  header.nTextHeight = metrics.minorLineHeight;
  header.nTopTextHeight = metrics.majorLineHeight;
  header.chStyle = settings.displayCode;
  header.bCalendarWeeks = settings.weekNumberKind != 0;
  header.clrTop = settings.topColour;
  header.clrBottom = settings.bottomColour;
  header.pFont = metrics.minorFont;
  header.pTopFont = metrics.majorFont;
  header.clrText = settings.minorFont.colour;
  header.clrTopText = settings.majorFont.colour;
  header.clrLines = settings.linesColour;
  header.nTiers = metrics.headerRows;
  header.nBottom = frame.graphBottom;
  header.nUnitWidth = metrics.charWidth;
  header.bSynchronised = settings.synchronise != 0;
  header.nLeft = frame.leftPaneWidth;
  header.nRight = frame.rightEdge;
  header.nClipRight = frame.rightEdge;
  // Grid line i takes its style from settings.lines[i], so the two arrays must keep the same
  // order.
  for (std::size_t i = 0; i < header.pGridLines.size(); ++i)
    header.pGridLines[i] = StylePen(settings.lines[i].style, settings.lines[i].colour);
  return header;
}

// The document, settings and metrics are held by reference and the tasks as a span, so all of them
// must outlive the painter; only the frame is copied. The period kind is fixed here and does not
// follow later changes of the settings.
ResGraphPainter::ResGraphPainter(CBrenmoDoc& document, const ResGraphSettings& settings,
                                 const ResGraphMetrics& metrics, const ResGraphFrame& frame,
                                 std::span<const int> tasks, int visibleRows)
    : document_(document),
      settings_(settings),
      metrics_(metrics),
      frame_(frame),
      tasks_(tasks),
      visibleRows_(visibleRows),
      periodKind_(ResGraphPeriodKind(settings.zoomLevel, settings.displayCode)) {}

// The time becomes a double before the subtraction, so distant times cannot overflow. With a left
// pane of 261, a first visible time of 100 and 10 pixels per sub-unit, time 104 lies at 261 + 3 +
// 40 = 304.
double ResGraphPainter::X(int time) const {
  return frame_.leftPaneWidth + 3 + (static_cast<double>(time) - frame_.firstVisible) * frame_.pixelsPerSubUnit;
}

void ResGraphPainter::Paint(ChartCanvas& canvas) {
  const TimescalePlan plan = MakeTimescalePlan(document_);
  range_ = ComputeResGraphRange(document_, plan, periodKind_, frame_.lastVisible);
  const CResource* resource = frame_.resource >= 0 ? document_.GetResource(frame_.resource) : nullptr;
  // series_ is the painter's own object, so the shift applied further down does not reach the
  // values kept in the cache. Without a resource it stays empty and only the panes and the
  // timescale header are drawn.
  if (resource != nullptr && cache_ != nullptr)
    series_ = cache_->Get(document_, settings_, frame_.resource, range_, periodKind_, tasks_, visibleRows_);
  else if (resource != nullptr)
    ComputeResGraphSeries(document_, settings_, frame_.resource, range_, periodKind_, tasks_, visibleRows_, series_);
  // A resource with unlimited supply is never over-demanded.
  showOverDemand_ = settings_.showOverDemand != 0 && series_.limitedSupply;

  ResGraphScaleInput input;
  input.range = series_.range;
  input.fixed = settings_.scaleMode == u'v';
  input.fixedMinimum = settings_.scaleMinimum;
  input.fixedMaximum = settings_.scaleMaximum;
  input.useMinimumScaleUnit = settings_.useMinimumScaleUnit != 0;
  input.minimumScaleUnit = settings_.minimumScaleUnit;
  input.headerHeight = metrics_.headerHeight;
  input.minorLineHeight = metrics_.minorLineHeight;
  input.graphBottom = frame_.graphBottom;
  scale_ = MakeResGraphScale(input);
  // The shift comes from the finished scale, so it must follow MakeResGraphScale. Supply and
  // Remaining have to move together because DrawRemaining compares them, and Series() returns the
  // shifted values after Paint.
  if (scale_.Shifts()) {
    for (std::vector<double>* values : {&series_.remaining, &series_.supply, &series_.actual, &series_.budget})
      for (double& value : *values) value = scale_.Shift(value);
  }

  if (!frame_.printing) ClearLeftPane(canvas);
  const bool drawn = resource != nullptr && scale_.HasRoom();
  if (drawn) DrawTitleAndAxis(canvas);
  // The title and axis lie left of this clip and so are drawn before it. What follows may start
  // further left or run past the right edge and is cut off here.
  canvas.PushClip({frame_.leftPaneWidth + kResGraphSplitterWidth, 0, frame_.rightEdge, frame_.clipHeight});
  // In print the caller draws the timescale header itself, after the graph.
  if (!frame_.printing) {
    const TimescaleHeader header = MakeResGraphTimescaleHeader(settings_, metrics_, frame_, plan);
    DrawTimescaleHeader(header, canvas, frame_.leftPaneWidth + kResGraphSplitterWidth);
  }
  if (drawn) {
    if (settings_.ruleLines != 0) DrawRuleLines(canvas);
    const bool overlaps = frame_.lastVisible >= range_.start && range_.end >= frame_.firstVisible;
    // Later calls cover earlier ones: the order runs from supply through budget and actual to
    // Remaining. Downtime goes behind them all with code 'b' and in front with 'f'; any other code
    // leaves it out.
    if (overlaps) {
      if (settings_.downtimeCode == u'b') DrawDowntime(canvas);
      if (settings_.showSupply != 0) DrawSeries(canvas, kSeriesSupply, series_.supply);
      DrawSeries(canvas, kSeriesBudget, series_.budget);
      DrawSeries(canvas, kSeriesActual, series_.actual);
      DrawRemaining(canvas);
      if (settings_.downtimeCode == u'f') DrawDowntime(canvas);
    }
    DrawBaselineAndDataDate(canvas);
  }
  canvas.PopClip();
}

// Clears the graph area below the timescale header as well as the left pane, leaving the splitter
// band between the two rectangles untouched. The white pen keeps their outlines from showing.
void ResGraphPainter::ClearLeftPane(ChartCanvas& canvas) const {
  CViewBase::DrawSplitter(canvas, frame_.leftPaneWidth, 0, frame_.graphBottom);
  canvas.SetPen(SolidPen(kWhite));
  canvas.SetBrush(CanvasBrush::Solid(kWhite));
  canvas.Rectangle({0, 0, frame_.leftPaneWidth, frame_.graphBottom});
  canvas.Rectangle({frame_.leftPaneWidth + kResGraphSplitterWidth, metrics_.headerHeight + 1, frame_.rightEdge,
                    frame_.graphBottom});
}

// Dereferences the resource unchecked, as UnitText does. Both are reached only through
// DrawTitleAndAxis, which Paint calls only when a resource was found.
std::string ResGraphPainter::TitleText() const {
  const CResource& resource = *document_.GetResource(frame_.resource);
  // The names are stored in another order than the modes: mode 1 takes token 1, mode 2 takes token
  // 0 and any other mode token 2.
  const int token = settings_.calculateMode == 1 ? 1 : settings_.calculateMode == 2 ? 0 : 2;
  return resource.ID + " - " + GetHashToken(LoadResString(kStrCalculateModeNames), token);
}

std::string ResGraphPainter::UnitText() const {
  const CResource& resource = *document_.GetResource(frame_.resource);
  if (resource.PrefixDescriptor.empty() && resource.UnitOfMeasure.empty()) return resource.Description;
  std::string units = resource.PrefixDescriptor + " " + resource.UnitOfMeasure;
  // Joining with a space leaves a stray blank when one part is empty: "" and "h" give " h",
  // trimmed to "h". The npos test is needed because substr would throw for a text of blanks only.
  const auto first = units.find_first_not_of(' ');
  const auto last = units.find_last_not_of(' ');
  units = first == std::string::npos ? std::string() : units.substr(first, last - first + 1);
  return resource.Description + " (" + units + ")";
}

void ResGraphPainter::DrawTitleAndAxis(ChartCanvas& canvas) const {
  canvas.SetFont(metrics_.minorFont);
  int labelX = 10;
  int tickWidth = 6;
  int titleTop = 0;
  if (frame_.printing) {
    // Printing replaces the fixed pixel distances with the average digit width, so indent and
    // ticks grow with the printed font.
    const int digit = canvas.Measurer().TextWidth(metrics_.minorFont, "0123456789") / 10;
    labelX = digit;
    tickWidth = digit;
    titleTop = digit / 2;
  }
  const int tickX = frame_.leftPaneWidth - tickWidth;
  const int line = metrics_.minorLineHeight;
  canvas.SetTextColour(series_.overDemandSeen && showOverDemand_ ? kRed : kBlack);
  canvas.DrawText({labelX, titleTop, frame_.leftPaneWidth - 1, titleTop + line}, TitleText(),
                  kTextLeft | kTextSingleLine);
  canvas.SetTextColour(kBlack);
  canvas.DrawText({labelX, titleTop + line, frame_.leftPaneWidth - 1, titleTop + 2 * line}, UnitText(),
                  kTextLeft | kTextSingleLine);
  // The title and unit texts may run up to the pane's edge. This strip wipes the tick column clear
  // of them, so it must come after the texts and before the ticks.
  if (!frame_.printing) canvas.FillRect({tickX + 1, 0, frame_.leftPaneWidth, frame_.clipHeight},
                                        CanvasBrush::Solid(kWhite));
  canvas.SetPen(SolidPen(kBlack));
  // Each value is computed from k instead of being added up, so rounding errors do not accumulate.
  // The range 0 to 10 with step 2.5 gives five labels: 0, 2.5, 5, 7.5 and 10.
  for (int k = 0; scale_.smallest + k * scale_.step <= scale_.largest + kLabelTolerance; ++k) {
    const double value = scale_.smallest + k * scale_.step;
    const int y = scale_.baseline - Trunc(k * scale_.step * scale_.pixelsPerValue);
    const std::string text = settings_.ShowsCosts() ? document_.FormatCost(value)
                                                    : document_.FormatNumber(value, 1, scale_.step < 1.0 ? 2 : 0);
    // The text box is one line high and ends half a line below the tick, which centres the label
    // on it.
    const int bottom = y + line / 2;
    canvas.DrawText({0, bottom - line, tickX - 2, bottom}, text, kTextRight | kTextBottom | kTextSingleLine);
    canvas.MoveTo({tickX, y});
    canvas.LineTo({tickX + tickWidth, y});
  }
}

void ResGraphPainter::DrawRuleLines(ChartCanvas& canvas) const {
  canvas.SetPen(SolidPen(kRuleGrey));
  const int every = settings_.ruleLinesEvery;
  const int left = frame_.leftPaneWidth + kResGraphSplitterWidth;
  // Below 1 the steps would never pass the largest value: one line at 0.
  const int first = every >= 1 ? every : 0;
  // Uses the axis formula, so the rules meet the ticks. With 0 to 20, step 5 and every second
  // tick, k runs 2, 4 and draws at 10 and 20; the smallest value gets no rule.
  for (int k = first; scale_.smallest + k * scale_.step <= scale_.largest + kLabelTolerance; k += every) {
    const int y = scale_.baseline - Trunc(k * scale_.step * scale_.pixelsPerValue);
    canvas.MoveTo({left, y});
    canvas.LineTo({frame_.rightEdge, y});
    if (every < 1) break;
  }
}

void ResGraphPainter::DrawDowntime(ChartCanvas& canvas) const {
  if (periodKind_ > 3) return;
  const ResGraphStyle& style = settings_.styles[kSeriesDowntime];
  // Taken straight from the pattern table, so fill 0 paints downtime white, unlike in the series.
  const CanvasBrush brush = ResGraphPatternBrush(style.fill, style.colour);
  const int top = metrics_.headerHeight + 1;
  for (int t = frame_.firstVisible; t < frame_.lastVisible; ++t) {
    if (!document_.IsResourceNonWorkingSubUnit(frame_.resource, t)) continue;
    const double x = X(t);
    // The extra pixel closes gaps left by truncation. At 2.5 pixels per sub-unit, a strip from 264
    // ends at 267 and the next begins at 266.
    canvas.FillRect({Trunc(x), top, Trunc(x + frame_.pixelsPerSubUnit) + 1, scale_.baseline}, brush);
  }
}

template <class Fn>
void ResGraphPainter::ForEachVisiblePeriod(Fn&& fn) const {
  // Both edges go through the same rounding, so a period that starts where the last one ended
  // shares its x exactly.
  for (const ResGraphPeriod& period :
       VisibleResGraphPeriods(document_, periodKind_, range_.start, frame_.firstVisible, frame_.lastVisible))
    fn(period.index, Trunc(X(period.start) + 0.5), Trunc(X(std::min(period.next, INT_MAX - 1)) + 0.5));
}

void ResGraphPainter::DrawSeries(ChartCanvas& canvas, int series, const std::vector<double>& values) const {
  ForEachVisiblePeriod([&](int p, int l, int m) {
    if (p >= static_cast<int>(values.size())) return;
    const double a = At(values, p);
    const double c = At(values, p - 1);
    const double b = At(values, p + 1);
    // Supply is left out only where the neighbours are zero too. A zero beside a non-zero value is
    // still drawn, so that the outline comes down to it.
    if (series == kSeriesSupply && a == 0.0 && b == 0.0 && c == 0.0) return;
    DrawPeriod(canvas, series, l, m, a, c, b);
  });
}

// Splits a flagged period at the supply. With a value of 12 and a supply of 8, over-demand covers
// 8 to 12 and Remaining is drawn at 8; a next value of 6 under a supply of 8 joins at 6.
void ResGraphPainter::DrawRemaining(ChartCanvas& canvas) const {
  const std::vector<double>& values = series_.remaining;
  const std::vector<double>& supply = series_.supply;
  ForEachVisiblePeriod([&](int p, int l, int m) {
    if (p >= static_cast<int>(values.size())) return;
    const double a = At(values, p);
    const double c = At(values, p - 1);
    const double b = At(values, p + 1);
    const bool flagged = p < static_cast<int>(series_.overDemand.size()) &&
                         series_.overDemand[static_cast<std::size_t>(p)] != 0;
    const double s = At(supply, p);
    // A flagged period whose value does not exceed its supply has no part to split off and is
    // drawn whole.
    if (!showOverDemand_ || !flagged || a <= s) {
      DrawPeriod(canvas, kSeriesRemaining, l, m, a, c, b);
      return;
    }
    DrawOverDemand(canvas, l, m, a, c, s);
    // The Remaining part ends at the supply and joins its neighbours at the
    // lower of their value and their supply.
    DrawPeriod(canvas, kSeriesRemaining, l, m, s, std::min(c, At(supply, p - 1)), std::min(b, At(supply, p + 1)));
  });
}

// The values arrive as a, c, b: this period, the previous one, the next one. PeriodShape takes its
// y fields in that same order, so swapping two would mirror the outline.
void ResGraphPainter::DrawPeriod(ChartCanvas& canvas, int series, int l, int m, double a, double c,
                                 double b) const {
  DrawShape(canvas, settings_.styles[static_cast<std::size_t>(series)], {l, m, scale_.Y(a), scale_.Y(c), scale_.Y(b),
                                                                         scale_.baseline});
}

void ResGraphPainter::DrawOverDemand(ChartCanvas& canvas, int l, int m, double a, double c, double s) const {
  const ResGraphStyle& style = settings_.styles[kSeriesOverDemand];
  const int ys = scale_.Y(s);
  // Steps and bars stand on the supply; a line still comes from the
  // previous value.
  DrawShape(canvas, style, {l, m, scale_.Y(a), style.type == 2 ? scale_.Y(c) : ys, ys, ys});
}

// Type 0 is a bar, type 1 a step and any other type a sloping line with the area under it.
void ResGraphPainter::DrawShape(ChartCanvas& canvas, const ResGraphStyle& style, const PeriodShape& shape) const {
  const CanvasPen pen = style.line == 0 ? CanvasPen::Null() : StylePen(style.line, style.colour);
  const int l = shape.left;
  const int m = shape.right;
  switch (style.type) {
    case 0:
      canvas.SetPen(pen);
      canvas.SetBrush(StyleBrush(style));
      // Leaves a tenth of the period free as a gap: from 100 to 140 the bar ends at 136.
      canvas.Rectangle({l, shape.y, Trunc(m - (m - l) * 0.1), shape.bottom + 1});
      break;
    case 1: {
      if (style.fill != 0) canvas.FillRect({l, shape.y, m + 1, shape.bottom + 1}, StyleBrush(style));
      canvas.SetPen(pen);
      // Drops or rises from the previous value at the left edge, runs level, then goes to the next
      // value at the right edge.
      const CanvasPoint outline[] = {{l, shape.yPrevious}, {l, shape.y}, {m, shape.y}, {m, shape.yNext}};
      if (style.line != 0) canvas.Polyline(outline);
      break;
    }
    default: {
      // The segment runs from the middle of the previous period, taken to be as wide as this one,
      // to the middle of this one: 100 to 140 gives x 79 to 120. The next value is not used, since
      // the next period draws that segment.
      const double half = (m - l) / 2.0;
      const int p = Trunc(l - half) - 1;
      const int q = l + Trunc(half);
      // The area gets no outline of its own; the value line is drawn over it afterwards with the
      // style's pen.
      canvas.SetPen(CanvasPen::Null());
      canvas.SetBrush(StyleBrush(style));
      const CanvasPoint area[] = {{p + 1, shape.bottom}, {p + 1, shape.yPrevious}, {q + 1, shape.y},
                                  {q + 1, shape.bottom}};
      if (style.fill != 0) canvas.Polygon(area);
      canvas.SetPen(pen);
      canvas.MoveTo({p, shape.yPrevious});
      canvas.LineTo({q, shape.y});
      break;
    }
  }
}

void ResGraphPainter::DrawBaselineAndDataDate(ChartCanvas& canvas) const {
  canvas.SetPen(SolidPen(kBlack));
  canvas.MoveTo({0, scale_.baseline});
  canvas.LineTo({frame_.rightEdge, scale_.baseline});
  const int dataDate = document_.PlanInfo().TimeNow;
  // A data date exactly on either end of the visible span is not drawn.
  if (frame_.firstVisible >= dataDate || dataDate >= frame_.lastVisible) return;
  const ResGraphLine& line = settings_.lines[kLineDataDate];
  const CanvasPen pen = StylePen(line.style, line.colour);
  if (pen.style == PenStyle::null) return;
  // Same place as X() gives, with the 3 pixel offset, rounded to the nearest pixel.
  const int x = frame_.leftPaneWidth + Trunc((dataDate - frame_.firstVisible) * frame_.pixelsPerSubUnit + 0.5) + 3;
  canvas.SetPen(pen);
  canvas.MoveTo({x, metrics_.headerHeight + 1});
  canvas.LineTo({x, frame_.graphBottom});
}

}  // namespace quel
