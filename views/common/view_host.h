#pragma once
// What a plan view asks of the window that shows it. The Qt widget of a view
// implements it; a view without a window (tests, printing) has none.
#include <span>
#include <string_view>

namespace quel {

enum class ViewScrollBar { Horizontal, Vertical };

// Entries of a popup menu, by command id, that are left out, greyed or
// checked when it opens.
struct PopupItemStates {
  std::span<const int> hidden;
  std::span<const int> disabled;
  std::span<const int> checked;
};

// The cursors a view shows. The link cursors show which link a drop would
// make while a link is dragged from a start or finish side: leaving the
// source over no target, or entering a target's start or finish.
enum class ViewCursor {
  Arrow,
  SizeWestEast,
  SizeNorthSouth,
  SizeAll,
  Hand,
  Cross,
  Wait,
  NotAllowed,
  LinkFromStart,
  LinkFromFinish,
  LinkStartToStart,
  LinkFinishToStart,
  LinkStartToFinish,
  LinkFinishToFinish,
  // Dragging the timescale: its upper half pans, its lower half stretches.
  Pan,
  Zoom,
  // A sheet column's border, one of the dividers, a row border.
  ColumnBorder,
  Divider,
  RowBorder,
  // A bar's finish edge (stretch), and a bar drag outside the view.
  Stretch,
  Outside
};

class IViewHost {
 public:
  virtual ~IViewHost() = default;

  // Repaints the whole view soon, or at once with `now`.
  virtual void Invalidate(bool now = false) = 0;
  // The range, page and position of one of the view's scroll bars; `id`
  // tells apart views that keep more than one bar of a direction (0 first).
  virtual void SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) = 0;
  virtual void SetScrollPosition(ViewScrollBar bar, int id, int position) = 0;
  // The mouse goes to this view until released.
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual void SetCursor(ViewCursor cursor) = 0;
  // A timer that calls the view's OnTimer(id) every `milliseconds` until
  // killed.
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  // The size of the view's window and the width of the screen it is on.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual int ScreenWidth() const = 0;

  // The keyboard focus and the mouse grab.
  virtual bool HasFocus() const { return false; }
  virtual void TakeFocus() {}
  virtual bool HasCapture() const { return false; }
  // A line drawn over the view's picture while the mouse drags (the
  // picture itself is not repainted); hiding it restores the picture.
  virtual void ShowRubberLine(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
  virtual void HideRubberLine() {}
  // What the view shows over its picture changed (its drag feedback or
  // tips); the picture itself need not be repainted.
  virtual void UpdateOverlay() {}
  // Shows popup `subMenu` of menu resource `menuId` at a point of the view
  // (placed on the screen where that point is) and answers the chosen
  // command, 0 when the menu was closed without one. The view runs it.
  virtual int ChoosePopupCommand(int /*menuId*/, int /*subMenu*/, int /*x*/, int /*y*/,
                                 const PopupItemStates& /*states*/) {
    return 0;
  }
  // Opens the task details box of the plan's current task.
  virtual void ShowTaskDetails() {}
  // Runs a menu command the way its menu item would (only when enabled).
  virtual void PostCommand(int /*id*/) {}

 protected:
  IViewHost() = default;
  IViewHost(const IViewHost&) = default;
  IViewHost& operator=(const IViewHost&) = default;
};

}  // namespace quel
