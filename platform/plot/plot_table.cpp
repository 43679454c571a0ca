/*
 * Builds a table's grid of cells, measures it and draws it. Adding columns and rows keeps the grid
 * rectangular, and measuring the columns relies on that. The layout turns column widths and font
 * heights into pixels, and painting takes that layout as given, so a table whose cells or fonts
 * changed needs a new layout before it is drawn.
 */
#include "platform/plot/plot_table.h"

#include <algorithm>

#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// Pixels between a cell's text and its lines.
constexpr int kCellPadding = 3;

}  // namespace

std::size_t PlotTable::AddColumn(std::string_view title, int width, unsigned alignment) {
  // A negative width becomes 0, which asks for a column as wide as its widest text.
  columns.push_back({std::string(title), std::max(0, width), alignment});
  // Rows added earlier get an empty cell for the new column; without it the width measuring, which
  // indexes row[c] unchecked, would run past their end.
  for (auto& row : rows) row.resize(columns.size());
  return columns.size() - 1;
}

std::size_t PlotTable::AddRow() {
  rows.emplace_back(columns.size());
  return rows.size() - 1;
}

bool PlotTable::SetCell(std::size_t column, std::size_t row, std::string_view text) {
  if (row >= rows.size() || column >= columns.size()) return false;
  rows[row][column] = text;
  return true;
}

const std::string& PlotTable::Cell(std::size_t column, std::size_t row) const {
  // Static because the reference handed back must outlive the call.
  static const std::string kNone;
  if (row >= rows.size() || column >= rows[row].size()) return kNone;
  return rows[row][column];
}

bool PlotTable::HasTitles() const {
  return std::any_of(columns.begin(), columns.end(), [](const PlotTableColumn& c) { return !c.title.empty(); });
}

std::vector<int> PlotTableColumnWidths(const PlotTable& table, const TextMeasurer& measurer) {
  // At least 1, so that a fixed column keeps some width even when the font measures "0" as
  // nothing.
  const int digit = std::max(1, measurer.TextWidth(table.cellFont, "0"));
  std::vector<int> widths;
  widths.reserve(table.columns.size());
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const PlotTableColumn& column = table.columns[c];
    if (column.width > 0) {
      // No padding is added here: width 10 with a digit of 7 pixels gives a column of 70, and the
      // padding is taken out of that when the cell is drawn.
      widths.push_back(column.width * digit);
      continue;
    }
    int widest = measurer.TextWidth(table.titleFont, column.title);
    for (const auto& row : table.rows) widest = std::max(widest, measurer.TextWidth(table.cellFont, row[c]));
    // Room for the padding on both sides: a widest text of 40 pixels makes a column of 46.
    widths.push_back(widest + 2 * kCellPadding);
  }
  return widths;
}

PlotTableLayout LayoutPlotTable(const PlotTable& table, int left, int top, const TextMeasurer& measurer) {
  PlotTableLayout layout;
  layout.columnWidths = PlotTableColumnWidths(table, measurer);
  layout.rowHeight = measurer.Metrics(table.cellFont).height + 2 * kCellPadding;
  layout.titleHeight = table.HasTitles() ? measurer.Metrics(table.titleFont).height + 2 * kCellPadding : 0;
  int width = 0;
  for (int w : layout.columnWidths) width += w;
  // With both fonts 14 pixels high, a title row and three rows take 20 + 3 * 20 = 80, and the
  // rectangle is 81 high.
  const int height = layout.titleHeight + layout.rowHeight * static_cast<int>(table.rows.size());
  // One pixel more each way for the closing lines.
  layout.rect = {left, top, left + width + 1, top + height + 1};
  return layout;
}

void PaintPlotTable(ChartCanvas& canvas, const PlotTable& table, const PlotTableLayout& layout) {
  if (layout.rect.IsEmpty()) return;
  canvas.FillRect(layout.rect, CanvasBrush::Solid(table.background));
  canvas.SetPen({PenStyle::solid, 1, table.lineColour, true, 255});
  // With no brush the rectangle is only outlined, so the background just filled stays as it is.
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle(layout.rect);
  canvas.SetTextColour(table.textColour);
  const auto paintRow = [&](int top, int height, const LOGFONT& font, const auto& textOf) {
    canvas.SetFont(font);
    int left = layout.rect.left;
    for (std::size_t c = 0; c < table.columns.size() && c < layout.columnWidths.size(); ++c) {
      const int width = layout.columnWidths[c];
      const CanvasRect cell{left, top, left + width, top + height};
      const CanvasRect text = cell.Inflated(-kCellPadding, 0);
      canvas.DrawText(text, textOf(c), table.columns[c].alignment | kTextVCentre | kTextSingleLine | kTextEndEllipsis);
      // The first column needs no line, since the outline already runs along its left edge.
      if (c > 0) {
        canvas.MoveTo({left, top});
        canvas.LineTo({left, top + height});
      }
      left += width;
    }
  };
  int top = layout.rect.top;
  if (layout.titleHeight > 0) {
    paintRow(top, layout.titleHeight, table.titleFont, [&](std::size_t c) -> const std::string& {
      return table.columns[c].title;
    });
    top += layout.titleHeight;
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    // Without a title row the first row starts at the top of the rectangle, where the outline
    // already runs.
    if (top > layout.rect.top) {
      canvas.MoveTo({layout.rect.left, top});
      canvas.LineTo({layout.rect.right - 1, top});
    }
    paintRow(top, layout.rowHeight, table.cellFont, [&](std::size_t c) -> const std::string& { return table.Cell(c, r); });
    top += layout.rowHeight;
  }
}

}  // namespace quel
