/*
 * Stands between a plan view and Qt: the view's requests become calls on Qt widgets, and Qt's
 * events come back to the view as timer ticks, scroll actions, cancelled drags and activation. The
 * content widget, when there is one, fills the area the scroll bars leave and takes the focus and
 * the mouse grab, so its events are watched through an event filter. Scroll bars and timers are
 * found by the view's own ids, and a scroll bar is created when it is first asked for.
 */
#include "views/common/ui/view_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimerEvent>

#include <vector>

#include "platform/commands/context_menus.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/ui/view_cursors.h"
#include "views/common/ui/popup_menu.h"
#include "views/common/ui/rubber_line_overlay.h"
#include "views/common/view_base.h"

namespace quel {

Qt::CursorShape ViewCursorShape(ViewCursor cursor) {
  switch (cursor) {
    case ViewCursor::SizeWestEast: return Qt::SizeHorCursor;
    case ViewCursor::SizeNorthSouth: return Qt::SizeVerCursor;
    case ViewCursor::SizeAll: return Qt::SizeAllCursor;
    case ViewCursor::Hand: return Qt::PointingHandCursor;
    case ViewCursor::Cross: return Qt::CrossCursor;
    case ViewCursor::Wait: return Qt::WaitCursor;
    case ViewCursor::NotAllowed: return Qt::ForbiddenCursor;
    default: break;
  }
  return Qt::ArrowCursor;
}

// The content is made while overlay_ is still null, and it may already have made itself the view's
// host; that is why the host is set last and only if there is none. The overlay is created after
// the content so that it is stacked above it.
ViewWidget::ViewWidget(CViewBase& view, const ViewContentMaker& makeContent, QWidget* parent)
    : QWidget(parent), view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  if (makeContent) content_ = makeContent(view, this);
  if (content_ != nullptr) {
    content_->installEventFilter(this);
    setFocusProxy(content_);
  }
  overlay_ = new RubberLineOverlay(this);
  if (view_.GetHost() == nullptr) view_.SetHost(this);
}

ViewWidget::~ViewWidget() {
  // Another host, such as the content, may hold the role, and it must not be cleared from here.
  if (view_.GetHost() == this) view_.SetHost(nullptr);
}

void ViewWidget::Invalidate(bool now) {
  // An opaque content covers this window: Qt paints none of it for an
  // update of the window alone.
  QWidget* shown = content_ != nullptr ? content_ : this;
  if (now)
    shown->repaint();
  else
    shown->update();
  if (shown != this) update();
}

QScrollBar* ViewWidget::ScrollBar(ViewScrollBar bar, int id) {
  // This is a reference into the map, so assigning the new bar below also registers it, and
  // PlaceScrollBars can find it.
  QScrollBar*& scrollBar = scrollBars_[{static_cast<int>(bar), id}];
  if (scrollBar == nullptr) {
    scrollBar = new QScrollBar(bar == ViewScrollBar::Horizontal ? Qt::Horizontal : Qt::Vertical, this);
    QScrollBar* created = scrollBar;
    // Qt sends actionTriggered when the slider position has moved but the value has not yet
    // followed, so the handler can still correct it with SetScrollPosition. Setting the value from
    // code does not send this signal, so the handler is not called again by its own correction.
    QObject::connect(created, &QAbstractSlider::actionTriggered, this, [this, created, bar, id](int action) {
      if (scrollHandler_) scrollHandler_(bar, id, action, created->sliderPosition());
    });
    // A child added to a window that is already visible stays hidden until it is shown.
    scrollBar->show();
    PlaceScrollBars();
  }
  return scrollBar;
}

void ViewWidget::SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) {
  QScrollBar* scrollBar = ScrollBar(bar, id);
  // Qt pulls the current value into the new range, and SetScrollPosition is limited by it too, so
  // a range must be set before a position that lies outside the old one.
  scrollBar->setRange(minimum, maximum);
  scrollBar->setPageStep(page);
}

void ViewWidget::SetScrollPosition(ViewScrollBar bar, int id, int position) { ScrollBar(bar, id)->setValue(position); }

// The content receives the view's mouse events, so it holds the mouse; a
// grab of this window would keep the moves and the release from it.
void ViewWidget::SetCapture() { (content_ != nullptr ? content_ : this)->grabMouse(); }

void ViewWidget::ReleaseCapture() {
  // Both are released, whichever holds the mouse; releasing a widget that has no grab does
  // nothing.
  if (content_ != nullptr) content_->releaseMouse();
  releaseMouse();
}

// Called for the window's events from event() and for the content's from eventFilter(). Only
// Escape during a capture is used up; focus loss, hiding and closing also end the drag but return
// false, so their normal handling goes on. Without a capture nothing is done, and Escape keeps its
// usual meaning.
bool ViewWidget::EndCaptureOn(const QEvent& event) {
  bool escape = false;
  switch (event.type()) {
    case QEvent::KeyPress:
      escape = static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
      if (!escape) return false;
      break;
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Close:
      break;
    default:
      return false;
  }
  if (!HasCapture()) return false;
  view_.CancelMouseDrag();
  // Whatever the view did, the mouse is free again.
  ReleaseCapture();
  return escape;
}

void ViewWidget::SetCursor(ViewCursor cursor) { cursor_.Request(cursor); }

bool ViewWidget::HasFocus() const { return hasFocus() || (content_ != nullptr && content_->hasFocus()); }

void ViewWidget::TakeFocus() { setFocus(Qt::MouseFocusReason); }

bool ViewWidget::HasCapture() const {
  const QWidget* grabber = QWidget::mouseGrabber();
  // Without the null test, no grabber at all would equal a null content_ and count as a capture.
  return grabber != nullptr && (grabber == this || grabber == content_);
}

void ViewWidget::ShowRubberLine(int fromX, int fromY, int toX, int toY) {
  overlay_->ShowLine(QLine(fromX, fromY, toX, toY));
}

void ViewWidget::HideRubberLine() { overlay_->HideLine(); }

int ViewWidget::ChoosePopupCommand(int menuId, int subMenu, int x, int y, const PopupItemStates& states) {
  // An unknown menu gives 0 before the cursor is touched.
  if (FindContextPopup(menuId, subMenu) == nullptr) return 0;
  cursor_.ShowArrow();
  // The point is the view's; the menu opens where it lies on the screen.
  return ChooseFromPopup(this, menuId, subMenu, mapToGlobal(QPoint(x, y)), states);
}

void ViewWidget::SetTimer(int id, int milliseconds) {
  // Starting an id again replaces its timer; otherwise the old Qt timer would run on with no id
  // left to stop it by.
  KillTimer(id);
  timers_[id] = startTimer(milliseconds);
}

void ViewWidget::KillTimer(int id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  killTimer(found->second);
  timers_.erase(found);
}

int ScreenWidthOf(const QWidget& widget) {
  const QScreen* shown = widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
  return shown != nullptr ? shown->geometry().width() : widget.width();
}

int ViewWidget::ScreenWidth() const { return ScreenWidthOf(*this); }

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  Activate();
  QWidget::mousePressEvent(event);
}

void ViewWidget::focusInEvent(QFocusEvent* event) {
  Activate();
  QWidget::focusInEvent(event);
}

void ViewWidget::timerEvent(QTimerEvent* event) {
  for (const auto& [id, qtId] : timers_) {
    if (qtId == event->timerId()) {
      // The loop is left right after the call because the view may set or kill timers in OnTimer,
      // which changes the map being walked.
      view_.OnTimer(id);
      return;
    }
  }
  QWidget::timerEvent(event);
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScrollBars();
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event) {
  // Activation does not use up the event: the press or focus change still reaches the content.
  if (watched == content_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn))
    Activate();
  if (watched == content_ && EndCaptureOn(*event)) return true;
  return QWidget::eventFilter(watched, event);
}

bool ViewWidget::event(QEvent* event) {
  if (EndCaptureOn(*event)) return true;
  return QWidget::event(event);
}

void ViewWidget::PlaceScrollBars() {
  std::vector<QScrollBar*> horizontal;
  std::vector<QScrollBar*> vertical;
  for (const auto& [key, scrollBar] : scrollBars_)
    (scrollBar->orientation() == Qt::Horizontal ? horizontal : vertical).push_back(scrollBar);
  const int barHeight = horizontal.empty() ? 0 : horizontal.front()->sizeHint().height();
  const int barWidth = vertical.empty() ? 0 : vertical.front()->sizeHint().width();
  const int innerWidth = width() - barWidth;
  const int innerHeight = height() - barHeight;
  for (std::size_t i = 0; i < horizontal.size(); ++i) {
    const int count = static_cast<int>(horizontal.size());
    const int index = static_cast<int>(i);
    // Each bar ends where the next one starts, so rounding leaves no gap: two bars in a width of
    // 501 get 0 to 250 and 250 to 501, that is widths of 250 and 251.
    const int left = innerWidth * index / count;
    horizontal[i]->setGeometry(left, innerHeight, innerWidth * (index + 1) / count - left, barHeight);
  }
  for (std::size_t i = 0; i < vertical.size(); ++i) {
    const int count = static_cast<int>(vertical.size());
    const int index = static_cast<int>(i);
    const int top = innerHeight * index / count;
    vertical[i]->setGeometry(innerWidth, top, barWidth, innerHeight * (index + 1) / count - top);
  }
  if (content_ != nullptr) content_->setGeometry(0, 0, innerWidth, innerHeight);
  // The overlay covers the whole window, scroll bars included. It is still null if a layout runs
  // while the constructor is making the content.
  if (overlay_ != nullptr) overlay_->setGeometry(rect());
}

void ViewWidget::Activate() {
  // In a sheet with a tab view, the tab view is told which view is active; a view without one is
  // activated directly.
  CQuelSplitterView* sheet = view_.m_pSplitterView;
  if (sheet != nullptr && sheet->m_pTabView != nullptr)
    sheet->m_pTabView->SetFrameActiveView(&view_, true);
  else
    view_.OnActivateView(true);
}

}  // namespace quel
