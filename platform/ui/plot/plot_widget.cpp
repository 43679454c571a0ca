/*
 * Joins a plot model to a window: mouse events go to the interaction, which holds the layout, and
 * painting draws the model with that same layout. A change of size or model must therefore pass
 * through Refresh before the next paint.
 */
#include "platform/ui/plot/plot_widget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/plot/plot_model.h"
#include "platform/plot/plot_painter.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

CanvasPoint PixelOf(const QPointF& position) {
  return {static_cast<int>(position.x()), static_cast<int>(position.y())};
}

PlotButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return PlotButton::right;
    case Qt::MiddleButton: return PlotButton::middle;
    // Other buttons count as the left one.
    default: return PlotButton::left;
  }
}

bool ShiftOf(const QInputEvent* event) { return event->modifiers().testFlag(Qt::ShiftModifier); }

}  // namespace

// The interaction is given measurer_, which must stay declared before it so that it is built
// first.
PlotWidget::PlotWidget(PlotModel& model, QWidget* parent)
    : QWidget(parent), model_(model), interaction_(model, measurer_) {
  setMouseTracking(false);
  // Qt no longer clears the background, so the painter has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Refresh();
}

void PlotWidget::Refresh() {
  interaction_.Relayout({0, 0, width(), height()});
  update();
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtChartCanvas canvas(painter, measurer_);
  PlotPainter().Paint(canvas, model_, interaction_.Layout());
}

void PlotWidget::resizeEvent(QResizeEvent*) { Refresh(); }

void PlotWidget::mousePressEvent(QMouseEvent* event) {
  // The grab keeps moves and the release coming here when the pointer leaves the widget.
  if (interaction_.MouseDown(PixelOf(event->position()), ButtonOf(event->button()), ShiftOf(event)))
    grabMouse();
  Refresh();
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!interaction_.Dragging()) return;
  interaction_.MouseMove(PixelOf(event->position()));
  // A drag step repaints without a new layout; the release does the full Refresh.
  update();
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Asked before MouseUp, which may end the drag.
  if (interaction_.Dragging()) releaseMouse();
  interaction_.MouseUp(PixelOf(event->position()), ButtonOf(event->button()), ShiftOf(event));
  Refresh();
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  interaction_.DoubleClick(PixelOf(event->position()));
}

void PlotWidget::contextMenuEvent(QContextMenuEvent* event) {
  // A request the interaction does not take is left unaccepted and goes on to the parent widget.
  event->setAccepted(interaction_.ContextMenu({event->pos().x(), event->pos().y()}));
}

}  // namespace quel
