// The painter's sheets: the row-header strip, the two-line column headings,
// the cells with their row colours, outline bands, fonts and indicator
// discs, the sheets' row lines and the totals row.
#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "views/barchart/painting/barchart_paint_plan.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/editing/cell_selection.h"
#include "views/common/view_base.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Paints the sheets on either side of the bar chart for screen and paper, with most differences
// between the two decided by IsScreen() and printing_. The heading pass walks the columns that
// fit, stores how many it passed and, on screen, records their right edges for both sheets in one
// shared list. DrawLeftHeadings has to run before DrawRightHeadings, because the right sheet's
// edge slots start at the left sheet's count. DrawCells then fills the rows under the headings and
// finishes with the row lines and the totals, which have to lie on top of the cell backgrounds.
// Colours and fonts are settled per task, a task's own style going before the outline scheme and
// the defaults of its kind.
constexpr ColourRef kWhite = 0xFFFFFF;
constexpr ColourRef kBlack = 0;
constexpr ColourRef kGrid = MakeRgb(192, 192, 192);
constexpr ColourRef kRingBorder = MakeRgb(128, 128, 128);
constexpr ColourRef kFiller = MakeRgb(216, 213, 205);
constexpr ColourRef kHeadingFiltered = MakeRgb(255, 0, 0);
constexpr int kScreenIndicatorOffset = 2;
constexpr int kIndicatorFormat = 5;
constexpr int kShadowDepth = 5;
constexpr int kHeavySummaryRule = 6;

// Indexed by the cell's value less one, so 1 is green, 3 is red and 8 is black. The loop in
// DrawIndicatorCell counts to the same eight entries.
constexpr ColourRef kIndicatorColours[] = {MakeRgb(0, 255, 0),   MakeRgb(255, 255, 0), MakeRgb(255, 0, 0),
                                           MakeRgb(0, 0, 255),   MakeRgb(0, 255, 255), MakeRgb(255, 0, 255),
                                           MakeRgb(255, 255, 255), MakeRgb(0, 0, 0)};

// Any letter other than r and c counts as left, which also makes the column eligible for indenting
// in DrawCells.
unsigned Alignment(char16_t justify) {
  if (justify == u'r') return kTextRight;
  if (justify == u'c') return kTextCentre;
  return kTextLeft;
}

// Levels deeper than the colour tables share the last entry, and negative ones take the first.
std::size_t OutlineEntry(int level) {
  return static_cast<std::size_t>(std::clamp(level, 0, BarchartSettings::kOutlineLevels - 1));
}

}  // namespace

// A column kept off paper has width 0 there. Cells and headings skip such a column, yet
// DrawHeadings still counts it, so column numbers and counts stay in step.
int BarchartPainter::ColumnWidth(int column) const {
  const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
  if (printing_ && def.m_bNoPrint != 0) return 0;
  return def.m_nWidth * geometry_.m_rowCharWidth;
}

// Zero means there is no totals row, and callers use it as the switch. Otherwise it is the row's
// height plus 2 pixels, so a height of 18 gives 20.
int BarchartPainter::TotalsExtra() const {
  return settings_.m_showTotals != 0 && geometry_.m_totalsHeight > 0 ? geometry_.m_totalsHeight + 2 : 0;
}

// Paper takes the row colours only when the print asks for them and the
// outline scheme is printed.
bool BarchartPainter::ShowsRowColours() const {
  return IsScreen() || (printRowColours_ && settings_.m_outlineColourMode != 0);
}

// The outline flag lets a caller leave out the outline scheme: the texts around the bars pass
// false, as they do not stand on a row colour.
ColourRef BarchartPainter::GetTaskTextColour(const CTask& task, bool outline) const {
  if (settings_.m_useIndividualStyles != 0) {
    const TaskSheetColours own = plan_.SheetColours(task);
    // The marker for no colour is -1 because 0 is a valid colour, black.
    if (own.text != -1) return static_cast<ColourRef>(own.text);
  }
  // The outline text colour is tied to ShowsRowColours, so a print without row colours does not
  // put it on plain white.
  if (task.TaskType == kTaskSummary && settings_.m_outlineColourOn != 0 && outline && ShowsRowColours())
    return settings_.m_outlineTextColour[OutlineEntry(task.SummaryLevel)];
  return settings_.m_taskKindText[static_cast<std::size_t>(std::clamp(task.TaskType, 0, BarchartSettings::kTaskKinds - 1))]
      .colour;
}

// A task's own back colour is tested before ShowsRowColours and therefore prints even when the
// print leaves out row colours.
ColourRef BarchartPainter::GetRowBackColour(const CTask& task, bool odd) const {
  const TaskSheetColours own = plan_.SheetColours(task);
  if (settings_.m_useIndividualStyles != 0 && own.back != -1) return static_cast<ColourRef>(own.back);
  if (!ShowsRowColours()) return kWhite;
  if (task.TaskType == kTaskSummary && settings_.m_outlineColourOn != 0 && !own.noOutlineColour)
    return settings_.m_outlineRowColour[OutlineEntry(task.SummaryLevel)];
  // Parity comes from the absolute row number, so a row keeps its stripe while the sheet scrolls.
  if (settings_.m_alternateRows != 0) return odd ? settings_.m_alternateRowColour2 : settings_.m_alternateRowColour1;
  return kWhite;
}

// The result is an index into the row fonts, built from the style bits of the task's kind and the
// changes the task makes to them.
int TaskRowFontBits(const BarchartSettings& settings, const CTask& task) {
  int bits = settings.m_taskKindText[static_cast<std::size_t>(std::clamp(task.TaskType, 0, BarchartSettings::kTaskKinds - 1))]
                 .style;
  const int change = task.FontStyle;
  // The low byte of the change holds bits to set and the next byte bits to clear. With kind bits 2
  // and a change of 0x0201, bit 2 is cleared and bit 1 set, giving 1. A bit named in both bytes
  // ends up set.
  if (settings.m_useIndividualStyles != 0 && change != 0) bits = (change & 0xFF) | (bits & ~((change >> 8) & 0xFF));
  // The mask keeps the index within the font table, which needs kRowFontCount to be a power of
  // two.
  return bits & (BarchartFonts::kRowFontCount - 1);
}

int BarchartPainter::TaskFontBits(const CTask& task) const { return TaskRowFontBits(settings_, task); }

// Draws a disc for a value of exactly 1 to 8; 0, 2.5 or 9 leave the cell empty.
void BarchartPainter::DrawIndicatorCell(ChartCanvas& canvas, int y, int x1, int x2, double value) const {
  int index = 0;
  for (int v = 1; v <= 8; ++v)
    if (value == v) index = v;
  if (index == 0) return;
  const int height = geometry_.m_rowHeight;
  // The disc takes three quarters of the smaller side: a cell 50 wide in a row 20 high gives 20 -
  // 5 = 15 pixels.
  int e = std::min(x2 - x1, height);
  e -= e / 4;
  const int left = (x1 + x2) / 2 - e / 2 + 2;
  const int top = y + height / 2 - e / 2 - 1;
  const CanvasRect square{left, top, left + e, top + e};
  // The disc lit from its top left: white running into the colour.
  canvas.SetPen(CanvasPen::Null());
  canvas.SetBrush(CanvasBrush::Gradient(square, true, kWhite, kIndicatorColours[index - 1]));
  canvas.Ellipse(square);
  // The border is a second ellipse with no brush, because the first one was filled without a pen.
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, kRingBorder});
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Ellipse({square.left, square.top, square.right - 1, square.bottom - 1});
}

// The extra length carries the line through the totals row; it is 0 when there is none.
void BarchartPainter::DrawColumnLine(ChartCanvas& canvas, int x, int top, int extra) const {
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, printing_ ? kBlack : kGrid});
  canvas.MoveTo({x, top});
  canvas.LineTo({x, RowsBottom() + extra});
}

void BarchartPainter::DrawRowHeaderStrip(ChartCanvas& canvas) const {
  const int height = geometry_.m_headerHeight;
  const int rowHeight = geometry_.m_rowHeight;
  if (headingOwner_ != nullptr)
    CViewBase::DrawHeadingCell(canvas, *headingOwner_, 0, 0, kStripWidth, height, false, false, false);
  // The loop covers the visible rows even past the last task, so empty rows still get a header
  // cell; they merely carry no marks.
  for (int i = 0; i < VisibleRows(); ++i) {
    const int y = height + i * rowHeight;
    const int index = plan_.TaskIndexAtRow(geometry_.m_firstVisibleRow + i);
    if (headingOwner_ != nullptr)
      CViewBase::DrawHeadingCell(canvas, *headingOwner_, 0, y, kStripWidth, rowHeight, false, false, false);
    if (index < 0) continue;
    const CTask& task = plan_.Task(index);
    const int m = y + rowHeight / 2;
    if (task.Bookmark) {
      const CanvasRect ring{1, m - 5, 13, m + 7};
      canvas.SetPen(CanvasPen{PenStyle::solid, 1, kRingBorder});
      canvas.SetBrush(CanvasBrush::Gradient(ring, true, MakeRgb(0, 192, 255), kWhite));
      canvas.Ellipse(ring);
    }
    if (task.TaskType == kTaskSummary) {
      canvas.SetPen(CanvasPen{PenStyle::solid, 1, kBlack});
      canvas.MoveTo({5, m});
      canvas.LineTo({10, m});
      // A summary shows a minus, and the vertical stroke turns it into a plus when its tasks are
      // folded away.
      if (plan_.IsCollapsed(index)) {
        canvas.MoveTo({7, m - 2});
        canvas.LineTo({7, m + 3});
      }
    }
  }
}

// x is both input and output: it returns as the right end of the last column, where the caller
// starts the filler. The result counts the columns passed, including those of width 0. The last
// one may reach beyond the sheet's right side.
int BarchartPainter::DrawHeadings(ChartCanvas& canvas, int first, int end, int& x, int right, int edgeBase) {
  const int height = geometry_.m_headerHeight;
  const int line = geometry_.m_headingLineHeight;
  // Centres the two lines of text in the heading: a height of 40 with lines of 16 leaves 4 above
  // them.
  const int t = (height - 2 * line) / 2;
  const int extra = TotalsExtra();
  canvas.SetFont(geometry_.fonts.headingFont);
  const bool marked = plan_.FilterInForce() || settings_.m_filterPredecessors != 0 || settings_.m_filterSuccessors != 0;
  int drawn = 0;
  for (int column = first; x < right && column < end; ++column, ++drawn) {
    const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
    const int w = ColumnWidth(column);
    if (w > 0) {
      if (headingOwner_ != nullptr)
        CViewBase::DrawHeadingCell(canvas, *headingOwner_, x, 0, w, height, false, def.m_bNoPrint != 0, printing_);
      canvas.SetTextColour(IsScreen() && marked ? kHeadingFiltered : kBlack);
      canvas.DrawText({x + 4, t + 2, x + w - 3, t + line + 2}, def.m_strHeading1,
                      kTextCentre | kTextTop | kTextSingleLine);
      canvas.DrawText({x + 4, t + line + 1, x + w - 3, t + 2 * line + 2}, def.m_strHeading2,
                      kTextCentre | kTextTop | kTextSingleLine);
      // Paper gets its column lines from DrawCells instead, and records no edges.
      if (IsScreen()) {
        const int slot = edgeBase + drawn;
        // Slots beyond the list are passed over. A column that reaches the sheet's right side gets
        // kBeyondSheet instead of an edge: with x 300, width 80 and right 350, the end at 380 is
        // not recorded.
        if (edges_ != nullptr && slot < static_cast<int>(edges_->edges.size()))
          edges_->edges[static_cast<std::size_t>(slot)] = {x, x + w < right ? x + w : BarchartColumnEdges::kBeyondSheet};
        DrawColumnLine(canvas, x + w, height, extra);
      }
    }
    x += w;
  }
  return drawn;
}

// The filler right of a sheet's last column with a shadow along its edge.
static void DrawSheetFiller(ChartCanvas& canvas, int x, int right, int totalHeight) {
  canvas.FillRect({x + 1, 0, right + 1, totalHeight + 1}, CanvasBrush::Solid(kFiller));
  // Five strips, each one pixel wide, fade from opacity 80 through 65, 50 and 35 to 20, and have
  // to follow the filler they darken.
  for (int i = 0; i < kShadowDepth; ++i)
    canvas.FillRect({x + i, 0, x + i + 1, totalHeight},
                    CanvasBrush::Solid(kBlack, static_cast<std::uint8_t>(80 - 15 * i)));
}

void BarchartPainter::DrawLeftHeadings(ChartCanvas& canvas) {
  const int divider = Divider();
  const int sheetRight = geometry_.m_leftSplitterX;
  // The clip cuts off a last column that is wider than the room left in the sheet.
  canvas.PushClip({0, 0, sheetRight + divider, RowsBottom() + TotalsExtra()});
  if (IsScreen()) DrawRowHeaderStrip(canvas);
  int x = IsScreen() ? kStripWidth : 0;
  // Later used by DrawRightHeadings as the first free edge slot, so it is set on paper too.
  drawnLeftColumns_ = DrawHeadings(canvas, firstLeftColumn_, settings_.m_leftColumnCount, x, sheetRight, 0);
  canvas.PopClip();
  if (!IsScreen()) return;
  if (edges_ != nullptr) edges_->leftCount = drawnLeftColumns_;
  canvas.PushClip({0, 0, std::min(geometry_.m_chartWidth, sheetRight + divider), TotalHeight()});
  DrawSheetFiller(canvas, x, sheetRight, TotalHeight());
  // The splitter comes after the filler, whose shadow could otherwise run over it.
  if (settings_.m_showGanttChart != 0) CViewBase::DrawSplitter(canvas, sheetRight, 0, RowsBottom() + TotalsExtra());
  canvas.PopClip();
}

void BarchartPainter::DrawRightHeadings(ChartCanvas& canvas) {
  const int divider = Divider();
  const int total = geometry_.m_chartWidth;
  if (IsScreen()) {
    CViewBase::DrawSplitter(canvas, geometry_.m_rightSplitterX, 0, RowsBottom() + TotalsExtra());
    canvas.PushClip({geometry_.m_rightSplitterX, 0, total, TotalHeight()});
  }
  int x = geometry_.m_rightSplitterX + divider - 1;
  // Both sheets share one column list with the left sheet's columns first: with 3 left columns and
  // the right sheet scrolled by 2, drawing starts at column 5.
  const int first = settings_.m_leftColumnCount + firstRightColumn_;
  drawnRightColumns_ =
      DrawHeadings(canvas, first, settings_.m_leftColumnCount + settings_.m_rightColumnCount, x, total, drawnLeftColumns_);
  // No clip was pushed on paper, so this return has to stay ahead of PopClip.
  if (!IsScreen()) return;
  if (edges_ != nullptr) edges_->rightCount = drawnRightColumns_;
  DrawSheetFiller(canvas, x, total, TotalHeight());
  canvas.PopClip();
}

// Paints a band in the first column for each summary above the task, so that a summary's colour
// runs down beside its tasks. The unit is the width of one outline level in pixels.
void BarchartPainter::DrawOutlineIndent(ChartCanvas& canvas, const CanvasRect& cell, int unit, int taskIndex,
                                        bool odd) const {
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, printing_ ? kBlack : kGrid});
  // Nearest summary first: each wider band lies under the narrower ones.
  for (int parent = plan_.ParentIndex(taskIndex); parent >= 0; parent = plan_.ParentIndex(parent)) {
    const CTask& summary = plan_.Task(parent);
    // With a unit of 8, a parent at level 1 colours 16 pixels and its own parent at level 0 then
    // covers the first 8 of them.
    const int x = cell.left + (summary.SummaryLevel + 1) * unit;
    canvas.FillRect({cell.left, cell.top, x, cell.bottom}, CanvasBrush::Solid(GetRowBackColour(summary, odd)));
    canvas.MoveTo({x, cell.top});
    canvas.LineTo({x, cell.bottom});
    if (parent == taskIndex) break;  // a damaged hierarchy that loops
  }
}

// Works column by column, then draws the lines that cross the columns. Returns the right edge of
// the last column drawn, cut at the limit, or the starting x when none had a width.
int BarchartPainter::DrawCells(ChartCanvas& canvas, int first, int count, int x, int limit, bool leftSheet) const {
  const int extra = TotalsExtra();
  const int height = geometry_.m_headerHeight;
  const int rowHeight = geometry_.m_rowHeight;
  const int unit = geometry_.m_rowCharWidth;
  const int rows = std::min(VisibleRows(), std::max(plan_.RowCount() - geometry_.m_firstVisibleRow, 0));
  const int indicatorOffset = kScreenIndicatorOffset;
  const bool outlineOn = settings_.m_outlineColourOn != 0;
  if (leftSheet && IsScreen() && extra > 0)
    canvas.FillRect({0, RowsBottom(), kStripWidth + 1, TotalHeight()}, CanvasBrush::Solid(kWhite));
  const int startX = x;
  int lastRight = x;
  // These two stay 0 when the first column is scrolled away or not indented, and the row lines
  // then start at the sheet's left edge.
  int column0Unit = 0;
  int column0Width = 0;
  for (int k = 0; k < count; ++k) {
    const int column = first + k;
    const ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
    const int w = ColumnWidth(column);
    if (w <= 0) continue;
    const int right = std::min(x + w - 1, limit);
    // Whitens the column down to the end of the totals row first, since the row loop does not
    // touch the area below the last task.
    if (IsScreen()) canvas.FillRect({x + 1, height + 1, right + 1, TotalHeight()}, CanvasBrush::Solid(kWhite));
    canvas.PushClip({x + 1, height + 1, right + 1, RowsBottom()});
    const int textLeft = x + 1 + unit / 2;
    const int textRight = x + w - unit / 2 - (leftSheet ? 1 : 0);
    const unsigned align = Alignment(def.m_chJustify);
    // The indent is counted in half characters and applies to left-aligned columns alone: an
    // indent of 2 with characters 7 wide moves each level by 7 pixels.
    const int indent = align == kTextLeft ? def.m_nIndent * unit / 2 : 0;
    if (leftSheet && column == 0) {
      column0Unit = indent;
      column0Width = w;
    }
    const unsigned wrap = def.m_bWrapText != 0 ? kTextWordBreak | kTextEndEllipsis : kTextSingleLine;
    const int field = def.m_field.GetFieldId();
    for (int r = 0; r < rows; ++r) {
      const int row = geometry_.m_firstVisibleRow + r;
      const int index = plan_.TaskIndexAtRow(row);
      if (index < 0) break;
      const CTask& task = plan_.Task(index);
      const int y = height + r * rowHeight + 1;
      const bool odd = row % 2 == 1;
      canvas.SetTextColour(GetTaskTextColour(task, outlineOn));
      canvas.SetFont(geometry_.fonts.rowFonts[static_cast<std::size_t>(TaskFontBits(task))]);
      // The rectangle reaches one pixel into the next row's place; that row then paints over it.
      const CanvasRect cell{x, y, right + 1, y + rowHeight + 1};
      canvas.FillRect(cell, CanvasBrush::Solid(GetRowBackColour(task, odd)));
      // The bands go over the row's own colour but have to precede the text, which starts to their
      // right.
      if (leftSheet && column == 0 && outlineOn && indent > 0 && !plan_.SheetColours(task).noOutlineColour)
        DrawOutlineIndent(canvas, cell, indent, index, odd);
      const std::string text = field >= 0 ? plan_.CellText(field, task, column) : std::string();
      if (def.m_nFormat == kIndicatorFormat) {
        DrawIndicatorCell(canvas, y + indicatorOffset, x, right, plan_.ParseNumber(text));
      } else {
        canvas.DrawText({textLeft + indent * task.SummaryLevel, y, textRight, y + rowHeight}, text, align | wrap);
      }
      // The selection is painted last in the cell, over background and text. The row traced in the
      // logic view passes its highlight colour along.
      if (selection_ != nullptr && IsScreen()) {
        const bool traced = settings_.m_logicView != 0 && index == logicTask_;
        selection_->PaintCell(canvas, column, row, cell, traced ? &settings_.m_logicHighlightColour : nullptr);
      }
    }
    canvas.PopClip();
    // The left sheet's first column shows no sum because the totals label stands there, and
    // indicator values are not summed for display.
    if (extra > 0 && !(leftSheet && column == 0) && def.m_bTotal != 0 && def.m_nFormat != kIndicatorFormat) {
      canvas.SetTextColour(settings_.m_totalsColour);
      canvas.SetFont(geometry_.fonts.totalsFont);
      canvas.PushClip({textLeft, TotalHeight() - extra + 3, textRight, TotalHeight()});
      canvas.DrawText({textLeft, TotalHeight() - extra + 2, textRight, TotalHeight()},
                      plan_.FormatNumber(plan_.ColumnTotal(column), def.m_nFormat, def.m_nDecimals),
                      kTextRight | kTextTop | kTextSingleLine);
      canvas.PopClip();
    }
    lastRight = right;
    x += w;
  }
  if (printing_) {
    int lineX = startX;
    for (int k = 0; k < count; ++k) {
      const int w = ColumnWidth(first + k);
      if (w <= 0) continue;
      lineX += w;
      DrawColumnLine(canvas, lineX, height, extra);
    }
  }
  // On screen the lines start to the right of the row-header strip, which paper does not have.
  const int x0 = leftSheet ? (IsScreen() ? kStripWidth + 1 : 0) : startX + 1;
  if (printing_) DrawRowLine(canvas, leftSheet ? 0 : startX + 1, height, lastRight + 1, 1, kBlack);
  if (lastRight > startX)
    DrawSheetRowLines(canvas, x0, lastRight + 1, TotalHeight() - extra + 3, column0Unit, column0Width);
  if (extra > 0) {
    DrawSheetTotalsLine(canvas, leftSheet ? 0 : startX + 1, lastRight + 1);
    // The label belongs to the first column and disappears when that column is scrolled out of the
    // sheet.
    if (leftSheet && firstLeftColumn_ == 0) {
      const int labelX = IsScreen() ? kStripWidth + 1 : unit / 2;
      canvas.SetTextColour(settings_.m_totalsColour);
      canvas.SetFont(geometry_.fonts.totalsFont);
      const CanvasRect label{labelX, TotalHeight() - extra + 3, labelX + unit * settings_.m_columns[0].m_nWidth,
                             TotalHeight()};
      canvas.PushClip(label);
      canvas.DrawText({labelX, TotalHeight() - extra + 2, label.right, TotalHeight()}, LoadResString(kStrTotals),
                      kTextLeft | kTextTop | kTextSingleLine);
      canvas.PopClip();
    }
  }
  return lastRight;
}

void BarchartPainter::DrawAnchorCell(ChartCanvas& canvas, bool focused) {
  if (selection_ != nullptr && IsScreen()) selection_->PaintAnchorFrame(canvas, focused);
}

void BarchartPainter::DrawSheetTotalsLine(ChartCanvas& canvas, int x0, int x1) const {
  canvas.SetPen(CanvasPen{PenStyle::solid, 2, kBlack, false, 255});
  canvas.MoveTo({x0, RowsBottom()});
  canvas.LineTo({x1, RowsBottom()});
}

// Draws at most one line at the top of each row, chosen from the wishes of the rows on both sides.
// The lower row's own line comes first, then the rule above summaries, then the upper row's line
// below, and last the regular ruling. The indent keeps lines from cutting through the outline
// bands.
void BarchartPainter::DrawSheetRowLines(ChartCanvas& canvas, int x0, int x1, int yLimit, int unit,
                                        int indentLimit) const {
  const bool outlineOn = settings_.m_outlineColourOn != 0;
  const bool individual = settings_.m_useIndividualStyles != 0;
  // At least 1, as it is the divisor for the regular ruling.
  const int every = std::max(settings_.m_ruleLineEvery, 1);
  const ColourRef ruleColour = printing_ ? kBlack : kGrid;
  // A summary counts one level deeper because its own colour band ends at level + 1, as in
  // DrawOutlineIndent.
  const auto levels = [](const CTask& task) { return task.SummaryLevel + (task.TaskType == kTaskSummary ? 1 : 0); };
  const auto indentOf = [&](const CTask& task) {
    if (!outlineOn) return 0;
    return std::min(levels(task) * unit - (IsScreen() ? 1 : 0), indentLimit);
  };
  const int first = geometry_.m_firstVisibleRow;
  const int end = first + VisibleRows();
  const CTask* above = nullptr;
  TaskRowLines aboveLines;
  int y = geometry_.m_headerHeight;
  // Paper stops at the limit, while the screen goes on ruling empty rows; a task beyond the limit
  // ends the loop in both cases.
  for (int i = first; i < end && (y <= yLimit || IsScreen()); ++i, y += geometry_.m_rowHeight) {
    const int index = plan_.TaskIndexAtRow(i);
    const CTask* task = index >= 0 ? &plan_.Task(index) : nullptr;
    const TaskRowLines own = task != nullptr && individual ? plan_.RowLines(*task) : TaskRowLines{};
    if (task != nullptr && y > yLimit) break;
    // The first visible row has no line here, since the heading's lower edge lies there.
    if (i > first) {
      int indent = task != nullptr ? std::max(indentOf(*task), 0) : 0;
      // Below a shallower row the line starts at that row's indent, so it also closes the top of
      // the new band. With a unit of 10 on screen, a summary at level 0 would start its line at 9,
      // but after a plain task at level 0 it starts at 0.
      if (task != nullptr && above != nullptr && above->SummaryLevel < levels(*task))
        indent = std::max(indentOf(*above), 0);
      // The stored number is one higher than the one DrawRowLine takes, which leaves 0 free to
      // mean no line.
      if (own.above > 0) {
        DrawRowLine(canvas, x0 + indent, y, x1, own.above - 1, own.aboveColour);
      } else if (task != nullptr && task->TaskType == kTaskSummary && settings_.m_ruleAboveLevelOn != 0 &&
                 task->SummaryLevel <= settings_.m_ruleAboveLevel && settings_.m_summaryRuleStyle != 0) {
        DrawRowLine(canvas, x0 + indent, y, x1, kHeavySummaryRule, kBlack);
      } else if (aboveLines.below > 0) {
        DrawRowLine(canvas, x0 + indent, y, x1, aboveLines.below - 1, aboveLines.belowColour);
      } else if (settings_.m_ruleLineOn != 0 && i % every == 0) {
        // Rows are counted from the start of the plan, not the window: with every 5, lines lie
        // above rows 5, 10 and 15 wherever the sheet is scrolled.
        DrawRowLine(canvas, task != nullptr ? x0 + indent : x0, y, x1, 1, ruleColour);
      }
    }
    // An empty row leaves a null here, which the indent test above checks for.
    above = task;
    aboveLines = own;
  }
}

}  // namespace quel
