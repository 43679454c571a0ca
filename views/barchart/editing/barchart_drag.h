#pragma once
// What a left press on the Gantt view starts, by what lies under the mouse,
// and the cursor that says so. The same codes name the hover kind while the
// mouse only moves.
#include "views/common/view_host.h"

namespace quel {

enum class BarZone;

enum class BarchartDrag : int {
  None = 0,
  Pan = 1,
  Zoom = 2,
  ColumnWidth = 3,
  SheetDivider = 4,
  ChartDivider = 5,
  MoveBar = 6,
  StretchBar = 7,
  LinkFromStart = 8,
  LinkFromFinish = 9,
  RowHeight = 10,
  CellSelection = 11,
};

// Where a link drag's pointer is: over no other bar, or over a bar's left
// or right half.
enum class LinkTarget { None, LeftHalf, RightHalf };

BarchartDrag DragOfZone(BarZone zone);
bool IsBarDrag(BarchartDrag drag);
bool IsLinkDrag(BarchartDrag drag);
// The cursor of a hover kind (or of the drag it started); `outside` when
// the pointer has left the view during a bar drag.
ViewCursor HoverCursor(BarchartDrag kind, bool outside, LinkTarget target);

// The pointer over a target bar from startX to finishX is in its left half.
bool IsInLeftHalf(int x, int startX, int finishX);
// The link type a drop makes: 0 Start to Start, 1 Start to Finish, 2
// Finish to Start, 3 Finish to Finish.
int LinkTypeOfDrop(BarchartDrag drag, bool leftHalf);

}  // namespace quel
