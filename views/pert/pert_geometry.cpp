/*
 * Lays PERT boxes out on a grid of equal cells and maps between cells and canvas points.
 * ComputePertGeometry derives box and gap sizes from character counts and the font, then scrolling
 * sets the first visible cell. BoxPosition and HitTestPertCell apply the same gap and offset in
 * opposite directions, so a change to one must be matched in the other.
 */
#include "views/pert/pert_geometry.h"

#include <algorithm>

namespace quel {
namespace {

constexpr int kIdPadding = 2;
constexpr int kDescriptionCharacters = 20;
constexpr int kDescriptionBoxRows = 3;
constexpr int kCustomCellRows = 6;
constexpr int kDescriptionRows = 2;
constexpr int kLanesPerGap = 11;

// The result is cut to whole units: a box of 200 at 50 percent gives 100 / 11, so 9, and the gap
// built from it is 99, not 100.
int LaneUnit(int boxSize, int spacingPercent) {
  return static_cast<int>(boxSize * spacingPercent / 100.0 / kLanesPerGap);
}

}  // namespace

PertBoxCharacters PertBoxSizeInCharacters(int contentsKind, int longestIdLength, int customWidth,
                                          bool showDescription, int emptyCellRows) {
  switch (contentsKind) {
    case kPertBoxIdOnly: return {longestIdLength + kIdPadding, 1};
    case kPertBoxIdAndDescription: return {kDescriptionCharacters, kDescriptionBoxRows};
    default:
      return {customWidth, kCustomCellRows + (showDescription ? kDescriptionRows : 0) - emptyCellRows};
  }
}

CanvasPoint PertGeometry::BoxPosition(int column, int row) const {
  // With cells 150 wide, a gap of 50 and an offset of 75, the first column's box starts at -25,
  // partly scrolled out.
  return {(column - firstColumn) * CellWidth() + gapX - offsetX, (row - firstRow) * CellHeight() + gapY - offsetY};
}

PertGeometry ComputePertGeometry(const PertBoxCharacters& box, int charWidth, int lineHeight, int horizontalSpacing,
                                 int verticalSpacing, const PertArea& area) {
  PertGeometry g;
  g.boxWidth = box.characters * charWidth;
  g.boxHeight = box.rows * lineHeight;
  g.unitX = LaneUnit(g.boxWidth, horizontalSpacing);
  g.unitY = LaneUnit(g.boxHeight, verticalSpacing);
  g.gapX = kLanesPerGap * g.unitX;
  g.gapY = kLanesPerGap * g.unitY;
  // Must come after the sizes, since offsets are half cells, and before the last column and row,
  // which count from the first ones.
  ScrollPertGeometry(g, area.horizontalPosition, area.verticalPosition);
  // An empty box (a custom box showing nothing) still steps by its gap.
  g.lastColumn = std::min(g.firstColumn + area.width / std::max(g.CellWidth(), 1) + 1, area.columnCount - 1);
  g.lastRow = std::min(g.firstRow + area.height / std::max(g.CellHeight(), 1) + 1, area.rowCount);
  return g;
}

void ScrollPertGeometry(PertGeometry& g, int horizontalPosition, int verticalPosition) {
  // Scroll positions count half cells: 5 starts at column 2, shifted by half a cell.
  g.firstColumn = horizontalPosition / 2;
  g.firstRow = verticalPosition / 2;
  g.offsetX = horizontalPosition % 2 != 0 ? g.CellWidth() / 2 : 0;
  g.offsetY = verticalPosition % 2 != 0 ? g.CellHeight() / 2 : 0;
}

PertCellHit HitTestPertCell(const PertGeometry& g, int columnCount, int rowCount, CanvasPoint point) {
  PertCellHit hit;
  // The lower bound of 1 avoids dividing by zero for a cell without width.
  const int m = (point.x + g.offsetX - g.gapX) / std::max(g.CellWidth(), 1);
  const int n = (point.y + g.offsetY - g.gapY) / std::max(g.CellHeight(), 1);
  hit.column = g.firstColumn + m;
  hit.row = g.firstRow + n;
  hit.box.left = m * g.CellWidth() + g.gapX - g.offsetX;
  hit.box.right = hit.box.left + g.boxWidth;
  hit.box.top = n * g.CellHeight() + g.gapY - g.offsetY;
  hit.box.bottom = hit.box.top + g.boxHeight;
  hit.middleX = hit.box.left + (g.boxWidth + 1) / 2;
  const bool inLayout = hit.column >= 0 && hit.row >= 0 && hit.column < columnCount && hit.row < rowCount;
  // Column, row and box are filled in even for a point in a gap or outside the layout; inBox alone
  // tells whether a box was hit, edges included.
  hit.inBox = inLayout && point.x >= hit.box.left && point.x <= hit.box.right && point.y >= hit.box.top &&
              point.y <= hit.box.bottom;
  return hit;
}

}  // namespace quel
