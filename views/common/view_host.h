#pragma once
// What a plan view asks of the window that shows it. The Qt widget of a view
// implements it; a view without a window (tests, printing) has none.
#include <string_view>

namespace quel {

enum class ViewScrollBar { Horizontal, Vertical };

// The cursors a view shows.
enum class ViewCursor { Arrow, SizeWestEast, SizeNorthSouth, SizeAll, Hand, Cross, Wait, NotAllowed };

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
  // Opens popup `subMenu` of menu resource `menuId` at a point of the view.
  virtual void TrackPopupMenu(int menuId, int subMenu, int x, int y) = 0;
  // A timer that calls the view's OnTimer(id) every `milliseconds` until
  // killed.
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  // The size of the view's window and the width of the screen it is on.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual int ScreenWidth() const = 0;

 protected:
  IViewHost() = default;
  IViewHost(const IViewHost&) = default;
  IViewHost& operator=(const IViewHost&) = default;
};

}  // namespace quel
