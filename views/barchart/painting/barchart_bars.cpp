// The bars of one task row in the painter's bar layers: baseline, float,
// actual, main, percent complete, stretched and split forms, the
// critical-start mark and milestone symbols.
#include <algorithm>
#include <cmath>

#include "core/shape_style.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/shape_drawing.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/painting/bar_style_choice.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

namespace {

constexpr int kFreeFloatStyle = 0;
constexpr int kTotalFloatStyle = 1;
constexpr int kStartFloatStyle = 2;
constexpr int kStretchedStyle = 9;
constexpr int kCriticalStartStyle = 34;
constexpr int kVeryCriticalStartStyle = 35;
constexpr int kThirdCriticalityMethod = 2;
// Bars reach at most this far beyond the chart's edges.
constexpr int kCullMargin = 20;

// These are the numbers in the percent column of kStyles in bar_style_choice.cpp, so the two must
// agree. Numbers 8 and 29 also fall in the ranges of IsPulledIn, which is why DrawBar tests for
// percent first.
bool IsPercentStyle(int n) { return n == 8 || n == 15 || n == 29 || n == 33; }
bool IsPulledIn(int n) { return (n >= 3 && n <= 14) || (n >= 26 && n <= 32); }
bool IsFloatStyle(int n) { return n >= 0 && n <= 2; }

// Top and bottom of a bar shape in percent of the bar height; line shapes
// have both at their line. False for no bar.
bool BarBand(int shape, int& top, int& bottom) {
  // Shape 0 means no bar. The bottom table may be shorter than the top one; a shape past its end
  // takes its top as its bottom.
  if (shape <= 0 || shape >= static_cast<int>(BarchartSettings::m_barBandTop.size())) return false;
  top = BarchartSettings::m_barBandTop[static_cast<std::size_t>(shape)];
  bottom = shape < static_cast<int>(BarchartSettings::m_barBandBottom.size())
               ? BarchartSettings::m_barBandBottom[static_cast<std::size_t>(shape)]
               : top;
  return true;
}

int PercentOf(int height, int percent) { return static_cast<int>(height / 100.0 * percent); }

// Zero stands for a missing date, and one of the two dates is enough.
bool HasBaseline(const CTask& task) { return task.TargetStart != 0 || task.TargetFinish != 0; }

}  // namespace

int BarchartPainter::GetTaskFinishX(const CTask& task) const {
  const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
  return TimeX(GetBarFinishTime(task, mode));
}

// With shift, started and unfinished work that retained logic has moved off the data date is
// placed at Start instead of the bar's start. The condition matches movedOn in DrawBarsLayer; the
// two must change together.
int BarchartPainter::GetTaskStartX(const CTask& task, bool shift) const {
  const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
  int t = GetBarStartTime(task, mode);
  if (shift && plan_.RetainedLogic() && task.ActualStart != 0 && task.ActualFinish == 0 &&
      plan_.WorkingDuration(task, task.Start, plan_.DataDate()) != 0)
    t = task.Start;
  // One pixel left of the time, where DrawBar puts the left edge of an ordinary bar.
  return TimeX(t) - 1;
}

// Draws from time a up to time b, where b is the first period after the bar, so callers pass a
// finish date plus one. With useView the view's style n is the base, and the given style is merged
// over it when individual styles are on or alwaysMerge is set; without useView the given style
// stands alone. The percent counts only together with a task.
void BarchartPainter::DrawBar(ChartCanvas& canvas, const CTask* task, int a, int b, int y, int n, double percent,
                              const ShapeStyle* given, bool useView, bool alwaysMerge) {
  if (n < 0 || n >= BarchartSettings::kBarStyleCount) return;
  ShapeStyle style = given != nullptr ? *given : ShapeStyle{};
  if (useView) {
    const ShapeStyle& base = settings_.m_barStyles[static_cast<std::size_t>(n)];
    style = settings_.m_useIndividualStyles != 0 || alwaysMerge ? base.Merge(style) : base;
  }
  // Marked before the shape and the visible range are checked, so a style counts as used even when
  // its bar is shapeless or lies off the chart.
  MarkUsed(n);
  double s = a;
  if (task != nullptr && percent > 0.0) s = plan_.PercentPoint(a, b, *task, percent);
  int topPercent = 0;
  int bottomPercent = 0;
  if (!BarBand(style.Value(ShapeStyle::kBarStyle), topPercent, bottomPercent)) return;
  int x1 = 0;
  int x2 = 0;
  if (IsPercentStyle(n)) {
    // The progress point is held to one period beyond the visible range, so a far-off point still
    // gives a moderate pixel position.
    s = std::clamp(s, static_cast<double>(geometry_.m_firstVisibleTime) - 1.0,
                   static_cast<double>(geometry_.m_lastVisibleTime) + 1.0);
    x1 = TimeX(a);
    x2 = TimeX(s) - 1;
  } else {
    // With a at pixel 100 and b at 140, an ordinary bar runs from 99 to 140 and a pulled-in one
    // from 100 to 139. A percent bar whose point reaches 140 also runs from 100 to 139, so it
    // matches the pulled-in bar it covers.
    x1 = TimeX(a) - 1;
    x2 = TimeX(b);
    if (IsPulledIn(n)) {
      ++x1;
      --x2;
    }
  }
  // A pulled-in bar between pixels 100 and 101 shrinks to 100 at both ends; it keeps one pixel of
  // width here so that it stays visible.
  if (x1 == x2) x2 = x1 + 1;
  const int sheetRight = geometry_.m_leftSplitterX;
  if (x2 < sheetRight || x1 > geometry_.m_rightSplitterX) return;
  // Trimming comes after the test for bars wholly outside, and leaves the cut ends beyond the
  // chart's edges, where they are not taken for real bar ends.
  x1 = std::max(x1, sheetRight - kCullMargin);
  x2 = std::min(x2, geometry_.m_rightSplitterX + kCullMargin);
  const int height = geometry_.m_lineHeight;
  if (IsFloatStyle(n)) ++x1;
  DrawStyledBar(canvas, nullptr, x1, y + PercentOf(height, topPercent), x2, y + PercentOf(height, bottomPercent),
                style, printing_, false, ShapeResolution(canvas));
}

// Draws the working pieces of a to b between the task's split gaps, which must be in time order.
// With a 10, b 30 and gaps 15 to 20 and 25 to 28, the pieces are 10 to 16, 20 to 26 and 28 to 30:
// a piece before a gap reaches one period into it.
void BarchartPainter::DrawSplitBar(ChartCanvas& canvas, int taskIndex, int a, int b, int y, int n,
                                   const ShapeStyle* given) {
  const CTask& task = plan_.Task(taskIndex);
  const int count = task.SplitCount;
  if (count <= 0) {
    DrawBar(canvas, &task, a, b, y, n, 0.0, given, true, false);
    return;
  }
  bool drawn = false;
  // Finds the piece from a to the first gap that starts in the range. If a gap starts before a and
  // ends after it, the bar begins inside that gap and has no first piece, so the search stops.
  for (int i = 0; i < count; ++i) {
    const int gapStart = plan_.SplitStart(taskIndex, i);
    if (gapStart >= a && gapStart < b) {
      DrawBar(canvas, &task, a, gapStart + 1, y, n, 0.0, given, true, false);
      drawn = true;
      break;
    }
    if (plan_.SplitFinish(taskIndex, i) > a) break;
  }
  // Pieces between two neighbouring gaps. A previous gap that ended at or before a is left out,
  // because the first loop has already drawn from a to the next gap.
  for (int j = 1; j < count; ++j) {
    const int previousEnd = plan_.SplitFinish(taskIndex, j - 1);
    const int gapStart = plan_.SplitStart(taskIndex, j);
    if (a < previousEnd && gapStart < b && gapStart >= previousEnd) {
      DrawBar(canvas, &task, previousEnd, gapStart + 1, y, n, 0.0, given, true, false);
      drawn = true;
    }
  }
  // The last piece starts at the latest gap end inside the range. A gap that runs past b leaves no
  // last piece.
  int last = a;
  for (int i = 0; i < count; ++i) {
    const int gapEnd = plan_.SplitFinish(taskIndex, i);
    if (gapEnd > a && gapEnd <= b) last = std::max(last, gapEnd);
  }
  if (last > a) {
    DrawBar(canvas, &task, last, b, y, n, 0.0, given, true, false);
    drawn = true;
  }
  // Reached when no gap cuts the range, and also when the range lies wholly inside one gap; the
  // bar is then drawn whole.
  if (!drawn) DrawBar(canvas, nullptr, a, b, y, n, 0.0, given, true, false);
}

// Draws dashes two pixels wide and two high, every four pixels, along the bottom of the style's
// band. Both ends are clamped to one period beyond the visible range, which also bounds the number
// of dashes. Unlike DrawBar it does not mark the style as used.
void BarchartPainter::DrawDottedBar(ChartCanvas& canvas, int a, int b, int y, int n, const ShapeStyle* given) const {
  if (a == b || n < 0 || n >= BarchartSettings::kBarStyleCount) return;
  const double first = geometry_.m_firstVisibleTime - 1.0;
  const double last = geometry_.m_lastVisibleTime + 1.0;
  const int x1 = TimeXRounded(std::clamp(static_cast<double>(a), first, last)) - 1;
  const int x2 = TimeXRounded(std::clamp(static_cast<double>(b), first, last));
  ShapeStyle style = settings_.m_barStyles[static_cast<std::size_t>(n)];
  if (given != nullptr && settings_.m_useIndividualStyles != 0) style = style.Merge(*given);
  int topPercent = 0;
  int bottomPercent = 0;
  if (!BarBand(style.Value(ShapeStyle::kBarStyle), topPercent, bottomPercent)) return;
  const int yb = y + PercentOf(geometry_.m_lineHeight, bottomPercent) - 1;
  const auto colour = static_cast<ColourRef>(style.Value(ShapeStyle::kColor1));
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, colour});
  canvas.SetBrush(CanvasBrush::Solid(colour));
  // From x1 100 to x2 110 the dashes start at 100, 104 and 108.
  for (int x = x1; x <= x1 + ((x2 - x1) / 4) * 4; x += 4) canvas.Rectangle({x, yb - 1, x + 2, yb + 1});
}

// The symbol takes 0.8 of the bar height. Callers in this class add a tenth of the height to y, so
// at a height of 20 a symbol of 16 has 2 pixels above it.
void BarchartPainter::DrawStyleSymbol(ChartCanvas& canvas, const ShapeStyle& style, int x, int y) const {
  if (style.Value(ShapeStyle::kSymbol) < 0) return;
  const int size = static_cast<int>(0.8 * geometry_.m_lineHeight);
  DrawSymbol(canvas, style, size, size, x, y, kSymbolAlignCentre, printing_, false, ShapeResolution(canvas));
}

// Draws one layer of one row per call. Here y is the top of the row and u the top of the bar;
// downtime fills the row and takes y, while bars and symbols take u.
void BarchartPainter::DrawTaskBars(ChartCanvas& canvas, int taskIndex, int y, int kind) {
  const CTask& task = plan_.Task(taskIndex);
  const int u = y + geometry_.m_barOffset + 1;
  // The curtain bands run through every row; an ignored task still shows
  // its grey existence label.
  if (kind == kLayerCurtain) {
    DrawCurtainDowntime(canvas, y);
    return;
  }
  const bool rolledUp = task.TaskType == kTaskSummary && RollsUp(task);
  if (kind == kLayerRollups && !rolledUp) DrawExistencePercent(canvas, taskIndex, task, u);
  // Must stay below the curtain and the existence label, which are drawn for ignored tasks too,
  // and above everything else.
  if (task.IgnoreTask) return;
  if (kind == kLayerTaskDowntime) {
    DrawTaskDowntime(canvas, task, y);
  } else if (kind == kLayerBars) {
    DrawBarsLayer(canvas, taskIndex, task, u);
  } else if (kind == kLayerSymbols || kind == kLayerRollups) {
    if (kind == kLayerRollups && !rolledUp) DrawDistribution(canvas, task, u);
    if (settings_.m_customBarsOnly != 0) {
      // The custom bars stay whole: in front where so placed, with their
      // symbols and texts.
      if (kind == kLayerSymbols && !rolledUp)
        DrawCustomBars(canvas, task, u, BarStyleNumber(task, BarPart::actual), true);
      return;
    }
    // A rolled-up summary shows its milestone children instead of symbols.
    if (rolledUp) DrawRolledUpBars(canvas, taskIndex, u, 0, kind, nullptr);
    else if (kind == kLayerSymbols) DrawMilestoneSymbols(canvas, task, u);
    if (kind == kLayerSymbols && !rolledUp) DrawTaskMarks(canvas, task, y, u);
  }
}

// Paints from back to front, so the order of the blocks decides what covers what: custom bars,
// baseline, start float, actual, remaining work, progress, total float and free float.
void BarchartPainter::DrawBarsLayer(ChartCanvas& canvas, int taskIndex, const CTask& task, int u) {
  const int actualStyle = BarStyleNumber(task, BarPart::actual);
  DrawCustomBars(canvas, task, u, actualStyle, false);
  if (settings_.m_customBarsOnly != 0) return;
  const bool individual = settings_.m_useIndividualStyles != 0;
  const bool milestone = IsMilestoneTaskType(task.TaskType);
  const int type = task.TaskType;
  const int dataDate = plan_.DataDate();
  const int g = static_cast<int>(task.PercentComplete);
  int mainStyle = BarStyleNumber(task, BarPart::main);
  // Under retained logic a started task goes back to its criticality style, 4 for a criticality of
  // 1. The stretched style is then kept for the dotted link from the data date to the moved work.
  if (mainStyle == kStretchedStyle && task.ActualStart != 0 && plan_.RetainedLogic())
    mainStyle = 3 + std::clamp(task.Critical, 0, 2);
  const int baselineStyle = BarStyleNumber(task, BarPart::baseline);
  const int progressStyle = BarStyleNumber(task, BarPart::percentComplete);
  const ShapeStyle* own = &task.ShapeStyles[0];
  // A w of 1 means no float bars, and 2 leaves them out for summaries. The value is forced to 1
  // below when the task's own settings hide float, when the main bar has no shape, or when
  // floatHidden_ is set.
  int w = settings_.m_floatDisplay;
  // The style number can be -1; the maximum keeps the index in range.
  ShapeStyle mainLook = settings_.m_barStyles[static_cast<std::size_t>(std::max(mainStyle, 0))];
  if (individual) mainLook = mainLook.Merge(*own);
  if ((individual && !plan_.ShowsFloatAndProgress(task)) || mainLook.Value(ShapeStyle::kBarStyle) == 0 || floatHidden_)
    w = 1;
  const bool summaryRolls = type == kTaskSummary && RollsUp(task);
  const bool monitorRolls = type == kTaskMonitor && RollsUp(task);
  const int height = geometry_.m_lineHeight;
  // How far the baseline lies below the current bar: at a bar height of 16, mode s gives 8, mode u
  // gives 16 and other modes 0. DrawMilestoneSymbols repeats the rule for its symbols.
  int d = 0;
  if (settings_.m_showBaseline != 0 && settings_.m_baselineMode == u's') d = height / 2;
  if (settings_.m_showBaseline != 0 && settings_.m_baselineMode == u'u') d = height;

  if (settings_.m_showBaseline != 0) {
    // A task without a baseline has no baseline bar.
    const bool baseline = HasBaseline(task);
    const int bs = task.GetTargetStart();
    const int bf = task.GetTargetFinish() + 1;
    if (summaryRolls) DrawRolledUpBars(canvas, taskIndex, u + d, 2, kLayerBars, nullptr);
    else if (monitorRolls) DrawMonitorRollup(canvas, taskIndex, 4, u + d, kLayerBars);
    else if (!milestone && baseline) DrawBar(canvas, nullptr, bs, bf, u + d, baselineStyle, 0.0, nullptr, true, false);
    // In this mode the baseline takes the place of the current bars, so the method ends here and
    // draws no actual, remaining or float bars. Its progress shows for any percent display but 0.
    if (settings_.m_baselineMode == u'o') {
      if (!milestone && baseline && settings_.m_percentCompleteDisplay != 0 && g > 0)
        DrawBar(canvas, &task, bs, bf, u, progressStyle, g, nullptr, true, false);
      return;
    }
    // Display 2 puts progress on the baseline bar; display 1 puts it on the current bar further
    // down.
    if (settings_.m_percentCompleteDisplay == 2 && g > 0 && !milestone) {
      if (summaryRolls) DrawRolledUpBars(canvas, taskIndex, u + d, 4, kLayerBars, nullptr);
      else if (monitorRolls) DrawMonitorRollup(canvas, taskIndex, 5, u + d, kLayerBars);
      else if (baseline) DrawBar(canvas, &task, bs, bf, u + d, progressStyle, g, nullptr, true, false);
    }
  }

  // The end of a finish milestone's period is its place on the chart, hence the plus one. For
  // other types t is where the remaining bar starts.
  int t = type == kTaskFinishMilestone ? task.Finish + 1 : task.Start;
  const bool floatKind = type == kTaskNormal || milestone || (type == kTaskSummary && w != 2);
  if (w != 1 && floatKind && task.ActualStart == 0 && g == 0) {
    const int floatDate = plan_.StartFloatDate(task);
    if (floatDate != 0 && floatDate != task.Start)
      DrawBar(canvas, nullptr, floatDate, t, u, kStartFloatStyle, 0.0, nullptr, true, false);
  }

  // Work in progress is drawn up to the data date, finished work through its last period.
  if (task.ActualStart != 0 && !milestone) {
    const int end = task.ActualFinish != 0 ? task.ActualFinish + 1 : dataDate;
    if (summaryRolls) DrawRolledUpBars(canvas, taskIndex, u, 1, kLayerBars, nullptr);
    else if (monitorRolls) DrawMonitorRollup(canvas, taskIndex, 0, u, kLayerBars);
    else DrawSplitBar(canvas, taskIndex, task.ActualStart, end, u, actualStyle, own);
  }

  // Started, unfinished work whose remaining part the schedule moved on.
  const bool movedOn = plan_.RetainedLogic() && task.ActualStart != 0 && task.ActualFinish == 0 &&
                       plan_.WorkingDuration(task, task.Start, dataDate) != 0;
  if (summaryRolls) {
    DrawRolledUpBars(canvas, taskIndex, u, 0, kLayerBars, nullptr);
  } else if (monitorRolls) {
    DrawMonitorRollup(canvas, taskIndex, 1, u, kLayerBars);
  } else if (!milestone) {
    // A finished task has no remaining bar, as its actual bar already covers it.
    if (task.ActualFinish == 0) {
      // The dots go in before the split pieces, so they stay visible just in the gaps. For a
      // started task the pieces then begin at the data date, where the actual bar ends.
      if (task.SplitCount > 0) {
        DrawDottedBar(canvas, task.ActualStart != 0 ? dataDate : task.Start, task.Finish + 1, u, mainStyle, own);
        if (task.ActualStart != 0) t = dataDate;
      }
      if (movedOn && type != kTaskHammock && type != kTaskSummary) {
        DrawDottedBar(canvas, dataDate, plan_.StartField(task), u, kStretchedStyle, own);
        DrawSplitBar(canvas, taskIndex, plan_.StartField(task), plan_.FinishField(task) + 1, u, mainStyle, own);
      } else {
        DrawSplitBar(canvas, taskIndex, t, task.Finish + 1, u, mainStyle, own);
      }
    }
    // Marks an unstarted task whose start is critical while its finish is not. With a limit of 0,
    // a start float of 0 and a total float of 5 give the mark; a start float below the very
    // critical limit picks the stronger style.
    const int critical = plan_.CriticalFloat();
    if (plan_.CriticalityMethod() != kThirdCriticalityMethod && settings_.m_showCriticalityAtStart != 0 &&
        (type == kTaskNormal || type == kTaskSummary) && task.ActualStart == 0 && task.TotalStartFloat <= critical &&
        task.TotalFloat > critical) {
      const int mark = task.TotalStartFloat < plan_.VeryCriticalFloat() ? kVeryCriticalStartStyle : kCriticalStartStyle;
      MarkUsed(mark);
      DrawStyleSymbol(canvas, settings_.m_barStyles[static_cast<std::size_t>(mark)], TimeXRounded(t),
                      u + static_cast<int>(0.1 * height));
    }
  }

  if (settings_.m_percentCompleteDisplay == 1 && !milestone && g > 0) {
    // Progress starts at the actual start, unless the scheduled start is earlier.
    const int s = task.ActualStart != 0 && task.Start >= task.ActualStart ? task.ActualStart : task.Start;
    const int e = task.ActualFinish != 0 ? task.ActualFinish + 1 : task.Finish + 1;
    if (task.Finish >= s) {
      if (summaryRolls) {
        DrawRolledUpBars(canvas, taskIndex, u, 3, kLayerBars, nullptr);
      } else if (monitorRolls) {
        DrawMonitorRollup(canvas, taskIndex, 6, u, kLayerBars);
      } else if (movedOn) {
        const int elapsed = task.ElapsedDuration;
        const int remaining = task.RemainingDuration;
        // Spreads the percent over two separate bars, the elapsed part first. With 4 elapsed, 6
        // remaining and 70 percent, done is 7: the elapsed bar is full and the remaining bar gets
        // 3 of 6, or 50. With 20 percent, done is 2 and the elapsed bar alone shows 50.
        const int done = (elapsed + remaining) * g / 100;
        if (done > elapsed) {
          DrawBar(canvas, &task, task.ActualStart, dataDate + 1, u, progressStyle, 100.0, nullptr, true, false);
          const int rest = remaining > 0 ? (done - elapsed) * 100 / remaining : 100;
          DrawBar(canvas, &task, plan_.StartField(task), plan_.FinishField(task) + 1, u, progressStyle, rest, nullptr,
                  true, false);
        } else if (elapsed > 0) {
          DrawBar(canvas, &task, task.ActualStart, dataDate + 1, u, progressStyle, done * 100 / elapsed, nullptr,
                  true, false);
        }
      } else if (plan_.ShowsFloatAndProgress(task)) {
        DrawBar(canvas, &task, s, e, u, progressStyle, g, nullptr, true, false);
      }
    }
  }

  if (w != 1 && task.Finish < task.LateFinish && task.ActualFinish == 0) {
    // A start milestone stands at the start of its period; taking one off makes f + 1 its own
    // start, so the float begins at the symbol.
    const int f = type == kTaskStartMilestone ? task.Start - 1 : task.Finish;
    if (type != kTaskMonitor && (type != kTaskSummary || w != 2))
      DrawBar(canvas, nullptr, f + 1, task.LateFinish + 1, u, kTotalFloatStyle, 0.0, nullptr, true, false);
    // Free float is drawn after total float from the same start, so it lies on top of it.
    if (floatKind && task.FreeFloat > 0)
      DrawBar(canvas, nullptr, f + 1, plan_.AddWorkingPeriods(task, f, task.FreeFloat) + 1, u, kFreeFloatStyle, 0.0,
              nullptr, true, false);
  }
}

// Draws the baseline symbol first, so the current one covers it where they meet. Finish milestones
// stand one period after their date, at the end of the period, and start milestones on the date
// itself.
void BarchartPainter::DrawMilestoneSymbols(ChartCanvas& canvas, const CTask& task, int u) {
  if (settings_.m_customBarsOnly != 0 || !IsMilestoneTaskType(task.TaskType)) return;
  const bool finish = task.TaskType == kTaskFinishMilestone;
  const int height = geometry_.m_lineHeight;
  const int lift = static_cast<int>(0.1 * height);
  if (settings_.m_showBaseline != 0 && HasBaseline(task)) {
    const int n = BarStyleNumber(task, BarPart::baseline);
    MarkUsed(n);
    const int at = finish ? task.GetTargetFinish() + 1 : task.GetTargetStart();
    const int d = settings_.m_baselineMode == u's' ? height / 2 : settings_.m_baselineMode == u'u' ? height : 0;
    DrawStyleSymbol(canvas, settings_.m_barStyles[static_cast<std::size_t>(n)], TimeXRounded(at), u + d + lift);
  }
  // The baseline replaces the current symbol in this mode, as it does for bars in DrawBarsLayer.
  if (settings_.m_showBaseline != 0 && settings_.m_baselineMode == u'o') return;
  int n = 0;
  int at = 0;
  // ActualFinish decides between the actual and the main style for both kinds of milestone, though
  // a start milestone is then placed at ActualStart.
  if (task.ActualFinish != 0) {
    n = BarStyleNumber(task, BarPart::actual);
    at = finish ? task.ActualFinish + 1 : task.ActualStart;
  } else {
    n = BarStyleNumber(task, BarPart::main);
    at = finish ? task.Finish + 1 : task.Start;
  }
  if (n < 0) return;
  ShapeStyle style = settings_.m_barStyles[static_cast<std::size_t>(n)];
  if (settings_.m_useIndividualStyles != 0) style = style.Merge(task.ShapeStyles[0]);
  MarkUsed(n);
  DrawStyleSymbol(canvas, style, TimeXRounded(at), u + lift);
}

}  // namespace quel
