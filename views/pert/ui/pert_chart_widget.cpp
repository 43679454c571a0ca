/*
 * Translates Qt events into calls on the view and shows what the view draws. Mouse, wheel and key
 * events become the view's own points, scroll actions and keys, while scroll bar actions arrive
 * through a handler set on the parent window at construction. Each paint renders the chart into
 * the kept image and then copies it to the widget.
 */
#include "views/pert/ui/pert_chart_widget.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/ui/qt_chart_canvas.h"
#include "views/common/ui/view_widget.h"
#include "views/common/view_host.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

CanvasPoint PointOf(const QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  return {at.x(), at.y()};
}

// Actions outside the five listed, such as a jump to either end, become other.
PertScroll ScrollOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return PertScroll::lineForward;
    case QAbstractSlider::SliderSingleStepSub: return PertScroll::lineBack;
    case QAbstractSlider::SliderPageStepAdd: return PertScroll::pageForward;
    case QAbstractSlider::SliderPageStepSub: return PertScroll::pageBack;
    case QAbstractSlider::SliderMove: return PertScroll::thumbTrack;
    default: return PertScroll::other;
  }
}

PertKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Left: return PertKey::Left;
    case Qt::Key_Right: return PertKey::Right;
    case Qt::Key_Up: return PertKey::Up;
    case Qt::Key_Down: return PertKey::Down;
    case Qt::Key_Delete: return PertKey::Delete;
    default: return PertKey::Other;
  }
}

}  // namespace

PertChartWidget::PertChartWidget(CViewPERT& view, QWidget* parent) : QWidget(parent), view_(view) {
  // paintEvent fills the whole rectangle itself, so Qt need not erase the background first, which
  // could flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends moves only while a button is held, and the view would miss plain
  // hovering.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Under a parent of another type no handler is set, and only the wheel scrolls the chart from
  // here.
  if (auto* window = dynamic_cast<ViewWidget*>(parent)) {
    window->SetScrollHandler([this](ViewScrollBar bar, int /*id*/, int action, int position) {
      view_.OnScroll(bar == ViewScrollBar::Vertical, ScrollOf(action), position);
    });
  }
}

void PertChartWidget::paintEvent(QPaintEvent* /*event*/) {
  IViewHost* host = view_.GetHost();
  if (host == nullptr) return;
  const PertDrawingSize area = PertDrawingArea(*host);
  // A null image cannot be painted on, so an empty area still gets a pixel each way: 0 by 300
  // becomes 1 by 300.
  const QSize size(std::max(area.width, 1), std::max(area.height, 1));
  if (buffer_.size() != size) buffer_ = QImage(size, QImage::Format_RGB32);
  {
    // The inner scope ends this painter before the image is drawn to the widget.
    QPainter painter(&buffer_);
    QtChartCanvas canvas(painter);
    view_.DrawView(canvas);
  }
  QPainter painter(this);
  // The image has the size of the drawing area, which may be smaller than the widget; the window
  // colour fills the rest.
  painter.fillRect(rect(), palette().window());
  painter.drawImage(0, 0, buffer_);
}

void PertChartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    view_.OnLButtonDown(PointOf(event));
  else if (event->button() == Qt::RightButton)
    view_.OnRButtonDown(PointOf(event));
  QWidget::mousePressEvent(event);
}

void PertChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(PointOf(event));
}

void PertChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_.OnLButtonDblClk(PointOf(event));
}

void PertChartWidget::mouseMoveEvent(QMouseEvent* event) { view_.OnMouseMove(PointOf(event)); }

void PertChartWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A negative delta means the wheel turned towards the user, so -120 moves forward; Ctrl makes
  // the move horizontal. A purely sideways turn has a zero y and moves nothing.
  if (delta != 0) view_.OnMouseWheel(delta < 0, (event->modifiers() & Qt::ControlModifier) != 0);
  event->accept();
}

}  // namespace quel

namespace quel {

void PertChartWidget::keyPressEvent(QKeyEvent* event) {
  const PertKey key = KeyOf(event->key());
  if (key == PertKey::Other) {
    // The base class leaves the key unaccepted, so it can travel on to the parent.
    QWidget::keyPressEvent(event);
    return;
  }
  view_.OnKeyDown(key, event->modifiers().testFlag(Qt::ShiftModifier));
  event->accept();
}

}  // namespace quel
