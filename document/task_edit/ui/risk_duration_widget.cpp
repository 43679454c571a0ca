/*
 * Puts the On box above the shared distribution controls and reloads them all after each click.
 */
#include "document/task_edit/ui/risk_duration_widget.h"

#include <QCheckBox>

namespace quel {

namespace {

constexpr int kMargin = 5;

}  // namespace

RiskDurationWidget::RiskDurationWidget(CTaskBoxRiskDuration& page, QWidget* parent)
    : RiskDistributionWidget(page, parent), page_(page) {
  setObjectName(QStringLiteral("2119"));
  on_ = new QCheckBox(QStringLiteral("On"), this);
  on_->setObjectName(QStringLiteral("2664"));
  // setChecked in LoadLead does not emit clicked, so loading cannot toggle the page.
  connect(on_, &QCheckBox::clicked, this, [this] {
    if (!IsLoading()) page_.ToggleOn();
    Load();
  });
  Load();
}

void RiskDurationWidget::LoadLead() { on_->setChecked(page_.Controls().onChecked); }

// A box 20 high puts the grid's top at 5 + 20 + 5 = 30.
QPoint RiskDurationWidget::LayoutLead() {
  const QSize onSize = on_->sizeHint();
  on_->setGeometry(kMargin, kMargin, onSize.width(), onSize.height());
  return {kMargin, kMargin + onSize.height() + kMargin};
}

}  // namespace quel
