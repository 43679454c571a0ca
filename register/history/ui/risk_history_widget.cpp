/*
 * Puts the history engine's cells on screen in a grid widget, passes title presses to the engine
 * and refreshes the view after the engine has refilled the cells.
 */
#include "register/history/ui/risk_history_widget.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/ui/widgets/grid_widget.h"

namespace quel {

RiskHistoryWidget::RiskHistoryWidget(CRiskRegisterDlg& reg, IRiskGridOwner* page, QWidget* parent)
    : QWidget(parent), engine_(reg, page) {
  setObjectName(QStringLiteral("RiskHistory"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  grid_ = new GridWidget(engine_.Grid().Cells(), this);
  grid_->setObjectName(QStringLiteral("RiskHistoryGrid"));
  // The grid's own two title rows stand for the headers.
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->SetUseModelWidths(true);
  connect(grid_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    // Presses on the group row or on a snapshot leave the sort mark alone.
    if (index.row() != kRiskGridTitleRow) return;
    // The engine has dropped its own selection, so the view's must go too.
    if (engine_.Grid().ClickHeader(index.column())) grid_->clearSelection();
  });
  layout->addWidget(grid_);
  // Comes last, because ShowRisk uses grid_.
  ShowRisk(nullptr);
}

void RiskHistoryWidget::ShowRisk(CQualitativeRisk* risk) {
  engine_.ShowRisk(risk);
  grid_->ItemModel().Refresh();
}

}  // namespace quel
