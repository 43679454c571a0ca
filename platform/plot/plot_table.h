#pragma once
// A table a plot stacks above its data area: titled columns of fixed widths
// with their alignment, rows of cell texts, a cell font and a column-title
// font. Tables of a plot stand one above the other, the lowest stack order
// next to the data area, so a report's summary lines read above its chart.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class ChartCanvas;
class TextMeasurer;

struct PlotTableColumn {
  std::string title;
  // In widths of the cell font's digit "0"; 0: as wide as its widest text.
  int width = 0;
  // kTextLeft, kTextCentre or kTextRight.
  unsigned alignment = kTextLeft;
};

struct PlotTable {
  std::string name;
  bool visible = true;
  ColourRef background = MakeRgb(255, 255, 255);
  ColourRef textColour = MakeRgb(0, 0, 0);
  ColourRef lineColour = MakeRgb(0x80, 0x80, 0x80);
  LOGFONT cellFont;
  LOGFONT titleFont;
  std::vector<PlotTableColumn> columns;
  // By row, then by column; every row has a cell per column.
  std::vector<std::vector<std::string>> rows;
  // 0 stands next to the data area, each higher order one further out.
  int stackOrder = 0;

  std::size_t AddColumn(std::string_view title, int width, unsigned alignment = kTextLeft);
  // Adds a row of empty cells and returns its index.
  std::size_t AddRow();
  // False, changing nothing, for a cell outside the table.
  bool SetCell(std::size_t column, std::size_t row, std::string_view text);
  // "" for a cell outside the table.
  const std::string& Cell(std::size_t column, std::size_t row) const;
  // Whether any column has a title (then a title row heads the table).
  bool HasTitles() const;
};

// Where a table goes: its rectangle, the row heights and each column's
// width in pixels.
struct PlotTableLayout {
  CanvasRect rect;
  int titleHeight = 0;
  int rowHeight = 0;
  std::vector<int> columnWidths;
};

// The pixel widths of a table's columns.
std::vector<int> PlotTableColumnWidths(const PlotTable& table, const TextMeasurer& measurer);
// The table's size laid out with its top left corner at (left, top).
PlotTableLayout LayoutPlotTable(const PlotTable& table, int left, int top, const TextMeasurer& measurer);
// Draws the table at its place: background, cell lines, column titles in
// the title font, cells in the cell font, each cut at its cell.
void PaintPlotTable(ChartCanvas& canvas, const PlotTable& table, const PlotTableLayout& layout);

}  // namespace quel
