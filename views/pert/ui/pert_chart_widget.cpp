#include "views/pert/ui/pert_chart_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/ui/qt_chart_canvas.h"
#include "views/common/view_host.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

CanvasPoint PointOf(const QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  return {at.x(), at.y()};
}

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

}  // namespace

PertChartWidget::PertChartWidget(CViewPERT& view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void PertChartWidget::paintEvent(QPaintEvent* /*event*/) {
  IViewHost* host = view_.GetHost();
  if (host == nullptr) return;
  const PertDrawingSize area = PertDrawingArea(*host);
  const QSize size(std::max(area.width, 1), std::max(area.height, 1));
  if (buffer_.size() != size) buffer_ = QImage(size, QImage::Format_RGB32);
  {
    QPainter painter(&buffer_);
    QtChartCanvas canvas(painter);
    view_.DrawView(canvas);
  }
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.drawImage(0, 0, buffer_);
  ConnectScrollBars();
}

// The window makes its scroll bars when the view first sets their ranges.
void PertChartWidget::ConnectScrollBars() {
  if (parentWidget() == nullptr) return;
  for (QScrollBar* bar : parentWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    if (bar->property("quelPertConnected").toBool()) continue;
    bar->setProperty("quelPertConnected", true);
    const bool vertical = bar->orientation() == Qt::Vertical;
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
      view_.OnScroll(vertical, ScrollOf(action), bar->sliderPosition());
    });
  }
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
  if (delta != 0) view_.OnMouseWheel(delta < 0, (event->modifiers() & Qt::ControlModifier) != 0);
  event->accept();
}

}  // namespace quel
