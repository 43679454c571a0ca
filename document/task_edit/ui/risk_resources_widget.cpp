#include "document/task_edit/ui/risk_resources_widget.h"

#include <QHeaderView>

#include <algorithm>

#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

constexpr int kMargin = 5;
constexpr int kListWidth = 200;

}  // namespace

RiskResourcesWidget::RiskResourcesWidget(CTaskBoxRiskResources& page, QWidget* parent)
    : RiskDistributionWidget(page, parent), page_(page) {
  setObjectName(QStringLiteral("2226"));
  list_ = new GridWidget(page_.List().Cells(), this);
  list_->setObjectName(QStringLiteral("2034"));
  list_->horizontalHeader()->hide();
  list_->verticalHeader()->hide();
  list_->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
  // The last column takes the width that is left.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->SetFocusCellHook([this](int row, int column) {
    if (IsLoading() || row < 0 || column < 0) return;
    // The risk shows once the grid has finished with the event that moved
    // the focus (a click may go on to tick the box).
    QMetaObject::invokeMethod(
        this, [this, row, column] { page_.List().FocusCell(row, column); }, Qt::QueuedConnection);
  });
  Load();
}

void RiskResourcesWidget::LoadLead() {
  list_->setEnabled(page_.IsListEnabled());
  list_->ItemModel().Refresh();
  const int selected = page_.SelectedRow();
  if (selected > 0) list_->setCurrentIndex(list_->ItemModel().index(selected, 1));
  else list_->setCurrentIndex({});
}

QPoint RiskResourcesWidget::LayoutLead() {
  list_->setGeometry(kMargin, kMargin, kListWidth, std::max(0, height() - 2 * kMargin));
  GridCellModel& cells = page_.List().Cells();
  const int inside = list_->viewport()->width();
  cells.SetColumnWidth(0, CTaskBoxRiskResources::kCheckColumnWidth);
  cells.SetColumnWidth(1, std::max(0, inside - CTaskBoxRiskResources::kCheckColumnWidth));
  for (int column = 0; column < 2; ++column) list_->setColumnWidth(column, cells.GetColumnWidth(column));
  return {kMargin + kListWidth + kMargin, kMargin};
}

}  // namespace quel
