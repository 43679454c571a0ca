/*
 * Does the arithmetic behind printed pages: it plans whether a direction is fitted by adding pages
 * or by shrinking the font, runs the tries, measures fonts, and picks the pages and borders to
 * draw. PlanPrintFit turns the scaling mode into one PrintFitDirection for each direction, and
 * RunPrintFit works through such a direction, leaving the layout itself to the caller's try
 * function. Font heights and widths come from the TextMeasurer. Nothing is kept between calls, so
 * the grid must already hold its page counts when the border is drawn.
 */
#include "views/common/view_print_grid.h"

#include <algorithm>
#include <cmath>

#include "document/print/header_footer.h"
#include "document/print/page_setup.h"
#include "document/print/print_options.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"

namespace quel {

namespace {

constexpr double kPrintHeightPerPoint = 3.52778;
constexpr int kTenthsPerMillimetre = 10;
// The sample the average character width is measured on: the small
// letters and 26 capitals (the program has always measured these 52).
constexpr std::string_view kWidthSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXY";
constexpr int kSampleLength = 52;
// No print font is taller than a page; the height search stops there.
constexpr int kLargestPrintFontHeight = 10000;

}  // namespace

// The cast drops the fraction: 10 points give 35.2778, so 35.
int PointsToPrintHeight(double points) { return static_cast<int>(points * kPrintHeightPerPoint); }

// With a single page row, first and last are both true, so a last-page header shows there too,
// provided oppositeEnds is set.
bool HeaderOnPageRow(int showOn, int row, int rows, bool oppositeEnds) {
  const bool first = row == 0;
  const bool last = row == rows - 1;
  return showOn == CHeaderFooter::kAllPages || (showOn == CHeaderFooter::kFirstPage && first) ||
         (oppositeEnds && showOn == CHeaderFooter::kLastPage && last);
}

bool FooterOnPageRow(int showOn, int row, int rows, bool oppositeEnds) {
  const bool first = row == 0;
  const bool last = row == rows - 1;
  return showOn == CHeaderFooter::kAllPages || (showOn == CHeaderFooter::kLastPage && last) ||
         (oppositeEnds && showOn == CHeaderFooter::kFirstPage && first);
}

PrintFitPlan PlanPrintFit(const CPageSetup& setup, bool quiet) {
  PrintFitPlan plan;
  const int wide = std::clamp(setup.pagesWide, 1, kMaxPrintPages);
  const int tall = std::clamp(setup.pagesTall, 1, kMaxPrintPages);
  switch (setup.scalingMode) {
    case CPageSetup::kFitPagesWide:
      // Quiet makes this a growing count that starts at the wanted pages; otherwise the count
      // stays fixed and the font shrinks. The direction not named by the mode keeps its default,
      // growing from one page.
      plan.across = {quiet, wide};
      break;
    case CPageSetup::kFitPagesTall:
      plan.down = {quiet, tall};
      break;
    default:
      plan.scaled = true;
      plan.scalePercent = setup.scalePercent;
      break;
  }
  return plan;
}

// Each round changes one thing only, the count or the size, so the first fit found has the fewest
// pages or the largest font from the starting point. With startSize 7 and minimumSize 5, a
// shrinking fit tries 7, 6 and 5, then gives up with tooSmallText.
PrintFitResult RunPrintFit(const PrintFitDirection& direction, int startSize, int minimumSize,
                           const PrintFitTryFunction& tryFit, std::string_view tooSmallText,
                           std::string_view tooManyPagesText) {
  PrintFitResult result;
  result.count = std::clamp(direction.count, 1, kMaxPrintPages);
  result.size = startSize;
  for (;;) {
    if (result.size < 1) {
      result.error = tooSmallText;
      return result;
    }
    // The try gets a copy, so a count it lowers is kept only when it fits; after Short the loop
    // goes on from its own count.
    int count = result.count;
    switch (tryFit(count, result.size, result.error)) {
      case PrintFitTry::Fits:
        result.count = std::clamp(count, 1, kMaxPrintPages);
        result.fitted = true;
        return result;
      case PrintFitTry::Fails:
        return result;
      case PrintFitTry::Short:
        break;
    }
    if (direction.grow) {
      if (result.count >= kMaxPrintPages) {
        result.error = tooManyPagesText;
        return result;
      }
      ++result.count;
    } else {
      // No size below the smallest legible one is tried.
      if (result.size - 1 < minimumSize) {
        result.error = tooSmallText;
        return result;
      }
      --result.size;
      result.shrunk = true;
    }
  }
}

int PrintBodyWidth(const PrintPageGrid& grid, const CPageSetup& setup) {
  // Margins are held in millimetres: a page of 2100 with margins of 10 and 15 leaves 1850.
  return grid.pageWidth - kTenthsPerMillimetre * (setup.leftMargin + setup.rightMargin);
}

LOGFONT PrintStyledFont(int height, const std::string& face, unsigned style) {
  LOGFONT made;
  CreateSimpleFont(made, height, (style & 1U) != 0, (style & 2U) != 0, (style & 4U) != 0, false, face);
  return made;
}

int AveragePrintCharWidth(const TextMeasurer& measurer, const LOGFONT& font) {
  // Whole-number division: a sample 1090 wide averages 20.
  return measurer.TextWidth(font, kWidthSample) / kSampleLength;
}

PrintFontSize MeasurePrintFont(const TextMeasurer& measurer, LOGFONT font, int width, int height) {
  if (height == 0) {
    // The largest height whose letters stay narrower than the width asked.
    int tried = std::max(width, 1);
    // The loop stops at the first height that is too wide, so the one before it is taken: if 38 is
    // the first to reach the width, the height is 37.
    for (;;) {
      font.lfHeight = tried;
      if (AveragePrintCharWidth(measurer, font) >= width || tried >= kLargestPrintFontHeight) break;
      ++tried;
    }
    height = std::max(tried - 1, 1);
  }
  font.lfHeight = height;
  return {measurer.Metrics(font).height, AveragePrintCharWidth(measurer, font)};
}

std::vector<int> PrintPageSequence(const PrintOptions& options, int pageCount) {
  std::vector<int> pages;
  if (pageCount < 1) return pages;
  int from = 1;
  int to = pageCount;
  if (options.rangeKind == PrintOptions::kPageRange) {
    from = options.fromPage == 0 ? 1 : options.fromPage;
    // A zero end is replaced before the direction is chosen; otherwise a range from 3 to 0 would
    // count as running backwards.
    to = options.toPage == 0 ? pageCount : options.toPage;
  }
  if (from <= to) {
    for (int page = std::max(from, 1); page <= std::min(to, pageCount); ++page) pages.push_back(page);
  } else {
    // Backwards ranges are cut to the grid as well: 5 to 2 on four pages gives 4, 3, 2.
    for (int page = std::min(from, pageCount); page >= std::max(to, 1); --page) pages.push_back(page);
  }
  return pages;
}

void DrawPrintBorder(ChartCanvas& canvas, const CPageSetup& setup, const PrintPageGrid& grid, int page, int width,
                     int height) {
  if (setup.borderMode == 2) return;
  canvas.SetPen({PenStyle::solid, std::max(setup.borderWidth, 1), 0, false, 255});
  // The driver paints the content before the border, so the rectangle must not be filled or it
  // would cover the page.
  canvas.SetBrush(CanvasBrush::Null());
  if (setup.borderMode == 0 || grid.PageCount() == 1) {
    canvas.Rectangle({0, 0, width, height});
    return;
  }
  const int row = grid.RowOfPage(page);
  const int column = grid.ColumnOfPage(page);
  const auto edge = [&canvas](CanvasPoint from, CanvasPoint to) {
    canvas.MoveTo(from);
    canvas.LineTo(to);
  };
  // In a grid of 2 by 2, page 2 is row 0, column 1 and gets its right and top edges only.
  if (column == 0) edge({0, 0}, {0, height});
  if (column == grid.across - 1) edge({width, 0}, {width, height});
  if (row == 0) edge({0, 0}, {width, 0});
  if (row == grid.down - 1) edge({0, height}, {width, height});
}

}  // namespace quel
