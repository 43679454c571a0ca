#pragma once
// What a printed Gantt chart is made of before it is cut into pages: the
// widths of its sheet parts in characters, the dates its chart covers and
// the time units those dates are counted in, and the print font measured
// to an average character width.
#include <utility>

#include "platform/log_font.h"
#include "views/common/view_print_grid.h"

namespace quel {

class BarchartPaintPlan;
class BarchartSettings;
class CPageSetupTimeRange;
class CTask;
class TextMeasurer;
struct TimescalePlan;

// Shown sheet widths in characters: the left sheet, the right sheet, and
// the leading left columns repeated on every page after the first. Columns
// hidden when printing count nothing.
struct BarchartPrintColumns {
  int left = 0;
  int right = 0;
  int repeated = 0;
};
BarchartPrintColumns GetPrintColumnWidths(const BarchartSettings& settings, int repeatedColumns);

// A date lowers `start` when it is earlier and raises `end` when it is
// later: the dates the task's bars, float and custom bars reach.
void WidenRangeForTask(const BarchartSettings& settings, const BarchartPaintPlan& plan, const CTask& task,
                       int& start, int& end);

// The dates the printout covers by the page setup's range: the whole plan
// (never later than its start date), the tasks of the view's rows (a month
// from the plan's start without any), or the page setup's own two dates
// (a range that runs backwards is one sub-unit long).
std::pair<int, int> GetPrintDateRange(const BarchartSettings& settings, const CPageSetupTimeRange& setup,
                                      const BarchartPaintPlan& plan, int planStart);

// The chart's time units on paper: the first unit's date, the unit's
// length in sub-units, how many there are, and the unit's width in
// timescale characters (B of the zoom level).
struct BarchartChartUnits {
  int start = 0;
  int end = 0;
  int unitLength = 0;
  int unitCount = 0;
  int base = 0;
};
// None when the chart is hidden.
BarchartChartUnits GetPrintChartUnits(const BarchartSettings& settings, const CPageSetupTimeRange& setup,
                                      const BarchartPaintPlan& plan, const TimescalePlan& timescale, int planStart,
                                      int unitsPerDay);

// The Gantt chart's print font: with `height` 0 the first height (from
// `width` up) whose letters are on average at least `width` wide. Gives the
// font's text height and its average width.
PrintFontSize MeasureBarchartPrintFont(const TextMeasurer& measurer, LOGFONT font, int width, int height);

}  // namespace quel
