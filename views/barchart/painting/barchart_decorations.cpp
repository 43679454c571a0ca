// What the painter draws on and around a task's bars besides the bars:
// task and curtain downtime, the duration distribution, the existence
// label, and the lozenge boxes that labels sit in.
#include <algorithm>
#include <cstdio>

#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/shape_drawing.h"
#include "platform/drawing/text_measurer.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/geometry/downtime_runs.h"

namespace quel {

namespace {

// Runs are looked for this many periods beyond the chart's ends.
constexpr int kRunMargin = 10;
constexpr int kExceptionsZoom = 4;
constexpr int kNoDowntimeZoom = 5;
constexpr ColourRef kStockGrey = MakeRgb(128, 128, 128);
constexpr ColourRef kIgnoredFill = MakeRgb(128, 128, 128);
constexpr ColourRef kIgnoredText = MakeRgb(192, 192, 192);
constexpr ColourRef kInactiveRisk = MakeRgb(160, 160, 160);
constexpr double kShapeHeight = 0.85;
constexpr double kLabelGap = 2.5;

}  // namespace

// Takes a run's first and last period in x and y and returns its left and right pixel in the same
// fields. With the chart's left at 200, first visible period 100 and 10 pixels a period, the run
// 102 to 103 gives 220 and 239. Narrow runs can come back with no width, which callers must skip.
CanvasPoint BarchartPainter::RunPixels(CanvasPoint run) const {
  const double left = ChartLeft() - 1 + (run.x - geometry_.m_firstVisibleTime) * geometry_.m_pixelsPerUnit;
  const double right = ChartLeft() + (run.y - geometry_.m_firstVisibleTime + 1) * geometry_.m_pixelsPerUnit;
  return {static_cast<int>(left) + 1, static_cast<int>(right) - 1};
}

// Fills runs with the non-working stretches around the visible range, as periods and not pixels.
// Calendars without a bitmap are passed over; if none has one, runs stays empty. The search goes
// on after the end of the last run found.
void BarchartPainter::FindDowntimeRuns(const std::vector<int>& calendars, bool exceptionsOnly,
                                       std::vector<CanvasPoint>& runs) {
  runs.clear();
  bitmaps_.clear();
  for (const int calendar : calendars)
    if (const CalendarBitmap* bits = plan_.CalendarBits(calendar)) bitmaps_.push_back(bits);
  if (bitmaps_.empty()) return;
  // Starting before the chart lets a run that crosses its left edge be found from further back;
  // periods below 1 are not searched.
  const int from = std::max(geometry_.m_firstVisibleTime - kRunMargin, 1);
  const int end = std::min(geometry_.m_lastVisibleTime, plan_.CalendarLength()) + kRunMargin;
  int first = 0;
  int last = 0;
  for (int p = from; FindNonWorkingRun(bitmaps_, p, end, first, last); p = last + 1) {
    // One exception period in any of the calendars keeps the whole run: if only 12 is an exception
    // in the run 10 to 12, all three periods are shown.
    if (exceptionsOnly) {
      bool exception = false;
      for (int t = first; t <= last && !exception; ++t)
        for (const int calendar : calendars) exception = exception || plan_.IsExceptionPeriod(calendar, t);
      if (!exception) continue;
    }
    runs.push_back({first, last});
  }
}

void BarchartPainter::DrawTaskDowntime(ChartCanvas& canvas, const CTask& task, int top) {
  // Zoom level 4 forces exceptions only, and level 5 draws no downtime unless the setting asks for
  // exceptions only.
  const bool exceptionsOnly = settings_.m_downtimeExceptionsOnly != 0 || settings_.m_zoomLevel == kExceptionsZoom;
  if (!exceptionsOnly && settings_.m_zoomLevel == kNoDowntimeZoom) return;
  used_.downtime = true;
  calendars_.clear();
  plan_.TaskCalendars(task, calendars_);
  FindDowntimeRuns(calendars_, exceptionsOnly, runs_);
  const int bottom = top + geometry_.m_rowHeight;
  for (const CanvasPoint run : runs_) {
    const CanvasPoint x = RunPixels(run);
    if (x.y - x.x < 1) continue;
    DrawStyledBar(canvas, nullptr, x.x, top, x.y, bottom, settings_.m_downtimeStyleA, printing_, false,
                  ShapeResolution(canvas));
  }
  // Past the plan's calendar range nothing is known to work.
  const int length = plan_.CalendarLength();
  // The grey starts at the pixel of period length, but not left of the chart when the calendars
  // end before the visible range.
  if (length < geometry_.m_lastVisibleTime) {
    const int x = RunPixels({length, length}).x - 1;
    canvas.FillRect({std::max(x, ChartLeft()), top, ChartRight(), bottom}, CanvasBrush::Solid(kStockGrey));
  }
}

void BarchartPainter::DrawCurtainDowntime(ChartCanvas& canvas, int top) {
  used_.curtain = true;
  // curtainRuns_ holds pixels after this block, so it fits just one scroll position and zoom;
  // curtainFound_ must be cleared before a picture with others. The block also overwrites
  // calendars_, which DrawTaskDowntime fills anew for each task.
  if (!curtainFound_) {
    // The same bands cross every row: found once a picture.
    curtainFound_ = true;
    calendars_.assign(1, settings_.m_curtainCalendarIndex);
    FindDowntimeRuns(calendars_, false, curtainRuns_);
    for (CanvasPoint& run : curtainRuns_) run = RunPixels(run);
  }
  for (const CanvasPoint x : curtainRuns_) {
    if (x.y <= x.x) continue;
    // The extra pixel at the bottom runs into the next row, so the bands join without a gap.
    DrawStyledBar(canvas, nullptr, x.x, top, x.y, top + geometry_.m_rowHeight + 1, settings_.m_downtimeStyleB,
                  printing_, false, ShapeResolution(canvas));
  }
}

// Draws the spread of the remaining duration along the time axis, as a triangle peaking at the
// most likely value or as a flat box when there is none. An empty or reversed range draws nothing.
void BarchartPainter::DrawDistribution(ChartCanvas& canvas, const CTask& task, int y) const {
  DurationRiskShape risk;
  if (settings_.m_showDistributions == 0 || !plan_.DurationRisk(task, risk)) return;
  if (!(risk.minimum < risk.maximum)) return;
  const int d = task.RemainingDuration;
  // Shifts durations so that the current one ends at the scheduled end, non-working time included.
  // With Start 10, a duration of 5 and a computed end of 16, base is 12, and duration 5 lands at
  // 17, just after period 16.
  const int base = plan_.AddWorkingSubUnits(task, task.Start - 1, d) + 1 - d;
  const double start = geometry_.m_firstVisibleTime;
  const double scale = geometry_.m_pixelsPerUnit;
  const double likely = std::min(risk.mostLikely, risk.maximum);
  const int xs = ChartLeft() + static_cast<int>((base + risk.minimum - start) * scale);
  const int xm = ChartLeft() + static_cast<int>((base + likely - start) * scale) - 2;
  const int xe = ChartLeft() + static_cast<int>((base + risk.maximum - start) * scale) - 1;
  if (xe < geometry_.m_leftSplitterX || xs > geometry_.m_rightSplitterX) return;
  // Fully transparent would hide the shape: at most 99 %.
  const int transparency = std::clamp(settings_.m_distributionTransparency, 0, 99);
  // A transparency of 50 gives alpha 128, and the limit of 99 still leaves 3.
  const auto alpha = static_cast<std::uint8_t>(255 - transparency * 255 / 100);
  const ColourRef colour = risk.active ? settings_.m_distributionColour : kInactiveRisk;
  const int low = y + static_cast<int>(kShapeHeight * geometry_.m_lineHeight);
  canvas.SaveState();
  canvas.SetPen(CanvasPen::Null());
  canvas.SetBrush(CanvasBrush::Solid(colour, alpha));
  if (risk.hasMostLikely) {
    const CanvasPoint triangle[] = {{xs, low}, {xm, y + 1}, {xe, low}, {xs, low}};
    canvas.Polygon(triangle);
  } else {
    canvas.FillRect({xs, y + 1, xe, low + 1}, CanvasBrush::Solid(colour, alpha));
  }
  canvas.RestoreState();
}

void BarchartPainter::DrawExistencePercent(ChartCanvas& canvas, int taskIndex, const CTask& task, int y) const {
  double percent = 0.0;
  if (settings_.m_showExistencePercent == 0 || !plan_.ExistencePercent(task, percent)) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%%", percent);
  canvas.SaveState();
  const LOGFONT font = LabelFont(canvas);
  canvas.SetFont(font);
  const TextMeasurer& measurer = canvas.Measurer();
  const int w = measurer.TextWidth(font, text);
  const int h = measurer.Metrics(font).height;
  // The end of the finish period; the label stands to the left of it. With a character width of 6
  // and a text width of 30, left is x - 45 and the box runs from x - 48 to x - 12.
  const int x = ChartLeft() + static_cast<int>((task.Finish - geometry_.m_firstVisibleTime + 1) *
                                               geometry_.m_pixelsPerUnit);
  const int left = x - w - static_cast<int>(kLabelGap * geometry_.m_rowCharWidth);
  const bool ignored = plan_.IsIgnored(taskIndex);
  DrawLozenge(canvas, {left - 3, y, left + w + 3, y + h}, text,
              ignored ? kIgnoredFill : settings_.m_existenceLozengeColour,
              ignored ? kIgnoredText : settings_.m_existenceTextColour);
  canvas.RestoreState();
}

// The text starts 3 pixels inside the box, matching the 3 that DrawExistencePercent adds on each
// side of its text.
void BarchartPainter::DrawLozenge(ChartCanvas& canvas, const CanvasRect& box, std::string_view text, ColourRef fill,
                                  ColourRef textColour) const {
  canvas.SaveState();
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, fill, true, 255});
  canvas.SetBrush(CanvasBrush::Solid(fill));
  const int corner = printing_ ? 4 : 2;
  canvas.RoundRect(box, corner, corner);
  canvas.SetTextColour(textColour);
  canvas.DrawText({box.left + 3, box.top, box.right, box.bottom}, text, kTextSingleLine | kTextNoClip);
  canvas.RestoreState();
}

}  // namespace quel
