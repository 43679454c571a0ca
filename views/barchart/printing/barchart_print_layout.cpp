/*
 * Works out the numbers a printed chart is laid out from: sheet widths in characters, the dates
 * covered, the time units that hold them and the size of the print font. The functions keep no
 * state between calls. GetPrintChartUnits leads the date work: it gets a range from
 * GetPrintDateRange, which can feed tasks through WidenRangeForTask into one start and end pair,
 * and then rounds and pads that range to units. Column widths and the font are measured
 * independently of the dates.
 */
#include "views/barchart/printing/barchart_print_layout.h"

#include <algorithm>

#include "document/print/page_setup.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/common/timescale/timescale_header.h"
#include "views/styles/custom_bars.h"

namespace quel {

namespace {

// Timescale characters per unit by zoom level 1-5.
constexpr int kUnitBase[] = {3, 3, 4, 4, 2};
// Days a unit lasts at zoom levels 2-5 (level 1: one sub-unit).
constexpr int kDaysPerUnit[] = {0, 1, 7, 31, 31};
// A month or year unit is rounded from a few sub-units into it.
constexpr int kMonthRoundingNudge = 5;
// A range without visible rows spans a month from the plan's start.
constexpr int kEmptyViewSpan = 30;
// No print font is taller than a page; the height search stops there.
constexpr int kLargestPrintFontHeight = 10000;

// Neither helper treats 0 as a missing date; a caller for which 0 means unset has to test before
// the call.
void Lower(int& start, int date) { start = std::min(start, date); }
void Raise(int& end, int date) { end = std::max(end, date); }

// Sums the half-open column range from first up to end, cut to the column array, so a count that
// is negative or too large reads nothing outside it.
int ShownWidth(const BarchartSettings& settings, int first, int end) {
  int characters = 0;
  for (int column = std::max(first, 0); column < std::min(end, BarchartSettings::kColumnCapacity); ++column) {
    const ColumnDef& def = settings.m_columns[static_cast<std::size_t>(column)];
    if (def.m_bNoPrint == 0) characters += std::max(def.m_nWidth, 0);
  }
  return characters;
}

// Whether any task kind's default style shows a text on that side of its bar.
bool AnyDefaultText(const BarchartSettings& settings, const BarchartPaintPlan& plan, bool left) {
  // Looks at the styles alone, not at which kinds the plan holds, so a text set for an unused kind
  // counts too.
  for (const TaskKindDefaults& defaults : settings.m_defaultTaskStyles) {
    const int field = plan.FieldId(left ? defaults.leftText : defaults.rightText);
    if (field >= 0 && field != task_field::kNothing) return true;
  }
  return false;
}

}  // namespace

BarchartPrintColumns GetPrintColumnWidths(const BarchartSettings& settings, int repeatedColumns) {
  const int left = std::clamp(settings.m_leftColumnCount, 0, BarchartSettings::kColumnCapacity);
  BarchartPrintColumns widths;
  widths.left = ShownWidth(settings, 0, left);
  // The right sheet's columns follow the left ones in the same array. A new view's 3 and 4
  // columns, if none is hidden from print, give 8 + 25 + 8 = 41 and 12 + 9 + 9 + 9 = 39.
  widths.right = ShownWidth(settings, left, left + settings.m_rightColumnCount);
  widths.repeated = ShownWidth(settings, 0, std::min(std::max(repeatedColumns, 0), left));
  return widths;
}

void WidenRangeForTask(const BarchartSettings& settings, const BarchartPaintPlan& plan, const CTask& task,
                       int& start, int& end) {
  if (settings.m_showBaseline != 0) {
    if (const int baseline = task.GetTargetStart(); baseline != 0) Lower(start, baseline);
    if (const int baseline = task.GetTargetFinish(); baseline != 0) Raise(end, baseline);
    // Baseline bars alone: nothing else of the task is drawn.
    if (settings.m_baselineMode == u'o') return;
  }
  // Actual dates count whether or not float is shown; the float branch below uses early and late
  // dates just for an end that has no actual date yet.
  if (task.ActualStart > 0) Lower(start, task.ActualStart);
  if (task.ActualFinish > 0) Raise(end, task.ActualFinish);
  const bool floatHidden =
      settings.m_floatDisplay == 1 || (settings.m_floatDisplay == 2 && task.TaskType == kTaskSummary);
  if (floatHidden) {
    Lower(start, plan.StartField(task));
    Raise(end, plan.FinishField(task));
  } else {
    if (task.ActualStart == 0) {
      Lower(start, task.EarlyStart);
      Lower(start, task.LateStart);
    }
    if (task.ActualFinish == 0) {
      Raise(end, task.EarlyFinish);
      Raise(end, task.LateFinish);
    }
    if (task.TaskType == kTaskStartMilestone || task.TaskType == kTaskFinishMilestone) Lower(start, task.EarlyFinish);
  }
  for (const CCustomBars& bar : settings.m_customBars) {
    if (bar.display == 0 || !plan.CustomBarApplies(bar, task)) continue;
    // A finish date stands at the end of its period.
    const auto date = [&](const CFieldName& name) {
      const int field = plan.FieldId(name);
      if (field < 0) return 0;
      // An unset date must stay 0, since adding 1 would make it a real date. A finish value of 40
      // becomes 41.
      const int t = plan.TaskDateField(field, task);
      return t != 0 && plan.IsFinishDateField(field) ? t + 1 : t;
    };
    if (const int from = date(bar.startField); from != 0) Lower(start, from);
    if (const int to = date(bar.endField); to != 0) Raise(end, to);
  }
}

std::pair<int, int> GetPrintDateRange(const BarchartSettings& settings, const CPageSetupTimeRange& setup,
                                      const BarchartPaintPlan& plan, int planStart) {
  // The pair starts out inverted, latest possible start and earliest end, so that the first task's
  // dates replace both.
  int start = plan.CalendarLength();
  int end = 0;
  switch (setup.timeRange) {
    case CPageSetupTimeRange::kDateRange:
      start = setup.rangeStart;
      // A start of 50 with a finish of 40 gives 50 to 51; equal dates are kept as they are.
      end = setup.rangeFinish < setup.rangeStart ? setup.rangeStart + 1 : setup.rangeFinish;
      return {start, end};
    case CPageSetupTimeRange::kFilteredTasks: {
      bool any = false;
      for (int row = 0; row < plan.RowCount(); ++row) {
        const int index = plan.TaskIndexAtRow(row);
        if (index < 0) continue;
        any = true;
        WidenRangeForTask(settings, plan, plan.Task(index), start, end);
      }
      // Without a task the inverted starting pair would be returned, hence a span of its own.
      if (!any) return {planStart, planStart + kEmptyViewSpan};
      return {start, end};
    }
    default:
      for (int index = 0; index < plan.TaskCount(); ++index)
        WidenRangeForTask(settings, plan, plan.Task(index), start, end);
      return {std::min(start, planStart), end};
  }
}

BarchartChartUnits GetPrintChartUnits(const BarchartSettings& settings, const CPageSetupTimeRange& setup,
                                      const BarchartPaintPlan& plan, const TimescalePlan& timescale, int planStart,
                                      int unitsPerDay) {
  BarchartChartUnits units;
  if (settings.m_showGanttChart == 0) return units;
  const int level = std::clamp(settings.m_zoomLevel, 1, BarchartSettings::kZoomLevels);
  const std::size_t index = static_cast<std::size_t>(level - 1);
  units.base = kUnitBase[index];
  // With 8 sub-units a day, a week at level 3 is 7 * 8 = 56 long. The length is at least 1, which
  // the division below relies on.
  units.unitLength = level == 1 ? 1 : kDaysPerUnit[index] * std::max(unitsPerDay, 1);
  const auto [first, last] = GetPrintDateRange(settings, setup, plan, planStart);
  const char16_t style = settings.m_timescaleStyle;
  units.start = RoundToUnit(timescale, first - 1, level, style);
  units.end = last;
  if (setup.timeRange != CPageSetupTimeRange::kDateRange) {
    // Room for the texts beside the first and the last bars.
    const int lead = AnyDefaultText(settings, plan, true) ? 4 : 1;
    const int trail = AnyDefaultText(settings, plan, false) ? 4 : 1;
    // The 31-day length is fixed while calendar months vary, so after stepping back the start is
    // rounded a second time.
    units.start = RoundToUnit(timescale, units.start - lead * units.unitLength + (level >= 4 ? kMonthRoundingNudge : 0),
                              level, style);
    units.end += trail * units.unitLength;
  }
  // Counts the unit holding the end as well: 96 to 130 in units of 7 is 34 / 7 + 1 = 5.
  units.unitCount = units.end >= units.start ? (units.end - units.start) / units.unitLength + 1 : 0;
  return units;
}

PrintFontSize MeasureBarchartPrintFont(const TextMeasurer& measurer, LOGFONT font, int width, int height) {
  if (height == 0) {
    // The search begins at 1 or more because a LOGFONT height of 0 asks for a default size.
    height = std::max(width, 1);
    for (;;) {
      font.lfHeight = height;
      if (AveragePrintCharWidth(measurer, font) >= width || height >= kLargestPrintFontHeight) break;
      ++height;
    }
  }
  font.lfHeight = height;
  // The width is forced after the search and the font is measured again, so the returned average
  // can differ from the requested width.
  font.lfWidth = width;
  return {measurer.Metrics(font).height, AveragePrintCharWidth(measurer, font)};
}

}  // namespace quel
