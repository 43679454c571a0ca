/*
 * Paints the Gantt view on screen as two sheets of columns with the bar chart between them. The
 * left and right passes share one heading routine and one cell routine, called with different
 * column and x ranges. Cells and bars walk the same VisibleRowCount rows from m_firstVisibleRow,
 * so a task's text and its bar fall on the same row. Nothing is kept between passes; settings,
 * geometry and document are read from the view each time. The background must be filled before the
 * bars, because DrawChart paints no ground and a later fill would cover them.
 */
#include "views/barchart/barchart_screen_passes.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/shape_drawing.h"
#include "views/barchart/bar_ends.h"
#include "views/barchart/bar_style_choice.h"
#include "views/barchart/barchart_timescale.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

constexpr ColourRef kSheetBackground = 0xFFFFFF;
constexpr ColourRef kGridColour = 0xC0C0C0;
// Keeps text off the column line, which lies on the last pixel of the column's width.
constexpr int kCellMargin = 2;

// A letter other than r or c aligns left.
unsigned Alignment(char16_t justify) {
  if (justify == u'r') return kTextRight;
  if (justify == u'c') return kTextCentre;
  return kTextLeft;
}

}  // namespace

// Rounds up, so a last row that shows only in part is counted. With a chart height of 500, a
// header of 40 and rows of 18, (460 + 17) / 18 gives 26: 25 whole rows and a piece of one more.
// The result is then held to the rows left below the first visible one, and is 0 when that row
// lies past the end.
int BarchartScreenPasses::VisibleRowCount() const {
  const BarchartGeometry& geometry = view_.Geometry();
  // Guards the division below while no row height is set.
  if (geometry.m_rowHeight <= 0) return 0;
  const int fit = (geometry.m_chartHeight - geometry.m_headerHeight + geometry.m_rowHeight - 1) / geometry.m_rowHeight;
  // The inner max keeps the upper bound from dropping under 0 when the header is taller than the
  // chart; std::clamp requires ordered bounds.
  return std::clamp(view_.Rows().RowCount() - geometry.m_firstVisibleRow, 0, std::max(fit, 0));
}

// Columns are laid out from `left` until x reaches `right`; the clip cuts one that runs past it.
// The range first..first+count-1 must lie within m_columns, which is indexed directly.
void BarchartScreenPasses::DrawHeadings(ChartCanvas& canvas, int first, int count, int left, int right) const {
  const BarchartGeometry& geometry = view_.Geometry();
  const BarchartSettings& settings = view_.Settings();
  canvas.PushClip({left, 0, right, geometry.m_headerHeight});
  canvas.FillRect({left, 0, right, geometry.m_headerHeight}, CanvasBrush::Solid(kSheetBackground));
  canvas.SetFont(geometry.fonts.headingFont);
  canvas.SetTextColour(0);
  // The two heading lines meet here: the first sits on the bottom of the upper half, the second
  // hangs from the top of the lower. A header of 41 splits into 20 and 21.
  const int half = geometry.m_headerHeight / 2;
  int x = left;
  for (int column = first; column < first + count && x < right; ++column) {
    const ColumnDef& def = settings.m_columns[static_cast<std::size_t>(column)];
    // Column widths are stored in characters: 12 characters of 7 pixels make 84. DrawCells must
    // use the same product, or cells drift away from their headings.
    const int width = def.m_nWidth * geometry.m_rowCharWidth;
    CViewBase::DrawHeadingCell(canvas, view_, x, 0, width, geometry.m_headerHeight, false, false, false);
    canvas.DrawText({x + kCellMargin, 0, x + width - kCellMargin, half}, def.m_strHeading1,
                    kTextCentre | kTextBottom | kTextSingleLine);
    canvas.DrawText({x + kCellMargin, half, x + width - kCellMargin, geometry.m_headerHeight}, def.m_strHeading2,
                    kTextCentre | kTextTop | kTextSingleLine);
    x += width;
  }
  canvas.PopClip();
}

// The whole area is filled first, so space below the last row is left as plain ground. Every
// visible row gets its grid lines, even one without a task.
void BarchartScreenPasses::DrawCells(ChartCanvas& canvas, int first, int count, int left, int right) const {
  const BarchartGeometry& geometry = view_.Geometry();
  const BarchartSettings& settings = view_.Settings();
  const CBrenmoDoc* document = view_.GetDocument();
  const int top = geometry.m_headerHeight;
  canvas.PushClip({left, top, right, geometry.m_chartHeight});
  canvas.FillRect({left, top, right, geometry.m_chartHeight}, CanvasBrush::Solid(kSheetBackground));
  canvas.SetFont(geometry.fonts.rowFonts[0]);
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, kGridColour});
  const int rows = VisibleRowCount();
  for (int i = 0; i < rows; ++i) {
    const int y = top + i * geometry.m_rowHeight;
    // A negative index marks a row without a task; the task stays null and only the text is
    // skipped.
    const int taskIndex = view_.Rows().GetTaskAtRow(geometry.m_firstVisibleRow + i);
    const CTask* task = document != nullptr && taskIndex >= 0 ? document->GetTask(taskIndex) : nullptr;
    int x = left;
    for (int column = first; column < first + count && x < right; ++column) {
      const ColumnDef& def = settings.m_columns[static_cast<std::size_t>(column)];
      const int width = def.m_nWidth * geometry.m_rowCharWidth;
      if (task != nullptr) {
        const int field = def.m_field.GetFieldId();
        const std::string text = field >= 0 ? document->GetTaskFieldText(field, *task) : std::string();
        // The clamp keeps the task type inside the colour table, so a type below 0 takes the first
        // colour and one past the end the last.
        canvas.SetTextColour(settings.m_taskKindText[static_cast<std::size_t>(
                                 std::clamp(task->TaskType, 0, BarchartSettings::kTaskKinds - 1))]
                                 .colour);
        canvas.DrawText({x + kCellMargin, y, x + width - kCellMargin, y + geometry.m_rowHeight}, text,
                        Alignment(def.m_chJustify) | kTextVCentre | kTextSingleLine | kTextEndEllipsis);
      }
      // The line takes the column's own last pixel. A column at x 84 with width 84 has its line at
      // 167, and the next column starts at 168.
      canvas.MoveTo({x + width - 1, y});
      canvas.LineTo({x + width - 1, y + geometry.m_rowHeight});
      x += width;
    }
    canvas.MoveTo({left, y + geometry.m_rowHeight - 1});
    canvas.LineTo({right, y + geometry.m_rowHeight - 1});
  }
  canvas.PopClip();
}

void BarchartScreenPasses::DrawLeftHeadings(ChartCanvas& canvas) {
  const BarchartSettings& settings = view_.Settings();
  DrawHeadings(canvas, 0, settings.m_leftColumnCount, 0, view_.Geometry().m_leftSplitterX);
}

void BarchartScreenPasses::DrawLeftCells(ChartCanvas& canvas) {
  const BarchartSettings& settings = view_.Settings();
  DrawCells(canvas, 0, settings.m_leftColumnCount, 0, view_.Geometry().m_leftSplitterX);
}

// The right sheet's columns follow the left sheet's in m_columns: with 3 left and 2 right columns,
// this draws indices 3 and 4.
void BarchartScreenPasses::DrawRightHeadings(ChartCanvas& canvas) {
  const BarchartSettings& settings = view_.Settings();
  const BarchartGeometry& geometry = view_.Geometry();
  DrawHeadings(canvas, settings.m_leftColumnCount, settings.m_rightColumnCount, geometry.m_rightSplitterX + 4,
               geometry.m_chartWidth);
  // Drawn after DrawHeadings has popped its clip, since the splitters lie left of the right sheet
  // and run below the header.
  CViewBase::DrawSplitter(canvas, geometry.m_leftSplitterX, 0, geometry.m_fullHeight);
  CViewBase::DrawSplitter(canvas, geometry.m_rightSplitterX, 0, geometry.m_fullHeight);
}

void BarchartScreenPasses::DrawRightCells(ChartCanvas& canvas) {
  const BarchartSettings& settings = view_.Settings();
  const BarchartGeometry& geometry = view_.Geometry();
  DrawCells(canvas, settings.m_leftColumnCount, settings.m_rightColumnCount, geometry.m_rightSplitterX + 4,
            geometry.m_chartWidth);
}

// Fills the same rectangle that DrawChart clips to; change the two together.
void BarchartScreenPasses::DrawChartBackground(ChartCanvas& canvas) {
  const BarchartGeometry& geometry = view_.Geometry();
  const BarchartSettings& settings = view_.Settings();
  canvas.FillRect({geometry.m_leftSplitterX + 4, geometry.m_headerHeight, geometry.m_rightSplitterX,
                   geometry.m_chartHeight},
                  CanvasBrush::Solid(settings.m_colourAfterDataDate));
}

void BarchartScreenPasses::DrawTimescaleHeader(ChartCanvas& canvas, int chartLeft) {
  const TimescaleHeader header =
      MakeBarchartTimescaleHeader(view_.Settings(), view_.Geometry(), plan_, false, view_.m_bSynchronise);
  // The qualifier is needed: inside the class the plain name finds this member, not the free
  // function.
  quel::DrawTimescaleHeader(header, canvas, chartLeft);
}

void BarchartScreenPasses::DrawChart(ChartCanvas& canvas) {
  const BarchartGeometry& geometry = view_.Geometry();
  const BarchartSettings& settings = view_.Settings();
  const CBrenmoDoc* document = view_.GetDocument();
  // Leaves before PushClip, so the push and pop stay paired.
  if (document == nullptr) return;
  const BarEndsMode mode{settings.m_showBaseline != 0, settings.m_baselineMode};
  const int left = geometry.m_leftSplitterX + 4;
  canvas.PushClip({left, geometry.m_headerHeight, geometry.m_rightSplitterX, geometry.m_chartHeight});
  const int rows = VisibleRowCount();
  for (int i = 0; i < rows; ++i) {
    const int taskIndex = view_.Rows().GetTaskAtRow(geometry.m_firstVisibleRow + i);
    const CTask* task = taskIndex >= 0 ? document->GetTask(taskIndex) : nullptr;
    ShapeStyle style;
    if (task == nullptr || !GetBarStyle(settings, *task, style, BarPart::main)) continue;
    const int shape = style.Value(ShapeStyle::kBarStyle);
    // Shape 0 and shapes past the band table have no band to look up, so the row gets no bar.
    if (shape <= 0 || shape >= static_cast<int>(BarchartSettings::m_barBandTop.size())) continue;
    // Bands are percentages of m_lineHeight, measured down from barTop. With a line height of 20,
    // a band of 25 to 75 runs from 5 to 15 pixels below it.
    const int bandTop = BarchartSettings::m_barBandTop[static_cast<std::size_t>(shape)];
    const int bandBottom = shape < static_cast<int>(BarchartSettings::m_barBandBottom.size())
                               ? BarchartSettings::m_barBandBottom[static_cast<std::size_t>(shape)]
                               : bandTop;
    const int barTop = geometry.m_headerHeight + i * geometry.m_rowHeight + geometry.m_barOffset;
    // Ends are held to one pixel outside the chart, so the cut end of a long bar falls beyond the
    // clip. With `left` at 204, a bar starting at 50 is drawn from 203.
    const int x1 = std::max(geometry.GetBarStartX(GetBarStartTime(*task, mode)), left - 1);
    const int x2 = std::min(geometry.GetBarFinishX(GetBarFinishTime(*task, mode)), geometry.m_rightSplitterX + 1);
    // A bar wholly to one side ends up reversed by the limits: with `left` at 204, one finishing
    // at 150 gives x1 203 and x2 150. Equal ends still draw.
    if (x2 < x1) continue;
    DrawStyledBar(canvas, nullptr, x1, barTop + geometry.m_lineHeight * bandTop / 100, x2,
                  barTop + geometry.m_lineHeight * bandBottom / 100, style, false, false, canvas.DeviceResolution());
  }
  canvas.PopClip();
}

}  // namespace quel
