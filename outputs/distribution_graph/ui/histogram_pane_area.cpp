/*
 * Lays out the tree, chart, statistics grid and result tabs, and turns mouse actions in the gaps
 * into splitter drags. The model does the geometry: FitPanes hands it the area's size and applies
 * the rectangles it returns. During a drag only a bar follows the mouse; the panes are placed
 * again on release, if the model asks for it.
 */
#include "outputs/distribution_graph/ui/histogram_pane_area.h"

#include <QMouseEvent>
#include <QPalette>
#include <QTabBar>

#include "outputs/distribution_graph/histogram_window.h"

namespace quel {
namespace {

CanvasPoint PointOf(const QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  return {point.x(), point.y()};
}

void Place(QWidget* widget, const CanvasRect& rect) {
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  // A pane pushed to nothing is not drawn at all.
  widget->setVisible(!rect.IsEmpty());
}

}  // namespace

// The panes become children of this widget, so their geometry is in its coordinates, the same ones
// the mouse points use.
HistogramPaneArea::HistogramPaneArea(CHistogramDlg& model, QWidget* tree, QWidget* chart, QWidget* grid, QTabBar* tabs,
                                     std::function<void()> fitted, QWidget* parent)
    : QWidget(parent), model_(model), tree_(tree), chart_(chart), grid_(grid), tabs_(tabs), fitted_(std::move(fitted)) {
  for (QWidget* pane : {tree_, chart_, grid_, static_cast<QWidget*>(tabs_)}) pane->setParent(this);
  // Kept hidden except during a drag.
  bar_ = new QWidget(this);
  bar_->setAutoFillBackground(true);
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
  bar_->setPalette(palette);
  bar_->hide();
  // Without tracking, moves would arrive only with a button held, and the cursor could not change
  // when it merely passes over a splitter.
  setMouseTracking(true);
  setMinimumSize(300, 200);
}

void HistogramPaneArea::FitPanes() {
  // The result tabs take no room while the resources are shown.
  const int tabHeight = tabs_->isHidden() ? 0 : tabs_->sizeHint().height();
  // A tab height of 0 tells the model to leave no room for the tabs.
  const HistogramPanes& panes = model_.FitPanes(width(), height(), tabHeight);
  Place(tree_, panes.tree);
  Place(chart_, panes.chart);
  Place(grid_, panes.grid);
  if (!tabs_->isHidden()) tabs_->setGeometry(panes.tabs.left, panes.tabs.top, panes.tabs.Width(), panes.tabs.Height());
  // Comes last, so the callback finds the panes at their new places.
  if (fitted_) fitted_();
}

void HistogramPaneArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitPanes();
}

void HistogramPaneArea::mousePressEvent(QMouseEvent* event) {
  // The model decides whether the point lies on a splitter; any other press goes to the base
  // class.
  if (event->button() == Qt::LeftButton && model_.OnLButtonDown(PointOf(event))) {
    ShowBar();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void HistogramPaneArea::mouseMoveEvent(QMouseEvent* event) {
  const bool splitter = model_.OnMouseMove(PointOf(event));
  setCursor(splitter ? Qt::SplitHCursor : Qt::ArrowCursor);
  // The bar is moved after the model has seen the new point, so it shows the current position.
  if (model_.SplitterDrag().Active()) ShowBar();
  QWidget::mouseMoveEvent(event);
}

void HistogramPaneArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && model_.SplitterDrag().Active()) {
    bar_->hide();
    setCursor(Qt::ArrowCursor);
    // The panes are placed again only when the model answers true.
    if (model_.OnLButtonUp(PointOf(event))) FitPanes();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void HistogramPaneArea::ShowBar() {
  const std::optional<CanvasRect> bar = model_.SplitterDrag().Bar();
  // With no bar to show, the widget is left as it is.
  if (!bar) return;
  bar_->setGeometry(bar->left, bar->top, bar->Width(), bar->Height());
  bar_->show();
  // The panes are siblings of the bar and would cover it if they were above it.
  bar_->raise();
}

}  // namespace quel
