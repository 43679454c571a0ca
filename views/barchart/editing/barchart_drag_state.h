#pragma once
// The state of a mouse drag on the Gantt view, from the left press to the
// release.
#include "platform/drawing/canvas_types.h"
#include "views/barchart/editing/barchart_drag.h"

namespace quel {

struct BarchartDragState {
  BarchartDrag mode = BarchartDrag::None;
  // What lay under the mouse at the last move.
  BarchartDrag hover = BarchartDrag::None;
  // The sheet column whose right border is under the mouse or dragged.
  int borderColumn = -1;
  int borderLeft = 0;
  // The dragged line (x of a divider or column border, y of a row border)
  // and where it was at the press.
  int linePosition = 0;
  int lineStart = 0;
  int rowPressY = 0;
  // The bar drags: the task, the feedback's fixed end, the pointer now and
  // at the press, the bar's width and where it was held.
  int task = -1;
  int anchorX = 0;
  int anchorY = 0;
  int currentX = 0;
  int currentY = 0;
  int pressX = 0;
  int pressY = 0;
  int barWidth = 0;
  int grabOffset = 0;
  bool feedbackDrawn = false;
  // The widest tip of this drag; a tip never shrinks while it lasts.
  int tipWidth = 0;
  // The timescale drags: the chart's first time and the zoom at the press.
  int pressStart = 0;
  double pressZoom = 1.0;
  // A bar drag's pointer has left the view; a link drag's target.
  bool outside = false;
  LinkTarget target = LinkTarget::None;
  // The view holds the mouse.
  bool captured = false;
  // The text box being moved or sized: its list position (-1 none), the
  // tracker handle held (-1 the box itself) and its rectangle at the press
  // and now.
  int textBox = -1;
  int textBoxGrip = -1;
  CanvasRect textBoxStart;
  CanvasRect textBoxRect;
};

}  // namespace quel
