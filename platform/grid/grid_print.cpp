/*
 * Prints a grid over as many pages as its rows and columns need, repeating the fixed ones on each
 * page. PrintGrid opens the document, measures the footer, lets PaginateGrid split the remaining
 * space and then draws each page's cells and footer. Sizes are in 96 dpi screen pixels throughout,
 * and the canvas mapping scales them to the printer.
 */
#include "platform/grid/grid_print.h"

#include <algorithm>
#include <utility>

#include "core/app/printer_port.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/grid/grid_check_box.h"
#include "platform/grid/grid_page_footer.h"

namespace quel {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kBoldWeight = 700;
constexpr int kTextMargin = 2;
constexpr ColourRef kGridLineColour = 0xC0C0C0;

using Band = std::pair<int, int>;

// A negative size counts as 0, which means hidden.
int SizeAt(const std::vector<int>& sizes, int index) { return std::max(sizes[static_cast<std::size_t>(index)], 0); }

// Limits the fixed count to the entries there are, so that the loops over it stay inside the
// vector.
int FixedCount(const std::vector<int>& sizes, int fixed) {
  return std::clamp(fixed, 0, static_cast<int>(sizes.size()));
}

int TotalSize(const std::vector<int>& sizes, int count) {
  int total = 0;
  for (int i = 0; i < count; ++i) total += SizeAt(sizes, i);
  return total;
}

// Consecutive runs of sizes from `from` that fit into `room`; each run takes
// at least one entry so that an oversized one still gets a page.
std::vector<Band> Bands(const std::vector<int>& sizes, int from, int room) {
  // Each band is a start and an exclusive end. Sizes 100, 100, 300 and 50 in a room of 250 give
  // 0-2, 2-3 and 3-4; the 300 stands alone although it is too large. Taking one entry regardless
  // also ends the loop when the fixed entries leave no room.
  const int count = static_cast<int>(sizes.size());
  // With nothing beyond the fixed entries, one empty band still yields a page, so the fixed part
  // gets printed.
  if (from >= count) return {{from, from}};
  std::vector<Band> bands;
  int index = from;
  while (index < count) {
    const int start = index;
    int used = 0;
    while (index < count && (index == start || used + SizeAt(sizes, index) <= room)) {
      used += SizeAt(sizes, index);
      ++index;
    }
    bands.emplace_back(start, index);
  }
  return bands;
}

// The fixed entries followed by the page's.
std::vector<int> PrintedIndexes(int fixed, int first, int end) {
  std::vector<int> indexes;
  for (int i = 0; i < fixed; ++i) indexes.push_back(i);
  for (int i = first; i < end; ++i) indexes.push_back(i);
  return indexes;
}

void DrawPrintedCell(ChartCanvas& canvas, const GridCellModel& cells, int row, int column, const CanvasRect& rect) {
  const GridCell* cell = cells.Cell(row, column);
  // The sheet may list more rows or columns than the model has; those places stay blank.
  if (cell == nullptr) return;
  // A colour cell is its colour alone: neither text nor box follows.
  if (cell->type == GridCellType::colour) {
    canvas.FillRect(rect, CanvasBrush::Solid(cell->background.value_or(kWhiteCell)));
    return;
  }
  if (cell->background) canvas.FillRect(rect, CanvasBrush::Solid(*cell->background));
  CanvasRect textRect = rect;
  if (cell->type == GridCellType::checkBox) {
    const CanvasRect box = CheckBoxRect(*cell, rect.Width());
    DrawGridCheckBox(canvas, {rect.left + box.left, rect.top + box.top}, CheckBoxLookOf(*cell, false));
    if (!cell->withText) return;
    textRect.left += kCheckBoxSize;
  }
  unsigned format = cell->format;
  // Text that does not wrap is set on one line in the middle of the cell's height; wrapping text
  // keeps the format it has.
  if ((format & kTextWordBreak) == 0) format |= kTextSingleLine | kTextVCentre;
  canvas.DrawText(textRect.Inflated(-kTextMargin, 0), cells.GetItemText(row, column), format);
}

}  // namespace

std::vector<GridPrintPage> PaginateGrid(const GridPrintSheet& sheet, int bodyWidth, int bodyHeight) {
  const int fixedColumns = FixedCount(sheet.columnWidths, sheet.fixedColumns);
  const int fixedRows = FixedCount(sheet.rowHeights, sheet.fixedRows);
  // The fixed columns and rows appear on each page, so their size is taken off before the rest is
  // split.
  const int roomAcross = bodyWidth - TotalSize(sheet.columnWidths, fixedColumns);
  const int roomDown = bodyHeight - TotalSize(sheet.rowHeights, fixedRows);
  std::vector<GridPrintPage> pages;
  // Pages run down the rows first and then across: with 2 column bands and 3 row bands, the fourth
  // page starts again at the top rows with the second columns.
  for (const auto& [firstColumn, endColumn] : Bands(sheet.columnWidths, fixedColumns, roomAcross)) {
    for (const auto& [firstRow, endRow] : Bands(sheet.rowHeights, fixedRows, roomDown)) {
      pages.push_back({firstRow, endRow, firstColumn, endColumn});
    }
  }
  return pages;
}

// Two lines of the bold font that DrawGridPageFooter uses; a font height of 16 gives 32. The
// weight here has to match the footer's for the measure to fit.
int GridPrintFooterHeight(const ChartCanvas& canvas, const LOGFONT& font) {
  LOGFONT bold = font;
  bold.lfWeight = kBoldWeight;
  return 2 * canvas.Measurer().Metrics(bold).height;
}

void DrawGridPrintPage(ChartCanvas& canvas, const GridCellModel& cells, const GridPrintSheet& sheet,
                       const GridPrintPage& page, CanvasPoint origin) {
  // The right and bottom edges of the printed (not hidden) rows and columns.
  const auto edges = [](const std::vector<int>& sizes, const std::vector<int>& indexes, int start) {
    std::vector<std::pair<int, int>> ends;
    for (int index : indexes) {
      // Hidden entries are left out altogether, so they get neither a cell nor a second grid line
      // at the same place. From a start of 0, heights 20, 0 and 30 give edge 20 for row 0 and edge
      // 50 for row 2.
      if (SizeAt(sizes, index) == 0) continue;
      start += SizeAt(sizes, index);
      ends.emplace_back(index, start);
    }
    return ends;
  };
  const auto rows = edges(sheet.rowHeights,
                          PrintedIndexes(FixedCount(sheet.rowHeights, sheet.fixedRows), page.firstRow, page.endRow),
                          origin.y);
  const auto columns = edges(
      sheet.columnWidths,
      PrintedIndexes(FixedCount(sheet.columnWidths, sheet.fixedColumns), page.firstColumn, page.endColumn),
      origin.x);
  canvas.SaveState();
  canvas.SetFont(sheet.font);
  canvas.SetTextColour(0);
  int top = origin.y;
  for (const auto& [row, bottom] : rows) {
    int left = origin.x;
    for (const auto& [column, right] : columns) {
      DrawPrintedCell(canvas, cells, row, column, {left, top, right, bottom});
      left = right;
    }
    top = bottom;
  }
  // The grid lines: the outer top and left edges, then the last pixel row
  // and column of every cell.
  const int right = columns.empty() ? origin.x + 1 : columns.back().second;
  const int bottom = rows.empty() ? origin.y + 1 : rows.back().second;
  // Lines come after the cells, whose backgrounds would otherwise cover them.
  canvas.SetPen(CanvasPen{PenStyle::solid, 1, kGridLineColour});
  canvas.MoveTo(origin);
  canvas.LineTo({right, origin.y});
  canvas.MoveTo(origin);
  canvas.LineTo({origin.x, bottom});
  for (const auto& [row, edge] : rows) {
    // An edge is where the next cell begins, so the line belongs one pixel before it.
    canvas.MoveTo({origin.x, edge - 1});
    canvas.LineTo({right, edge - 1});
  }
  for (const auto& [column, edge] : columns) {
    canvas.MoveTo({edge - 1, origin.y});
    canvas.LineTo({edge - 1, bottom});
  }
  canvas.RestoreState();
}

bool PrintGrid(PrinterPort& printer, const GridCellModel& cells, const GridPrintSheet& sheet,
               const std::string& title, const IClock& clock) {
  // Nothing has begun when this fails, so there is nothing to abort; later failures call Abort
  // before returning.
  if (!printer.BeginDocument(title)) return false;
  const PrinterPage paper = printer.Page();
  // A printer that reports no resolution is treated as having the screen's, which also keeps the
  // divisions below from dividing by zero.
  const int dpi = paper.dotsPerInch > 0 ? paper.dotsPerInch : kScreenDpi;
  const CanvasMapping mapping = CanvasMapping::ForResolution(kScreenDpi, dpi);
  // Converts printer dots into layout pixels: 4800 dots at 600 dpi become 768.
  const int bodyWidth = MulDivRound(paper.printableWidth, kScreenDpi, dpi);
  const int bodyHeight = MulDivRound(paper.printableHeight, kScreenDpi, dpi);
  ChartCanvas* canvas = printer.PageCanvas();
  if (canvas == nullptr) {
    printer.Abort();
    return false;
  }
  canvas->SetMapping(mapping);
  const int footerHeight = GridPrintFooterHeight(*canvas, sheet.font);
  // The footer's height must be known first, because it shortens the room for rows. There is at
  // least one page, even for an empty grid.
  const std::vector<GridPrintPage> pages = PaginateGrid(sheet, bodyWidth, bodyHeight - footerHeight);
  const int pageCount = static_cast<int>(pages.size());
  for (int index = 0; index < pageCount; ++index) {
    if (index > 0) {
      // The canvas is fetched again for each new page, and the mapping is then set on it anew.
      if (!printer.NewPage() || (canvas = printer.PageCanvas()) == nullptr) {
        printer.Abort();
        return false;
      }
      canvas->SetMapping(mapping);
    }
    DrawGridPrintPage(*canvas, cells, sheet, pages[static_cast<std::size_t>(index)], {0, 0});
    DrawGridPageFooter(*canvas, {0, bodyHeight - footerHeight, bodyWidth, bodyHeight}, sheet.font, index + 1,
                       pageCount, clock);
  }
  return printer.EndDocument();
}

}  // namespace quel
