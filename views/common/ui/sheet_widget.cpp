#include "views/common/ui/sheet_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>

#include <utility>

#include "platform/commands/context_menus.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"

namespace quel {

SheetWidget::SheetWidget(CQuelSplitterView& sheet, ViewContentMaker makeContent, QWidget* parent)
    : QWidget(parent), sheet_(sheet), makeContent_(std::move(makeContent)), splitter_(new QSplitter(Qt::Vertical, this)) {
  splitter_->setChildrenCollapsible(false);
  splitter_->setHandleWidth(CQuelSplitterView::kRowGap);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { TakeHeightsFromSplitter(); });
  sheet_.SetHost(this);
  RebuildPanes();
}

SheetWidget::~SheetWidget() { sheet_.SetHost(nullptr); }

void SheetWidget::RowsChanged() {
  std::vector<CViewBase*> panes;
  for (int row = 0; row < sheet_.GetPaneCount(); ++row) panes.push_back(sheet_.GetPane(row));
  if (panes != shown_) RebuildPanes();
  QList<int> sizes;
  for (int row = 0; row < sheet_.GetPaneCount(); ++row) sizes.push_back(sheet_.GetRowHeight(row));
  applyingHeights_ = true;
  splitter_->setSizes(sizes);
  applyingHeights_ = false;
  update();
}

void SheetWidget::InvalidateMargin() { update(0, 0, sheet_.m_nMargin + 1, height()); }

void SheetWidget::RebuildPanes() {
  while (splitter_->count() > 0) delete splitter_->widget(0);
  shown_.clear();
  for (int row = 0; row < sheet_.GetPaneCount(); ++row) {
    CViewBase* view = sheet_.GetPane(row);
    shown_.push_back(view);
    if (view != nullptr) splitter_->addWidget(new ViewWidget(*view, makeContent_, splitter_));
  }
}

void SheetWidget::TakeHeightsFromSplitter() {
  if (applyingHeights_) return;
  const QList<int> sizes = splitter_->sizes();
  for (int row = 0; row < static_cast<int>(sizes.size()); ++row) sheet_.SetRowHeight(row, sizes[row]);
  InvalidateMargin();
}

void SheetWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QtChartCanvas canvas(painter);
  sheet_.DrawMargin(canvas, height());
}

void SheetWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  splitter_->setGeometry(sheet_.m_nMargin, 0, std::max(width() - sheet_.m_nMargin, 0), height());
  sheet_.Size(width(), height());
}

void SheetWidget::mousePressEvent(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  const int row = x < sheet_.m_nMargin ? sheet_.RowAtMarginPoint(static_cast<int>(event->position().y())) : -1;
  if (row >= 0 && sheet_.m_pTabView != nullptr) sheet_.m_pTabView->SetFrameActiveView(sheet_.GetPane(row), true);
  if (row >= 0 && event->button() == Qt::RightButton && sink_) {
    if (const int command =
            ChooseFromPopup(this, kSheetMenus, kSheetStripPopup, event->globalPosition().toPoint(), enabled_))
      sink_(command);
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace quel
