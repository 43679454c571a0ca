/*
 * Draws the statistics grid into a rectangle on a canvas, from the top row down. Column widths are
 * scaled to the area, but row heights are used as the grid computed them, so rows that do not fit
 * are cut off by the clip or not drawn.
 */
#include "outputs/common/risk_stat_grid_painter.h"

#include "core/colour_ref.h"
#include "platform/drawing/chart_canvas.h"
#include "outputs/common/risk_stat_grid.h"

namespace quel {
namespace {

constexpr int kTextIndent = 3;

// Column 0's share of the area, in the grid's own proportions.
int FirstColumnWidth(const CGridRiskStat& grid, int areaWidth) {
  // The product is formed in long long to keep it from overflowing an int. With columns of 120 and
  // 80 and an area 300 wide, the first takes 120 * 300 / 200 = 180.
  const long long first = grid.GetColumnWidth(0);
  const long long total = first + grid.GetColumnWidth(1);
  if (total <= 0) return areaWidth / 2;
  return static_cast<int>(first * areaWidth / total);
}

void PaintCell(ChartCanvas& canvas, const CGridRiskStat& grid, const RiskStatRow& row, const CanvasRect& cell,
               std::string_view text) {
  canvas.FillRect(cell, CanvasBrush::Solid(row.background));
  canvas.SetFont(grid.RowFont(row));
  // Takes off the same margin, above and below, that the grid added to the row height, leaving the
  // height of the text lines.
  const CanvasRect box{cell.left + kTextIndent, cell.top + kRiskStatRowMargin, cell.right - kTextIndent,
                       cell.bottom - kRiskStatRowMargin};
  const unsigned format = row.wrap ? kTextWordBreak : (kTextSingleLine | kTextVCentre | kTextEndEllipsis);
  canvas.DrawText(box, text, kTextLeft | format);
}

}  // namespace

void PaintRiskStatGrid(ChartCanvas& canvas, const CGridRiskStat& grid, const CanvasRect& area) {
  if (area.IsEmpty()) return;
  canvas.SaveState();
  canvas.PushClip(area);
  canvas.SetTextColour(MakeRgb(0, 0, 0));
  const int split = area.left + FirstColumnWidth(grid, area.Width());
  int top = area.top;
  for (const RiskStatRow& row : grid.Rows()) {
    if (top >= area.bottom) break;
    const int bottom = top + row.height;
    if (row.merged) {
      PaintCell(canvas, grid, row, {area.left, top, area.right, bottom}, row.label);
    } else {
      PaintCell(canvas, grid, row, {area.left, top, split, bottom}, row.label);
      PaintCell(canvas, grid, row, {split, top, area.right, bottom}, row.value);
    }
    // The lines are drawn after the cells, whose fill would otherwise cover them; they lie on the
    // last pixel row and on the last pixel column before the split.
    canvas.SetPen({PenStyle::solid, 1, kRiskStatGridLineColour, true, 255});
    canvas.MoveTo({area.left, bottom - 1});
    canvas.LineTo({area.right, bottom - 1});
    if (!row.merged) {
      canvas.MoveTo({split - 1, top});
      canvas.LineTo({split - 1, bottom});
    }
    top = bottom;
  }
  // Undoes the clip before the saved state, the reverse of the order above.
  canvas.PopClip();
  canvas.RestoreState();
}

}  // namespace quel
