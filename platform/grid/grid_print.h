#pragma once
// Printing a whole grid: its rows and columns cut into pages that fit the
// printable area (the fixed rows and columns repeated on every page), each
// page drawn with its cells and the page footer.
#include <string>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class ChartCanvas;
class GridCellModel;
class IClock;
class PrinterPort;

// The grid as the screen shows it: sizes in screen pixels (96 per inch).
struct GridPrintSheet {
  std::vector<int> columnWidths;
  std::vector<int> rowHeights;
  // Leading rows and columns (titles) printed on every page.
  int fixedRows = 0;
  int fixedColumns = 0;
  LOGFONT font;
};

// The rows [firstRow, endRow) and columns [firstColumn, endColumn) of a
// page, besides the fixed ones.
struct GridPrintPage {
  int firstRow = 0;
  int endRow = 0;
  int firstColumn = 0;
  int endColumn = 0;
  bool operator==(const GridPrintPage&) const = default;
};

// The pages of the sheet on a body of that size: down the rows first, then
// across to the next columns. A row or column larger than the body gets a
// page of its own and is cut at its edge. Hidden (zero-sized) rows and
// columns print nowhere. A sheet without rows or columns prints one page of
// its fixed parts.
std::vector<GridPrintPage> PaginateGrid(const GridPrintSheet& sheet, int bodyWidth, int bodyHeight);

// The height of the footer band below each page's cells.
int GridPrintFooterHeight(const ChartCanvas& canvas, const LOGFONT& font);

// Draws one page: fixed cells and the page's cells from `origin`, each
// with its background, check box or text, and the grid lines.
void DrawGridPrintPage(ChartCanvas& canvas, const GridCellModel& cells, const GridPrintSheet& sheet,
                       const GridPrintPage& page, CanvasPoint origin);

// Prints every page with its footer "Page n of m" and the time of printing.
// False when the printer refuses (its LastError says why); nothing is kept
// of a job that fails.
bool PrintGrid(PrinterPort& printer, const GridCellModel& cells, const GridPrintSheet& sheet,
               const std::string& title, const IClock& clock);

}  // namespace quel
