/*
 * Paints a resource sheet on a canvas, on screen or for a printed page, from the settings, metrics
 * and frame the caller supplies. Paint draws the fixed columns first and the period area second,
 * and each clips to its own part of the canvas. DrawHeadings lays out the columns in columns_,
 * which DrawFixedCells then reads and callers can query afterwards. Both halves walk the rows with
 * a running line counter, one line per shown kind, so a resource's fields and its period values
 * meet at the same LineTop. In print mode the row-header boxes, white fills, splitter and
 * timescale header are left out.
 */
#include "views/ressheet/res_sheet_painter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "document/brenmo_doc.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/common/timescale/document_timescale_plan.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/view_base.h"
#include "views/resgraph/res_graph_painter.h"
#include "views/ressheet/res_sheet_cells.h"
#include "views/ressheet/res_sheet_geometry.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {

namespace {

constexpr ColourRef kWhite = 0xFFFFFF;
constexpr ColourRef kBlack = 0x000000;
constexpr ColourRef kLight = 0xC0C0C0;
constexpr ColourRef kDark = 0x808080;
constexpr ColourRef kFace = 0xE0E0E0;
// The line top's offset below the header on screen.
constexpr int kLineTopOffset = 2;

// The clamp comes before the cast because converting a double outside int's range is undefined; a
// time far off the canvas ends at 1e9 instead. Fractions go towards zero, so 12.9 gives 12 and
// -3.7 gives -3.
int Trunc(double value) { return static_cast<int>(std::clamp(std::trunc(value), -1e9, 1e9)); }

CanvasPen SolidPen(ColourRef colour) { return CanvasPen{PenStyle::solid, 1, colour, true, 255}; }

void Line(ChartCanvas& canvas, ColourRef colour, CanvasPoint from, CanvasPoint to) {
  canvas.SetPen(SolidPen(colour));
  canvas.MoveTo(from);
  canvas.LineTo(to);
}

// A raised box: a light face, white above and left, grey below and right.
void RaisedBox(ChartCanvas& canvas, const CanvasRect& box) {
  canvas.FillRect(box, CanvasBrush::Solid(kFace));
  Line(canvas, kWhite, {box.left, box.bottom - 1}, {box.left, box.top});
  Line(canvas, kWhite, {box.left, box.top}, {box.right - 1, box.top});
  Line(canvas, kDark, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1});
  Line(canvas, kDark, {box.right - 1, box.bottom - 1}, {box.left - 1, box.bottom - 1});
}

// Letters other than c and r fall back to left.
unsigned AlignmentOf(char16_t letter) {
  if (letter == u'c') return kTextCentre;
  if (letter == u'r') return kTextRight;
  return kTextLeft;
}

}  // namespace

// The document, settings, metrics, rows and tasks are held by reference or span, so they must
// outlive the painter; the frame is copied. The shown kinds are collected once in rising order,
// which fixes the order of the lines within each block.
ResSheetPainter::ResSheetPainter(CBrenmoDoc& document, const ResSheetSettings& settings,
                                 const ResSheetMetrics& metrics, const ResSheetFrame& frame,
                                 std::span<const int> rowResources, std::span<const int> tasks)
    : document_(document),
      settings_(settings),
      metrics_(metrics),
      frame_(frame),
      rows_(rowResources),
      tasks_(tasks),
      graphSettings_(ResSheetGraphSettings(settings)) {
  for (int kind = 0; kind < kSheetLineKinds; ++kind)
    if (settings.ShowsLine(kind)) shownKinds_.push_back(kind);
}

// With a fixed area of 261, a first visible time of 100 and 10 pixels per unit, time 105 lands at
// 261 + 3 + 50 = 314. The cast to double comes before the subtraction, so times far apart cannot
// overflow an int.
double ResSheetPainter::X(int time) const {
  return frame_.fixedAreaWidth + 3 + (static_cast<double>(time) - frame_.firstVisible) * frame_.pixelsPerSubUnit;
}

// The extra 1 covers a line cut off at the bottom: (500 - 60) / 20 + 1 = 23. When the lines fill
// the height exactly, as here, the last one lies below the frame and is clipped away. A line
// height of 0 counts as 1, and a frame shorter than its header by a line or more gives 0.
int ResSheetPainter::VisibleLines() const {
  return std::max((frame_.height - metrics_.headerHeight) / std::max(metrics_.lineHeight, 1) + 1, 0);
}

int ResSheetPainter::LineTop(int line) const {
  return line * metrics_.lineHeight + metrics_.headerHeight + (frame_.printing ? 0 : kLineTopOffset);
}

void ResSheetPainter::Paint(ChartCanvas& canvas) {
  // Goes first because on screen it also whitens the background of the period area, which would
  // wipe out values already drawn there.
  DrawFixedArea(canvas);
  DrawPeriodArea(canvas);
}

void ResSheetPainter::DrawFixedArea(ChartCanvas& canvas) {
  canvas.PushClip({0, 0, frame_.fixedAreaWidth, frame_.height});
  if (!frame_.printing) {
    RaisedBox(canvas, {0, 0, kResSheetRowHeaderWidth, metrics_.headerHeight + 1});
    const int lines = VisibleLines();
    // Each box is one pixel taller than its line, so its bottom edge falls on the first pixel row
    // of the box below.
    for (int line = 0; line < lines; ++line)
      RaisedBox(canvas, {0, LineTop(line), kResSheetRowHeaderWidth, LineTop(line) + metrics_.lineHeight + 1});
  }
  DrawHeadings(canvas);
  DrawFixedCells(canvas);
  canvas.PopClip();
  if (!frame_.printing) {
    CViewBase::DrawSplitter(canvas, frame_.fixedAreaWidth, 0, frame_.height);
    // Filled after the clip is popped, since this area lies outside the fixed columns' clip.
    canvas.FillRect({frame_.fixedAreaWidth + 4, metrics_.headerHeight + 1, frame_.width, frame_.height},
                    CanvasBrush::Solid(kWhite));
  }
}

void ResSheetPainter::DrawHeadings(ChartCanvas& canvas) {
  // Refilled at each paint from the first scrolled-in column on, so an entry's place in the list
  // differs from its settings index once the sheet is scrolled sideways.
  columns_.clear();
  int x = frame_.printing ? 0 : kResSheetRowHeaderWidth;
  const int count = std::clamp(settings_.columnCount, 1, ResSheetSettings::kMaxColumns);
  const int headingTop = settings_.displayCode == u'a' ? metrics_.headingLineHeight / 2 : 0;
  canvas.SetFont(metrics_.headingFont);
  canvas.SetTextColour(kBlack);
  for (int column = std::max(frame_.firstVisibleColumn, 0); column < count && x < frame_.fixedAreaWidth; ++column) {
    const ColumnDef& def = settings_.columns[static_cast<std::size_t>(column)];
    // At 7 pixels per character a column of width 10 starting at 0 ends at 70 and the next starts
    // at 71, which leaves x = 70 for the vertical rule.
    const int width = metrics_.charWidth * def.m_nWidth;
    const int right = x + width;
    RaisedBox(canvas, {x, 0, right + 1, metrics_.headerHeight + 1});
    canvas.SetFont(metrics_.headingFont);
    canvas.SetTextColour(kBlack);
    const int top = headingTop + 2;
    canvas.DrawText({x + 4, top, right - 3, top + metrics_.headingLineHeight}, def.m_strHeading1,
                    kTextCentre | kTextSingleLine);
    canvas.DrawText({x + 4, top + metrics_.headingLineHeight, right - 3, top + 2 * metrics_.headingLineHeight},
                    def.m_strHeading2, kTextCentre | kTextSingleLine);
    Line(canvas, kLight, {right, metrics_.headerHeight}, {right, frame_.height});
    columns_.push_back({column, x, right > frame_.fixedAreaWidth ? -9 : right});
    x = right + 1;
  }
  if (!frame_.printing && x < frame_.fixedAreaWidth)
    canvas.FillRect({x, 0, frame_.fixedAreaWidth, frame_.height}, CanvasBrush::Solid(kWhite));
}

void ResSheetPainter::DrawFixedCells(ChartCanvas& canvas) const {
  const int half = metrics_.charWidth / 2;
  const int lines = VisibleLines();
  const int kinds = static_cast<int>(shownKinds_.size());
  for (const ResSheetColumnExtent& extent : columns_) {
    const ColumnDef& def = settings_.columns[static_cast<std::size_t>(extent.column)];
    // Worked out again from the width because extent.right holds -9 for a column cut by the
    // divider. The white fill stops at this x, which keeps the vertical rule drawn with the
    // headings.
    const int right = extent.left + metrics_.charWidth * def.m_nWidth;
    if (!frame_.printing)
      canvas.FillRect({extent.left, metrics_.headerHeight + 1, right, frame_.height}, CanvasBrush::Solid(kWhite));
    const unsigned align = AlignmentOf(def.m_chJustify);
    const int field = def.m_field.GetFieldId();
    int line = 0;
    for (int row = frame_.firstVisibleRow; row < static_cast<int>(rows_.size()) && line < lines; ++row) {
      // The line advances in the loop header, so the continue for an empty text leaves a blank
      // line instead of pulling the later ones up.
      for (int k = 0; k < kinds && line < lines; ++k, ++line) {
        const int kind = shownKinds_[static_cast<std::size_t>(k)];
        const ResSheetLineFont& font = settings_.lineFonts[static_cast<std::size_t>(kind)];
        const std::string text =
            ResSheetFixedCellText(document_, field, rows_[static_cast<std::size_t>(row)], kind, k == 0);
        if (text.empty()) continue;
        canvas.SetFont(metrics_.sheetFonts[font.variant & 7U]);
        canvas.SetTextColour(font.colour);
        const int top = LineTop(line);
        // Half a character of space goes on the side the text leans to and one pixel on the other:
        // with 8-pixel characters, left-aligned text runs from left + 4 to right - 1.
        canvas.DrawText({extent.left + (align == kTextLeft ? half : 1), top, right - (align == kTextRight ? half : 1),
                         top + metrics_.lineHeight},
                        text, align | kTextSingleLine);
      }
    }
  }
  // The grid across the fixed area: black under each block.
  const int left = frame_.printing ? 0 : kResSheetRowHeaderWidth;
  for (int line = 0; line < lines; ++line)
    DrawLineRule(canvas, left, frame_.fixedAreaWidth, line, kinds == 0 || (line + 1) % std::max(kinds, 1) == 0);
}

void ResSheetPainter::DrawLineRule(ChartCanvas& canvas, int left, int right, int line, bool blockEnd) const {
  // This is the top of the next line, LineTop(line + 1).
  const int y = LineTop(line) + metrics_.lineHeight;
  Line(canvas, blockEnd ? kBlack : kLight, {left, y}, {right, y});
}

void ResSheetPainter::DrawPeriodArea(ChartCanvas& canvas) const {
  canvas.PushClip({frame_.fixedAreaWidth + 4, 0, frame_.width, frame_.height});
  const TimescalePlan plan = MakeTimescalePlan(document_);
  const int periodKind = ResGraphPeriodKind(settings_.zoomLevel, settings_.displayCode);
  if (!frame_.printing) {
    ResGraphFrame graphFrame;
    graphFrame.rightEdge = frame_.width;
    graphFrame.graphBottom = frame_.height;
    graphFrame.clipHeight = frame_.height;
    graphFrame.leftPaneWidth = frame_.fixedAreaWidth;
    graphFrame.firstVisible = frame_.firstVisible;
    graphFrame.lastVisible = frame_.lastVisible;
    graphFrame.pixelsPerSubUnit = frame_.pixelsPerSubUnit;
    const TimescaleHeader header = MakeResGraphTimescaleHeader(graphSettings_, metrics_.timescale, graphFrame, plan);
    DrawTimescaleHeader(header, canvas, frame_.fixedAreaWidth + 4);
  }
  // The range runs to the later of the two ends, so a seriesLastVisible of 0 gives way to the
  // visible end, and pages sharing a larger one ask for the same range.
  const ResGraphRange range =
      ComputeResGraphRange(document_, plan, periodKind, std::max(frame_.lastVisible, frame_.seriesLastVisible));
  // The period bounds once for every row.
  const std::vector<ResGraphPeriod> periods =
      VisibleResGraphPeriods(document_, periodKind, range.start, frame_.firstVisible, frame_.lastVisible);
  const int lines = VisibleLines();
  const int kinds = std::max(static_cast<int>(shownKinds_.size()), 1);
  const int ruleLeft = frame_.printing ? 1 : kResSheetRowHeaderWidth + 1;
  // Unlike the graph, the sheet shows Remaining whether or not its task
  // list has a window showing rows.
  constexpr int kAnyVisibleRow = 1;
  if (cache_ != nullptr) cache_->Prepare(graphSettings_, range, periodKind, tasks_, kAnyVisibleRow);
  // A row without a resource gets this empty series, and DrawRowLines then draws just its rules.
  const ResGraphSeriesData none;
  ResGraphSeriesData computed;
  int line = 0;
  for (int row = frame_.firstVisibleRow; row < static_cast<int>(rows_.size()) && line < lines; ++row) {
    const int resource = rows_[static_cast<std::size_t>(row)];
    const ResGraphSeriesData* series = &none;
    // The series pointer is used up by DrawRowLines in the same pass, before computed is refilled
    // or the cache is asked for another row.
    if (resource >= 0 && cache_ != nullptr) {
      series = &cache_->Series(document_, resource);
    } else if (resource >= 0) {
      ComputeResGraphSeries(document_, graphSettings_, resource, range, periodKind, tasks_, kAnyVisibleRow, computed);
      series = &computed;
    }
    line = DrawRowLines(canvas, row, line, periods, *series);
  }
  for (; line < lines; ++line) DrawLineRule(canvas, ruleLeft, frame_.width, line, (line + 1) % kinds == 0);
  canvas.PopClip();
}

int ResSheetPainter::DrawRowLines(ChartCanvas& canvas, int row, int line, const std::vector<ResGraphPeriod>& periods,
                                  const ResGraphSeriesData& series) const {
  const int lines = VisibleLines();
  const int kinds = static_cast<int>(shownKinds_.size());
  const int half = metrics_.charWidth / 2;
  const bool overDemandShown = settings_.ShowsLine(kSheetOverDemand);
  ResSheetValueFormat format;
  format.hideZeros = settings_.hideZeros != 0;
  format.costs = settings_.ShowsCosts();
  format.decimals = settings_.decimalPlaces;
  format.limitedSupply = series.limitedSupply;
  const bool hasResource = rows_[static_cast<std::size_t>(row)] >= 0;
  const int ruleLeft = frame_.printing ? 1 : kResSheetRowHeaderWidth + 1;
  // With no kinds shown a row still takes one line, matching the fallback of 1 in DrawPeriodArea.
  // A block that reaches the last visible line is cut there.
  for (int k = 0; k < std::max(kinds, 1) && line < lines; ++k, ++line) {
    const int top = LineTop(line);
    if (k < kinds && hasResource) {
      const int kind = shownKinds_[static_cast<std::size_t>(k)];
      const ResSheetLineFont& font = settings_.lineFonts[static_cast<std::size_t>(kind)];
      const LOGFONT& logFont = metrics_.sheetFonts[font.variant & 7U];
      canvas.SetFont(logFont);
      for (const ResGraphPeriod& period : periods) {
        if (period.index < 0) continue;
        const auto p = static_cast<std::size_t>(period.index);
        // Leaving the loop counts on the periods coming in rising index order, so that the later
        // ones lie past the series' end too.
        if (p >= ResSheetLinePeriods(series, kind)) break;
        // Both edges go through X and Trunc, so a period that ends where the next one starts
        // shares that edge with it.
        const int left = Trunc(X(period.start));
        const int right = Trunc(X(std::min(period.next, INT_MAX - 1)));
        std::string text = ResSheetValueText(document_, ResSheetLineValue(series, kind, p), kind, format);
        if (text.empty()) continue;
        const int width = canvas.Measurer().TextWidth(logFont, text);
        // A text too wide for its cell is replaced as a whole, because a number with digits cut
        // off could be read as a smaller one.
        if (!ResSheetTextFits(width, right - left, metrics_.charWidth)) text = kResSheetTooWide;
        // A period past the end of overDemand counts as not flagged.
        const bool flagged = p < series.overDemand.size() && series.overDemand[p] != 0;
        // Remaining values in flagged periods borrow the over-demand colour when over-demand has
        // no line of its own on the sheet.
        const ResSheetLineFont& colourOf =
            kind == kSheetRemaining && flagged && !overDemandShown
                ? settings_.lineFonts[kSheetOverDemand]
                : font;
        canvas.SetTextColour(colourOf.colour);
        canvas.DrawText({left, top, right - half, top + metrics_.lineHeight}, text, kTextRight | kTextSingleLine);
      }
    }
    DrawLineRule(canvas, ruleLeft, frame_.width, line, k + 1 >= kinds);
  }
  return line;
}

}  // namespace quel
