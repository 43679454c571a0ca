#pragma once
// Where the boxes of the PERT chart lie: the box size from the contents
// kind, the gaps and lane units from the spacing percentages, the visible
// cells from the half-cell scroll positions, and which cell a point hits.
// The painter computes it at every pass and the view keeps it for the mouse.
#include "platform/drawing/canvas_types.h"

namespace quel {

// Box contents kinds.
inline constexpr int kPertBoxIdOnly = 0;
inline constexpr int kPertBoxIdAndDescription = 1;
inline constexpr int kPertBoxCustom = 2;

struct PertBoxCharacters {
  int characters = 0;
  int rows = 0;
};
// Id only: the longest ID + 2 characters, one row; ID and description:
// 20 characters, 3 rows; custom: the custom width, six rows, two more with
// the description, one fewer for each row whose two cells show nothing.
PertBoxCharacters PertBoxSizeInCharacters(int contentsKind, int longestIdLength, int customWidth,
                                          bool showDescription, int emptyCellRows);

struct PertGeometry {
  int boxWidth = 0;
  int boxHeight = 0;
  int unitX = 0;  // gap X / 11; the lane unit of vertical segments
  int unitY = 0;  // gap Y / 11; the lane unit of horizontal segments
  int gapX = 0;   // free space left of each box column
  int gapY = 0;   // free space above each box row
  int firstColumn = 0;
  int firstRow = 0;
  int offsetX = 0;  // half a cell when the scroll position is odd
  int offsetY = 0;
  int lastColumn = 0;
  int lastRow = 0;

  int CellWidth() const { return boxWidth + gapX; }
  int CellHeight() const { return boxHeight + gapY; }
  // The top left of the box of cell (column, row) on the drawing area.
  CanvasPoint BoxPosition(int column, int row) const;
};

struct PertArea {
  int width = 0;
  int height = 0;
  int horizontalPosition = 0;  // scroll positions in half cells
  int verticalPosition = 0;
  int columnCount = 0;
  int rowCount = 0;
};

// W = characters x char width, H = rows x line height; units truncated from
// the spacing percentages of W and H; visible columns and rows clipped to
// the layout (the last row may equal the row count, which holds no cells).
PertGeometry ComputePertGeometry(const PertBoxCharacters& box, int charWidth, int lineHeight, int horizontalSpacing,
                                 int verticalSpacing, const PertArea& area);

struct PertCellHit {
  int column = 0;
  int row = 0;
  CanvasRect box;  // edges included in the hit (right and bottom too)
  int middleX = 0;
  bool inBox = false;  // inside the layout and inside the box
};
// Sets the first visible column and row and the half-cell offsets from the
// scroll positions, keeping the box size and gaps.
void ScrollPertGeometry(PertGeometry& geometry, int horizontalPosition, int verticalPosition);

// The cell under the point and whether the point lies on its box.
PertCellHit HitTestPertCell(const PertGeometry& geometry, int columnCount, int rowCount, CanvasPoint point);

}  // namespace quel
