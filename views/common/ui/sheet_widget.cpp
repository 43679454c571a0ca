/*
 * Keeps a splitter's rows in step with the panes of a sheet. Changes in the sheet arrive through
 * RowsChanged, which places the windows and pushes the heights; dragging a divider sends heights
 * the other way. Windows are cached per view and placeholders per row, so rearranging panes moves
 * existing widgets instead of building new ones.
 */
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
  PlacePanes();
}

// The sheet is held by reference and must outlive this widget; clearing the host stops it from
// calling a destroyed one.
SheetWidget::~SheetWidget() { sheet_.SetHost(nullptr); }

void SheetWidget::RowsChanged() {
  // Placing comes first, so that the splitter has one widget for each size passed below.
  PlacePanes();
  QList<int> sizes;
  for (int row = 0; row < sheet_.GetPaneCount(); ++row) sizes.push_back(sheet_.GetRowHeight(row));
  // While this is set, TakeHeightsFromSplitter ignores divider signals, so heights being applied
  // are not read back halfway.
  applyingHeights_ = true;
  splitter_->setSizes(sizes);
  applyingHeights_ = false;
  // The splitter fits the heights into the room it has (less the dividers,
  // at least each pane's minimum): the sheet keeps the heights shown, so
  // that the strip marks the active pane where it is.
  if (splitter_->height() > 0) {
    const QList<int> shown = splitter_->sizes();
    for (int row = 0; row < static_cast<int>(shown.size()) && row < sheet_.GetPaneCount(); ++row)
      sheet_.SetRowHeight(row, shown[row]);
  }
  update();
}

void SheetWidget::InvalidateMargin() { update(0, 0, sheet_.m_nMargin + 1, height()); }

QWidget* SheetWidget::WindowOf(CViewBase& view) {
  // A reference into the map: assigning to it below updates the cache, and a view seen for the
  // first time starts as null.
  QWidget*& window = windows_[&view];
  // A view taken out of the sheet lost its window's services: it gets a
  // new window when it comes back.
  if (window != nullptr && view.GetHost() == nullptr) {
    delete window;
    window = nullptr;
  }
  if (window == nullptr) window = new ViewWidget(view, makeContent_, splitter_);
  return window;
}

QWidget* SheetWidget::PlaceholderOf(int row) {
  // Grows to fit the row: asking for row 2 first makes three slots, and rows 0 and 1 stay null
  // until they are needed.
  if (static_cast<int>(placeholders_.size()) <= row) placeholders_.resize(static_cast<std::size_t>(row) + 1, nullptr);
  QWidget*& placeholder = placeholders_[static_cast<std::size_t>(row)];
  if (placeholder == nullptr) {
    placeholder = new QWidget(splitter_);
    placeholder->setObjectName(QStringLiteral("placeholder"));
    placeholder->setBackgroundRole(QPalette::Dark);
    placeholder->setAutoFillBackground(true);
  }
  return placeholder;
}

void SheetWidget::PlacePanes() {
  std::vector<QWidget*> wanted;
  for (int row = 0; row < sheet_.GetPaneCount(); ++row) {
    CViewBase* view = sheet_.GetPane(row);
    wanted.push_back(view != nullptr ? WindowOf(*view) : PlaceholderOf(row));
  }
  // Working from the top settles each position for good. With A, B shown and B, A wanted,
  // inserting B at 0 moves it there and pushes A to 1, which then already fits.
  for (int index = 0; index < static_cast<int>(wanted.size()); ++index) {
    QWidget* window = wanted[static_cast<std::size_t>(index)];
    if (splitter_->widget(index) != window) splitter_->insertWidget(index, window);
    window->show();
  }
  // What is left beyond the rows in use leaves the splitter, hidden.
  while (splitter_->count() > static_cast<int>(wanted.size())) {
    QWidget* spare = splitter_->widget(splitter_->count() - 1);
    spare->hide();
    // A new parent takes the widget out of the splitter, which lowers count() and ends the loop,
    // yet keeps it alive for later use.
    spare->setParent(this);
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
  // The strip keeps m_nMargin pixels at the left; the lower bound of 0 covers a window narrower
  // than that.
  splitter_->setGeometry(sheet_.m_nMargin, 0, std::max(width() - sheet_.m_nMargin, 0), height());
  sheet_.Size(width(), height());
}

void SheetWidget::mousePressEvent(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  const int row = x < sheet_.m_nMargin ? sheet_.RowAtMarginPoint(static_cast<int>(event->position().y())) : -1;
  // The pane is activated before the menu opens, so a right click makes the clicked row the active
  // one first.
  if (row >= 0 && sheet_.m_pTabView != nullptr) sheet_.m_pTabView->SetFrameActiveView(sheet_.GetPane(row), true);
  if (row >= 0 && event->button() == Qt::RightButton && sink_) {
    // A result of 0 means nothing was chosen, and the sink is not called.
    if (const int command =
            ChooseFromPopup(this, kSheetMenus, kSheetStripPopup, event->globalPosition().toPoint(), enabled_))
      sink_(command);
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace quel
