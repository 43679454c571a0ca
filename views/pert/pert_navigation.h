#pragma once
// Moving the PERT chart's current box with the keyboard: a band search in
// the direction of the arrow, then the nearest box by straight-line
// distance on that side; and the scroll steps that bring a box into view.
#include "views/pert/pert_geometry.h"
#include "views/pert/pert_layout.h"

namespace quel {

enum class PertMove : int {
  FromCell = 0,  // the nearest box above the given cell
  Up = 1,
  Down = 2,
  Left = 3,
  Right = 4,
  NearestAbove = 5,
  NearestBelow = 6,
  NearestLeft = 7,
  NearestRight = 8,
};

// The box a move from `task` (or, when the layout does not hold it, from
// the cell (column, row)) lands on: boxes placed by hand are looked at
// first and win a tie. A direction that finds nothing, or only the task
// itself, falls back to the nearest box on that side. -1 when none.
int FindPertMoveTarget(const PertLayout& layout, const PertGeometry& geometry, int task, int column, int row,
                       PertMove move);

// The task's box position on the whole chart (offsets of a box placed by
// hand included).
CanvasPoint PertChartPosition(const PertLayout& layout, const PertGeometry& geometry, int task);

// Scroll positions in half cells that show the cell: each steps by 2 until
// the cell lies within the area's whole cells.
struct PertScrollPositions {
  int horizontal = 0;
  int vertical = 0;
};
PertScrollPositions ScrollPertCellIntoView(PertScrollPositions positions, const PertGeometry& geometry, int areaWidth,
                                           int areaHeight, int column, int row);
// The positions that put the cell first: 2 x column - 1 and 2 x row - 1,
// at least 0.
PertScrollPositions PertPositionsShowingCell(int column, int row);

}  // namespace quel
