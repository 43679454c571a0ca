#pragma once
// The window of one plan view: it carries out what the view asks of its
// host (repaint, scroll bars, capture, cursor, timers, the rubber line of a
// drag, context menus) and makes the view the plan window's active view when
// it is clicked or focused. Its content widget shows the view; a content that
// is itself the view's window (its own host) keeps that role.
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

#include "views/common/ui/program_busy_cursor.h"
#include "views/common/view_host.h"

class QScrollBar;

namespace quel {

class CViewBase;
class RubberLineOverlay;

// The Qt cursor of a view cursor.
Qt::CursorShape ViewCursorShape(ViewCursor cursor);
// The width of the screen the widget is on (the primary one before it shows).
int ScreenWidthOf(const QWidget& widget);

// Makes the widget that shows a view's content inside its window; may
// return null (the window stays empty).
using ViewContentMaker = std::function<QWidget*(CViewBase& view, QWidget* parent)>;

class ViewWidget final : public QWidget, public IViewHost, public ProgramBusyView {
  // Known to qobject_cast and findChildren by its own type.
  Q_OBJECT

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
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  int ScreenWidth() const override;
  bool HasFocus() const override;
  void TakeFocus() override;
  bool HasCapture() const override;
  void ShowRubberLine(int fromX, int fromY, int toX, int toY) override;
  void HideRubberLine() override;
  int ChoosePopupCommand(int menuId, int subMenu, int x, int y, const PopupItemStates& states) override;

  // The widget that shows the view's content; null when it has none.
  QWidget* Content() const { return content_; }
  const RubberLineOverlay& Overlay() const { return *overlay_; }

  void SetProgramBusy(ProgramBusy busy) override { cursor_.SetBusy(busy); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A click in, or focus on, the content activates the view too.
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Escape, a loss of focus, hiding or closing during a drag end the
  // view's drag and free the mouse; true when the event is used up.
  bool EndCaptureOn(const QEvent& event);
  void Activate();
  QScrollBar* ScrollBar(ViewScrollBar bar, int id);
  // Horizontal bars share the bottom edge in the order of their ids,
  // vertical bars the right edge; the content takes the rest.
  void PlaceScrollBars();

  CViewBase& view_;
  QWidget* content_ = nullptr;
  RubberLineOverlay* overlay_ = nullptr;
  std::map<std::pair<int, int>, QScrollBar*> scrollBars_;
  ScrollHandler scrollHandler_;
  // Qt timer ids by the view's ids.
  std::map<int, int> timers_;
  ViewCursorKeeper cursor_{*this};
};

}  // namespace quel
