/*
 * Passes Qt events to a CViewResGraph and paints what it draws. The first show, paint or Render
 * initialises the view once, after giving it a size, because OnDraw paints nothing before that.
 * The view adjusts its own state and asks its host for a repaint, which comes back here as a paint
 * event. The constructor lends the view the dialogs and a timescale runner, and the destructor
 * takes them back, so the view must outlive the widget.
 */
#include "views/resgraph/ui/res_graph_widget.h"

#include <QAbstractSlider>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "document/brenmo_doc.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/common/ui/view_widget.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/resgraph/ui/res_graph_style_dialogs.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

// Slider actions without a case, such as SliderToMinimum, become Other.
ResGraphScroll ScrollOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ResGraphScroll::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ResGraphScroll::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ResGraphScroll::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ResGraphScroll::PageRight;
    case QAbstractSlider::SliderMove: return ResGraphScroll::ThumbTrack;
    default: return ResGraphScroll::Other;
  }
}

void PaintView(CViewResGraph& view, QPainter& painter) {
  QtChartCanvas canvas(painter);
  view.OnDraw(canvas);
  // The divider outline of a drag here or in a synchronised pane.
  const int tracking = view.TrackingPosition();
  // Read after OnDraw so the outline lies on top; -1 means no drag. XOR with white inverts the
  // three pixel columns, which keeps the outline visible on both light and dark parts.
  if (tracking >= 0) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(tracking, 0, 3, view.GraphBottom(), Qt::white);
  }
}

}  // namespace

ResGraphWidget::ResGraphWidget(CViewResGraph& view, QWidget* parent)
    : QWidget(parent), view_(view), dialogs_(std::make_unique<QtResGraphDialogs>(view.GetDocument(), this)) {
  view_.SetDialogs(dialogs_.get());
  setMouseTracking(true);
  // Qt then leaves the background unerased, so paintEvent has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click gives the graph the keyboard, as the other charts take it:
  // otherwise the pane clicked before keeps the keys, the undo keys with them.
  setFocusPolicy(Qt::StrongFocus);
  if (auto* window = dynamic_cast<ViewWidget*>(parent)) {
    window->SetScrollHandler([this](ViewScrollBar, int id, int action, int position) {
      view_.OnHScroll(id == kBarResources ? kBarResources : kBarTime, ScrollOf(action), position);
    });
  }
  // The runner captures this widget and reads timescaleExec_ only when the dialog opens, so an
  // exec set after construction still counts.
  view_.SetTimescaleDialog([this](TimescaleDialogFields& fields) {
    CBrenmoDoc* document = view_.GetDocument();
    std::function<void()> help;
    if (document != nullptr) help = [document] { ShowHelpTopic(document->Context(), "dlgf_timescale.html"); };
    return RunTimescaleDialog(true, this, fields, timescaleExec_, std::move(help));
  });
}

ResGraphWidget::~ResGraphWidget() {
  view_.SetTimescaleDialog({});
  // Another widget may have set its own dialogs since; those stay.
  if (view_.Dialogs() == dialogs_.get()) view_.SetDialogs(nullptr);
}

void ResGraphWidget::EnsureInitialised() {
  if (initialised_) return;
  initialised_ = true;
  // The view takes the scroll bar height off again, so the graph area ends at this widget's full
  // height.
  view_.OnSize(width(), height() + kResGraphScrollBarHeight);
  view_.OnInitialUpdate();
}

QImage ResGraphWidget::Render(int width, int height) {
  resize(width, height);
  EnsureInitialised();
  // A hidden widget gets its resize event only when shown, so the size is handed over directly.
  view_.OnSize(width, height + kResGraphScrollBarHeight);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintView(view_, painter);
  return image;
}

void ResGraphWidget::paintEvent(QPaintEvent* /*event*/) {
  EnsureInitialised();
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintView(view_, painter);
}

void ResGraphWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.OnSize(width(), height() + kResGraphScrollBarHeight);
}

void ResGraphWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  EnsureInitialised();
}

void ResGraphWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonDown(at.x(), at.y());
  if (event->button() == Qt::RightButton) view_.OnRButtonDown(at.x(), at.y());
  QWidget::mousePressEvent(event);
}

void ResGraphWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  view_.OnMouseMove(at.x(), at.y());
}

void ResGraphWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(at.x(), at.y());
}

// Qt sends a double click in place of the second press, so OnLButtonDown sees only the first
// press, while OnLButtonUp sees both releases.
void ResGraphWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonDblClk(at.x(), at.y());
}

void ResGraphWidget::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  view_.OnMouseWheel(event->angleDelta().y(), (event->modifiers() & Qt::ControlModifier) != 0, at.x(), at.y());
  event->accept();
}

}  // namespace quel
