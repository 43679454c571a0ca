/*
 * Splits the resource sheet into printed pages and draws each of them. FitPagesAcross divides the
 * periods over page columns and settles the character width and time scale; FitPagesDown divides
 * the resources over page rows and settles the line height and heading sizes. Both write their
 * records into the shared grid and keep further results in members that PrintPage reads, so both
 * fits must have succeeded before a page is drawn. PrintPage turns one column record and one row
 * record into a frame and metrics for ResSheetPainter, and itself draws the timescale heading, the
 * borders and the page's header and footer.
 */
#include "views/ressheet/res_sheet_print.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "model/sorting/task_list.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/print/view_print_owner.h"
#include "views/resgraph/res_graph_painter.h"
#include "views/resgraph/res_graph_series.h"
#include "views/ressheet/res_sheet_geometry.h"
#include "views/ressheet/res_sheet_painter.h"
#include "views/ressheet/view_res_sheet.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kTenths = 10;
constexpr double kLinePitch = 1.2;
// Where the period area starts right of the fixed columns, as on screen.
constexpr int kSheetPeriodAreaOffset = 4;

// Columns of 10 and 13 characters give a block of 23. The count is clamped as in the painter, so
// both work on the same columns.
int FixedColumnCharacters(const ResSheetSettings& settings) {
  int characters = 0;
  const int count = std::clamp(settings.columnCount, 1, ResSheetSettings::kMaxColumns);
  for (int column = 0; column < count; ++column)
    characters += settings.columns[static_cast<std::size_t>(column)].m_nWidth;
  return characters;
}

// A null list gives no tasks. With visibleOnly the smaller of the visible and the total count is
// used, so GetTaskAt is not asked past the list's end.
std::vector<int> SheetTasks(CTaskList* list, bool visibleOnly) {
  std::vector<int> tasks;
  if (list == nullptr) return tasks;
  const int count = visibleOnly ? std::min(list->GetVisibleCount(), list->GetCount()) : list->GetCount();
  for (int row = 0; row < count; ++row) tasks.push_back(list->GetTaskAt(row));
  return tasks;
}

// A height scaled with the line height, as the fitted font was.
int Scaled(int height, int line, int ownLine) { return ownLine > 0 ? height * line / ownLine : height; }

}  // namespace

ResSheetPrintContent::ResSheetPrintContent(CViewResSheet& view)
    : view_(view),
      owner_(std::make_unique<ViewPageSetupOwner>(view, nullptr)),
      printSeries_(std::make_unique<ResGraphSeriesCache>()) {
  // The page setup keeps a plain pointer to an object owned here, so the view must outlive this
  // content and the destructor has to take the pointer back.
  view_.ResSheetPageSetup().owner = owner_.get();
}

ResSheetPrintContent::~ResSheetPrintContent() {
  // Cleared just when it is still this object's owner, as another one may have been put in since.
  // This runs before owner_ is destroyed, so the setup is not left pointing to a dead object.
  if (view_.ResSheetPageSetup().owner == owner_.get()) view_.ResSheetPageSetup().owner = nullptr;
}

CPageSetup& ResSheetPrintContent::PrintSetup() { return view_.ResSheetPageSetup(); }

LOGFONT ResSheetPrintContent::PrintFontFace() const {
  const ResSheetSettings& settings = view_.Settings();
  return PrintStyledFont(PointsToPrintHeight(settings.sheetFontSize), settings.sheetFontFace, 0);
}

PrintFitResult ResSheetPrintContent::FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) {
  // A run starts with a fit: the plan may have changed since the last one.
  printSeries_->Invalidate();
  const std::string tooSmall = LoadResString(kStrResSheetFontTooSmall);
  CBrenmoDoc& document = *view_.GetDocument();
  const ResSheetSettings& settings = view_.Settings();
  const ResGraphSettings graph = ResSheetGraphSettings(settings);
  // A cast to a reference throws std::bad_cast when it fails, so the context must bring a setup
  // with a time range.
  const auto& setup = dynamic_cast<const CPageSetupTimeRange&>(*context.setup);
  // The sheet's periods always get one more at each end.
  span_ = GetResGraphPrintTimeSpan(document, graph, setup, SheetTasks(view_.GetTaskList(), true), -1, true);
  span_.labelCharacters = FixedColumnCharacters(settings);

  const int own = AveragePrintCharWidth(*context.measurer, PrintFontFace());
  // A start width given by the caller is taken as it is; the scale percentage applies to the
  // font's own width. An own width of 25 at 80 percent starts at 20, and a scaled start under the
  // minimum ends the fit with an error.
  int start = context.startWidth;
  if (start == 0) {
    start = own;
    if (context.plan.scaled) {
      start = start * context.plan.scalePercent / 100;
      if (start < kMinPrintCharWidth) return {false, 1, start, false, tooSmall};
    }
  }
  // A timescale font at least twice as wide as the sheet's widens the periods.
  const ResGraphFont& minor = settings.minorFont;
  const int timescaleWidth = AveragePrintCharWidth(
      *context.measurer, PrintStyledFont(PointsToPrintHeight(minor.size), minor.face, minor.style & 3U));
  // The division is in integers: 39 against 20 leaves the periods alone, 45 against 20 doubles
  // them. span_ was refilled above, so the factor does not pile up over repeated fits.
  span_.charactersPerPeriod *= std::max(timescaleWidth / std::max(own, 1), 1);

  const int label = span_.labelCharacters;
  const double perPeriod = span_.charactersPerPeriod;
  const int bodyWidth = PrintBodyWidth(grid, setup);
  // Tries one character width for count page columns. With a body of 1910, a width of 20 and a
  // label of 23 characters, 95 characters fit and 72 are left for periods; at 6 characters each a
  // page takes 12. Three columns then cover 36 periods, so a span of 40 reports Short.
  const auto tryFit = [&](int& count, int width, std::string& error) {
    const int characters = bodyWidth / width;
    const int remainder = bodyWidth % width;
    // The fixed columns are repeated on each page column, so more pages cannot help a body
    // narrower than they are.
    if (characters < label) {
      error = LoadResString(kStrLabelBlockTooWide);
      return PrintFitTry::Fails;
    }
    const int periodsPerPage = static_cast<int>((characters - label) / perPeriod);
    int last = -1;
    for (int k = 0; k < count; ++k) {
      PrintAcrossRecord& record = grid.columns[static_cast<std::size_t>(k)];
      // Wiped first, because an earlier try may have left its values in the same record.
      record = PrintAcrossRecord{};
      // The first page column holds the columns as its left block; later
      // ones repeat them as their inner block.
      (k == 0 ? record.leftBlockWidth : record.innerBlockWidth) = label * width;
      record.firstUnit = last + 1;
      record.lastUnit = record.firstUnit + periodsPerPage - 1;
      // The remainder of the division goes to the period area, so block and usable width add up to
      // the body: 460 + 1440 + 10 = 1910.
      record.usableWidth = (characters - label) * width + remainder;
      last = record.lastUnit;
    }
    return count * periodsPerPage >= span_.periodCount ? PrintFitTry::Fits : PrintFitTry::Short;
  };
  PrintFitResult result = RunPrintFit(context.plan.across, start, kMinPrintCharWidth, tryFit, tooSmall, tooSmall);
  // The tries have filled the column records themselves; here the count, the width and the scale
  // that belongs to it are taken over. A failed fit leaves these three as they were.
  if (result.fitted) {
    grid.across = result.count;
    grid.charWidth = result.size;
    printScale_ = ResGraphPrintScale(document, graph, result.size, perPeriod);
  }
  return result;
}

PrintFitResult ResSheetPrintContent::FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrResSheetFontTooSmall);
  const ResSheetSettings& settings = view_.Settings();
  const int ownLine = PointsToPrintHeight(settings.sheetFontSize);
  int start = context.startHeight;
  if (start == 0) {
    start = ownLine;
    if (context.plan.scaled) {
      start = start * context.plan.scalePercent / 100;
      if (start < kMinPrintLineHeight) return {false, 1, start, false, tooSmall};
    }
  }
  const int tiers = view_.TimescaleRows();
  const int ownMinor = PointsToPrintHeight(settings.minorFont.size);
  const int ownMajor = PointsToPrintHeight(settings.majorFont.size);
  const int ownHeading = PointsToPrintHeight(settings.headingFontSize);
  // A sheet showing none of its lines still gives each resource one.
  const int lines = ResSheetLinesPerResource(settings);
  const int resources = view_.RowCount();
  const CPageSetup& setup = *context.setup;
  const bool grow = context.plan.down.grow;

  // Tries one line height for count page rows, placing whole resource blocks page after page so
  // that no block is split. With room for 10 on each page, 25 resources are placed as 10, 10 and
  // 5.
  const auto tryFit = [&](int& count, int lineHeight, std::string& error) {
    const int minor = Scaled(ownMinor, lineHeight, ownLine);
    const int major = Scaled(ownMajor, lineHeight, ownLine);
    const int heading = Scaled(ownHeading, lineHeight, ownLine);
    // The heading has to hold the timescale tiers or the two lines of column headings, whichever
    // is taller. Two tiers of 28 and headings of 28 give 56, or 67 with the line pitch, which is
    // cut to two whole lines of 28.
    const int raw = std::max((tiers - 1) * minor + major, 2 * heading);
    const int headingLines = static_cast<int>(raw * kLinePitch) / std::max(lineHeight, 1);
    const int headingHeight = static_cast<int>(std::ceil(static_cast<double>(lineHeight) * headingLines));
    // A line height of 28 gives a pitch of 33, so a resource with three lines takes 99. The
    // minimum of 1 keeps the division by rowHeight from dividing by zero.
    const int pitch = std::max(static_cast<int>(lineHeight * kLinePitch), 1);
    const int rowHeight = pitch * lines;
    int placed = 0;
    for (int i = 0; i < count; ++i) {
      PrintDownRecord& record = grid.rows[static_cast<std::size_t>(i)];
      record = PrintDownRecord{};
      if (HeaderOnPageRow(setup.header.showOn, i, count)) record.headerHeight = setup.header.blockHeight;
      if (FooterOnPageRow(setup.footer.showOn, i, count)) record.footerHeight = setup.footer.blockHeight;
      // The margins are multiplied by ten to match the unit of the page height. Header and footer
      // blocks count on the page rows that show them, so the capacity may differ from row to row.
      const int body = grid.pageHeight - kTenths * (setup.topMargin + setup.bottomMargin) - headingHeight -
                       record.headerHeight - record.footerHeight;
      const int capacity = body / rowHeight;
      // When not even one block fits, the try fails with a message instead of reporting Short.
      if (capacity <= 0) {
        error = LoadResString(kStrNoSheetRowOnPage) + tooSmall;
        return PrintFitTry::Fails;
      }
      record.firstUnit = placed;
      record.unitCount = std::min(capacity, resources - placed);
      record.bodyHeight = body;
      placed += record.unitCount;
      // With no resources at all the first page row already meets this with a unit count of 0, so
      // an empty sheet still fits.
      if (placed >= resources) {
        // When growing, spare page rows are dropped by lowering count, which leaves the loop below
        // nothing to do. Otherwise they stay as pages without resources that still reserve their
        // header and footer.
        if (grow) count = i + 1;
        for (int k = i + 1; k < count; ++k) {
          PrintDownRecord& empty = grid.rows[static_cast<std::size_t>(k)];
          empty = PrintDownRecord{};
          empty.firstUnit = resources;
          if (HeaderOnPageRow(setup.header.showOn, k, count)) empty.headerHeight = setup.header.blockHeight;
          if (FooterOnPageRow(setup.footer.showOn, k, count)) empty.footerHeight = setup.footer.blockHeight;
        }
        // Stored by a try that fits, so PrintPage draws with the sizes that belong to the accepted
        // line height.
        headingHeight_ = headingHeight;
        pitch_ = pitch;
        lines_ = lines;
        columnHeadingHeight_ = heading;
        minorHeight_ = minor;
        majorHeight_ = major;
        return PrintFitTry::Fits;
      }
    }
    return PrintFitTry::Short;
  };
  PrintFitResult result = RunPrintFit(context.plan.down, start, kMinPrintLineHeight, tryFit, tooSmall,
                                      LoadResString(kStrResSheetTooManyPages));
  if (result.fitted) {
    grid.down = result.count;
    grid.lineHeight = result.size;
  }
  return result;
}

void ResSheetPrintContent::PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) {
  CBrenmoDoc& document = *view_.GetDocument();
  const ResSheetSettings& settings = view_.Settings();
  const PrintAcrossRecord& across = grid.columns[static_cast<std::size_t>(grid.ColumnOfPage(page))];
  const PrintDownRecord& down = grid.rows[static_cast<std::size_t>(grid.RowOfPage(page))];
  CPageSetup& setup = PrintSetup();
  const int bodyWidth = PrintBodyWidth(grid, setup);
  if (down.headerHeight != 0)
    setup.DrawHeader(canvas, grid.pageWidth, grid.pageHeight, page, grid.PageCount(), preview, 0);
  // From here on y = 0 is the top of the sheet. The move is undone before the footer, which is
  // drawn in page coordinates like the header.
  MovePrintOriginDown(canvas, down.headerHeight);

  ResSheetMetrics metrics;
  // The index doubles as the font style, so a line font's variant picks its entry directly.
  for (unsigned variant = 0; variant < metrics.sheetFonts.size(); ++variant)
    metrics.sheetFonts[variant] = PrintStyledFont(grid.lineHeight, settings.sheetFontFace, variant);
  metrics.headingFont = PrintStyledFont(columnHeadingHeight_, settings.headingFontFace, settings.headingFontStyle & 3U);
  metrics.lineHeight = pitch_;
  metrics.charWidth = grid.charWidth;
  metrics.headingLineHeight = std::max(headingHeight_ / 2, 1);
  metrics.headerHeight = headingHeight_;
  ResGraphMetrics& timescale = metrics.timescale;
  timescale.minorFont = PrintStyledFont(minorHeight_, settings.minorFont.face, settings.minorFont.style & 3U);
  timescale.majorFont = PrintStyledFont(majorHeight_, settings.majorFont.face, settings.majorFont.style & 3U);
  timescale.charWidth = grid.charWidth;
  timescale.headerRows = view_.TimescaleRows();
  // The tiers share the heading evenly, 56 over two tiers giving 28 each, so TimescaleRows must
  // not return 0.
  timescale.majorLineHeight = headingHeight_ / timescale.headerRows;
  timescale.minorLineHeight = timescale.majorLineHeight;
  timescale.headerHeight = headingHeight_;

  // The first page column has a left block and the later ones an inner block, with the other width
  // 0, so the sum is the fixed columns' width on each page.
  const int block = across.leftBlockWidth + across.innerBlockWidth;
  const int rowsHeight = down.unitCount * lines_ * pitch_;
  ResSheetFrame frame;
  frame.printing = true;
  frame.fixedAreaWidth = block;
  frame.width = block + across.usableWidth;
  // The frame ends right under the page's last block, which is what stops the painter: 10
  // resources of three lines at a pitch of 33 under a heading of 56 give 1046.
  frame.height = headingHeight_ + rowsHeight;
  ResGraphPageTimeWindow(document, ResSheetGraphSettings(settings), span_, across, frame.firstVisible,
                         frame.lastVisible);
  // Keeps the time window at least one unit long.
  frame.lastVisible = std::max(frame.lastVisible, frame.firstVisible + 1);
  // Each page passes the end of the last page column, so the cached series serve all pages across.
  // lastFirst merely receives a start that is not needed.
  if (grid.across > 0) {
    int lastFirst = 0;
    ResGraphPageTimeWindow(document, ResSheetGraphSettings(settings), span_,
                           grid.columns[static_cast<std::size_t>(grid.across - 1)], lastFirst, frame.seriesLastVisible);
  }
  frame.pixelsPerSubUnit = printScale_;
  frame.firstVisibleRow = down.firstUnit;
  // Only the page's rows: the painter stops at the frame's height.
  const std::vector<int> allRows = view_.RowResources();
  // The whole list here, whereas the fit takes the visible tasks for the time span.
  const std::vector<int> tasks = SheetTasks(view_.GetTaskList(), false);
  canvas.PushClip({0, 0, frame.width + 1, frame.height + 1});
  // A page row without resources skips the painter but still gets its timescale heading and
  // borders.
  if (down.unitCount > 0) {
    // The painter refers to these locals without copying the vectors, so they must live until
    // Paint returns. firstVisibleRow indexes the full row list, which is why that list is not cut
    // down to the page.
    ResSheetPainter painter(document, settings, metrics, frame, allRows, tasks);
    painter.UseSeriesCache(*printSeries_);
    painter.Paint(canvas);
  }
  // The painter leaves the timescale heading to the page.
  ResGraphFrame graphFrame;
  graphFrame.printing = true;
  graphFrame.leftPaneWidth = block;
  graphFrame.rightEdge = frame.width;
  graphFrame.graphBottom = frame.height;
  graphFrame.clipHeight = frame.height;
  graphFrame.firstVisible = frame.firstVisible;
  graphFrame.lastVisible = frame.lastVisible;
  graphFrame.pixelsPerSubUnit = frame.pixelsPerSubUnit;
  // The header points to the plan: it must outlive the drawing below.
  const TimescalePlan plan = MakeTimescalePlan(document);
  TimescaleHeader heading =
      MakeResGraphTimescaleHeader(ResSheetGraphSettings(settings), metrics.timescale, graphFrame, plan);
  // The page's own 0.1 mm mapping stays in force.
  heading.printerDpi = 0;
  DrawTimescaleHeader(heading, canvas, block + kSheetPeriodAreaOffset);
  canvas.PopClip();

  canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
  canvas.SetBrush(CanvasBrush::Null());
  const int bottom = frame.height;
  canvas.Rectangle({0, 0, bodyWidth, bottom + 1});
  // Shares its right edge with the box above, since block and usable width add up to the body
  // width.
  canvas.Rectangle({block, 0, block + across.usableWidth, bottom + 1});
  // The last block's rule falls on the edge of the painter's clip, so the page closes the rows
  // itself.
  canvas.MoveTo({0, bottom});
  canvas.LineTo({bodyWidth, bottom});
  MovePrintOriginDown(canvas, -down.headerHeight);
  if (down.footerHeight != 0)
    setup.DrawFooter(canvas, grid.pageWidth, grid.pageHeight, page, grid.PageCount(), preview, 0);
}

}  // namespace quel
