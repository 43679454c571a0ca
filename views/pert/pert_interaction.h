#pragma once
// The PERT chart's answers to the mouse and the scroll bars: selecting a
// box, drawing a link by dragging from one box to another, adding a task
// by a double click on empty space (or by dropping a link drag there), the
// box context menu and half-cell scrolling. The view forwards its window's
// events here and implements the host through which the answers reach the
// window.
#include <functional>

#include "document/editing/undo/undo_task_numbering.h"
#include "platform/drawing/canvas_types.h"
#include "views/pert/pert_geometry.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_scrolling.h"

namespace quel {

class CBrenmoDoc;
class IDocumentView;
class IViewHost;

// The box menu: popup 1 of the context menu resource.
inline constexpr int kPertBoxMenu = 5012;
inline constexpr int kPertBoxSubMenu = 1;
// The drawing area leaves this many pixels of the client for the view's
// scroll bars; a client narrower than that draws 800 wide.
inline constexpr int kPertScrollBarSpace = 14;
inline constexpr int kPertNarrowDrawingWidth = 800;

struct PertDrawingSize {
  int width = 0;
  int height = 0;
};
PertDrawingSize PertDrawingArea(int clientWidth, int clientHeight);
PertDrawingSize PertDrawingArea(const IViewHost& host);

inline constexpr int kPertNoPoint = -999;

struct PertLinkDrag {
  bool armed = false;     // button down on a box that may start a link
  bool dragging = false;  // moved past the threshold
  int source = -1;
  int column = 0;
  int row = 0;
  CanvasPoint press;
  int side = 0;  // 0 start, 1 finish
  CanvasPoint lineStart;
  CanvasPoint lineEnd{kPertNoPoint, kPertNoPoint};
};

// The part of the view's state the mouse reads and writes.
struct PertViewState {
  PertLayout layout;
  PertGeometry geometry;  // of the last screen paint: box size and gaps
  int horizontalPosition = 0;
  int verticalPosition = 0;
  int currentTask = kPertNoCurrentTask;
  bool currentTaskVisible = false;
  int lastPlacedTask = -1;
  bool tracksLogicItself = false;  // a logic view that follows its own selection
  PertLinkDrag drag;

  // The stored geometry at the current scroll positions.
  PertGeometry ScrolledGeometry() const;
};

struct PertHit {
  int task = -1;
  int column = 0;
  int row = 0;
  CanvasRect box;
  int middleX = 0;
};

// The box under the point: the layout's cell, then each freely placed box
// (the last containing the point wins). Uses the stored box size and gaps
// with the current scroll positions.
PertHit HitTestPertView(const PertViewState& state, CanvasPoint point);

class PertInteraction {
 public:
  // `view` is the view the undo records and notices name; `host` its window.
  PertInteraction(CBrenmoDoc& document, PertViewState& state, IDocumentView& view, IViewHost& host);
  ~PertInteraction();
  PertInteraction(const PertInteraction&) = delete;
  PertInteraction& operator=(const PertInteraction&) = delete;

  void OnScroll(bool vertical, PertScroll action, int thumb);
  void OnLButtonDown(CanvasPoint point);
  void OnMouseMove(CanvasPoint point);
  void OnLButtonUp(CanvasPoint point);
  // Ends a link drag without linking: no line, no capture.
  void CancelDrag();
  // The new task, or -1 when none was added.
  int OnLButtonDblClk(CanvasPoint point);
  // Selects the box under the point and shows the box menu there;
  // `runCommand` runs the chosen command and answers whether it changed the
  // plan's data.
  void OnBoxContextMenu(CanvasPoint point, const std::function<bool(int command)>& runCommand);

 private:
  void UpdateTaskBox();
  void Select(int task);
  struct AddedTask {
    int task = -1;
    SavedTaskNumbering numbering;  // from before the task
    int previousLastPlaced = -1;
  };
  // Adds a freely placed task at the point (moved up half a box for the
  // drop of a link drag); the caller keeps the undo record.
  AddedTask AddTaskAt(CanvasPoint point, bool fromDrop);
  void KeepAddTaskUndo(const AddedTask& added);
  int FindParentAt(CanvasPoint point, int column, int row) const;
  bool FrameContains(int summary, CanvasPoint point) const;
  void EndDrag(CanvasPoint point);
  void ScrollWhileDragging(CanvasPoint point);
  CanvasPoint DragLineStart() const;

  CBrenmoDoc& document_;
  PertViewState& state_;
  IDocumentView& view_;
  IViewHost& host_;
};

}  // namespace quel
