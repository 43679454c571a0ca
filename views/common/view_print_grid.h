#pragma once
// The page grid of a printed view: how its picture is cut into pages across
// and down, the fitting loop that finds the page counts and the print font
// size, which rows carry the header and footer blocks, which pages a print
// range asks for, and the border drawn around them.
//
// Every length is in tenths of a millimetre.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log_font.h"

namespace quel {

class CPageSetup;
class ChartCanvas;
class TextMeasurer;
struct PrintOptions;

inline constexpr int kMaxPrintPages = 99;
// The smallest print font that is still legible.
inline constexpr int kMinPrintCharWidth = 5;
inline constexpr int kMinPrintLineHeight = 9;

// A font size in points as a height in 0.1 mm (truncated).
int PointsToPrintHeight(double points);

// One column of pages: the blocks repeated at its left, the first and last
// unit it shows (layout columns or time periods) and its usable width.
struct PrintAcrossRecord {
  int leftBlockWidth = 0;
  int innerBlockWidth = 0;
  int firstUnit = 0;
  int lastUnit = -1;
  int usableWidth = 0;
};

// One row of pages: the header and footer heights (0 when the row does not
// carry them), the body height, and the units (layout rows, graph lines) it
// holds.
struct PrintDownRecord {
  int headerHeight = 0;
  int footerHeight = 0;
  int bodyHeight = 0;
  int unitCount = 0;
  int firstUnit = 0;
};

struct PrintPageGrid {
  // The printable area of the paper.
  int pageWidth = 0;
  int pageHeight = 0;
  int across = 1;
  int down = 1;
  std::array<PrintAcrossRecord, kMaxPrintPages> columns{};
  std::array<PrintDownRecord, kMaxPrintPages> rows{};
  // The fitted print font.
  int charWidth = 0;
  int lineHeight = 0;

  int PageCount() const { return across * down; }
  // Pages count from 1, row by row.
  int RowOfPage(int page) const { return (page - 1) / across; }
  int ColumnOfPage(int page) const { return (page - 1) - across * RowOfPage(page); }
};

// Whether row `row` of `rows` page rows carries the header or the footer.
// With `oppositeEnds` a header on the last page and a footer on the first
// are honoured; without, they take no room anywhere.
bool HeaderOnPageRow(int showOn, int row, int rows, bool oppositeEnds = true);
bool FooterOnPageRow(int showOn, int row, int rows, bool oppositeEnds = true);

// How one direction is fitted: a growing page count at a fixed font, or a
// fixed count with a shrinking font.
struct PrintFitDirection {
  bool grow = true;
  int count = 1;
};
struct PrintFitPlan {
  PrintFitDirection across;
  PrintFitDirection down;
  // "Scale to": the starting font sizes are scaled by this percentage.
  bool scaled = false;
  int scalePercent = 100;
};
// The directions of the page setup's scaling mode. Quiet counts (the page
// setup dialog) start growing at the fixed counts, so the font is never
// reduced.
PrintFitPlan PlanPrintFit(const CPageSetup& setup, bool quiet);

enum class PrintFitTry {
  Fits,
  // Not at this count and size: grow or shrink and try again.
  Short,
  // No count or size helps; the error text says why.
  Fails,
};

struct PrintFitResult {
  bool fitted = false;
  int count = 1;
  int size = 0;
  bool shrunk = false;
  std::string error;
};

// One try: the page count (a growing try may lower it to the pages it
// needed) and the font size.
using PrintFitTryFunction = std::function<PrintFitTry(int& count, int size, std::string& error)>;

// The fitting loop of one direction from `startSize`: a growing count fails
// with `tooManyPagesText` past 99 pages, a shrinking font with
// `tooSmallText` once a try below `minimumSize` failed.
PrintFitResult RunPrintFit(const PrintFitDirection& direction, int startSize, int minimumSize,
                           const PrintFitTryFunction& tryFit, std::string_view tooSmallText,
                           std::string_view tooManyPagesText);

// The page's width inside the page setup's margins.
int PrintBodyWidth(const PrintPageGrid& grid, const CPageSetup& setup);

// A print font of that height and face; style bits 1 bold, 2 italic, 4
// underlined.
LOGFONT PrintStyledFont(int height, const std::string& face, unsigned style);

// The average width of the 52 letters of the sample in `font`.
int AveragePrintCharWidth(const TextMeasurer& measurer, const LOGFONT& font);

// The print font measured: with `height` 0 the largest height whose
// average width stays below `width` is found first. Gives the font's line
// height and its average width.
struct PrintFontSize {
  int height = 0;
  int averageWidth = 0;
};
PrintFontSize MeasurePrintFont(const TextMeasurer& measurer, LOGFONT font, int width, int height);

// The pages a print run prints, in order: all, or the range of `options`
// (0 meaning the first and the last page; a range from a higher page to a
// lower one runs backwards). Pages beyond the grid are left out.
std::vector<int> PrintPageSequence(const PrintOptions& options, int pageCount);

// The border of one page around (0, 0)-(width, height), with the canvas's
// origin at the margins: every page, only the outer edges of the whole
// printout, or none; a printout of one page always gets a rectangle unless
// borders are off.
void DrawPrintBorder(ChartCanvas& canvas, const CPageSetup& setup, const PrintPageGrid& grid, int page, int width,
                     int height);

}  // namespace quel
