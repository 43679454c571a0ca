/*
 * Hosts a Gantt view in a Qt widget: it passes Qt's mouse, key, wheel and timer events to the view
 * and carries out the view's requests for repainting, scrolling, timers and commands. A full paint
 * lets the view draw into an off-screen picture, which is copied to the screen before the
 * selection tracker and the overlay go on top. An overlay-only paint reuses that picture. Scroll
 * bars work in both directions, so settingBars_ tells the view's own changes from the user's. The
 * widget registers itself as host and text measurer on construction and withdraws on destruction.
 */
#include "views/barchart/ui/barchart_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

#include "platform/commands/context_menus.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/barchart/ui/barchart_cell_edit_binding.h"
#include "views/barchart/view_barchart.h"
#include "platform/ui/qt_colour.h"
#include "views/common/ui/view_cursors.h"
#include "views/common/ui/view_widget.h"

namespace quel {

namespace {

// Negative sizes from the layout are raised to 0, which leaves a bar without area.
void Place(QScrollBar* bar, const ScrollBarPlace& place) {
  bar->setGeometry(place.x, place.y, std::max(place.width, 0), std::max(place.height, 0));
}

// Plus and minus count only from the keypad. Backtab becomes Tab here, and keyPressEvent adds the
// Shift that tells the two apart.
BarchartKey KeyOf(int key, bool keypad) {
  switch (key) {
    case Qt::Key_Plus: return keypad ? BarchartKey::KeypadPlus : BarchartKey::Other;
    case Qt::Key_Minus: return keypad ? BarchartKey::KeypadMinus : BarchartKey::Other;
    case Qt::Key_Insert: return BarchartKey::Insert;
    case Qt::Key_C: return BarchartKey::C;
    case Qt::Key_X: return BarchartKey::X;
    case Qt::Key_V: return BarchartKey::V;
    case Qt::Key_I: return BarchartKey::I;
    case Qt::Key_Shift: return BarchartKey::Shift;
    case Qt::Key_Control: return BarchartKey::Control;
    case Qt::Key_Alt: return BarchartKey::Alt;
    case Qt::Key_Left: return BarchartKey::Left;
    case Qt::Key_Right: return BarchartKey::Right;
    case Qt::Key_Up: return BarchartKey::Up;
    case Qt::Key_Down: return BarchartKey::Down;
    case Qt::Key_PageUp: return BarchartKey::PageUp;
    case Qt::Key_PageDown: return BarchartKey::PageDown;
    case Qt::Key_Home: return BarchartKey::Home;
    case Qt::Key_End: return BarchartKey::End;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return BarchartKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return BarchartKey::Enter;
    case Qt::Key_F2: return BarchartKey::F2;
    case Qt::Key_Delete: return BarchartKey::Delete;
    default: return BarchartKey::Other;
  }
}

}  // namespace

BarchartWidget::BarchartWidget(CViewBarchart& view, QWidget* parent) : QWidget(parent), view_(view) {
  // Each paint covers the whole widget with the picture, so Qt need not erase the background
  // first, which would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // The cursor and the tips follow the mouse while no button is down.
  setMouseTracking(true);
  static constexpr const char* kNames[] = {"H1", "H2", "H3"};
  for (std::size_t i = 0; i < horizontal_.size(); ++i) {
    horizontal_[i] = new QScrollBar(Qt::Horizontal, this);
    horizontal_[i]->setObjectName(QString::fromLatin1(kNames[i]));
  }
  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setObjectName(QStringLiteral("V1"));
  connect(H2(), &QScrollBar::valueChanged, this, [this](int time) {
    // Without this test, a position set by the view would come back to it as a scroll by the user.
    if (!settingBars_) view_.ScrollChartTo(time);
  });
  connect(V1(), &QScrollBar::valueChanged, this, [this](int row) {
    if (!settingBars_) view_.ScrollRowsTo(row);
  });
  // The index doubles as the bar number the view receives; H2 is connected above because it
  // scrolls by time instead.
  for (const int bar : {0, 2})
    connect(horizontal_[static_cast<std::size_t>(bar)], &QScrollBar::valueChanged, this, [this, bar](int column) {
      if (!settingBars_) view_.OnHScrollBar(kThumbTrack, column, bar);
    });
  view_.SetTextMeasurer(&measurer_);
  view_.SetHost(this);
  // The widget owns the binding as its QObject child, so it is not deleted here. Cell editing
  // needs a document to write to.
  if (view_.GetDocument() != nullptr) new BarchartCellEditBinding(*this, view_);
}

BarchartWidget::~BarchartWidget() {
  view_.StopChartGlide();
  // Another host may have taken over the view by now, and it must not be removed.
  if (view_.GetHost() == this) view_.SetHost(nullptr);
  view_.SetTextMeasurer(nullptr);
}

void BarchartWidget::Invalidate(bool now) {
  // A paint with this mark still set would copy the old picture instead of asking the view to
  // draw.
  overlayOnly_ = false;
  // repaint() paints before it returns, while update() queues a paint and merges it with others
  // waiting.
  if (now)
    repaint();
  else
    update();
}

QScrollBar* BarchartWidget::Bar(ViewScrollBar bar, int id) const {
  // There is one vertical bar, so its id is ignored; a horizontal id out of range gives null, and
  // the callers then do nothing.
  if (bar == ViewScrollBar::Vertical) return vertical_;
  return id >= 0 && id < static_cast<int>(horizontal_.size()) ? horizontal_[static_cast<std::size_t>(id)] : nullptr;
}

void BarchartWidget::SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) {
  QScrollBar* scrollBar = Bar(bar, id);
  if (scrollBar == nullptr) return;
  // Narrowing the range can move the value and emit valueChanged: a bar at 80 given a maximum of
  // 50 jumps to 50. The mark keeps that from reaching the view.
  settingBars_ = true;
  scrollBar->setRange(minimum, maximum);
  scrollBar->setPageStep(page);
  settingBars_ = false;
}

void BarchartWidget::SetScrollPosition(ViewScrollBar bar, int id, int position) {
  QScrollBar* scrollBar = Bar(bar, id);
  if (scrollBar == nullptr) return;
  settingBars_ = true;
  scrollBar->setValue(position);
  settingBars_ = false;
}

void BarchartWidget::SetCursor(ViewCursor cursor) {
  cursor_.Request(cursor);
}

void BarchartWidget::SetTimer(int id, int milliseconds) {
  // A timer already running under this id is stopped first; otherwise its Qt id would be lost and
  // it would keep firing.
  KillTimer(id);
  // Qt picks its own timer ids, so the map leads from the view's id to Qt's.
  timers_[id] = startTimer(milliseconds);
}

void BarchartWidget::KillTimer(int id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  killTimer(found->second);
  timers_.erase(found);
}

void BarchartWidget::timerEvent(QTimerEvent* event) {
  for (const auto& [id, qtId] : timers_) {
    if (qtId != event->timerId()) continue;
    view_.OnTimer(id);
    // The loop must end here, since the view may set or kill timers in OnTimer and so change the
    // map being walked.
    return;
  }
  QWidget::timerEvent(event);
}

void BarchartWidget::PostCommand(int id) {
  // Without an enabled_ test the command goes through; with one, a disabled command is dropped
  // silently.
  if (sink_ && (!enabled_ || enabled_(id))) sink_(id);
}

void BarchartWidget::ShowTaskDetails() {
  constexpr int kTaskDetailsCommand = 33037;
  if (sink_) sink_(kTaskDetailsCommand);
}

void BarchartWidget::UpdateOverlay() {
  overlayOnly_ = true;
  update();
}

int BarchartWidget::ScreenWidth() const { return ScreenWidthOf(*this); }

void BarchartWidget::paintEvent(QPaintEvent* /*event*/) {
  // The view paints the whole client area into the back buffer, which then
  // goes to the screen in one copy; the overlay alone reuses it.
  if (!overlayOnly_ || picture_.size() != size()) {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    {
      // The inner block ends the painter on the picture before the picture is used as a source
      // below.
      QPainter painter(&picture_);
      QtChartCanvas canvas(painter, measurer_);
      canvas.UseImageCache(pictures_);
      view_.Draw(canvas, hasFocus());
    }
    // A picture this paint did not draw (changed, removed or scrolled away)
    // is converted again when it shows again.
    pictures_.DropUnused();
  }
  // The mark holds for one paint, so a later paint that Qt asks for itself draws the view in full.
  overlayOnly_ = false;
  QPainter screen(this);
  screen.drawImage(0, 0, picture_);
  // Tracker and overlay go to the screen and not into picture_, so copying the picture again is
  // enough to erase them.
  DrawTextBoxTracker(screen);
  DrawOverlay(screen);
  PlaceScrollBars();
}

void BarchartWidget::DrawOverlay(QPainter& painter) {
  const BarchartOverlay& overlay = view_.Overlay();
  // CanvasRect excludes its right and bottom edge, while a QRect built from two points includes
  // both: left 10 and right 20 cover pixels 10 to 19.
  const auto toRect = [](const CanvasRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  };
  painter.save();
  if (overlay.focus.has_value()) {
    painter.setClipRect(toRect(overlay.focusClip));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(toRect(*overlay.focus));
    painter.setClipping(false);
  }
  if (overlay.link.has_value()) {
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(overlay.link->first.x, overlay.link->first.y, overlay.link->second.x, overlay.link->second.y);
  }
  // Later tips cover earlier ones, so the drag tip ends up on top.
  for (const std::optional<BarchartTip>* tip : {&overlay.constraintTip, &overlay.cellTip, &overlay.dragTip}) {
    if (!tip->has_value()) continue;
    const BarchartTip& shown = **tip;
    painter.setClipRect(toRect(shown.clip));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(shown.fill));
    const QRect box = toRect(shown.box);
    if (shown.rounded)
      painter.drawRoundedRect(box, 3, 3);
    else
      painter.drawRect(box);
    // The font comes from the measurer the view was given, so drawn and measured text use the same
    // source.
    painter.setFont(measurer_.FontFor(shown.font));
    painter.drawText(box.adjusted(1, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(shown.text));
    painter.setClipping(false);
  }
  painter.restore();
}

void BarchartWidget::DrawTextBoxTracker(QPainter& painter) {
  CanvasRect box;
  // Without a rectangle for a selected box there is no tracker to draw.
  if (!view_.GetSelectedFreeTextRect(box)) return;
  // Over the chart's rows only, like the boxes themselves.
  const BarchartGeometry& geometry = view_.Geometry();
  painter.save();
  painter.setClipRect(QRect(QPoint(geometry.m_leftSplitterX + 4, geometry.m_headerHeight),
                            QPoint(std::min(geometry.m_rightSplitterX, width()) - 1, geometry.m_fullHeight - 1)));
  const QRect frame(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
  // A hatched border just outside the box, the resize handles inside it.
  constexpr int kBorder = kFreeTextHandleSize / 2 - 1;
  QPainterPath band;
  // QPainterPath fills by the odd-even rule by default, so the second rectangle cuts a hole in the
  // first and only the band between them is hatched.
  band.addRect(frame.adjusted(-kBorder, -kBorder, kBorder, kBorder));
  band.addRect(frame);
  painter.setPen(Qt::NoPen);
  painter.fillPath(band, QBrush(Qt::black, Qt::BDiagPattern));
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  for (const CanvasRect& handle : FreeTextTrackerHandles(box))
    painter.fillRect(QRect(handle.left, handle.top, handle.Width(), handle.Height()), Qt::black);
  painter.restore();
}

// The bars are placed for the new size before the view hears of it.
void BarchartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScrollBars();
  view_.OnSize(width(), height());
}

void BarchartWidget::keyPressEvent(QKeyEvent* event) {
  view_.StopChartGlide();
  // Escape is used up only when it ends a drag; otherwise it maps to Other and goes on to QWidget.
  if (event->key() == Qt::Key_Escape && EndDrag()) return;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const BarchartKey key = KeyOf(event->key(), modifiers.testFlag(Qt::KeypadModifier));
  // Keys the view does not know go to the base class, which lets them travel on to the parent
  // widget.
  if (key == BarchartKey::Other) {
    QWidget::keyPressEvent(event);
    return;
  }
  view_.OnKeyDown(key, modifiers.testFlag(Qt::ShiftModifier) || event->key() == Qt::Key_Backtab,
                  modifiers.testFlag(Qt::ControlModifier));
}

void BarchartWidget::keyReleaseEvent(QKeyEvent* event) {
  // A held key sends repeated releases in Qt; skipping them means the view hears of the real one
  // only.
  if (!event->isAutoRepeat()) view_.OnKeyUp(KeyOf(event->key(), event->modifiers().testFlag(Qt::KeypadModifier)));
  QWidget::keyReleaseEvent(event);
}

// Either the view's or the widget's capture counts as a drag. The result tells the Escape key
// whether there was anything to end.
bool BarchartWidget::EndDrag() {
  if (!view_.HasMouseCapture() && !HasCapture()) return false;
  view_.CancelMouseDrag();
  releaseMouse();
  return true;
}

// Once focus is gone the button's release may never arrive here, which would leave the drag and
// the mouse grab hanging. Hiding and closing end the drag for the same reason.
void BarchartWidget::focusOutEvent(QFocusEvent* event) {
  EndDrag();
  QWidget::focusOutEvent(event);
}

void BarchartWidget::hideEvent(QHideEvent* event) {
  EndDrag();
  QWidget::hideEvent(event);
}

void BarchartWidget::closeEvent(QCloseEvent* event) {
  EndDrag();
  QWidget::closeEvent(event);
}

// Tab moves between the sheet's cells, not to the scroll bars.
bool BarchartWidget::focusNextPrevChild(bool /*next*/) { return false; }

void BarchartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // Focus is taken before the menu opens, so the view is the focused widget while it is up.
    setFocus(Qt::MouseFocusReason);
    ShowChartPopup(event->position().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  view_.OnLButtonDown(point.x(), point.y(), event->modifiers().testFlag(Qt::ShiftModifier),
                      event->modifiers().testFlag(Qt::ControlModifier));
}

void BarchartWidget::ShowChartPopup(const QPoint& point) {
  const int popup = view_.OnRButtonDown(point.x(), point.y());
  // A negative answer means there is no menu for this spot.
  if (popup < 0) return;
  cursor_.ShowArrow();
  update();
  int command = 0;
  if (popup == CViewBarchart::kTimescalePopup) {
    // The timescale menu shows hidden and checked items prepared by the view; the other menus use
    // the general enabled_ test instead.
    const CViewBarchart::TimescaleMenuStates shown = view_.PrepareTimescaleMenu();
    PopupItemStates states;
    states.hidden = shown.hidden;
    states.checked = shown.checked;
    command = ChooseFromPopup(this, kContextMenus, popup, mapToGlobal(point), states);
  } else {
    command = ChooseFromPopup(this, kContextMenus, popup, mapToGlobal(point), enabled_);
  }
  // 0 means the menu was closed without a choice.
  if (command != 0 && sink_) sink_(command);
}

void BarchartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  view_.OnMouseMove(point.x(), point.y());
}

void BarchartWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button starts a drag in the view, so releasing another button must not end it.
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  view_.OnLButtonUp(point.x(), point.y());
}

void BarchartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  view_.OnLButtonDblClk(point.x(), point.y());
}

void BarchartWidget::wheelEvent(QWheelEvent* event) {
  // Qt gives the wheel angle in eighths of a degree, so one notch of a common mouse is 120,
  // positive when turned away from the user. The x position goes along too.
  view_.OnMouseWheel(event->angleDelta().y(), event->position().toPoint().x(),
                     event->modifiers().testFlag(Qt::ControlModifier));
  // Accepting the event stops it from scrolling a parent widget as well.
  event->accept();
}

// The splitter positions are read anew on each call, and paintEvent calls this too, so the bars
// follow a dragged splitter without a resize.
void BarchartWidget::PlaceScrollBars() {
  const BarchartSettings& settings = view_.Settings();
  const BarchartScrollBars bars =
      LayoutScrollBars(width(), height(), settings.m_leftSplitterX, settings.m_rightSplitterX);
  Place(H1(), bars.h1);
  Place(H2(), bars.h2);
  Place(H3(), bars.h3);
  Place(V1(), bars.v1);
}

}  // namespace quel
