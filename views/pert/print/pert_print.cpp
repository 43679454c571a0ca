/*
 * Cuts the PERT chart into a grid of pages and draws one page at a time. FitPagesAcross and
 * FitPagesDown fill the grid's column and row records and set its character width and line height;
 * PrintPage reads them back, so both fits must have run first. All three take the box size from
 * BoxCharacters, so cuts and drawing agree only while layout and settings stay unchanged in
 * between. Styles met while painting gather in printedStyles_ and reach the legend through the
 * owner that SetOwnerView puts into the page setup.
 */
#include "views/pert/print/pert_print.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "views/common/print/view_print_owner.h"
#include "views/pert/pert_geometry.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_settings.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Turns the page setup's margins into the units of the grid's page width and height.
constexpr int kTenths = 10;

// The size depends on the longest ID in the layout, so a stale layout gives wrong cuts as well as
// wrong boxes.
PertBoxCharacters BoxCharacters(const PertLayout& layout, const PertSettings& settings) {
  return PertBoxSizeInCharacters(settings.contentsKind, layout.longestIdLength, settings.customWidth,
                                 settings.ShowDescription(), settings.EmptyCellRows());
}

// With a page width of 2100 and margins of 5 and 5, 2100 - 10 * 10 leaves 2000.
int BodyWidth(const PrintPageGrid& grid, const CPageSetup& setup) {
  return grid.pageWidth - kTenths * (setup.leftMargin + setup.rightMargin);
}

// The starting size: the second pass's, or the view's own scaled for
// "Scale to"; below the smallest legible size nothing is tried.
int StartSize(int secondPass, int own, const PrintFitContext& context) {
  if (secondPass > 0) return secondPass;
  // The division rounds down: an own size of 45 at 50 percent starts at 22.
  return context.plan.scaled ? own * context.plan.scalePercent / 100 : own;
}

}  // namespace

PertPrintContent::PertPrintContent(const CBrenmoDoc& document, const PertLayout& layout,
                                   const PertSettings& settings, CPageSetup& pageSetup)
    : document_(document), layout_(layout), settings_(settings), pageSetup_(pageSetup) {}

PertPrintContent::~PertPrintContent() {
  // The page setup outlives this object, so a pointer to the dying owner must not stay in it. An
  // owner that someone else has set since is left alone.
  if (owner_ != nullptr && pageSetup_.owner == owner_.get()) pageSetup_.owner = nullptr;
}

void PertPrintContent::SetOwnerView(CViewBase& view, const PertPaintResult& lastPaint) {
  // Both callbacks run whenever the legend is asked for, not now. lastPaint is captured by
  // reference, so they see the latest screen paint, and it has to live as long as the owner.
  owner_ = std::make_unique<ViewPageSetupOwner>(
      view,
      [this, &lastPaint] {
        // Merging into a copy keeps the screen's styles out of printedStyles_, which holds only
        // what pages have drawn.
        std::array<bool, kPertStyleUsedCount> used = printedStyles_;
        for (std::size_t i = 0; i < used.size(); ++i) used[i] = used[i] || lastPaint.styleUsed[i];
        return PertLegendEntries(settings_, used);
      },
      [this] { return PertLegendKeyBox(document_, settings_); });
  pageSetup_.owner = owner_.get();
}

LOGFONT PertPrintContent::PrintFontFace() const {
  LOGFONT face;
  // The height comes from the same conversion that gives FitPagesDown its unscaled starting line
  // height.
  CreateSimpleFont(face, PointsToPrintHeight(settings_.fontSize), false, false, false, false, settings_.faceName);
  return face;
}

PrintFitResult PertPrintContent::FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrPertFontTooSmall);
  const int ownWidth = AveragePrintCharWidth(*context.measurer, PrintFontFace());
  const int start = StartSize(context.startWidth, ownWidth, context);
  // Only a first pass with a scaled plan is refused here, before any page is tried; a size handed
  // over by the second pass goes straight to the fit.
  if (context.startWidth == 0 && context.plan.scaled && start < kMinPrintCharWidth) return {false, 1, start, false, tooSmall};

  // A layout column is a box and its gap; the chart has one gap more than
  // columns.
  const int b = BoxCharacters(layout_, settings_).characters;
  const int g = settings_.horizontalSpacing;
  // The gap is a percentage of the box: 20 characters at 50 percent make a cell of 30. The lower
  // limit of 1 keeps the division by cell valid.
  const int cell = std::max(b + b * g / 100, 1);
  const int n = layout_.ColumnCount();
  const int total = n * b + (n + 1) * b * g / 100;
  const int bodyWidth = BodyWidth(grid, *context.setup);

  // Tries one count of page columns at one character width. The records are overwritten on each
  // try, so after a success they belong to the fitting count and width. The grid must have room
  // for count records.
  const auto tryFit = [&](int& count, int width, std::string&) {
    const int perPage = bodyWidth / width;
    // Only whole cells count, so a box is not split between pages. A body of 1000 at width 10
    // holds 100 characters, or 3 cells of 30.
    const int columns = perPage / cell;
    int last = -1;
    for (int k = 0; k < count; ++k) {
      PrintAcrossRecord& record = grid.columns[static_cast<std::size_t>(k)];
      record = PrintAcrossRecord{};
      record.firstUnit = last + 1;
      // The last page may reach past the chart's last column. With no whole cell on a page,
      // lastUnit falls one below firstUnit, which PrintPage takes as zero columns.
      record.lastUnit = record.firstUnit + columns - 1;
      record.usableWidth = perPage * width;
      last = record.lastUnit;
    }
    // The total includes the extra gap. Four boxes of 20 with gaps of 10 need 80 + 50 = 130
    // characters, so two pages of two cells (120) are short and three (180) fit.
    return count * columns * cell >= total ? PrintFitTry::Fits : PrintFitTry::Short;
  };
  PrintFitResult result = RunPrintFit(context.plan.across, start, kMinPrintCharWidth, tryFit, tooSmall, tooSmall);
  // The grid's count and size change only on success; a failed fit leaves them as they were.
  if (result.fitted) {
    grid.across = result.count;
    grid.charWidth = result.size;
  }
  return result;
}

PrintFitResult PertPrintContent::FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) {
  const std::string tooSmall = LoadResString(kStrPertFontTooSmall);
  const int start = StartSize(context.startHeight, PointsToPrintHeight(settings_.fontSize), context);
  if (context.startHeight == 0 && context.plan.scaled && start < kMinPrintLineHeight) return {false, 1, start, false, tooSmall};

  const int h = BoxCharacters(layout_, settings_).rows;
  const int v = settings_.verticalSpacing;
  // In text lines: a box of 4 lines at 50 percent spacing takes 6.
  const int rowLines = std::max(h + h * v / 100, 1);
  const int rows = layout_.RowCount();
  const CPageSetup& setup = *context.setup;
  const bool grow = context.plan.down.grow;

  // Places the layout rows page by page. Unlike the columns, each page row may hold a different
  // number, because header and footer can appear on some page rows only and shorten the body
  // there.
  const auto tryFit = [&](int& count, int lineHeight, std::string& error) {
    int placed = 0;
    for (int i = 0; i < count; ++i) {
      PrintDownRecord& record = grid.rows[static_cast<std::size_t>(i)];
      record = PrintDownRecord{};
      int body = grid.pageHeight - kTenths * (setup.topMargin + setup.bottomMargin);
      if (HeaderOnPageRow(setup.header.showOn, i, count)) record.headerHeight = setup.header.blockHeight;
      if (FooterOnPageRow(setup.footer.showOn, i, count)) record.footerHeight = setup.footer.blockHeight;
      body -= record.headerHeight + record.footerHeight;
      record.bodyHeight = body;
      // A body of 1000 with 6 lines of height 20 per row holds 1000 / 120 = 8 rows. Twenty rows
      // then go out as 8, 8 and 4.
      const int capacity = body / (rowLines * lineHeight);
      // A page that cannot take even one row ends the try as Fails, with its own message, rather
      // than as Short.
      if (capacity <= 0) {
        error = LoadResString(kStrNoRowOnPage) + tooSmall;
        return PrintFitTry::Fails;
      }
      record.firstUnit = placed;
      record.unitCount = std::min(capacity, rows - placed);
      placed += record.unitCount;
      // A layout without rows passes this test on the first page, so it still gets one page row.
      if (placed >= rows) {
        // Fewer rows of pages than tried are enough; the ones left empty
        // of a fixed count still print.
        if (grow) count = i + 1;
        // When the count has just been cut to i + 1 this loop has nothing to do. Otherwise the
        // leftover pages start at the end of the chart but keep header, footer and body heights
        // for PrintPage.
        for (int k = i + 1; k < count; ++k) {
          PrintDownRecord& empty = grid.rows[static_cast<std::size_t>(k)];
          empty = PrintDownRecord{};
          empty.firstUnit = rows;
          if (HeaderOnPageRow(setup.header.showOn, k, count)) empty.headerHeight = setup.header.blockHeight;
          if (FooterOnPageRow(setup.footer.showOn, k, count)) empty.footerHeight = setup.footer.blockHeight;
          empty.bodyHeight = grid.pageHeight - kTenths * (setup.topMargin + setup.bottomMargin) -
                             empty.headerHeight - empty.footerHeight;
        }
        return PrintFitTry::Fits;
      }
    }
    return PrintFitTry::Short;
  };
  PrintFitResult result = RunPrintFit(context.plan.down, start, kMinPrintLineHeight, tryFit, tooSmall,
                                      LoadResString(kStrTooManyPages));
  if (result.fitted) {
    grid.down = result.count;
    grid.lineHeight = result.size;
  }
  return result;
}

void PertPrintContent::PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) {
  const PrintAcrossRecord& across = grid.columns[static_cast<std::size_t>(grid.ColumnOfPage(page))];
  const PrintDownRecord& down = grid.rows[static_cast<std::size_t>(grid.RowOfPage(page))];
  const int bodyWidth = BodyWidth(grid, pageSetup_);

  PertPaintSetup setup;
  setup.printing = true;
  setup.charWidth = grid.charWidth;
  setup.lineHeight = grid.lineHeight;
  setup.boxFonts = MakePertBoxFonts(settings_.faceName, grid.lineHeight);
  // The painter gets twice the layout index as its position: a page that begins with column 3
  // starts at 6. Rows work alike.
  setup.horizontalPosition = 2 * across.firstUnit;
  setup.verticalPosition = 2 * down.firstUnit;
  // The drawing ends after the page's own columns and rows, so that the
  // next page's first boxes do not show cut at its edge.
  const PertGeometry geometry =
      ComputePertGeometry(BoxCharacters(layout_, settings_), grid.charWidth, grid.lineHeight,
                          settings_.horizontalSpacing, settings_.verticalSpacing, PertArea{});
  const int columns = std::max(across.lastUnit - across.firstUnit + 1, 0);
  // One gap is added to the whole cells so that the outer edge has its spacing too, but never
  // beyond the page body.
  setup.areaWidth = std::min(bodyWidth, columns * geometry.CellWidth() + geometry.gapX);
  setup.areaHeight = std::min(down.bodyHeight, down.unitCount * geometry.CellHeight() + geometry.gapY);
  setup.clipHeight = setup.areaHeight;

  // The body is drawn with the origin below the header. The matching negative move further down
  // must stay in step, as header and footer are drawn from the unmoved origin.
  MovePrintOriginDown(canvas, down.headerHeight);
  // Pages that lie wholly outside the chart skip the painter but still get their frame, header and
  // footer.
  if (columns > 0 && down.unitCount > 0 && across.firstUnit < layout_.ColumnCount()) {
    const PertPaintResult painted = PERTPainter(canvas, document_, layout_, settings_, setup, buffers_).Paint();
    // Recorded before the header and footer are drawn, so a legend asked for there already knows
    // this page's styles.
    for (std::size_t i = 0; i < printedStyles_.size(); ++i) printedStyles_[i] = printedStyles_[i] || painted.styleUsed[i];
  }
  canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle({0, 0, bodyWidth, down.bodyHeight + 1});
  MovePrintOriginDown(canvas, -down.headerHeight);
  DrawPrintHeaderFooter(canvas, pageSetup_, grid, page, preview);
}

}  // namespace quel
