/*
 * Prints a resource graph over one or more pages. The two fit methods come first: one works out
 * the time span and divides its periods among the page columns, the other sets line height,
 * heading and body height for the page rows. They fill the page grid and leave the span, scale and
 * heading heights in members, which PrintPage reads, so both must have succeeded before a page is
 * printed. PrintPage then builds a frame and metrics from these and hands the drawing to the same
 * painter the screen uses. The free functions derive date range, span, legend and scale from the
 * document and settings.
 */
#include "views/resgraph/res_graph_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/text/code_conversions.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/common/print/view_print_owner.h"
#include "views/common/timescale/timescale_header.h"
#include "views/resgraph/res_graph_painter.h"
#include "views/resgraph/res_graph_settings.h"
#include "views/resgraph/view_res_graph.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Turns page margins into the 0.1 mm units in which the page is laid out.
constexpr int kTenths = 10;
constexpr int kFilteredRangeDays = 30;
constexpr int kLabelPadding = 6;
constexpr int kMinimumLabelCharacters = 25;
// Months and years step by 31 days less this allowance when the span
// start moves back.
constexpr int kMonthAllowance = 5;
constexpr double kLinePitch = 1.2;
// Indexed by zoom level less one, so callers pass the level through ZoomLevel first.
constexpr std::array<int, ResGraphSettings::kZoomLevels> kCharactersPerPeriod = {3, 3, 4, 4, 2};

int ZoomLevel(const ResGraphSettings& settings) {
  return std::clamp(settings.zoomLevel, 1, ResGraphSettings::kZoomLevels);
}

// Works with a range that starts inverted, first at its highest and last at 0: the first date
// added then sets both ends.
void Widen(ResGraphPrintRange& range, int date) {
  range.first = std::min(range.first, date);
  range.last = std::max(range.last, date);
}

// The dates of one task that the graph of it can show.
void WidenRangeByTask(ResGraphPrintRange& range, const CTask& task, bool showBudget) {
  // Budget dates count only when the budget is shown, and a date of 0 or less counts as not set.
  if (showBudget) {
    if (const int start = task.GetTargetStart(); start > 0) Widen(range, start);
    if (const int finish = task.GetTargetFinish(); finish > 0) Widen(range, finish);
  }
  // An actual date replaces both planned ones. A task with early start 40 and late start 60
  // contributes both until it has an actual start, and then that date alone.
  if (task.ActualStart > 0) {
    Widen(range, task.ActualStart);
  } else {
    Widen(range, task.EarlyStart);
    Widen(range, task.LateStart);
  }
  if (task.ActualFinish > 0) {
    Widen(range, task.ActualFinish);
  } else {
    Widen(range, task.EarlyFinish);
    Widen(range, task.LateFinish);
  }
}

// The height comes from the caller, because the fitted line height can differ from the font's own
// point size.
LOGFONT PrintFont(const ResGraphFont& font, int height) {
  LOGFONT made;
  CreateSimpleFont(made, height, (font.style & 1U) != 0, (font.style & 2U) != 0, false, false, font.face);
  return made;
}

int BodyWidth(const PrintPageGrid& grid, const CPageSetup& setup) {
  return grid.pageWidth - kTenths * (setup.leftMargin + setup.rightMargin);
}

// A missing list gives no tasks. The visible count is capped by the list's length so that no row
// past the end is read, and a negative count must not reach reserve, where it would turn into a
// huge size.
std::vector<int> ListedTasks(CTaskList* list, bool visibleOnly) {
  std::vector<int> tasks;
  if (list == nullptr) return tasks;
  const int count = visibleOnly ? std::min(list->GetVisibleCount(), list->GetCount()) : list->GetCount();
  tasks.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int row = 0; row < count; ++row) tasks.push_back(list->GetTaskAt(row));
  return tasks;
}

}  // namespace

// Picks the dates to print by the page setup's choice: a fixed range, the tasks listed in the
// view, or else the whole plan.
ResGraphPrintRange GetResGraphPrintDateRange(const CBrenmoDoc& document, const ResGraphSettings& settings,
                                             const CPageSetupTimeRange& setup, std::span<const int> visibleTasks) {
  const int planStart = document.PlanInfo().StartDate;
  const bool showBudget = settings.showBudget != 0;
  ResGraphPrintRange range;
  switch (setup.timeRange) {
    case CPageSetupTimeRange::kDateRange:
      range = {setup.rangeStart, setup.rangeFinish};
      // A finish before the start is replaced by the time just after the start; equal dates stay
      // as they are.
      if (range.last < range.first) range.last = range.first + 1;
      return range;
    case CPageSetupTimeRange::kFilteredTasks:
      if (visibleTasks.empty()) return {planStart, planStart + kFilteredRangeDays};
      // Inverted on purpose, so that the first task's dates set both ends.
      range = {document.GetTimeAxisLength() - 1, 0};
      for (const int index : visibleTasks) {
        if (const CTask* task = document.GetTask(index)) WidenRangeByTask(range, *task, showBudget);
      }
      return range;
    default:
      range = {document.GetTimeAxisLength() - 1, 0};
      for (int index = 0; index < document.GetTaskCount(); ++index)
        WidenRangeByTask(range, *document.GetTask(index), showBudget);
      // The whole plan is printed from its start even when no task begins there. The end is left
      // to the tasks.
      range.first = std::min(range.first, planStart);
      return range;
  }
}

// Turns the dates into whole periods of the zoom level and works out how many characters the label
// block and each period need.
ResGraphPrintSpan GetResGraphPrintTimeSpan(const CBrenmoDoc& document, const ResGraphSettings& settings,
                                           const CPageSetupTimeRange& setup, std::span<const int> visibleTasks,
                                           int resource, bool alwaysWiden) {
  ResGraphPrintSpan span;
  if (const CResource* record = resource >= 0 ? document.GetResource(resource) : nullptr) {
    // Room for the longer of ID and description: 30 characters give 36, while 10 give 16 and are
    // raised to 25.
    const int longest = static_cast<int>(std::max(record->ID.size(), record->Description.size()));
    span.labelCharacters = std::max(longest + kLabelPadding, kMinimumLabelCharacters);
  }
  const ResGraphPrintRange range = GetResGraphPrintDateRange(document, settings, setup, visibleTasks);
  const int level = ZoomLevel(settings);
  // Kept at 1 or more, since the step built from it is a divisor below.
  const int perDay = std::max(document.GetSubUnitsPerDay(), 1);
  int allowance = 0;
  switch (level) {
    case 1: span.step = 1; break;
    case 2: span.step = perDay; break;
    case 3: span.step = 7 * perDay; break;
    // Levels 4 and 5 both step by the longest month, so a step never falls short of a month.
    default:
      span.step = 31 * perDay;
      allowance = kMonthAllowance;
      break;
  }
  const TimescalePlan plan = MakeTimescalePlan(document);
  span.start = RoundToUnit(plan, range.first - 1, level, settings.displayCode);
  span.end = range.last;
  // A chosen date range is widened only on request. For months the start moves back by less than a
  // full step: with one sub-unit a day, 31 back from 1 March lands in January, while 26 lands in
  // February.
  if (alwaysWiden || setup.timeRange != CPageSetupTimeRange::kDateRange) {
    // A period of room before the first date and after the last.
    span.start = RoundToUnit(plan, span.start - (span.step - allowance), level, settings.displayCode);
    span.end += span.step;
  }
  // Counts the period in which the end falls as well: from 0 to 20 in steps of 7 gives 20 / 7 + 1
  // = 3.
  span.periodCount = span.end >= span.start ? (span.end - span.start) / span.step + 1 : 0;
  // A printout shows at least one period, even of a plan without dates.
  span.periodCount = std::max(span.periodCount, 1);
  span.charactersPerPeriod =
      kCharactersPerPeriod[static_cast<std::size_t>(level - 1)] * settings.WidthFactor();
  return span;
}

std::vector<PrintLegendEntry> ResGraphLegendEntries(const ResGraphSettings& settings) {
  const std::string names = LoadResString(kStrSheetLineNames);
  std::vector<PrintLegendEntry> entries;
  // Takes two numbers because the order of the styles and that of the names are separate: the
  // first picks the style, the second the '#'-separated name.
  const auto add = [&](int series, int name) {
    const ResGraphStyle& style = settings.styles[static_cast<std::size_t>(series)];
    PrintLegendEntry entry;
    entry.sample = PrintLegendEntry::Sample::series;
    entry.name = GetToken(names, name, U'#');
    entry.lineStyle = style.line;
    entry.pattern = style.fill;
    entry.colour = style.colour;
    entries.push_back(std::move(entry));
  };
  if (settings.showSupply != 0) add(kSeriesSupply, 0);
  // Over-demand is the part of Remaining above the supply: both or neither.
  if (settings.showRemaining != 0) {
    add(kSeriesRemaining, 1);
    add(kSeriesOverDemand, 2);
  }
  if (settings.showActual != 0) add(kSeriesActual, 3);
  if (settings.showBudget != 0) add(kSeriesBudget, 4);
  return entries;
}

// Gives the width of one sub-unit on paper. Months count as 28 days, so even the shortest one gets
// its full characters: with width 20, 4 characters and one sub-unit a day, 80 / 28 is about 2.86 a
// day, and a 31-day month takes about 89.
double ResGraphPrintScale(const CBrenmoDoc& document, const ResGraphSettings& settings, int charWidth,
                          double charactersPerPeriod) {
  const int level = ZoomLevel(settings);
  const double perDay = std::max(document.GetSubUnitsPerDay(), 1);
  const std::array<double, ResGraphSettings::kZoomLevels> units = {1.0, perDay, 7.0 * perDay, 28.0 * perDay,
                                                                    28.0 * perDay};
  return charWidth * charactersPerPeriod / units[static_cast<std::size_t>(level - 1)];
}

// Unit numbers are inclusive, hence the + 1: start 100, step 7 and units 3 to 5 give 121 to 142.
// The next column's first unit follows on, so its window begins where this one ends.
void ResGraphPageTimeWindow(const CBrenmoDoc& document, const ResGraphSettings& settings,
                            const ResGraphPrintSpan& span, const PrintAcrossRecord& across, int& first, int& last) {
  const int level = ZoomLevel(settings);
  first = span.start + across.firstUnit * span.step;
  last = span.start + (across.lastUnit + 1) * span.step;
  // Months differ in length, so fixed steps drift away from their boundaries. Rounding both ends
  // puts them back, and neighbouring pages still meet because they round the same time.
  if (level >= 4 && settings.displayCode == u'd') {
    const TimescalePlan plan = MakeTimescalePlan(document);
    first = RoundToUnit(plan, first, level, settings.displayCode);
    last = RoundToUnit(plan, last, level, settings.displayCode);
  }
}

// The page setup gets a plain pointer to the owner held here, and the legend callback keeps a
// reference to the view, so the view must outlive this object. The legend is built from the
// settings in force when it is asked for.
ResGraphPrintContent::ResGraphPrintContent(CViewResGraph& view)
    : view_(view),
      owner_(std::make_unique<ViewPageSetupOwner>(view, [&view] { return ResGraphLegendEntries(view.Settings()); })) {
  view_.ResGraphPageSetup().owner = owner_.get();
}

ResGraphPrintContent::~ResGraphPrintContent() {
  // Clears the pointer only if it is still this object's, so an owner registered in the meantime
  // stays in place.
  if (view_.ResGraphPageSetup().owner == owner_.get()) view_.ResGraphPageSetup().owner = nullptr;
}

CPageSetup& ResGraphPrintContent::PrintSetup() { return view_.ResGraphPageSetup(); }

// The font at its own point size, used to measure the character width from which fitting starts.
LOGFONT ResGraphPrintContent::PrintFontFace() const {
  const ResGraphFont& minor = view_.Settings().minorFont;
  LOGFONT face;
  CreateSimpleFont(face, PointsToPrintHeight(minor.size), (minor.style & 1U) != 0, (minor.style & 2U) != 0,
                   (minor.style & 4U) != 0, false, minor.face);
  return face;
}

// Finds a character width at which the label block and all periods fit across the allowed page
// columns. The span is computed once up front, since it does not depend on the width.
PrintFitResult ResGraphPrintContent::FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrResGraphFontTooSmall);
  CBrenmoDoc& document = *view_.GetDocument();
  const ResGraphSettings& settings = view_.Settings();
  // Must come before CurrentResource() is read, because the label width depends on which resource
  // it names.
  view_.ResolveCurrentResource();
  // Throws std::bad_cast if the setup has no time range.
  const auto& setup = dynamic_cast<const CPageSetupTimeRange&>(*context.setup);
  const std::vector<int> visible = ListedTasks(view_.GetTaskList(), true);
  span_ = GetResGraphPrintTimeSpan(document, settings, setup, visible, view_.CurrentResource());

  // A start width of 0 means none was given, so the font is measured and the scale percentage
  // applied: 21 at 80 % gives 16 in whole numbers. A given width is used unscaled.
  int start = context.startWidth;
  if (start == 0) {
    start = AveragePrintCharWidth(*context.measurer, PrintFontFace());
    if (context.plan.scaled) {
      start = start * context.plan.scalePercent / 100;
      if (start < kMinPrintCharWidth) return {false, 1, start, false, tooSmall};
    }
  }
  const int label = span_.labelCharacters;
  const double perPeriod = span_.charactersPerPeriod;
  const int bodyWidth = BodyWidth(grid, setup);

  // Lays the periods out for one width. A body of 1900 at width 20 holds 95 characters; less 25
  // for the label, 70 remain, and at 4 per period that is 17 periods a page, numbered 0 to 16,
  // then 17 to 33.
  const auto tryFit = [&](int& count, int width, std::string& error) {
    const int characters = bodyWidth / width;
    const int remainder = bodyWidth % width;
    // More pages would not help here, as every column repeats the label block, so the attempt
    // fails instead of counting as short.
    if (characters < label) {
      error = LoadResString(kStrLabelBlockTooWide);
      return PrintFitTry::Fails;
    }
    const int periodsPerPage = static_cast<int>((characters - label) / perPeriod);
    int last = -1;
    for (int k = 0; k < count; ++k) {
      PrintAcrossRecord& record = grid.columns[static_cast<std::size_t>(k)];
      record = PrintAcrossRecord{};
      record.leftBlockWidth = label * width;
      record.firstUnit = last + 1;
      record.lastUnit = record.firstUnit + periodsPerPage - 1;
      // The width left over after whole characters goes to the graph, so the columns fill the body
      // exactly.
      record.usableWidth = (characters - label) * width + remainder;
      last = record.lastUnit;
    }
    // Every page column repeats the labels, so only the periods after them
    // count towards the time axis.
    return count * periodsPerPage >= span_.periodCount ? PrintFitTry::Fits : PrintFitTry::Short;
  };
  PrintFitResult result = RunPrintFit(context.plan.across, start, kMinPrintCharWidth, tryFit, tooSmall, tooSmall);
  // Each attempt overwrites the column records, but count, width and scale are stored only on
  // success.
  if (result.fitted) {
    grid.across = result.count;
    grid.charWidth = result.size;
    printScale_ = ResGraphPrintScale(document, settings, result.size, perPeriod);
  }
  return result;
}

// Sets the line height and divides each page row into heading and graph. The graph fills whatever
// height there is, so an attempt either fits or fails and never asks for more pages.
PrintFitResult ResGraphPrintContent::FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrResGraphFontTooSmall);
  const ResGraphSettings& settings = view_.Settings();
  const int ownLine = PointsToPrintHeight(settings.minorFont.size);
  int start = context.startHeight;
  if (start == 0) {
    start = ownLine;
    if (context.plan.scaled) {
      start = start * context.plan.scalePercent / 100;
      if (start < kMinPrintLineHeight) return {false, 1, start, false, tooSmall};
    }
  }
  const int tiers = settings.displayCode == u'a' ? 3 : 2;
  const CPageSetup& setup = *context.setup;
  const int ownMajor = PointsToPrintHeight(settings.majorFont.size);

  const auto tryFit = [&](int& count, int lineHeight, std::string& error) {
    // The heading takes whole lines: the lower tiers and the major one, with
    // a fifth more room.
    const int majorHeight = ownLine > 0 ? ownMajor * lineHeight / ownLine : ownMajor;
    // With two tiers, line height 30 and major height 40, (30 + 40) * 1.2 = 84 holds 2 whole
    // lines, so the heading is 60 high.
    const int headingLines =
        static_cast<int>(((tiers - 1) * lineHeight + majorHeight) * kLinePitch) / std::max(lineHeight, 1);
    const int heading = lineHeight * headingLines;
    const int pitch = std::max(static_cast<int>(lineHeight * kLinePitch), 1);
    for (int i = 0; i < count; ++i) {
      PrintDownRecord& record = grid.rows[static_cast<std::size_t>(i)];
      record = PrintDownRecord{};
      // Page header and footer may appear on some page rows only, so each row gets its own body
      // height.
      if (HeaderOnPageRow(setup.header.showOn, i, count)) record.headerHeight = setup.header.blockHeight;
      if (FooterOnPageRow(setup.footer.showOn, i, count)) record.footerHeight = setup.footer.blockHeight;
      const int body = grid.pageHeight - kTenths * (setup.topMargin + setup.bottomMargin) - heading -
                       record.headerHeight - record.footerHeight;
      // Only whole lines count: a body of 1000 with a pitch of 36 gives 27 lines and a body height
      // of 972.
      const int lines = body / pitch;
      if (lines <= 0) {
        error = LoadResString(kStrNoLineOnPage) + tooSmall;
        return PrintFitTry::Fails;
      }
      record.unitCount = lines;
      record.bodyHeight = lines * pitch;
    }
    // Kept for PrintPage, whose timescale header and graph must use the same heights as this fit.
    headingHeight_ = heading;
    majorHeight_ = majorHeight;
    return PrintFitTry::Fits;
  };
  PrintFitResult result = RunPrintFit(context.plan.down, start, kMinPrintLineHeight, tryFit, tooSmall, tooSmall);
  if (result.fitted) {
    grid.down = result.count;
    grid.lineHeight = result.size;
  }
  return result;
}

// Draws one page from the inside out: page header, graph, timescale header, frame lines, page
// footer.
void ResGraphPrintContent::PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) {
  CBrenmoDoc& document = *view_.GetDocument();
  const ResGraphSettings& settings = view_.Settings();
  const PrintAcrossRecord& across = grid.columns[static_cast<std::size_t>(grid.ColumnOfPage(page))];
  const PrintDownRecord& down = grid.rows[static_cast<std::size_t>(grid.RowOfPage(page))];
  CPageSetup& setup = PrintSetup();
  const int bodyWidth = BodyWidth(grid, setup);
  if (down.headerHeight != 0)
    setup.DrawHeader(canvas, grid.pageWidth, grid.pageHeight, page, grid.PageCount(), preview, 0);
  // From here on y counts from below the page header. The move is undone before the footer, which
  // is placed on the whole page.
  MovePrintOriginDown(canvas, down.headerHeight);

  ResGraphMetrics metrics;
  metrics.minorFont = PrintFont(settings.minorFont, grid.lineHeight);
  metrics.majorFont = PrintFont(settings.majorFont, majorHeight_);
  metrics.charWidth = grid.charWidth;
  metrics.minorLineHeight = grid.lineHeight;
  metrics.majorLineHeight = majorHeight_;
  // Must agree with the tier count in FitPagesDown, from which the heading height was computed.
  metrics.headerRows = settings.displayCode == u'a' ? 3 : 2;
  metrics.headerHeight = headingHeight_;

  // The page's periods, whole: from the start of its first to the end of
  // its last, on the timescale's period boundaries.
  int first = 0;
  int last = 0;
  ResGraphPageTimeWindow(document, settings, span_, across, first, last);
  const TimescalePlan plan = MakeTimescalePlan(document);

  ResGraphFrame frame;
  frame.printing = true;
  frame.leftPaneWidth = across.leftBlockWidth;
  frame.rightEdge = across.leftBlockWidth + across.usableWidth;
  frame.graphBottom = headingHeight_ + down.bodyHeight;
  frame.clipHeight = frame.graphBottom;
  frame.firstVisible = first;
  // Keeps at least one time unit visible, even if rounding has brought both ends together.
  frame.lastVisible = std::max(last, first + 1);
  frame.pixelsPerSubUnit = printScale_;
  frame.resource = view_.CurrentResource();
  // The painter holds only a span of these, so the vector has to live until Paint returns. It
  // lists every row, not just the visible ones; their number is passed separately.
  const std::vector<int> tasks = ListedTasks(view_.GetTaskList(), false);
  const int visibleRows = view_.GetTaskList() != nullptr ? view_.GetTaskList()->GetVisibleCount() : 0;
  ResGraphPainter(document, settings, metrics, frame, tasks, visibleRows).Paint(canvas);

  // The painter leaves the timescale header out when printing, so it is drawn here over the
  // finished graph.
  TimescaleHeader heading = MakeResGraphTimescaleHeader(settings, metrics, frame, plan);
  // The page's own 0.1 mm mapping stays in force.
  heading.printerDpi = 0;
  DrawTimescaleHeader(heading, canvas, frame.leftPaneWidth + kResGraphSplitterWidth);

  canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
  // Without a brush the rectangles draw outlines only; a filled one would cover the graph.
  canvas.SetBrush(CanvasBrush::Null());
  const int bottom = headingHeight_ + down.bodyHeight;
  canvas.Rectangle({0, 0, bodyWidth, bottom + 1});
  canvas.Rectangle({across.leftBlockWidth, 0, across.leftBlockWidth + across.usableWidth, bottom + 1});
  canvas.MoveTo({0, bottom});
  canvas.LineTo({bodyWidth, bottom});
  MovePrintOriginDown(canvas, -down.headerHeight);
  if (down.footerHeight != 0)
    setup.DrawFooter(canvas, grid.pageWidth, grid.pageHeight, page, grid.PageCount(), preview, 0);
}

}  // namespace quel
