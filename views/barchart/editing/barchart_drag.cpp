/*
 * Maps the part of a bar under the mouse to a kind of drag, a kind of drag to its cursor, and the
 * place of a drop to a link type. The functions hold no state and depend only on their arguments.
 * The side a link drag starts from and the half of the bar it ends on together give both the
 * cursor and the link type.
 */
#include "views/barchart/editing/barchart_drag.h"

#include "views/barchart/geometry/bar_hit_test.h"

namespace quel {

BarchartDrag DragOfZone(BarZone zone) {
  switch (zone) {
    case BarZone::StartHandle: return BarchartDrag::LinkFromStart;
    case BarZone::StartEdge:
    case BarZone::Body: return BarchartDrag::MoveBar;
    case BarZone::FinishEdge: return BarchartDrag::StretchBar;
    case BarZone::FinishHandle: return BarchartDrag::LinkFromFinish;
    case BarZone::None: break;
  }
  return BarchartDrag::None;
}

// A range test that relies on the enum order: MoveBar, StretchBar, LinkFromStart and
// LinkFromFinish are 6 to 9 with nothing else between them.
bool IsBarDrag(BarchartDrag drag) { return drag >= BarchartDrag::MoveBar && drag <= BarchartDrag::LinkFromFinish; }

bool IsLinkDrag(BarchartDrag drag) {
  return drag == BarchartDrag::LinkFromStart || drag == BarchartDrag::LinkFromFinish;
}

// For the bar drags `outside` wins over the link target; the other kinds ignore it. None and
// CellSelection end at the arrow.
ViewCursor HoverCursor(BarchartDrag kind, bool outside, LinkTarget target) {
  switch (kind) {
    case BarchartDrag::Pan: return ViewCursor::Pan;
    case BarchartDrag::Zoom: return ViewCursor::Zoom;
    case BarchartDrag::ColumnWidth: return ViewCursor::ColumnBorder;
    case BarchartDrag::SheetDivider:
    case BarchartDrag::ChartDivider: return ViewCursor::Divider;
    case BarchartDrag::MoveBar: return outside ? ViewCursor::Outside : ViewCursor::SizeWestEast;
    case BarchartDrag::StretchBar: return outside ? ViewCursor::Outside : ViewCursor::Stretch;
    case BarchartDrag::LinkFromStart:
      if (outside) return ViewCursor::Outside;
      if (target == LinkTarget::None) return ViewCursor::LinkFromStart;
      return target == LinkTarget::LeftHalf ? ViewCursor::LinkStartToStart : ViewCursor::LinkStartToFinish;
    case BarchartDrag::LinkFromFinish:
      if (outside) return ViewCursor::Outside;
      if (target == LinkTarget::None) return ViewCursor::LinkFromFinish;
      return target == LinkTarget::LeftHalf ? ViewCursor::LinkFinishToStart : ViewCursor::LinkFinishToFinish;
    case BarchartDrag::RowHeight: return ViewCursor::RowBorder;
    default: break;
  }
  return ViewCursor::Arrow;
}

// Both ends count as part of the bar, and the middle pixel goes to the right half: from 10 to 20
// the limit is 10 + 11 / 2 = 15, so 14 is left and 15 is right.
bool IsInLeftHalf(int x, int startX, int finishX) { return x < startX + (finishX - startX + 1) / 2; }

int LinkTypeOfDrop(BarchartDrag drag, bool leftHalf) {
  // The dragged bar's finish adds 2 and the target's right half adds 1, so a drag from a finish to
  // a left half gives 2.
  const int base = drag == BarchartDrag::LinkFromFinish ? 2 : 0;
  return base + (leftHalf ? 0 : 1);
}

}  // namespace quel
