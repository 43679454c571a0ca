#pragma once
// The window of one plan view: it carries out what the view asks of its
// host (repaint, scroll bars, capture, cursor, timers) and makes the view
// the plan window's active view when it is clicked or focused. A view whose
// drawing is not built yet shows the content widget it was given.
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

#include "views/common/view_host.h"

class QScrollBar;

namespace quel {

class CViewBase;

// Makes the widget that shows a view's content inside its window; may
// return null (the window stays empty).
using ViewContentMaker = std::function<QWidget*(CViewBase& view, QWidget* parent)>;

class ViewWidget final : public QWidget, public IViewHost {
 public:
  ViewWidget(CViewBase& view, const ViewContentMaker& makeContent, QWidget* parent);
  ~ViewWidget() override;

  CViewBase& View() const { return view_; }

  // What the user did to one of the view's scroll bars: the bar, its id,
  // the QAbstractSlider action and the slider position it leads to. The
  // handler moves the bar where the view wants it (SetScrollPosition).
  using ScrollHandler = std::function<void(ViewScrollBar bar, int id, int action, int position)>;
  void SetScrollHandler(ScrollHandler handler) { scrollHandler_ = std::move(handler); }

  // IViewHost.
  void Invalidate(bool now) override;
  void SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) override;
  void SetScrollPosition(ViewScrollBar bar, int id, int position) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void SetCursor(ViewCursor cursor) override;
  void TrackPopupMenu(int menuId, int subMenu, int x, int y) override;
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  int ScreenWidth() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A click in, or focus on, the content activates the view too.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activate();
  QScrollBar* ScrollBar(ViewScrollBar bar, int id);
  // Horizontal bars share the bottom edge in the order of their ids,
  // vertical bars the right edge; the content takes the rest.
  void PlaceScrollBars();

  CViewBase& view_;
  QWidget* content_ = nullptr;
  std::map<std::pair<int, int>, QScrollBar*> scrollBars_;
  ScrollHandler scrollHandler_;
  // Qt timer ids by the view's ids.
  std::map<int, int> timers_;
};

}  // namespace quel
