/*
 * Fits the Gantt view onto paper and draws its pages. FitPagesAcross settles the character width
 * and fills the page columns; FitPagesDown settles the base height and fills the page rows. Both
 * leave their results in the grid and in the shared metrics, from which PageGeometry builds the
 * geometry for one page and PrintPage draws it. Both passes must therefore have succeeded before
 * any page is drawn. Drawing a page also records the styles it used, and the legend block reads
 * that record afterwards.
 */
#include "views/barchart/printing/barchart_print.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "document/print/page_setup.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "views/barchart/document_cell_plan.h"
#include "views/barchart/geometry/barchart_timescale.h"
#include "views/barchart/geometry/row_geometry.h"
#include "views/barchart/painting/barchart_free_texts.h"
#include "views/barchart/painting/barchart_legend.h"
#include "views/barchart/painting/document_paint_plan.h"
#include "views/barchart/view_barchart.h"
#include "views/common/print/view_print_owner.h"
#include "views/common/timescale/timescale_header.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kTenths = 10;
constexpr double kLinePitch = 1.2;
// The print font may shrink down to these sizes (one below the legible
// minimum fails the fit).
constexpr int kSmallestCharWidth = 4;
constexpr int kSmallestBaseHeight = 8;
// Widths and heights at or below these cannot print.
constexpr int kScaledCharWidthLimit = 4;
constexpr int kScaledBaseHeightLimit = 9;
constexpr int kMaxScalePercent = 1000;
// Month and year units count 31 days each, the timescale's own steps 28.
constexpr double kMonthStepDays = 28.0;
constexpr double kMonthUnitDays = 31.0;

// The paint plan of the view's rows as they stand now.
DocumentPaintPlan PaintPlanOf(CViewBarchart& view) {
  // The task list may be null, and then the plan is told that no filter is in force. The document
  // is dereferenced unchecked, so the view must have one.
  CTaskList* list = view.GetTaskList();
  return DocumentPaintPlan(*view.GetDocument(), view.Rows(), list, view.Cells(),
                           list != nullptr && IsFilterInForce(*list));
}

// Rows that hold a task, from the top.
int PrintedRowCount(const BarchartPaintPlan& plan) {
  // Only the empty rows at the bottom are dropped. With tasks in rows 0, 1 and 4 of 8 the result
  // is 5, so the gap at rows 2 and 3 still takes paper.
  int rows = plan.RowCount();
  while (rows > 0 && plan.TaskIndexAtRow(rows - 1) < 0) --rows;
  return rows;
}

int PlanStartOf(CViewBarchart& view) {
  const CBrenmoDoc& document = *view.GetDocument();
  const int start = document.PlanInfo().StartDate;
  // A start date of 0 means none is set; the chart then begins where the view's plan span does.
  return start != 0 ? start : view.PlanSpan().first;
}

double ZoomScaleOf(const BarchartSettings& settings) {
  // Levels count from 1 and the scale array from 0. The clamp keeps a stored level outside the
  // range from reading past the array.
  const int level = std::clamp(settings.m_zoomLevel, 1, BarchartSettings::kZoomLevels);
  return settings.m_zoomScale[static_cast<std::size_t>(level - 1)];
}

}  // namespace

BarchartPrintContent::BarchartPrintContent(CViewBarchart& view)
    : view_(view),
      owner_(std::make_unique<ViewPageSetupOwner>(view, [this] {
        // Until a page has been printed there is no record of printed styles, so the legend falls
        // back on those the view used. The callback holds this object's address, so the object
        // must stay in place while it is the owner.
        const BarchartUsedStyles& used = pagePrinted_ ? printed_ : view_.UsedStyles();
        BarchartDrawnStyles drawn;
        drawn.barKinds = used.barStyles;
        drawn.customBars = used.customBars;
        drawn.taskSymbols = used.symbols;
        return GenerateBarchartLegend(view_.Settings(), drawn, view_.GetDocument()->GetTaskFields());
      })) {
  view_.Settings().m_pageSetup.owner = owner_.get();
}

BarchartPrintContent::~BarchartPrintContent() {
  // Cleared only if this object is still the owner, so a later owner is not cut off.
  if (view_.Settings().m_pageSetup.owner == owner_.get()) view_.Settings().m_pageSetup.owner = nullptr;
}

CPageSetup& BarchartPrintContent::PrintSetup() { return view_.Settings().m_pageSetup; }

LOGFONT BarchartPrintContent::PrintFontFace() const {
  const BarchartSettings& settings = view_.Settings();
  return PrintStyledFont(PointsToPrintHeight(settings.m_sheetFontSize), settings.m_sheetFontFace, 0);
}

PrintFontSize BarchartPrintContent::MeasureAgreedFont(const TextMeasurer& measurer, int width) const {
  return MeasureBarchartPrintFont(measurer, PrintFontFace(), width, 0);
}

PrintFitResult BarchartPrintContent::FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrBarchartFontTooSmall);
  const BarchartSettings& settings = view_.Settings();
  // A reference cast: a page setup of another kind throws std::bad_cast here instead of printing
  // with wrong fields.
  const auto& setup = dynamic_cast<const CPageSetupBarchart&>(*context.setup);
  CBrenmoDoc& document = *view_.GetDocument();
  const DocumentPaintPlan plan = PaintPlanOf(view_);
  const TextMeasurer& measurer = *context.measurer;

  int charWidth = context.startWidth;
  // A start width of 0 asks for a fresh measurement from the sheet font. Otherwise the caller's
  // width is taken as it is, and neither the ratio nor the percentage is worked out again.
  if (charWidth == 0) {
    const StoredFont& lower = settings.m_timescaleLowerFont;
    const int timescaleWidth =
        MeasureBarchartPrintFont(measurer, PrintStyledFont(PointsToPrintHeight(lower.size), lower.face, lower.style & 3U), 0,
                                 PointsToPrintHeight(lower.size))
            .averageWidth;
    charWidth = MeasureBarchartPrintFont(measurer, PrintFontFace(), 0, PointsToPrintHeight(settings.m_sheetFontSize))
                    .averageWidth;
    // The timescale keeps its width per sheet character through a second pass.
    metrics_.ratio = charWidth > 0 ? static_cast<double>(timescaleWidth) / charWidth : 1.0;
    if (context.plan.scaled) {
      // A measured width of 20 at 50 percent gives 10. At 20 percent it gives 4, which is at the
      // limit, so the fit fails before any page is tried.
      charWidth = charWidth * std::clamp(context.plan.scalePercent, 1, kMaxScalePercent) / 100;
      if (charWidth <= kScaledCharWidthLimit) return {false, 1, charWidth, false, tooSmall};
    }
  }
  const BarchartPrintColumns columns = GetPrintColumnWidths(settings, setup.fixedColumns);
  const BarchartChartUnits chart = GetPrintChartUnits(settings, setup, plan, view_.MakeTimescalePlan(),
                                                      PlanStartOf(view_), document.GetDates().GetUnitsPerDay());
  const bool withChart = settings.m_showGanttChart != 0;
  // With a base of 2.5, a zoom scale of 1 and a ratio of 0.8, a unit takes 2 sheet characters, and
  // 75 units take 150.
  const double unitCharacters = chart.base * ZoomScaleOf(settings) * metrics_.ratio;
  const int chartCharacters = static_cast<int>(chart.base * chart.unitCount * ZoomScaleOf(settings) * metrics_.ratio);
  const int total = columns.left + chartCharacters + columns.right;
  const int bodyWidth = PrintBodyWidth(grid, setup);

  // Lays out `count` page columns at one character width and tells whether everything found room.
  // Take a body 1900 wide, width 18, 30 left, 10 right and 5 repeated characters, and 150 for the
  // chart. A page holds 105 characters, so the first gives the chart 75 and the second 105 - 5 -
  // 10 = 90. Of the total of 190, 30 + 75 + 10 + 90 are taken off, which leaves -15: it fits.
  const auto tryFit = [&](int& count, int width, std::string& error) {
    const int characters = bodyWidth / width;
    const int remainder = bodyWidth % width;
    if (characters < columns.left || characters < columns.right || characters < columns.repeated) {
      error = LoadResString(kStrLabelBlockTooWide);
      return PrintFitTry::Fails;
    }
    int left = total;
    // Starts at -1 so that the first page begins at unit 0, and each later page begins right after
    // the unit its predecessor ended on.
    int lastUnit = -1;
    for (int k = 0; k < count; ++k) {
      BarchartPageColumn& page = columns_[static_cast<std::size_t>(k)];
      page = BarchartPageColumn{};
      int w = characters;
      if (k == 0) {
        page.leftWidth = columns.left * width;
        w -= columns.left;
        left -= columns.left;
      } else {
        page.repeatedWidth = columns.repeated * width;
        w -= columns.repeated;
      }
      if (k == count - 1) {
        page.rightWidth = columns.right * width;
        w -= columns.right;
        left -= columns.right;
      }
      if (withChart) {
        // Only whole units count, so none is split between two pages. At 2 characters a unit, 75
        // characters give units 0 to 36 and the next page starts at 37. No room at all gives an
        // empty range, with the last unit one below the first.
        const int units = unitCharacters > 0.0 ? static_cast<int>(w / unitCharacters) : 0;
        page.firstUnit = lastUnit + 1;
        page.lastUnit = page.firstUnit + units - 1;
        lastUnit = page.lastUnit;
        left -= w;
        // The chart takes the width that is too narrow for another character, so the page fills
        // the body exactly: 75 * 18 + 10 = 1360 beside a left sheet of 540 makes 1900.
        page.chartWidth = w * width + remainder;
      } else {
        page.firstUnit = 0;
        page.lastUnit = 0;
      }
    }
    return left <= 0 ? PrintFitTry::Fits : PrintFitTry::Short;
  };
  // Each try overwrites columns_, so the layout copied into the grid below is that of the last
  // try. The count may not exceed kMaxPrintPages, the size of that array.
  PrintFitResult result =
      RunPrintFit(context.plan.across, charWidth, kSmallestCharWidth, tryFit, tooSmall, tooSmall);
  if (!result.fitted) return result;
  const int width = result.size;
  grid.across = result.count;
  grid.charWidth = width;
  for (int k = 0; k < grid.across; ++k) {
    const BarchartPageColumn& page = columns_[static_cast<std::size_t>(k)];
    PrintAcrossRecord& record = grid.columns[static_cast<std::size_t>(k)];
    record = PrintAcrossRecord{page.leftWidth, page.repeatedWidth, page.firstUnit, page.lastUnit, page.chartWidth};
  }
  metrics_.charWidth = width;
  metrics_.repeatedCharacters = columns.repeated;
  // Cut to a whole number: 18 * 0.8 = 14.4 becomes 14. The geometry later builds on this cut
  // width.
  metrics_.timescaleCharWidth = static_cast<int>(width * metrics_.ratio);
  metrics_.chart = chart;
  metrics_.unitCharacters = unitCharacters;
  double perUnit = metrics_.timescaleCharWidth * chart.base * ZoomScaleOf(settings);
  // At least 1, because the zoom levels above the first divide by it. With 8 sub-units a day,
  // level 3 divides by 56 and level 4 and up by 224.
  const int days = std::max(document.GetDates().GetUnitsPerDay(), 1);
  switch (settings.m_zoomLevel) {
    case 1: break;
    case 2: perUnit /= days; break;
    case 3: perUnit /= 7.0 * days; break;
    default: perUnit /= kMonthStepDays * days; break;
  }
  metrics_.subUnitWidth = perUnit;
  return result;
}

PrintFitResult BarchartPrintContent::FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrBarchartFontTooSmall);
  const BarchartSettings& settings = view_.Settings();
  const CPageSetup& setup = *context.setup;
  const DocumentPaintPlan plan = PaintPlanOf(view_);
  // The unscaled base height, kept at 1 or more because the other fonts are sized relative to it
  // and it is used as a divisor.
  const int base0 = std::max(PointsToPrintHeight(settings.m_sheetFontSize), 1);
  const int lower = PointsToPrintHeight(settings.m_timescaleLowerFont.size);
  const int top = PointsToPrintHeight(settings.m_timescaleTopFont.size);
  const int heading = PointsToPrintHeight(settings.m_headingFontSize);
  const int totals = PointsToPrintHeight(settings.m_totalsFontSize);
  const int tiers = settings.m_timescaleStyle == u'a' ? 3 : 2;
  // The heading must hold either all timescale tiers or two lines of column heading, whichever is
  // taller. Style 'a' has three tiers, the others two.
  const int headingRaw =
      static_cast<int>(std::max((tiers - 1) * lower + top, 2 * heading) * kLinePitch);
  const int headingUnits = headingRaw / base0;
  const RowExtent extent = GetRowExtent(settings);
  // Row extent and spacing are in eighths of a bar: an extent of 8 with a spacing of 1 above and
  // below gives 10 / 8 = 1.25 base heights.
  const double rowUnits = (extent.Size() + 2.0 * settings.m_rowSpacing) / 8.0;
  const int rows = PrintedRowCount(plan);
  // Margins are in whole millimetres and the page in tenths: a height of 2970 with margins of 20
  // and 15 leaves 2620.
  const int bodyHeight = grid.pageHeight - kTenths * (setup.topMargin + setup.bottomMargin);
  const bool grow = context.plan.down.grow;
  const bool withTotals = settings.m_showTotals != 0;

  int base = context.startHeight;
  if (base == 0) {
    base = base0;
    if (context.plan.scaled) {
      // A base of 35 at 50 percent gives 17. At 25 percent it gives 8, which is below the limit
      // and ends the fit.
      base = base0 * std::clamp(context.plan.scalePercent, 1, kMaxScalePercent) / 100;
      if (base < kScaledBaseHeightLimit) return {false, 1, base, false, tooSmall};
    }
  }
  int headingHeight = 0;
  int rowHeight = 0;
  const auto tryFit = [&](int& count, int b, std::string& error) {
    headingHeight = b * headingUnits;
    // With 1.25 row units a base of 30 gives 37.5, rounded up to 38, and times 1.2 a row height of
    // 45. The floor of 1 protects the divisions by the row height below.
    rowHeight = std::max(static_cast<int>(std::ceil(b * rowUnits) * kLinePitch), 1);
    const int totalsHeight = static_cast<int>(std::ceil(static_cast<double>(b) * totals / base0));
    // The blocks and totals of page row i of `rows` page rows; the height
    // left for task rows.
    const auto lay = [&](BarchartPageRow& page, int i, int pageRows) {
      // Starts from an empty record, since rows_ still holds the values of earlier tries. Whether
      // a block or the totals appear depends on the number of page rows, so a page must be laid
      // out again when that number changes.
      page = BarchartPageRow{};
      if (HeaderOnPageRow(setup.header.showOn, i, pageRows)) page.headerHeight = setup.header.blockHeight;
      if (FooterOnPageRow(setup.footer.showOn, i, pageRows)) page.footerHeight = setup.footer.blockHeight;
      if (withTotals && i == pageRows - 1) page.totalsHeight = totalsHeight;
      return bodyHeight - headingHeight - page.headerHeight - page.footerHeight - page.totalsHeight;
    };
    int placed = 0;
    for (int i = 0; i < count; ++i) {
      BarchartPageRow& page = rows_[static_cast<std::size_t>(i)];
      int available = lay(page, i, count);
      bool last = i == count - 1;
      if (grow && !last) {
        // A growing count ends at the page that takes the last row, laid
        // out as the last page row.
        BarchartPageRow closing;
        // Take 50 rows with room for 30 on an ordinary page and 28 on a closing one. Page 0 cannot
        // close, since 50 rows remain; page 1 can, since 20 do, and the count becomes 2. The count
        // is a reference, so the caller sees the shortened number.
        const int room = lay(closing, i, i + 1);
        if (room / rowHeight > 0 && room / rowHeight >= rows - placed) {
          page = closing;
          available = room;
          last = true;
          count = i + 1;
        }
      }
      const int capacity = available / rowHeight;
      if (capacity <= 0) {
        error = LoadResString(kStrNoSheetRowOnPage) + tooSmall;
        return PrintFitTry::Fails;
      }
      page.firstRow = placed;
      // Never more than what remains, so with a fixed count the pages after the last task row hold
      // 0 rows and still get printed.
      page.rowCount = std::min(capacity, rows - placed);
      page.rowsHeight = page.rowCount * rowHeight;
      page.spareHeight = available - page.rowsHeight;
      placed += page.rowCount;
      if (last) break;
    }
    return placed >= rows ? PrintFitTry::Fits : PrintFitTry::Short;
  };
  // As with the columns, rows_, headingHeight and rowHeight keep what the last try set, and the
  // code below reads them as the fitted result.
  PrintFitResult result = RunPrintFit(context.plan.down, base, kSmallestBaseHeight, tryFit, tooSmall,
                                      LoadResString(kStrResSheetTooManyPages));
  if (!result.fitted) return result;
  const int b = result.size;
  grid.down = result.count;
  grid.lineHeight = b;
  for (int i = 0; i < grid.down; ++i) {
    const BarchartPageRow& page = rows_[static_cast<std::size_t>(i)];
    grid.rows[static_cast<std::size_t>(i)] =
        PrintDownRecord{page.headerHeight, page.footerHeight, page.rowsHeight, page.rowCount, page.firstRow};
  }
  metrics_.baseHeight = b;
  metrics_.headingHeight = headingHeight;
  metrics_.rowHeight = rowHeight;
  metrics_.barHeight = static_cast<int>(b * kLinePitch);
  // Moves the bar down from the row's top by the spacing less the extent's top, in eighths of a
  // bar. A top of 0, a spacing of 2 and a bar height of 36 give 9.
  metrics_.barOffset = -(extent.top - settings.m_rowSpacing) * metrics_.barHeight / 8;
  metrics_.timescaleLineHeight = b * lower / base0;
  metrics_.topTimescaleLineHeight = b * top / base0;
  metrics_.headingLineHeight = b * heading / base0;
  metrics_.totalsLineHeight = b * totals / base0;
  // Centres a text line in the bar's height: 36 for the bar and 30 for the text give 3.
  metrics_.textOffset = static_cast<int>(std::ceil((metrics_.barHeight - b) / 2.0));
  return result;
}

BarchartFonts BarchartPrintContent::CreatePrintFonts() const {
  const BarchartSettings& settings = view_.Settings();
  BarchartFonts fonts;
  // The index is itself the style handed to the font, so a row font is found by its style bits and
  // the order must not change.
  for (std::size_t i = 0; i < fonts.rowFonts.size(); ++i)
    fonts.rowFonts[i] = PrintStyledFont(metrics_.baseHeight, settings.m_sheetFontFace, static_cast<unsigned>(i));
  fonts.headingFont = PrintStyledFont(metrics_.headingLineHeight, settings.m_headingFontFace, settings.m_headingFontStyle & 7U);
  fonts.timescaleLowerFont = PrintStyledFont(metrics_.timescaleLineHeight, settings.m_timescaleLowerFont.face,
                                       settings.m_timescaleLowerFont.style & 7U);
  fonts.timescaleTopFont = PrintStyledFont(metrics_.topTimescaleLineHeight, settings.m_timescaleTopFont.face,
                                     settings.m_timescaleTopFont.style & 7U);
  fonts.totalsFont = PrintStyledFont(metrics_.totalsLineHeight, settings.m_totalsFontFace, settings.m_totalsFontStyle & 7U);
  return fonts;
}

BarchartGeometry BarchartPrintContent::PageGeometry(const PrintPageGrid& grid, int page) const {
  const BarchartSettings& settings = view_.Settings();
  // The page number is split into its column and row by the grid, so the grid must be the one that
  // the last fit filled.
  const BarchartPageColumn& column = columns_[static_cast<std::size_t>(grid.ColumnOfPage(page))];
  const BarchartPageRow& row = rows_[static_cast<std::size_t>(grid.RowOfPage(page))];
  BarchartGeometry geometry;
  geometry.fonts = CreatePrintFonts();
  geometry.m_timescaleLowerLineHeight = metrics_.timescaleLineHeight;
  geometry.m_timescaleTopLineHeight = metrics_.topTimescaleLineHeight;
  geometry.m_headingLineHeight = metrics_.headingLineHeight;
  geometry.m_totalsHeight = row.totalsHeight;
  geometry.m_timescaleCharWidth = metrics_.timescaleCharWidth;
  geometry.m_headingCharWidth = metrics_.charWidth;
  geometry.m_rowCharWidth = metrics_.charWidth;
  geometry.m_timescaleRows = settings.m_timescaleStyle == u'a' ? 3 : 2;
  geometry.m_headerHeight = metrics_.headingHeight;
  geometry.m_lineHeight = metrics_.barHeight;
  geometry.m_rowHeight = metrics_.rowHeight;
  geometry.m_barOffset = metrics_.barOffset;
  geometry.m_firstVisibleRow = row.firstRow;
  geometry.m_chartHeight = metrics_.headingHeight + row.rowsHeight;
  geometry.m_fullHeight = geometry.m_chartHeight + (row.totalsHeight > 0 ? row.totalsHeight + 2 : 0);
  // The first page column has only the left sheet and later ones only the repeated columns, so one
  // of the two is 0. In the example above the second page has 90 + 1630 + 180 = 1900.
  geometry.m_leftSplitterX = column.leftWidth + column.repeatedWidth;
  geometry.m_rightSplitterX = geometry.m_leftSplitterX + column.chartWidth;
  geometry.m_chartWidth = geometry.m_rightSplitterX + column.rightWidth;
  const BarchartChartUnits& chart = metrics_.chart;
  // Unit numbers turn into plan time here: first unit 37 at a length of 8 begins 296 after the
  // chart's start.
  geometry.m_firstVisibleTime = chart.start + column.firstUnit * chart.unitLength;
  // A page shows its own units whole: one unit's width over its length
  // (at months and years 31 days, where the timescale's steps are 28).
  const double perUnit = metrics_.timescaleCharWidth * chart.base * ZoomScaleOf(settings);
  geometry.m_pixelsPerUnit = chart.unitLength > 0 && perUnit > 0.0 ? perUnit / chart.unitLength : 1.0;
  // The extra 1 makes up for the cut fraction, so the chart's right edge is covered: 1630 / 4.375
  // is 372.57, which gives 373.
  geometry.m_lastVisibleTime =
      geometry.m_firstVisibleTime + static_cast<int>(column.chartWidth / geometry.m_pixelsPerUnit) + 1;
  return geometry;
}

void BarchartPrintContent::PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) {
  const BarchartSettings& settings = view_.Settings();
  CPageSetup& setup = PrintSetup();
  const BarchartPageRow& row = rows_[static_cast<std::size_t>(grid.RowOfPage(page))];
  const BarchartGeometry geometry = PageGeometry(grid, page);
  const DocumentPaintPlan plan = PaintPlanOf(view_);
  const TimescalePlan timescale = view_.MakeTimescalePlan();

  MovePrintOriginDown(canvas, row.headerHeight);
  {
    // The heading cells' gradients keep the page's 0.1 mm mapping too.
    const int printerDpi = std::exchange(view_.m_nPrinterDpi, 0);
    BarchartPainter painter(settings, geometry, plan, printed_, true);
    painter.SetHeadingOwner(&view_);
    painter.SetFirstColumns(0, 0);
    painter.SetPrintRowColours(true);
    // Text boxes and pictures keep their places by date and row and grow
    // with the page's scale.
    BarchartFreeTexts texts;
    // Positions are found from the view's own rows, while the sizes follow the ratio of printed to
    // screen scale. A screen scale of 0 has no ratio, so 1 is used instead.
    if (const FreeTextTasks* anchors = view_.FreeTextPlan()) {
      texts.Resolve(view_.Settings().m_freeTextItems, *anchors, view_.Rows());
      const BarchartGeometry& screen = view_.Geometry();
      const double scaleX = screen.m_pixelsPerUnit > 0.0 ? geometry.m_pixelsPerUnit / screen.m_pixelsPerUnit : 1.0;
      const double scaleY =
          screen.m_rowHeight > 0 ? static_cast<double>(geometry.m_rowHeight) / screen.m_rowHeight : 1.0;
      painter.SetFreeTexts(&texts);
      painter.SetPageTextScale(scaleX, scaleY, metrics_.baseHeight, metrics_.charWidth);
    }
    const int chartLeft = geometry.m_leftSplitterX + BarchartPainter::kPrintDivider;
    // One more than the page's size on both sides, so that lines on the right and bottom edges are
    // not cut off.
    canvas.PushClip({0, 0, geometry.m_chartWidth + 1, geometry.m_fullHeight + 1});
    painter.DrawLeftHeadings(canvas);
    painter.DrawLeftCells(canvas);
    if (settings.m_showGanttChart != 0) {
      painter.DrawChartBackground(canvas);
      TimescaleHeader header = MakeBarchartTimescaleHeader(settings, geometry, timescale, false, false);
      header.bPrinting = true;
      header.bPreview = preview;
      header.printerDpi = 0;
      // Brings the header from 28-day steps to the 31-day units of the page geometry, a factor of
      // about 0.9.
      if (settings.m_zoomLevel >= 4) header.dScale *= kMonthStepDays / kMonthUnitDays;
      canvas.PushClip({chartLeft, 0, geometry.m_rightSplitterX, geometry.m_headerHeight + 1});
      DrawTimescaleHeader(header, canvas, chartLeft);
      canvas.PopClip();
      painter.DrawChart(canvas);
    }
    painter.DrawRightHeadings(canvas);
    painter.DrawRightCells(canvas);
    canvas.PopClip();

    // The frame: sheet and chart together, the chart alone, and the rows' end.
    canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
    // Without a brush the rectangles draw outlines only; a filled one would cover the page just
    // painted.
    canvas.SetBrush(CanvasBrush::Null());
    canvas.Rectangle({0, 0, geometry.m_chartWidth + 1, geometry.m_fullHeight + 1});
    if (settings.m_showGanttChart != 0)
      canvas.Rectangle({geometry.m_leftSplitterX, 0, geometry.m_rightSplitterX + 1, geometry.m_fullHeight + 1});
    canvas.MoveTo({0, geometry.m_chartHeight});
    canvas.LineTo({geometry.m_chartWidth, geometry.m_chartHeight});
    view_.m_nPrinterDpi = printerDpi;
  }
  // From here on the legend lists the printed styles. Must be set before the header and footer are
  // drawn, as they may hold the legend.
  pagePrinted_ = true;
  // Undoes the shift made for the header, so the blocks are placed from the same origin the page
  // started with.
  MovePrintOriginDown(canvas, -row.headerHeight);
  // The blocks come after the page, so a legend lists what the page drew.
  DrawPrintHeaderFooter(canvas, setup, grid, page, preview);
}

}  // namespace quel
